/*
 * Presents a QTableView as a grid whose row numbers include the fixed rows, with a current cell, a
 * selection, column widths, merged cells and sorting. Texts and cell formats live in the model;
 * the grid keeps the current cell, the widths and the merge flags. When there are fixed rows, row
 * 0 is drawn by the horizontal header, so each step between grid rows and table rows adds or
 * subtracts headerRows(). Changes to texts or shape only schedule the rebuilding of merges and the
 * fitting of columns, which run later from the event loop. Moves made by code and moves made in
 * the view meet in row_, col_, rowSel_ and colSel_, and movingCurrent_ keeps the first from being
 * reported as the second.
 */
#include "flexgrid.h"

#include "columns.h"
#include "platform/variant/variant.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QItemSelectionModel>

#include <algorithm>
#include <numeric>

namespace velmo::ui {

namespace flexgrid_detail {

// 960 / 15 = 64 pixels, before textTwipsToPixels widens it for the font.
constexpr int kDefaultColTwips = 960;

// For a row or column number that does not exist; invalidValue() is for sizes and for the
// positions given to addItem and removeItem.
[[noreturn]] void outOfRange()
{
    throw RuntimeError(381, QStringLiteral("Subscript out of range"));
}

[[noreturn]] void invalidValue()
{
    throw RuntimeError(380, QStringLiteral("Invalid property value"));
}

// The order of two cell texts under a sort code: < 0, 0 or > 0 (ascending form).
int compareTexts(const QString& a, const QString& b, int how)
{
    switch (how) {
    case FlexGrid::GenericAscending:
    case FlexGrid::GenericDescending: {
        // Two numbers compare by value, so "9" comes before "10"; if either is not a number both
        // compare as text, where "10" comes before "9".
        double x = 0, y = 0;
        if (readsAsNumber(a, &x) && readsAsNumber(b, &y))
            return x < y ? -1 : (x > y ? 1 : 0);
        return a.compare(b, Qt::CaseInsensitive);
    }
    case FlexGrid::NumericAscending:
    case FlexGrid::NumericDescending: {
        double x = 0, y = 0;
        readsAsNumber(a, &x);
        readsAsNumber(b, &y);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FlexGrid::StringNoCaseAscending:
    case FlexGrid::StringNoCaseDescending:
        return a.compare(b, Qt::CaseInsensitive);
    default:
        return a.compare(b, Qt::CaseSensitive);
    }
}

bool descending(int how)
{
    return how == FlexGrid::GenericDescending || how == FlexGrid::NumericDescending
        || how == FlexGrid::StringNoCaseDescending || how == FlexGrid::StringDescending;
}

} // namespace flexgrid_detail

namespace fd = flexgrid_detail;

FlexGrid::FlexGrid(const QString& name, QWidget* parent) :
    QTableView(parent), model_(new FlexGridModel(this))
{
    setObjectName(name);
    setModel(model_);
    model_->setFixedColors(palette().button(), palette().buttonText());
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setMinimumSectionSize(1);
    // Compact rows of one line of text, as the grids of the forms are drawn.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setCols(2);
    setRows(2);
    model_->setHeader(fixedRows_ > 0);
    model_->setFixed(fixedRows_, fixedCols_);

    connect(model_, &QAbstractItemModel::dataChanged, this, &FlexGrid::scheduleFit);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &FlexGrid::scheduleFit);
    connect(model_, &QAbstractItemModel::modelReset, this, &FlexGrid::scheduleFit);
    // The view moved the current cell. The index counts table rows, so with one header row table
    // row 2 becomes grid row 3. The selection shrinks to that cell before the signals go out, so
    // handlers read the new position. Moves made by showCurrent are skipped, as is an index that
    // points at no cell.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        const int r = current.row();
        const int c = current.column();
        if (movingCurrent_ || r < 0 || c < 0)
            return;
        row_ = rowSel_ = r + headerRows();
        col_ = colSel_ = c;
        emit RowColChange();
        emit EnterCell();
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (movingCurrent_)
            return;
        const QItemSelection ranges = selectionModel()->selection();
        if (!ranges.isEmpty()) {
            const QItemSelectionRange& s = ranges.first();
            // The current cell is one corner of the range and the selection end is the opposite
            // one. With one header row and row_ 3 the anchor is table row 2; a range over table
            // rows 0 to 2 has its top elsewhere, so rowSel_ becomes 0 + 1 = 1.
            const int anchorRow = row_ - headerRows();
            rowSel_ = (s.top() == anchorRow ? s.bottom() : s.top()) + headerRows();
            colSel_ = s.left() == col_ ? s.right() : s.left();
        }
        emit SelChange();
    });
    // The header is a widget of its own, so its clicks do not reach mouseReleaseEvent; they are
    // reported here as clicks on row 0.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        mouseRow_ = 0;
        mouseCol_ = c;
        emit Click();
    });
}

