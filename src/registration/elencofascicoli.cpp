/*
 * Keeps the on-screen list of dossiers and the link table Tab_ProFascicoli in step. Links are read
 * into rows of four "code - description" texts, and the codes are later parsed back out of those
 * texts, so the row itself is the only record of which dossier it stands for. Adding and removing
 * write to the table first and touch the list only when the write succeeded; without a
 * registration number the write is skipped. The work runs in steps of a Procedura, and both loops
 * end once it reports that it was abandoned.
 */
#include "registration/elencofascicoli.h"

#include "registration/recordprotocollo.h"

#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::registration {

using namespace velmo::core;

namespace elencofascicoli_impl {

// The item's own text stays empty because that column holds the check box; the four texts go to
// sub-items 1 to 4. Missing texts become empty cells, since value(k) returns an empty string past
// the end.
void aggiungiRiga(ui::ListView& lista, const QStringList& colonne)
{
    ui::ListItem* voce = lista.listItems().add(QString(), QString());
    for (int k = 0; k < 4; ++k)
        voce->setSubItem(k + 1, colonne.value(k));
}

// An update counts as done only when its outcome is an array whose first element is 0; anything
// that is not an array counts as a failure.
bool riuscito(const Variant& esito)
{
    return esito.isArray() && esito.at(esito.lbound()).number() == 0;
}

} // namespace elencofascicoli_impl

// The order of the columns matters: the functions that write and read rows here address title,
// category, class and dossier as sub-items 1 to 4.
void preparaElencoFascicoli(ui::ListView& lista)
{
    // The narrow first column carries each row's check box, which the removal reads.
    lista.setCheckboxes(true);
    lista.columnHeaders().add(QStringLiteral("C0"), QString(), 330);
    lista.columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Titolo"), 2600);
    lista.columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Categoria"), 2600);
    lista.columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Classe"), 2600);
    lista.columnHeaders().add(QStringLiteral("C4"), QStringLiteral("Fascicolo"), 2600);
}

// Rows are returned whether ticked or not. List items are numbered from 1, hence the loop bounds.
std::vector<QStringList> righeElencoFascicoli(const ui::ListView& lista)
{
    std::vector<QStringList> righe;
    const ui::ListItems& voci = lista.listItems();
    for (int i = 1; i <= voci.count(); ++i) {
        const ui::ListItem* voce = voci.item(i);
        righe.push_back({voce->subItem(1), voce->subItem(2), voce->subItem(3), voce->subItem(4)});
    }
    return righe;
}

