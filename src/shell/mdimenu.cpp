/*
 * Builds and runs the main window: menu, toolbar, status bar and the area holding the child forms.
 * The menu comes from the table descrizioneMenu(), and a click travels by entry name through
 * Voce_Click to a method of its own or to apriForm, which opens the form in the way the table asks
 * for. Toolbar keys are passed on to the MdiHost. The notices to the operator run once, when the
 * start-up has reported its end through avvioCompletato and the window is active or visible.
 * Closing asks the user, then the children, and then ends the program.
 */
#include "shell/mdimenu.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/sceltascanner.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "shell/avvio.h"
#include "shell/frmmessaggio.h"
#include "shell/icone.h"
#include "shell/menudescrizione.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <map>

namespace velmo::shell {

using namespace core;

// The order here is the order of the buttons. The same keys name the icons and fill gBarra.Tasti,
// and each needs an entry in didascalieTasti, where a missing one makes at() throw while the bar
// is built.
const QStringList& tastiBarra()
{
    static const QStringList tasti = {
        QStringLiteral("ESCI"),     QStringLiteral("NUOVO"),      QStringLiteral("REGISTRA"),
        QStringLiteral("AGGIORNA"), QStringLiteral("ANNULLA"),    QStringLiteral("CANCELLA"),
        QStringLiteral("CERCA"),    QStringLiteral("ORDINAC"),    QStringLiteral("ORDINAD"),
        QStringLiteral("PRIMO"),    QStringLiteral("ULTIMO"),     QStringLiteral("FILTRA"),
        QStringLiteral("STAMPA"),   QStringLiteral("PRECEDENTE"), QStringLiteral("SUCCESSIVO"),
        QStringLiteral("ETICHETTA"),
    };
    return tasti;
}

namespace mdidetail {

// Being a QPointer it turns null by itself when the window is destroyed, so corrente() cannot
// return a dangling pointer.
QPointer<MDIMenu>& istanza()
{
    static QPointer<MDIMenu> m;
    return m;
}

const std::map<QString, QString>& didascalieTasti()
{
    static const std::map<QString, QString> d = {
        {"ESCI", "Esci"},          {"NUOVO", "Nuovo"},
        {"REGISTRA", "Registra"},  {"AGGIORNA", "Aggiorna"},
        {"ANNULLA", "Annulla"},    {"CANCELLA", "Cancella"},
        {"CERCA", "Cerca"},        {"ORDINAC", "Ordina crescente"},
        {"ORDINAD", "Ordina decrescente"}, {"PRIMO", "Primo"},
        {"ULTIMO", "Ultimo"},      {"FILTRA", "Filtra"},
        {"STAMPA", "Stampa"},      {"PRECEDENTE", "Precedente"},
        {"SUCCESSIVO", "Successivo"}, {"ETICHETTA", "Etichetta"},
    };
    return d;
}

// One line of the list of structure changes: the operation, then what it concerns.
QString rigaVariazione(const Variant& righe, int j)
{
    // The first index is the column, in the order of the SELECT in notificheStruttura, and the
    // second is the row.
    auto campo = [&](int i) { return righe.at(i, j).text(); };
    QString riga;
    const QString op = campo(6);
    if (op == u"A")
        riga = QStringLiteral("   - ATTIVAZIONE ");
    else if (op == u"D")
        riga = QStringLiteral("   - DISATTIVAZIONE ");
    else if (op == u"M")
        riga = QStringLiteral("   - MODIFICA ");
    // The level decides how many codes are joined and which description follows: operation "M",
    // level "2", codes "12" and "03" and description "Acquisti" give "   - MODIFICA DELL'UFFICIO:
    // 1203 - Acquisti". An unknown level adds nothing.
    const QString livello = campo(7);
    if (livello == u"1")
        riga += QStringLiteral("DEL DIPARTIMENTO: ") + campo(0) + QStringLiteral(" - ") + campo(3);
    else if (livello == u"2")
        riga += QStringLiteral("DELL'UFFICIO: ") + campo(0) + campo(1) + QStringLiteral(" - ") + campo(4);
    else if (livello == u"3")
        riga += QStringLiteral("DEL SERVIZIO: ") + campo(0) + campo(1) + campo(2)
            + QStringLiteral(" - ") + campo(5);
    return riga;
}

// A query of the notices through the generic data server; anything but rows is "none".
Variant leggi(const QString& istruzione)
{
    return Caricadati(QStringLiteral("PROTOCOLLO"), istruzione, gSrvGenerale.ProgID,
                      gSrvGenerale.Oggetto, 2);
}

// Rows are the second dimension. Callers must ask this before indexing, because a query without
// result need not give an array.
bool haRighe(const Variant& r)
{
    return r.isArray() && r.dimensions() == 2 && r.count(2) > 0;
}

} // namespace mdidetail

// The order matters: the host needs the area, costruisciBarra fills ListaIcone1, and MDIForm_Load
// hands the finished toolbar and status bar to gBarra.
MDIMenu::MDIMenu()
{
    setObjectName(QStringLiteral("MDIMenu"));
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("AreaMdi"));
    area_->setBackground(QColor(0x80, 0x80, 0x80));
    setCentralWidget(area_);
    host_ = new ui::MdiHost(area_, this);
    ListaIcone1 = new ui::ImageList(QStringLiteral("ListaIcone1"), this);
    costruisciMenu();
    costruisciBarra();
    // The session ending closes the window without the question.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
            [this] { sessioneInChiusura_ = true; });
    resize(1024, 720);
    MDIForm_Load();
}

