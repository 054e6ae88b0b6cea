// The form pattern end to end: a form opened as a child window publishes its toolbar
// keys, receives toolbar keys, opens a modal picker by name that writes back into it,
// and the life cycle (activation, unload, cancel) around it.

#include "example_forms.h"
#include "support/scripted_ui.h"
#include "ui_test_helpers.h"

#include "platform/ui/controls/flexgrid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/forms/mdihost.h"

#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace forms_test {

class FormTest : public ::testing::Test {
protected:
    void SetUp() override { registraFormEsempio(); }
    void TearDown() override
    {
        // Windows closed during the test are released on the next turn of the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    RecordingBridge bridge;
    QMdiArea area;
    ui::MdiHost host{&area};
};

// A form that records its life cycle and may refuse to close.
class FrmTraccia : public ui::Form {
public:
    explicit FrmTraccia(const QString& name, QStringList* log) : ui::Form(name), log_(log) {}
    bool rifiuta = false;
    bool scartaInLoad = false;
    bool lanciaEccezione = false;

    void ELABORATBAR(const QString& key) override
    {
        if (lanciaEccezione)
            throw std::runtime_error("errore nella maschera");
        *log_ << objectName() + QStringLiteral(" tasto ") + key;
    }

protected:
    void Form_Load() override
    {
        *log_ << objectName() + QStringLiteral(" load");
        if (scartaInLoad)
            Unload();
    }
    void Form_Activate() override { *log_ << objectName() + QStringLiteral(" activate"); }
    void Form_Deactivate() override { *log_ << objectName() + QStringLiteral(" deactivate"); }
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override
    {
        *log_ << objectName() + QStringLiteral(" queryunload %1").arg(static_cast<int>(mode));
        cancel = rifiuta;
    }
    void Form_Unload(bool&) override { *log_ << objectName() + QStringLiteral(" unload"); }

private:
    QStringList* log_;
};

} // namespace forms_test

using forms_test::FormTest;
using forms_test::FrmTraccia;

