#include "classification/registrafascicolo.h"

#include "core/errore_corrente.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::classification {

using namespace velmo::core;

bool InviaFascicolo(const Variant& parametri, QString* codice)
{
    ImpostaAvvisoAttesa(QStringLiteral("OLE - Protocollo Documenti"));
    if (!CreaOggettoOle(gSrvProtocollo.ProgID, gSrvProtocollo.Oggetto)) {
        ui::msgBox(QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!"), ui::Buttons::Ok,
                   ui::Icon::Critical);
        return false;
    }
    Variant richiesta = parametri;
    Variant risposta;
    try {
        risposta = gSrvProtocollo.Oggetto->Elabora(Variant::integer(OP_REGISTRA_FASCICOLO), richiesta);
    } catch (const std::exception& e) {
        const ErroreCorrente err = erroreDa(e);
        MostraMessaggio(QStringLiteral("Server Ole, Errore in Registrazione Fascicolo ") + QString::number(err.numero)
                        + QStringLiteral(" ") + err.descrizione);
        gSrvProtocollo.Oggetto.reset();
        return false;
    }
    gSrvProtocollo.Oggetto.reset();
    const Variant stato = risposta.isArray() ? risposta.at(risposta.lbound()) : Variant();
    if (!risposta.isArray() || !statoRiuscito(stato)) {
        MostraMessaggio(QStringLiteral("Server Ole, Errore in Registrazione Protocollo ") + stato.text());
        return false;
    }
    const QString dato = risposta.ubound() >= risposta.lbound() + 2 ? risposta.at(risposta.lbound() + 2).text() : QString();
    // A new dossier stands only with the code the server gave it.
    const bool nuovo = parametri.isArray() && parametri.count() > 0
        && parametri.at(parametri.lbound()).text().trimmed().toUpper() == QLatin1String("A");
    if (nuovo && vb::Val(dato) <= 0) {
        MostraMessaggio(QStringLiteral("Server Ole, Errore in Registrazione Fascicolo : risposta del server senza codice"));
        return false;
    }
    if (codice)
        *codice = dato;
    return true;
}

} // namespace velmo::classification
