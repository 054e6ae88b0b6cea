#pragma once
// Helpers of the ui tests: typing into controls and recording what forms tell the
// toolbar.

#include "support/testsupport.h"

#include "platform/ui/forms/form.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <ostream>

// QString is printed by testsupport.h; a list of texts reads as one line.
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < l.size(); ++i)
        *os << (i ? ", \"" : "\"") << l.at(i).toStdString() << '"';
    *os << '}';
}

namespace velmo::test {

// Counts the emissions of a signal from now on.
template <class Obj, class Signal>
std::shared_ptr<int> countSignal(Obj* sender, Signal signal)
{
    auto n = std::make_shared<int>(0);
    QObject::connect(sender, signal, sender, [n](auto&&...) { ++*n; });
    return n;
}

// Sends one key press (and release) to a widget, as typing it would.
inline void pressKey(QWidget* w, int qtKey, const QString& text = {},
                     Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(w, &release);
}

// Types a text character by character.
inline void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        int k = 0;
        if (c.isLetter() && c.unicode() < 128)
            k = Qt::Key_A + (c.toUpper().unicode() - 'A');
        else if (c.isDigit())
            k = Qt::Key_0 + (c.unicode() - '0');
        else if (c == QLatin1Char(' '))
            k = Qt::Key_Space;
        pressKey(w, k, QString(c));
    }
}

inline void sendFocus(QWidget* w, bool in)
{
    QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

// Records every call the forms make on the toolbar bridge as "what:Form:keys".
class RecordingBridge : public ui::ToolbarBridge {
public:
    RecordingBridge() { previous_ = ui::setToolbarBridge(this); }
    ~RecordingBridge() override { ui::setToolbarBridge(previous_); }

    void formActivated(ui::Form& f) override { log("activated", f); }
    void formKeysChanged(ui::Form& f) override
    {
        log(f.isActive() ? "keys(active)" : "keys", f);
    }
    void formDeactivated(ui::Form& f) override { log("deactivated", f); }

    QStringList events;

private:
    void log(const char* what, ui::Form& f)
    {
        events << QStringLiteral("%1:%2:%3")
                      .arg(QLatin1String(what), f.objectName(), f.toolbarKeysText());
    }
    ui::ToolbarBridge* previous_ = nullptr;
};

} // namespace velmo::test