int FlexGrid::headerRows() const
{
    return model_->headerRows();
}

// ---------------------------------------------------------------- shape

void FlexGrid::setRows(int n)
{
    if (n < fixedRows_ || n < 0)
        fd::invalidValue();
    model_->setShape(n, cols());
    // Keeps the current row inside the grid: with row_ 4, going down to 3 rows gives 2. With no
    // rows left it stays 0, which hasCurrent() then answers as no current cell.
    if (row_ >= n)
        row_ = rowSel_ = std::max(n - 1, 0);
    scheduleMerges();
}

void FlexGrid::setCols(int n)
{
    if (n < fixedCols_ || n < 0)
        fd::invalidValue();
    model_->setShape(rows(), n);
    // Both vectors must be as long as the column count before applyWidth and updateMerges index
    // them. New columns start at -1, the mark of the default width, and do not merge.
    colWidth_.resize(static_cast<size_t>(n), -1);
    mergeCol_.resize(static_cast<size_t>(n), false);
    horizontalHeader()->setVisible(fixedRows_ > 0);
    for (int c = 0; c < n; ++c)
        applyWidth(c);
    if (col_ >= n)
        col_ = colSel_ = std::max(n - 1, 0);
    scheduleMerges();
}

void FlexGrid::setFixedRows(int n)
{
    if (n < 0 || n > rows())
        fd::invalidValue();
    fixedRows_ = n;
    // Row 0 moves into the column header, or back into the table, with its cells.
    model_->setHeader(n > 0);
    model_->setFixed(fixedRows_, fixedCols_);
    horizontalHeader()->setVisible(fixedRows_ > 0);
    scheduleMerges();
}

void FlexGrid::setFixedCols(int n)
{
    if (n < 0 || n > cols())
        fd::invalidValue();
    fixedCols_ = n;
    model_->setFixed(fixedRows_, fixedCols_);
}

// ---------------------------------------------------------------- cells

void FlexGrid::checkCell(int r, int c) const
{
    if (r < 0 || r >= rows() || c < 0 || c >= cols())
        fd::outOfRange();
}

// False in a grid without rows or columns, where row_ or col_ is still 0; the setters of the
// current cell's format then do nothing.
bool FlexGrid::hasCurrent() const
{
    return row_ < rows() && col_ < cols();
}

QString FlexGrid::textMatrix(int r, int c) const
{
    checkCell(r, c);
    return model_->text(r, c);
}

void FlexGrid::setTextMatrix(int r, int c, const QString& text)
{
    checkCell(r, c);
    model_->setText(r, c, text);
    scheduleMerges();
}

// Takes a table row, not counting the header, unlike textMatrix, which takes a grid row. A
// position outside the table answers nothing instead of throwing.
std::optional<FlexGridCell> FlexGrid::item(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= cols())
        return std::nullopt;
    return model_->cell(row + headerRows(), column);
}

std::optional<FlexGridCell> FlexGrid::horizontalHeaderItem(int column) const
{
    if (headerRows() == 0 || column < 0 || column >= cols())
        return std::nullopt;
    return model_->cell(0, column);
}

// ---------------------------------------------------------------- current cell

