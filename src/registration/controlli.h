#pragma once
// Values handed to a form whose class this folder does not know (a form of a later
// subsystem opened by name, or the caller of a shared window): its controls are found by
// name.

#include <QString>

class QWidget;

namespace velmo::registration {

// Writes a text into the control of `forma` with that name: a text box's text, a
// label's caption, a several-lines box's text. Answers false when there is no such
// control or it is of another kind (nothing is changed then).
bool scriviTesto(QWidget& forma, const QString& nome, const QString& testo);

} // namespace velmo::registration
