/*
 * Adapts Qt's combo box and list widget to forms that expect Click, Change, ItemCheck and key or
 * focus signals, and error 381 for a bad index. Qt's own change signals are translated in the
 * constructors, so a selection made by code raises Click just as one made by the user does.
 * Filling a list or switching its check boxes blocks signals to keep such events from firing. In
 * ListBox, at() is the common gate that turns a bad index into the error, and a check box, when
 * shown, stands for selection.
 */
#include "lists.h"

#include "platform/variant/variant.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace velmo::ui {

namespace lists_detail {

[[noreturn]] void invalidIndex()
{
    throw RuntimeError(381, QStringLiteral("Invalid property array index"));
}

} // namespace lists_detail

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox(const QString& name, int style, QWidget* parent) : QComboBox(parent)
{
    setObjectName(name);
    setEditable(style == DropdownCombo);
    // Pressing Enter on a typed text must not add it to the list.
    setInsertPolicy(QComboBox::NoInsert);
    // Room for a short name even while the box is empty: most are filled from the tables
    // after their window has opened, and would keep the width of an empty box.
    setMinimumContentsLength(10);
    setCurrentIndex(-1);
    // Connected after the index is set to -1, and silent for -1, so neither construction nor
    // clearing the selection counts as a click.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            emit Click();
    });
    connect(this, &QComboBox::editTextChanged, this, [this] { emit Change(); });
}

void ComboBox::addItem(const QString& text, int index)
{
    const int before = currentIndex();
    // Inserting above the current item shifts its index, which would otherwise raise Click without
    // any choice being made.
    const QSignalBlocker block(this);
    // Read before the insertion, because Qt's automatic selection overwrites the edit field. If
    // "ab" was typed and "Rossi" is the first item added, the field ends up showing "ab" again
    // with nothing selected.
    const QString typed = isEditable() ? currentText() : QString();
    if (index < 0 || index > count())
        QComboBox::addItem(text);
    else
        QComboBox::insertItem(index, text);
    // The toolkit selects the first item added to an empty box; the forms expect none.
    if (before < 0) {
        setCurrentIndex(-1);
        if (isEditable())
            setEditText(typed);
    }
}

int ComboBox::itemData(int index) const
{
    if (index < 0 || index >= count())
        lists_detail::invalidIndex();
    // An item that was never given a number answers 0.
    return QComboBox::itemData(index).toInt();
}

void ComboBox::setItemData(int index, int value)
{
    if (index < 0 || index >= count())
        lists_detail::invalidIndex();
    QComboBox::setItemData(index, value);
}

void ComboBox::setText(const QString& text)
{
    if (isEditable()) {
        // Selecting a matching item first makes the current index agree with the text.
        const int i = findText(text, Qt::MatchExactly);
        if (i >= 0)
            setCurrentIndex(i);
        setEditText(text);
        return;
    }
    // Without an edit field only listed texts can be shown; an unknown one gives -1 and clears the
    // selection.
    setCurrentIndex(findText(text, Qt::MatchExactly));
}

void ComboBox::setLocked(bool locked)
{
    locked_ = locked;
    if (isEditable() && lineEdit())
        lineEdit()->setReadOnly(locked);
    // A locked box drops out of the Tab order but can still take focus by a click.
    setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
}

void ComboBox::setMaxLength(int length)
{
    // Zero or less means no particular limit, which is expressed as the line edit's usual maximum
    // of 32767. Without an edit field the call does nothing.
    if (isEditable() && lineEdit())
        lineEdit()->setMaxLength(length <= 0 ? 32767 : length);
}

void ComboBox::keyPressEvent(QKeyEvent* e)
{
    if (locked_) {
        // Accepting the event stops the key from travelling on to the parent widget. No KeyDown or
        // KeyPress is raised while locked.
        e->accept();
        return;
    }
    KeyHandlers h;
    // Both values are passed by reference, so a directly connected slot can alter them.
    h.keyDown = [this](int& code, int shift) { emit KeyDown(code, shift); };
    h.keyPress = [this](int& ascii) { emit KeyPress(ascii); };
    routeKey(*this, *e, h, [this](QKeyEvent& ev) { QComboBox::keyPressEvent(&ev); });
}

void ComboBox::focusInEvent(QFocusEvent* e)
{
    // The base class goes first, so slots run when the box has already dealt with its own focus
    // change.
    QComboBox::focusInEvent(e);
    if (isFocusMove(*e))
        emit GotFocus();
}

void ComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    if (isFocusMove(*e))
        emit LostFocus();
}

// ---------------------------------------------------------------- ListBox

