#pragma once
// Combo box and list box with item data. Positions count from 0; -1 is "no item".
//
//   CboFiltro->addItem("Inizia per");   CboFiltro->setItemData(0, 1);
//   CboFiltro->setListIndex(0);          // raises Click
//   if (CboFiltro->itemData(CboFiltro->listIndex()) == 1) ...
//
// Adding items never selects one (the list index stays -1 until set). Click is raised
// whenever the selected item changes, by the operator or by the program.

#include "control.h"

#include <QComboBox>
#include <QListWidget>

namespace velmo::ui {

class ComboBox : public QComboBox, public WithTag<ComboBox> {
    Q_OBJECT
public:
    // 0 drop-down combo (a text of its own can be typed), 2 drop-down list.
    enum Style { DropdownCombo = 0, DropdownList = 2 };

    explicit ComboBox(const QString& name, int style = DropdownList, QWidget* parent = nullptr);

    // Adds at the end, or before position index.
    void addItem(const QString& text, int index = -1);
    void removeItem(int index) { QComboBox::removeItem(index); }
    int listCount() const { return count(); }
    QString list(int index) const { return itemText(index); }
    void setList(int index, const QString& text) { setItemText(index, text); }
    int itemData(int index) const;
    void setItemData(int index, int value);
    int listIndex() const { return currentIndex(); }
    void setListIndex(int index) { setCurrentIndex(index); }
    // The shown text: the selected item's, or what was typed in a drop-down combo.
    QString text() const { return currentText(); }
    // In a drop-down list the item with exactly that text becomes selected (none when no
    // item has it); in a drop-down combo the text is shown as it is.
    void setText(const QString& text);
    void setLocked(bool locked);
    bool locked() const { return locked_; }
    void setMaxLength(int length);

signals:
    void Click();
    void Change();
    void KeyPress(int& keyAscii);
    void KeyDown(int& keyCode, int shift);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool locked_ = false;
};

class ListBox : public QListWidget, public WithTag<ListBox> {
    Q_OBJECT
public:
    // 0 one selected item, 1 simple multiple selection, 2 extended multiple selection.
    enum MultiSelect { None = 0, Simple = 1, Extended = 2 };

    explicit ListBox(const QString& name, QWidget* parent = nullptr);

    void addItem(const QString& text, int index = -1);
    void removeItem(int index);
    int listCount() const { return count(); }
    QString list(int index) const;
    void setList(int index, const QString& text);
    int itemData(int index) const;
    void setItemData(int index, int value);
    int listIndex() const { return currentRow(); }
    void setListIndex(int index);
    // Text of the selected item ("" when none).
    QString text() const;
    // Selected state of one item; with check-box style, its check mark.
    bool selected(int index) const;
    void setSelected(int index, bool on);
    int selCount() const;
    void setMultiSelect(int mode);
    int multiSelect() const { return multiSelect_; }
    // Check-box style: each item carries a check mark that counts as its selection.
    void setCheckboxStyle(bool on);
    bool checkboxStyle() const { return checkboxes_; }
    void setSorted(bool on) { setSortingEnabled(on); if (on) sortItems(); }
    int newIndex() const { return newIndex_; }

signals:
    void Click();
    void DblClick();
    void ItemCheck(int index);
    void KeyPress(int& keyAscii);
    void KeyDown(int& keyCode, int shift);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QListWidgetItem* at(int index) const;

    int multiSelect_ = None;
    bool checkboxes_ = false;
    int newIndex_ = -1;
};

} // namespace velmo::ui
