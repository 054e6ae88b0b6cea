/*
 * Obtains a new address-book identifier from the protocol server and turns a correspondent record
 * into the name and value array of a save. The two functions share no state: the caller puts the
 * identifier into the record before asking for the array. The server object lives only for the one
 * call.
 */
#include "core/rubrica.h"

#include "core/errore_corrente.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <utility>
#include <vector>

namespace velmo::core {

Variant AggiornaProgrRubrica(const QString& modulo)
{
    ScriviTrace(QStringLiteral("init"), QStringLiteral("Aggiorna_Progressivo Rubrica"), modulo);
    // Zero stands until a good reply replaces it, so a refused request and a server that was not
    // created give the same answer.
    Variant risultato = Variant::lng(0);
    ImpostaAvvisoAttesa(QStringLiteral("OLE - Gestione Protocollo"));
    if (!CreaOggettoOle(gSrvProtocollo.ProgID, gSrvProtocollo.Oggetto)) {
        ui::msgBox(MsgCreazioneOleTarven, ui::Buttons::Ok);
        gSrvProtocollo.Oggetto.reset();
        return risultato;
    }
    try {
        // For the area "001" the request becomes the two elements "1" and "001".
        Variant parametri = vb::Split(QStringLiteral("1;") + gOperatore.Ente, QStringLiteral(";"));
        const Variant risposta =
            gSrvProtocollo.Oggetto->Elabora(Variant::integer(OP_INCREMENTA_PROGRESSIVO), parametri);
        // The identifier is the second element, so a reply with fewer than two elements is treated
        // like a refusal and never indexed past its end.
        if (risposta.isArray() && risposta.ubound() > risposta.lbound() && statoRiuscito(risposta.at(risposta.lbound())))
            risultato = risposta.at(risposta.lbound() + 1);
    } catch (const std::exception& e) {
        MostraMessaggio(QStringLiteral("Server Ole, Errore in Incremento Progressivo Rubrica ")
                        + QString::number(erroreDa(e).numero));
        // Empty lets the caller tell a raised error from the 0 of a refusal.
        risultato = Variant();
    }
    gSrvProtocollo.Oggetto.reset();
    return risultato;
}

Variant CampiRubrica(const RecordRubrica& r)
{
    const QString tipo = vb::Trim(r.tipo).isEmpty() ? QStringLiteral("001") : vb::Trim(r.tipo);
    // Typed texts are trimmed here, while area, municipality, operator and flags go as they are. A
    // house number "12" is stored as "12 ", and an empty one as a single blank.
    const std::vector<std::pair<QString, Variant>> righe = {
        {QStringLiteral("Tab_Identificativo"), Variant::lng(r.identificativo)},
        {QStringLiteral("Tab_EnteRubrica"), r.ente},
        {QStringLiteral("Tab_Denominazione"), vb::Trim(r.denominazione)},
        {QStringLiteral("Tab_Domicilio"), vb::Trim(r.domicilio)},
        {QStringLiteral("Tab_NumeroCivico"), vb::Trim(r.numeroCivico) + QStringLiteral(" ")},
        {QStringLiteral("Tab_ComuneUbicazione"), r.comune},
        {QStringLiteral("Tab_Telefono"), vb::Trim(r.telefono)},
        {QStringLiteral("Tab_Fax"), vb::Trim(r.fax)},
        {QStringLiteral("Tab_PostaElettronica"), vb::Trim(r.posta)},
        {QStringLiteral("Tab_Annotazioni"), vb::Trim(r.annotazioni)},
        {QStringLiteral("Tab_Cessazione"), r.cessazione},
        {QStringLiteral("Tab_Velmo"), r.velmo},
        {QStringLiteral("Tab_TipoUtenza"), tipo},
        {QStringLiteral("Tab_CodInterno_DiPrev"), vb::Trim(r.codInterno)},
        {QStringLiteral("Tab_SCodInterno_DiPrev"), vb::Trim(r.sCodInterno)},
        {QStringLiteral("Tab_CodOper"), r.codOper},
        {QStringLiteral("Tab_DatOper"), r.datOper},
        {QStringLiteral("Tab_Attivo"), Variant::integer(static_cast<int16_t>(r.attivo))},
    };
    // The upper bound is inclusive: eighteen rows give indexes 0 to 18, and the loop below fills 0
    // to 17, leaving row 18 as the spare. The third column is not filled either.
    Variant campi = Variant::array2(0, int(righe.size()), 0, 2);
    for (int i = 0; i < int(righe.size()); ++i) {
        campi(i, 0) = righe[i].first;
        campi(i, 1) = righe[i].second;
    }
    return campi;
}

} // namespace velmo::core
