#include "flexgrid.h"

#include "platform/variant/variant.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>

namespace velmo::ui {

namespace flexgrid_detail {

constexpr int kAlignRole = Qt::UserRole + 7;
constexpr int kFixedRole = Qt::UserRole + 8;
constexpr int kDefaultColTwips = 960;

[[noreturn]] void outOfRange()
{
    throw RuntimeError(381, QStringLiteral("Subscript out of range"));
}

[[noreturn]] void invalidValue()
{
    throw RuntimeError(380, QStringLiteral("Invalid property value"));
}

bool readsAsNumber(const QString& s, double* value)
{
    bool ok = false;
    QString t = s.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = t.toDouble(&ok);
    if (ok && value)
        *value = v;
    return ok && !t.isEmpty();
}

// The order of two cell texts under a sort code: < 0, 0 or > 0 (ascending form).
int compareTexts(const QString& a, const QString& b, int how)
{
    switch (how) {
    case FlexGrid::GenericAscending:
    case FlexGrid::GenericDescending: {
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

FlexGrid::FlexGrid(const QString& name, QWidget* parent) : QTableWidget(parent)
{
    setObjectName(name);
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

    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        if (movingCurrent_ || r < 0 || c < 0)
            return;
        row_ = rowSel_ = r + headerRows();
        col_ = colSel_ = c;
        emit RowColChange();
        emit EnterCell();
    });
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
        if (movingCurrent_)
            return;
        const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
        if (!ranges.isEmpty()) {
            const QTableWidgetSelectionRange& s = ranges.first();
            const int anchorRow = row_ - headerRows();
            rowSel_ = (s.topRow() == anchorRow ? s.bottomRow() : s.topRow()) + headerRows();
            colSel_ = s.leftColumn() == col_ ? s.rightColumn() : s.leftColumn();
        }
        emit SelChange();
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        mouseRow_ = 0;
        mouseCol_ = c;
        emit Click();
    });
}

// ---------------------------------------------------------------- shape

int FlexGrid::rows() const
{
    return rowCount() + headerRows();
}

void FlexGrid::setRows(int n)
{
    if (n < fixedRows_ || n < 0)
        fd::invalidValue();
    const int old = rows();
    setRowCount(n - headerRows());
    for (int r = old; r < n; ++r)
        if (r >= headerRows())
            for (int c = 0; c < cols(); ++c)
                if (r < fixedRows_ || c < fixedCols_)
                    ensureCell(r, c);
    if (row_ >= n)
        row_ = rowSel_ = std::max(n - 1, 0);
    scheduleMerges();
}

void FlexGrid::setCols(int n)
{
    if (n < fixedCols_ || n < 0)
        fd::invalidValue();
    setColumnCount(n);
    colWidth_.resize(static_cast<size_t>(n), -1);
    colAlign_.resize(static_cast<size_t>(n), General);
    mergeCol_.resize(static_cast<size_t>(n), false);
    ensureHeaderItems();
    for (int c = 0; c < n; ++c)
        applyWidth(c);
    restyleFixed();
    if (col_ >= n)
        col_ = colSel_ = std::max(n - 1, 0);
    scheduleMerges();
}

void FlexGrid::setFixedRows(int n)
{
    if (n < 0 || n > rows())
        fd::invalidValue();
    const int oldHeader = headerRows();
    const int newHeader = n > 0 ? 1 : 0;
    if (oldHeader == 0 && newHeader == 1) {
        // Row 0 moves into the column header.
        QStringList texts;
        for (int c = 0; c < cols(); ++c)
            texts << textMatrix(0, c);
        removeRow(0);
        fixedRows_ = n;
        ensureHeaderItems();
        for (int c = 0; c < cols(); ++c)
            horizontalHeaderItem(c)->setText(texts.at(c));
    } else if (oldHeader == 1 && newHeader == 0) {
        QStringList texts;
        for (int c = 0; c < cols(); ++c)
            texts << textMatrix(0, c);
        insertRow(0);
        fixedRows_ = 0;
        for (int c = 0; c < cols(); ++c)
            if (!texts.at(c).isEmpty())
                ensureCell(0, c)->setText(texts.at(c));
    } else {
        fixedRows_ = n;
    }
    horizontalHeader()->setVisible(fixedRows_ > 0);
    restyleFixed();
    scheduleMerges();
}

void FlexGrid::setFixedCols(int n)
{
    if (n < 0 || n > cols())
        fd::invalidValue();
    fixedCols_ = n;
    restyleFixed();
}

void FlexGrid::ensureHeaderItems()
{
    for (int c = 0; c < columnCount(); ++c) {
        if (!horizontalHeaderItem(c)) {
            auto* h = new QTableWidgetItem(QString());
            h->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            setHorizontalHeaderItem(c, h);
        }
    }
    horizontalHeader()->setVisible(fixedRows_ > 0);
}

void FlexGrid::styleCell(QTableWidgetItem* item, int r, int c) const
{
    const bool fixed = r < fixedRows_ || c < fixedCols_;
    if (fixed) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(palette().button());
        item->setForeground(palette().buttonText());
        item->setData(fd::kFixedRole, true);
    } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (item->data(fd::kFixedRole).toBool()) {
            item->setBackground(QBrush());
            item->setForeground(QBrush());
            item->setData(fd::kFixedRole, false);
        }
    }
}

