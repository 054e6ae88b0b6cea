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

// The rights string of a selection: codes[i] is denied when selected[i] is false. The
// codes `memorizzata` (the string as stored) denies that the list no longer holds stay
// denied after them, so a function that comes back, or a list that could not be read,
// never gives a right back.
QString stringaDiritti(const QStringList& codici, const std::vector<bool>& selezionate,
                       const QString& memorizzata = {});

// The selection a stored string gives: every entry selected but those whose code the
// string denies, as the menus read it at login, whatever codes stand before it.
std::vector<bool> selezioneDaDiritti(const QStringList& codici, const QString& funzioni);

} // namespace velmo::operators