void FlexGrid::setRow(int r)
{
    if (r < 0 || r >= rows())
        fd::outOfRange();
    const bool changed = r != row_;
    // Moving the row drops the extension over rows but leaves colSel_ as it was. The display is
    // refreshed even when the row is the same, because rowSel_ may have changed; RowColChange is
    // raised only for a real move.
    row_ = rowSel_ = r;
    showCurrent();
    if (changed)
        emit RowColChange();
}

void FlexGrid::setCol(int c)
{
    if (c < 0 || c >= cols())
        fd::outOfRange();
    const bool changed = c != col_;
    col_ = colSel_ = c;
    showCurrent();
    if (changed)
        emit RowColChange();
}

void FlexGrid::setRowSel(int r)
{
    if (r < 0 || r >= rows())
        fd::outOfRange();
    // Moves only the far end of the selection. No signal follows, since showCurrent mutes the
    // handlers of the selection model.
    rowSel_ = r;
    showCurrent();
}

void FlexGrid::setColSel(int c)
{
    if (c < 0 || c >= cols())
        fd::outOfRange();
    colSel_ = c;
    showCurrent();
}

void FlexGrid::setRedraw(bool on)
{
    redraw_ = on;
    setUpdatesEnabled(on);
    // Cell changes made meanwhile reach the view at once.
    model_->setQuiet(!on);
    if (on && currentPending_)
        showCurrent();
}

void FlexGrid::showCurrent()
{
    // While redraw is off the move is only noted, and setRedraw(true) shows the last position
    // once, however many moves were made.
    currentPending_ = !redraw_;
    if (!redraw_)
        return;
    // From here until the flag is cleared the handlers connected in the constructor ignore the
    // selection model, so a move by code does not raise EnterCell or SelChange.
    movingCurrent_ = true;
    const int h = headerRows();
    clearSelection();
    // A current cell in the header row has no index in the table: the selection is then left
    // empty.
    if (row_ >= h && row_ < rows() && col_ < cols()) {
        selectionModel()->setCurrentIndex(model_->index(row_ - h, col_), QItemSelectionModel::NoUpdate);
        // The range is cut at the first table row. With one header row, row_ 3 and rowSel_ 0, the
        // top is max(0, 1) - 1 = 0 and the bottom 3 - 1 = 2.
        const int top = std::max(std::min(row_, rowSel_), h) - h;
        const int bottom = std::max(row_, rowSel_) - h;
        const int left = std::min(col_, colSel_);
        const int right = std::max(col_, colSel_);
        if (bottom >= 0)
            selectionModel()->select(QItemSelection(model_->index(top, left), model_->index(bottom, right)),
                                     QItemSelectionModel::Select);
    }
    movingCurrent_ = false;
}

int FlexGrid::topRow() const
{
    // rowAt answers -1 when the table has no row at its top edge; the first row below the header
    // is then given.
    const int r = rowAt(0);
    return (r < 0 ? 0 : r) + headerRows();
}

void FlexGrid::setTopRow(int r)
{
    if (r < 0 || r >= rows())
        fd::outOfRange();
    if (r >= headerRows())
        scrollTo(model_->index(r - headerRows(), 0), QAbstractItemView::PositionAtTop);
}

int FlexGrid::cellAlignment() const
{
    // Without a current cell the answer falls back to the alignment of the column, or to General
    // if there is no such column either.
    if (!hasCurrent())
        return cols() > col_ ? model_->colAlignment(col_) : General;
    return model_->alignment(row_, col_);
}

void FlexGrid::setCellAlignment(int alignment)
{
    if (hasCurrent())
        model_->setAlignment(row_, col_, alignment);
}

void FlexGrid::setCellForeColor(const QColor& color)
{
    if (hasCurrent())
        model_->setForeColor(row_, col_, color);
}

void FlexGrid::setCellBackColor(const QColor& color)
{
    if (hasCurrent())
        model_->setBackColor(row_, col_, color);
}

void FlexGrid::setCellFontBold(bool bold)
{
    if (hasCurrent())
        model_->setBold(row_, col_, bold);
}

void FlexGrid::setCellPicture(const QIcon& picture)
{
    if (hasCurrent())
        model_->setPicture(row_, col_, picture);
}

