/*
 * Prints the receipt and the label of a registration. On the report path a routine empties
 * Tab_Report, adds the Rep_Campo values and then prints a report file on that local database, in
 * this order, since the report shows what the table holds. The label takes this path when the
 * configured label printer is DYMO; otherwise it goes to core::StampaFiles as a list of printer
 * commands. Steps run through passo lose their exception, so their results start at a value that
 * reads as failure or absence and are tested afterwards.
 */
#include "stampaprotocollo.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/cifra.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/stampafile.h"
#include "core/stampareport.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::registration {

namespace stampaprotocollo_impl {

const QString TabReport = QStringLiteral("Tab_Report");
const QString Modulo = QStringLiteral("FrmProtocollo");
// The local mode goes with the writes to Tab_Report, the remote one with the reads that pass
// through the gSrvGenerale server object.
constexpr int16_t ModoLocale = 1;
constexpr int16_t ModoRemoto = 2;
// The label printer whose setting takes the report path, and the printer it prints on.
const QString StampanteDymo = QStringLiteral("DYMO");
// The installation whose label names the office "U. Operativa".
const QString CodiceUnitaOperativa = QStringLiteral("391");

// A failing step is traced and skipped; the next one runs.
template <typename F>
void passo(const QString& routine, F&& istruzione)
{
    // The caller gets no sign of a failure and must look at the variable the step was to fill:
    // svuotata stays false, esito stays Empty. An exception not derived from std::exception still
    // passes through.
    try {
        istruzione();
    } catch (const std::exception& e) {
        core::TracciaErrore(e, routine, Modulo);
    }
}

// Rows run from 0 to righe - 1; column 0 is for the field name and column 1 for its value.
Variant campiVuoti(int righe)
{
    return Variant::array2(0, righe - 1, 0, 1);
}

// Writes to the database at PathTabLocal, the one impostaReport gives to the report. The two must
// stay the same, or the print would not find the row.
Variant aggiungiTabReport(const Variant& campi)
{
    automation::ObjectPtr nessuno;
    return core::Update_Tabella(core::gDBTabLocal, core::gConfig.PathTabLocal, TabReport, QStringLiteral("A"),
                                core::gCondizione, campi, true, ModoLocale, QString(), nessuno);
}

// Success needs an array whose first element is 0. The Empty value left by a step that threw
// therefore counts as a failure.
bool riuscito(const Variant& esito)
{
    return esito.isArray() && esito.at(esito.lbound()).number() == 0;
}

// The four texts of the label query's first row, or four empty texts.
QStringList ufficioEtichetta(const Variant& riga)
{
    // The order is that of the label query's columns: department code, office code, department
    // name, office description. Nulls and missing columns become empty texts, so the list has four
    // elements in every case.
    QStringList t;
    for (int i = 0; i < 4; ++i) {
        const bool presente = riga.isArray() && riga.lbound() + i <= riga.ubound();
        const Variant v = presente ? riga.at(riga.lbound() + i) : Variant();
        t << (v.isNull() || v.isEmpty() ? QString() : vb::CStr(v));
    }
    return t;
}

QString rigaTesto(const QString& prefisso, const QString& testo)
{
    return core::RigaTestoEtichetta(prefisso, testo);
}

// Call it right after printReport: it reads the last error held by the control, which the next
// print may replace.
void mostraErroreReport(const report::ReportControl& r)
{
    if (r.lastErrorNumber() > 0) {
        // Staging the rows has written a success: the print that failed overrides it.
        core::ScriviEsitoFallito();
        ui::msgBox(r.lastErrorString(), ui::Buttons::Ok, ui::Icon::Critical);
    }
}

// The settings every print of these reports starts from.
void impostaReport(report::ReportControl& r, const QString& password)
{
    // The reset comes before the other settings because the control belongs to the caller and may
    // carry those of an earlier print. Destination, report file and printer must be set after this
    // function, not before it.
    r.reset();
    r.setDatabase(core::gConfig.PathTabLocal);
    r.setUserName(core::gConfig.ReportUtente);
    r.setPassword(password);
    r.setCopies(1);
}

} // namespace stampaprotocollo_impl

