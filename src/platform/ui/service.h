#pragma once
// The one door to the operator: message boxes, input boxes, the mouse pointer and modal
// display of forms. The program installs the Qt implementation; tests install the
// scripted one (service_scripted.h), so nothing ever blocks on a window in a test.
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

protected:
    virtual Answer doMessage(const Message& m) = 0;
    virtual InputResult doInput(const InputRequest& r) = 0;
    virtual void doSetPointer(Pointer p) = 0;
    virtual int doShowModal(QWidget& form) = 0;

private:
    Pointer pointer_ = Pointer::Default;
};

// The service in use. Until one is installed, the Qt implementation is created on first use.
Service& service();
// Installs a service (the previous one is destroyed); nullptr goes back to the default.
void installService(std::unique_ptr<Service> s);

// The Qt implementation (QMessageBox, QInputDialog, override cursor, nested event loop).
std::unique_ptr<Service> makeQtService();

// Shorthands on service().
Answer msgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = {}, int defaultButton = 1);
QString inputBox(const QString& prompt, const QString& title = {},
                 const QString& defaultText = {});

} // namespace velmo::ui
