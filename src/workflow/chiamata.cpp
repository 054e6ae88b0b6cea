/*
 * Runs one protocol server operation and turns its outcome into a yes or no for the calling
 * window. Success returns at once and silently; the other outcomes show their own message and then
 * fall through to the common closing one.
 */
#include "workflow/chiamata.h"

#include "core/operazioneprotocollo.h"
#include "core/scrittori.h"
#include "platform/ui/service.h"

namespace velmo::workflow {

bool chiamaProtocollo(int16_t codice, Variant& richiesta, const QString& titoloAttesa, const QString& erroreChiamata,
                      const QString& fallimento)
{
    using namespace core;
    const EsitoOperazione e = OperazioneProtocollo(codice, richiesta, titoloAttesa);
    switch (e.esito) {
    case EsitoOperazione::Riuscita:
        return true;
    case EsitoOperazione::NonCreato:
        ui::msgBox(MsgCreazioneOle);
        break;
    case EsitoOperazione::Errore:
        MostraMessaggio(erroreChiamata + QString::number(e.errore.numero) + QStringLiteral(" ") + e.errore.descrizione);
        break;
    case EsitoOperazione::Rifiuto:
        // An array status has no single text to show, so the number is left blank.
        MostraMessaggio(e.messaggio + QStringLiteral("  (Err.Num=") + (e.stato.isArray() ? QString() : e.stato.text())
                        + QStringLiteral(")"));
        break;
    }
    // Reached after each failure above, so the operator reads the cause first and the consequence
    // second.
    ui::msgBox(fallimento);
    return false;
}

} // namespace velmo::workflow
