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
    enum Campo { Nessuno, Dal, Al, Anno };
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

// The registrations in charge of the operator, the office or the department (by level),
// once per distinct completion date of their assignments, highest numbers first. Both
// period bounds are exclusive; an empty start is today at 00:00:00, an empty end now.
// Fields: 0 type, 1 number, 2 protocol date, 3 correspondent, 4 subject, 5 deadline.
IstruzioneScrivania istruzioneInCaricoScrivania(const core::DatiOperatore& o, const FiltroScrivania& f,
                                                const QDateTime& adesso);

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