// ---------------------------------------------------------------- columns and rows

int FlexGrid::colAlignment(int c) const
{
    if (c < 0 || c >= cols())
        fd::outOfRange();
    return model_->colAlignment(c);
}

void FlexGrid::setColAlignment(int c, int alignment)
{
    if (c < 0 || c >= cols())
        fd::outOfRange();
    model_->setColAlignment(c, alignment, std::max(fixedRows_, headerRows()));
}

int FlexGrid::colWidth(int c) const
{
    if (c < 0 || c >= cols())
        fd::outOfRange();
    const int w = colWidth_[static_cast<size_t>(c)];
    // Answers the width that was set, not the pixels shown, which also depend on the font.
    // rowHeight, in contrast, measures the row as drawn.
    return w < 0 ? fd::kDefaultColTwips : w;
}

void FlexGrid::setColWidth(int c, int twips)
{
    if (c < 0 || c >= cols())
        fd::outOfRange();
    // Any negative width is stored as -1, the default; 0 is kept and hides the column.
    colWidth_[static_cast<size_t>(c)] = twips < 0 ? -1 : twips;
    applyWidth(c);
}

void FlexGrid::applyWidth(int c)
{
    const int w = colWidth_[static_cast<size_t>(c)];
    // A width of 0 hides the column without a pixel width being set; any other width shows it
    // again, so a hidden column returns with setColWidth alone.
    setColumnHidden(c, w == 0);
    if (w != 0) {
        setColumnWidth(c, textTwipsToPixels(w < 0 ? fd::kDefaultColTwips : w, fontMetrics()));
        scheduleFit();
    }
    // The grid asks for the width of its columns: its window's layout reads it again.
    updateGeometry();
}

QSize FlexGrid::sizeHint() const
{
    return columns::sizeHint(*this, QTableView::sizeHint(), cols());
}

void FlexGrid::scheduleFit()
{
    if (fitPending_)
        return;
    // Many changes in a row, such as filling the grid cell by cell, lead to a single fit once
    // control is back in the event loop.
    fitPending_ = true;
    QMetaObject::invokeMethod(this, &FlexGrid::fitValueColumns, Qt::QueuedConnection);
}

void FlexGrid::fitValueColumns()
{
    // Cleared first, so that a change arriving during the fit can schedule another. The rows
    // passed on are grid rows, as textMatrix expects, starting below the fixed ones.
    fitPending_ = false;
    columns::fitValueColumns(*this, cols(), fixedRows_, rows(), [this](int r, int c) { return textMatrix(r, c); });
}

int FlexGrid::rowHeight(int r) const
{
    if (r < 0 || r >= rows())
        fd::outOfRange();
    const int px = r < headerRows() ? horizontalHeader()->height()
                                    : QTableView::rowHeight(r - headerRows());
    return pixelsToTwips(px);
}

void FlexGrid::setRowHeight(int r, int twips)
{
    if (r < 0 || r >= rows())
        fd::outOfRange();
    if (r < headerRows())
        horizontalHeader()->setFixedHeight(twipsToPixels(twips));
    else
        QTableView::setRowHeight(r - headerRows(), twipsToPixels(twips));
}

void FlexGrid::addItem(const QString& text, int index)
{
    // A negative index appends, as does an index equal to rows(); an index among the fixed rows is
    // refused.
    int r = index < 0 ? rows() : index;
    if (r < fixedRows_ || r > rows())
        fd::invalidValue();
    model_->insertRow(r);
    // Each tab starts the next column: "A", tab, tab, "C" fills columns 0 and 2 and leaves column
    // 1 as inserted. Parts beyond the last column are dropped.
    const QStringList parts = text.split(QLatin1Char('\t'));
    for (int c = 0; c < cols() && c < parts.size(); ++c)
        if (!parts.at(c).isEmpty())
            model_->setText(r, c, parts.at(c));
    scheduleMerges();
}