TEST_F(FormTest, ExampleFormFromMenuToModalPickerAndBack)
{
    ui::Form* f = host.openChild(QStringLiteral("frmesempio"));
    ASSERT_NE(f, nullptr);
    auto* esempio = qobject_cast<FrmEsempio*>(f);
    ASSERT_NE(esempio, nullptr);
    EXPECT_EQ(host.activeChild(), f);
    EXPECT_EQ(ui::activeForm(), f);
    EXPECT_EQ(f->parentWidget(), area.subWindowList().value(0));
    EXPECT_EQ(area.subWindowList().value(0)->windowTitle(), QStringLiteral("Esempio di maschera"));
    // The key list written at load is published when the form becomes active.
    EXPECT_EQ(bridge.events, (QStringList{"keys:FrmEsempio:ESCI;NUOVO",
                                          "activated:FrmEsempio:ESCI;NUOVO"}));
    EXPECT_FALSE(esempio->Frame1->isEnabled());

    bridge.events.clear();
    host.toolbarKey(QStringLiteral("NUOVO"));
    EXPECT_TRUE(esempio->Frame1->isEnabled());
    EXPECT_EQ(bridge.events, QStringList{"keys(active):FrmEsempio:ESCI;REGISTRA;ANNULLA"});

    typeText(esempio->TxtNome, QStringLiteral("rossì 1"));
    EXPECT_EQ(esempio->TxtNome->text(), QStringLiteral("ROSSì 1"));

    // The picker is opened by name, shown modally, and writes into its caller.
    bridge.events.clear();
    scriptedUi().queueModal([](QWidget& w) {
        auto& scelta = dynamic_cast<FrmSceltaEsempio&>(w);
        EXPECT_EQ(ui::activeForm(), &scelta);
        scelta.LstScelte->setListIndex(1);
        scelta.CmdConferma_Click();
    });
    esempio->CmdScegli->click();
    ASSERT_EQ(scriptedUi().modals().size(), 1u);
    EXPECT_EQ(scriptedUi().modals()[0].objectName, QStringLiteral("FrmSceltaEsempio"));
    EXPECT_EQ(esempio->TxtCodice->text(), QStringLiteral("000456"));
    EXPECT_EQ(esempio->LblDescr->caption(), QStringLiteral("BIANCHI ANNA"));
    EXPECT_TRUE(esempio->UltimaSceltaConfermata);
    // The caller was deactivated while the picker was up and activated again after.
    EXPECT_EQ(bridge.events, (QStringList{"deactivated:FrmEsempio:ESCI;REGISTRA;ANNULLA",
                                          "activated:FrmEsempio:ESCI;REGISTRA;ANNULLA"}));
    EXPECT_EQ(esempio->Attivazioni, 2);
    EXPECT_EQ(ui::activeForm(), f);
    EXPECT_EQ(ui::findForm(QStringLiteral("FrmSceltaEsempio")), nullptr);

    host.toolbarKey(QStringLiteral("REGISTRA"));
    ASSERT_EQ(esempio->LwNomi->listItems().count(), 1);
    EXPECT_EQ(esempio->LwNomi->listItems().item(QStringLiteral("K000456"))->subItem(1),
              QStringLiteral("ROSSì 1"));
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;NUOVO;REGISTRA;ANNULLA;CANCELLA"));

    bridge.events.clear();
    host.toolbarKey(QStringLiteral("ESCI"));
    EXPECT_TRUE(f->isUnloaded());
    EXPECT_EQ(ui::findForm(QStringLiteral("FrmEsempio")), nullptr);
    EXPECT_EQ(host.activeChild(), nullptr);
    EXPECT_EQ(bridge.events,
              QStringList{"deactivated:FrmEsempio:ESCI;NUOVO;REGISTRA;ANNULLA;CANCELLA"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());

    // With no child window a toolbar press does nothing.
    host.toolbarKey(QStringLiteral("NUOVO"));
    EXPECT_TRUE(scriptedUi().messages().empty());
}

TEST_F(FormTest, PickerClosedWithoutChoiceLeavesTheCallerAsItWas)
{
    auto* esempio = qobject_cast<FrmEsempio*>(host.openChild(QStringLiteral("FrmEsempio")));
    ASSERT_NE(esempio, nullptr);
    esempio->TxtCodice->setText(QStringLiteral("000001"));
    scriptedUi().queueModal([](QWidget& w) { dynamic_cast<FrmSceltaEsempio&>(w).CmdAnnulla_Click(); });
    esempio->CmdScegli_Click();
    EXPECT_FALSE(esempio->UltimaSceltaConfermata);
    EXPECT_EQ(esempio->TxtCodice->text(), QStringLiteral("000001"));

    // Closed by the display itself (no hook): the same.
    esempio->CmdScegli_Click();
    EXPECT_FALSE(esempio->UltimaSceltaConfermata);
    EXPECT_EQ(scriptedUi().modals().size(), 2u);
}

TEST_F(FormTest, EachOpeningBuildsAFreshFormAndMenuReusesAnOpenChild)
{
    ui::Form* first = host.openChild(QStringLiteral("FrmEsempio"));
    ui::Form* again = host.openChild(QStringLiteral("FRMESEMPIO"));
    EXPECT_EQ(first, again);
    EXPECT_EQ(area.subWindowList().size(), 1);

    std::unique_ptr<ui::Form> a = ui::createForm(QStringLiteral("FrmSceltaEsempio"));
    std::unique_ptr<ui::Form> b = ui::createForm(QStringLiteral("FrmSceltaEsempio"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(a->isLoaded());
    // The most recently built live form answers to its name, in any case.
    EXPECT_EQ(ui::findForm(QStringLiteral("frmsceltaesempio")), b.get());
    b->Unload();
    EXPECT_EQ(ui::findForm(QStringLiteral("FRMSCELTAESEMPIO")), a.get());
}

TEST_F(FormTest, FormNotBuiltYetAnswersWithAMessage)
{
    EXPECT_EQ(ui::createForm(QStringLiteral("FrmAssegnazione")), nullptr);
    EXPECT_EQ(host.openChild(QStringLiteral("FrmIterNonFatto")), nullptr);
    EXPECT_EQ(scriptedUi().messageTexts(),
              (QStringList{"FrmAssegnazione non ancora disponibile",
                           "FrmIterNonFatto non ancora disponibile"}));
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_F(FormTest, ActivationFollowsTheActiveChildAndClosingActivatesTheNext)
{
    QStringList log;
    ui::Form* a = host.showChild(ui::makeForm<FrmTraccia>(QStringLiteral("FrmA"), &log));
    ui::Form* b = host.showChild(ui::makeForm<FrmTraccia>(QStringLiteral("FrmB"), &log));
    EXPECT_EQ(host.activeChild(), b);
    EXPECT_EQ(log, (QStringList{"FrmA load", "FrmA activate", "FrmB load", "FrmA deactivate",
                                "FrmB activate"}));

    log.clear();
    host.toolbarKey(QStringLiteral("CERCA"));
    host.activateChild(a);
    host.toolbarKey(QStringLiteral("STAMPA"));
    EXPECT_EQ(log, (QStringList{"FrmB tasto CERCA", "FrmB deactivate", "FrmA activate",
                                "FrmA tasto STAMPA"}));

    // Closing the active child (from code) activates the one used before it.
    log.clear();
    EXPECT_TRUE(a->Unload());
    EXPECT_EQ(log, (QStringList{"FrmA queryunload 1", "FrmA unload", "FrmB activate"}));
    EXPECT_EQ(host.activeChild(), b);
    EXPECT_EQ(host.children(), QList<ui::Form*>{b});
}

TEST_F(FormTest, AHandlerCanRefuseTheClose)
{
    QStringList log;
    auto* t = static_cast<FrmTraccia*>(
        host.showChild(ui::makeForm<FrmTraccia>(QStringLiteral("FrmA"), &log)));
    t->rifiuta = true;
    log.clear();
    EXPECT_FALSE(t->Unload());
    EXPECT_FALSE(t->isUnloaded());
    // The close button of the child window asks too, with its own mode.
    area.subWindowList().at(0)->show();
    area.subWindowList().at(0)->close();
    EXPECT_FALSE(t->isUnloaded());
    EXPECT_EQ(log, (QStringList{"FrmA queryunload 1", "FrmA queryunload 0"}));

    t->rifiuta = false;
    EXPECT_TRUE(host.closeAll(ui::UnloadMode::MdiForm));
    EXPECT_TRUE(t->isUnloaded());
    EXPECT_EQ(log.last(), QStringLiteral("FrmA unload"));
    EXPECT_EQ(log.at(log.size() - 2), QStringLiteral("FrmA queryunload 4"));
}

TEST_F(FormTest, CloseAllStopsAtAFormThatRefuses)
{
    QStringList log;
    host.showChild(ui::makeForm<FrmTraccia>(QStringLiteral("FrmA"), &log));
    auto* b = static_cast<FrmTraccia*>(
        host.showChild(ui::makeForm<FrmTraccia>(QStringLiteral("FrmB"), &log)));
    auto* c = static_cast<FrmTraccia*>(
        host.showChild(ui::makeForm<FrmTraccia>(QStringLiteral("FrmC"), &log)));
    b->rifiuta = true;
    log.clear();
    // C is active and goes first, then B (activated by C's closing) refuses.
    EXPECT_FALSE(host.closeAll());
    EXPECT_EQ(log, (QStringList{"FrmC queryunload 1", "FrmC unload", "FrmB activate",
                                "FrmB queryunload 1"}));
    EXPECT_TRUE(c->isUnloaded());
    EXPECT_EQ(host.children().size(), 2);
}

TEST_F(FormTest, ErrorsRaisedByTheActiveFormOnAToolbarKeyAreIgnored)
{
    QStringList log;
    auto* t = static_cast<FrmTraccia*>(
        host.showChild(ui::makeForm<FrmTraccia>(QStringLiteral("FrmA"), &log)));
    t->lanciaEccezione = true;
    EXPECT_NO_THROW(host.toolbarKey(QStringLiteral("NUOVO")));
}

// A window of its own opens over the main window's area: at its given position counted
// from the area's corner, moved back inside when it would run past an edge (keeping its
// size), shrunk only when larger than the area; title bar included.
TEST_F(FormTest, WindowsOfTheirOwnOpenInsideTheMainArea)
{
    area.resize(800, 500);
    area.show();
    QCoreApplication::processEvents();
    const QRect principale = ui::MdiHost::mainArea();
    ASSERT_EQ(principale.size(), QSize(800, 500));
    struct Caso {
        const char* nome;
        std::optional<QPoint> posizione;
        QSize dimensione;
        QSize attesa;
    };
    const Caso casi[] = {
        {"placed near the corner", QPoint(7, 7), {400, 300}, {400, 300}},
        {"placed past the bottom right", QPoint(700, 450), {400, 300}, {400, 300}},
        {"centred", std::nullopt, {400, 300}, {400, 300}},
        {"larger than the area", QPoint(0, 0), {1200, 900}, {800, 0}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QWidget finestra;
        finestra.setMinimumSize(300, 200);
        finestra.resize(c.dimensione);
        if (c.posizione)
            finestra.move(*c.posizione);
        ui::placeInMainArea(finestra);
        const int titolo = finestra.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const QRect cornice(finestra.pos(), finestra.size() + QSize(0, titolo));
        EXPECT_TRUE(principale.contains(cornice)) << cornice.x() << "," << cornice.y() << " " << cornice.width()
                                                  << "x" << cornice.height();
        EXPECT_EQ(finestra.width(), c.attesa.width());
        if (c.attesa.height() > 0)
            EXPECT_EQ(finestra.height(), c.attesa.height());
        else
            EXPECT_EQ(cornice.height(), principale.height());
    }
    QWidget vicina;
    vicina.resize(400, 300);
    vicina.move(7, 7);
    ui::placeInMainArea(vicina);
    EXPECT_EQ(vicina.pos(), principale.topLeft() + QPoint(7, 7));
}

TEST_F(FormTest, AFormThatUnloadsWhileLoadingIsNeverShown)
{
    QStringList log;
    auto modal = std::make_unique<FrmTraccia>(QStringLiteral("FrmModale"), &log);
    modal->scartaInLoad = true;
    EXPECT_EQ(modal->showModal(), 0);
    EXPECT_TRUE(scriptedUi().modals().empty());

    auto child = std::make_unique<FrmTraccia>(QStringLiteral("FrmFiglio"), &log);
    child->scartaInLoad = true;
    EXPECT_EQ(host.showChild(std::move(child)), nullptr);
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_F(FormTest, TheFormSeesTypedKeysBeforeItsControls)
{
    auto* esempio = qobject_cast<FrmEsempio*>(host.openChild(QStringLiteral("FrmEsempio")));
    ASSERT_NE(esempio, nullptr);
    esempio->ELABORATBAR(QStringLiteral("NUOVO"));
    esempio->LblDescr->setCaption(QStringLiteral("BIANCHI ANNA"));
    pressKey(esempio->TxtNome, Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ(esempio->LblDescr->caption(), QString());

    // The control's own handler still filters what it takes.
    typeText(esempio->TxtCodice, QStringLiteral("12a3"));
    EXPECT_EQ(esempio->TxtCodice->text(), QStringLiteral("123"));
}

TEST_F(FormTest, PublicMembersAreSetByNameOnlyWhenDeclared)
{
    auto f = ui::makeForm<FrmSceltaEsempio>();
    EXPECT_TRUE(f->setMember("FormChiamante", QStringLiteral("FRMPROTO")));
    EXPECT_EQ(f->FormChiamante, QStringLiteral("FRMPROTO"));
    EXPECT_FALSE(f->setMember("CampoInesistente", 1));
    EXPECT_FALSE(f->member("CampoInesistente").isValid());
    EXPECT_EQ(f->control<ui::ListBox>(QStringLiteral("LstScelte")), f->LstScelte);
    EXPECT_EQ(f->control<ui::TextBox>(QStringLiteral("LstScelte")), nullptr);
}

TEST_F(FormTest, ChildWindowsStayInsideTheVisibleArea)
{
    // A window taller than the area, opened three times: the area cascades them, each
    // one is made to fit instead of running past the bottom edge.
    area.resize(1000, 500);
    area.show();
    QCoreApplication::processEvents();
    QStringList log;
    for (int i = 0; i < 3; ++i) {
        auto alta = std::make_unique<FrmTraccia>(QStringLiteral("FrmAlta%1").arg(i), &log);
        alta->setMinimumSize(300, 200);
        alta->resize(600, 700);
        ASSERT_TRUE(host.showChild(std::move(alta)));
    }
    const QRect visibile(QPoint(0, 0), area.viewport()->size());
    ASSERT_EQ(area.subWindowList().size(), 3);
    for (QMdiSubWindow* s : area.subWindowList()) {
        EXPECT_TRUE(visibile.contains(s->geometry()))
            << s->geometry().y() << "+" << s->geometry().height() << " in " << visibile.height();
        EXPECT_GE(s->widget()->height(), 200);
    }
}

namespace {

// A window given a size of its own, narrower than the columns of its list (each column
// `twips` wide).
void conElenco(QWidget& w, int colonne, int twips)
{
    auto* l = new QVBoxLayout(&w);
    auto* elenco = new ui::ListView(QStringLiteral("lswUscita"), &w);
    for (int c = 0; c < colonne; ++c)
        elenco->columnHeaders().add(QStringLiteral("C%1").arg(c), QStringLiteral("Colonna %1").arg(c), twips);
    l->addWidget(elenco);
    w.resize(300, 250);
}

} // namespace

// A window, of its own or a child, given a width narrower than the columns of its list
// opens wide enough to show them without scrolling sideways, as far as the area goes.
TEST_F(FormTest, WindowsOpenAsWideAsTheColumnsOfTheirLists)
{
    area.resize(800, 500);
    area.show();
    QCoreApplication::processEvents();
    const QRect principale = ui::MdiHost::mainArea();
    {
        QWidget finestra;
        conElenco(finestra, 4, 1500);
        ui::placeInMainArea(finestra);
        EXPECT_GE(finestra.width(), finestra.sizeHint().width());
        EXPECT_GT(finestra.width(), 300);
        EXPECT_TRUE(principale.contains(QRect(finestra.pos(), finestra.size())));
    }
    {
        QWidget larga;
        conElenco(larga, 12, 1500);
        ui::placeInMainArea(larga);
        EXPECT_EQ(larga.width(), principale.width());
    }
    QStringList log;
    auto figlio = std::make_unique<FrmTraccia>(QStringLiteral("FrmElenco"), &log);
    conElenco(*figlio, 4, 1500);
    const int voluta = figlio->sizeHint().width();
    ui::Form* f = host.showChild(std::move(figlio));
    ASSERT_TRUE(f);
    QCoreApplication::processEvents();
    EXPECT_GE(f->width(), voluta);
    auto* elenco = f->findChild<ui::ListView*>();
    ASSERT_TRUE(elenco);
    EXPECT_EQ(elenco->horizontalScrollBar()->maximum(), 0);
}

namespace {

// A child window that fills its grid, inside a frame of its own, when first activated, as
// the windows that load their lists and grids on activation do.
class FrmElencoTardivo : public ui::Form {
public:
    FrmElencoTardivo() : ui::Form(QStringLiteral("FrmElencoTardivo"))
    {
        auto* l = new QVBoxLayout(this);
        auto* cornice = new QFrame(this);
        auto* dentro = new QVBoxLayout(cornice);
        griglia = new ui::FlexGrid(QStringLiteral("GrdComuni"), cornice);
        dentro->addWidget(griglia);
        l->addWidget(cornice);
        resize(300, 250);
    }
    ui::FlexGrid* griglia;

protected:
    void Form_Activate() override
    {
        griglia->setCols(6);
        griglia->setRows(3);
        for (int c = 0; c < 6; ++c) {
            griglia->setColWidth(c, 1500);
            griglia->setTextMatrix(0, c, QStringLiteral("Colonna %1").arg(c));
        }
    }
};

} // namespace

// A child window whose grid gets its columns at its first activation opens as wide as
// they ask, as far as the area goes.
TEST_F(FormTest, AChildWindowWidensForTheColumnsItsActivationGives)
{
    area.resize(900, 500);
    area.show();
    QCoreApplication::processEvents();
    ui::Form* f = host.showChild(std::make_unique<FrmElencoTardivo>());
    ASSERT_TRUE(f);
    QCoreApplication::processEvents();
    auto* griglia = static_cast<FrmElencoTardivo*>(f)->griglia;
    EXPECT_GT(f->width(), 300);
    EXPECT_EQ(griglia->horizontalScrollBar()->maximum(), 0);
}
