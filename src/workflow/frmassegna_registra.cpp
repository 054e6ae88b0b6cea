// "Assegna": the checks of the window, then the whole assignment in one call of the
// protocol server (code 21); on success the recipients are kept for the next recall.

#include "workflow/frmassegna.h"

#include "core/attesa.h"
#include "core/errore_corrente.h"
#include "core/letture.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "workflow/chiamata.h"
#include "workflow/iter.h"
#include "workflow/trasmetti_regole.h"

namespace velmo::workflow {

namespace frmassegna_registra {

constexpr int16_t OP_ASSEGNA_DOCUMENTO = 21;

} // namespace frmassegna_registra

using namespace frmassegna_registra;

// A failed check or call returns with the window still open and its contents intact, so the user
// can correct them and try again.
void FrmAssegna::cmdRegistraSped_Click()
{
    using namespace core;
    if (Lwdestinatari->listItems().count() == 0) {
        ui::msgBox(MsgListaVuota);
        return;
    }
    const QString scadenza = vb::Trim(TxtDataProc->text());
    if (!scadenza.isEmpty()) {
        const auto completamento = dataDigitata(scadenza);
        if (!completamento) {
            ui::msgBox(MsgDataNonValida);
            TxtDataProc->setFocus();
            return;
        }
        const auto protocollo = dataDigitata(TxtDataI->text());
        // Written as yyyyMMdd, dates compare correctly as text: "20240131" is less than
        // "20240201". The same day is accepted, and an unreadable registration date skips the
        // test.
        if (protocollo && completamento->toString(QStringLiteral("yyyyMMdd")) < protocollo->toString(QStringLiteral("yyyyMMdd"))) {
            ui::msgBox(MsgDataPrecedente);
            TxtDataProc->setFocus();
            return;
        }
    }
    QString chiave = TxtSerialeMov->text();
    // A movement that already has a serial keeps it as its key. Otherwise the server supplies one,
    // and without it nothing is sent.
    if (chiave.isEmpty()) {
        const auto dalServer = chiaveDalServer();
        if (!dalServer) {
            ui::msgBox(MsgOrologio);
            return;
        }
        chiave = *dalServer;
    }
    // One copy of the list serves both the request and the later recall, so what is recalled is
    // what was sent.
    const std::vector<LineaDestinatario> elenco = linee();
    Variant richiesta = richiestaAssegnazione(gOperatore, TxtEUI->text(), TxtProtI->text(), chiave,
                                              txtAnnotazioniSped->text(), elenco, scadenza, gParametri.CodiceDIP,
                                              vb::Today().date());

    if (!chiamaProtocollo(OP_ASSEGNA_DOCUMENTO, richiesta, QStringLiteral("OLE - Spedizione Documenti"),
                          MsgErroreAssegnazione, MsgAssegnazioneFallita))
        return;
    ui::msgBox(MsgAssegnazioneFatta);
    // Kept only after the server accepted the call, so a failed save leaves the previous recall in
    // place.
    gUltimaAssegnazione = ultimaAssegnazione(elenco);
    Unload();
}

} // namespace velmo::workflow
