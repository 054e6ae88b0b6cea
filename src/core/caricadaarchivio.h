#pragma once
// One query on a database the workstation reaches through the engine, read in one go.

#include "platform/variant/variant.h"

#include <QString>

namespace velmo::core {

// Runs a query. Request (array from 0): (0) a path, or a set name of TabellaSet when
// (2) is 1; (1) the statement, plain or compressed ("%%" form); (2) optional flag;
// (3) optional largest number of rows (0 all).
// Answers an array (0 to 4): (0) 0 rows read, 1 no row, 999103 a compressed statement
// that cannot be restored, otherwise the engine's code; (1) the row array (fields first,
// rows second) or the message; (2) rows; (3) fields; (4) Empty.
// The database is opened read-only for the query and closed afterwards, unless it was
// already open (then it is shared and left open). An engine error while reading the
// rows is raised to the caller.
Variant CaricaDaArchivio(const Variant& richiesta);

// Restores the compressed part of a "%%" statement (one byte per character); lunghezza
// holds the declared length on entry and the characters produced on return (negative
// on failure). Answers "" when the text cannot be restored.
QString Decomprimi(const QString& compresso, int& lunghezza);

} // namespace velmo::core
