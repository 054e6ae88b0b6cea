#pragma once
// The one door to the operator: message boxes, input boxes, the mouse pointer and modal
// display of forms. The program with windows installs the Qt implementation at start;
// tests install the scripted one (service_scripted.h), so nothing ever blocks on a window
// in a test. Programs without windows keep the default, which shows nothing.
//
//   using namespace velmo::ui;
//   if (msgBox("Confermi?", Buttons::YesNo, Icon::Question) == Answer::Yes) ...
//   QString codice = inputBox("Codice operatore");
//   service().showModal(form);

#include <QList>
#include <QString>

#include <memory>

class QWidget;

namespace velmo::ui {

// Button sets of a message box.
enum class Buttons {
    Ok,
    OkCancel,
    AbortRetryIgnore,
    YesNoCancel,
    YesNo,
    RetryCancel,
};

enum class Icon {
    None,
    Critical,
    Question,
    Exclamation,
    Information,
};

// The answer of a message box; the numbers are the standard message-box codes the
// program compares with (3 Abort, 4 Retry, 5 Ignore ...).
enum class Answer : int {
    None = 0,
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
};

enum class Pointer : int {
    Default = 0,
    Hourglass = 11,
};

// A message box as shown (the title already resolved to the program's title when empty).
struct Message {
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 1; // 1-based position of the default button in the set
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

// What an input box gave back: the text typed, or cancelled (then text is "").
struct InputResult {
    QString text;
    bool accepted = false;
};

// The buttons of a set, in the order they are shown (and counted by defaultButton).
QList<Answer> buttonsOf(Buttons buttons);

// The answer of the default button of a message (the first button when out of range).
Answer defaultAnswer(const Message& m);

// Title used by every message or input box that does not give one. Defaults to the
// application name.
void setProgramTitle(const QString& title);
QString programTitle();

class Service {
public:
    virtual ~Service();

    // Shows a modal message box; an empty title becomes programTitle().
    Answer message(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                   const QString& title = {}, int defaultButton = 1);

    // Asks for a text; answers "" when the operator cancels (as callers expect).
    QString input(const QString& prompt, const QString& title = {},
                  const QString& defaultText = {});
    // The same with the cancel told apart.
    InputResult inputEx(const QString& prompt, const QString& title = {},
                        const QString& defaultText = {});

    // Hourglass or normal arrow over the whole application.
    void setPointer(Pointer p);
    Pointer pointer() const { return pointer_; }

    // Shows a form (a QDialog or any QWidget) modally and returns when it is closed or
    // destroyed. Answers QDialog::result() for a dialog, 0 otherwise. The form is not
    // deleted: its owner releases it.
    int showModal(QWidget& form);

    // objectName of the window the operator works in (the top window or MDI child that
    // holds the focus), "" when there is none; log lines name it.
    QString activeWindowName() const { return doActiveWindowName(); }

protected:
    virtual Answer doMessage(const Message& m) = 0;
    virtual InputResult doInput(const InputRequest& r) = 0;
    virtual void doSetPointer(Pointer p) = 0;
    virtual int doShowModal(QWidget& form) = 0;
    virtual QString doActiveWindowName() const { return {}; }

private:
    Pointer pointer_ = Pointer::Default;
};

// The service in use. Until one is installed, the service of a program without windows:
// it shows nothing, writes each message to the standard error and answers it with its
// default button, cancels input boxes and shows no form.
Service& service();
// Installs a service (the previous one is destroyed); nullptr goes back to the default.
void installService(std::unique_ptr<Service> s);

// The Qt implementation (QMessageBox, QInputDialog, override cursor, nested event loop),
// in velmo_ui: the program with windows installs it when its QApplication exists.
std::unique_ptr<Service> makeQtService();
// The active window's name as the Qt implementation finds it (velmo_ui).
QString qtActiveWindowName();

// Shorthands on service().
Answer msgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = {}, int defaultButton = 1);
QString inputBox(const QString& prompt, const QString& title = {},
                 const QString& defaultText = {});

} // namespace velmo::ui
