// List view and tree view: keys, sub-items, check marks, sorting, nodes by key.

#include "support/scripted_ui.h"
#include "ui_test_helpers.h"

#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/treeview.h"
#include "platform/variant/variant.h"

#include <QCoreApplication>
#include <QHeaderView>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace lists_test {

// Collects one column from top to bottom. Item numbers run from 1 up to and including count(), so
// the loop starts at 1. Column 0 is read through text(), because sub-items are numbered from 1 and
// the item's own text is not one of them.
QStringList texts(const ui::ListView& lv, int subItem = 0)
{
    QStringList out;
    for (int i = 1; i <= lv.listItems().count(); ++i) {
        ui::ListItem* it = lv.listItems().item(i);
        out << (subItem == 0 ? it->text() : it->subItem(subItem));
    }
    return out;
}

// Keys follow the zero-based position while headers are numbered from 1: of three captions, the
// last gets key C2 and is header 3. Every column is asked for at 1100 twips.
void addColumns(ui::ListView& lv, const QStringList& captions)
{
    for (int i = 0; i < captions.size(); ++i)
        lv.columnHeaders().add(QStringLiteral("C%1").arg(i), captions.at(i), 1100);
}

} // namespace lists_test

TEST(ListView, ItemsWithKeysTextAndSubItems)
{
    ui::ListView lv(QStringLiteral("LwProtocolli"));
    lists_test::addColumns(lv, {"Tipo", "Protocollo", "Data Protocollo"});
    ui::ListItem* a = lv.listItems().add(QStringLiteral("K1"), QStringLiteral("E"));
    // addSubItem appends, so the first call fills sub-item 1 and the second sub-item 2, each with
    // a key of its own.
    a->addSubItem(QStringLiteral("C1"), QStringLiteral("20240000001"));
    a->addSubItem(QStringLiteral("C2"), QStringLiteral("02/01/2024"));
    ui::ListItem* b = lv.listItems().add(QStringLiteral("K2"), QStringLiteral("U"));
    // setSubItem writes straight to a position. Sub-item 1 of this row is skipped on purpose, so
    // that reading it below shows an empty string and not an error.
    b->setSubItem(2, QStringLiteral("03/01/2024"));

    EXPECT_EQ(lv.listItems().count(), 2);
    // Lookup by key and by number must give back the very same object that add() returned, so
    // pointers are compared.
    EXPECT_EQ(lv.listItems().item(QStringLiteral("K2")), b);
    EXPECT_EQ(lv.listItems().item(1), a);
    EXPECT_EQ(b->index(), 2);
    EXPECT_EQ(a->subItem(1), QStringLiteral("20240000001"));
    EXPECT_EQ(a->subItemKey(2), QStringLiteral("C2"));
    EXPECT_EQ(b->subItem(1), QString());
    // Beyond the last column there is no sub-item.
    EXPECT_THROW(a->subItem(3), RuntimeError);
    // Position 0 is the item's own text and is refused here, the same split that texts() makes.
    EXPECT_THROW(a->setSubItem(0, QStringLiteral("x")), RuntimeError);
    // Keys are unique.
    EXPECT_THROW(lv.listItems().add(QStringLiteral("K1"), QStringLiteral("X")), RuntimeError);
    // Key lookup minds the case, so k1 does not find K1. A lookup that finds nothing, by key or by
    // a number past the count, gives null where a bad sub-item raises.
    EXPECT_EQ(lv.listItems().item(QStringLiteral("k1")), nullptr);
    EXPECT_EQ(lv.listItems().item(3), nullptr);

    // Removing an item frees its key.
    lv.listItems().remove(QStringLiteral("K1"));
    EXPECT_EQ(lv.listItems().count(), 1);
    // The index is the current position, not a fixed number: with K1 gone, b moves from 2 to 1.
    EXPECT_EQ(b->index(), 1);
    EXPECT_NO_THROW(lv.listItems().add(QStringLiteral("K1"), QStringLiteral("E")));

    // Clearing the items keeps the column headers.
    lv.listItems().clear();
    EXPECT_EQ(lv.listItems().count(), 0);
    EXPECT_EQ(lv.columnHeaders().count(), 3);
    EXPECT_EQ(lv.columnHeaders().item(2)->text(), QStringLiteral("Protocollo"));
    EXPECT_EQ(lv.columnHeaders().item(QStringLiteral("C2"))->index(), 3);
}