// gBarra is cleared only where it still points to this window's own bars, so that bars set by
// another window in the meantime stay in place.
MDIMenu::~MDIMenu()
{
    if (gBarra.Strumenti == TbarMdi)
        gBarra.Strumenti = nullptr;
    if (gBarra.Stato == MdiStatusBar)
        gBarra.Stato = nullptr;
}

// The geometry set first is the one the window returns to when the user restores it from
// maximised.
void MDIMenu::mostra()
{
    if (QScreen* schermo = screen())
        setGeometry(schermo->availableGeometry());
    showMaximized();
}

// The pointer is stored only after the constructor has returned, so nothing run by the constructor
// may call istanza(): it would find null and build another window.
MDIMenu& MDIMenu::istanza()
{
    auto& m = mdidetail::istanza();
    if (!m)
        m = new MDIMenu();
    return *m;
}

// Unlike istanza() it creates nothing: callers must expect null before the window exists and after
// it has been unloaded.
MDIMenu* MDIMenu::corrente()
{
    return mdidetail::istanza();
}

void MDIMenu::costruisciMenu()
{
    const DescrizioneMenu& d = descrizioneMenu();
    setWindowTitle(d.captionFinestra);
    std::map<QString, QMenu*> sottomenu;
    for (const VoceMenu& v : d.voci) {
        QAction* azione = nullptr;
        // at() throws for an unknown parent, so the table must list a submenu before the entries
        // inside it.
        QMenu* padre = v.genitore.isEmpty() ? nullptr : sottomenu.at(v.genitore);
        if (v.sottomenu) {
            auto* m = new QMenu(v.caption, this);
            m->setObjectName(v.nome + QStringLiteral("_menu"));
            sottomenu[v.nome] = m;
            // A submenu is represented by its own action, so name, tag, visibility and enabling
            // below are set alike for submenus and plain entries.
            azione = m->menuAction();
            if (padre)
                padre->addMenu(m);
            else
                menuBar()->addMenu(m);
            if (v.elencoFinestre)
                connect(m, &QMenu::aboutToShow, this, [this, m] { aggiornaElencoFinestre(m); });
        } else {
            azione = new QAction(v.caption, this);
            if (padre)
                padre->addAction(azione);
            else
                menuBar()->addAction(azione);
            // The entry's name is all that the click carries; Voce_Click finds the rest from it.
            const QString nome = v.nome;
            connect(azione, &QAction::triggered, this, [this, nome] { Voce_Click(nome); });
        }
        azione->setObjectName(v.nome);
        ui::setTag(azione, v.tag);
        azione->setVisible(v.visibile);
        azione->setEnabled(v.abilitato);
        voci_.append(azione);
    }
}

