#pragma once
// The reads of the registration search window without windows: the search statement
// with its visibility filter, the statements of the document-type, department and
// office lists, of the detail panel, of the cancellation details, of the further
// recipients and of the correspondent's registrations, and the result row as the list
// shows it. FrmFiltroRProt copies its controls into these.

#include "platform/variant/variant.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velmo::search {

// The first entry of the coded lists: no choice.
inline const QString VoceNessuna = QStringLiteral("--------------------");
// What the list shows in place of the subject and correspondent of a private registration.
inline const QString AsterischiElenco = QString(41, QLatin1Char('*'));
// The detail panel's masks: correspondent, subject, notes.
inline const QString AsterischiMittente = QString(41, QLatin1Char('*'));
inline const QString AsterischiOggetto = QString(61, QLatin1Char('*'));
inline const QString AsterischiNote = QString(42, QLatin1Char('*'));

namespace messaggi {
inline const QString EntrambiAnnoNumero =
    QStringLiteral("inserire entrambi i dati relativi all'anno ed al numero di protocollo");
inline const QString NumericiAnnoNumero =
    QStringLiteral("specificare valori numerici per i campi relativi all'anno ed al numero di protocollo");
inline const QString Numerico = QStringLiteral("inserire un valore numerico");
inline const QString ConfrontoData =
    QStringLiteral("specificare il confronto (=, >, <, >=, <=) per la data di protocollo");
} // namespace messaggi

// The comparisons of the date criterion: the only texts that may stand before the date.
bool confrontoAmmesso(const QString& testo);

// The level whose visibility applies: 6 to 9 as they are, any other value the narrowest (6).
int livelloVisibilita(int livello);

// An entry of a coded list: the code padded with blanks to `larghezza`, " - " and the
// description; and back, the code (first `larghezza` characters, trimmed), empty for the
// dash entry or no entry.
QString voceCodice(const QString& codice, const QString& descrizione, int larghezza);
QString codiceVoce(const QString& voce, int larghezza);

// A typed text as the content of a LIKE pattern of the server dialect that finds exactly
// that text: quotes doubled, "%", "_" and "[" inside a set so they stand for themselves.
QString testoCercato(const QString& testo);

// The criteria panel as typed; the date already read as a date (absent when empty or
// not a valid date).
struct CriteriFiltro {
    QString anno;            // txtAnno
    QString numero;          // TxtNumero
    QString numeroEmergenza; // TxtNumEme
    QString confronto;       // cmbOperatori(1)
    std::optional<QDate> data; // DataProtocollo
    QString mittDest;        // CodiceMitDest
    QString tipoDocumento;   // CodTipoDoc's text
    QString oggetto;         // Oggetto
    bool entrata = true;     // OptTipoProtocollo(0)
    bool uscita = true;      // OptTipoProtocollo(1)
    QString dipartimento;    // Dip's text
    QString ufficio;         // Uff's text
    QString righe;           // Combo1's text
};

// Who searches.
struct Ricercatore {
    QString ente;
    QString codice;
    QString dipartimento;
    QString ufficio;
    int livello = 0;
    Variant coppie; // (0, i) department, (1, i) office of the enabled pairs; not an array when none
};

// The statement, or the refusal of the criteria: message and the control to focus.
struct IstruzioneRicerca {
    QString istruzione;
    QString messaggio;
    QString fuoco;
    bool valida() const { return messaggio.isEmpty(); }
};

// The structure and visibility filter (empty: the whole area).
QString filtroStruttura(const QString& dipartimento, const QString& ufficio, const Ricercatore& chi);
// The search. Fields of a row: 0 type, 1 number, 2 protocol date, 3 subject, 4 main
// correspondent, 5 state, 6 privacy flag, 7 registering operator.
IstruzioneRicerca istruzioneRicerca(const CriteriFiltro& c, const Ricercatore& chi);

// One result row as the list shows it.
struct VoceRisultato {
    QString tipo, numero, data, oggetto, corrispondente, stato, operatore;
};
VoceRisultato voceRisultato(const Variant& righe, int riga, const QString& abilPrivacy);

// The lists of the criteria panel.
QString istruzioneTipiDocumento();
QString istruzioneDipartimenti(const Ricercatore& chi);
// The offices offered at load; nullopt when the level fills none (9).
std::optional<QString> istruzioneUffici(const Ricercatore& chi);
// The offices offered for a chosen department.
QString istruzioneUfficiDipartimento(const QString& dipartimento, const Ricercatore& chi);

// The detail panel: one row of 19 fields (see the window).
QString istruzioneDettaglio(const QString& ente, const QString& numero);
// The cancellation details: date, operator, reason, notes.
QString istruzioneCancellazione(const QString& ente, const QString& numero);
// The further recipients: name, address, house number, municipality.
QString istruzioneAltriDestinatari(const QString& ente, const QString& numero);
// One line of the further recipients' list.
QString rigaDestinatario(const Variant& righe, int riga);
// The other registrations of a correspondent (its identifier as typed in the panel).
QString istruzioneAltriDocumenti(const QString& ente, const QString& identificativo);
// The emergency register key "yyyyTRRRRnnn" as "yyyy/T/RRRR/nnn".
QString registroEmergenza(const QString& registro);

} // namespace velmo::search
