#pragma once
// The receipt and the protocol label of the registration the form shows. The form
// copies its controls into DatiStampa and hands over its report control:
//
//   StampaRicevutaProtocollo(datiStampa(), Report);    // key "STAMPA"
//   StampaEtichettaProtocollo(datiStampa(), Report);   // key "ETICHETTA"
//
// Both stage their row in Tab_Report of the local database and print a report of the
// folder gConfig.Report; the label goes instead as raw commands to the device of
// PORTA-COM unless the label printer setting is "DYMO". They tell the operator what
// went wrong themselves and answer nothing; an unexpected error of one step skips that
// step only, as the form's key dispatcher does.

#include "platform/report/control.h"
#include "platform/variant/variant.h"

#include <QString>

namespace velmo::registration {

// What the prints read of the form.
struct DatiStampa {
    QString NumeroProtocollo; // text of txtNumeroProtocollo, as shown (11 digits)
    QString DataProtocollo;   // text of DataProtocollo, as shown (day first)
    QString MittDest;         // caption of DescMitDest
    QString Oggetto;          // text of Oggetto
    QString SedeRic;          // caption of DescSedeRic
    QString Ufficio;          // caption of DescUfficio
};

inline const QString FileRicevuta = QStringLiteral("dorvimalenquistabe.rpt");
inline const QString FileEtichetta = QStringLiteral("EtichettaProtocollo.rpt");

// The receipt ("STAMPA"): stages the receipt row and prints the receipt report on its
// own printer.
void StampaRicevutaProtocollo(const DatiStampa& dati, report::ReportControl& Report);

// The label ("ETICHETTA"); nothing at all when the number is empty.
void StampaEtichettaProtocollo(const DatiStampa& dati, report::ReportControl& Report);

// The pieces, for the prints above and their tests.

// The receipt's field array (nine rows); `comune` is the municipality query's answer.
Variant campiRicevuta(const DatiStampa& dati, const Variant& comune);
// The label's field array (five rows) for the report path; `ufficio` the four texts of
// the label query (department code, office code, department name, office description).
Variant campiEtichetta(const DatiStampa& dati, const QStringList& ufficio);
// The raw label program, one element per line (17 lines); `trovato` false when the
// label query found no row.
Variant righeEtichetta(const DatiStampa& dati, const QStringList& ufficio, bool trovato);

// The statements the prints read through the generic data server.
QString istruzioneComune();
QString istruzioneEtichetta(const QString& numeroProtocollo);

} // namespace velmo::registration