// Looks up the municipality of the operator's own office, not of the office the registration
// belongs to. An office is identified by area, department and code together. If its municipality
// is not in Tab_Comuni, the inner join returns no row.
QString istruzioneComune()
{
    using core::RaddoppiaApici;
    const core::DatiOperatore& o = core::gOperatore;
    return QStringLiteral("SELECT Tab_Comuni.Com_Comune ")
        + QStringLiteral("FROM Tab_Uffici INNER JOIN Tab_Comuni ON Tab_Uffici.Tab_Comune = ")
        + QStringLiteral("Tab_Comuni.Com_Codcom WHERE Tab_Uffici.Tab_Ente='") + RaddoppiaApici(o.Ente)
        + QStringLiteral("' and Tab_Uffici.Tab_Dipartimento='") + RaddoppiaApici(o.Dipartimento)
        + QStringLiteral("' and Tab_Uffici.Tab_Ufficio='") + RaddoppiaApici(o.Ufficio) + QStringLiteral("'");
}

// The office and department are those stored on the registration. ufficioEtichetta reads the four
// columns by position, so their order here must not change on its own. The number is matched
// without the type, within the operator's area.
QString istruzioneEtichetta(const QString& numeroProtocollo)
{
    using core::RaddoppiaApici;
    return QStringLiteral("SELECT Tab_Uffici.Tab_Dipartimento,Tab_Uffici.Tab_Ufficio,Tab_Dipartimenti.Dipa_Denominazione,")
        + QStringLiteral("       Tab_Uffici.Tab_Descrizione ") + QStringLiteral("FROM   Tab_Protocollo INNER JOIN ")
        + QStringLiteral("       Tab_Uffici ON Tab_Protocollo.Tab_Ente = Tab_Uffici.Tab_Ente AND "
                         "Tab_Protocollo.Tab_UfficioRegistrazione = Tab_Uffici.Tab_Ufficio AND  ")
        + QStringLiteral("       Tab_Protocollo.Tab_SedeRicezione = Tab_Uffici.Tab_Dipartimento INNER JOIN ")
        + QStringLiteral("       Tab_Dipartimenti ON Tab_Protocollo.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte AND ")
        + QStringLiteral("       Tab_Protocollo.Tab_SedeRicezione = Tab_Dipartimenti.Dipa_CodDipartimento ")
        + QStringLiteral("WHERE (Tab_Uffici.Tab_Ente='") + RaddoppiaApici(core::gOperatore.Ente)
        + QStringLiteral("') AND (Tab_Protocollo.Tab_NumeroProtocollo='") + RaddoppiaApici(numeroProtocollo)
        + QStringLiteral("') ");
}

namespace stampaprotocollo_impl {

// The registration date as a Date value, which the report's text column keeps in its
// day-first form; a text that is no date goes as it is.
Variant dataRegistrazione(const DatiStampa& dati)
{
    // The time is set to midnight, so a text with an hour, such as 05/03/2024 10:30, keeps its day
    // alone.
    const Variant testo(dati.DataProtocollo);
    return vb::IsDate(testo) ? Variant(QDateTime(vb::CDate(testo).date(), QTime(0, 0))) : testo;
}

} // namespace stampaprotocollo_impl

Variant campiRicevuta(const DatiStampa& dati, const Variant& comune)
{
    // Nine rows are just enough for the calls below when the municipality is present: seven fixed
    // fields, Rep_Campo08 and Rep_Campo20. One more field needs a larger array. The counter moves
    // at each call, so the rows fill without gaps.
    Variant campi = stampaprotocollo_impl::campiVuoti(9);
    int riga = 0;
    const auto metti = [&](const char* nome, const Variant& valore) {
        campi(riga, 0) = QString::fromLatin1(nome);
        campi(riga, 1) = valore;
        ++riga;
    };
    metti("Rep_Campo01", stampaprotocollo_impl::dataRegistrazione(dati));
    metti("Rep_Campo02", dati.NumeroProtocollo);
    metti("Rep_Campo03", dati.MittDest);
    metti("Rep_Campo04", dati.Oggetto);
    metti("Rep_Campo05", core::gOperatore.Codice + QStringLiteral(" - ") + core::gOperatore.Nome);
    metti("Rep_Campo06", dati.SedeRic);
    metti("Rep_Campo07", dati.Ufficio);
    // Without a municipality Rep_Campo08 is not sent, Rep_Campo20 moves up to row 7 and row 8
    // stays Empty.
    if (comune.isArray())
        metti("Rep_Campo08", comune.at(comune.lbound()));
    metti("Rep_Campo20", core::gSessione.DenominazioneEnte);
    return campi;
}