TEST(ListView, ColumnWidthsInTwipsHiddenColumnsAndAlignment)
{
    ui::ListView lv(QStringLiteral("LwNomi"));
    lists_test::addColumns(lv, {"Codice", "Denominazione", "Importo"});
    // The width is kept in twips and must read back exactly as set, whatever pixel width the
    // column ends up with.
    lv.columnHeaders().item(1)->setWidth(1540);
    EXPECT_EQ(lv.columnHeaders().item(1)->width(), 1540);
    // Widths were measured in the original's font: this font's text widens them.
    EXPECT_EQ(lv.columnWidth(0), ui::textTwipsToPixels(1540, lv.fontMetrics()));
    // 1540 twips at 1440 to the inch are 102.67 pixels at 96 to the inch, so 103 is the least the
    // column may have once the font is allowed for.
    EXPECT_GE(lv.columnWidth(0), 103);
    lv.columnHeaders().item(2)->setWidth(0);
    // Qt numbers its columns from 0 and columnHeaders() from 1, so header 2 is Qt column 1.
    EXPECT_TRUE(lv.isColumnHidden(1));
    lv.columnHeaders().item(2)->setWidth(500);
    EXPECT_FALSE(lv.isColumnHidden(1));

    ui::ListItem* it = lv.listItems().add({}, QStringLiteral("001"));
    it->setSubItem(2, QStringLiteral("10,50"));
    lv.columnHeaders().item(3)->setAlignment(ui::ColumnHeader::Right);
    // Header 3 is Qt column 2. The alignment is a set of flags, so one bit is tested and a
    // vertical flag beside it does no harm.
    EXPECT_TRUE(it->textAlignment(2) & Qt::AlignRight);
    // The first column is always left-aligned.
    lv.columnHeaders().item(1)->setAlignment(ui::ColumnHeader::Right);
    EXPECT_TRUE(it->textAlignment(0) & Qt::AlignLeft);
}

// A header's caption is never cut: a column given less than its caption needs widens to
// it, also when the caption changes later; a column given more keeps its width, and a
// column of width 0 stays hidden.
TEST(ListView, AColumnIsNeverNarrowerThanItsCaption)
{
    ui::ListView lv(QStringLiteral("lswUscita"));
    lv.columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Tipo"), 500);
    lv.columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Protocollo Archiviazione"), 1000);
    lv.columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Nascosta"), 0);
    // The header's size hint for a section is the room its caption needs, asked again at each call
    // because the caption changes during the test.
    const auto caption = [&](int c) { return lv.header()->sectionSizeHint(c); };
    // The caption Tipo fits into 500 twips, so this column gets exactly the converted width and
    // nothing more.
    EXPECT_EQ(lv.columnWidth(0), ui::textTwipsToPixels(500, lv.fontMetrics()));
    EXPECT_GE(lv.columnWidth(1), caption(1));
    // Shows that 1000 twips really are too few for this caption in the font in use; without it the
    // check before could pass with no widening at all.
    EXPECT_GT(caption(1), ui::textTwipsToPixels(1000, lv.fontMetrics()));
    EXPECT_TRUE(lv.isColumnHidden(2));
    // With a short caption the column must fall back to the 1000 twips asked for, so the wider
    // size may not replace the requested one.
    lv.columnHeaders().item(2)->setText(QStringLiteral("Data"));
    EXPECT_EQ(lv.columnWidth(1), ui::textTwipsToPixels(1000, lv.fontMetrics()));
    lv.columnHeaders().item(2)->setText(QStringLiteral("Unità Operativa di destinazione"));
    EXPECT_GE(lv.columnWidth(1), caption(1));
    // width() still answers the 1000 twips that were set, although the column on screen is wider
    // at this point.
    EXPECT_EQ(lv.columnHeaders().item(2)->width(), 1000);
}

