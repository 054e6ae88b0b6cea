#pragma once
// The one report runner of the system: every print stages its rows in Tab_Report of the
// local database, commits them, then runs its report file over them here.

#include "platform/report/control.h"
#include "platform/variant/variant.h"

#include <QString>

namespace velmo::core {

// The connect text of the staged rows: the data source of the reports, the logon of the
// settings and the local database.
QString connessioneReport();

inline const QString MsgAzzeramentoFallito = QStringLiteral("Attenzione ! Errore In Azzeramento TAB_REPORT");

// Empties Tab_Report of the local database. When that fails it shows
// MsgAzzeramentoFallito (critical icon) and answers false: the print must stop.
bool svuotaTabReport();
// Adds one row (a field array of Rep_CampoNN); true when it was written.
bool aggiungiRigaReport(const Variant& campi);

// Runs the report file `file` (no folder: the folder of the setting REPORT is put before
// it as it stands) over the committed rows of Tab_Report in the preview window titled
// `titolo`. The control is reset first, so nothing of an earlier print carries over.
// An error number other than 0 after the run (negative ones too) shows the engine's
// error text with the critical icon. Answers that number.
int StampaReport(report::ReportControl& r, const QString& file, const QString& titolo);

// A print staged from one query of the set "PROTOCOLLO" through the generic data server
// (CaricaTabReport, table emptied first) and then run by StampaReport; `intestazione`
// (may be empty) is the local statement that writes the heading columns of every row.
// A failed staging shows "Attenzione ! Errore In Riempimento TAB_REPORT. RC=" with the
// status and message and runs nothing. Answers true when the report was run.
bool StampaDaQuery(report::ReportControl& r, const QString& query, const QString& intestazione, const QString& file,
                   const QString& titolo);

} // namespace velmo::core
