// The grid's own cell store: what a cell carries besides its text travels with it, and
// the view learns of cells written while the grid is not drawn.

#include "ui_test_helpers.h"

#include "platform/ui/controls/flexgrid.h"

#include <QPixmap>

#include <gtest/gtest.h>

using namespace velmo;

namespace grid_cells_test {

QIcon picture()
{
    QPixmap p(4, 4);
    p.fill(Qt::blue);
    return QIcon(p);
}

// The colour and picture of grid row r, column c as the view draws them.
QString look(const ui::FlexGrid& g, int r, int c)
{
    const std::optional<ui::FlexGridCell> cell = g.item(r - 1, c);
    if (!cell)
        return QStringLiteral("none");
    return cell->text() + QLatin1Char('/') + cell->background().color().name()
        + (cell->font().bold() ? QStringLiteral("/bold") : QString())
        + (cell->icon().isNull() ? QString() : QStringLiteral("/picture"));
}

} // namespace grid_cells_test

TEST(FlexGridCells, ColoursAndPicturesMoveWithTheirRowAndLeaveWithTheirCell)
{
    ui::FlexGrid g(QStringLiteral("flxColori"));
    g.setCols(2);
    g.setRows(4);
    const char* texts[] = {"30", "10", "20"};
    for (int r = 1; r <= 3; ++r)
        g.setTextMatrix(r, 0, QString::fromLatin1(texts[r - 1]));
    g.setRow(1);
    g.setCol(1);
    g.setCellBackColor(Qt::red);
    g.setCellFontBold(true);
    g.setRow(2);
    g.setCellPicture(grid_cells_test::picture());
    g.setCol(0);
    g.setCellAlignment(ui::FlexGrid::CenterTop);

    g.setSort(ui::FlexGrid::NumericAscending);
    EXPECT_EQ(grid_cells_test::look(g, 1, 1), QStringLiteral("/#000000/picture"));
    EXPECT_EQ(grid_cells_test::look(g, 3, 1), QStringLiteral("/#ff0000/bold"));
    EXPECT_TRUE(g.item(0, 0)->textAlignment() & Qt::AlignTop) << "the alignment of \"10\" came along";

    // A dropped column takes its cells' extras; the cells that come back are plain.
    g.setCols(1);
    g.setCols(2);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(grid_cells_test::look(g, r, 1), QStringLiteral("/#000000")) << r;
    EXPECT_EQ(g.textMatrix(1, 0), QStringLiteral("10"));
    // Likewise for rows, and a cell coloured afterwards shows only its own colour.
    g.setRow(3);
    g.setCol(0);
    g.setCellForeColor(Qt::green);
    g.setRows(2);
    g.setRows(4);
    g.setRow(3);
    g.setCol(1);
    g.setCellBackColor(Qt::yellow);
    EXPECT_NE(g.item(2, 0)->foreground().color(), QColor(Qt::green));
    EXPECT_NE(g.item(2, 1)->foreground().color(), QColor(Qt::green));
    EXPECT_EQ(grid_cells_test::look(g, 3, 1), QStringLiteral("/#ffff00"));

    // Clearing keeps colours and drops pictures and texts.
    g.setRow(1);
    g.setCellPicture(grid_cells_test::picture());
    g.clear();
    EXPECT_EQ(grid_cells_test::look(g, 1, 1), QStringLiteral("/#000000"));
    EXPECT_EQ(grid_cells_test::look(g, 3, 1), QStringLiteral("/#ffff00"));
}

TEST(FlexGridCells, FixedCellsAreHeadingsWithTheirOwnAlignment)
{
    ui::FlexGrid g(QStringLiteral("flxFissi"));
    g.setCols(3);
    g.setRows(4);
    g.setFixedCols(1);
    g.setColAlignment(0, ui::FlexGrid::RightCenter);
    g.setColAlignment(1, ui::FlexGrid::CenterCenter);
    g.addItem(QStringLiteral("x\ty\tz"));

    const QAbstractItemModel& m = *g.model();
    EXPECT_EQ(m.flags(m.index(0, 0)), Qt::ItemIsEnabled) << "a fixed column cannot be selected";
    EXPECT_TRUE(m.flags(m.index(0, 1)) & Qt::ItemIsSelectable);
    EXPECT_EQ(g.item(0, 0)->background(), g.palette().button());
    EXPECT_EQ(g.item(0, 1)->background(), QBrush());
    // The column's alignment reached the fixed cells there; a row added later starts
    // as a heading cell (left) in the fixed column and with the column's in the others.
    EXPECT_TRUE(g.item(0, 0)->textAlignment() & Qt::AlignRight);
    EXPECT_TRUE(g.item(3, 0)->textAlignment() & Qt::AlignLeft);
    EXPECT_TRUE(g.item(3, 1)->textAlignment() & Qt::AlignHCenter);
    g.setRow(0);
    EXPECT_EQ(g.cellAlignment(), ui::FlexGrid::LeftCenter) << "the heading row";
    EXPECT_EQ(g.horizontalHeaderItem(0)->background(), QBrush()) << "the header draws its own";

    // Without a heading row row 0 is a table row, and no header cell is there.
    g.setFixedRows(0);
    EXPECT_FALSE(g.horizontalHeaderItem(0).has_value());
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_FALSE(g.item(5, 0).has_value());
}

TEST(FlexGridCells, CellsWrittenWithRedrawOffReachTheViewWhenItComesBack)
{
    ui::FlexGrid g(QStringLiteral("flxCarico"));
    g.setRows(3);
    int celle = 0;
    QModelIndex primo, ultimo;
    QObject::connect(g.model(), &QAbstractItemModel::dataChanged, &g,
                     [&](const QModelIndex& a, const QModelIndex& b) { ++celle, primo = a, ultimo = b; });
    auto testate = test::countSignal(g.model(), &QAbstractItemModel::headerDataChanged);

    g.setTextMatrix(1, 0, QStringLiteral("a"));
    EXPECT_EQ(celle, 1);
    g.setRedraw(false);
    g.setTextMatrix(0, 1, QStringLiteral("Testata"));
    for (int r = 1; r < 3; ++r) {
        g.setRow(r);
        g.setCellAlignment(ui::FlexGrid::RightBottom);
        g.setTextMatrix(r, 1, QString::number(r));
    }
    EXPECT_EQ(celle, 1) << "nothing told while not drawn";
    EXPECT_EQ(*testate, 0);

    g.setRedraw(true);
    ASSERT_EQ(celle, 2);
    EXPECT_EQ(primo, g.model()->index(0, 0));
    EXPECT_EQ(ultimo, g.model()->index(1, 1));
    EXPECT_EQ(*testate, 1);
    EXPECT_EQ(g.model()->data(g.model()->index(1, 1)).toString(), QStringLiteral("2"));
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Testata"));
    EXPECT_EQ(g.currentRow(), 1) << "the current cell shows too";
    g.setRedraw(true);
    EXPECT_EQ(celle, 2) << "nothing more to tell";
}