Variant campiEtichetta(const DatiStampa& dati, const QStringList& ufficio)
{
    // The mask splits the number after the year, so 20240000123 prints as 2024-0000123. Each
    // office line joins a code with its own description, which is why elements 0 and 2 go
    // together, and 1 and 3.
    Variant campi = stampaprotocollo_impl::campiVuoti(5);
    const Variant valori[] = {
        core::gSessione.DenominazioneEnte,
        vb::Format(Variant(dati.NumeroProtocollo), QStringLiteral("0000-######0")),
        stampaprotocollo_impl::dataRegistrazione(dati),
        ufficio.value(0) + QLatin1Char('-') + ufficio.value(2),
        ufficio.value(1) + QLatin1Char('-') + ufficio.value(3),
    };
    // The value at index i goes to field i + 1, so the order of the list decides which report
    // field receives what.
    for (int i = 0; i < 5; ++i) {
        campi(i, 0) = QStringLiteral("Rep_Campo0") + QString::number(i + 1);
        campi(i, 1) = valori[i];
    }
    return campi;
}

Variant righeEtichetta(const DatiStampa& dati, const QStringList& ufficio, bool trovato)
{
    using stampaprotocollo_impl::rigaTesto;
    // The area's name takes two rows of 30 characters each; what goes beyond 60 is not printed.
    const QString ente = core::gSessione.DenominazioneEnte;
    // The %1 is the vertical position, so a text lands where its number says and not where it
    // stands in the list. In the printer's language N clears the image and P1 prints it: the
    // drawing commands must stay between the two.
    const QString riga = QStringLiteral("A40,%1,0,4,1,1,N,");
    QString dipartimento, ufficioRiga;
    // If the query found no office, both lines remain empty texts but keep their place in the
    // list. Descriptions are cut to a fixed length, while the codes are printed whole.
    if (trovato) {
        dipartimento = rigaTesto(riga.arg(128), QStringLiteral("Dipartimento: ") + ufficio.value(0) + QLatin1Char('-')
                                                     + vb::Left(ufficio.value(2), 24));
        // For office 02 described as Archivio, installation 391 prints "U. Operativa: 02-Archivio"
        // and the others "02-Ufficio: Archivio".
        ufficioRiga = core::gParametri.CodiceASL == stampaprotocollo_impl::CodiceUnitaOperativa
            ? rigaTesto(riga.arg(168), QStringLiteral("U. Operativa: ") + ufficio.value(1) + QLatin1Char('-')
                                           + vb::Left(ufficio.value(3), 26))
            : rigaTesto(riga.arg(168), ufficio.value(1) + QLatin1Char('-') + QStringLiteral("Ufficio: ")
                                           + vb::Left(ufficio.value(3), 31));
    }
    // The captions and the number sit in the free rows of the box: under the date, and
    // at its foot below the office line.
    const QStringList righe = {
        QStringLiteral("ZB"),
        QStringLiteral("JB"),
        QStringLiteral("N"),
        QStringLiteral("D10"),
        QStringLiteral("X24,16,4,448,248"),
        QStringLiteral("X24,16,4,448,248"),
        QStringLiteral("X24,16,4,448,248"),
        rigaTesto(riga.arg(44), QStringLiteral("REGIONE OSTRELIA")),
        rigaTesto(riga.arg(64), vb::Mid(ente, 1, 30)),
        rigaTesto(riga.arg(80), vb::Mid(ente, 31, 30)),
        rigaTesto(riga.arg(192), QStringLiteral("N. PROT.")),
        rigaTesto(riga.arg(104), QStringLiteral("Data di Registrazione")),
        rigaTesto(riga.arg(216), dati.NumeroProtocollo),
        rigaTesto(riga.arg(78), vb::Format(Variant(dati.DataProtocollo), QStringLiteral("dd-mm-yyyy"))),
        dipartimento,
        ufficioRiga,
        QStringLiteral("P1"),
    };
    Variant v = Variant::array1(0, static_cast<int>(righe.size()) - 1);
    for (int i = 0; i < righe.size(); ++i)
        v(i) = righe.at(i);
    return v;
}

