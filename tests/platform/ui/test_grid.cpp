// The flexible grid as the loaders and the code-table forms use it.

#include "support/scripted_ui.h"
#include "ui_test_helpers.h"

#include "platform/ui/controls/flexgrid.h"
#include "platform/variant/variant.h"

#include <QCoreApplication>
#include <QHeaderView>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace grid_test {

// Fills a grid with a heading row and the given rows of texts.
void fill(ui::FlexGrid& g, const QStringList& headings, const QList<QStringList>& rows)
{
    g.setCols(static_cast<int>(headings.size()));
    g.setRows(static_cast<int>(rows.size()) + 1);
    for (int c = 0; c < headings.size(); ++c)
        g.setTextMatrix(0, c, headings.at(c));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            g.setTextMatrix(r + 1, c, rows.at(r).at(c));
}

QStringList column(const ui::FlexGrid& g, int c)
{
    QStringList out;
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        out << g.textMatrix(r, c);
    return out;
}

} // namespace grid_test

// A column of codes or numbers narrower than its cells widens to show them whole.
TEST(FlexGrid, ColumnsOfCodesWidenToShowThemWhole)
{
    ui::FlexGrid g(QStringLiteral("Griglia"));
    grid_test::fill(g, {"Codice", "Descrizione"}, {{"01.02.0003", "Organi e organizzazione dell'ente"}});
    g.setColWidth(0, 200);
    g.setColWidth(1, 900);
    QCoreApplication::processEvents();
    EXPECT_GT(g.columnWidth(0), g.fontMetrics().horizontalAdvance(QStringLiteral("01.02.0003")));
    EXPECT_EQ(g.columnWidth(1), ui::textTwipsToPixels(900, g.fontMetrics()));
    EXPECT_EQ(g.colWidth(0), 200);
}

TEST(FlexGrid, ShapeHeadingRowAndCellsAddressedFromZero)
{
    ui::FlexGrid g(QStringLiteral("flxCodici"));
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 0);

    grid_test::fill(g, {"Codice", "Descrizione"}, {{"001", "UNO"}, {"002", "DUE"}});
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(0, 1), QStringLiteral("Descrizione"));
    EXPECT_EQ(g.textMatrix(2, 0), QStringLiteral("002"));
    // Row 0 is the grid's column header; the other rows are the table's.
    EXPECT_EQ(g.horizontalHeaderItem(1)->text(), QStringLiteral("Descrizione"));
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_THROW(g.textMatrix(3, 0), RuntimeError);
    EXPECT_THROW(g.setTextMatrix(0, 2, QStringLiteral("x")), RuntimeError);

    // No fixed row: row 0 becomes an ordinary row and keeps its text, and back.
    g.setFixedRows(0);
    EXPECT_FALSE(g.horizontalHeader()->isVisible() && g.isVisible());
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("Codice"));
    g.setFixedRows(1);
    EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("Codice"));
    EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("UNO"));
    EXPECT_THROW(g.setRows(0), RuntimeError);

    // Shrinking drops rows; growing adds empty ones.
    g.setRows(2);
    EXPECT_EQ(g.rows(), 2);
    g.setRows(4);
    EXPECT_EQ(g.textMatrix(3, 1), QString());
}

TEST(FlexGrid, CurrentCellAlignmentWidthsAndClear)
{
    ui::FlexGrid g(QStringLiteral("flxComuni"));
    grid_test::fill(g, {"Codice", "Comune", "Abitanti"}, {{"A001", "ROMA", "2800000"}});
    auto rowColChanges = countSignal(&g, &ui::FlexGrid::RowColChange);
    g.setRow(1);
    g.setCol(2);
    EXPECT_EQ(g.text(), QStringLiteral("2800000"));
    EXPECT_EQ(*rowColChanges, 1); // row 1 was already the current row
    // General alignment puts numbers on the right and texts on the left.
    EXPECT_EQ(g.cellAlignment(), ui::FlexGrid::General);
    EXPECT_TRUE(g.item(0, 2)->textAlignment() & Qt::AlignRight);
    EXPECT_TRUE(g.item(0, 1)->textAlignment() & Qt::AlignLeft);
    g.setCellAlignment(ui::FlexGrid::LeftBottom);
    EXPECT_EQ(g.cellAlignment(), 2);
    EXPECT_TRUE(g.item(0, 2)->textAlignment() & Qt::AlignBottom);
    // The heading row can be the current cell too (the loaders align headings).
    g.setRow(0);
    g.setCellAlignment(ui::FlexGrid::RightBottom);
    EXPECT_TRUE(g.horizontalHeaderItem(2)->textAlignment() & Qt::AlignRight);

    // Widths in twips, read back as set; 0 hides the column.
    g.setColWidth(1, 1100);
    EXPECT_EQ(g.colWidth(1), 1100);
    EXPECT_EQ(g.columnWidth(1), ui::textTwipsToPixels(1100, g.fontMetrics()));
    EXPECT_GE(g.columnWidth(1), 73);
    g.setColWidth(0, 0);
    EXPECT_TRUE(g.isColumnHidden(0));
    EXPECT_EQ(g.colWidth(0), 0);

    g.clear();
    EXPECT_EQ(g.textMatrix(0, 1), QString());
    EXPECT_EQ(g.textMatrix(1, 1), QString());
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 3);
}

