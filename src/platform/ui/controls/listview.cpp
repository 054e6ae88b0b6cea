/*
 * Builds a report-style list on QTreeWidget, with rows as top-level items and positions from 1
 * turned into Qt's positions from 0. Each ListItem keeps its cell texts in its own vector and
 * serves them to the view through data() and setData(); its key, tag and icon name sit in a block
 * allocated on demand. ListItems creates rows, fits them with a check mark if needed, inserts
 * them, then registers their key in the view's hash, and a row's destructor takes the key out
 * again. Column changes pass through applyColumn, while row and cell changes queue one later
 * fitting of the widths. Operator actions come out as signals; changes made by the program are
 * mostly kept silent by signal blockers and a flag.
 */
#include "listview.h"

#include "columns.h"
#include "imagelist.h"
#include "platform/variant/variant.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace velmo::ui {

namespace listview_detail {

[[noreturn]] void keyNotUnique()
{
    throw RuntimeError(35602, QStringLiteral("Key is not unique in collection"));
}

Qt::Alignment qtAlignment(int alignment)
{
    switch (alignment) {
    case ColumnHeader::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnHeader::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace listview_detail

// ---------------------------------------------------------------- ListItem

ListItem::ListItem(ListView* owner, const QString& key) : owner_(owner)
{
    // A row without a key allocates no Extra block here, and key() answers "" for it.
    if (!key.isEmpty())
        extra().key = key;
}

ListItem::Extra& ListItem::extra()
{
    if (!extra_)
        extra_ = std::make_unique<Extra>();
    return *extra_;
}

// owner_ is a QPointer, so it reads null once the view is gone. While the view lives, deleting a
// row by any route also frees its key for use again.
ListItem::~ListItem()
{
    if (owner_)
        owner_->forgetKey(this);
}

ListView* ListItem::listView() const
{
    return owner_.data();
}

// Sub-items run from 1 to the column count less one: with 3 columns, 1 and 2 pass and 3 raises
// error 380. Without an owner or any column header, every index raises it.
void ListItem::checkColumn(int i) const
{
    const int columns = owner_ ? owner_->columnHeaders().count() : 0;
    if (i < 1 || i >= std::max(columns, 1))
        throw RuntimeError(380, QStringLiteral("Invalid property value"));
}

QString ListItem::subItem(int i) const
{
    checkColumn(i);
    return QTreeWidgetItem::text(i);
}

void ListItem::setSubItem(int i, const QString& text)
{
    checkColumn(i);
    QTreeWidgetItem::setText(i, text);
    // This is the highest sub-item written, not how many were: after setSubItem(3, ...) alone,
    // addSubItem writes sub-item 4.
    subItems_ = std::max(subItems_, i);
}

// The text is written first, so an index past the last column raises error 380 before any key is
// recorded. The key is then kept either as a bit in columnKeys_ or as a string in Extra.
void ListItem::addSubItem(const QString& key, const QString& text)
{
    const int i = subItems_ + 1;
    setSubItem(i, text);
    // Loaders give each sub-item its column's key: a bit says so without a copy per row.
    const ColumnHeader* h = owner_ ? owner_->columnHeaders().item(i + 1) : nullptr;
    // Header positions count from 1, so sub-item i belongs to header i + 1: sub-item 1 compares
    // its key with header 2. The mask has 32 bits, so from sub-item 32 on the key is stored as a
    // string even when it equals the column's.
    if (i < 32 && !key.isEmpty() && h && h->key() == key) {
        columnKeys_ |= 1u << i;
        return;
    }
    if (i < 32)
        columnKeys_ &= ~(1u << i);
    if (!key.isEmpty() || (extra_ && !extra_->subKeys.empty())) {
        std::vector<QString>& subKeys = extra().subKeys;
        // The vector is indexed by sub-item directly, so entry 0 stays unused and skipped
        // sub-items get an empty key.
        if (subKeys.size() <= static_cast<size_t>(i))
            subKeys.resize(static_cast<size_t>(i) + 1);
        subKeys[static_cast<size_t>(i)] = key;
    }
}

QString ListItem::subItemKey(int i) const
{
    // A set bit is answered with the key the column has now, or "" if that column is gone.
    if (i >= 0 && i < 32 && (columnKeys_ & (1u << i))) {
        const ColumnHeader* h = owner_ ? owner_->columnHeaders().item(i + 1) : nullptr;
        return h ? h->key() : QString();
    }
    if (!extra_ || i < 0 || static_cast<size_t>(i) >= extra_->subKeys.size())
        return QString();
    return extra_->subKeys[static_cast<size_t>(i)];
}

// QTreeWidgetItem::setText ends up here, so texts_ is the one store for both display and edit
// text. Check state, colours, fonts and icons still go to the base class.
void ListItem::setData(int column, int role, const QVariant& value)
{
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || column < 0) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    QString text = value.toString();
    if (static_cast<size_t>(column) >= texts_.size()) {
        // A cell past the end of texts_ already reads as empty, so writing "" there needs neither
        // storage nor a notice.
        if (text.isEmpty())
            return;
        texts_.resize(static_cast<size_t>(column) + 1);
    } else if (texts_[static_cast<size_t>(column)] == text) {
        return;
    }
    texts_[static_cast<size_t>(column)] = std::move(text);
    // A row not yet in the tree has nobody to notify, which keeps filling it before insertion
    // cheap.
    if (treeWidget())
        emitDataChanged();
}

QVariant ListItem::data(int column, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (column < 0 || static_cast<size_t>(column) >= texts_.size())
            return {};
        return texts_[static_cast<size_t>(column)];
    }
    if (role != Qt::TextAlignmentRole || !owner_)
        return QTreeWidgetItem::data(column, role);
    // The first column is the items' own text: always left-aligned.
    const ColumnHeader* h = column == 0 ? nullptr : owner_->columnHeaders().item(column + 1);
    return QVariant::fromValue(listview_detail::qtAlignment(h ? h->alignment() : 0));
}

bool ListItem::checked() const
{
    return checkState(0) == Qt::Checked;
}

// The flag makes the itemChanged handler skip this change, so ItemCheck is not raised for it.
// lastChecked_ must follow the new state, or the next change to column 0 would look like a tick by
// the operator.
void ListItem::setChecked(bool on)
{
    if (owner_)
        owner_->settingCheck_ = true;
    setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    lastChecked_ = on;
    if (owner_)
        owner_->settingCheck_ = false;
}

int ListItem::index() const
{
    QTreeWidget* tw = treeWidget();
    // indexOfTopLevelItem gives -1 for an item it does not hold, so 0 means "not in the list" in
    // both cases.
    return tw ? tw->indexOfTopLevelItem(const_cast<ListItem*>(this)) + 1 : 0;
}

void ListItem::setForeColor(const QColor& color)
{
    setForeground(0, QBrush(color));
}

void ListItem::setSubItemForeColor(int i, const QColor& color)
{
    checkColumn(i);
    setForeground(i, QBrush(color));
}

// Each cell's own font is changed, so other font settings survive. Columns added later are not
// covered.
void ListItem::setBold(bool bold)
{
    const int columns = owner_ ? owner_->columnHeaders().count() : columnCount();
    for (int c = 0; c < std::max(columns, 1); ++c) {
        QFont f = font(c);
        f.setBold(bold);
        setFont(c, f);
    }
}

void ListItem::setSmallIcon(const QString& key)
{
    // Clearing the icon of a row that has no Extra block does not allocate one.
    if (extra_ || !key.isEmpty())
        extra().smallIcon = key;
    QIcon icon;
    if (owner_ && owner_->smallIcons() && !key.isEmpty()) {
        bool numeric = false;
        // A key that reads as a whole number is taken as a position: "3" asks for image 3, not for
        // an image whose key is "3".
        const int n = key.toInt(&numeric);
        icon = numeric ? owner_->smallIcons()->icon(n) : owner_->smallIcons()->icon(key);
    }
    setIcon(0, icon);
}

// sortItems orders rows through this. The comparison is by text, so "10" comes before "9".
bool ListItem::operator<(const QTreeWidgetItem& other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return QTreeWidgetItem::text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
}

// ---------------------------------------------------------------- ColumnHeader(s)

QString ColumnHeader::text() const
{
    return owner_.headerItem()->text(column_);
}

void ColumnHeader::setText(const QString& text)
{
    owner_.headerItem()->setText(column_, text);
    owner_.applyColumn(column_);
}

void ColumnHeader::setWidth(int twips)
{
    width_ = std::max(twips, 0);
    owner_.applyColumn(column_);
}

void ColumnHeader::setAlignment(int alignment)
{
    alignment_ = alignment;
    owner_.applyColumn(column_);
}

ColumnHeader* ColumnHeaders::add(const QString& key, const QString& text, int widthTwips,
                                 int alignment)
{
    // Checked before anything is added, so a refused key leaves the columns unchanged.
    if (!key.isEmpty() && item(key))
        listview_detail::keyNotUnique();
    const int column = count();
    headers_.push_back(std::unique_ptr<ColumnHeader>(new ColumnHeader(owner_, column, key)));
    ColumnHeader* h = headers_.back().get();
    // The tree must have the column before its caption and width can be applied. Width and
    // alignment are set directly, so that setText applies all three with one applyColumn call.
    owner_.setColumnCount(count());
    h->width_ = std::max(widthTwips, 0);
    h->alignment_ = alignment;
    h->setText(text);
    return h;
}

ColumnHeader* ColumnHeaders::item(int index) const
{
    return (index >= 1 && index <= count()) ? headers_[index - 1].get() : nullptr;
}

ColumnHeader* ColumnHeaders::item(const QString& key) const
{
    for (const auto& h : headers_)
        if (!key.isEmpty() && h->key() == key)
            return h.get();
    return nullptr;
}

// Pointers returned by add() or item() are invalid afterwards. The tree goes back to one column
// without a caption, shown again in case a width of 0 had hidden it.
void ColumnHeaders::clear()
{
    headers_.clear();
    owner_.headerItem()->setText(0, QString());
    owner_.setColumnCount(1);
    owner_.setColumnHidden(0, false);
}

// ---------------------------------------------------------------- ListItems

ListItem* ListItems::add(const QString& key, const QString& text)
{
    // Position 0 is outside the range insert() accepts as a place, so the item goes at the end.
    return insert(0, key, text);
}

ListItem* ListItems::insert(int index, const QString& key, const QString& text)
{
    // Refusing the key before the item is created leaves nothing to undo.
    if (!key.isEmpty() && owner_.keys_.contains(key))
        listview_detail::keyNotUnique();
    auto* it = new ListItem(&owner_, key);
    it->QTreeWidgetItem::setText(0, text);
    owner_.prepareItem(it);
    // This silences the view's own signals only. The model is a separate object, so its
    // rowsInserted still reaches scheduleFit.
    const QSignalBlocker block(&owner_);
    if (index >= 1 && index <= count())
        owner_.insertTopLevelItem(index - 1, it);
    else
        owner_.addTopLevelItem(it);
    owner_.registerKey(it);
    // Sorting may move the new row away from the position asked for.
    if (owner_.sorted_)
        owner_.sortNow();
    return it;
}

void ListItems::addBlock(int count, const std::function<void(ListItem&, int)>& fill)
{
    QList<QTreeWidgetItem*> nuovi;
    nuovi.reserve(std::max(count, 0));
    // Shared by the normal and the error path, so that both hand the rows to the tree, which then
    // owns them.
    const auto aggiungi = [&] {
        const QSignalBlocker block(&owner_);
        owner_.addTopLevelItems(nuovi);
        if (owner_.sorted_)
            owner_.sortNow();
    };
    try {
        for (int i = 0; i < count; ++i) {
            auto* it = new ListItem(&owner_, QString());
            owner_.prepareItem(it);
            // Appended before fill runs, so a row whose fill raises is still handed over: an error
            // at position 5 leaves six rows, the last perhaps half filled.
            nuovi.append(it);
            fill(*it, i);
        }
    } catch (...) {
        aggiungi();
        throw;
    }
    aggiungi();
}

int ListItems::count() const
{
    return owner_.topLevelItemCount();
}

ListItem* ListItems::item(int index) const
{
    if (index < 1 || index > count())
        return nullptr;
    return static_cast<ListItem*>(owner_.topLevelItem(index - 1));
}

ListItem* ListItems::item(const QString& key) const
{
    return owner_.keys_.value(key, nullptr);
}

void ListItems::remove(int index)
{
    // Deleting a tree item also takes it out of its tree, and its destructor drops the key. For an
    // absent position item() gives nullptr, and the delete does nothing.
    delete item(index);
}

void ListItems::remove(const QString& key)
{
    delete item(key);
}

void ListItems::clear()
{
    const QSignalBlocker block(&owner_);
    owner_.QTreeWidget::clear();
    owner_.keys_.clear();
}

// ---------------------------------------------------------------- ListView

ListView::ListView(const QString& name, QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(name);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setItemsExpandable(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    headerItem()->setText(0, QString());

    // Connected to the model rather than the view, so these fire even under a QSignalBlocker on
    // the view.
    connect(model(), &QAbstractItemModel::rowsInserted, this, &ListView::scheduleFit);
    connect(model(), &QAbstractItemModel::dataChanged, this, &ListView::scheduleFit);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (ColumnHeader* h = columns_.item(column + 1))
            emit ColumnClick(h);
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        emit ItemClick(static_cast<ListItem*>(item));
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        auto* it = static_cast<ListItem*>(item);
        // itemChanged also comes for texts, colours and icons, so a tick is recognised by
        // comparing the mark with lastChecked_.
        if (column != 0 || !checkboxes_ || settingCheck_)
            return;
        const bool now = it->checked();
        if (now == it->lastChecked_)
            return;
        it->lastChecked_ = now;
        emit ItemCheck(it);
    });
}