void MDIMenu::costruisciBarra()
{
    TbarMdi = new ui::Toolbar(QStringLiteral("TbarMdi"), this);
    TbarMdi->setMovable(false);
    TbarMdi->setIconSize(QSize(24, 24));
    TbarMdi->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, TbarMdi);
    for (const QString& tasto : tastiBarra()) {
        ListaIcone1->add(tasto, iconaTasto(tasto));
        const QString didascalia = mdidetail::didascalieTasti().at(tasto);
        TbarMdi->addButton(tasto, didascalia, ListaIcone1->icon(tasto), didascalia);
    }
    connect(TbarMdi, &ui::Toolbar::ButtonClick, this, &MDIMenu::TbarMdi_ButtonClick);

    MdiStatusBar = new ui::StatusBar(QStringLiteral("MdiStatusBar"), this);
    MdiStatusBar->addPanel(QStringLiteral("messaggio"), ui::StatusBar::Text, 6000, true);
    MdiStatusBar->addPanel(QStringLiteral("stato"), ui::StatusBar::Text, 1500);
    MdiStatusBar->addPanel(QStringLiteral("tastiera"), ui::StatusBar::Text, 700)
        ->setText(QStringLiteral("INS"));
    MdiStatusBar->addPanel(QStringLiteral("data"), ui::StatusBar::Date, 1300);
    MdiStatusBar->addPanel(QStringLiteral("ora"), ui::StatusBar::Time, 1000);
    setStatusBar(MdiStatusBar);
}

void MDIMenu::MDIForm_Load()
{
    Procedura p(objectName(), QStringLiteral("MDIForm_Load"));
    p.passo([&] {
        gBarra.Strumenti = TbarMdi;
        gBarra.Stato = MdiStatusBar;
    });
    p.passo([&] { area_->tileSubWindows(); });
    p.passo([&] { ScriviStato(QString(), 0); });
    p.passo([&] { gBarra.Tasti = tastiBarra(); });
    // No form is active yet: every button shown, none enabled.
    p.passo([&] { AbilitaBottoni(TbarMdi, {}); });
}

// The comparison is case-sensitive and the table mixes "mnu" and "Mnu", so names must be written
// exactly. The answer is null when there is no such entry.
QAction* MDIMenu::voce(const QString& nome) const
{
    for (QAction* a : voci_)
        if (a->objectName() == nome)
            return a;
    return nullptr;
}

QList<QAction*> MDIMenu::vociMenu() const
{
    return voci_;
}

// An entry counts as not available when it names a form that nobody has registered; entries
// without a form are not judged here, apart from the scanner choice.
QStringList MDIMenu::vociNonDisponibili() const
{
    QStringList nomi;
    for (const VoceMenu& v : descrizioneMenu().voci) {
        if (!v.form.isEmpty() && !ui::isFormRegistered(v.form))
            nomi << v.nome;
    }
    // Choosing among the installed scanners is offered by the scanning forms.
    if (!sceltaScannerDisponibile())
        nomi << QStringLiteral("MnuScanner");
    return nomi;
}

// This only disables and never enables, so it has to run after any step that enables entries, or
// its effect is lost.
void MDIMenu::DisabilitaVociNonDisponibili()
{
    for (const QString& nome : vociNonDisponibili())
        if (QAction* a = voce(nome))
            a->setEnabled(false);
}