TEST(ValueTexts, NumbersDatesAndCodesAreValuesTheRestIsText)
{
    struct Caso {
        const char* testo;
        bool valore;
    };
    // Digits alone do not make a value: E 123 and Lettera 12 are text, while RAG01 is a value.
    // Blanks around a value do not matter, an empty string is text, and so is a run of 33 digits,
    // so length counts as well.
    const Caso casi[] = {
        {"20250020869", true},        {"2025/0020869", true},  {"18/12/2026", true},
        {"18/12/2026 10:49:11", true}, {"10,50", true},         {"RAG01", true},
        {" 01.02.03 ", true},          {"E", false},            {"UPROT", false},
        {"E 123", false},              {"Lettera 12", false},   {"RICHIESTA DI COPIA", false},
        {"", false},                   {"123456789012345678901234567890123", false},
    };
    for (const Caso& c : casi) {
        // Adds the tried string to a failure message, since every case fails on the same line.
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(ui::isValueText(QString::fromUtf8(c.testo)), c.valore);
    }
}

// A column of numbers or dates narrower than its values widens to show them whole once
// the rows are in; a column of text keeps the width it was given; the list asks for the
// width of its columns.
TEST(ListView, ColumnsOfNumbersAndDatesWidenToShowThemWhole)
{
    ui::ListView lv(QStringLiteral("lswinCarico"));
    lv.columnHeaders().add(QStringLiteral("C0"), QStringLiteral("N."), 300);
    lv.columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Oggetto"), 900);
    lv.columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Presa in carico"), 300);
    // Each row has a number in the first column, a long text in the second and a date with time in
    // the third, so one pass covers both the columns that widen and the one that must not.
    for (const char* numero : {"20250020869", "20250020868"}) {
        ui::ListItem* it = lv.listItems().add({}, QString::fromLatin1(numero));
        it->setSubItem(1, QStringLiteral("RICHIESTA DI COPIA DELLA CARTELLA CLINICA"));
        it->setSubItem(2, QStringLiteral("17/12/2026 10:00:00"));
    }
    // Checked before any event runs: the column must start too narrow for its number, or the
    // widening below would prove nothing. It is an ASSERT because the rest of the test depends on
    // it.
    ASSERT_LT(lv.columnWidth(0), lv.fontMetrics().horizontalAdvance(QStringLiteral("20250020869")));
    // The widening waits for the event loop, so it happens here and not while the rows are added.
    QCoreApplication::processEvents();
    EXPECT_GT(lv.columnWidth(0), lv.fontMetrics().horizontalAdvance(QStringLiteral("20250020869")));
    // The long text is cut off at 900 twips, yet the column stays as it was set.
    EXPECT_EQ(lv.columnWidth(1), ui::textTwipsToPixels(900, lv.fontMetrics()));
    EXPECT_GT(lv.columnWidth(2), lv.fontMetrics().horizontalAdvance(QStringLiteral("17/12/2026 10:00:00")));
    EXPECT_GE(lv.sizeHint().width(), lv.columnWidth(0) + lv.columnWidth(1) + lv.columnWidth(2));
    // Read back in twips as set.
    EXPECT_EQ(lv.columnHeaders().item(1)->width(), 300);
    // Widening leaves the requested widths alone, for the column that grew as for the one that did
    // not.
    EXPECT_EQ(lv.columnHeaders().item(2)->width(), 900);
}

