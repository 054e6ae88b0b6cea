#pragma once
// The staging of a register print: Tab_Report of the local database emptied and refilled
// row by row through a recordset, in one transaction, so that a failure at any step
// leaves the rows of the previous print as they were.

#include "platform/jet/jet.h"

#include <QString>

#include <functional>

namespace velmo::reports {

// Writes the fields of staged row `riga` by position (1 is Rep_Campo01) on the new row
// of `rs`; it may throw: the staging then rolls back.
using ScriviRigaRegistro = std::function<void(jet::Recordset& rs, int riga)>;

// Reopens gDBTabLocal from gConfig.PathTabLocal, begins a transaction, empties Tab_Report,
// adds `righe` rows written by `scrivi` and commits; the database is closed afterwards.
// Each failure is logged and traced under "StampaRegistro Generale" (the commit's with
// `testoCommit`), rolled back, and answers false; true only after the commit.
bool RiscriviTabReport(int righe, const ScriviRigaRegistro& scrivi, const QString& testoCommit);

} // namespace velmo::reports
