// The commands of the structure tree's popup menus.
#include "structure/frmtreestruttura.h"

#include "core/procedura.h"
#include "platform/ui/forms/mdihost.h"
#include "structure/frmgcomponenti.h"
#include "structure/frmgdipartimenti.h"
#include "structure/frmgenti.h"
#include "structure/frmguffici.h"
#include "structure/regole.h"

#include <QMdiSubWindow>

namespace velmo::structure {

namespace comandi_impl {

// A header box: the node's text, then the code as its tag.
void intestazione(ui::TextBox* casella, const ui::TreeNode* nodo, const QString& codice)
{
    // Without a node the text is emptied, but the tag still takes the code.
    casella->setText(nodo ? nodo->text() : QString());
    casella->setTag(codice);
}

// Climbs `livelli` parents from the node: 0 gives the node itself, 2 its grandparent. A chain that
// ends early gives nullptr, which intestazione() shows as an empty text.
const ui::TreeNode* antenato(const ui::TreeNode* nodo, int livelli)
{
    for (int i = 0; i < livelli && nodo; ++i)
        nodo = nodo->parentNode();
    return nodo;
}

} // namespace comandi_impl

// Returns the editor it opened, or nullptr when a needed node is not selected or the entry matches
// no branch. A `return` inside the step leaves only the lambda, so `aperto` then keeps its initial
// nullptr.
ui::Form* FrmTreeStruttura::Comando(const QString& voce)
{
    using namespace comandi_impl;
    ui::Form* aperto = nullptr;
    core::Procedura p(objectName(), voce + QStringLiteral("_Click"));
    p.passo([&] {
        const ui::TreeNode* nodo = TrwAlbero->selectedItem();
        if (!nodo && voce != u"MnuAggiungiAOO")
            return;
        QStringList codici = nodo ? codiciNodo(nodo->key()) : QStringList();
        // The at() calls below need four elements, because Qt's at() does not allow an index out
        // of range. A key that yields two codes leaves `uff` and `prog` empty.
        while (codici.size() < 4)
            codici << QString();
        const QString area = codici.at(0), dip = codici.at(1), uff = codici.at(2), prog = codici.at(3);
        // Placed after the selection check, so a command that lacks its node stops before this
        // call.
        chiudiEditorStruttura();

        if (voce == u"MnuDettaglioAOO" || voce == u"MnuAggiungiAOO") {
            auto e = std::make_unique<frmGEnti>();
            e->load();
            if (voce == u"MnuDettaglioAOO")
                e->Carica_Ente(area);
            else
                e->ELABORABOTT(QStringLiteral("NUOVO"));
            aperto = mostraAccanto(std::move(e));
        } else if (voce == u"MnuAggiungiDip" || voce == u"MnuDettaglioDip" || voce == u"MnuAggiungiDip1") {
            auto e = std::make_unique<frmGDipartimenti>();
            e->load();
            if (voce == u"MnuAggiungiDip") {
                intestazione(e->TxtCodice, nodo, area);
                e->ELABORABOTT(QStringLiteral("NUOVO"));
            } else if (voce == u"MnuDettaglioDip") {
                e->Carica_Dipartimento(area, antenato(nodo, 1) ? antenato(nodo, 1)->text() : QString(), dip);
            } else {
                // This entry starts from a department node, so the area's name is one level up;
                // MnuAggiungiDip starts from the area node itself.
                intestazione(e->TxtCodice, antenato(nodo, 1), area);
                e->ELABORABOTT(QStringLiteral("NUOVO"));
            }
            aperto = mostraAccanto(std::move(e));
        } else if (voce == u"MnuAggiungiUO" || voce == u"MnuDettaglioUO" || voce == u"MnuAggiungiUOq") {
            auto e = std::make_unique<FrmGUffici>();
            e->load();
            // From a department node its parent is the area; from an office node one level more.
            const int su = voce == u"MnuAggiungiUO" ? 0 : 1;
            intestazione(e->TxtEnte, antenato(nodo, su + 1), area);
            intestazione(e->txtDipartimento, antenato(nodo, su), dip);
            if (voce == u"MnuDettaglioUO")
                e->Carica_Ufficio(uff);
            else
                e->ELABORABOTT(QStringLiteral("NUOVO"));
            aperto = mostraAccanto(std::move(e));
        } else if (voce == u"MnuAggiungiComponente" || voce == u"MnuDettaglioComp" || voce == u"MnuAggiungiComp1") {
            auto e = std::make_unique<FrmGComponenti>();
            e->load();
            const int su = voce == u"MnuAggiungiComponente" ? 0 : 1;
            // With su = 0 the node is the office, and department and area are 1 and 2 levels up.
            // With su = 1 the node is a component, and office, department and area are 1, 2 and 3
            // levels up.
            intestazione(e->TxtEnte, antenato(nodo, su + 2), area);
            intestazione(e->txtDipartimento, antenato(nodo, su + 1), dip);
            intestazione(e->TxtUfficio, antenato(nodo, su), uff);
            if (voce == u"MnuDettaglioComp")
                e->Carica_Componente(prog);
            else
                e->ELABORABOTT(QStringLiteral("NUOVO"));
            aperto = mostraAccanto(std::move(e));
        }
    });
    return aperto;
}

// Takes over the editor and gives back a plain pointer for use, not for deletion.
ui::Form* FrmTreeStruttura::mostraAccanto(std::unique_ptr<ui::Form> editor)
{
    ui::MdiHost* host = ui::MdiHost::of(this);
    if (!host) {
        ui::Form* libero = editor.release();
        // Once released from the unique_ptr, the form is freed by its new parent or, through the
        // delete-on-close attribute, when it is closed.
        libero->setParent(window(), Qt::Window);
        libero->setAttribute(Qt::WA_DeleteOnClose);
        ui::placeInMainArea(*libero);
        libero->show();
        libero->activate();
        return libero;
    }
    ui::Form* f = host->showChild(std::move(editor));
    auto* albero = qobject_cast<QMdiSubWindow*>(parentWidget());
    auto* finestra = f ? qobject_cast<QMdiSubWindow*>(f->parentWidget()) : nullptr;
    // The editor fills the space to the right of the tree at the same height: a tree 300 wide in a
    // viewport of 1000 gives x = 300 and width 700. When either form is not inside an MDI
    // subwindow, the geometry is left alone.
    if (albero && finestra && host->area())
        finestra->setGeometry(albero->width(), albero->y(), host->area()->viewport()->width() - albero->width(),
                              albero->height());
    return f;
}

} // namespace velmo::structure
