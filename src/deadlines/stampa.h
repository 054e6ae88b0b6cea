#pragma once
// The report prints of the deadline windows: the staging table of the local database
// emptied and filled one row per call, then the report run every print of the system
// makes.

#include "platform/report/control.h"
#include "platform/variant/variant.h"

#include <QString>

namespace velmo::deadlines {

// Empties Tab_Report of the local database; its outcome is not examined.
void svuotaTabReport();
// Adds one row (a field array of Rep_CampoNN); true when it was written.
bool aggiungiRigaReport(const Variant& campi);
// The report file of the settings' folder on the staged rows, in a preview window with
// `titolo`; a run that fails shows the report's own error text.
void stampaReport(report::ReportControl& r, const QString& file, const QString& titolo);

} // namespace velmo::deadlines
