#pragma once
// The tree view: nodes with a unique key, a text, a tag and an image, added at the root
// or relative to another node.
//
//   TreeNode* area = TrwAlbero->nodes().add("S_001", "001 - Azienda");
//   TrwAlbero->nodes().add("S_001", TreeNodes::Child, "001|01", "01 - Dipartimento");
//   connect(TrwAlbero, &TreeView::NodeClick, this, &FrmTreeStruttura::TrwAlbero_NodeClick);
//
// Adding a key that is already used raises error 35602; a relative key that names no
// node raises error 35601 (the tree loader skips such rows). Keys are compared exactly.
// Node positions count from 1 in the order the nodes were added.

#include "control.h"
#include "imagelist.h"

#include <QHash>
#include <QPointer>
#include <QTreeWidget>

namespace velmo::ui {


class TreeView;

class TreeNode : public QTreeWidgetItem {
public:
    ~TreeNode() override;

    using QTreeWidgetItem::setText;
    using QTreeWidgetItem::text;
    QString text() const { return QTreeWidgetItem::text(0); }
    void setText(const QString& text) { QTreeWidgetItem::setText(0, text); }
    QString key() const { return key_; }
    QString tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    bool expanded() const { return isExpanded(); }
    bool selected() const { return isSelected(); }
    // Image of the tree's image list, by key or position (empty: none).
    void setImage(const QString& key);
    QString image() const { return image_; }
    TreeNode* parentNode() const { return static_cast<TreeNode*>(QTreeWidgetItem::parent()); }
    int children() const { return childCount(); }
    TreeNode* child(int i) const { return static_cast<TreeNode*>(QTreeWidgetItem::child(i)); }
    // Position among all nodes in the order they were added, from 1.
    int index() const;
    // Path of texts from the root, joined by the tree's separator.
    QString fullPath() const;

private:
    friend class TreeNodes;
    friend class TreeView;
    TreeNode(TreeView* owner, const QString& key) : owner_(owner), key_(key) {}

    QPointer<TreeView> owner_;
    QString key_;
    QString tag_;
    QString image_;
};

class TreeNodes {
public:
    enum Relationship { First = 0, Last = 1, Next = 2, Previous = 3, Child = 4 };

    // A root node at the end.
    TreeNode* add(const QString& key, const QString& text, const QString& image = {});
    // A node placed relative to the node with the key relative (an empty relative key
    // makes a root node, at the end or first).
    TreeNode* add(const QString& relative, int relationship, const QString& key,
                  const QString& text, const QString& image = {});
    int count() const { return static_cast<int>(order_.size()); }
    // nullptr when absent.
    TreeNode* item(const QString& key) const { return keys_.value(key, nullptr); }
    TreeNode* item(int index) const;
    TreeNode* operator()(const QString& key) const { return item(key); }
    // Removes a node with its children.
    void remove(const QString& key);
    void clear();

private:
    friend class TreeView;
    friend class TreeNode;
    explicit TreeNodes(TreeView& owner) : owner_(owner) {}
    void forget(TreeNode* node);

    TreeView& owner_;
    QHash<QString, TreeNode*> keys_;
    QList<TreeNode*> order_;
};

class TreeView : public QTreeWidget, public WithTag<TreeView> {
    Q_OBJECT
public:
    explicit TreeView(const QString& name, QWidget* parent = nullptr);
    ~TreeView() override;

    TreeNodes& nodes() { return nodes_; }
    const TreeNodes& nodes() const { return nodes_; }
    TreeNode* selectedItem() const { return static_cast<TreeNode*>(currentItem()); }
    void setSelectedItem(TreeNode* node);
    // 0: lines between parents and children only; 1: also between root nodes.
    void setLineStyle(int style);
    int lineStyle() const { return lineStyle_; }
    void setImageList(ImageList* images) { images_ = images; }
    ImageList* imageList() const { return images_; }
    void setPathSeparator(const QString& s) { separator_ = s; }
    QString pathSeparator() const { return separator_; }
    void expandAllNodes() { expandAll(); }
    void collapseAllNodes() { collapseAll(); }

signals:
    void NodeClick(velmo::ui::TreeNode* node);
    void Expand(velmo::ui::TreeNode* node);
    void Collapse(velmo::ui::TreeNode* node);
    void Click();
    void DblClick();
    void KeyPress(int& keyAscii);
    void KeyDown(int& keyCode, int shift);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    friend class TreeNode;
    TreeNodes nodes_{*this};
    QPointer<ImageList> images_;
    QString separator_ = QStringLiteral("\\");
    int lineStyle_ = 0;
};

} // namespace velmo::ui
