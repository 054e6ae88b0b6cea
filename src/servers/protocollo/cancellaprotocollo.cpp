// Code 15: the cancellation of a registration, which stays in the register with the
// state "C" and the cancellation columns the client sends.

#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "servers/letture/letture.h"

namespace velmo::servers::protocollo {

Variant CancellaProtocollo(Archivio& a, const Variant& params)
{
    const ChiaveProtocollo k = leggiChiave(elemento(params, 1).text(), true);
    // The state is read inside the operation's transaction, which already holds the write lock, so
    // no other process can cancel the same registration between this check and the update below.
    const StatoProtocollo s = leggiProtocollo(a, k);
    if (s.stato == QLatin1String("C"))
        rifiuta(QStringLiteral("Il protocollo N. ") + k.numero + QStringLiteral(" (") + k.tipo
                + QStringLiteral(") è già cancellato"));

    Campi c;
    // The key columns and the registration date and time are dropped from the client's fields, so
    // a cancellation cannot renumber or redate the row it marks.
    c.daRichiesta(elemento(params, 2),
                  {QStringLiteral("Tab_Ente"), QStringLiteral("Tab_TipoProtocollo"),
                   QStringLiteral("Tab_NumeroProtocollo"), QStringLiteral("Tab_DataProtocollo"),
                   QStringLiteral("Tab_OraProtocollo")});
    c(QStringLiteral("Tab_StatoProtocollo"), QStringLiteral("C"));
    // A date or operator sent by the client wins; a blank one falls back to the server's current
    // day and to element 3 of the request.
    if (c.valore(QStringLiteral("Tab_DataCancellazione")).isBlank())
        c(QStringLiteral("Tab_DataCancellazione"), Variant(adesso().date()));
    if (c.valore(QStringLiteral("Tab_CodiceOpeCanc")).isBlank())
        c(QStringLiteral("Tab_CodiceOpeCanc"), elemento(params, 3).text());
    a.aggiorna(QStringLiteral("Tab_Protocollo"), c.matrice(), k.termini());
    return risposta(0, QString());
}

} // namespace velmo::servers::protocollo