void FlexGrid::restyleFixed()
{
    for (int r = headerRows(); r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) {
            if (r < fixedRows_ || c < fixedCols_)
                ensureCell(r, c);
            else if (QTableWidgetItem* it = cell(r, c))
                styleCell(it, r, c);
        }
}

// ---------------------------------------------------------------- cells

void FlexGrid::checkCell(int r, int c) const
{
    if (r < 0 || r >= rows() || c < 0 || c >= cols())
        fd::outOfRange();
}

QTableWidgetItem* FlexGrid::cell(int r, int c) const
{
    if (r < headerRows())
        return horizontalHeaderItem(c);
    return item(r - headerRows(), c);
}

QTableWidgetItem* FlexGrid::ensureCell(int r, int c)
{
    if (r < headerRows()) {
        ensureHeaderItems();
        return horizontalHeaderItem(c);
    }
    QTableWidgetItem* it = item(r - headerRows(), c);
    if (!it) {
        it = new QTableWidgetItem();
        styleCell(it, r, c);
        const bool fixed = r < fixedRows_ || c < fixedCols_;
        applyAlignment(it, fixed ? LeftCenter : colAlign_[static_cast<size_t>(c)]);
        const bool blocked = signalsBlocked();
        blockSignals(true);
        setItem(r - headerRows(), c, it);
        blockSignals(blocked);
    }
    return it;
}

QString FlexGrid::textMatrix(int r, int c) const
{
    checkCell(r, c);
    const QTableWidgetItem* it = cell(r, c);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int r, int c, const QString& text)
{
    checkCell(r, c);
    QTableWidgetItem* it = ensureCell(r, c);
    it->setText(text);
    if (it->data(fd::kAlignRole).toInt() == General)
        applyAlignment(it, General);
    scheduleMerges();
}

void FlexGrid::applyAlignment(QTableWidgetItem* item, int alignment) const
{
    item->setData(fd::kAlignRole, alignment);
    Qt::Alignment a;
    switch (alignment) {
    case LeftTop: a = Qt::AlignLeft | Qt::AlignTop; break;
    case LeftCenter: a = Qt::AlignLeft | Qt::AlignVCenter; break;
    case LeftBottom: a = Qt::AlignLeft | Qt::AlignBottom; break;
    case CenterTop: a = Qt::AlignHCenter | Qt::AlignTop; break;
    case CenterCenter: a = Qt::AlignCenter; break;
    case CenterBottom: a = Qt::AlignHCenter | Qt::AlignBottom; break;
    case RightTop: a = Qt::AlignRight | Qt::AlignTop; break;
    case RightCenter: a = Qt::AlignRight | Qt::AlignVCenter; break;
    case RightBottom: a = Qt::AlignRight | Qt::AlignBottom; break;
    default:
        a = (fd::readsAsNumber(item->text(), nullptr) ? Qt::AlignRight : Qt::AlignLeft)
            | Qt::AlignVCenter;
        break;
    }
    item->setTextAlignment(a);
}

// ---------------------------------------------------------------- current cell

void FlexGrid::setRow(int r)
{
    if (r < 0 || r >= rows())
        fd::outOfRange();
    const bool changed = r != row_;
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
    if (on && currentPending_)
        showCurrent();
}

void FlexGrid::showCurrent()
{
    currentPending_ = !redraw_;
    if (!redraw_)
        return;
    movingCurrent_ = true;
    const int h = headerRows();
    clearSelection();
    if (row_ >= h && row_ < rows() && col_ < cols()) {
        setCurrentCell(row_ - h, col_, QItemSelectionModel::NoUpdate);
        const int top = std::max(std::min(row_, rowSel_), h) - h;
        const int bottom = std::max(row_, rowSel_) - h;
        const int left = std::min(col_, colSel_);
        const int right = std::max(col_, colSel_);
        if (bottom >= 0)
            setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
    }
    movingCurrent_ = false;
}