void FlexGrid::removeItem(int index)
{
    if (index < fixedRows_ || index >= rows())
        fd::invalidValue();
    // At least one row below the fixed ones must remain: with 1 fixed row and 2 rows in all, 2 - 1
    // = 1 and the removal is refused. This also keeps rows() - 1 below from going negative.
    if (rows() - fixedRows_ <= 1)
        throw RuntimeError(30015, QStringLiteral("Cannot remove last non-fixed row"));
    model_->removeRow(index);
    if (row_ >= rows())
        row_ = rowSel_ = rows() - 1;
    scheduleMerges();
}

void FlexGrid::clear()
{
    model_->clearTexts();
    scheduleMerges();
}

// ---------------------------------------------------------------- merging

void FlexGrid::setMergeCells(int mode)
{
    mergeCells_ = mode;
    scheduleMerges();
}

bool FlexGrid::mergeCol(int c) const
{
    if (c < 0 || c >= cols())
        fd::outOfRange();
    return mergeCol_[static_cast<size_t>(c)];
}

void FlexGrid::setMergeCol(int c, bool on)
{
    if (c < 0 || c >= cols())
        fd::outOfRange();
    mergeCol_[static_cast<size_t>(c)] = on;
    scheduleMerges();
}

bool FlexGrid::mergeRow(int r) const
{
    if (r < 0 || r >= rows())
        fd::outOfRange();
    // The vector grows only as far as the highest row ever set, so a row past its end counts as
    // not merging.
    return static_cast<size_t>(r) < mergeRow_.size() && mergeRow_[static_cast<size_t>(r)];
}

void FlexGrid::setMergeRow(int r, bool on)
{
    if (r < 0 || r >= rows())
        fd::outOfRange();
    if (mergeRow_.size() <= static_cast<size_t>(r))
        mergeRow_.resize(static_cast<size_t>(r) + 1, false);
    mergeRow_[static_cast<size_t>(r)] = on;
    scheduleMerges();
}

void FlexGrid::scheduleMerges()
{
    if (mergePending_)
        return;
    // Like scheduleFit, gathers many changes into one rebuild; until it runs, the spans on screen
    // are those of the previous texts.
    mergePending_ = true;
    QMetaObject::invokeMethod(this, &FlexGrid::updateMerges, Qt::QueuedConnection);
}

void FlexGrid::updateMerges()
{
    mergePending_ = false;
    // The spans are rebuilt from nothing each time, so runs that no longer hold leave no trace.
    clearSpans();
    if (mergeCells_ == MergeNever)
        return;
    const int h = headerRows();
    const bool restrictColumns =
        mergeCells_ == MergeRestrictColumns || mergeCells_ == MergeRestrictAll;
    const bool restrictRows = mergeCells_ == MergeRestrictRows || mergeCells_ == MergeRestrictAll;
    // Vertical merges: runs of equal texts in a merging column; restricted, a run also
    // breaks where the run of the merging column to its left breaks.
    const FlexGridModel& m = *model_;
    // Indexed by grid row: true where a new run starts in a column already passed. It is carried
    // from column to column, and read only when columns are restricted.
    std::vector<bool> breakBefore(static_cast<size_t>(rows()), false);
    for (int c = 0; c < cols(); ++c) {
        if (!mergeCol_[static_cast<size_t>(c)]) {
            // Under restriction, a column that does not merge breaks at each row, so no column to
            // its right can merge until the breaks would allow it, and they are not taken back.
            if (restrictColumns)
                std::fill(breakBefore.begin(), breakBefore.end(), true);
            continue;
        }
        int start = h;
        // Goes one past the last row to close the final run; that test comes first, so neither the
        // text nor breakBefore is read beyond the end. Rows 1 to 4 holding A, A, A, B with one
        // header row give a span of 3 from table row 0, then a lone B. In a restricted column to
        // the right, four equal texts also break before row 4.
        for (int r = h + 1; r <= rows(); ++r) {
            const bool ends = r == rows() || m.text(r, c) != m.text(start, c)
                || (restrictColumns && breakBefore[static_cast<size_t>(r)]);
            if (!ends)
                continue;
            // Runs of empty cells are not joined, but they still mark a break for the columns to
            // the right.
            if (r - start > 1 && !m.text(start, c).isEmpty())
                setSpan(start - h, c, r - start, 1);
            if (r < rows())
                breakBefore[static_cast<size_t>(r)] = true;
            start = r;
        }
    }
    // Horizontal merges in merging rows.
    for (int r = h; r < rows(); ++r) {
        if (!mergeRow(r))
            continue;
        int start = 0;
        for (int c = 1; c <= cols(); ++c) {
            // When rows are restricted, a run does not cross from the fixed columns into the
            // others.
            const bool ends = c == cols() || m.text(r, c) != m.text(r, start)
                || (restrictRows && c == fixedCols_);
            if (!ends)
                continue;
            // A run whose first cell already belongs to a vertical merge is left alone, so the
            // vertical merge takes precedence there.
            if (c - start > 1 && !m.text(r, start).isEmpty() && rowSpan(r - h, start) == 1)
                setSpan(r - h, start, 1, c - start);
            start = c;
        }
    }
}

