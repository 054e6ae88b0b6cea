/*
 * Stands in for the operator: a request takes its reply from the front of a queue, or a default
 * when the queue is empty, and is then listed with its outcome. Messages, inputs and modal forms
 * have a queue and a list each, while pointer changes are just listed. The queues must be filled
 * before the code under test makes its requests, and reset() empties both sides.
 */
#include "service_scripted.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace velmo::ui {

void ScriptedService::queueAnswers(std::initializer_list<Answer> list)
{
    answers_.insert(answers_.end(), list.begin(), list.end());
}

QStringList ScriptedService::messageTexts() const
{
    QStringList texts;
    for (const auto& m : messages_)
        texts << m.text;
    return texts;
}

void ScriptedService::reset()
{
    answers_.clear();
    inputs_.clear();
    modalHooks_.clear();
    messages_.clear();
    recordedInputs_.clear();
    modals_.clear();
    pointers_.clear();
    setPointer(Pointer::Default);
    // setPointer may have recorded its own change through doSetPointer, so the list is emptied
    // again.
    pointers_.clear();
}

Answer ScriptedService::doMessage(const Message& m)
{
    RecordedMessage rec;
    static_cast<Message&>(rec) = m;
    if (answers_.empty()) {
        rec.answer = defaultAnswer(m);
        rec.defaulted = true;
    } else {
        rec.answer = answers_.front();
        answers_.pop_front();
        rec.answerNotOffered = !buttonsOf(m.buttons).contains(rec.answer);
    }
    messages_.push_back(rec);
    return rec.answer;
}

InputResult ScriptedService::doInput(const InputRequest& r)
{
    RecordedInput rec;
    static_cast<InputRequest&>(rec) = r;
    if (inputs_.empty()) {
        rec.result = {r.defaultText, true};
        rec.defaulted = true;
    } else {
        const std::optional<QString> next = inputs_.front();
        inputs_.pop_front();
        rec.result = next ? InputResult{*next, true} : InputResult{};
    }
    recordedInputs_.push_back(rec);
    return rec.result;
}

void ScriptedService::doSetPointer(Pointer p)
{
    pointers_.push_back(p);
}

int ScriptedService::doShowModal(QWidget& form)
{
    RecordedModal rec;
    rec.objectName = form.objectName();
    rec.className = QString::fromLatin1(form.metaObject()->className());
    QPointer<QWidget> guard(&form);
    auto* dialog = qobject_cast<QDialog*>(&form);
    // exec() is not used here, so a result left from an earlier showing is cleared by hand.
    if (dialog)
        dialog->setResult(0);
    // Shown without modality so the form gets its show events, as on screen.
    form.show();
    if (modalHooks_.empty()) {
        rec.defaulted = true;
    } else {
        // Taken off the queue before it runs, so a hook that opens another modal form leaves the
        // next hook to it. That inner form is also recorded first.
        ModalHook hook = std::move(modalHooks_.front());
        modalHooks_.pop_front();
        if (guard)
            hook(form);
    }
    if (guard && form.isVisible())
        form.close();
    if (guard && dialog)
        rec.result = dialog->result();
    modals_.push_back(rec);
    return rec.result;
}

} // namespace velmo::ui
