#pragma once
// The staging of a register print: Tab_Report of the local database emptied and refilled
// in one transaction, so that a failure at any step leaves the rows of the previous print
// as they were. The rows go in through one INSERT per set of columns, kept prepared by the
// engine, with their values bound: a year's register is a few hundred thousand rows.

#include "core/gestionedb.h"
#include "platform/variant/variant.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace velmo::reports {

// The values of one staged row by position (1 is Rep_Campo01, up to 20), in increasing
// order; a position not listed keeps the table's default. Left empty, the row is not staged.
using RigaStaging = std::vector<std::pair<int, Variant>>;

// Fills `valori` (given empty) with staged row `riga`; it may throw: the staging then
// rolls back.
using ScriviRigaRegistro = std::function<void(int riga, RigaStaging& valori)>;

// Reopens gDBTabLocal from gConfig.PathTabLocal, begins a transaction, empties Tab_Report,
// adds the rows 0 to `righe` - 1 that `scrivi` gives and commits; the database is closed
// afterwards. A failed emptying shows "Contattare esperto della Procedura! Errore In
// Azzeramento TAB_REPORT"; every other failure is logged and traced under "StampaRegistro
// Generale" (the commit's with `testoCommit`). Each rolls back and answers false; true only
// after the commit.
bool RiscriviTabReport(int righe, const ScriviRigaRegistro& scrivi, const QString& testoCommit);

// The message of a register reply whose rows have `colonne` columns where the layout has
// `attese`: nothing of it is staged or printed.
void MostraRispostaNonConforme(int colonne, int attese);

// The database steps of the staging (GestioneDB by default); tests put a failing step in.
using PassoDB = std::function<core::EsitoDB(int codice, const core::ArgDB& p1, const core::ArgDB& p2,
                                            const core::ArgDB& p3)>;
void impostaPassoDB(PassoDB passo);

} // namespace velmo::reports
