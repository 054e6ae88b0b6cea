#pragma once
// The login's work without windows: the operator lookup through the generic data server
// (set "PROTOCOLLO"), the filling of gOperatore and gSessione, the password check with
// its expiry and the stored password's rewrite. The login form PSWMask calls these and
// shows what they answer.

#include "platform/variant/variant.h"

#include <QDateTime>
#include <QString>

#include <optional>

#include <cstdint>

namespace velmo::shell {

// Texts of the login.
inline const QString MsgOperatoreInesistente =
    QStringLiteral("Operatore inesistente o non abilitato alla procedura");
inline const QString MsgOperatoreNonAttivo = QStringLiteral("Codice Operatore non attivo");
inline const QString MsgTentativiEsauriti = QStringLiteral("Numero di tentativi esaurito ");
inline const QString MsgPasswordErrata = QStringLiteral("Password errata ");
inline const QString MsgInserisciSmartCard = QStringLiteral("Inserisci la Smart card nel lettore e premi OK.");
inline const QString MsgSmartCard = QStringLiteral("Autenticazione con smart card ");
QString MsgPasswordScaduta(int validita);      // expired, the operator may not change it
QString MsgCambiaPasswordScaduta(int validita); // expired, the operator may change it

// Non-empty password entries the login accepts; the next one ends the program.
constexpr int16_t MassimoTentativiPassword = 5;

// The operator code as looked up: the first eight characters typed, without blanks at
// either end.
QString CodiceOperatoreDigitato(const QString& testo);

// The lookup statement: by fiscal code when one was read from a card, otherwise by the
// operator code. Both reach the statement only as quoted literals.
QString IstruzioneOperatore(const QString& codiceOperatore, const QString& codiceFiscale);

enum class EsitoRicerca {
    Inesistente, // no row, or the server could not be reached
    NonAttivo,   // op_attivo is "N": the records are not touched
    Trovato,     // gOperatore, gSessione.DipUffAbilitati and the area's values filled
};

// The operator lookup (by gSessione.CodiceFiscaleSC when it is set, otherwise by the
// code typed): on success fills gOperatore from the row, then the enabled department and
// office pairs and the area's name and mail servers. Failures of the server are answered
// as Inesistente (its own message has been shown).
EsitoRicerca CercaOperatore(const QString& codiceDigitato);

// Fills gOperatore from the lookup's row (fields 0 to 17) and empties SessioneEmergenza.
void RiempiOperatore(const Variant& riga);

// True when more than `validita` days have passed from `dataPassword` to `oggi`.
bool PasswordScaduta(const QDateTime& dataPassword, int validita, const QDateTime& oggi);

enum class EsitoLogin {
    Errata,
    Corretta,
    Riscritta,     // right, in the older form: the hash has been stored in its place
    NonRiscritta,  // right, in the older form, but the hash could not be stored (logged)
};
// Checks the typed password against gOperatore.Password; a row still in the older form
// is accepted and its hash written through the generic data server, which also goes into
// gOperatore.Password.
EsitoLogin ControllaPassword(const QString& digitata);

// Writes an operator's stored password (and, when given, the date of the change as
// "mm/dd/yyyy") to TAB_Operatori through the generic data server; with `soloSe`, only
// while the row still holds that stored value. Answers the EsitoUpdate of Update_Tabella
// (element 0 is 0 on success).
Variant ScriviPasswordOperatore(const QString& codice, const QString& hash, const QString& dataCambio = {},
                                const std::optional<QString>& soloSe = std::nullopt);

// Start-up: every stored password still in the older, reversible form is rewritten as
// its hash, so none waits for its operator's next login. A start that cannot read or
// write the operators' table leaves the rows for the next one (each failure logged).
void MigraPasswordOperatori();

} // namespace velmo::shell