TEST(FlexGrid, AddItemAndRemoveItem)
{
    ui::FlexGrid g(QStringLiteral("flxElenco"));
    g.setCols(3);
    g.addItem(QStringLiteral("1\tUNO\tx"));
    g.addItem(QStringLiteral("2\tDUE"));
    g.addItem(QStringLiteral("0\tZERO"), 1);
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(grid_test::column(g, 1), (QStringList{"ZERO", "", "UNO", "DUE"}));
    g.removeItem(2);
    EXPECT_EQ(grid_test::column(g, 0), (QStringList{"0", "1", "2"}));
    EXPECT_THROW(g.removeItem(0), RuntimeError);
    g.removeItem(1);
    g.removeItem(1);
    // The last ordinary row stays.
    EXPECT_THROW(g.removeItem(1), RuntimeError);
}

TEST(FlexGrid, SortOnTheCurrentColumnsByCode)
{
    struct Case {
        const char* name;
        int how;
        QStringList expected;
    };
    const QList<QStringList> rows = {{"10", "b"}, {"9", "B"}, {"100", "a"}, {"9", "c"}};
    const Case cases[] = {
        {"generic ascending: numbers as numbers", ui::FlexGrid::GenericAscending,
         {"9", "9", "10", "100"}},
        {"numeric descending", ui::FlexGrid::NumericDescending, {"100", "10", "9", "9"}},
        {"string ascending: numbers as texts", ui::FlexGrid::StringAscending,
         {"10", "100", "9", "9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::FlexGrid g(QStringLiteral("flx"));
        grid_test::fill(g, {"N", "T"}, rows);
        g.setCol(0);
        g.setSort(c.how);
        EXPECT_EQ(grid_test::column(g, 0), c.expected);
        // Rows move whole; equal keys keep their order.
        EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("N"));
    }
    ui::FlexGrid g(QStringLiteral("flx"));
    grid_test::fill(g, {"N", "T"}, rows);
    g.setCol(1);
    g.setSort(ui::FlexGrid::StringNoCaseAscending);
    EXPECT_EQ(grid_test::column(g, 1), (QStringList{"a", "b", "B", "c"}));
    EXPECT_EQ(grid_test::column(g, 0), (QStringList{"100", "10", "9", "9"}));
}

TEST(FlexGrid, EqualNeighboursMergeInMergingColumns)
{
    ui::FlexGrid g(QStringLiteral("flxRiep"));
    grid_test::fill(g, {"Titolo", "Classe"},
                    {{"1", "A"}, {"1", "A"}, {"1", "B"}, {"2", "B"}});
    g.setMergeCells(ui::FlexGrid::MergeRestrictColumns);
    g.setMergeCol(0, true);
    g.setMergeCol(1, true);
    g.updateMerges();
    EXPECT_EQ(g.rowSpan(0, 0), 3);
    EXPECT_EQ(g.rowSpan(0, 1), 2);
    // Restricted: the "B" of title 1 and the "B" of title 2 stay apart.
    EXPECT_EQ(g.rowSpan(2, 1), 1);

    g.setMergeCells(ui::FlexGrid::MergeFree);
    g.updateMerges();
    EXPECT_EQ(g.rowSpan(2, 1), 2);
    g.setMergeCells(ui::FlexGrid::MergeNever);
    g.updateMerges();
    EXPECT_EQ(g.rowSpan(0, 0), 1);
}
