#pragma once
// The registrations made in an emergency session on the workstation's local database
// (Tab_ProtocolloEmergenza), without windows: the session key without separators, the
// local numbering, the record of a save, the check of the fields, the stamp text and the
// statements of the lookup.

#include "platform/jet/jet.h"
#include "platform/variant/variant.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmo::emergency {

inline const QString TabProtocolloEmergenza = QStringLiteral("Tab_ProtocolloEmergenza");

// "2004/T/AB12/007" -> "2004TAB12007".
QString chiaveSenzaSeparatori(const QString& chiave);
// "2004TAB12007" -> "2004/T/AB12/007".
QString chiaveConSeparatori(const QString& chiave);

// What the operator typed for one registration.
struct DatiEmergenza {
    QString ente, operatore, ufficio;
    QString tipo;         // "E" or "U"
    QString numero;       // "" for a new registration
    QString dataProtocollo, oraProtocollo, dataRicezione, oraRicezione;
    QString tipologia, intestatario, oggetto, annotazioni, destinatari;
    QString protMittente, dataProtMittente; // the sender's own number and date
    QString stato;        // "A" or "C"
    QString chiave;       // session key without separators, new registrations only
    QDateTime oggi;
};

// The check before a save: every fault, each followed by CR LF, in the order of the
// checks; "" when there is none. Texts longer than their column are faults too.
QString controlloEmergenza(const DatiEmergenza& d);

// The field array of Tab_ProtocolloEmergenza: 26 named rows and a spare last one, so
// that a rewrite writes every row (the table writer leaves out the last row of a
// rewrite). A rewrite leaves the session key row nameless.
Variant campiEmergenza(const DatiEmergenza& d, bool nuova);

// The key filter of a registration.
QString condizioneEmergenza(const QString& ente, const QString& tipo, const QString& numero);

// The year of the emergency numbers of a registration: the session's (the first four
// characters of its key), else the protocol date's, else today's.
QString annoEmergenza(const QString& chiave, const QString& dataProtocollo);

// Saves a new registration on the local database at `percorso` through core::ScriviLocale
// (`db` is its shared read-only handle, left open read-only again): the highest number of
// the year of annoEmergenza is read and the next one inserted inside one transaction that
// holds the write lock, so that two workstations' processes on one file never take the
// same number; a year without numbers starts at its first. Answers the number, or nullopt
// with the reason in *errore (the year's numbers are exhausted, or the database's
// message); nothing is written then.
std::optional<QString> registraEmergenza(jet::DatabasePtr& db, const QString& percorso, DatiEmergenza d,
                                         QString* errore);

// "PROT. Emergenza N. 2004/T/AB12/007/0000001 DEL 12/03/2004" and a carriage return.
QString testoSegnaturaEmergenza(const QString& chiave, const QString& numero, const QString& data);

// The lookup of the registration form: the operator's registrations of one type, within
// optional protocol dates, whose correspondent holds a fragment.
QString istruzioneRicercaEmergenza(const QString& ente, const QString& tipo, const QString& dal, const QString& al,
                                   const QString& corrispondente, const QString& operatore);
// One registration, every column.
QString istruzioneRegistrazioneEmergenza(const QString& ente, const QString& tipo, const QString& numero);

} // namespace velmo::emergency