// ---------------------------------------------------------------- sorting

void FlexGrid::setSort(int how)
{
    if (how == SortNone || rows() - fixedRows_ < 2)
        return;
    // With more than one fixed row, those after the first are table rows, and they too must keep
    // their place.
    const int first = std::max(fixedRows_, headerRows());
    // The selected columns are the sort keys, taken left to right whichever end is current: col_ 3
    // and colSel_ 1 sort by 1, then 2, then 3.
    const int keyFrom = std::min(col_, colSel_);
    const int keyTo = std::max(col_, colSel_);
    checkCell(first, keyTo);

    // Holds present row numbers in their new order: rows 1, 2, 3 with texts 10, 9, 9 in ascending
    // generic order give 2, 3, 1.
    std::vector<int> order(static_cast<size_t>(rows() - first));
    std::iota(order.begin(), order.end(), first);
    const bool desc = fd::descending(how);
    const FlexGridModel& m = *model_;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int c = keyFrom; c <= keyTo; ++c) {
            const int cmp = fd::compareTexts(m.text(a, c), m.text(b, c), how);
            if (cmp != 0)
                return desc ? cmp > 0 : cmp < 0;
        }
        return false;
    });
    model_->reorderRows(first, order);
    scheduleMerges();
}

void FlexGrid::setFlexSelectionMode(int mode)
{
    selectionMode_ = mode;
    switch (mode) {
    case SelectionByRow: setSelectionBehavior(QAbstractItemView::SelectRows); break;
    case SelectionByColumn: setSelectionBehavior(QAbstractItemView::SelectColumns); break;
    default: setSelectionBehavior(QAbstractItemView::SelectItems); break;
    }
}

// ---------------------------------------------------------------- events

void FlexGrid::keyPressEvent(QKeyEvent* e)
{
    KeyHandlers h;
    h.keyDown = [this](int& code, int shift) { emit KeyDown(code, shift); };
    h.keyPress = [this](int& ascii) { emit KeyPress(ascii); };
    // The table's own handling, such as moving with the arrows, comes after the handlers and only
    // for a key they leave. The call names QTableView, since a plain one would come back here.
    routeKey(*this, *e, h, [this](QKeyEvent& ev) { QTableView::keyPressEvent(&ev); });
}

void FlexGrid::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    if (isFocusMove(*e))
        emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* e)
{
    QTableView::focusOutEvent(e);
    if (isFocusMove(*e))
        emit LostFocus();
}

void FlexGrid::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    const int r = rowAt(p.y());
    // Recorded before the base class moves the current cell, so that handlers of RowColChange and
    // EnterCell already find the pressed cell. A press below the last row gives -1.
    mouseRow_ = r < 0 ? -1 : r + headerRows();
    mouseCol_ = columnAt(p.x());
    QTableView::mousePressEvent(e);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    // Raised after the base class, when the selection has settled. A left double click raises
    // Click, DblClick and Click again, as its second release also arrives here.
    if (e->button() == Qt::LeftButton)
        emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableView::mouseDoubleClickEvent(e);
    emit DblClick();
}

} // namespace velmo::ui
