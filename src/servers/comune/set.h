#pragma once
// The database sets the stand-in servers answer for: the pairs of set name and database
// path of the settings file (TabellaSet).

#include <QString>

namespace velmo::servers {

// The database path of a set of TabellaSet (names compared in upper case), or "".
QString percorsoSet(const QString& nomeSet);

} // namespace velmo::servers