void MDIMenu::TbarMdi_ButtonClick(ui::ToolbarButton* pulsante)
{
    if (!pulsante)
        return;
    // An error from the handling of a key stops here, because exceptions must not pass through
    // Qt's signal delivery.
    try {
        host_->toolbarKey(pulsante->key());
    } catch (...) {
    }
}

// Entries with a method of their own are tested first. For "mnucollegprovv" and "mnudatiente" this
// is essential, as they do something before opening their form and the general branch would skip
// it.
void MDIMenu::Voce_Click(const QString& nome)
{
    Procedura p(objectName(), nome + QStringLiteral("_Click"));
    p.passo([&] {
        if (nome == u"mnucollegprovv")
            mnucollegprovv_Click();
        else if (nome == u"mnudatiente")
            mnudatiente_Click();
        else if (nome == u"MnuScanner")
            MnuScanner_Click();
        else if (nome == u"mnusovrapponi")
            mnusovrapponi_Click();
        else if (nome == u"mnuaffianca")
            mnuaffianca_Click();
        else if (nome == u"mnuaffvert")
            mnuaffvert_Click();
        else if (nome == u"mnudispicone")
            mnudispicone_Click();
        else if (nome == u"MnuUscita")
            MnuUscita_Click();
        else if (const VoceMenu* v = descrizioneMenu().voce(nome); v && !v->form.isEmpty())
            apriForm(*v);
        // "Crea Elenco funzioni" does nothing.
    });
}

// Opens the form of a menu entry according to its Apertura value. The tag is set before the form
// is shown or brought forward, so that the form can already read it at that moment.
void MDIMenu::apriForm(const VoceMenu& v)
{
    const bool fuoco = v.apertura != Apertura::FiglioSenzaFuoco;
    switch (v.apertura) {
    case Apertura::Figlio:
    case Apertura::FiglioSenzaFuoco:
        // Without a tag the host does the whole job; the steps below are needed only to place the
        // tag in time.
        if (v.tagForm.isEmpty()) {
            host_->openChild(v.form, fuoco);
            return;
        }
        if (ui::Form* aperta = host_->child(v.form)) {
            aperta->setTag(v.tagForm);
            host_->openChild(v.form, fuoco);
            return;
        }
        // A tagged form that is not open yet has to be created here, since openChild is given only
        // the name and could not set the tag beforehand.
        [[fallthrough]];
    // No open child is looked for in this mode, so each choice of the entry creates another form.
    case Apertura::FiglioRilasciato: {
        std::unique_ptr<ui::Form> f = ui::createForm(v.form);
        if (!f)
            return;
        if (!v.tagForm.isEmpty())
            f->setTag(v.tagForm);
        host_->showChild(std::move(f), fuoco);
        return;
    }
    case Apertura::Modale:
        mostraModale(v.form, v.scostamento);
        return;
    case Apertura::NonModale: {
        std::unique_ptr<ui::Form> f = ui::createForm(v.form);
        if (!f)
            return;
        // Ownership passes from the unique_ptr to Qt: the main window is the parent and
        // WA_DeleteOnClose frees the form when it closes. Left in the unique_ptr, it would be
        // destroyed at the end of this block.
        ui::Form* finestra = f.release();
        // Qt::Window keeps it a separate window in spite of its parent. setParent also hides a
        // widget, so show() must come later.
        finestra->setParent(this, Qt::Window);
        finestra->setAttribute(Qt::WA_DeleteOnClose);
        ui::placeInMainArea(*finestra);
        finestra->show();
        return;
    }
    case Apertura::Nessuna:
        return;
    }
}

// The offset is in twips, 1440 to the inch: 150 twips are 10 pixels at 96 dpi. With 0 the position
// is left to the form. The form is destroyed when showModal returns.
void MDIMenu::mostraModale(const QString& nomeForm, int scostamento)
{
    std::unique_ptr<ui::Form> f = ui::createForm(nomeForm);
    if (!f)
        return;
    if (scostamento > 0) {
        const int px = ui::twipsToPixels(scostamento);
        f->setWindowFlag(Qt::Window, true);
        f->move(px, px); // from the corner of the area
    }
    f->showModal();
}

