/*
 * Stages rows in the local Tab_Report through Update_Tabella and drives the report control over
 * them. A print built row by row calls svuotaTabReport(), then aggiungiRigaReport() for each row,
 * then StampaReport(); StampaDaQuery() stages in one call and ends in the same StampaReport().
 * Emptying and adding both pass the global gCondizione, which the emptying overwrites.
 */
#include "core/stampareport.h"

#include "core/gestionedb.h"
#include "core/records.h"
#include "core/report.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"

#include <QStringList>

namespace velmo::core {

namespace stampareport_impl {

const QString TabReport = QStringLiteral("Tab_Report");

// Mode 0 takes the local branch of Update_Tabella, which writes in a transaction of its own and
// reopens the database read-only, so a row written with success is already committed when this
// returns. The condition matters for the deletion and is ignored by the insertion.
Variant scrivi(const QString& operazione, const Variant& campi)
{
    automation::ObjectPtr nessuno;
    return Update_Tabella(gDBTabLocal, gConfig.PathTabLocal, TabReport, operazione, gCondizione, campi, true, 0,
                          QString(), nessuno);
}

// A statement as the stager takes it: the text split at ";" after one ";" is added, so
// the statement and an empty element it skips.
Variant elenco(const QString& istruzione)
{
    const QStringList parti = (istruzione + QLatin1Char(';')).split(QLatin1Char(';'));
    std::vector<Variant> v;
    for (const QString& p : parti)
        v.emplace_back(p);
    return Variant::list(v);
}

} // namespace stampareport_impl

QString connessioneReport()
{
    // The logon comes from the settings, never from the program.
    return QStringLiteral("ODBC;DSN=VelReport;UID=") + gConfig.ReportUtente + QStringLiteral(";PWD=")
        + gConfig.ReportPassword + QStringLiteral(";DATABASE=") + gConfig.PathTabLocal;
}

bool svuotaTabReport()
{
    // Matches the rows whose id is not Null, and stays in gCondizione after the call.
    gCondizione = QStringLiteral("id LIKE '*'");
    const Variant esito = stampareport_impl::scrivi(QStringLiteral("C"), Variant());
    // The status is the first element, read through lbound() so that the array's base does not
    // matter.
    if (esito.isArray() && esito.at(esito.lbound()).number() == 0)
        return true;
    // The rows of the previous print would be printed as if they were this one's.
    ui::msgBox(MsgAzzeramentoFallito, ui::Buttons::Ok, ui::Icon::Critical);
    return false;
}

bool aggiungiRigaReport(const Variant& campi)
{
    const Variant esito = stampareport_impl::scrivi(QStringLiteral("A"), campi);
    return esito.isArray() && esito.at(esito.lbound()).number() == 0;
}

int StampaReport(report::ReportControl& r, const QString& file, const QString& titolo)
{
    r.reset();
    r.setConnect(connessioneReport());
    r.setReportFileName(gConfig.Report + file);
    r.setWindowTitle(titolo);
    r.setCopies(1);
    r.setDestination(report::Destination::Window);
    r.printReport();
    const auto numero = static_cast<int16_t>(r.lastErrorNumber());
    if (numero != 0)
        ui::msgBox(r.lastErrorString(), ui::Buttons::Ok, ui::Icon::Critical);
    return numero;
}

bool StampaDaQuery(report::ReportControl& r, const QString& query, const QString& intestazione, const QString& file,
                   const QString& titolo)
{
    using stampareport_impl::elenco;
    int16_t modo = 2;
    const Variant esito = CaricaTabReport(elenco(query), QStringLiteral("PROTOCOLLO"),
                                          intestazione.isEmpty() ? Variant() : elenco(intestazione), Variant(), 1, modo);
    const Variant stato = esito.at(esito.lbound());
    if (stato.number() != 0) {
        ui::msgBox(QStringLiteral("Attenzione ! Errore In Riempimento TAB_REPORT. RC=") + stato.text()
                       + QStringLiteral(" - ") + esito.at(esito.lbound() + 1).text(),
                   ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    // An error of the engine has been shown by StampaReport() and does not change the answer here.
    StampaReport(r, file, titolo);
    return true;
}

} // namespace velmo::core
