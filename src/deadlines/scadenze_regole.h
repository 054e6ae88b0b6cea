#pragma once
// The reads and staged rows of the deadline windows that need no window: the practice
// search with its visibility by level, the practice detail, the deadline print and the
// overdue-list print, the activity diary's statements and progressive. The windows copy
// their controls into these.

#include "core/records.h"
#include "platform/variant/variant.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmo::deadlines {

// What the lists and prints show for a private registration.
inline const QString AsterischiElenco = QString(49, QLatin1Char('*'));
inline const QString AsterischiOggetto = QString(45, QLatin1Char('*'));
inline const QString AsterischiMittente = QString(37, QLatin1Char('*'));
inline const QString AsterischiNote = QString(44, QLatin1Char('*'));
inline const QString AsterischiStampa = QString(35, QLatin1Char('*'));

// A date typed by the operator (regional day-first order); nullopt when empty or no date.
std::optional<QDate> dataDigitata(const QString& testo);
// A date as "yyyymmdd", the order the windows compare days in.
QString aaaammgg(const QDate& d);

// A registration private for this operator.
bool riservato(const QString& soggPrivacy, const QString& abilPrivacy);

// ---------------------------------------------------------------- practice search

struct CriteriPratiche {
    bool scadute = true;    // OptScadute
    bool inScadenza = false; // OptinScad
    QString giorni;         // cmbGG's text
    QString mittDest;       // CodiceMitDest
    QString oggetto;        // Oggetto
    QString dipartimento;   // Dip's text
    QString ufficio;        // Uff's text
};

struct IstruzionePratiche {
    QString istruzione;
    QString messaggio;
    QString fuoco;
    bool valida() const { return messaggio.isEmpty(); }
};

namespace messaggi {
inline const QString TipoRicerca = QStringLiteral("Specificare il tipo di ricerca da effettuare");
inline const QString Giorni = QStringLiteral("specificare il numero di giorni di riferimento");
} // namespace messaggi

// The search of practices overdue or due within N days, not closed, within the operator's
// visibility. Fields: 0 type, 1 number, 2 protocol date, 3 subject, 4 correspondent, 5
// assignment key, 6 deadline, 7 department, 8 office, 9 office code, 10 privacy flag, 11
// address.
IstruzionePratiche istruzionePratiche(const CriteriPratiche& c, const core::DatiOperatore& o);

// The departments and offices of the criteria (level 9: every department, no office
// until one is chosen).
QString istruzioneDipartimenti(const core::DatiOperatore& o);
std::optional<QString> istruzioneUffici(const core::DatiOperatore& o);
QString istruzioneUfficiDipartimento(const QString& ente, const QString& dipartimento);

// A movement key "yyyymmddhhnnss" as "dd/mm/yyyy", two blanks, "hh:nn:ss".
QString dataAssegnazione(const QString& chiave);
// A date value as "dd/mm/yyyy"; empty for no date.
QString dataBreve(const Variant& v);
// Calendar days from the deadline to today (1 for yesterday).
qint64 giorniRitardo(const Variant& scadenza, const QDate& oggi);

// One row of the practice list, columns 1 to 12.
QStringList rigaPratica(const Variant& righe, int riga, bool scadute, const QString& abilPrivacy, const QDate& oggi);

// The print title of the list: overdue at today, or due within the days of cmbGG.
QString titoloStampa(bool scadute, const QString& giorni, const QDate& oggi);
// The title of the exported sheet.
QString titoloFoglio(bool scadute, const QString& giorni, const QDate& oggi);

// ---------------------------------------------------------------- practice detail

// The registration and its assignment: 22 fields (see the window).
QString istruzioneDettaglio(const QString& ente, const QString& tipo, const QString& numero, const QString& seriale);
// The further recipients of an outgoing registration.
QString istruzioneAltriDestinatari(const QString& ente, const QString& tipo, const QString& numero);

// ---------------------------------------------------------------- prints

// The rows of the overdue-list print, Tab_Report's Rep_Campo01 .. Rep_Campo11 (a field
// array of twelve rows, the last a spare), from one list row's columns 1 to 12.
Variant campiPraticheScadute(const QStringList& colonne, const QString& titolo, const QString& area);
QString istruzioneArea(const QString& ente);

struct PeriodoStampa {
    bool periodo = true; // OptScad1; else the single day
    QDate dal, al, il;
};
namespace messaggi {
inline const QString DataErrata = QStringLiteral("Inserire una data corretta");
inline const QString DataFinale = QStringLiteral("La data finale non può essere minore della data iniziale");
inline const QString NessunDocumento = QStringLiteral("Non vi sono documenti che soddisfano i criteri di ricerca impostati");
inline const QString ErroreStampa =
    QStringLiteral("Contattare Esperto Procedura. Errore nella predisposizione del file di stampa.");
} // namespace messaggi

// The deadline print: practices of the area due in the period or on the day, not closed.
// Fields: 0 number, 1 protocol date, 2 subject, 3 deadline, 4 office, 5 reminder date,
// 6 person contacted, 7 answer, 8 correspondent, 9 privacy flag, 10 type.
QString istruzioneStampaScadenze(const PeriodoStampa& p, const QString& ente, const QString& dipartimento,
                                 const QString& ufficio);
QString intestazioneStampa(const PeriodoStampa& p);
QString rigaUnita(const QString& dipartimento, const QString& ufficio);
// One field array (twelve rows and a spare) per result row, grouped by registration.
std::vector<Variant> campiDocInScadenza(const Variant& righe, const QString& abilPrivacy, const QString& unita,
                                        const QString& intestazione, const QString& area);

// ---------------------------------------------------------------- activity diary

// The progressive of an entry begun at `quando`: "yyyymmddhhnn".
QString progressivoDiario(const QDateTime& quando);
// The progressive to use when `base` is taken: `base` followed by two digits, the first
// of 01 .. 99 not among `presi`; nullopt when every one is.
std::optional<QString> progressivoLibero(const QString& base, const QStringList& presi);
// The progressives of an office that begin with `base`.
QString istruzioneProgressivi(const QString& ente, const QString& dipartimento, const QString& ufficio,
                              const QString& base);
QString istruzioneDiario(const QString& ente, const QDate& oggi);
QString istruzioneVoceDiario(const QString& ente, const QString& progressivo, const QDate& scadenza,
                             const QString& dipartimento, const QString& ufficio);
QString istruzioneDoppione(const QString& ente, const QString& dipartimento, const QString& ufficio,
                           const QDate& data, const QString& ora);
QString filtroDiario(const QString& ente, const QString& dipartimento, const QString& ufficio,
                     const QString& progressivo);
QString istruzioneDipartimentoDiario(const QString& ente, const QString& codice, bool soloAperti, bool perNome);
QString istruzioneUfficioDiario(const QString& ente, const QString& dipartimento, const QString& codice,
                                bool soloAperti, bool perNome);
// A typed time ("9.30", "09:30", "9") as "hh.nn"; nullopt when it is no time.
std::optional<QString> oraDiario(const QString& testo);

} // namespace velmo::deadlines
