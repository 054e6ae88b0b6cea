/*
 * Stages report rows in Tab_Report of the local database and runs a report over them. The table is
 * emptied first, then filled with one call per row, and the run comes last, on a connection that
 * names the same database path as the writes. Emptying and adding both go through
 * core::Update_Tabella and the global core::gCondizione.
 */
#include "deadlines/stampa.h"

#include "core/gestionedb.h"
#include "core/records.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"

namespace velmo::deadlines {

namespace stampa_impl {

const QString TabReport = QStringLiteral("Tab_Report");

Variant scrivi(const QString& operazione, const Variant& campi)
{
    automation::ObjectPtr nessuno;
    return core::Update_Tabella(core::gDBTabLocal, core::gConfig.PathTabLocal, TabReport, operazione,
                                core::gCondizione, campi, true, 0, QString(), nessuno);
}

} // namespace stampa_impl

void svuotaTabReport()
{
    // The condition stays in the global after the call, so a caller that keeps its own there must
    // set it again.
    core::gCondizione = QStringLiteral("id LIKE '*'");
    stampa_impl::scrivi(QStringLiteral("C"), Variant());
}

bool aggiungiRigaReport(const Variant& campi)
{
    // Success is an array whose first element is 0; a result that is no array counts as a failure.
    const Variant esito = stampa_impl::scrivi(QStringLiteral("A"), campi);
    return esito.isArray() && esito.at(esito.lbound()).number() == 0;
}

void stampaReport(report::ReportControl& r, const QString& file, const QString& titolo)
{
    using core::gConfig;
    r.reset();
    // The logon comes from the settings, never from the program.
    r.setConnect(QStringLiteral("ODBC;DSN=VelReport;UID=") + gConfig.ReportUtente + QStringLiteral(";PWD=")
                 + gConfig.ReportPassword + QStringLiteral(";DATABASE=") + gConfig.PathTabLocal);
    r.setReportFileName(gConfig.Report + file);
    r.setWindowTitle(titolo);
    r.setDestination(report::Destination::Window);
    r.setCopies(1);
    if (r.printReport() > 0)
        ui::msgBox(r.lastErrorString(), ui::Buttons::Ok, ui::Icon::Critical);
}

} // namespace velmo::deadlines
