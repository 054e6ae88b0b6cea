/*
 * Stores the cells of a grid in one row-major array and presents them to Qt views as a table, with
 * grid row 0 optionally lifted out as the column header. The setters take grid coordinates and
 * change the record, then report through changed() or changedAll(), which subtract headerRows() to
 * reach view rows; data() and flags() add it back. Colours, fonts and pictures sit in a side array
 * of slots that a cell refers to by index, so moving a cell moves its look. Coordinates must
 * already be in range, because at() computes an offset without checking.
 */
#include "flexgridmodel.h"

#include "flexgrid.h"

#include <algorithm>

namespace velmo::ui {

namespace flexgrid_detail {

bool readsAsNumber(const QString& s, double* value)
{
    // Swapping the comma for a point lets "12,5" read as 12.5. A text with both separators fails:
    // "1.234,56" becomes "1.234.56", which is no number. On failure *value keeps what the caller
    // put there.
    bool ok = false;
    QString t = s.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = t.toDouble(&ok);
    if (ok && value)
        *value = v;
    return ok && !t.isEmpty();
}

Qt::Alignment qtAlignment(int code, const QString& text)
{
    switch (code) {
    case FlexGrid::LeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case FlexGrid::LeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case FlexGrid::LeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case FlexGrid::CenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case FlexGrid::CenterCenter: return Qt::AlignCenter;
    case FlexGrid::CenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case FlexGrid::RightTop: return Qt::AlignRight | Qt::AlignTop;
    case FlexGrid::RightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case FlexGrid::RightBottom: return Qt::AlignRight | Qt::AlignBottom;
    default:
        // General and unknown codes end here, so "12,5" goes to the right and "abc" to the left,
        // both centred vertically.
        return (readsAsNumber(text, nullptr) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
}

} // namespace flexgrid_detail

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// ---------------------------------------------------------------- shape

void FlexGridModel::setShape(int rows, int cols)
{
    // Columns go first, so that resizeRows() computes the new array size from the final column
    // count.
    resizeCols(cols);
    resizeRows(rows);
}

void FlexGridModel::resizeRows(int rows)
{
    if (rows == rows_)
        return;
    // The table rows that come or go (none for the heading row alone).
    const int h = headerRows();
    // View rows are grid rows less the header. With a header, going from 2 to 5 rows gives first =
    // 1 and last = 3, three new view rows; going from 0 to 1 gives first = 0 and last = -1, so
    // only the heading row appears and no row signal is sent.
    const int first = std::max(std::min(rows, rows_) - h, 0);
    const int last = std::max(rows, rows_) - h - 1;
    const bool growing = rows > rows_;
    const bool seen = last >= first;
    if (seen) {
        if (growing)
            beginInsertRows(QModelIndex(), first, last);
        else
            beginRemoveRows(QModelIndex(), first, last);
    }
    const size_t size = static_cast<size_t>(rows) * static_cast<size_t>(cols_);
    // The slots must be released while the vanishing records still exist, since resize() destroys
    // the only indexes that lead to them.
    if (!growing)
        dropExtras(size, cells_.size());
    cells_.resize(size);
    rows_ = rows;
    if (seen) {
        if (growing)
            endInsertRows();
        else
            endRemoveRows();
    }
}

void FlexGridModel::resizeCols(int cols)
{
    if (cols == cols_)
        return;
    // A new column count changes where every row starts, so the array is rebuilt instead of
    // resized: from 2 to 3 columns, row 1 moves from offset 2 to offset 3. Only the first `kept`
    // cells of a row survive.
    const size_t kept = static_cast<size_t>(std::min(cols, cols_));
    std::vector<Cell> cells(static_cast<size_t>(rows_) * static_cast<size_t>(cols));
    for (int r = 0; r < rows_; ++r) {
        Cell* from = &at(r, 0);
        std::move(from, from + kept, cells.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(r) * static_cast<size_t>(cols)));
        // These offsets use the old width. Shrinking from 3 columns to 2, row 1 releases the slots
        // of range [5, 6).
        if (cols < cols_)
            dropExtras(static_cast<size_t>(r) * static_cast<size_t>(cols_) + kept,
                       static_cast<size_t>(r + 1) * static_cast<size_t>(cols_));
    }
    if (cols > cols_)
        beginInsertColumns(QModelIndex(), cols_, cols - 1);
    else
        beginRemoveColumns(QModelIndex(), cols, cols_ - 1);
    const bool growing = cols > cols_;
    cells_ = std::move(cells);
    cols_ = cols;
    // Added columns start as General; the others keep their alignment code.
    colAlign_.resize(static_cast<size_t>(cols), FlexGrid::General);
    if (growing)
        endInsertColumns();
    else
        endRemoveColumns();
}

void FlexGridModel::insertRow(int r)
{
    const int h = headerRows();
    // Qt expects view row numbers here, so r must not be the heading row while the header is on.
    beginInsertRows(QModelIndex(), r - h, r - h);
    cells_.insert(cells_.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(r) * static_cast<size_t>(cols_)),
                  static_cast<size_t>(cols_), Cell());
    ++rows_;
    endInsertRows();
}

void FlexGridModel::removeRow(int r)
{
    const int h = headerRows();
    beginRemoveRows(QModelIndex(), r - h, r - h);
    const size_t from = static_cast<size_t>(r) * static_cast<size_t>(cols_);
    const size_t to = from + static_cast<size_t>(cols_);
    // Released before the erase, while the offsets still point at the cells of this row.
    dropExtras(from, to);
    cells_.erase(cells_.begin() + static_cast<ptrdiff_t>(from), cells_.begin() + static_cast<ptrdiff_t>(to));
    --rows_;
    endRemoveRows();
}

void FlexGridModel::setHeader(bool on)
{
    if (on == header_)
        return;
    // With no rows there is no view row to take away or give back, so only the flag changes.
    if (rows_ == 0) {
        header_ = on;
        return;
    }
    // Grid row 0 leaves the table for the header, or comes back to it.
    if (on) {
        // No cell moves in the array. Only the offset between grid and view rows changes, and
        // rowCount() with it, so header_ must flip between the begin and end calls.
        beginRemoveRows(QModelIndex(), 0, 0);
        header_ = true;
        endRemoveRows();
        if (cols_ > 0)
            emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
    } else {
        beginInsertRows(QModelIndex(), 0, 0);
        header_ = false;
        endInsertRows();
    }
}

void FlexGridModel::setFixed(int rows, int cols)
{
    if (rows == fixedRows_ && cols == fixedCols_)
        return;
    fixedRows_ = rows;
    fixedCols_ = cols;
    // Fixed cells differ in colour, default alignment and selectability, so the whole table is
    // announced as changed.
    changedAll();
}

void FlexGridModel::setFixedColors(const QBrush& background, const QBrush& foreground)
{
    fixedBackground_ = background;
    fixedForeground_ = foreground;
    changedAll();
}

// ---------------------------------------------------------------- cells

void FlexGridModel::setText(int r, int c, const QString& text)
{
    at(r, c).text = text;
    changed(r, c);
}

void FlexGridModel::clearTexts()
{
    // Only texts go here; colours, fonts and alignments stay. The pictures below are blanked in
    // place, and their slots remain with their cells.
    for (Cell& cell : cells_)
        cell.text.clear();
    for (int r = headerRows(); r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (at(r, c).extras >= 0)
                extras_[static_cast<size_t>(at(r, c).extras)].picture = QIcon();
    changedAll();
}

// Codes that name no alignment are kept as General, which is how they are drawn.
qint8 FlexGridModel::storedAlignment(int code)
{
    // A code of -1 also becomes General, so it cannot be mistaken for kNoAlignment, and a cell
    // given an alignment cannot return to following its column through here.
    return static_cast<qint8>(code >= FlexGrid::LeftTop && code <= FlexGrid::General ? code : FlexGrid::General);
}

int FlexGridModel::alignment(int r, int c) const
{
    // A cell that was explicitly given General keeps it, even in a fixed row or in a column
    // aligned otherwise.
    const qint8 own = at(r, c).alignment;
    if (own != kNoAlignment)
        return own;
    return fixed(r, c) ? FlexGrid::LeftCenter : colAlign_[static_cast<size_t>(c)];
}

void FlexGridModel::setAlignment(int r, int c, int code)
{
    at(r, c).alignment = storedAlignment(code);
    changed(r, c);
}

void FlexGridModel::setColAlignment(int c, int code, int fromRow)
{
    colAlign_[static_cast<size_t>(c)] = storedAlignment(code);
    // The code is written into the cells as well, replacing any alignment they had of their own.
    // Rows above fromRow are left as they were.
    for (int r = fromRow; r < rows_; ++r)
        at(r, c).alignment = storedAlignment(code);
    changedAll();
}

const FlexGridModel::Extras* FlexGridModel::extrasOf(int r, int c) const
{
    const qint32 i = at(r, c).extras;
    return i < 0 ? nullptr : &extras_[static_cast<size_t>(i)];
}

FlexGridModel::Extras& FlexGridModel::ensureExtras(int r, int c)
{
    // Gives the cell a slot on first use, preferring a released one. The reference returned holds
    // only until extras_ grows, so it must not be kept across another call.
    Cell& cell = at(r, c);
    if (cell.extras < 0) {
        if (freeExtras_.empty()) {
            cell.extras = static_cast<qint32>(extras_.size());
            extras_.emplace_back();
        } else {
            cell.extras = freeExtras_.back();
            freeExtras_.pop_back();
        }
    }
    return extras_[static_cast<size_t>(cell.extras)];
}

void FlexGridModel::dropExtras(size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i) {
        const qint32 x = cells_[i].extras;
        if (x >= 0) {
            // The slot is blanked before it is listed as free, so its next owner starts without
            // old colours or pictures. Setting the cell's index to -1 keeps the same slot from
            // being listed twice.
            extras_[static_cast<size_t>(x)] = Extras();
            freeExtras_.push_back(x);
            cells_[i].extras = -1;
        }
    }
}

void FlexGridModel::setForeColor(int r, int c, const QColor& color)
{
    ensureExtras(r, c).foreground = QBrush(color);
    changed(r, c);
}

void FlexGridModel::setBackColor(int r, int c, const QColor& color)
{
    ensureExtras(r, c).background = QBrush(color);
    changed(r, c);
}

void FlexGridModel::setBold(int r, int c, bool bold)
{
    Extras& x = ensureExtras(r, c);
    // Starts from the cell's own font if it has one, so only the weight changes. Turning bold off
    // still leaves the cell with a font of its own.
    QFont f = x.font.value_or(QFont());
    f.setBold(bold);
    x.font = f;
    changed(r, c);
}

void FlexGridModel::setPicture(int r, int c, const QIcon& picture)
{
    // A cell that already has a slot goes on, so that a null icon replaces its old picture.
    if (picture.isNull() && at(r, c).extras < 0)
        return;
    ensureExtras(r, c).picture = picture;
    changed(r, c);
}

void FlexGridModel::reorderRows(int first, const std::vector<int>& order)
{
    const size_t cols = static_cast<size_t>(cols_);
    // `order` must name each row of the block exactly once, as cells are moved out and a repeated
    // row would come out damaged. With first = 1 and order {3, 1, 2}, old row 3 becomes row 1. The
    // separate buffer keeps rows from being overwritten before they are read.
    std::vector<Cell> moved(order.size() * cols);
    for (size_t i = 0; i < order.size(); ++i) {
        Cell* from = &at(order[i], 0);
        std::move(from, from + cols, moved.begin() + static_cast<ptrdiff_t>(i * cols));
    }
    std::move(moved.begin(), moved.end(),
              cells_.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(first) * cols));
    changedAll();
}