void MDIMenu::mnucollegprovv_Click()
{
    if (QAction* ricerca = voce(QStringLiteral("mnuricercaprot")))
        ricerca->setEnabled(false);
    // The result of voce() is used without a test, so the table must keep an entry of this name;
    // the same holds for "mnudatiente".
    apriForm(*descrizioneMenu().voce(QStringLiteral("mnucollegprovv")));
}

void MDIMenu::mnudatiente_Click()
{
    // closeAll answers false when the children are not all closed, and then the form is not
    // opened.
    if (!host_->closeAll())
        return;
    apriForm(*descrizioneMenu().voce(QStringLiteral("mnudatiente")));
}

void MDIMenu::MnuScanner_Click()
{
    ApriSceltaScanner(this);
}

void MDIMenu::mnusovrapponi_Click()
{
    area_->cascadeSubWindows();
}

namespace mdidetail {

// Places the open, not minimised child windows one beside the other: in rows one above
// the other (orizzontale) or in columns side by side.
void affianca(QMdiArea* area, bool orizzontale)
{
    QList<QMdiSubWindow*> finestre;
    // Stacking order puts the topmost window last, so the one in front gets the lowest row or the
    // rightmost column.
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible() && !w->isMinimized())
            finestre.append(w);
    if (finestre.isEmpty())
        return;
    const QRect r = area->viewport()->rect();
    const int n = int(finestre.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = finestre.at(i);
        // A maximised window has to return to its normal state before it can take a share of the
        // area.
        if (w->isMaximized())
            w->showNormal();
        if (orizzontale) {
            // Whole-number division: a height of 700 for three windows gives rows of 233 at 0, 233
            // and 466, and one pixel stays free at the bottom.
            const int h = r.height() / n;
            w->setGeometry(0, i * h, r.width(), h);
        } else {
            const int l = r.width() / n;
            w->setGeometry(i * l, 0, l, r.height());
        }
    }
}

} // namespace mdidetail

void MDIMenu::mnuaffianca_Click()
{
    mdidetail::affianca(area_, true);
}

void MDIMenu::mnuaffvert_Click()
{
    mdidetail::affianca(area_, false);
}

// Minimised windows are set side by side along the lower edge. Creation order keeps their places
// the same whichever was active last; the row does not wrap at the right edge.
void MDIMenu::mnudispicone_Click()
{
    int x = 0;
    const int fondo = area_->viewport()->height();
    for (QMdiSubWindow* w : area_->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized())
            continue;
        w->move(x, fondo - w->height());
        x += w->width();
    }
}

void MDIMenu::MnuUscita_Click()
{
    close();
}

// Runs each time the menu is about to open. The entries it adds carry the property
// "elencoFinestre", by which the next run finds and deletes them while the fixed entries remain.
void MDIMenu::aggiornaElencoFinestre(QMenu* menu)
{
    // actions() returns a copy of the list, so deleting an action, which also takes it out of the
    // menu, does not upset the loop.
    for (QAction* a : menu->actions())
        if (a->property("elencoFinestre").toBool())
            delete a;
    const QList<ui::Form*> figli = host_->children();
    if (figli.isEmpty())
        return;
    QAction* separatore = menu->addSeparator();
    separatore->setProperty("elencoFinestre", true);
    int n = 0;
    for (ui::Form* f : figli) {
        // The first child reads "&1 " and its caption, so that the digit works as access key.
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(f->caption()));
        a->setProperty("elencoFinestre", true);
        a->setCheckable(true);
        a->setChecked(f == host_->activeChild());
        // The child may be gone by the time the entry is chosen; the QPointer is null then and the
        // click does nothing.
        QPointer<ui::Form> form(f);
        connect(a, &QAction::triggered, this, [this, form] {
            if (form)
                host_->activateChild(form);
        });
    }
}

