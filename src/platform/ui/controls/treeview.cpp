/*
 * Keeps a tree whose nodes are found by key or by the order in which they were added.
 * TreeNodes::add places a node in the widget, which then owns it, and records it in keys_ and
 * order_; the node's destructor calls forget to take it out again, so deleting a node or a whole
 * branch keeps both records in step. TreeView turns the widget's mouse, keyboard, focus and
 * expansion events into its own signals.
 */
#include "treeview.h"

#include "imagelist.h"
#include "platform/variant/variant.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace velmo::ui {

// ---------------------------------------------------------------- TreeNode

TreeNode::~TreeNode()
{
    // The base destructor deletes the children after this body, and each then removes itself the
    // same way.
    if (owner_)
        owner_->nodes_.forget(this);
}

void TreeNode::setImage(const QString& key)
{
    image_ = key;
    QIcon icon;
    if (owner_ && owner_->imageList() && !key.isEmpty()) {
        // A key that reads as a number is taken as a position, so "3" calls icon(3). The icon is
        // fetched now: an image list set later does not change nodes already given their image.
        bool numeric = false;
        const int n = key.toInt(&numeric);
        icon = numeric ? owner_->imageList()->icon(n) : owner_->imageList()->icon(key);
    }
    setIcon(0, icon);
}

int TreeNode::index() const
{
    // indexOf gives -1 for a node not in the list, so the result is then 0. Removing a node moves
    // the later ones down by one.
    return owner_ ? owner_->nodes_.order_.indexOf(const_cast<TreeNode*>(this)) + 1 : 0;
}

QString TreeNode::fullPath() const
{
    QStringList parts;
    for (const TreeNode* n = this; n; n = n->parentNode())
        parts.prepend(n->text());
    return parts.join(owner_ ? owner_->pathSeparator() : QStringLiteral("\\"));
}

// ---------------------------------------------------------------- TreeNodes

TreeNode* TreeNodes::add(const QString& key, const QString& text, const QString& image)
{
    return add(QString(), Last, key, text, image);
}

TreeNode* TreeNodes::add(const QString& relative, int relationship, const QString& key,
                         const QString& text, const QString& image)
{
    // Both checks come before the node is created, so an error leaves the tree unchanged. Empty
    // keys may repeat; such nodes are not in keys_ but still have a position.
    if (!key.isEmpty() && keys_.contains(key))
        throw RuntimeError(35602, QStringLiteral("Key is not unique in collection"));
    TreeNode* rel = nullptr;
    if (!relative.isEmpty()) {
        rel = item(relative);
        if (!rel)
            throw RuntimeError(35601, QStringLiteral("Element not found"));
    }

    auto* node = new TreeNode(&owner_, key);
    node->QTreeWidgetItem::setText(0, text);
    const QSignalBlocker block(&owner_);
    if (!rel) {
        if (relationship == First)
            owner_.insertTopLevelItem(0, node);
        else
            owner_.addTopLevelItem(node);
    } else if (relationship == Child) {
        rel->addChild(node);
    } else {
        QTreeWidgetItem* parent = rel->QTreeWidgetItem::parent();
        auto insertAt = [&](int pos) {
            if (parent)
                parent->insertChild(pos, node);
            else
                owner_.insertTopLevelItem(pos, node);
        };
        const int siblings = parent ? parent->childCount() : owner_.topLevelItemCount();
        // With siblings A, B, C and relative B, relPos is 1: Next inserts at 2, Previous at 1 (B
        // moves to 2), and Last at 3, the count before the insertion.
        const int relPos = parent ? parent->indexOfChild(rel) : owner_.indexOfTopLevelItem(rel);
        switch (relationship) {
        case First: insertAt(0); break;
        case Next: insertAt(relPos + 1); break;
        case Previous: insertAt(relPos); break;
        default: insertAt(siblings); break;
        }
    }
    if (!key.isEmpty())
        keys_.insert(key, node);
    order_.append(node);
    if (!image.isEmpty())
        node->setImage(image);
    return node;
}

TreeNode* TreeNodes::item(int index) const
{
    return (index >= 1 && index <= count()) ? order_.at(index - 1) : nullptr;
}

void TreeNodes::forget(TreeNode* node)
{
    if (!node->key().isEmpty() && keys_.value(node->key()) == node)
        keys_.remove(node->key());
    order_.removeOne(node);
}

void TreeNodes::remove(const QString& key)
{
    delete item(key);
}

void TreeNodes::clear()
{
    const QSignalBlocker block(&owner_);
    owner_.QTreeWidget::clear();
    keys_.clear();
    order_.clear();
}

// ---------------------------------------------------------------- TreeView

TreeView::TreeView(const QString& name, QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(name);
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(true);

    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // The casts hold while the tree contains just nodes made by TreeNodes::add; a plain
        // QTreeWidgetItem must not be put in it.
        emit NodeClick(static_cast<TreeNode*>(item));
    });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        emit Expand(static_cast<TreeNode*>(item));
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        emit Collapse(static_cast<TreeNode*>(item));
    });
}

TreeView::~TreeView()
{
    // Must happen while nodes_ still exists: each node's destructor calls back into it, and the
    // base class would delete the nodes after this member is gone.
    nodes_.clear();
}

void TreeView::setSelectedItem(TreeNode* node)
{
    if (!node) {
        clearSelection();
        return;
    }
    setCurrentItem(node);
    node->setSelected(true);
    scrollToItem(node);
}

void TreeView::setLineStyle(int style)
{
    lineStyle_ = style;
    setRootIsDecorated(style == 1);
}

void TreeView::keyPressEvent(QKeyEvent* e)
{
    QTreeWidgetItem* before = currentItem();
    KeyHandlers h;
    h.keyDown = [this](int& code, int shift) { emit KeyDown(code, shift); };
    h.keyPress = [this](int& ascii) { emit KeyPress(ascii); };
    routeKey(*this, *e, h, [this](QKeyEvent& ev) { QTreeWidget::keyPressEvent(&ev); });
    // itemClicked comes from the mouse, so a key that moves the current node raises NodeClick
    // here; one that leaves it in place does not.
    if (currentItem() && currentItem() != before)
        emit NodeClick(static_cast<TreeNode*>(currentItem()));
}

void TreeView::focusInEvent(QFocusEvent* e)
{
    QTreeWidget::focusInEvent(e);
    if (isFocusMove(*e))
        emit GotFocus();
}

void TreeView::focusOutEvent(QFocusEvent* e)
{
    QTreeWidget::focusOutEvent(e);
    if (isFocusMove(*e))
        emit LostFocus();
}

void TreeView::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTreeWidget::mouseDoubleClickEvent(e);
    emit DblClick();
}

void TreeView::mouseReleaseEvent(QMouseEvent* e)
{
    QTreeWidget::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        emit Click();
}

} // namespace velmo::ui
