#pragma once
// Labels, buttons, check boxes, option buttons, frames, picture boxes and timers.
//
// A command button with the focus is pressed by Return (or Enter) as by Space, in every
// window.
//
// Option buttons in the same container exclude each other; Click is raised whenever one
// becomes selected, by the operator or by the program (so selecting the type option in
// code runs the form's type-change handler). A check box raises Click whenever its value
// changes. A disabled frame makes its controls unusable and gives them back their own
// state when it is enabled again.

#include "control.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace velmo::ui {

class Label : public QLabel, public WithTag<Label> {
    Q_OBJECT
public:
    explicit Label(const QString& name, const QString& caption = {}, QWidget* parent = nullptr);

    QString caption() const { return text(); }
    // Captions are plain text: never read as markup.
    void setCaption(const QString& caption) { setText(caption); }
    // 0 none, 1 fixed single (the "bordered" value labels that clearing forms empty).
    void setBorderStyle(int style);
    int borderStyle() const { return borderStyle_; }
    void setForeColor(const QColor& color);
    void setBackColor(const QColor& color);

signals:
    void Click();
    void DblClick();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    int borderStyle_ = 0;
};

class CommandButton : public QPushButton, public WithTag<CommandButton> {
    Q_OBJECT
public:
    explicit CommandButton(const QString& name, const QString& caption = {},
                           QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyPress(int& keyAscii);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

class CheckBox : public QCheckBox, public WithTag<CheckBox> {
    Q_OBJECT
public:
    enum Value { Unchecked = 0, Checked = 1, Grayed = 2 };

    explicit CheckBox(const QString& name, const QString& caption = {}, QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    int value() const;
    void setValue(int value);

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyPress(int& keyAscii);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

class OptionButton : public QRadioButton, public WithTag<OptionButton> {
    Q_OBJECT
public:
    explicit OptionButton(const QString& name, const QString& caption = {},
                          QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    bool value() const { return isChecked(); }
    // False clears the button even though its group would keep one selected.
    void setValue(bool selected);

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyPress(int& keyAscii);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// A frame with a caption (no caption and border style 0 draw no border).
class Frame : public QGroupBox, public WithTag<Frame> {
    Q_OBJECT
public:
    explicit Frame(const QString& name, const QString& caption = {}, QWidget* parent = nullptr);

    QString caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
    void setBorderStyle(int style) { setFlat(style == 0); }
    int borderStyle() const { return isFlat() ? 0 : 1; }
};

// A panel holding other controls (the search and note panels that forms show over
// their other controls).
class PictureBox : public QFrame, public WithTag<PictureBox> {
    Q_OBJECT
public:
    explicit PictureBox(const QString& name, QWidget* parent = nullptr);

    void setBorderStyle(int style);
    int borderStyle() const { return frameShape() == QFrame::NoFrame ? 0 : 1; }

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A timer: Interval in milliseconds, 0 stops it; Enabled runs it.
class Timer : public QTimer {
    Q_OBJECT
public:
    explicit Timer(const QString& name, QObject* parent = nullptr);

    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    void setIntervalMs(int ms);
    int intervalMs() const { return interval(); }

signals:
    void Tick();

private:
    void apply();

    bool enabled_ = true;
};

} // namespace velmo::ui
