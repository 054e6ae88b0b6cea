/*
 * Adapts Qt's one-line and several-line editors to a common set of notifications for changes,
 * keys, focus and double clicks. A key press goes to routeKey with the KeyDown and KeyPress
 * signals, the capitals setting and, where there is one, a filter, together with the editor's own
 * handler. TextBox adds a width hint that follows its value and a Validate step before LostFocus,
 * TEditBox narrows typing through filterTyped, and TextArea cuts its text to a length it keeps
 * itself.
 */
#include "textbox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextCursor>

#include <algorithm>

namespace velmo::ui {

namespace textbox_detail {

// Stands for no limit in QLineEdit: setMaxLength(0) stores 32767 and maxLength() turns it back
// into 0, so a limit of 32767 or more also reads as 0.
constexpr int kNoLimit = 32767;

bool isDateCharacter(int c)
{
    return (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '.' || c == ':' || c == ' ';
}

} // namespace textbox_detail

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(const QString& name, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(name);
    connect(this, &QLineEdit::textChanged, this, [this] {
        // The width is cached so that the layout is asked to measure again only when it differs.
        if (const int w = valueWidth(); w != valueWidth_) {
            valueWidth_ = w;
            updateGeometry();
        }
        emit Change();
    });
}

int TextBox::valueWidth() const
{
    // 0 means no special width: the size hints take the larger of this and the toolkit's own
    // width, so ordinary or masked text leaves them as they are.
    if (echoMode() != QLineEdit::Normal || !isValueText(text()))
        return 0;
    // As the toolkit sizes a line edit: the text, its margins, the cursor and the frame.
    const QFontMetrics fm = fontMetrics();
    const QMargins tm = textMargins();
    const QMargins cm = contentsMargins();
    const int w = fm.horizontalAdvance(text()) + 2 * 2 + tm.left() + tm.right() + cm.left() + cm.right() + 1;
    const int h = fm.height() + tm.top() + tm.bottom() + cm.top() + cm.bottom();
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(w, h), this).width();
}

QSize TextBox::sizeHint() const
{
    QSize s = QLineEdit::sizeHint();
    s.setWidth(std::max(s.width(), valueWidth_));
    return s;
}

QSize TextBox::minimumSizeHint() const
{
    QSize s = QLineEdit::minimumSizeHint();
    s.setWidth(std::max(s.width(), valueWidth_));
    return s;
}

void TextBox::setMaxLength(int length)
{
    QLineEdit::setMaxLength(length <= 0 ? textbox_detail::kNoLimit : length);
}

int TextBox::maxLength() const
{
    const int n = QLineEdit::maxLength();
    return n >= textbox_detail::kNoLimit ? 0 : n;
}

void TextBox::setPasswordChar(const QString& c)
{
    passwordChar_ = c.left(1);
    setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

int TextBox::selStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int TextBox::selLength() const
{
    return hasSelectedText() ? selectionLength() : 0;
}

void TextBox::setSelStart(int start)
{
    deselect();
    setCursorPosition(start);
}

void TextBox::setSelLength(int length)
{
    // Read before the selection changes. With the cursor at 2, a length of 3 selects positions 2
    // to 4; a further length of 5 still starts at 2, because selStart prefers the selection's
    // start to the cursor, now at 5.
    const int start = selStart();
    if (length <= 0)
        deselect();
    else
        setSelection(start, length);
}

void TextBox::keyPressEvent(QKeyEvent* e)
{
    KeyHandlers h;
    h.keyDown = [this](int& code, int shift) { emit KeyDown(code, shift); };
    h.keyPress = [this](int& ascii) { emit KeyPress(ascii); };
    h.capitals = capitals_;
    h.filter = [this](int ascii) { return filterTyped(ascii); };
    routeKey(*this, *e, h, [this](QKeyEvent& ev) { QLineEdit::keyPressEvent(&ev); });
}

void TextBox::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (isFocusMove(*e))
        emit GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (!isFocusMove(*e))
        return;
    bool cancel = false;
    emit Validate(cancel);
    if (cancel) {
        // The focus has already moved on: take it back once the move is over.
        QMetaObject::invokeMethod(this, [this] { setFocus(Qt::OtherFocusReason); },
                                  Qt::QueuedConnection);
        return;
    }
    // Reached only when no handler cancelled, so a refused exit gives Validate without LostFocus.
    emit LostFocus();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    emit DblClick();
}

// ---------------------------------------------------------------- TEditBox

TEditBox::TEditBox(const QString& name, QWidget* parent) : TextBox(name, parent) {}

int TEditBox::filterTyped(int keyAscii)
{
    // Codes below 32 pass, so Backspace and other control keys still work in a date box; for the
    // rest, 0 swallows the character.
    if (dataType_ != Date || keyAscii < 32)
        return keyAscii;
    return textbox_detail::isDateCharacter(keyAscii) ? keyAscii : 0;
}

void TEditBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    TextBox::mouseDoubleClickEvent(e);
    emit Activate();
}

// ---------------------------------------------------------------- TextArea

TextArea::TextArea(const QString& name, QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(name);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // enforceMaxLength sets the text again, which raises textChanged inside this handler; the
        // flag stops that inner round, so one edit gives one Change.
        if (trimming_)
            return;
        enforceMaxLength();
        emit Change();
    });
}

void TextArea::setText(const QString& text)
{
    QString t = text;
    // Pairs go first: replacing single "\r" characters first would turn "a\r\nb" into two line
    // breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t == toPlainText())
        return;
    setPlainText(t);
}

void TextArea::setMaxLength(int length)
{
    maxLength_ = length < 0 ? 0 : length;
    enforceMaxLength();
}

void TextArea::enforceMaxLength()
{
    if (maxLength_ <= 0)
        return;
    const QString t = toPlainText();
    if (t.size() <= maxLength_)
        return;
    trimming_ = true;
    QTextCursor c = textCursor();
    // Saved before setPlainText, which puts the cursor back at the start; with a limit of 5, a
    // cursor at 8 ends at 5.
    const int pos = std::min<int>(c.position(), maxLength_);
    setPlainText(t.left(maxLength_));
    c = textCursor();
    c.setPosition(pos);
    setTextCursor(c);
    trimming_ = false;
}

void TextArea::keyPressEvent(QKeyEvent* e)
{
    KeyHandlers h;
    h.keyDown = [this](int& code, int shift) { emit KeyDown(code, shift); };
    h.keyPress = [this](int& ascii) { emit KeyPress(ascii); };
    h.capitals = capitals_;
    if (maxLength_ > 0) {
        // A full box takes no further character (selected text is replaced, so it may).
        h.filter = [this](int ascii) {
            // Return is tested like a character because it adds a line break, which counts in the
            // length; other control codes pass.
            if (ascii < 32 && ascii != key::Return)
                return ascii;
            const bool full = toPlainText().size() >= maxLength_;
            return (full && !textCursor().hasSelection()) ? 0 : ascii;
        };
    }
    routeKey(*this, *e, h, [this](QKeyEvent& ev) { QPlainTextEdit::keyPressEvent(&ev); });
}

void TextArea::focusInEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusInEvent(e);
    if (isFocusMove(*e))
        emit GotFocus();
}

void TextArea::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (isFocusMove(*e))
        emit LostFocus();
}

void TextArea::mouseDoubleClickEvent(QMouseEvent* e)
{
    QPlainTextEdit::mouseDoubleClickEvent(e);
    emit DblClick();
}

} // namespace velmo::ui
