#pragma once
// The list view in report layout: column headers, items with a key, a text (first
// column) and sub-items (further columns), check marks, icons, selection and sorting by
// a column's text. Positions of items and column headers count from 1, as the forms
// count them; sub-item i is the text of column i + 1; the sort key counts from 0.
//
//   LwNomi->columnHeaders().add("C0", "Codice", 1100);
//   LwNomi->columnHeaders().add("C1", "Denominazione", 3000);
//   ListItem* it = LwNomi->listItems().add("K1", "000123");
//   it->setSubItem(1, "ROSSI MARIO");
//   connect(LwNomi, &ListView::DblClick, this, &FrmRubrica::LwNomi_DblClick);
//
// Widths are in twips (a width of 0 hides the column). Keys are compared exactly; adding
// a key that is already used raises error 35602.

#include "control.h"
#include "imagelist.h"

#include <QHash>
#include <QPointer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

namespace velmo::ui {


class ListView;

class ListItem : public QTreeWidgetItem {
public:
    ~ListItem() override;

    using QTreeWidgetItem::setText;
    using QTreeWidgetItem::text;
    // The item's own text, shown in the first column.
    QString text() const { return QTreeWidgetItem::text(0); }
    void setText(const QString& text) { QTreeWidgetItem::setText(0, text); }
    QString key() const { return extra_ ? extra_->key : QString(); }
    QString tag() const { return extra_ ? extra_->tag : QString(); }
    void setTag(const QString& tag) { extra().tag = tag; }
    // Sub-item i (from 1): "" when never set; error 380 beyond the last column.
    QString subItem(int i) const;
    void setSubItem(int i, const QString& text);
    // Appends the next sub-item with a key of its own.
    void addSubItem(const QString& key, const QString& text);
    int subItemCount() const { return subItems_; }
    QString subItemKey(int i) const;
    bool checked() const;
    void setChecked(bool on);
    bool selected() const { return isSelected(); }
    // Position in the list as it is now shown, from 1.
    int index() const;
    // Colour of the item's text, and of one sub-item.
    void setForeColor(const QColor& color);
    void setSubItemForeColor(int i, const QColor& color);
    void setBold(bool bold);
    // Icon from the list's image list, by key or position (an empty key clears it).
    void setSmallIcon(const QString& key);
    QString smallIcon() const { return extra_ ? extra_->smallIcon : QString(); }
    ListView* listView() const;

    bool operator<(const QTreeWidgetItem& other) const override;
    // The texts live in the item, one QString per cell: a list of a million rows would
    // otherwise hold a QVariant and a role table per cell. The alignment of a cell is its
    // column's, read when the cell is drawn.
    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

private:
    friend class ListView;
    friend class ListItems;
    ListItem(ListView* owner, const QString& key);
    void checkColumn(int i) const;

    // What most items of a loaded list never have, kept apart to keep each row small.
    struct Extra {
        QString key;
        QString tag;
        QString smallIcon;
        std::vector<QString> subKeys; // by sub-item, only once one has a key of its own
    };
    Extra& extra();

    QPointer<ListView> owner_;
    std::unique_ptr<Extra> extra_;
    std::vector<QString> texts_; // by column
    quint32 columnKeys_ = 0;     // bit i: sub-item i's key is its column's key
    int subItems_ = 0;
    bool lastChecked_ = false;
};

// A column header: key, caption, width in twips, alignment of the column's sub-items.
class ColumnHeader {
public:
    enum Alignment { Left = 0, Right = 1, Center = 2 };

    QString key() const { return key_; }
    QString text() const;
    void setText(const QString& text);
    int width() const { return width_; }
    void setWidth(int twips);
    int alignment() const { return alignment_; }
    void setAlignment(int alignment);
    int index() const { return column_ + 1; }
    QString tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

private:
    friend class ColumnHeaders;
    friend class ListView;
    ColumnHeader(ListView& owner, int column, const QString& key) :
        owner_(owner), column_(column), key_(key) {}

