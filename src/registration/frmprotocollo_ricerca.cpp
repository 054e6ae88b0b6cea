// FrmProtocollo: the consultation search of the search panel and its result list. The
// statement is built by ricercaprotocolli; this file copies the panel in and fills the list.

#include "registration/frmprotocollo.h"
#include "registration/controlloformale.h"

#include "registration/ricercaprotocolli.h"

#include "core/caricadati.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QColor>

namespace velmo::registration {

using namespace velmo::core;

namespace frmprotocollo_ricerca {

// Runs the consultation search and shows its rows in a coloured, sortable list. The click handler
// copies the panel into search criteria and the operator's data into visibility limits, and
// costruisciRicerca turns both into a statement or into a message with the field to correct. A
// valid statement is read into RisultatoQuery, which then fills the list up to LimiteRicerca rows.
// The label, the button beside it and a message tell the user whether anything was found and
// whether the result was cut.
const QColor Rosso(255, 0, 0);
const QColor BluScuro(0, 0, 0xC0);

} // namespace frmprotocollo_ricerca

// Runs in three stages: build the statement, read the rows, fill the list. Each stage ends the
// method if it was abandoned or gave nothing to go on with. With refused criteria the previous
// result stays on screen, because the list is cleared only after a new read.
void FrmProtocollo::btnAvviaRic_Click()
{
    using namespace frmprotocollo_ricerca;
    Procedura p(objectName(), QStringLiteral("btnAvviaRic_Click"));
    IndiceLista = 0;

    IstruzioneRicerca ricerca;
    p.passo([&] {
        CriteriRicerca c;
        c.entrata = TipoProt(0)->value() == ui::CheckBox::Checked;
        c.uscita = TipoProt(1)->value() == ui::CheckBox::Checked;
        c.anno = TxtAProto->text();
        c.numero = TxtNumero->text();
        c.dataInizio = dataDigitata(R_DataInizio->text());
        c.dataFine = dataDigitata(R_DataFine->text());
        c.oggetto = TxtOggetto->text();
        c.mittDest = R_MitDest->text();
        // The first entry, index 0, and no selection, index -1, both mean no filter on the
        // document type; only later entries pass their text on.
        if (cmbTipoDoc->listIndex() > 0)
            c.tipoDocumento = cmbTipoDoc->text();
        c.protMittente = TxtProtM->text();
        c.dataProtMittente = dataDigitata(TxtDprotM->text());
        c.numeroEmergenza = TxtNProt->text();
        c.registroAnno = txtAnno->text();
        c.registroTipo = TxtTipo->text();
        c.registroId = TXTIDReg->text();
        c.registroNumero = TxtNum->text();
        // The options are tested in order and Tutti is the fallback, so it also applies when
        // neither of the first two is set.
        c.stato = OptAttivi->value()    ? CriteriRicerca::Stato::Attivi
                  : OptPrivacy->value() ? CriteriRicerca::Stato::Privacy
                                        : CriteriRicerca::Stato::Tutti;

        // The operator's rights travel separately from what was typed, so the statement can be
        // limited to what this user may see whatever the criteria say.
        VisibilitaRicerca chi;
        chi.codice = gOperatore.Codice;
        chi.livello = gOperatore.Livello;
        chi.ente = gOperatore.Ente;
        chi.dipartimento = gOperatore.Dipartimento;
        chi.ufficio = gOperatore.Ufficio;
        chi.abilPrivacy = gOperatore.AbilPrivacy;
        chi.coppie = gSessione.DipUffAbilitati;
        ricerca = registration::costruisciRicerca(c, chi);
    });
    if (p.abbandonata())
        return;
    if (!ricerca.valida()) {
        ui::msgBox(ricerca.messaggio);
        // The field to correct is named by its object name and looked up among the form's
        // children; if none has that name the message stands alone.
        if (QWidget* campo = findChild<QWidget*>(ricerca.fuoco))
            campo->setFocus();
        return;
    }

    p.passo([&] {
        TestoSQL = ricerca.istruzione;
        RisultatoQuery = Caricadati(QStringLiteral("PROTOCOLLO"), TestoSQL, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
        LwProtocolli->listItems().clear();
    });
    if (p.abbandonata())
        return;
    // A read without rows does not give a two-dimensional array, so the bounds may be used only
    // past this point. The label and button of an earlier search are hidden so they do not
    // describe an empty list.
    if (!RisultatoQuery.isArray() || RisultatoQuery.dimensions() != 2) {
        p.passo([&] {
            Label15->setCaption(QString());
            Label15->setVisible(false);
            Command4->setVisible(false);
            ui::msgBox(QStringLiteral("Non esistono documenti protocollati che soddisfano i criteri di ricerca "
                                      "impostati o per i quali l'utente è abilitato alla gestione."));
        });
        return;
    }

    // The statement reads one row beyond the limit: that row only tells that the result
    // was cut.
    const int trovate = RisultatoQuery.count(2);
    const bool tagliata = trovate > LimiteRicerca;
    p.passo([&] {
        const int f = RisultatoQuery.lbound(1);
        // Index of the last row to show, excluding the extra one. For example, with a limit of
        // 200, a lower bound of 0 and 201 rows read, it is 0 + 200 - 1 = 199; with 35 rows it is
        // 34.
        const int ultima = RisultatoQuery.lbound(2) + std::min(trovate, LimiteRicerca) - 1;
        for (ContatoreRighe = RisultatoQuery.lbound(2); ContatoreRighe <= ultima; ++ContatoreRighe) {
            const int j = ContatoreRighe;
            const int n = LwProtocolli->listItems().count() + 1;
            ui::ListItem* voce = LwProtocolli->listItems().add(QStringLiteral("K%1").arg(n),
                                                               RisultatoQuery.at(f, j).text());
            voce->setSubItem(1, RisultatoQuery.at(f + 1, j).text());
            voce->setSubItem(2, RisultatoQuery.at(f + 2, j).text());
            voce->setSubItem(3, RisultatoQuery.at(f + 3, j).text());
            voce->setSubItem(4, RisultatoQuery.at(f + 4, j).text());
            // The sixth column decides the colour of the whole row and is not shown itself. The
            // colour is set on the item and again on each of its four sub-items.
            const QColor colore = RisultatoQuery.at(f + 5, j).text() == u"C" ? Rosso : BluScuro;
            voce->setForeColor(colore);
            for (int k = 1; k <= 4; ++k)
                voce->setSubItemForeColor(k, colore);
        }
    });
    p.passo([&] {
        const int elencati = LwProtocolli->listItems().count();
        // The count comes from the list, so it matches the rows actually shown. arg replaces both
        // occurrences of %1 in the first text with the same number.
        Label15->setCaption(tagliata ? QStringLiteral("Sono stati trovati più di %1 Protocolli: elencati i primi %1 ")
                                           .arg(elencati)
                                     : QStringLiteral("Sono stati trovati N. %1 Protocolli ").arg(elencati));
        Label15->setVisible(true);
        Command4->setVisible(true);
        if (tagliata)
            ui::msgBox(QStringLiteral("La ricerca ha trovato più di %1 protocolli: sono elencati i primi %1, dal "
                                      "numero più alto. Restringere i criteri per vedere gli altri.")
                           .arg(LimiteRicerca));
    });
}

// Sorts by the clicked column. Headers count from 1 and sort keys from 0, so the first column
// gives key 0. The direction flips on every click, also when another column is chosen.
void FrmProtocollo::LwProtocolli_ColumnClick(ui::ColumnHeader* header)
{
    LwProtocolli->setSortKey(header->index() - 1);
    LwProtocolli->setSortOrder(LwProtocolli->sortOrder() == ui::ListView::Descending ? ui::ListView::Ascending
                                                                                   : ui::ListView::Descending);
    // Key and direction must be set before this. Sorting is switched on to order the present rows
    // and off again at once, so rows added by the next search keep the order of the statement.
    LwProtocolli->setSorted(true);
    LwProtocolli->setSorted(false);
}

} // namespace velmo::registration