ListView::~ListView()
{
    // Items go first, while the key table they unregister from still exists.
    items_.clear();
}

// Runs before insertion; the unchecked state agrees with lastChecked_, which starts false.
void ListView::prepareItem(ListItem* item)
{
    if (checkboxes_) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
}

void ListView::registerKey(ListItem* item)
{
    if (!item->key().isEmpty())
        keys_.insert(item->key(), item);
}

void ListView::forgetKey(ListItem* item)
{
    // Removes the entry only if it points to this very item, so a row that was never registered
    // cannot drop another row's key.
    if (!item->key().isEmpty() && keys_.value(item->key()) == item)
        keys_.remove(item->key());
}

// column counts from 0. A width of 0 hides the column, and a later positive width shows it again.
void ListView::applyColumn(int column)
{
    const ColumnHeader* h = columns_.item(column + 1);
    if (!h)
        return;
    setColumnHidden(column, h->width() == 0);
    if (h->width() > 0) {
        // Never narrower than its header's text: a caption is never cut.
        setColumnWidth(column, std::max(textTwipsToPixels(h->width(), fontMetrics()), header()->sectionSizeHint(column)));
        scheduleFit();
    }
    // The list asks for the width of its columns: its window's layout reads it again.
    updateGeometry();
    // The first column is the items' own text: always left-aligned.
    const Qt::Alignment a = listview_detail::qtAlignment(column == 0 ? 0 : h->alignment());
    headerItem()->setTextAlignment(column, a);
    // The items read their column's alignment as they are drawn (ListItem::data).
    viewport()->update();
}

