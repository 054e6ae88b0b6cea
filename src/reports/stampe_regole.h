#pragma once
// The periodic lists and statistics of the periodic prints dialog without windows: for
// each list its query on the central register and the statement that writes the
// heading columns of every staged row; the request of the monthly general register.
// FrmStampe copies its controls into Criteri.

#include "core/records.h"
#include "platform/variant/variant.h"

#include <QDate>
#include <QString>

namespace velmo::reports {

// The seven lists staged from a query, as the dialog's options name them.
enum class Elenco { CarichiLavoro, DocUfficio, Trasmissione, NonAssegnati, NonClassificati, NonInCarico, Archiviati };

// What the dialog gives a list.
struct Criteri {
    QDate inizio;
    QDate fine;
    QString oggetto;           // TxtOgg as typed (the transmission list)
    bool primaAssegnazione = true; // OptP (else OptS)
    QString dipartimento;      // Dip's text: "--------------------" or "CODE  - name"
    QString ufficio;           // Uff's text
    bool entrata = false;      // EntrataChk
    bool uscita = false;       // UscitaChk
};

// Who asks and for whom the heading is written.
struct Richiedente {
    core::DatiOperatore operatore;
    QString organizzazione; // the name of the area
};

// "and ..." of the operator's level: office (7), department (8), nothing (9), the
// operator's own registrations (any other level).
QString filtroLivello(const core::DatiOperatore& o);
// "and ... soggPrivacy='N' " when the privacy right is "N", else nothing.
QString filtroPrivacy(const core::DatiOperatore& o);

// The query of a list.
QString queryElenco(Elenco e, const Criteri& c, const core::DatiOperatore& o);
// The statement writing the period, title and organisation into every staged row. The
// values are quoted literals, so a name with an apostrophe stays one value.
QString intestazioneElenco(Elenco e, const Criteri& c, const Richiedente& r);
// The short date of the headings: "dd/mm/yyyy".
QString dataBreve(const QDate& d);

// The request of the monthly general register (code 502): organisation, start and end
// "mm/dd/yyyy", area, "".
Variant richiestaRegistroMensile(const QString& organizzazione, const QDate& inizio, const QDate& fine,
                                 const QString& ente);

// The year of the annual register: 1 January of the start's year to 31 December of the end's.
std::pair<QDate, QDate> annoRegistro(const QDate& inizio, const QDate& fine);

} // namespace velmo::reports