TEST(ListView, SortingOnceOnAColumnIgnoresCase)
{
    ui::ListView lv(QStringLiteral("LwNomi"));
    lists_test::addColumns(lv, {"Codice", "Denominazione"});
    // Two names differ only in case, to show how equal entries are ordered. The item texts are the
    // row numbers 0 to 3.
    const QStringList names = {"bianchi", "Rossi", "Anselmi", "rossi"};
    for (int i = 0; i < names.size(); ++i)
        lv.listItems().add({}, QString::number(i))->setSubItem(1, names.at(i));

    // The sort key counts from 0, where 0 is the item's text and 1 is sub-item 1. It is therefore
    // one less than the header's number.
    lv.setSortKey(1);
    lv.setSortOrder(ui::ListView::Ascending);
    lv.setSorted(true);
    // Switching on and off again sorts the rows present once and leaves them in that order.
    lv.setSorted(false);
    // Rossi and rossi are equal when case is ignored, so they keep the order in which they were
    // added.
    EXPECT_EQ(lists_test::texts(lv, 1), (QStringList{"Anselmi", "bianchi", "Rossi", "rossi"}));
    // Switched off again: later items go to the end.
    lv.listItems().add({}, QStringLiteral("9"))->setSubItem(1, QStringLiteral("Aaa"));
    EXPECT_EQ(lists_test::texts(lv, 1).last(), QStringLiteral("Aaa"));

    lv.setSortOrder(ui::ListView::Descending);
    lv.setSorted(true);
    // Descending order does not turn equal entries around: Rossi still comes before rossi.
    EXPECT_EQ(lists_test::texts(lv, 1).first(), QStringLiteral("Rossi"));
    // Kept sorted while on.
    lv.setSortKey(0);
    lv.setSorted(true);
    lv.listItems().add({}, QStringLiteral("5"));
    // The new 5 lands between 9 and 3 with no further call. The 9 is the row added earlier with
    // the name Aaa.
    EXPECT_EQ(lists_test::texts(lv), (QStringList{"9", "5", "3", "2", "1", "0"}));
}

TEST(ListView, CheckMarksSelectionAndTheirEvents)
{
    ui::ListView lv(QStringLiteral("LwProtocolli"));
    lists_test::addColumns(lv, {"Tipo", "Protocollo"});
    lv.setCheckboxes(true);
    ui::ListItem* a = lv.listItems().add(QStringLiteral("K1"), QStringLiteral("E"));
    ui::ListItem* b = lv.listItems().add(QStringLiteral("K2"), QStringLiteral("U"));
    int checks = 0;
    // The handler also checks which item is reported, so an event for a would fail here as well as
    // in the count.
    QObject::connect(&lv, &ui::ListView::ItemCheck, [&](ui::ListItem* it) {
        EXPECT_EQ(it, b);
        ++checks;
    });
    EXPECT_FALSE(a->checked());
    // Set by the program: no event.
    a->setChecked(true);
    EXPECT_TRUE(a->checked());
    EXPECT_EQ(checks, 0);
    // Ticked by the operator: the event.
    b->setCheckState(0, Qt::Checked);
    EXPECT_EQ(checks, 1);

    // A check mark is not a selection: a is ticked by now and still nothing is selected.
    EXPECT_EQ(lv.selectedItem(), nullptr);
    lv.setSelectedItem(b);
    EXPECT_EQ(lv.selectedItem(), b);
    EXPECT_TRUE(b->selected());
    lv.setSelectedItem(a);
    // Selecting a took the selection away from b, so only one of the two is selected at a time.
    EXPECT_FALSE(b->selected());

    b->setForeColor(QColor(255, 0, 0));
    b->setSubItem(1, QStringLiteral("20240000002"));
    // The colour of a sub-item is set on its own; sub-item 1 is Qt column 1, where foreground(1)
    // reads it back.
    b->setSubItemForeColor(1, QColor(255, 0, 0));
    EXPECT_EQ(b->foreground(1).color(), QColor(255, 0, 0));
}

