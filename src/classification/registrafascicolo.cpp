/*
 * Sends the dossier request to the protocol server through OperazioneProtocollo and turns its
 * outcome into a plain true or false. The three failing outcomes each show their own message and
 * end the call at once. Only a successful one goes on to read the reply, check the code of a new
 * dossier and hand it back.
 */
#include "classification/registrafascicolo.h"

#include "core/operazioneprotocollo.h"
#include "core/scrittori.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::classification {

using namespace velmo::core;

bool InviaFascicolo(const Variant& parametri, QString* codice)
{
    // The call works on a copy, so the check for "A" below still reads the caller's own
    // parameters.
    Variant richiesta = parametri;
    const EsitoOperazione e = OperazioneProtocollo(OP_REGISTRA_FASCICOLO, richiesta, QStringLiteral("OLE - Protocollo Documenti"));
    switch (e.esito) {
    case EsitoOperazione::NonCreato:
        ui::msgBox(QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!"), ui::Buttons::Ok,
                   ui::Icon::Critical);
        return false;
    case EsitoOperazione::Errore:
        MostraMessaggio(QStringLiteral("Server Ole, Errore in Registrazione Fascicolo ") + QString::number(e.errore.numero)
                        + QStringLiteral(" ") + e.errore.descrizione);
        return false;
    case EsitoOperazione::Rifiuto:
        MostraMessaggio(QStringLiteral("Server Ole, Errore in Registrazione Protocollo ")
                        + (e.stato.isArray() ? QString() : e.stato.text()));
        return false;
    case EsitoOperazione::Riuscita:
        break;
    }
    const QString dato = e.elemento(2).isArray() ? QString() : e.elemento(2).text();
    // A new dossier stands only with the code the server gave it.
    const bool nuovo = parametri.isArray() && parametri.count() > 0
        && parametri.at(parametri.lbound()).text().trimmed().toUpper() == QLatin1String("A");
    // A rewrite ("R") may come back without a code. For "A", an empty reply or "0" gives Val 0 and
    // fails before *codice is touched.
    if (nuovo && vb::Val(dato) <= 0) {
        MostraMessaggio(QStringLiteral("Server Ole, Errore in Registrazione Fascicolo : risposta del server senza codice"));
        return false;
    }
    if (codice)
        *codice = dato;
    return true;
}

} // namespace velmo::classification