    ListView& owner_;
    int column_;
    QString key_;
    QString tag_;
    int width_ = 1440;
    int alignment_ = Left;
};

class ListItems {
public:
    // Adds at the end (or before position index, from 1) with an optional key.
    ListItem* add(const QString& key = {}, const QString& text = {});
    ListItem* insert(int index, const QString& key, const QString& text);
    // Appends `count` items without a key, each filled by `fill` (the new item and its
    // position from 0) before the list holds it, and shows them in one step: the view
    // hears of the rows once, not of every cell. When `fill` raises, the items made so far
    // are added all the same and the error goes on.
    void addBlock(int count, const std::function<void(ListItem&, int)>& fill);
    int count() const;
    // nullptr when there is no item at that position or with that key.
    ListItem* item(int index) const;
    ListItem* item(const QString& key) const;
    ListItem* operator()(int index) const { return item(index); }
    ListItem* operator()(const QString& key) const { return item(key); }
    void remove(int index);
    void remove(const QString& key);
    void clear();

private:
    friend class ListView;
    explicit ListItems(ListView& owner) : owner_(owner) {}
    ListView& owner_;
};

class ColumnHeaders {
public:
    ColumnHeader* add(const QString& key, const QString& text, int widthTwips = 1440,
                      int alignment = ColumnHeader::Left);
    int count() const { return static_cast<int>(headers_.size()); }
    // nullptr when absent; positions from 1.
    ColumnHeader* item(int index) const;
    ColumnHeader* item(const QString& key) const;
    ColumnHeader* operator()(int index) const { return item(index); }
    // Removes every column header (and so every column).
    void clear();

private:
    friend class ListView;
    explicit ColumnHeaders(ListView& owner) : owner_(owner) {}
    ListView& owner_;
    std::vector<std::unique_ptr<ColumnHeader>> headers_;
};

class ListView : public QTreeWidget, public WithTag<ListView> {
    Q_OBJECT
public:
    enum SortOrder { Ascending = 0, Descending = 1 };

    explicit ListView(const QString& name, QWidget* parent = nullptr);
    ~ListView() override;

    ListItems& listItems() { return items_; }
    const ListItems& listItems() const { return items_; }
    ColumnHeaders& columnHeaders() { return columns_; }
    const ColumnHeaders& columnHeaders() const { return columns_; }

    // The selected item (the current one when several are selected); nullptr when none.
    ListItem* selectedItem() const;
    void setSelectedItem(ListItem* item);
    void setMultiSelect(bool on);
    bool multiSelect() const;
    void setCheckboxes(bool on);
    bool checkboxes() const { return checkboxes_; }
    void setSmallIcons(ImageList* images) { smallIcons_ = images; }
    ImageList* smallIcons() const { return smallIcons_; }

    // Sorting on the text of one column (0 = the items' text), ignoring case.
    void setSortKey(int column) { sortKey_ = column; }
    int sortKey() const { return sortKey_; }
    void setSortOrder(int order) { sortOrder_ = order; }
    int sortOrder() const { return sortOrder_; }
    // On: sorts now and keeps items sorted as they are added; off: leaves them as they are.
    void setSorted(bool on);
    bool sorted() const { return sorted_; }

    // Wide enough for its columns as they are set, so that a window opens showing them.
    QSize sizeHint() const override;

signals:
    void ItemClick(velmo::ui::ListItem* item);
    void ItemCheck(velmo::ui::ListItem* item);
    void ColumnClick(velmo::ui::ColumnHeader* header);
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
    friend class ListItem;
    friend class ListItems;
    friend class ColumnHeader;
    friend class ColumnHeaders;
    void sortNow();
    void applyColumn(int column);
    // A column whose texts are all numbers, dates or codes widens to show them whole,
    // once the changes of the moment are done.
    void scheduleFit();
    void fitValueColumns();
    void registerKey(ListItem* item);
    void forgetKey(ListItem* item);
    void prepareItem(ListItem* item);

    ListItems items_{*this};
    ColumnHeaders columns_{*this};
    QHash<QString, ListItem*> keys_;
    QPointer<ImageList> smallIcons_;
    bool checkboxes_ = false;
    bool settingCheck_ = false;
    bool fitPending_ = false;
    bool sorted_ = false;
    int sortKey_ = 0;
    int sortOrder_ = Ascending;
};

} // namespace velmo::ui
