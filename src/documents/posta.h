#pragma once
// What the e-mail windows share: the codes of the e-mail server, its call, the texts of
// its failures and the server clock they ask.

#include "platform/variant/variant.h"

#include <QString>

#include <functional>
#include <optional>

namespace velmo::documents {

constexpr int16_t OP_INVIA_NOTIFICA = 9901;
constexpr int16_t OP_INVIA_EMAIL = 9902;
constexpr int16_t OP_SALVA_IN_ITER = 53;

namespace posta {
inline const QString MsgCreazioneOle = QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!");
inline const QString MsgErroreChiamata = QStringLiteral("Server Ole, Errore in invio E-Mail ");
inline const QString MsgErroreStato = QStringLiteral("Server Ole, Errore in invio E-Mail: ");
inline const QString MsgTrasmissione = QStringLiteral("Trasmissione effettuata.");
inline const QString MsgOrologio = QStringLiteral(
    "Contattare il sistemista! Impossibile interagire con il server per l'acquisizione della data ed ora "
    "dell'operazione.");
inline const QString MsgNonConfigurata = QStringLiteral("Contattare l'esperto della procedura!!! ") + QLatin1Char('\r')
    + QStringLiteral("La funzione di invio della Posta non può essere utilizzata in quanto il sistema non è "
                     "correttamente configurato.");
} // namespace posta

enum class EsitoPosta {
    Inviata,     // status 0 (or not examined)
    NonCreato,   // the server could not be created: nothing was sent
    Errore,      // the call raised an error
    Rifiutata,   // a status other than 0
};

// Sends `richiesta` with `codice` to the e-mail server (gSrvPosta): pending-call notice
// "OLE - Invio E-mail", server created just before and released right after. `prima`
// runs once the server exists, just before the call. Failures are told: creation with a
// critical box, an error of the call and (with `esaminaStato`) a status other than 0
// through MostraMessaggio with the texts above.
EsitoPosta inviaPosta(int16_t codice, Variant& richiesta, const std::function<void()>& prima = {},
                      bool esaminaStato = true);

// The data server's clock read through the generic data server, nullopt when it gives
// no row (the caller tells the operator).
std::optional<QDateTime> orologioServer();

// A text of a box (lines apart by "\n") with CR LF between lines, as messages travel.
QString righeCrLf(QString testo);

// True when the area has a mail server: the e-mail windows may be opened.
bool postaConfigurata();

} // namespace velmo::documents
