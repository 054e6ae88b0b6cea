#pragma once
// The pictures of the main toolbar's buttons, drawn by the program.

#include <QIcon>
#include <QString>

namespace velmo::shell {

// The picture of a toolbar key ("NUOVO", "STAMPA", ...); an empty icon for an unknown key.
QIcon iconaTasto(const QString& tasto);

} // namespace velmo::shell