QSize ListView::sizeHint() const
{
    return columns::sizeHint(*this, QTreeWidget::sizeHint(), columnCount());
}

// Many changes in a row cost one fitting: the first sets the flag and queues the call, and the
// rest return until the event loop has run it.
void ListView::scheduleFit()
{
    if (fitPending_)
        return;
    fitPending_ = true;
    QMetaObject::invokeMethod(this, &ListView::fitValueColumns, Qt::QueuedConnection);
}

void ListView::fitValueColumns()
{
    // Cleared before the work, so a change arriving during the fitting can queue another pass.
    fitPending_ = false;
    columns::fitValueColumns(*this, columnCount(), 0, topLevelItemCount(),
                             [this](int r, int c) { return topLevelItem(r)->text(c); });
}

ListItem* ListView::selectedItem() const
{
    auto* current = static_cast<ListItem*>(currentItem());
    // The current item can be unselected, for instance after setSelectedItem(nullptr), so it
    // counts only while selected.
    if (current && current->isSelected())
        return current;
    const QList<QTreeWidgetItem*> sel = selectedItems();
    return sel.isEmpty() ? nullptr : static_cast<ListItem*>(sel.first());
}

void ListView::setSelectedItem(ListItem* item)
{
    if (!item) {
        clearSelection();
        return;
    }
    if (selectionMode() == QAbstractItemView::SingleSelection)
        clearSelection();
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}