FlexGridCell FlexGridModel::cell(int r, int c) const
{
    const bool asHeader = r < headerRows();
    FlexGridCell out;
    out.text_ = text(r, c);
    out.alignment_ = flexgrid_detail::qtAlignment(alignment(r, c), out.text_);
    // A role without a value converts to a default brush, so a heading row cell without its own
    // colours does not report the fixed colours.
    out.foreground_ = cellData(r, c, Qt::ForegroundRole, asHeader).value<QBrush>();
    out.background_ = cellData(r, c, Qt::BackgroundRole, asHeader).value<QBrush>();
    if (const Extras* x = extrasOf(r, c)) {
        out.font_ = x->font.value_or(QFont());
        out.icon_ = x->picture;
    }
    return out;
}

// ---------------------------------------------------------------- notifications

void FlexGridModel::setQuiet(bool on)
{
    // The flag must drop before changedAll() runs, or that call would only mark the state stale
    // again.
    quiet_ = on;
    if (!on && stale_)
        changedAll();
}

void FlexGridModel::changed(int r, int c)
{
    if (quiet_) {
        stale_ = true;
        return;
    }
    // A heading cell is no view row, so its change is reported as header section c; others are
    // reported at row r - h.
    const int h = headerRows();
    if (r < h) {
        emit headerDataChanged(Qt::Horizontal, c, c);
    } else {
        const QModelIndex i = index(r - h, c);
        emit dataChanged(i, i);
    }
}

