// The example forms on screen: a shown main window with its MDI area, where the area's
// own activation of child windows runs as well, and pictures of the forms for a person
// to look at. Set VELMO_SCREENSHOT_DIR to keep the pictures; otherwise they go to a
// temporary folder.

#include "example_forms.h"
#include "support/scripted_ui.h"
#include "support/testsupport.h"
#include "ui_test_helpers.h"

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/datepicker.h"
#include "platform/ui/controls/flexgrid.h"
#include "platform/ui/controls/statusbar.h"
#include "platform/ui/controls/tabbedframe.h"
#include "platform/ui/controls/treeview.h"
#include "platform/ui/controls/toolbar.h"
#include "platform/ui/forms/mdihost.h"
#include "platform/ui/forms/screenshot.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace screenshot_test {

// The callers put the file name straight after the result, so the folder from the environment gets
// its slash here. An unset variable and an empty one both lead to the folder of dir, which has to
// live as long as the path is used.
QString cartella(const WorkDir& dir)
{
    const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
    return env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env) + QLatin1Char('/');
}

// A stand-in main window: toolbar, MDI area and status bar.
struct Principale {
    // Builds the parts in the order they need each other: the host takes the area, and the toolbar
    // is connected once the host exists. The connection keeps this object's address, so the struct
    // has to stay where it was made.
    Principale()
    {
        window.setWindowTitle(QStringLiteral("GESTIONE PROTOCOLLO INFORMATICO"));
        toolbar = new ui::Toolbar(QStringLiteral("TbarMdi"), &window);
        // The key also gives the caption, with all but the first letter in lower case: NUOVO
        // becomes Nuovo.
        for (const char* k : {"ESCI", "NUOVO", "REGISTRA", "ANNULLA", "CANCELLA", "CERCA", "STAMPA"})
            toolbar->addButton(QString::fromLatin1(k),
                               QString::fromLatin1(k).left(1) + QString::fromLatin1(k).mid(1).toLower());
        window.addToolBar(toolbar);
        area = new QMdiArea(&window);
        window.setCentralWidget(area);
        status = new ui::StatusBar(QStringLiteral("MdiStatusBar"), &window);
        status->addPanel(QStringLiteral("messaggio"), ui::StatusBar::Text, 6000, true);
        status->addPanel(QStringLiteral("stato"))->setText(QStringLiteral("Pronto"));
        window.setStatusBar(status);
        host = new ui::MdiHost(area, &window);
        QObject::connect(toolbar, &ui::Toolbar::ButtonClick,
                         [this](ui::ToolbarButton* b) { host->toolbarKey(b->key()); });
        window.resize(900, 620);
        // Shown last, when everything is in place; the area activates child windows by itself only
        // in a window that is shown.
        window.show();
    }
    // Held by value, and as a Qt parent it owns the toolbar, the area and the status bar. The raw
    // pointers to them need no delete.
    QMainWindow window;
    ui::Toolbar* toolbar;
    QMdiArea* area;
    ui::StatusBar* status;
    ui::MdiHost* host;
};

} // namespace screenshot_test

TEST(ShownForms, TheAreaActivatingWindowsAgreesWithTheHost)
{
    // Makes the form known by name, so that openChild can create it from the string FrmEsempio.
    registraFormEsempio();
    screenshot_test::Principale p;
    auto* a = qobject_cast<FrmEsempio*>(p.host->openChild(QStringLiteral("FrmEsempio")));
    ASSERT_NE(a, nullptr);
    // Lets the area's own activation arrive. The count must still be 1: the host and the area
    // activate the same window, and the form may notice it only once.
    QApplication::processEvents();
    EXPECT_EQ(a->Attivazioni, 1);

    // A second child (another instance under a name of its own) and back by the toolbar.
    auto b = ui::makeForm<FrmEsempio>();
    b->setObjectName(QStringLiteral("FrmEsempio2"));
    // The pointer is taken before the move, because b is empty after showChild.
    FrmEsempio* second = b.get();
    p.host->showChild(std::move(b));
    QApplication::processEvents();
    EXPECT_EQ(p.host->activeChild(), second);
    // Losing the active place to the second form does not count as an activation.
    EXPECT_EQ(a->Attivazioni, 1);
    // Goes the whole way from the button through ButtonClick and toolbarKey to the active child.
    // Only the second form may react, so the frame of the first stays disabled.
    p.toolbar->button(QStringLiteral("NUOVO"))->trigger();
    EXPECT_TRUE(second->Frame1->isEnabled());
    EXPECT_FALSE(a->Frame1->isEnabled());

    // The close button of the active window: the other becomes active once.
    p.area->activeSubWindow()->close();
    QApplication::processEvents();
    // processEvents does not carry out a deleteLater made at this level, so the pending deletions
    // are sent by hand. From here on second is no longer used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(p.host->activeChild(), a);
    // One activation from the opening and one from coming back after the close.
    EXPECT_EQ(a->Attivazioni, 2);
    EXPECT_EQ(p.area->subWindowList().size(), 1);
}

