/*
 * Carries message boxes, input prompts, the pointer shape and modal display to one installed
 * Service. The free functions fetch it through service(), its public methods fill in the request
 * and the default title, and the protected do... methods carry it out. When nothing is installed,
 * a windowless service is built on first use, so callers need no check.
 */
#include "service.h"

#include <QCoreApplication>

namespace velmo::ui {

namespace {

// A program without windows (a server spoken to over a pipe) cannot ask anyone: the box
// goes to the standard error, never to the standard output, which may carry its protocol.
class ServiceSenzaFinestre final : public Service {
protected:
    Answer doMessage(const Message& m) override
    {
        // The texts are passed as arguments, so a percent sign in them is not read as a format.
        qWarning("%s: %s", qUtf8Printable(m.title), qUtf8Printable(m.text));
        return defaultAnswer(m);
    }
    InputResult doInput(const InputRequest& r) override
    {
        qWarning("%s: %s", qUtf8Printable(r.title), qUtf8Printable(r.prompt));
        return {};
    }
    void doSetPointer(Pointer) override {}
    // Returns at once without showing anything, so Form::showModal goes straight on to deactivate
    // the form.
    int doShowModal(QWidget&) override { return 0; }
};

QString& titleSetting()
{
    static QString title;
    return title;
}

std::unique_ptr<Service>& installedService()
{
    static std::unique_ptr<Service> s;
    return s;
}

} // namespace

// The order matters: defaultAnswer counts defaultButton along this list.
QList<Answer> buttonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore:
        return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    }
    // Reached by a value outside the cases above; it keeps the list from being empty, as first()
    // in defaultAnswer requires.
    return {Answer::Ok};
}

// defaultButton counts from 1: with YesNoCancel, 2 gives index 1, No, while 0 or 4 falls outside
// the list and gives the first button, Yes.
Answer defaultAnswer(const Message& m)
{
    const QList<Answer> set = buttonsOf(m.buttons);
    const int i = m.defaultButton - 1;
    return (i >= 0 && i < set.size()) ? set.at(i) : set.first();
}

void setProgramTitle(const QString& title)
{
    titleSetting() = title;
}

QString programTitle()
{
    if (!titleSetting().isEmpty())
        return titleSetting();
    return QCoreApplication::applicationName();
}

Service::~Service() = default;

Answer Service::message(const QString& text, Buttons buttons, Icon icon, const QString& title,
                        int defaultButton)
{
    Message m;
    m.text = text;
    m.title = title.isEmpty() ? programTitle() : title;
    m.buttons = buttons;
    m.icon = icon;
    m.defaultButton = defaultButton;
    return doMessage(m);
}

// A refused prompt and an accepted empty text both come back empty; inputEx tells them apart
// through accepted.
QString Service::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    return inputEx(prompt, title, defaultText).text;
}

InputResult Service::inputEx(const QString& prompt, const QString& title,
                             const QString& defaultText)
{
    InputRequest r;
    r.prompt = prompt;
    r.title = title.isEmpty() ? programTitle() : title;
    r.defaultText = defaultText;
    InputResult res = doInput(r);
    if (!res.accepted)
        res.text.clear();
    return res;
}

void Service::setPointer(Pointer p)
{
    doSetPointer(p);
    pointer_ = p;
}

int Service::showModal(QWidget& form)
{
    return doShowModal(form);
}

Service& service()
{
    auto& s = installedService();
    if (!s)
        s = std::make_unique<ServiceSenzaFinestre>();
    return *s;
}

void installService(std::unique_ptr<Service> s)
{
    // Destroys the service installed before, so a reference kept from service() must not outlive
    // this call. Installing nullptr makes the next service() build the windowless one.
    installedService() = std::move(s);
}

Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
              int defaultButton)
{
    return service().message(text, buttons, icon, title, defaultButton);
}

QString inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    return service().input(prompt, title, defaultText);
}

} // namespace velmo::ui
