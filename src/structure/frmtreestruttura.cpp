/*
 * Shows the whole structure as one tree and starts the work on its single elements. Loading runs
 * one statement, turns the rows into nodes and hands them to the tree control. A click leads from
 * the node's key to its level, from the level to one of four popup menus, and from the chosen
 * item's object name to Comando. Those object names, given while the window is built, are thus the
 * link between menus, voce() and commands.
 */
#include "structure/frmtreestruttura.h"

#include "core/caricaalbero.h"
#include "core/caricadati.h"
#include "core/errore_corrente.h"
#include "core/procedura.h"
#include "core/serverremoto.h"
#include "platform/ui/forms/mdihost.h"
#include "platform/ui/service.h"
#include "structure/frmgdipartimenti.h"
#include "structure/frmgenti.h"
#include "structure/frmgcomponenti.h"
#include "structure/frmguffici.h"
#include "structure/regole.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVBoxLayout>

namespace velmo::structure {

using namespace velmo::core;

namespace albero_impl {

// Width of the window in twips.
constexpr int kLarghezza = 4515;

} // namespace albero_impl

FrmTreeStruttura::FrmTreeStruttura() : ui::Form(NomeFrmTreeStruttura)
{
    setCaption(QStringLiteral("Gestione struttura dell'Ente"));
    costruisci();
    connect(CmdEsci, &ui::CommandButton::Click, this, &FrmTreeStruttura::CmdEsci_Click);
    connect(cmdEspandi, &ui::CommandButton::Click, this, &FrmTreeStruttura::cmdEspandi_Click);
    connect(cmdComprimi, &ui::CommandButton::Click, this, &FrmTreeStruttura::cmdComprimi_Click);
    connect(TrwAlbero, &ui::TreeView::NodeClick, this, &FrmTreeStruttura::TrwAlbero_NodeClick);
}

void FrmTreeStruttura::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Struttura Aree Organizzative Omogenee"), this);
    QFont grassetto = Label2->font();
    grassetto.setBold(true);
    Label2->setFont(grassetto);
    colonna->addWidget(Label2);
    TrwAlbero = new ui::TreeView(QStringLiteral("TrwAlbero"), this);
    TrwAlbero->setHeaderHidden(true);
    colonna->addWidget(TrwAlbero, 1);
    auto* pulsanti = new QHBoxLayout;
    cmdEspandi = new ui::CommandButton(QStringLiteral("cmdEspandi"), QStringLiteral("Espandi"), this);
    cmdComprimi = new ui::CommandButton(QStringLiteral("cmdComprimi"), QStringLiteral("Comprimi"), this);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Esci"), this);
    pulsanti->addWidget(cmdEspandi);
    pulsanti->addWidget(cmdComprimi);
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdEsci);
    colonna->addLayout(pulsanti);

    // The first text of each pair is the name passed to Comando, the second only the caption.
    // Names must differ across the four menus even where captions agree, as with MnuAggiungiDip
    // and MnuAggiungiDip1, because voce() answers the first match.
    MnuAOO = menu(QStringLiteral("MnuAOO"), {{QStringLiteral("MnuDettaglioAOO"), QStringLiteral("Dettaglio A.O.O.")},
                                            {QStringLiteral("MnuAggiungiAOO"), QStringLiteral("Aggiungi A.O.O.")},
                                            {QStringLiteral("MnuAggiungiDip"), QStringLiteral("Aggiungi Dipartimento")}});
    MnuDIP = menu(QStringLiteral("MnuDIP"),
                  {{QStringLiteral("MnuDettaglioDip"), QStringLiteral("Dettaglio Dipartimento")},
                   {QStringLiteral("MnuAggiungiDip1"), QStringLiteral("Aggiungi Dipartimento")},
                   {QStringLiteral("MnuAggiungiUO"), QStringLiteral("Aggiungi Unità Operativa")}});
    MnuUO = menu(QStringLiteral("MnuUO"),
                 {{QStringLiteral("MnuDettaglioUO"), QStringLiteral("Dettaglio Unità Operativa")},
                  {QStringLiteral("MnuAggiungiUOq"), QStringLiteral("Aggiungi Unità Operativa")},
                  {QStringLiteral("MnuAggiungiComponente"), QStringLiteral("Aggiungi Componente")}});
    MnuCOMP = menu(QStringLiteral("MnuCOMP"), {{QStringLiteral("MnuDettaglioComp"), QStringLiteral("Dettaglio Componente")},
                                              {QStringLiteral("MnuAggiungiComp1"), QStringLiteral("Aggiungi Componente")}});
    resize(ui::twipsToPixels(albero_impl::kLarghezza), 560);
}