TEST(ShownForms, PicturesOfTheExampleForms)
{
    registraFormEsempio();
    // Declared before the path that may point into it, and kept until the pictures have been
    // written and measured.
    WorkDir dir;
    const QString out = screenshot_test::cartella(dir);
    screenshot_test::Principale p;
    auto* f = qobject_cast<FrmEsempio*>(p.host->openChild(QStringLiteral("FrmEsempio")));
    ASSERT_NE(f, nullptr);
    // The key is given to the form directly, without toolbar and host. In the test above the same
    // key enables Frame1.
    f->ELABORATBAR(QStringLiteral("NUOVO"));
    f->TxtCodice->setText(QStringLiteral("000123"));
    f->TxtNome->setText(QStringLiteral("ROSSI MARIO"));
    f->LblDescr->setCaption(QStringLiteral("VIA ROMA, 1 - MILANO"));
    f->CboTipo->setListIndex(0);
    f->OptTipo(0)->setValue(true);
    f->DataReg->setText(QStringLiteral("05/03/2024"));
    // Code and name of each row: the first becomes the item's text, the second its sub-item 1.
    const char* nomi[][2] = {{"000123", "ROSSI MARIO"}, {"000456", "BIANCHI ANNA"},
                             {"000789", "COMUNE DI MIRTO"}};
    for (const auto& n : nomi)
        f->LwNomi->listItems().add({}, QString::fromLatin1(n[0]))->setSubItem(1, QString::fromLatin1(n[1]));
    // Items count from 1, so this is the second row.
    f->LwNomi->setSelectedItem(f->LwNomi->listItems().item(2));
    p.area->activeSubWindow()->resize(620, 440);
    p.status->panel(QStringLiteral("messaggio"))->setText(QStringLiteral("Esempio di maschera"));

    ASSERT_TRUE(ui::saveScreenshot(p.window, out + QStringLiteral("frmesempio_mdi.png")));
    // A size above 1000 bytes only shows that something was written; how the picture looks is left
    // to a person.
    EXPECT_GT(QFileInfo(out + QStringLiteral("frmesempio_mdi.png")).size(), 1000);

    // This form is pictured alone, outside the main window and its area.
    auto scelta = ui::makeForm<FrmSceltaEsempio>();
    scelta->LstScelte->setListIndex(0);
    ASSERT_TRUE(ui::saveScreenshot(*scelta, out + QStringLiteral("frmsceltaesempio.png")));
    EXPECT_GT(QFileInfo(out + QStringLiteral("frmsceltaesempio.png")).size(), 1000);
}

TEST(ShownForms, PictureOfTheOtherControls)
{
    WorkDir dir;
    const QString out = screenshot_test::cartella(dir);
    ui::Form f(QStringLiteral("FrmControlli"));
    f.setCaption(QStringLiteral("Controlli"));
    auto* tab = new ui::TabbedFrame(QStringLiteral("SSTab1"), &f);
    // addTab returns the page. The controls below take it as their parent and so appear on the
    // first tab, while the second stays empty.
    QWidget* p0 = tab->addTab(QStringLiteral("Documenti in Carico"));
    tab->addTab(QStringLiteral("Dettaglio del documento"));
    auto* grid = new ui::FlexGrid(QStringLiteral("flxCodici"), p0);
    // The size comes first, so that each cell written below exists. Grid cells count from 0,
    // unlike list items, and row 0 holds the headings.
    grid->setCols(3);
    grid->setRows(5);
    const char* celle[][3] = {{"Codice", "Descrizione", "Attivo"}, {"001", "LETTERA", "1"},
                              {"002", "FAX", "1"}, {"003", "E-MAIL", "0"}, {"004", "TELEGRAMMA", "1"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            grid->setTextMatrix(r, c, QString::fromLatin1(celle[r][c]));
    grid->setColWidth(0, 900);
    grid->setColWidth(1, 2400);
    auto* tree = new ui::TreeView(QStringLiteral("TrwAlbero"), p0);
    tree->setLineStyle(1);
    tree->nodes().add(QString(), QStringLiteral("Albero delle Aree Organizzative Omogenee"));
    tree->nodes().add(QStringLiteral("S_001"), QStringLiteral("001 - Azienda"));
    tree->nodes().add(QStringLiteral("S_001"), ui::TreeNodes::Child, QStringLiteral("001|01"),
                      QStringLiteral("01 - Direzione Generale"));
    tree->nodes().add(QStringLiteral("001|01"), ui::TreeNodes::Child, QStringLiteral("001|01|001"),
                      QStringLiteral("001 - Segreteria"));
    // Nodes start closed, so without this the picture would show only the two top-level ones.
    tree->expandAllNodes();
    auto* date = new ui::DatePicker(QStringLiteral("DataFine"), p0);
    auto* lbl = new ui::Label(QStringLiteral("DescTipoDoc"), QStringLiteral("LETTERA"), p0);
    lbl->setBorderStyle(1);
    // The layout belongs to the page and places the four controls two by two; a second layout
    // makes the tabs fill the form.
    auto* layout = new QGridLayout(p0);
    layout->addWidget(grid, 0, 0);
    layout->addWidget(tree, 0, 1);
    layout->addWidget(date, 1, 0);
    layout->addWidget(lbl, 1, 1);
    auto* main = new QVBoxLayout(&f);
    main->addWidget(tab);
    f.resize(760, 330);
    // Only the saving itself is checked here, not the size of the file.
    ASSERT_TRUE(ui::saveScreenshot(f, out + QStringLiteral("controlli.png")));
}
