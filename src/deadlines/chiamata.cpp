/*
 * Sends one request to the protocol server and reduces the outcome to true or false, telling the
 * operator of each failure. The server object sits in the shared gSrvProtocollo.Oggetto just for
 * the call. Each path releases it before a message appears.
 */
#include "deadlines/chiamata.h"

#include "core/attesa.h"
#include "core/errore_corrente.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::deadlines {

bool chiamaScadenze(int16_t codice, Variant& richiesta)
{
    using namespace core;
    ImpostaAvvisoAttesa(QStringLiteral("OLE - Protocollo Documenti"));
    if (!CreaOggettoOle(gSrvProtocollo.ProgID, gSrvProtocollo.Oggetto)) {
        gSrvProtocollo.Oggetto.reset();
        ui::msgBox(QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!"), ui::Buttons::Ok,
                   ui::Icon::Critical);
        return false;
    }
    Variant risposta;
    try {
        PuntatoreAttesa attesa;
        risposta = gSrvProtocollo.Oggetto->Elabora(Variant::integer(codice), richiesta);
    } catch (const std::exception& e) {
        const ErroreCorrente errore = erroreDa(e);
        gSrvProtocollo.Oggetto.reset();
        MostraMessaggio(MsgErroreArchiviazione + QString::number(errore.numero) + QStringLiteral(" ")
                        + errore.descrizione);
        return false;
    }
    gSrvProtocollo.Oggetto.reset();
    // A reply without a status, or one that is not the number 0, is no success.
    const bool conStato = risposta.isArray() && risposta.ubound() >= risposta.lbound();
    // Without a status element the reply itself is taken, so its text can end the message. A reply
    // (5, "x") shows "x", a lone (5) shows "5".
    const Variant stato = conStato ? risposta.at(risposta.lbound()) : risposta;
    // Blank and non-numeric values are ruled out first because Val reads a text such as "abc" as
    // 0.
    if (!conStato || stato.isBlank() || !vb::IsNumeric(stato) || vb::Val(stato) != 0) {
        MostraMessaggio(MsgErroreArchiviazione
                        + (conStato && risposta.ubound() > risposta.lbound()
                               ? risposta.at(risposta.lbound() + 1).text()
                               : stato.text()));
        return false;
    }
    return true;
}

} // namespace velmo::deadlines