// A window already visible may have had its activation event before avviata_ was set, when event()
// ignored it, so the notices are queued from here as well.
void MDIMenu::avvioCompletato()
{
    avviata_ = true;
    if (isVisible())
        QTimer::singleShot(0, this, &MDIMenu::MDIForm_Activate);
}

bool MDIMenu::event(QEvent* e)
{
    // Queued instead of called, because the notices open modal windows and the activation event
    // should be finished first. More than one call may be queued; attivata_ lets only the first do
    // anything.
    if (e->type() == QEvent::WindowActivate && avviata_ && !attivata_)
        QTimer::singleShot(0, this, &MDIMenu::MDIForm_Activate);
    return QMainWindow::event(e);
}

void MDIMenu::MDIForm_Activate()
{
    if (attivata_ || !avviata_)
        return;
    // Set before the notices: closing one of their windows activates the main window again and
    // would otherwise start them anew.
    attivata_ = true;
    Procedura p(objectName(), QStringLiteral("MDIForm_Activate"));
    bool fine = false;
    p.passo([&] {
        if (gParametri.CodiceASL == u"582")
            notificheStruttura(fine);
    });
    // When the structure notices have set fine, the operator's own notices are left out for this
    // run.
    if (fine || p.abbandonata())
        return;
    p.passo([&] {
        if (!gSessione.Emergenza)
            notificheOperatore();
    });
}

// Level 9 is asked about changes still to be acquired and may open the form for them; the other
// levels get a list of the changes already marked '2'. fine becomes true only when a window was
// opened, so answering No lets the operator's notices follow.
void MDIMenu::notificheStruttura(bool& fine)
{
    using namespace mdidetail;
    if (gOperatore.Livello == 9) {
        const Variant conta = leggi(QStringLiteral(
            "SELECT count(ID) FROM PROT_STRUTTURE_I WHERE (Stato_Acquisizione = '0' OR "
            "Stato_Acquisizione IS NULL)"));
        if (haRighe(conta) && conta.at(0, 0).number() > 0) {
            const ui::Answer r = ui::msgBox(MsgVariazioniStruttura + u'\r' + MsgVediVariazioni,
                                            ui::Buttons::YesNo);
            if (r == ui::Answer::Yes) {
                mostraModale(QStringLiteral("FrmAggStrutture"), 150);
                fine = true;
            }
        }
        return;
    }
    // DATEDIFF counts day boundaries: a change effective 7 days ago is listed, one of 8 days ago
    // is not, and a date still to come gives a negative number and is listed too. rigaVariazione
    // reads the columns by position, so their order must not change.
    const Variant righe = leggi(QStringLiteral(
        "SELECT Cod_dip,Cod_Uff,Cod_Ser,Des_Dip,Des_Uff,Des_Ser,Cod_Op, Livello "
        "From Prot_Strutture_I "
        "WHERE (DATEDIFF(dd, Data_Eff, GETDATE()) < 8) AND (Stato_Acquisizione = '2')"));
    if (!haRighe(righe))
        return;
    auto messaggio = ui::makeForm<FRMMessaggio>();
    messaggio->Label1->setCaption(MsgModificheStruttura);
    for (int j = righe.lbound(2); j <= righe.ubound(2); ++j)
        messaggio->List1->addItem(rigaVariazione(righe, j));
    messaggio->showModal();
    fine = true;
}