void StampaRicevutaProtocollo(const DatiStampa& dati, report::ReportControl& Report)
{
    using namespace stampaprotocollo_impl;
    const QString routine = QStringLiteral("StampaRicevuta");
    Variant campi = campiVuoti(9);
    bool svuotata = false;
    passo(routine, [&] { svuotata = core::svuotaTabReport(); });
    // Rows left from an earlier print would come out with the new one, so the routine stops here.
    // The operator gets no message from this point.
    if (!svuotata)
        return;

    Variant comune;
    // The municipality is optional: if the read fails, comune stays Empty and the receipt is
    // printed without it.
    passo(routine, [&] {
        comune = core::CaricaVettore(QStringLiteral("PROTOCOLLO"), istruzioneComune(), 0, ModoRemoto,
                                     QStringLiteral("PROTOCOLLO"), core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto);
    });
    passo(routine, [&] { campi = campiRicevuta(dati, comune); });

    Variant esito;
    passo(routine, [&] { esito = aggiungiTabReport(campi); });
    // Tab_Report was just emptied, so going on after a failed insert would print a receipt without
    // data.
    if (!riuscito(esito)) {
        core::ScriviEsitoFallito();
        ui::msgBox(QStringLiteral("ATTENZIONE ! Errore in Stampa Ricevuta Protocollazione "), ui::Buttons::Ok,
                   ui::Icon::Critical);
        return;
    }

    QString password;
    // The receipt report has a password setting of its own, stored encrypted, while the label
    // passes ReportPassword as it is. If the decoding throws, the print is still tried and the
    // control reports the error.
    passo(routine, [&] {
        password = core::Cifra(0, core::chiaviCifratura().Ricevuta, core::gConfig.ReportPasswordRicevuta, true);
    });
    impostaReport(Report, password);
    Report.setDestination(report::Destination::Printer);
    Report.setReportFileName(core::gConfig.Report + FileRicevuta);
    Report.printReport();
    mostraErroreReport(Report);
}

void StampaEtichettaProtocollo(const DatiStampa& dati, report::ReportControl& Report)
{
    using namespace stampaprotocollo_impl;
    const QString routine = QStringLiteral("StampaEtichetta");
    if (dati.NumeroProtocollo.isEmpty())
        return;

    // A failed read does not stop the label. The command list then leaves out the two office
    // lines, while the report fields made from four empty texts hold just "-".
    Variant riga;
    passo(routine, [&] {
        riga = core::CaricaVettore(core::gConfig.PathProtocollo, istruzioneEtichetta(dati.NumeroProtocollo), 0,
                                   ModoRemoto, QStringLiteral("PROTOCOLLO"), core::gSrvGenerale.ProgID,
                                   core::gSrvGenerale.Oggetto);
    });
    const QStringList ufficio = ufficioEtichetta(riga);

    // The comparison is exact: any setting other than DYMO sends the command list and returns,
    // without touching Tab_Report or the report control.
    if (core::gConfig.StampanteEtichette != StampanteDymo) {
        Variant esito;
        passo(routine, [&] {
            esito = core::StampaFiles(0, righeEtichetta(dati, ufficio, riga.isArray()), Variant::list({QString()}));
        });
        // Element 0 is the return code, 0 for success, and element 1 the text shown after it.
        if (esito.isArray() && esito.at(0).number() != 0) {
            core::ScriviEsitoFallito();
            ui::msgBox(QStringLiteral("Errore nella stampa dell'etichetta. RC: ") + vb::CStr(esito.at(0))
                       + QStringLiteral(" - ") + esito.at(1).text());
        }
        return;
    }

    Variant campi = campiVuoti(5);
    bool svuotata = false;
    passo(routine, [&] { svuotata = core::svuotaTabReport(); });
    if (!svuotata)
        return;
    passo(routine, [&] { campi = campiEtichetta(dati, ufficio); });
    Variant esito;
    passo(routine, [&] { esito = aggiungiTabReport(campi); });
    if (!riuscito(esito)) {
        core::ScriviEsitoFallito();
        ui::msgBox(QStringLiteral("ATTENZIONE ! Errore in Stampa Etichetta Protocollo "), ui::Buttons::Ok,
                   ui::Icon::Critical);
        return;
    }

    impostaReport(Report, core::gConfig.ReportPassword);
    // Name, driver and port are copied together from the installed printer whose name is exactly
    // DYMO. If none matches, the loop sets nothing and the control keeps the printer it has after
    // the reset.
    for (const report::PrinterInfo& p : report::systemPrinters()) {
        if (p.deviceName == StampanteDymo) {
            Report.setPrinterName(p.deviceName);
            Report.setPrinterDriver(p.driverName);
            Report.setPrinterPort(p.port);
            break;
        }
    }
    Report.setDestination(report::Destination::Printer);
    Report.setReportFileName(core::gConfig.Report + FileEtichetta);
    Report.printReport();
    mostraErroreReport(Report);
}

} // namespace velmo::registration