ListBox::ListBox(const QString& name, QWidget* parent) : QListWidget(parent)
{
    setObjectName(name);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit Click();
    });
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (checkboxes_)
            emit ItemCheck(row(item));
    });
}

QListWidgetItem* ListBox::at(int index) const
{
    // Every indexed access that needs an existing item comes through here; the pointer returned is
    // never null and still belongs to the list.
    QListWidgetItem* it = item(index);
    if (!it)
        lists_detail::invalidIndex();
    return it;
}

void ListBox::addItem(const QString& text, int index)
{
    auto* it = new QListWidgetItem(text);
    // The check state is set before the item joins the list, so it raises no ItemCheck.
    if (checkboxes_) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    const QSignalBlocker block(this);
    if (index < 0 || index > count())
        QListWidget::addItem(it);
    else
        insertItem(index, it);
    // Asked of the list after insertion, as an index out of range appends: with 3 items, index 7
    // gives position 3.
    newIndex_ = row(it);
}

void ListBox::removeItem(int index)
{
    // takeItem() hands ownership back, so the item has to be deleted here.
    delete takeItem(row(at(index)));
}

QString ListBox::list(int index) const
{
    return at(index)->text();
}

void ListBox::setList(int index, const QString& text)
{
    at(index)->setText(text);
}

int ListBox::itemData(int index) const
{
    return at(index)->data(Qt::UserRole).toInt();
}

void ListBox::setItemData(int index, int value)
{
    at(index)->setData(Qt::UserRole, value);
}

void ListBox::setListIndex(int index)
{
    // -1 is valid and means no current item. Choosing a different row raises Click through
    // currentRowChanged; choosing the current one again does not.
    if (index < -1 || index >= count())
        lists_detail::invalidIndex();
    setCurrentRow(index);
    if (index >= 0 && multiSelect_ == None && !checkboxes_)
        item(index)->setSelected(true);
    // Qt keeps the current row and the selection separately, so having no current row does not by
    // itself deselect anything.
    if (index < 0)
        clearSelection();
}

QString ListBox::text() const
{
    const QListWidgetItem* it = currentItem();
    return it ? it->text() : QString();
}

bool ListBox::selected(int index) const
{
    const QListWidgetItem* it = at(index);
    return checkboxes_ ? it->checkState() == Qt::Checked : it->isSelected();
}

void ListBox::setSelected(int index, bool on)
{
    QListWidgetItem* it = at(index);
    // Changing a tick raises ItemCheck through itemChanged; setting the state it already has
    // raises nothing.
    if (checkboxes_)
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    else
        it->setSelected(on);
}

int ListBox::selCount() const
{
    int n = 0;
    // Goes through selected(), so it counts ticked items when check boxes are on and highlighted
    // ones otherwise.
    for (int i = 0; i < count(); ++i)
        n += selected(i) ? 1 : 0;
    return n;
}

void ListBox::setMultiSelect(int mode)
{
    multiSelect_ = mode;
    switch (mode) {
    case Simple: setSelectionMode(QAbstractItemView::MultiSelection); break;
    case Extended: setSelectionMode(QAbstractItemView::ExtendedSelection); break;
    default: setSelectionMode(QAbstractItemView::SingleSelection); break;
    }
}

void ListBox::setCheckboxStyle(bool on)
{
    checkboxes_ = on;
    // Changing flags and states would otherwise raise ItemCheck for items nobody ticked.
    const QSignalBlocker block(this);
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* it = item(i);
        if (on) {
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            // Turning the style on again also unticks everything.
            it->setCheckState(Qt::Unchecked);
        } else {
            it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
            // Removing the flag only stops the user from ticking; the box is drawn as long as a
            // check state is stored, so that is erased too.
            it->setData(Qt::CheckStateRole, QVariant());
        }
    }
}

void ListBox::keyPressEvent(QKeyEvent* e)
{
    KeyHandlers h;
    h.keyDown = [this](int& code, int shift) { emit KeyDown(code, shift); };
    h.keyPress = [this](int& ascii) { emit KeyPress(ascii); };
    routeKey(*this, *e, h, [this](QKeyEvent& ev) { QListWidget::keyPressEvent(&ev); });
}

void ListBox::focusInEvent(QFocusEvent* e)
{
    QListWidget::focusInEvent(e);
    if (isFocusMove(*e))
        emit GotFocus();
}

void ListBox::focusOutEvent(QFocusEvent* e)
{
    QListWidget::focusOutEvent(e);
    if (isFocusMove(*e))
        emit LostFocus();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QListWidget::mouseDoubleClickEvent(e);
    // A double click on the empty area below the items raises nothing.
    if (itemAt(e->position().toPoint()))
        emit DblClick();
}

} // namespace velmo::ui