int FlexGrid::topRow() const
{
    const int r = rowAt(0);
    return (r < 0 ? 0 : r) + headerRows();
}

void FlexGrid::setTopRow(int r)
{
    if (r < 0 || r >= rows())
        fd::outOfRange();
    if (r >= headerRows())
        scrollToItem(ensureCell(r, 0), QAbstractItemView::PositionAtTop);
}

int FlexGrid::cellAlignment() const
{
    const QTableWidgetItem* it = cell(row_, col_);
    return it ? it->data(fd::kAlignRole).toInt() : colAlign_[static_cast<size_t>(col_)];
}

void FlexGrid::setCellAlignment(int alignment)
{
    applyAlignment(ensureCell(row_, col_), alignment);
}

void FlexGrid::setCellForeColor(const QColor& color)
{
    ensureCell(row_, col_)->setForeground(QBrush(color));
}

void FlexGrid::setCellBackColor(const QColor& color)
{
    ensureCell(row_, col_)->setBackground(QBrush(color));
}

void FlexGrid::setCellFontBold(bool bold)
{
    QTableWidgetItem* it = ensureCell(row_, col_);
    QFont f = it->font();
    f.setBold(bold);
    it->setFont(f);
}

void FlexGrid::setCellPicture(const QIcon& picture)
{
    QTableWidgetItem* it = cell(row_, col_);
    if (!it && picture.isNull())
        return;
    ensureCell(row_, col_)->setIcon(picture);
}

// ---------------------------------------------------------------- columns and rows

int FlexGrid::colAlignment(int c) const
{
    if (c < 0 || c >= cols())
        fd::outOfRange();
    return colAlign_[static_cast<size_t>(c)];
}

void FlexGrid::setColAlignment(int c, int alignment)
{
    if (c < 0 || c >= cols())
        fd::outOfRange();
    colAlign_[static_cast<size_t>(c)] = alignment;
    for (int r = std::max(fixedRows_, headerRows()); r < rows(); ++r)
        if (QTableWidgetItem* it = cell(r, c))
            applyAlignment(it, alignment);
}

int FlexGrid::colWidth(int c) const
{
    if (c < 0 || c >= cols())
        fd::outOfRange();
    const int w = colWidth_[static_cast<size_t>(c)];
    return w < 0 ? fd::kDefaultColTwips : w;
}

void FlexGrid::setColWidth(int c, int twips)
{
    if (c < 0 || c >= cols())
        fd::outOfRange();
    colWidth_[static_cast<size_t>(c)] = twips < 0 ? -1 : twips;
    applyWidth(c);
}

void FlexGrid::applyWidth(int c)
{
    const int w = colWidth_[static_cast<size_t>(c)];
    setColumnHidden(c, w == 0);
    if (w != 0)
        setColumnWidth(c, twipsToPixels(w < 0 ? fd::kDefaultColTwips : w));
}

int FlexGrid::rowHeight(int r) const
{
    if (r < 0 || r >= rows())
        fd::outOfRange();
    const int px = r < headerRows() ? horizontalHeader()->height()
                                    : QTableWidget::rowHeight(r - headerRows());
    return pixelsToTwips(px);
}

void FlexGrid::setRowHeight(int r, int twips)
{
    if (r < 0 || r >= rows())
        fd::outOfRange();
    if (r < headerRows())
        horizontalHeader()->setFixedHeight(twipsToPixels(twips));
    else
        QTableWidget::setRowHeight(r - headerRows(), twipsToPixels(twips));
}

void FlexGrid::addItem(const QString& text, int index)
{
    int r = index < 0 ? rows() : index;
    if (r < fixedRows_ || r > rows())
        fd::invalidValue();
    insertRow(r - headerRows());
    const QStringList parts = text.split(QLatin1Char('\t'));
    for (int c = 0; c < cols(); ++c) {
        const QString part = c < parts.size() ? parts.at(c) : QString();
        if (!part.isEmpty() || c < fixedCols_)
            setTextMatrix(r, c, part);
    }
    scheduleMerges();
}

