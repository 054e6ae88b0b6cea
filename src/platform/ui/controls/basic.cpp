/*
 * Gives Qt's simple widgets the events that forms listen to. Click and Tick come either from a Qt
 * signal connected in the constructor or from a mouse handler that lets Qt work first. Keys pass
 * through routeKey with the handlers of buttonKeys, so a form's preview and the KeyPress slots can
 * change or swallow a key before Qt acts on it; a plain Return on a command button is taken out
 * before that. The timer keeps its enabled flag apart from its interval, and apply joins the two.
 */
#include "basic.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace velmo::ui {

namespace basic_detail {

// Buttons take KeyPress handlers but no capitals and no KeyDown.
template <class W>
KeyHandlers buttonKeys(W& w)
{
    // The lambda holds a reference to the button, so the handlers must not outlive it. A slot that
    // sets ascii to 0 swallows the key in routeKey.
    KeyHandlers h;
    h.keyPress = [&w](int& ascii) { emit w.KeyPress(ascii); };
    return h;
}

void setColorRole(QWidget& w, QPalette::ColorRole role, const QColor& color)
{
    QPalette p = w.palette();
    p.setColor(role, color);
    w.setPalette(p);
}

} // namespace basic_detail

// ---------------------------------------------------------------- Label

Label::Label(const QString& name, const QString& caption, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    // Set before the text, so a caption such as "<b>" is not taken for markup.
    setTextFormat(Qt::PlainText);
    setText(caption);
}

void Label::setBorderStyle(int style)
{
    borderStyle_ = style;
    if (style == 1) {
        // A value shown, not typed: sunken like a box, but on the window's colour.
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(QFrame::Sunken);
        setMargin(2);
    } else {
        setFrameShape(QFrame::NoFrame);
        setMargin(0);
    }
}

void Label::setForeColor(const QColor& color)
{
    basic_detail::setColorRole(*this, QPalette::WindowText, color);
}

void Label::setBackColor(const QColor& color)
{
    // Without this the label leaves its background to the parent and the colour would not show.
    setAutoFillBackground(true);
    basic_detail::setColorRole(*this, QPalette::Window, color);
    basic_detail::setColorRole(*this, QPalette::Base, color);
}

void Label::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    // A press dragged off the label before the release is no click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLabel::mouseDoubleClickEvent(e);
    emit DblClick();
}

// ---------------------------------------------------------------- CommandButton

CommandButton::CommandButton(const QString& name, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setObjectName(name);
    // Otherwise a dialog could make this button its default and press it on a Return typed in
    // another control.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { emit Click(); });
}

void CommandButton::keyPressEvent(QKeyEvent* e)
{
    // Return presses the focused button in every window, as Space does: the workstation's
    // rule, which the toolkit keeps for the default buttons of dialogs only. The press is
    // the button's own, before any preview of the form.
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that one is ignored; with Shift, Ctrl or Alt
    // the key goes on to routeKey.
    if (invio && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        e->accept();
        // A held Return presses once: its repeats are accepted but dropped, so they do not travel
        // on to the form.
        if (!e->isAutoRepeat() && isEnabled())
            click();
        return;
    }
    routeKey(*this, *e, basic_detail::buttonKeys(*this),
             [this](QKeyEvent& ev) { QPushButton::keyPressEvent(&ev); });
}

void CommandButton::focusInEvent(QFocusEvent* e)
{
    QPushButton::focusInEvent(e);
    // Coming back to the window or closing a popup is no move between controls and raises nothing.
    if (isFocusMove(*e))
        emit GotFocus();
}

void CommandButton::focusOutEvent(QFocusEvent* e)
{
    QPushButton::focusOutEvent(e);
    if (isFocusMove(*e))
        emit LostFocus();
}

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(const QString& name, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    setObjectName(name);
    connect(this, &QCheckBox::stateChanged, this, [this] { emit Click(); });
}

int CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked: return Checked;
    case Qt::PartiallyChecked: return Grayed;
    default: return Unchecked;
    }
}

void CheckBox::setValue(int value)
{
    if (value == Grayed) {
        setTristate(true);
        setCheckState(Qt::PartiallyChecked);
        return;
    }
    // Any number other than 1 and 2 clears the box.
    setCheckState(value == Checked ? Qt::Checked : Qt::Unchecked);
}

void CheckBox::keyPressEvent(QKeyEvent* e)
{
    routeKey(*this, *e, basic_detail::buttonKeys(*this),
             [this](QKeyEvent& ev) { QCheckBox::keyPressEvent(&ev); });
}

void CheckBox::focusInEvent(QFocusEvent* e)
{
    QCheckBox::focusInEvent(e);
    if (isFocusMove(*e))
        emit GotFocus();
}

void CheckBox::focusOutEvent(QFocusEvent* e)
{
    QCheckBox::focusOutEvent(e);
    if (isFocusMove(*e))
        emit LostFocus();
}

// ---------------------------------------------------------------- OptionButton

OptionButton::OptionButton(const QString& name, const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent)
{
    setObjectName(name);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // When the choice in a group moves, toggled fires for the button that loses it as well;
        // only the newly selected one raises Click.
        if (on)
            emit Click();
    });
}

void OptionButton::setValue(bool selected)
{
    // Selecting, or clearing a button that is already clear, needs no detour.
    if (selected || !isChecked()) {
        setChecked(selected);
        return;
    }
    // An exclusive button refuses to be cleared while it is the selected one.
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    // Put back at once, so the button and its neighbours exclude each other again. The clearing
    // sent toggled(false), which raises no Click.
    setAutoExclusive(exclusive);
}

void OptionButton::keyPressEvent(QKeyEvent* e)
{
    routeKey(*this, *e, basic_detail::buttonKeys(*this),
             [this](QKeyEvent& ev) { QRadioButton::keyPressEvent(&ev); });
}

void OptionButton::focusInEvent(QFocusEvent* e)
{
    QRadioButton::focusInEvent(e);
    if (isFocusMove(*e))
        emit GotFocus();
}

void OptionButton::focusOutEvent(QFocusEvent* e)
{
    QRadioButton::focusOutEvent(e);
    if (isFocusMove(*e))
        emit LostFocus();
}

// ---------------------------------------------------------------- Frame, PictureBox

Frame::Frame(const QString& name, const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent)
{
    setObjectName(name);
}

PictureBox::PictureBox(const QString& name, QWidget* parent) : QFrame(parent)
{
    setObjectName(name);
    setBorderStyle(1);
    // The panel paints its whole area, so the controls it is shown over do not show through.
    setAutoFillBackground(true);
}

void PictureBox::setBorderStyle(int style)
{
    setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    QFrame::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        emit Click();
}

// ---------------------------------------------------------------- Timer

Timer::Timer(const QString& name, QObject* parent) : QTimer(parent)
{
    setObjectName(name);
    connect(this, &QTimer::timeout, this, &Timer::Tick);
}

void Timer::setEnabled(bool on)
{
    enabled_ = on;
    apply();
}

void Timer::setIntervalMs(int ms)
{
    // A negative interval counts as 0, which apply treats as stopped.
    setInterval(ms < 0 ? 0 : ms);
    apply();
}

void Timer::apply()
{
    // A running QTimer with interval 0 fires at every pass of the event loop, so 0 has to stop it.
    // As enabled_ begins true, setIntervalMs(500) alone starts the timer; after setEnabled(false)
    // it only stores the 500 until setEnabled(true). Calling either setter on a running timer
    // begins its interval again.
    if (enabled_ && interval() > 0)
        start();
    else
        stop();
}

} // namespace velmo::ui
