// FrmProtoManuale: the check of a transcription and its save through the protocol server
// (operation 10). The rules live in trascrizione; this file copies the controls in and
// shows the outcome.

#include "recovery/frmprotomanuale.h"

#include "recovery/trascrizione.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/campifinestra.h"
#include "registration/elencofascicoli.h"
#include "registration/inviaregistrazione.h"
#include "registration/recordprotocollo.h"

namespace velmo::recovery {

using namespace velmo::core;
using registration::EsitoRegistrazione;


// Checks the typed entry and sends it to the protocol server. Ctrl_Formale copies the controls
// into a plain structure, lets controllaTrascrizione judge it and shows the outcome; its result
// stays false if the step fails midway. Registra_Protocollo goes on only with a true result,
// builds the parameters, sends them and, when an answer comes, updates the window and switches it
// with VARIAZIONE.
bool FrmProtoManuale::Ctrl_Formale()
{
    Procedura p(objectName(), QStringLiteral("Ctrl_Formale"));
    bool valido = false;
    p.passo([&] {
        CampiTrascrizione c;
        registration::copiaCampiControllo(*this, c);
        c.anno = TxtAnno->text();
        c.idReg = TxtidReg->text();
        c.numReg = TxtNumReg->text();
        c.nProtoEme = TxtNProtoEme->text();
        c.dProtoEme = TxtDProtoEme->text();
        c.nuova = NuovaRegistrazione;
        c.numero = txtNumeroProtocollo->text();
        c.ente = gOperatore.Ente;

        LettureTrascrizione letture;
        registration::lettureControllo(letture, TestoSQL, Risultato, Risultato);
        valido = registration::mostraEsitoControllo(*this, controllaTrascrizione(c, letture));
    });
    return valido && !p.abbandonata();
}

void FrmProtoManuale::Registra_Protocollo()
{

    Procedura p(objectName(), QStringLiteral("Registra_Protocollo"));
    bool valido = false;
    p.passo([&] { valido = Ctrl_Formale(); });
    if (!valido || p.abbandonata())
        return;

    const QDate oggi = vb::Today().date();
    // A copy is needed because VARIAZIONE resets NuovaRegistrazione while the save is still
    // running.
    const bool nuova = NuovaRegistrazione;
    Variant parametri;
    p.passo([&] { ScriviStato(QStringLiteral("REGISTRAZIONE PROTOCOLLO"), 1); });
    p.passo([&] {
        registration::DatiRegistrazione d = registration::datiRegistrazione(
            *this, nuova, gOperatore.Ente, gOperatore.Codice, gOperatore.Dipartimento == gParametri.CodiceDIP);
        d.statoProto = QStringLiteral("A");
        d.check1 = Check1->value() ? 1 : 0;
        gCondizione = registration::condizioneRegistrazione(d.ente, registration::tipoProtocollo(d.entrata), d.numero);
        // The values are matched by position and are all texts, so a swapped pair would still
        // compile.
        const EntrataCartacea e{TxtAnno->text(), TxtidReg->text(), TxtNumReg->text(), TxtNProtoEme->text(),
                                TxtDProtoEme->text()};
        // Only a new registration sends the rows of the classification list; a repeated save
        // passes an empty vector.
        parametri = parametriTrascrizione(d, e, nuova ? registration::righeElencoFascicoli(*LWClassifica) : std::vector<QStringList>{},
                                          oggi);
    });
    // Nothing is sent unless the parameters were built completely.
    if (p.abbandonata())
        return;

    // From here errors are swallowed, so the release of the server object and the final message
    // are reached even if the call throws; riuscita carries the outcome.
    const auto ignora = [](auto&& f) {
        try {
            f();
        } catch (...) {
        }
    };
    bool riuscita = false;
    const auto chiama = [&] {
        // No answer leaves riuscita false and the window as it was.
        const std::optional<EsitoRegistrazione> risposta = registration::InviaRegistrazione(parametri, nuova);
        if (!risposta)
            return;
        const EsitoRegistrazione& esito = *risposta;
        if (nuova) {
            ignora([&] { txtNumeroProtocollo->setText(esito.numero); });
            // An empty date keeps the one set by NUOVO. A value readable as a date is shown as
            // day, month, year, so 5 March 2024 gives 05/03/2024; other text is shown unchanged.
            ignora([&] {
                if (!(esito.data.isString() && esito.data.text().isEmpty()) && !esito.data.isBlank())
                    DataProtocollo->setText(vb::IsDate(esito.data)
                                                ? vb::Format(esito.data, QStringLiteral("dd/mm/yyyy"))
                                                : esito.data.text());
            });
            // Either flag is enough to make modificabile() true.
            RegistrazioneModificabile = true;
            DestinatariModificabili = true;
        }
        // Set before the window changes state, so a failure in VARIAZIONE does not report a
        // completed save as failed.
        riuscita = true;
        ignora([&] { ELABORATBAR(QStringLiteral("VARIAZIONE")); });
    };
    ignora(chiama);
    gSrvProtocollo.Oggetto.reset();
    ignora([&] {
        ScriviEsito(riuscita);
    });
}

} // namespace velmo::recovery