void FlexGrid::removeItem(int index)
{
    if (index < fixedRows_ || index >= rows())
        fd::invalidValue();
    if (rows() - fixedRows_ <= 1)
        throw RuntimeError(30015, QStringLiteral("Cannot remove last non-fixed row"));
    removeRow(index - headerRows());
    if (row_ >= rows())
        row_ = rowSel_ = rows() - 1;
    scheduleMerges();
}

void FlexGrid::clear()
{
    for (int c = 0; c < cols(); ++c)
        if (QTableWidgetItem* h = horizontalHeaderItem(c))
            h->setText(QString());
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < cols(); ++c)
            if (QTableWidgetItem* it = item(r, c)) {
                it->setText(QString());
                it->setIcon(QIcon());
            }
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
    mergePending_ = true;
    QMetaObject::invokeMethod(this, &FlexGrid::updateMerges, Qt::QueuedConnection);
}

void FlexGrid::updateMerges()
{
    mergePending_ = false;
    clearSpans();
    if (mergeCells_ == MergeNever)
        return;
    const int h = headerRows();
    const bool restrictColumns =
        mergeCells_ == MergeRestrictColumns || mergeCells_ == MergeRestrictAll;
    const bool restrictRows = mergeCells_ == MergeRestrictRows || mergeCells_ == MergeRestrictAll;
    // Vertical merges: runs of equal texts in a merging column; restricted, a run also
    // breaks where the run of the merging column to its left breaks.
    std::vector<bool> breakBefore(static_cast<size_t>(rows()), false);
    for (int c = 0; c < cols(); ++c) {
        if (!mergeCol_[static_cast<size_t>(c)]) {
            if (restrictColumns)
                std::fill(breakBefore.begin(), breakBefore.end(), true);
            continue;
        }
        int start = h;
        for (int r = h + 1; r <= rows(); ++r) {
            const bool ends = r == rows() || textMatrix(r, c) != textMatrix(start, c)
                || (restrictColumns && breakBefore[static_cast<size_t>(r)]);
            if (!ends)
                continue;
            if (r - start > 1 && !textMatrix(start, c).isEmpty())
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
            const bool ends = c == cols() || textMatrix(r, c) != textMatrix(r, start)
                || (restrictRows && c == fixedCols_);
            if (!ends)
                continue;
            if (c - start > 1 && !textMatrix(r, start).isEmpty() && rowSpan(r - h, start) == 1)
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
    const int first = std::max(fixedRows_, headerRows());
    const int keyFrom = std::min(col_, colSel_);
    const int keyTo = std::max(col_, colSel_);
    const int h = headerRows();

    struct Row {
        std::vector<std::unique_ptr<QTableWidgetItem>> cells;
        QStringList keys;
    };
    std::vector<Row> taken;
    for (int r = first; r < rows(); ++r) {
        Row row;
        for (int c = keyFrom; c <= keyTo; ++c)
            row.keys << textMatrix(r, c);
        for (int c = 0; c < cols(); ++c)
            row.cells.emplace_back(takeItem(r - h, c));
        taken.push_back(std::move(row));
    }
    const bool desc = fd::descending(how);
    std::stable_sort(taken.begin(), taken.end(), [how, desc](const Row& a, const Row& b) {
        for (int k = 0; k < a.keys.size(); ++k) {
            const int cmp = fd::compareTexts(a.keys.at(k), b.keys.at(k), how);
            if (cmp != 0)
                return desc ? cmp > 0 : cmp < 0;
        }
        return false;
    });
    const QSignalBlocker block(this);
    for (size_t i = 0; i < taken.size(); ++i)
        for (int c = 0; c < cols(); ++c)
            if (taken[i].cells[static_cast<size_t>(c)])
                setItem(first - h + static_cast<int>(i), c,
                        taken[i].cells[static_cast<size_t>(c)].release());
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
    routeKey(*this, *e, h, [this](QKeyEvent& ev) { QTableWidget::keyPressEvent(&ev); });
}

void FlexGrid::focusInEvent(QFocusEvent* e)
{
    QTableWidget::focusInEvent(e);
    if (isFocusMove(*e))
        emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* e)
{
    QTableWidget::focusOutEvent(e);
    if (isFocusMove(*e))
        emit LostFocus();
}

void FlexGrid::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    const int r = rowAt(p.y());
    mouseRow_ = r < 0 ? -1 : r + headerRows();
    mouseCol_ = columnAt(p.x());
    QTableWidget::mousePressEvent(e);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e)
{
    QTableWidget::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableWidget::mouseDoubleClickEvent(e);
    emit DblClick();
}

} // namespace velmo::ui
