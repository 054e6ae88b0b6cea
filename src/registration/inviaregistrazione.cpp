/*
 * Sends one registration request to the protocol server and turns the outcome into either a result
 * for the caller or a message to the operator. The server object lives only for the call: it is
 * released on both the normal and the error path before anything is shown or the reply is read.
 * leggiRisposta then sorts the reply into one of the types the switch handles.
 */
#include "registration/inviaregistrazione.h"

#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"

namespace velmo::registration {

using namespace velmo::core;

std::optional<EsitoRegistrazione> InviaRegistrazione(const Variant& parametri, bool nuova, bool giaRegistrata)
{
    static const QString prefisso = QStringLiteral("Server Ole, Errore in Registrazione Protocollo ");
    ImpostaAvvisoAttesa(QStringLiteral("OLE - Protocollo Documenti"));
    if (!CreaOggettoOle(gSrvProtocollo.ProgID, gSrvProtocollo.Oggetto)) {
        ui::msgBox(QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!"), ui::Buttons::Ok,
                   ui::Icon::Critical);
        return std::nullopt;
    }
    Variant risposta;
    Variant richiesta = parametri;
    try {
        risposta = gSrvProtocollo.Oggetto->Elabora(Variant::integer(OP_REGISTRA_PROTOCOLLO), richiesta);
    } catch (const RuntimeError& e) {
        // The return below skips the reset after the try block, so the error path releases the
        // server itself.
        gSrvProtocollo.Oggetto.reset();
        MostraMessaggio(prefisso + QString::number(e.number()) + QLatin1Char(' ') + e.description());
        return std::nullopt;
    }
    gSrvProtocollo.Oggetto.reset();

    const EsitoRegistrazione esito = leggiRisposta(risposta, nuova);
    switch (esito.tipo) {
    case EsitoRegistrazione::Tipo::Rifiuto:
        ui::msgBox(esito.messaggio);
        // A number made of blanks counts as none, so such a refusal gives nullopt even for an
        // entry sent again.
        if (giaRegistrata && !esito.numero.trimmed().isEmpty())
            return esito;
        return std::nullopt;
    case EsitoRegistrazione::Tipo::Errore:
        MostraMessaggio(prefisso + esito.stato);
        return std::nullopt;
    case EsitoRegistrazione::Tipo::NonValida:
        // A save the server did not confirm is never taken for a success.
        MostraMessaggio(prefisso + QStringLiteral(": risposta del server non valida"));
        return std::nullopt;
    case EsitoRegistrazione::Tipo::Riuscita:
        break;
    }
    return esito;
}

} // namespace velmo::registration