TEST(ListView, ColumnClickNamesTheHeader)
{
    ui::ListView lv(QStringLiteral("LwNomi"));
    lists_test::addColumns(lv, {"Codice", "Denominazione"});
    ui::ColumnHeader* clicked = nullptr;
    QObject::connect(&lv, &ui::ListView::ColumnClick, [&](ui::ColumnHeader* h) { clicked = h; });
    // The header's signal is emitted directly, so no mouse or visible window is needed. Qt section
    // 1 must arrive as header 2.
    emit lv.header()->sectionClicked(1);
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->index(), 2);
    EXPECT_EQ(clicked->index() - 1, 1); // the sort key of that column
}

TEST(TreeView, NodesByKeyUnderTheirParents)
{
    ui::TreeView tv(QStringLiteral("TrwAlbero"));
    // This style is what the rootIsDecorated() check below relies on.
    tv.setLineStyle(1);
    ui::TreeNodes& n = tv.nodes();
    // A node without a key counts like the others, but no key can find it. An add without a
    // relation makes a top-level node, hence two of the four at the top.
    n.add(QString(), QStringLiteral("Albero delle Aree Organizzative Omogenee"));
    n.add(QStringLiteral("S_001"), QStringLiteral("001 - Azienda"));
    // In this form the first argument is the key of the node to attach to and the third the new
    // node's own key, so parents have to be added before their children.
    n.add(QStringLiteral("S_001"), ui::TreeNodes::Child, QStringLiteral("001|01"),
          QStringLiteral("01 - Direzione"));
    n.add(QStringLiteral("001|01"), ui::TreeNodes::Child, QStringLiteral("001|01|001"),
          QStringLiteral("001 - Segreteria"));
    EXPECT_EQ(n.count(), 4);
    EXPECT_EQ(tv.topLevelItemCount(), 2);
    ui::TreeNode* office = n.item(QStringLiteral("001|01|001"));
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->parentNode()->key(), QStringLiteral("001|01"));
    // The path is made of the texts, not the keys, from the top-level node down, joined by a
    // backslash.
    EXPECT_EQ(office->fullPath(), QStringLiteral("001 - Azienda\\01 - Direzione\\001 - Segreteria"));
    EXPECT_EQ(office->index(), 4);
    // Adding a child does not open its parent.
    EXPECT_FALSE(office->parentNode()->expanded());
    EXPECT_TRUE(tv.rootIsDecorated());

    // A key already used, or a parent that is not there: errors the loader skips on.
    try {
        // A try block and not EXPECT_THROW, because the number of the error matters: 35602 for a
        // key in use, 35601 for a parent that is not found. Reaching the line after add() means
        // that nothing was raised.
        n.add(QStringLiteral("S_001"), ui::TreeNodes::Child, QStringLiteral("001|01"),
              QStringLiteral("doppio"));
        ADD_FAILURE() << "duplicate key accepted";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 35602);
    }
    try {
        n.add(QStringLiteral("S_999"), ui::TreeNodes::Child, QStringLiteral("999|01"),
              QStringLiteral("orfano"));
        ADD_FAILURE() << "missing parent accepted";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 35601);
    }
    // The two refused adds left no half-made node behind.
    EXPECT_EQ(n.count(), 4);

    // Siblings placed relative to a node.
    n.add(QStringLiteral("001|01"), ui::TreeNodes::Previous, QStringLiteral("001|00"),
          QStringLiteral("00 - Prima"));
    // Top-level item 0 is the node without a key, so item 1 is S_001. Its first child is now the
    // new node, placed just before 001|01.
    EXPECT_EQ(tv.topLevelItem(1)->child(0)->text(0), QStringLiteral("00 - Prima"));

    tv.setSelectedItem(office);
    EXPECT_EQ(tv.selectedItem(), office);
    tv.expandAllNodes();
    EXPECT_TRUE(office->parentNode()->expanded());

    // Removing a node removes its children and frees their keys.
    n.remove(QStringLiteral("S_001"));
    // Of five nodes four go: S_001, its children 001|00 and 001|01, and 001|01|001 one level
    // further down. The node without a key remains.
    EXPECT_EQ(n.count(), 1);
    EXPECT_EQ(n.item(QStringLiteral("001|01|001")), nullptr);
    n.clear();
    EXPECT_EQ(n.count(), 0);
    EXPECT_EQ(tv.topLevelItemCount(), 0);
}