// Runs up to two queries, on assigned documents and on practices about to fall due, and gathers
// the results in one message. The values put between quotes have their apostrophes doubled first.
void MDIMenu::notificheOperatore()
{
    using namespace mdidetail;
    const DatiOperatore& o = gOperatore;
    const QString ufficio = RaddoppiaApici(o.Ufficio);
    const QString ente = RaddoppiaApici(o.Ente);
    const QString codice = RaddoppiaApici(o.Codice);
    QString avviso;

    QString condizione;
    // Level 6 looks for transmissions addressed to the operator personally; levels 7 to 9 also
    // include those sent to the office with component 0. For other levels the condition stays
    // empty and the first query is not run.
    if (o.Livello == 6) {
        condizione = QStringLiteral("WHERE Tab_Iter_Trasmissioni.Tab_UfficioDestinatario='") + ufficio
            + QStringLiteral("' AND Tab_Iter_Trasmissioni.Tab_Ente='") + ente
            + QStringLiteral("' AND Tab_UfficiComponenti.Tab_IdUser='") + codice + u'\'';
    } else if (o.Livello >= 7 && o.Livello <= 9) {
        condizione = QStringLiteral("WHERE (Tab_Iter_Trasmissioni.Tab_Componente=0 AND "
                                    "Tab_Iter_Trasmissioni.Tab_UfficioDestinatario='")
            + ufficio + QStringLiteral("' AND Tab_Iter_Trasmissioni.Tab_Ente='") + ente
            + QStringLiteral("') OR (Tab_Iter_Trasmissioni.Tab_UfficioDestinatario='") + ufficio
            + QStringLiteral("' AND Tab_Iter_Trasmissioni.Tab_Ente='") + ente
            + QStringLiteral("' AND Tab_UfficiComponenti.Tab_IdUser='") + codice + QStringLiteral("')");
    }
    if (!condizione.isEmpty()) {
        // Only the existence of a row matters, hence "top 1". The LEFT JOIN on
        // Tab_UfficiComponenti keeps transmissions that match no component row, which the
        // condition for component 0 may need.
        const QString istruzione = QStringLiteral(
            "SELECT top 1 tab_protocollo.Tab_NumeroProtocollo "
            "FROM ((Tab_Uffici INNER JOIN (((Tab_Protocollo INNER JOIN Tab_Iter_Documento ON "
            "(Tab_Protocollo.Tab_NumeroProtocollo = Tab_Iter_Documento.Tab_NumeroProtocollo) AND (Tab_Protocollo.Tab_TipoProtocollo = "
            "Tab_Iter_Documento.Tab_TipoProtocollo) AND (Tab_Protocollo.Tab_Ente = Tab_Iter_Documento.Tab_Ente)) "
            "INNER JOIN Tab_Iter_Trasmissioni ON (Tab_Iter_Documento.Tab_DataSerialeMov = Tab_Iter_Trasmissioni.Tab_DataSerialeMov) "
            "AND (Tab_Iter_Documento.Tab_NumeroProtocollo = Tab_Iter_Trasmissioni.Tab_NumeroProtocollo) AND "
            "(Tab_Iter_Documento.Tab_TipoProtocollo = Tab_Iter_Trasmissioni.Tab_TipoProtocollo) AND (Tab_Iter_Documento.Tab_Ente "
            "= Tab_Iter_Trasmissioni.Tab_Ente)) LEFT JOIN Tab_UfficiComponenti ON (Tab_Iter_Trasmissioni.Tab_Componente = "
            "Tab_UfficiComponenti.Tab_Progressivo) AND (Tab_Iter_Trasmissioni.Tab_Ente = Tab_UfficiComponenti.Tab_Ente) AND "
            "(Tab_Iter_Trasmissioni.Tab_UfficioDestinatario = Tab_UfficiComponenti.Tab_Ufficio)) ON (Tab_Uffici.Tab_Ente = "
            "Tab_Iter_Trasmissioni.Tab_Ente) AND (Tab_Uffici.Tab_Ufficio =Tab_Iter_Trasmissioni.Tab_UfficioDestinatario)) "
            "INNER JOIN Tab_Uffici AS Tab_Uffici_1 ON (Tab_Iter_Documento.Tab_Ufficio = Tab_Uffici_1.Tab_Ufficio) AND "
            "(Tab_Iter_Documento.Tab_Ente = Tab_Uffici_1.Tab_Ente)) INNER JOIN Tab_Dipartimenti ON (Tab_Uffici_1.Tab_Ente = "
            "Tab_Dipartimenti.Dipa_CodiceEnte) AND (Tab_Uffici_1.Tab_Dipartimento = Tab_Dipartimenti.Dipa_CodDipartimento)")
            + condizione + QStringLiteral(" AND tab_protocollo.tab_statoprotocollo<>'C'");
        if (haRighe(leggi(istruzione)))
            avviso = MsgDocumentiAssegnati;
    }

    // Looks for a practice due between now and five days ahead that has no movement of type '5' in
    // the same organisation.
    QString scadenze = QStringLiteral(
        "SELECT top 1 Tab_NumeroProtocollo From ProtocolliAssegnati_Competenza "
        "WHERE (Tab_DataEvasione <= DATEADD(dd, 5, GETDATE())) AND (Tab_NumeroProtocollo NOT IN "
        "(SELECT Tab_numeroProtocollo From Tab_iter_Documento WHERE Tab_TipoMovimento = '5' "
        "AND Tab_Ente = '") + ente
        // A closed practice is closed for everybody: the movement table has no operator
        // column, and a filter on the outer row's would announce closed practices.
        + QStringLiteral("')) AND (Tab_DataEvasione >= GETDATE()) AND (Tab_Ente = '") + ente
        + QStringLiteral("')");
    // The level narrows the search to the operator, the office or the department; a level without
    // a branch here searches the whole organisation.
    if (o.Livello == 6)
        scadenze += QStringLiteral(" AND ProtocolliAssegnati_Competenza.Tab_codiceOpe='") + codice + u'\'';
    else if (o.Livello == 7)
        scadenze += QStringLiteral(" AND ProtocolliAssegnati_Competenza.Tab_Ufficio='") + ufficio + u'\'';
    else if (o.Livello == 8)
        scadenze += QStringLiteral(" AND (ProtocolliAssegnati_Competenza.Dipa_CodDipartimento='")
            + RaddoppiaApici(o.Dipartimento) + QStringLiteral("')");
    if (haRighe(leggi(scadenze)))
        avviso += QStringLiteral("\r\n\r\n") + MsgPraticheInScadenza;

    if (!avviso.isEmpty())
        ui::msgBox(QStringLiteral("ATTENZIONE!\r\n\r\n") + avviso, ui::Buttons::Ok);
}