void ListView::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                        : QAbstractItemView::SingleSelection);
}

bool ListView::multiSelect() const
{
    return selectionMode() != QAbstractItemView::SingleSelection;
}

// Every mark is reset, even when check boxes were already on, and no ItemCheck is raised.
void ListView::setCheckboxes(bool on)
{
    checkboxes_ = on;
    const QSignalBlocker block(this);
    for (int i = 0; i < topLevelItemCount(); ++i) {
        auto* it = static_cast<ListItem*>(topLevelItem(i));
        if (on) {
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(0, Qt::Unchecked);
        } else {
            it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
            // An unchecked state would still draw an empty box; an invalid value removes it.
            it->setData(0, Qt::CheckStateRole, QVariant());
        }
        it->lastChecked_ = false;
    }
}

void ListView::setSorted(bool on)
{
    sorted_ = on;
    if (on)
        sortNow();
}

// Uses the sort key and order as they stand now; their setters only store them, so a change shows
// at the next sort.
void ListView::sortNow()
{
    const QSignalBlocker block(this);
    sortItems(sortKey_, sortOrder_ == Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListView::keyPressEvent(QKeyEvent* e)
{
    // Kept only to compare with the current item afterwards; it is not dereferenced, as a key
    // handler may have deleted the row.
    QTreeWidgetItem* before = currentItem();
    KeyHandlers h;
    h.keyDown = [this](int& code, int shift) { emit KeyDown(code, shift); };
    h.keyPress = [this](int& ascii) { emit KeyPress(ascii); };
    routeKey(*this, *e, h, [this](QKeyEvent& ev) { QTreeWidget::keyPressEvent(&ev); });
    // Moving through the list with the keyboard is a click on the item reached.
    if (currentItem() && currentItem() != before)
        emit ItemClick(static_cast<ListItem*>(currentItem()));
}

void ListView::focusInEvent(QFocusEvent* e)
{
    QTreeWidget::focusInEvent(e);
    if (isFocusMove(*e))
        emit GotFocus();
}

void ListView::focusOutEvent(QFocusEvent* e)
{
    QTreeWidget::focusOutEvent(e);
    if (isFocusMove(*e))
        emit LostFocus();
}

void ListView::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTreeWidget::mouseDoubleClickEvent(e);
    emit DblClick();
}

void ListView::mouseReleaseEvent(QMouseEvent* e)
{
    // The base class raises itemClicked from here, so ItemClick comes before Click. On an empty
    // area Click comes alone.
    QTreeWidget::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        emit Click();
}

} // namespace velmo::ui
