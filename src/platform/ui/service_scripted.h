#pragma once
// The service tests install: it records every message, input box, pointer change and
// modal form, answers from queues the test fills beforehand, and never blocks.
//
//   auto& ui = velmo::test::scriptedUi();   // tests/support: installed and reset per test
//   ui.queueAnswer(Answer::Yes);
//   form.CmdCancella_Click();
//   EXPECT_EQ(ui.messages().at(0).text, "Confermi la cancellazione?");

#include "service.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace velmo::ui {

struct RecordedMessage : Message {
    Answer answer = Answer::None;
    bool defaulted = false;       // the queue was empty: the default button answered
    bool answerNotOffered = false; // the queued answer is not a button of the box
};

struct RecordedInput : InputRequest {
    InputResult result;
    bool defaulted = false; // the queue was empty: the default text was accepted
};

struct RecordedModal {
    QString objectName;
    QString className;
    int result = 0;
    bool defaulted = false; // no hook was queued: the form was closed as it was
};

class ScriptedService final : public Service {
public:
    using ModalHook = std::function<void(QWidget&)>;

    // Answers of the next message boxes, in order.
    void queueAnswer(Answer a) { answers_.push_back(a); }
    void queueAnswers(std::initializer_list<Answer> list);
    // Answers of the next input boxes: a text (accepted) or a cancel.
    void queueInput(const QString& text) { inputs_.push_back(text); }
    void queueInputCancel() { inputs_.push_back(std::nullopt); }
    // What to do with the next modal form while it is "shown": the hook sets controls,
    // clicks buttons, may accept() or close() it; the form is closed afterwards if it is
    // still open. Without a queued hook the form is shown and closed at once.
    void queueModal(ModalHook hook) { modalHooks_.push_back(std::move(hook)); }

    const std::vector<RecordedMessage>& messages() const { return messages_; }
    const std::vector<RecordedInput>& inputs() const { return recordedInputs_; }
    const std::vector<RecordedModal>& modals() const { return modals_; }
    // Every pointer change, in order.
    const std::vector<Pointer>& pointers() const { return pointers_; }
    // Texts of the recorded messages, handy for EXPECT_EQ on the whole sequence.
    QStringList messageTexts() const;

    // Scripted answers not consumed yet (a test may check they were all used).
    size_t pendingAnswers() const { return answers_.size(); }
    size_t pendingInputs() const { return inputs_.size(); }
    size_t pendingModals() const { return modalHooks_.size(); }

    // Forgets everything recorded and queued; the pointer goes back to normal.
    void reset();

protected:
    Answer doMessage(const Message& m) override;
    InputResult doInput(const InputRequest& r) override;
    void doSetPointer(Pointer p) override;
    int doShowModal(QWidget& form) override;
    QString doActiveWindowName() const override { return qtActiveWindowName(); }

private:
    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<ModalHook> modalHooks_;
    std::vector<RecordedMessage> messages_;
    std::vector<RecordedInput> recordedInputs_;
    std::vector<RecordedModal> modals_;
    std::vector<Pointer> pointers_;
};

} // namespace velmo::ui
