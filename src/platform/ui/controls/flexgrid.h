#pragma once
// The flexible grid: a table of texts addressed by row and column from 0, whose first
// rows (and columns) can be fixed headings, with a current cell, column widths in
// twips, cell and column alignment, merging of equal neighbouring cells and sorting.
//
//   flxCodici->setCols(3);
//   flxCodici->setRows(rows + 1);                 // row 0 holds the headings
//   flxCodici->setTextMatrix(0, 0, "Codice");
//   flxCodici->setColWidth(0, 1200);
//   flxCodici->setTextMatrix(1, 0, "001");
//   connect(flxCodici, &FlexGrid::DblClick, this, &FrmCodici::flxCodici_DblClick);
//
// The first fixed row is drawn as the grid's column header (it stays in place while the
// rows scroll); further fixed rows and fixed columns are drawn as heading cells. A row or
// column outside the grid raises error 381. Defaults: 2 rows, 2 columns, 1 fixed row,
// no fixed column. The operator cannot edit cells.
//
// The cells live in the grid's own model (flexgridmodel.h), one small record per cell,
// so loading many thousands of rows costs no object per cell.

#include "control.h"
#include "flexgridmodel.h"

#include <QTableView>

#include <optional>
#include <vector>

namespace velmo::ui {

class FlexGrid : public QTableView, public WithTag<FlexGrid> {
    Q_OBJECT
public:
    // Cell alignment codes.
    enum Alignment {
        LeftTop = 0, LeftCenter = 1, LeftBottom = 2,
        CenterTop = 3, CenterCenter = 4, CenterBottom = 5,
        RightTop = 6, RightCenter = 7, RightBottom = 8,
        General = 9, // texts left, numbers right
    };
    enum Merge { MergeNever = 0, MergeFree = 1, MergeRestrictRows = 2,
                 MergeRestrictColumns = 3, MergeRestrictAll = 4 };
    enum Sort {
        SortNone = 0, GenericAscending = 1, GenericDescending = 2,
        NumericAscending = 3, NumericDescending = 4,
        StringNoCaseAscending = 5, StringNoCaseDescending = 6,
        StringAscending = 7, StringDescending = 8,
    };
    enum SelectionMode { SelectionFree = 0, SelectionByRow = 1, SelectionByColumn = 2 };

    explicit FlexGrid(const QString& name, QWidget* parent = nullptr);

    int rows() const { return model_->gridRows(); }
    void setRows(int n);
    int cols() const { return columnCount(); }
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    QString textMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString& text);

    // The current cell; setting Row or Col also collapses the selection onto it.
    int row() const { return row_; }
    void setRow(int r);
    int col() const { return col_; }
    void setCol(int c);
    int rowSel() const { return rowSel_; }
    void setRowSel(int r);
    int colSel() const { return colSel_; }
    void setColSel(int c);
    QString text() const { return textMatrix(row_, col_); }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }
    // Row and column under the mouse at the last click (-1 outside the cells).
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }
    int topRow() const;
    void setTopRow(int r);

    // Of the current cell.
    int cellAlignment() const;
    void setCellAlignment(int alignment);
    void setCellForeColor(const QColor& color);
    void setCellBackColor(const QColor& color);
    void setCellFontBold(bool bold);
    // A null icon clears the cell's picture.
    void setCellPicture(const QIcon& picture);

    int colAlignment(int c) const;
    void setColAlignment(int c, int alignment);
    // Width in twips; -1 the default width; 0 hides the column.
    int colWidth(int c) const;
    void setColWidth(int c, int twips);
    int rowHeight(int r) const;
    void setRowHeight(int r, int twips);

    // Appends a row (or inserts it before row index) whose cells are the text's parts
    // separated by tab characters.
    void addItem(const QString& text, int index = -1);
    // Removes a non-fixed row; the last non-fixed row cannot go (error 30015).
    void removeItem(int index);
    // Empties the text of every cell, headings included; the shape stays.
    void clear();

    int mergeCells() const { return mergeCells_; }
    void setMergeCells(int mode);
    bool mergeCol(int c) const;
    void setMergeCol(int c, bool on);
    bool mergeRow(int r) const;
    void setMergeRow(int r, bool on);
    // Recomputes the merged cells now (it otherwise happens when control returns to the
    // event loop after a change).
    void updateMerges();

    // Sorts the non-fixed rows on columns Col to ColSel with one of the Sort codes.
    void setSort(int how);

    void setFlexSelectionMode(int mode);
    int flexSelectionMode() const { return selectionMode_; }

    // Redraw off: the grid is not painted and its visible current cell and selection
    // wait, so filling many cells costs no repaint per cell. Turning it on shows the
    // current state at once.
    bool redraw() const { return redraw_; }
    void setRedraw(bool on);

    // The table as the view numbers it: below the heading row while row 0 is the
    // header. item() answers a copy of a table cell (nothing outside the table),
    // horizontalHeaderItem() a copy of a heading row cell (nothing without that row).
    int rowCount() const { return model_->rowCount(); }
    int columnCount() const { return model_->columnCount(); }
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    std::optional<FlexGridCell> item(int row, int column) const;
    std::optional<FlexGridCell> horizontalHeaderItem(int column) const;

    // Wide enough for its columns as they are set, so that a window opens showing them.
    QSize sizeHint() const override;

signals:
    void Click();
    void DblClick();
    void RowColChange();
    void SelChange();
    void EnterCell();
    void KeyPress(int& keyAscii);
    void KeyDown(int& keyCode, int shift);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    int headerRows() const;
    void checkCell(int r, int c) const;
    // Whether the current cell lies inside the grid (not after shrinking to nothing).
    bool hasCurrent() const;
    void applyWidth(int c);
    void showCurrent();
    void scheduleMerges();
    // A column whose cells are all numbers, dates or codes widens to show them whole,
    // once the changes of the moment are done.
    void scheduleFit();
    void fitValueColumns();

    FlexGridModel* model_;
    int fixedRows_ = 1;
    int fixedCols_ = 0;
    int row_ = 1;
    int col_ = 0;
    int rowSel_ = 1;
    int colSel_ = 0;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    int mergeCells_ = MergeNever;
    int selectionMode_ = SelectionFree;
    bool mergePending_ = false;
    bool fitPending_ = false;
    bool movingCurrent_ = false;
    bool redraw_ = true;
    bool currentPending_ = false;
    std::vector<int> colWidth_;
    std::vector<bool> mergeCol_;
    std::vector<bool> mergeRow_;
};

} // namespace velmo::ui