// True means that the window must stay open, and any answer other than Yes counts as a refusal.
// closeEvent passes ControlMenu, so the end of the session is recognised by sessioneInChiusura_.
bool MDIMenu::MDIForm_QueryUnload(ui::UnloadMode modo)
{
    if (modo == ui::UnloadMode::AppWindows || sessioneInChiusura_)
        return false;
    return ui::msgBox(MsgUscita, ui::Buttons::YesNo) != ui::Answer::Yes;
}

void MDIMenu::MDIForm_Unload()
{
    // Set before the program is ended, so that a further close event during the shutdown is
    // accepted at once, without a second question.
    scaricata_ = true;
    // From here corrente() answers null, although the window object may still exist.
    mdidetail::istanza() = nullptr;
    ChiudiApplicazione(0);
}

void MDIMenu::closeEvent(QCloseEvent* e)
{
    if (scaricata_) {
        e->accept();
        return;
    }
    bool annulla = false;
    Procedura p(objectName(), QStringLiteral("MDIForm_QueryUnload"));
    p.passo([&] { annulla = MDIForm_QueryUnload(ui::UnloadMode::ControlMenu); });
    // The children are asked only after the user has agreed; if closeAll fails, the main window
    // stays open too.
    if (annulla || !host_->closeAll(ui::UnloadMode::MdiForm)) {
        e->ignore();
        return;
    }
    e->accept();
    MDIForm_Unload();
}

} // namespace velmo::shell