QMenu* FrmTreeStruttura::menu(const QString& nome, const QList<QPair<QString, QString>>& voci)
{
    auto* m = new QMenu(this);
    m->setObjectName(nome);
    for (const auto& [controllo, caption] : voci) {
        QAction* a = m->addAction(caption);
        a->setObjectName(controllo);
        // The menu outlives the list voci, so the lambda keeps its own copy of the item's name.
        // Inside the lambda nome is the item, not the menu name passed to the method.
        connect(a, &QAction::triggered, this, [this, nome = controllo] { Comando(nome); });
    }
    return m;
}

QAction* FrmTreeStruttura::voce(const QString& nome) const
{
    for (QMenu* m : {MnuAOO, MnuDIP, MnuUO, MnuCOMP})
        for (QAction* a : m->actions())
            if (a->objectName() == nome)
                return a;
    return nullptr;
}

void FrmTreeStruttura::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] { CaricaAlberoStruttura(); });
}

// Places the window on the first activation only, so later ones leave it where the user has moved
// it. Without a main window, or outside an MDI subwindow, the size set in costruisci() stays.
void FrmTreeStruttura::Form_Activate()
{
    if (collocata_)
        return;
    collocata_ = true;
    // Top left of the main window's client area, as tall as it is.
    ui::MdiHost* host = ui::MdiHost::of(this);
    auto* finestra = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (host && host->area() && finestra)
        finestra->setGeometry(0, 0, ui::twipsToPixels(albero_impl::kLarghezza), host->area()->viewport()->height());
}

void FrmTreeStruttura::CaricaAlberoStruttura()
{
    try {
        gSQL = istruzioneAlbero();
        const Variant righe = Caricadati(QStringLiteral("PROTOCOLLO"), gSQL, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
        if (!righe.isArray()) {
            ui::msgBox(MsgErroreAlbero);
            return;
        }
        Variant nodi = nodiAlbero(righe);
        // Painting is off while the nodes are built and collapsed, so the intermediate states
        // aren't drawn. The catch block has to turn it on again too, or the tree would no longer
        // repaint after an error.
        TrwAlbero->setUpdatesEnabled(false);
        CaricaAlbero(*TrwAlbero, nodi, Variant(1), Variant(), Variant(QStringLiteral(";")));
        TrwAlbero->collapseAllNodes();
        TrwAlbero->setUpdatesEnabled(true);
    } catch (const std::exception& e) {
        TrwAlbero->setUpdatesEnabled(true);
        const ErroreCorrente err = erroreDa(e);
        ui::msgBox(QStringLiteral("FrmTreeStruttura: errore nel caricamento albero Aree Organizzative Omogenee: RC=")
                   + QString::number(err.numero) + QStringLiteral(" - ") + err.descrizione);
    }
}

void FrmTreeStruttura::cmdEspandi_Click()
{
    TrwAlbero->expandAllNodes();
}

void FrmTreeStruttura::cmdComprimi_Click()
{
    TrwAlbero->collapseAllNodes();
}

// The level is worked out from the node's key alone: 1 area, 2 department, 3 office, 4 component.
// Any other level has no menu.
QMenu* FrmTreeStruttura::menuDelNodo(const ui::TreeNode* nodo) const
{
    if (!nodo)
        return nullptr;
    switch (livelloNodo(nodo->key())) {
    case 1:
        return MnuAOO;
    case 2:
        return MnuDIP;
    case 3:
        return MnuUO;
    case 4:
        return MnuCOMP;
    default:
        return nullptr;
    }
}

// popup() returns at once; the command arrives later through the item's triggered signal. A click
// on a node without a menu sets menuAperto_ back to nullptr, so it doesn't keep the menu of an
// earlier click.
void FrmTreeStruttura::TrwAlbero_NodeClick(ui::TreeNode* nodo)
{
    menuAperto_ = menuDelNodo(nodo);
    if (menuAperto_)
        menuAperto_->popup(QCursor::pos());
}

void chiudiEditorStruttura()
{
    for (const QString& nome : {NomeFrmGEnti, NomeFrmGDipartimenti, NomeFrmGUffici, NomeFrmGComponenti}) {
        try {
            // The search is repeated because more than one window may have the same name. A window
            // that answers false to Unload() would be found again endlessly, hence the break,
            // which leaves it open. The try stands inside the outer loop so that an error in one
            // editor doesn't stop the closing of the others.
            while (ui::Form* f = ui::findForm(nome)) {
                if (!f->Unload())
                    break;
            }
        } catch (...) {
        }
    }
}

// The editors are closed before the tree they were opened from; the tree is then unloaded even if
// one of them stayed open.
void FrmTreeStruttura::CmdEsci_Click()
{
    chiudiEditorStruttura();
    Unload();
}

} // namespace velmo::structure
