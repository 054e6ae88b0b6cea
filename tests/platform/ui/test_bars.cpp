// Toolbar buttons and status-bar panels by key, tabbed frame and date picker.

#include "support/scripted_ui.h"
#include "ui_test_helpers.h"

#include "platform/ui/controls/datepicker.h"
#include "platform/ui/controls/statusbar.h"
#include "platform/ui/controls/tabbedframe.h"
#include "platform/ui/controls/toolbar.h"
#include "platform/variant/vb.h"

#include <QMainWindow>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

// A button is found by key in any letter case or by its position counted from 1, so NUOVO, added
// second, is button(2). An unknown key gives null rather than an error.
TEST(Toolbar, ButtonsByKeyWithTagAndToolTip)
{
    ui::Toolbar tb(QStringLiteral("TbarMdi"));
    tb.addButton(QStringLiteral("ESCI"), QStringLiteral("Esci"));
    ui::ToolbarButton* nuovo = tb.addButton(QStringLiteral("NUOVO"), QStringLiteral("Nuovo"),
                                            QIcon(), QStringLiteral("Nuova registrazione"));
    EXPECT_EQ(tb.buttonCount(), 2);
    EXPECT_EQ(tb.button(QStringLiteral("nuovo")), nuovo);
    EXPECT_EQ(tb.button(2), nuovo);
    EXPECT_EQ(tb.button(QStringLiteral("STAMPA")), nullptr);
    EXPECT_EQ(nuovo->tag(), QString());
    nuovo->setTag(QStringLiteral("PROT"));
    EXPECT_EQ(nuovo->tag(), QStringLiteral("PROT"));
    EXPECT_EQ(nuovo->toolTipText(), QStringLiteral("Nuova registrazione"));
    nuovo->setToolTipText(QString());
    EXPECT_EQ(nuovo->toolTipText(), QString());

    QString pressed;
    QObject::connect(&tb, &ui::Toolbar::ButtonClick,
                     [&](ui::ToolbarButton* b) { pressed = b->key(); });
    // The press has to travel from the button to the toolbar's own ButtonClick signal, which hands
    // over the button so that one handler can serve them all by key.
    nuovo->trigger();
    EXPECT_EQ(pressed, QStringLiteral("NUOVO"));
    // A disabled button cannot be pressed.
    pressed.clear();
    nuovo->setEnabled(false);
    nuovo->trigger();
    EXPECT_EQ(pressed, QString());
}

// Hiding the toolbar (a modal form is open) leaves the window's area where it was.
TEST(Toolbar, HiddenItKeepsItsSpaceSoTheAreaBelowDoesNotMove)
{
    QMainWindow finestra;
    // The window is the toolbar's parent and also takes over the central widget, so neither needs
    // deleting here.
    auto* tb = new ui::Toolbar(QStringLiteral("TbarMdi"), &finestra);
    tb->addButton(QStringLiteral("ESCI"), QStringLiteral("Esci"));
    finestra.addToolBar(Qt::TopToolBarArea, tb);
    auto* area = new QWidget;
    finestra.setCentralWidget(area);
    finestra.resize(600, 400);
    finestra.show();
    // Geometry is settled by the layout while events run. Reading it straight after show or
    // setVisible could give old values.
    QApplication::processEvents();
    const QRect prima = area->geometry();
    // A top above 0 proves that the toolbar takes up room. Without that, the comparisons below
    // would hold even if hiding it gave the space away.
    ASSERT_GT(prima.top(), 0);
    tb->setVisible(false);
    QApplication::processEvents();
    // If the hidden toolbar gave up its strip, the area would move up and grow taller.
    EXPECT_EQ(area->geometry(), prima);
    tb->setVisible(true);
    QApplication::processEvents();
    EXPECT_EQ(area->geometry(), prima);
}

TEST(StatusBar, PanelsByKeyAndTheClockPanels)
{
    // The clock is pinned before the bar is built, so the date and time panels show a known
    // moment: 9:07:30 on 5 March 2024 gives 05/03/2024 and 09:07, day first and without seconds.
    clock::pin(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 30)));
    ui::StatusBar sb(QStringLiteral("MdiStatusBar"));
    sb.addPanel(QStringLiteral("messaggio"), ui::StatusBar::Text, 6000, true);
    sb.addPanel(QStringLiteral("stato"));
    sb.addPanel(QStringLiteral("data"), ui::StatusBar::Date);
    sb.addPanel(QStringLiteral("ora"), ui::StatusBar::Time);
    ASSERT_NE(sb.panel(QStringLiteral("STATO")), nullptr);
    sb.panel(QStringLiteral("stato"))->setText(QStringLiteral("Pronto"));
    // Panels are counted from 1 in the order they were added, so panel 2 is the one with the key
    // stato.
    EXPECT_EQ(sb.panel(2)->text(), QStringLiteral("Pronto"));
    EXPECT_EQ(sb.panel(QStringLiteral("assente")), nullptr);
    EXPECT_EQ(sb.panel(QStringLiteral("data"))->text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(sb.panel(QStringLiteral("ora"))->text(), QStringLiteral("09:07"));
    // The pinned time is shared with other tests, so it is released at the end.
    clock::unpin();
}

// Tabs are counted from 0, unlike toolbar buttons and panels, and the first one added is shown
// without being asked for.
TEST(TabbedFrame, PagesCaptionsAndTheTabShownBefore)
{
    ui::TabbedFrame tab(QStringLiteral("SSTab1"));
    tab.addTab(QStringLiteral("Documenti in Carico"));
    QWidget* detail = tab.addTab(QStringLiteral("Dettaglio del documento"));
    tab.addTab(QStringLiteral("Documenti in scadenza"));
    EXPECT_EQ(tab.tabs(), 3);
    EXPECT_EQ(tab.tab(), 0);
    // Starts at -1, a value no tab has, so the 0 found later can come from nothing but the signal.
    int before = -1;
    QObject::connect(&tab, &ui::TabbedFrame::Click, [&](int previous) { before = previous; });
    tab.setTab(1);
    EXPECT_EQ(tab.page(1), detail);
    // Click carries the tab that was left, 0, and not the one now shown, 1.
    EXPECT_EQ(before, 0);
    EXPECT_EQ(tab.tabCaption(2), QStringLiteral("Documenti in scadenza"));
    // Three pages have the indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(tab.setTab(3), RuntimeError);
}

TEST(DatePicker, DateValueAndNoDate)
{
    // A new picker starts on today's date, which has to be pinned to be checked.
    clock::pin(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    ui::DatePicker dp(QStringLiteral("DataFine"));
    EXPECT_EQ(dp.value().toDateTime().date(), QDate(2024, 3, 5));
    // The format puts the month first, so 5 March gives 03/05; a swap of day and month would show
    // here.
    EXPECT_EQ(vb::Format(dp.value(), QStringLiteral("mm/dd/yyyy")), QStringLiteral("03/05/2024"));
    // Text is read day first: 31 can be no month, so the year 2023 and the month 12 prove the
    // order.
    dp.setValue(Variant(QStringLiteral("31/12/2023")));
    EXPECT_EQ(dp.year(), 2023);
    EXPECT_EQ(dp.month(), 12);
    // Without the check box a Null is ignored; with it the picker holds no date.
    dp.setValue(Variant::null());
    EXPECT_TRUE(dp.hasDate());
    // The same Null is assigned before and after this line, so the check box alone makes the
    // difference.
    dp.setCheckBox(true);
    dp.setValue(Variant::null());
    EXPECT_FALSE(dp.hasDate());
    EXPECT_TRUE(dp.value().isNull());
    clock::unpin();
}
