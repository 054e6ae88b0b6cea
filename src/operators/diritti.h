#pragma once
// Operator rights: the functions of Tab_Funzioni as the registry lists them, and the
// rights string stored in Op_Funzioni (the codes of the functions NOT selected, each
// after a "-", then "--"; "--" alone allows everything).

#include <QString>
#include <QStringList>

#include <vector>

namespace velmo::operators {

// The statement of the rights list (two blanks before ORDER, as stored).
inline const QString SqlElencoFunzioni = QStringLiteral("SELECT Tab_Funzioni.* FROM Tab_Funzioni  ORDER BY Tf_Codice");

// One tab for each "." of a function code: deeper codes show further indented.
QString Livello(const QString& codice);

// The rights string of a selection: codes[i] is denied when selected[i] is false.
QString stringaDiritti(const QStringList& codici, const std::vector<bool>& selezionate);

// The selection a stored string gives: every entry selected, then each part of the
// string (first and last character dropped, split at "-") deselects the first entry
// from its own position on with that code. Empty parts and unknown codes change nothing.
std::vector<bool> selezioneDaDiritti(const QStringList& codici, const QString& funzioni);

} // namespace velmo::operators
