/*
 * Sends one request to the protocol server and sorts the outcome into not created, error, success
 * or refusal. The server object lives in the shared gSrvProtocollo but is released on every path,
 * so each call creates its own.
 */
#include "core/operazioneprotocollo.h"

#include "core/attesa.h"
#include "core/serverremoto.h"
#include "platform/variant/vb.h"

namespace velmo::core {

Variant EsitoOperazione::elemento(int i) const
{
    // Counts i from the array's own lower bound; a position past the end gives Empty.
    if (!risposta.isArray() || risposta.dimensions() != 1 || risposta.lbound() + i > risposta.ubound())
        return {};
    return risposta.at(risposta.lbound() + i);
}

EsitoOperazione OperazioneProtocollo(int16_t codice, Variant& richiesta, const QString& titoloAttesa)
{
    EsitoOperazione e;
    ImpostaAvvisoAttesa(titoloAttesa);
    if (!CreaOggettoOle(gSrvProtocollo.ProgID, gSrvProtocollo.Oggetto)) {
        gSrvProtocollo.Oggetto.reset();
        e.esito = EsitoOperazione::NonCreato;
        return e;
    }
    try {
        PuntatoreAttesa attesa;
        e.risposta = gSrvProtocollo.Oggetto->Elabora(Variant::integer(codice), richiesta);
    } catch (const std::exception& ex) {
        e.errore = erroreDa(ex);
        gSrvProtocollo.Oggetto.reset();
        e.esito = EsitoOperazione::Errore;
        return e;
    }
    gSrvProtocollo.Oggetto.reset();
    e.stato = e.risposta.isArray() ? e.elemento(0) : e.risposta;
    const Variant messaggio = e.elemento(1);
    e.messaggio = messaggio.isArray() ? QString() : messaggio.text();
    // vb::Val gives 0 for text without a number, so the two earlier tests keep a blank or
    // non-numeric status from passing as success.
    const bool zero = !e.stato.isBlank() && vb::IsNumeric(e.stato) && vb::Val(e.stato) == 0;
    e.esito = zero ? EsitoOperazione::Riuscita : EsitoOperazione::Rifiuto;
    return e;
}

} // namespace velmo::core
