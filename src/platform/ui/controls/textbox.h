#pragma once
// Text boxes: the one-line TextBox, the several-lines TextArea and the edit box TEditBox.
//
//   TxtNome = new TextBox("txtNome", this);
//   TxtNome->setMaxLength(30);
//   TxtNome->setCapitals(true);        // typed letters become capitals
//   connect(TxtNome, &TextBox::KeyPress, this, &FrmRubrica::txtNome_KeyPress);
//
// Change is raised on every change of the text, typed or set by the program; KeyPress
// receives the character code and may replace it (0 swallows the key). A one-line box
// whose text is a number, a date or a code (isValueText) widens to show it whole, as far
// as its layout lets it.

#include "control.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace velmo::ui {

class TextBox : public QLineEdit, public WithTag<TextBox> {
    Q_OBJECT
public:
    explicit TextBox(const QString& name, QWidget* parent = nullptr);

    // 0 means no limit, as in the stored layouts.
    void setMaxLength(int length);
    int maxLength() const;
    // A locked box shows its text and lets it be selected, but not changed.
    void setLocked(bool locked) { setReadOnly(locked); }
    bool locked() const { return isReadOnly(); }
    // Typed letters become capitals (see typedCapital).
    void setCapitals(bool on) { capitals_ = on; }
    bool capitals() const { return capitals_; }
    // An empty character shows the text in clear.
    void setPasswordChar(const QString& c);
    QString passwordChar() const { return passwordChar_; }

    int selStart() const;
    int selLength() const;
    void setSelStart(int start);
    void setSelLength(int length);
    void selectAllText() { selectAll(); }

    // A box holding a number, a date or a code asks for the width that shows it whole.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Change();
    void KeyPress(int& keyAscii);
    void KeyDown(int& keyCode, int shift);
    void GotFocus();
    void LostFocus();
    void DblClick();
    // Before the focus leaves: a handler that sets cancel keeps the focus here.
    void Validate(bool& cancel);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // A further per-class filter of typed characters (the date edit box).
    virtual int filterTyped(int keyAscii) { return keyAscii; }

private:
    int valueWidth() const;

    bool capitals_ = false;
    QString passwordChar_;
    int valueWidth_ = 0;
};

// The edit box of the registration and registry forms: a text box whose text is its
// value, with a data type (3 = date and time: only digits and date separators can be
// typed, the text stays as typed, "dd/mm/yyyy"). Its own notification Activate (raised
// by a double click) is what the code fields treat like Enter.
class TEditBox : public TextBox {
    Q_OBJECT
public:
    enum DataType { Text = 0, Date = 3 };

    explicit TEditBox(const QString& name, QWidget* parent = nullptr);

    void setDataType(int type) { dataType_ = type; }
    int dataType() const { return dataType_; }

signals:
    void Activate();

protected:
    int filterTyped(int keyAscii) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    int dataType_ = Text;
};

// A text box of several lines. Lines are separated by "\n" (a "\r\n" set by the program
// becomes "\n").
class TextArea : public QPlainTextEdit, public WithTag<TextArea> {
    Q_OBJECT
public:
    explicit TextArea(const QString& name, QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);
    void clear() { setText(QString()); }
    void setMaxLength(int length);
    int maxLength() const { return maxLength_; }
    void setLocked(bool locked) { setReadOnly(locked); }
    bool locked() const { return isReadOnly(); }
    void setCapitals(bool on) { capitals_ = on; }
    bool capitals() const { return capitals_; }

signals:
    void Change();
    void KeyPress(int& keyAscii);
    void KeyDown(int& keyCode, int shift);
    void GotFocus();
    void LostFocus();
    void DblClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void enforceMaxLength();

    int maxLength_ = 0;
    bool capitals_ = false;
    bool trimming_ = false;
};

} // namespace velmo::ui
