#pragma once
// Values handed to a form whose class this folder does not know (a form of a later
// subsystem opened by name, or the caller of a shared window): its controls and public
// values are found by name.

#include <QString>

#include <functional>

class QWidget;

namespace velmo::ui {
class Form;
}

namespace velmo::registration {

// Writes a text into the control of `forma` with that name: a text box's text, a
// label's caption, a several-lines box's text. Answers false when there is no such
// control or it is of another kind (nothing is changed then).
bool scriviTesto(QWidget& forma, const QString& nome, const QString& testo);

// Builds the form of that name through the form registry, lets `prepara` give it its
// values, shows it modally and releases it. Answers false when the form is not available
// (the registry has told the operator).
bool apriModale(const QString& nome, const std::function<void(ui::Form&)>& prepara);

// The viewer of the scanned documents of a registration (number of 11 characters, type
// "E" or "U"); `area`, when given, is the organisational area to read in place of the
// operator's (the viewer's Tag).
void apriDocumentiScannerizzati(const QString& numero, const QString& tipo, const QString& area = {});

} // namespace velmo::registration
