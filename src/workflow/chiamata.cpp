#include "workflow/chiamata.h"

#include "core/attesa.h"
#include "core/errore_corrente.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::workflow {

bool chiamaProtocollo(int16_t codice, Variant& richiesta, const QString& titoloAttesa, const QString& erroreChiamata,
                      const QString& fallimento)
{
    using namespace core;
    ImpostaAvvisoAttesa(titoloAttesa);
    if (!CreaOggettoOle(gSrvProtocollo.ProgID, gSrvProtocollo.Oggetto)) {
        gSrvProtocollo.Oggetto.reset();
        ui::msgBox(MsgCreazioneOle);
        ui::msgBox(fallimento);
        return false;
    }
    Variant risposta;
    try {
        PuntatoreAttesa attesa;
        risposta = gSrvProtocollo.Oggetto->Elabora(Variant::integer(codice), richiesta);
    } catch (const std::exception& e) {
        const ErroreCorrente errore = erroreDa(e);
        MostraMessaggio(erroreChiamata + QString::number(errore.numero) + QStringLiteral(" ") + errore.descrizione);
        gSrvProtocollo.Oggetto.reset();
        ui::msgBox(fallimento);
        return false;
    }
    gSrvProtocollo.Oggetto.reset();
    // A reply without a status, or one that is not the number 0, is no success.
    const bool conStato = risposta.isArray() && risposta.ubound() >= risposta.lbound();
    const Variant stato = conStato ? risposta.at(risposta.lbound()) : risposta;
    if (!conStato || stato.isBlank() || !vb::IsNumeric(stato) || vb::Val(stato) != 0) {
        const QString messaggio =
            conStato && risposta.ubound() > risposta.lbound() ? risposta.at(risposta.lbound() + 1).text() : QString();
        MostraMessaggio(messaggio + QStringLiteral("  (Err.Num=") + stato.text() + QStringLiteral(")"));
        ui::msgBox(fallimento);
        return false;
    }
    return true;
}

} // namespace velmo::workflow