TEST(TreeView, NodeClickNamesTheNode)
{
    ui::TreeView tv(QStringLiteral("TrwAlbero"));
    ui::TreeNode* a = tv.nodes().add(QStringLiteral("A01"), QStringLiteral("A01 - Area"));
    ui::TreeNode* clicked = nullptr;
    QObject::connect(&tv, &ui::TreeView::NodeClick, [&](ui::TreeNode* n) { clicked = n; });
    // Stands in for a click by emitting Qt's signal; NodeClick must pass on the same node.
    emit tv.itemClicked(a, 0);
    EXPECT_EQ(clicked, a);
    a->setTag(QStringLiteral("x;y"));
    EXPECT_EQ(tv.nodes().item(1)->tag(), QStringLiteral("x;y"));
}

TEST(ListView, ABlockOfItemsIsShownInOneStep)
{
    ui::ListView lv(QStringLiteral("LwNomi"));
    lists_test::addColumns(lv, {"Codice", "Denominazione"});
    // A row already present shows that the block is sorted in among the old rows and not just
    // within itself.
    lv.listItems().add(QStringLiteral("K0"), QStringLiteral("zeta"));
    lv.setCheckboxes(true);
    lv.setSortKey(0);
    lv.setSorted(true);
    int inserimenti = 0;
    int modifiche = 0;
    // The counters are connected after the setup, so they see the block alone. One insertion and
    // no later change mean that the rows were filled before they entered the model.
    QObject::connect(lv.model(), &QAbstractItemModel::rowsInserted, [&] { ++inserimenti; });
    QObject::connect(lv.model(), &QAbstractItemModel::dataChanged, [&] { ++modifiche; });

    // The function is called with i from 0 and the texts run backwards: i = 0 gives voce 3 and i =
    // 2 gives voce 1. After sorting, the first row is therefore the one with nome 2.
    lv.listItems().addBlock(3, [](ui::ListItem& it, int i) {
        it.setText(QStringLiteral("voce %1").arg(3 - i));
        it.addSubItem(QStringLiteral("C1"), QStringLiteral("nome %1").arg(i));
    });
    EXPECT_EQ(inserimenti, 1);
    EXPECT_EQ(modifiche, 0);
    EXPECT_EQ(lists_test::texts(lv), (QStringList{"voce 1", "voce 2", "voce 3", "zeta"})) << "kept sorted";
    EXPECT_EQ(lv.listItems().item(1)->subItem(1), QStringLiteral("nome 2"));
    EXPECT_EQ(lv.listItems().item(1)->subItemKey(1), QStringLiteral("C1"));
    // Rows made by a block have no key unless given one.
    EXPECT_TRUE(lv.listItems().item(1)->key().isEmpty());
    EXPECT_FALSE(lv.listItems().item(1)->checked());
    // Check boxes were switched on before the block, so its rows must be tickable, and unticked,
    // like rows added one by one.
    EXPECT_TRUE(lv.listItems().item(1)->flags() & Qt::ItemIsUserCheckable);

    // A row that raises: the rows made so far stay, the error reaches the caller.
    lv.setSorted(false);
    // The list has two columns, so sub-item 7 raises at i = 1, after that row's text was set. Rows
    // for i = 2 to 4 are not made.
    EXPECT_THROW(lv.listItems().addBlock(5,
                                         [](ui::ListItem& it, int i) {
                                             it.setText(QStringLiteral("x%1").arg(i));
                                             if (i == 1)
                                                 it.setSubItem(7, QStringLiteral("fuori"));
                                         }),
                 RuntimeError);
    // Four rows from before plus x0 and x1: the row that raised is kept too. Sorting is off, so
    // the new rows stand at the end and x1 is item 6.
    EXPECT_EQ(lv.listItems().count(), 6);
    EXPECT_EQ(lv.listItems().item(6)->text(), QStringLiteral("x1"));
}