// Clearing, reading and filling are separate steps. `righe` lives outside them, so a read that
// yields no row array leaves the list empty, because righeFascicoli then returns no rows.
void caricaElencoFascicoli(ui::ListView& lista, const QString& numero, Procedura& p)
{
    p.passo([&] { lista.listItems().clear(); });
    Variant righe;
    p.passo([&] {
        righe = Caricadati(QStringLiteral("PROTOCOLLO"), istruzioneFascicoli(gOperatore.Ente, numero),
                           gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
    });
    p.passo([&] {
        for (const QStringList& colonne : righeFascicoli(righe))
            elencofascicoli_impl::aggiungiRiga(lista, colonne);
    });
}

// Here the title is the item's own text and the others are sub-items 1 to 3, one place to the left
// of the check-box list. Such rows therefore do not fit codiciElencoFascicoli or
// righeElencoFascicoli, which start at sub-item 1.
void mostraFascicoli(ui::ListView& lista, const Variant& righe)
{
    for (const QStringList& colonne : righeFascicoli(righe)) {
        ui::ListItem* voce = lista.listItems().add(QString(), colonne.value(0));
        for (int k = 1; k < 4; ++k)
            voce->setSubItem(k, colonne.value(k));
    }
}

// Serves both the duplicate test on adding and the delete condition on removal, so the " - " put
// between code and description when a row is built must stay as it is.
QStringList codiciElencoFascicoli(const ui::ListItem& voce)
{
    return codiciClassifica({voce.subItem(1), voce.subItem(2), voce.subItem(3), voce.subItem(4)});
}

void aggiungiAdElencoFascicoli(ui::ListView& lista, const std::vector<SceltaFascicolo>& scelte, const QString& tipo,
                               const QString& numero, Procedura& p)
{
    for (const SceltaFascicolo& s : scelte) {
        // A return inside the step ends the work on this choice only; the loop then goes on with
        // the next one.
        p.passo([&] {
            const ui::ListItems& voci = lista.listItems();
            // The list is scanned again for each choice, so a dossier chosen twice in the same
            // call is also caught: the first one is already a row by then.
            for (int i = 1; i <= voci.count(); ++i) {
                if (codiciElencoFascicoli(*voci.item(i)) == s.codici)
                    return;
            }
            if (!vb::Trim(numero).isEmpty()) {
                const Variant campi = campiFascicolo(gOperatore.Ente, tipo, numero, s.codici, gOperatore.Codice,
                                                     vb::Today().date());
                gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"),
                                              QStringLiteral("Tab_ProFascicoli"), QStringLiteral("A"), QString(), campi,
                                              true, 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
                if (!elencofascicoli_impl::riuscito(gEsitoUpdate)) {
                    ui::msgBox(QStringLiteral("Errore durante l'inserimento del fascicolo  ") + s.codici.join(u'.')
                               + QStringLiteral("  selezionato"));
                    return;
                }
            }
            // Builds the same text as righeFascicoli, so added and loaded rows look and parse
            // alike. at(k) needs four entries in both lists, which scelteFascicoli ensures by
            // padding.
            QStringList colonne;
            for (int k = 0; k < 4; ++k)
                colonne << s.codici.at(k) + QStringLiteral(" - ") + s.descrizioni.at(k);
            elencofascicoli_impl::aggiungiRiga(lista, colonne);
        });
        if (p.abbandonata())
            return;
    }
}

void togliDaElencoFascicoli(ui::ListView& lista, const QString& numero, Procedura& p)
{
    ui::ListItems& voci = lista.listItems();
    // The count is taken once, before anything is removed, so each original row gets exactly one
    // turn.
    const int n = voci.count();
    int posizione = 1;
    for (int giro = 0; giro < n; ++giro, ++posizione) {
        p.passo([&] {
            ui::ListItem* voce = voci.item(posizione);
            if (!voce || !voce->checked())
                return;
            if (!vb::Trim(numero).isEmpty()) {
                const QStringList codici = codiciElencoFascicoli(*voce);
                gCondizione = condizioneFascicolo(gOperatore.Ente, numero, codici);
                gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"),
                                              QStringLiteral("Tab_ProFascicoli"), QStringLiteral("C"), gCondizione,
                                              Variant(), true, 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
                if (!elencofascicoli_impl::riuscito(gEsitoUpdate)) {
                    ui::msgBox(QStringLiteral("Errore durante la cancellazione del fascicolo  ") + codici.join(u'.')
                               + QStringLiteral("  selezionato"));
                    return;
                }
            }
            voci.remove(posizione);
            // Cancels the loop's increment, because the next row has moved up into this position.
            // With three rows and the first two ticked, positions 1, 1 and 1 are visited: two
            // removals, then the old third row, which stays.
            --posizione;
        });
        if (p.abbandonata())
            return;
    }
}

// Hands the list and both buttons back through the reference parameters; the caller connects the
// clicks, as nothing is connected here.
ui::Frame* costruisciCorniceFascicoli(QWidget* finestra, ui::ListView*& lista, ui::CommandButton*& inserisci,
                                      ui::CommandButton*& elimina)
{
    auto* cornice = new ui::Frame(QStringLiteral("Frame2"), QStringLiteral("Classificazione del documento"), finestra);
    auto* riga = new QHBoxLayout(cornice);
    riga->setContentsMargins(8, 4, 8, 6);
    lista = new ui::ListView(QStringLiteral("LWClassifica"), cornice);
    preparaElencoFascicoli(*lista);
    lista->setMinimumHeight(70);
    riga->addWidget(lista, 1);
    auto* pulsanti = new QVBoxLayout;
    inserisci = new ui::CommandButton(QStringLiteral("CmdNClasse"), QStringLiteral("Inserisci in fascicolo"), cornice);
    elimina = new ui::CommandButton(QStringLiteral("CmdElimina"), QStringLiteral("Elimina da fascicolo"), cornice);
    pulsanti->addWidget(inserisci);
    pulsanti->addWidget(elimina);
    pulsanti->addStretch(1);
    riga->addLayout(pulsanti);
    return cornice;
}

} // namespace velmo::registration
