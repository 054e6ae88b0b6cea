#pragma once
// The iter desk's rules without windows: the statement of the registrations in charge
// with its filters, and the reads of a selected registration.

#include "core/records.h"

#include <QDateTime>
#include <QString>

namespace velmo::workflow {

// The desk's filters as typed.
struct FiltroScrivania {
    bool entrata = true;
    bool uscita = true;
    QString dal;      // TxtI
    QString al;       // TxtF
    QString oggetto;  // TxtOgg
    QString tipoDoc;  // first three characters of cmbTipoDoc, "AAA" for all
    QString mittente; // R_MitDest
    QString anno;     // TxtAProto
    QString numero;   // TxtNumero
};

// The statement, or the refusal: its message and the field that takes the focus.
struct IstruzioneScrivania {
    enum Campo { Nessuno, Dal, Al, Anno, Oggetto, Mittente };
    QString istruzione;
    QString messaggio;
    Campo fuoco = Nessuno;
    QString dalMostrato; // what TxtI shows afterwards (today when it was empty)
    QString alMostrato;
};

inline const QString MsgDataCorretta = QStringLiteral("Inserire una data corretta");
inline const QString MsgFinePrimaInizio = QStringLiteral("la data finale non può essere minore della data iniziale");
inline const QString MsgAnnoENumero =
    QStringLiteral("inserire entrambi i dati relativi all'anno ed al numero di protocollo");
inline const QString MsgNumerici =
    QStringLiteral("specificare valori numerici per i campi relativi all'anno ed al numero di protocollo");

// The refusal of a subject or correspondent text no column can hold, by its field's
// name; false (and `r` untouched) when both can be searched.
bool testiNonCercabili(const FiltroScrivania& f, IstruzioneScrivania& r);

// The registrations in charge of the operator, the office or the department (by level),
// once per distinct completion date of their assignments, highest numbers first. Both
// period bounds are exclusive; an empty start is today at 00:00:00, an empty end now.
// Fields: 0 type, 1 number, 2 protocol date, 3 correspondent, 4 subject, 5 deadline.
IstruzioneScrivania istruzioneInCaricoScrivania(const core::DatiOperatore& o, const FiltroScrivania& f,
                                                const QDateTime& adesso);

// The desk's reach in the iter by level (the movement's operator, office or department),
// and its privacy filter: a private registration only through the operator's movements,
// for an operator whose right is not "S".
QString condizioneIterScrivania(const core::DatiOperatore& o);
// The reach by level on the view of competence assignments.
QString condizioneVista(const core::DatiOperatore& o);

// The content of a Like pattern that matches the typed text as it stands: quotes doubled,
// the pattern characters * ? # [ matched as themselves.
QString testoLike(const QString& testo);

// The detail of a registration: type, number, date, state, document type, correspondent
// code, "name - address, number - municipality", subject, three empty fields, emergency.
QString istruzioneDettaglioScrivania(const QString& ente, const QString& tipo, const QString& numero);
// A row when the registration has a link.
QString istruzioneCollegata(const QString& ente, const QString& tipo, const QString& numero);
// The movements with their deadline (field 7); the recipients of a movement with kind and
// office (fields 4 and 5) and notes (6).
QString istruzioneIterScrivania(const QString& ente, const QString& tipo, const QString& numero);
QString istruzioneDestinatariScrivania(const QString& ente, const QString& tipo, const QString& numero,
                                       const QString& chiave);

} // namespace velmo::workflow

namespace velmo::workflow {

// The practices assigned for competence within the operator's reach whose deadline falls
// within the next `giorni` days (`inScadenza`) or has passed, and whose practice is not
// closed; by deadline. Fields: 0 type, 1 number, 2 protocol date, 3 subject,
// 4 correspondent, 5 movement key, 6 deadline, 7 department, 8 office, 9 office code,
// 10 privacy flag.
QString istruzioneScadenzeScrivania(const core::DatiOperatore& o, bool inScadenza, int giorni);

// Whole days from the deadline to `oggi` (the deadline read as its "dd/mm/yyyy" text).
int ritardoGiorni(const QString& scadenza, const QDate& oggi);

// The heading of the printed list: overdue at `oggi`, or due by `oggi` + `giorni`.
QString intestazioneStampaScadenze(bool scadute, int giorni, const QDate& oggi);

// One line of the due list as shown (item text and sub-items 1 to 10).
struct RigaScadenza {
    QString scadenza, tipo, numero, dataProtocollo, oggetto, corrispondente, ufficio, assegnazione, ritardo,
        seriale, codiceUfficio;
};
// The line of row `r` of the search's result; `scadute` fills the delay.
RigaScadenza rigaScadenza(const Variant& righe, int r, const QString& abilPrivacy, bool scadute, const QDate& oggi);

// The staged row of a listed line (12 rows of name and value; the last is the spare one
// Update_Tabella leaves): dates go as Date values, a private subject as 35 asterisks.
Variant campiStampaScadenza(const RigaScadenza& riga, bool privato, const QString& intestazione,
                            const QString& denominazioneEnte);

// The take-in-charge label: the movements 3 of the number made by the operator's office
// (fields 0 key, 1 department, 2 office, 3 department name, 4 office description).
QString istruzioneEtichettaPresaInCarico(const core::DatiOperatore& o, const QString& numero);
// The label program, one command per element; `riga` the statement's first row, or no
// array when the office never took the registration in charge.
Variant righeEtichettaPresaInCarico(const QString& denominazioneEnte, const QString& codiceASL, const Variant& riga);

// The body of the notice e-mail of a registration received (lines ending in CR LF).
QString corpoNotificaScrivania(const QString& numero, const QString& dataProtocollo, const QString& corrispondente,
                               const QString& tipoDocumento, const QString& oggetto);

} // namespace velmo::workflow
