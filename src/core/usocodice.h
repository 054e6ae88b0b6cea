#pragma once
// Whether rows still name a code before it is deleted: each statement counts the rows
// of one table that name it ("SELECT COUNT(*) FROM ... WHERE ..."), read on the set
// "PROTOCOLLO" through the generic data server. A delete goes on only when every count
// was read and is 0: a code removed while still named, or while a count could not be
// read, would leave those rows pointing at nothing.

#include "platform/variant/variant.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmo::core {

inline const QString MsgErroreLetturaUso = QStringLiteral("Si è verificato un errore durante la lettura dei dati");

enum class UsoCodice {
    Libero,     // every count read, all 0
    InUso,      // some count above 0
    Illeggibile // some count not read
};

// A read of the rows that name a code: an array is InUso, "no row" (§§§) Libero, a
// failure Illeggibile.
UsoCodice UsoDaRighe(const Variant& righe);
// The same as true (in use), false (free) or nullopt (not read).
std::optional<bool> InUso(const Variant& righe);

// The counts in order; stops at the first that is not 0 or not read.
UsoCodice ContaUso(const QStringList& conteggi);

// The same answer from reads of a first row ("SELECT top 1 ... WHERE ..."): a row found is
// InUso, no row goes on to the next read, a read that failed (an error, not "no row") is
// Illeggibile. Stops at the first row found or failed read.
UsoCodice CercaUso(const QStringList& letture);

// ContaUso that tells the operator: `messaggioInUso` (information icon) for a code in
// use, MsgErroreLetturaUso (critical icon) for a count not read. True when the delete
// must not go on.
bool CodiceInUso(const QStringList& conteggi, const QString& messaggioInUso);

} // namespace velmo::core