void FlexGridModel::changedAll()
{
    if (quiet_) {
        stale_ = true;
        return;
    }
    stale_ = false;
    // An empty table has no valid corner indexes to announce.
    if (rowCount() > 0 && cols_ > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, cols_ - 1));
    if (header_ && cols_ > 0)
        emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
}

// ---------------------------------------------------------------- the view's interface

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    // The maximum covers a header that is switched on while there are no rows, which would
    // otherwise give -1. Cells have no children, hence 0 under a valid parent.
    return parent.isValid() ? 0 : std::max(rows_ - headerRows(), 0);
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols_;
}

QVariant FlexGridModel::cellData(int r, int c, int role, bool asHeader) const
{
    const Extras* x = extrasOf(r, c);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(r, c);
    case Qt::TextAlignmentRole:
        return static_cast<int>(flexgrid_detail::qtAlignment(alignment(r, c), text(r, c)));
    case Qt::ForegroundRole:
        // The cell's own colour wins, then the fixed colours, then an empty value that leaves the
        // choice to the view. The heading row skips the middle step.
        if (x && x->foreground)
            return *x->foreground;
        return !asHeader && fixed(r, c) ? QVariant(fixedForeground_) : QVariant();
    case Qt::BackgroundRole:
        if (x && x->background)
            return *x->background;
        return !asHeader && fixed(r, c) ? QVariant(fixedBackground_) : QVariant();
    case Qt::FontRole:
        return x && x->font ? QVariant(*x->font) : QVariant();
    case Qt::DecorationRole:
        return x && !x->picture.isNull() ? QVariant(x->picture) : QVariant();
    default:
        return QVariant();
    }
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= cols_)
        return QVariant();
    return cellData(index.row() + headerRows(), index.column(), role, false);
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (!header_ || rows_ == 0 || section < 0 || section >= cols_)
        return QVariant();
    return cellData(0, section, role, true);
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No cell is ever flagged editable, and fixed cells are not selectable either.
    if (fixed(index.row() + headerRows(), index.column()))
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace velmo::ui
