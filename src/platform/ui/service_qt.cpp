// The service the program runs with: Qt's own dialogs.
#include "service.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QInputDialog>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace velmo::ui {

namespace {

// doMessage uses this mapping in both directions: to add the buttons and, after exec(), to find
// which Answer was pressed. Two answers must therefore not share a Qt button.
QMessageBox::StandardButton qtButtonOf(Answer a)
{
    switch (a) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Ignore: return QMessageBox::Ignore;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::None: break;
    }
    return QMessageBox::NoButton;
}

// The captions an Italian workstation shows on the buttons of its message boxes.
QString captionOf(Answer a)
{
    switch (a) {
    case Answer::Ok: return QStringLiteral("OK");
    case Answer::Cancel: return QStringLiteral("Annulla");
    case Answer::Abort: return QStringLiteral("&Interrompi");
    case Answer::Retry: return QStringLiteral("&Riprova");
    case Answer::Ignore: return QStringLiteral("&Ignora");
    case Answer::Yes: return QStringLiteral("&Sì");
    case Answer::No: return QStringLiteral("&No");
    case Answer::None: break;
    }
    return {};
}

QMessageBox::Icon qtIconOf(Icon icon)
{
    switch (icon) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Ends a nested event loop when the watched window is closed or hidden.
class ModalWatcher : public QObject {
public:
    // Qt drops the filter when the watcher is destroyed. The loop is held by reference and must
    // outlive the watcher, so doShowModal declares the loop first.
    ModalWatcher(QWidget& w, QEventLoop& loop) : loop_(loop) { w.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close)
            loop_.quit();
        // Not consumed: the form still handles its own hide or close event.
        return false;
    }

private:
    QEventLoop& loop_;
};

class QtService final : public Service {
protected:
    Answer doMessage(const Message& m) override
    {
        QString text = m.text;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QMessageBox box(qtIconOf(m.icon), m.title, text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        // The box starts without buttons; those of the set are added one by one, with captionOf's
        // text in place of Qt's.
        const QList<Answer> set = buttonsOf(m.buttons);
        for (Answer a : set)
            box.addButton(qtButtonOf(a))->setText(captionOf(a));
        box.setDefaultButton(qtButtonOf(defaultAnswer(m)));
        const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
        for (Answer a : set)
            if (qtButtonOf(a) == pressed)
                return a;
        // Closed without a button (Escape on a set without Cancel): the last button.
        return set.last();
    }

    InputResult doInput(const InputRequest& r) override
    {
        QInputDialog box(QApplication::activeWindow());
        box.setWindowTitle(r.title);
        box.setLabelText(r.prompt);
        box.setTextValue(r.defaultText);
        box.setOkButtonText(captionOf(Answer::Ok));
        box.setCancelButtonText(captionOf(Answer::Cancel));
        const bool ok = box.exec() == QDialog::Accepted;
        // An accepted empty text and a cancel both give an empty string; the flag tells them
        // apart.
        return {ok ? box.textValue() : QString(), ok};
    }

    void doSetPointer(Pointer p) override
    {
        // Qt keeps override cursors on a stack, so this service pushes at most one: Hourglass,
        // Hourglass, Default pushes once and pops once, and the arrow is back.
        if (p == Pointer::Hourglass) {
            if (!hourglass_)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            hourglass_ = true;
        } else {
            if (hourglass_)
                QApplication::restoreOverrideCursor();
            hourglass_ = false;
        }
    }

    int doShowModal(QWidget& form) override
    {
        if (auto* dialog = qobject_cast<QDialog*>(&form))
            return dialog->exec();
        // Code run while the form is shown may delete it. From show() on, the guard is tested
        // before the form is touched.
        QPointer<QWidget> guard(&form);
        // Modality applies to windows, so an embedded widget is made one first. Both are set
        // before show(), because a modality change on a visible window has no effect until it is
        // hidden and shown again.
        if (!form.isWindow())
            form.setWindowFlag(Qt::Window, true);
        form.setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        ModalWatcher watcher(form, loop);
        QObject::connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
        form.show();
        // show() may already have closed or deleted the form. That quit() came before exec() and
        // would be lost, leaving the loop with nothing to end it.
        if (guard && form.isVisible())
            loop.exec(QEventLoop::DialogExec);
        if (guard)
            form.setWindowModality(Qt::NonModal);
        return 0;
    }

    QString doActiveWindowName() const override { return qtActiveWindowName(); }

private:
    bool hourglass_ = false;
};

} // namespace

QString qtActiveWindowName()
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        w = QApplication::activeWindow();
    // Climbs from the focused control to its form. Inside an MDI area the form is not a window, so
    // the climb stops at the widget whose parent is the QMdiSubWindow, giving the form's name and
    // not the main window's.
    for (; w; w = w->parentWidget()) {
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w->objectName();
    }
    return {};
}

std::unique_ptr<Service> makeQtService()
{
    return std::make_unique<QtService>();
}

} // namespace velmo::ui
