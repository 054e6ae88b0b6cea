/*
 * Checks how message boxes, input boxes, modal windows and the pointer behave under three
 * services: the scripted one used by tests, the Qt one, and the default used when none is
 * installed. The scripted tests queue answers or hooks first, then call msgBox, inputBox or
 * service(), and last read the records of what was asked. When a queue is empty the default is
 * answered and the record is marked as defaulted. Queues and records are shared by the whole
 * program, so the tests count on the reset between them.
 */
#include "platform/ui/service.h"
#include "support/scripted_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QWidget>
#include <gtest/gtest.h>

using namespace velmo::ui;
using velmo::test::scriptedUi;

// The program title is shared state too, so it is set for these tests alone and emptied
// afterwards, lest later tests see it.
class UiProgramTitle : public ::testing::Test {
protected:
    void SetUp() override { setProgramTitle(QStringLiteral("Protocollo")); }
    void TearDown() override { setProgramTitle({}); }
};

TEST_F(UiProgramTitle, MessageWithoutTitleCarriesTheProgramTitle)
{
    auto& ui = scriptedUi();
    msgBox(QStringLiteral("Registrazione eseguita"), Buttons::Ok, Icon::Information);
    // A title given in the call wins over the program's; the input box after it has none and takes
    // the program's.
    msgBox(QStringLiteral("Altro"), Buttons::Ok, Icon::None, QStringLiteral("Titolo"));
    inputBox(QStringLiteral("Codice"));

    // An ASSERT, because the lines below read the records by position and cannot go on without
    // them.
    ASSERT_EQ(ui.messages().size(), 2u);
    const RecordedMessage& m = ui.messages().at(0);
    EXPECT_EQ(m.text, QStringLiteral("Registrazione eseguita"));
    EXPECT_EQ(m.title, QStringLiteral("Protocollo"));
    EXPECT_EQ(m.buttons, Buttons::Ok);
    EXPECT_EQ(m.icon, Icon::Information);
    EXPECT_EQ(ui.messages().at(1).title, QStringLiteral("Titolo"));
    ASSERT_EQ(ui.inputs().size(), 1u);
    EXPECT_EQ(ui.inputs().at(0).title, QStringLiteral("Protocollo"));
}

TEST(ScriptedService, EmptyQueueAnswersTheDefaultButtonAndSaysSo)
{
    // Default buttons count from 1 in the order of the box: the second of Abort, Retry, Ignore is
    // Retry. Yes/No has no third button, so 3 falls back to Yes.
    struct Case {
        const char* name;
        Buttons buttons;
        int defaultButton;
        Answer expected;
    };
    const Case cases[] = {
        {"ok", Buttons::Ok, 1, Answer::Ok},
        {"ok/cancel second", Buttons::OkCancel, 2, Answer::Cancel},
        {"yes/no first", Buttons::YesNo, 1, Answer::Yes},
        {"yes/no second", Buttons::YesNo, 2, Answer::No},
        {"yes/no/cancel third", Buttons::YesNoCancel, 3, Answer::Cancel},
        {"abort/retry/ignore second", Buttons::AbortRetryIgnore, 2, Answer::Retry},
        {"retry/cancel", Buttons::RetryCancel, 1, Answer::Retry},
        {"out of range falls back to the first", Buttons::YesNo, 3, Answer::Yes},
    };
    auto& ui = scriptedUi();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a reset for every case, the records would pile up and the count of one would
        // fail from the second case on.
        ui.reset();
        EXPECT_EQ(msgBox(QStringLiteral("?"), c.buttons, Icon::Question, {}, c.defaultButton),
                  c.expected);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_TRUE(ui.messages().at(0).defaulted);
        EXPECT_EQ(ui.messages().at(0).answer, c.expected);
    }
}

TEST(ScriptedService, QueuedAnswersAreUsedInOrder)
{
    auto& ui = scriptedUi();
    ui.queueAnswers({Answer::No, Answer::Cancel});
    EXPECT_EQ(msgBox(QStringLiteral("uno"), Buttons::YesNo), Answer::No);
    EXPECT_EQ(msgBox(QStringLiteral("due"), Buttons::YesNoCancel), Answer::Cancel);
    // Both queued answers are used up, so this call gets the default button and is the only one of
    // the three marked as defaulted.
    EXPECT_EQ(msgBox(QStringLiteral("tre"), Buttons::OkCancel), Answer::Ok);
    EXPECT_EQ(ui.messageTexts(), (QStringList{"uno", "due", "tre"}));
    EXPECT_FALSE(ui.messages().at(0).defaulted);
    EXPECT_TRUE(ui.messages().at(2).defaulted);
    EXPECT_EQ(ui.pendingAnswers(), 0u);
}

TEST(ScriptedService, AnswerThatIsNotAButtonIsFlagged)
{
    auto& ui = scriptedUi();
    ui.queueAnswer(Answer::Yes);
    // Called with the text alone, the box offers just OK. The queued Yes does not fit; the call
    // still returns, and the mismatch is noted in the record.
    msgBox(QStringLiteral("Solo OK"));
    EXPECT_TRUE(ui.messages().at(0).answerNotOffered);
}

TEST(ScriptedService, EachTestStartsEmpty)
{
    // The previous tests left messages behind; the per-test reset removed them.
    EXPECT_TRUE(scriptedUi().messages().empty());
    EXPECT_EQ(scriptedUi().pendingAnswers(), 0u);
    // The pointer goes back to its default between tests as well.
    EXPECT_EQ(service().pointer(), Pointer::Default);
}

TEST(ScriptedService, InputBoxesAnswerTextCancelOrDefault)
{
    auto& ui = scriptedUi();
    ui.queueInput(QStringLiteral("ROSSI"));
    ui.queueInputCancel();
    EXPECT_EQ(inputBox(QStringLiteral("Cognome")), QStringLiteral("ROSSI"));
    // inputEx tells a cancelled box from an empty answer, which the plain text of inputBox cannot.
    // The default x is not returned after a cancel.
    const InputResult cancelled = service().inputEx(QStringLiteral("Nome"), {}, QStringLiteral("x"));
    EXPECT_FALSE(cancelled.accepted);
    EXPECT_EQ(cancelled.text, QString());
    // With the queue empty, the answer is the default text, here 2026.
    EXPECT_EQ(inputBox(QStringLiteral("Anno"), {}, QStringLiteral("2026")), QStringLiteral("2026"));
    ASSERT_EQ(ui.inputs().size(), 3u);
    EXPECT_EQ(ui.inputs().at(0).prompt, QStringLiteral("Cognome"));
    EXPECT_TRUE(ui.inputs().at(2).defaulted);
}

TEST(ScriptedService, PointerChangesAreRecorded)
{
    auto& ui = scriptedUi();
    service().setPointer(Pointer::Hourglass);
    EXPECT_EQ(service().pointer(), Pointer::Hourglass);
    service().setPointer(Pointer::Default);
    // The record keeps the changes in order, including the one back to the default.
    EXPECT_EQ(ui.pointers(), (std::vector<Pointer>{Pointer::Hourglass, Pointer::Default}));
}

TEST(ScriptedService, ModalDialogRunsTheHookAndIsClosedWithItsResult)
{
    auto& ui = scriptedUi();
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("frmScelta"));
    auto* box = new QCheckBox(&dialog);
    bool wasVisible = false;
    // The hook plays the user: it runs inside showModal, while the dialog is visible. It refers to
    // local variables, so it has to be used before the test ends.
    ui.queueModal([&](QWidget& w) {
        wasVisible = w.isVisible();
        box->setChecked(true);
        // The cast holds because the only window shown with this hook is a QDialog. accept() sets
        // the result that showModal returns.
        static_cast<QDialog&>(w).accept();
    });
    EXPECT_EQ(service().showModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(wasVisible);
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(dialog.isVisible());

    // Without a hook the dialog is shown and closed at once: rejected.
    EXPECT_EQ(service().showModal(dialog), QDialog::Rejected);
    ASSERT_EQ(ui.modals().size(), 2u);
    EXPECT_EQ(ui.modals().at(0).objectName, QStringLiteral("frmScelta"));
    EXPECT_EQ(ui.modals().at(0).className, QStringLiteral("QDialog"));
    EXPECT_FALSE(ui.modals().at(0).defaulted);
    // The same dialog was shown twice, and only the second time without a hook.
    EXPECT_TRUE(ui.modals().at(1).defaulted);
}

TEST(ScriptedService, ModalWidgetIsClosedAfterTheHookEvenWhenItOpensAnotherBox)
{
    auto& ui = scriptedUi();
    QWidget form;
    form.setObjectName(QStringLiteral("FrmAltriDest"));
    // The hook opens a message box while the form is still being shown, so one call into the
    // service runs inside another. It does not close the form; showModal has to.
    ui.queueModal([](QWidget&) { msgBox(QStringLiteral("dentro")); });
    // A plain widget has no dialog result, so the answer is 0.
    EXPECT_EQ(service().showModal(form), 0);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ui.messageTexts(), QStringList{"dentro"});
}

TEST(ScriptedService, FormDeletedByTheHookIsNotTouchedAgain)
{
    auto& ui = scriptedUi();
    // Created on the heap because the hook deletes it; a local object would be destroyed twice.
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("frmTemp"));
    ui.queueModal([](QWidget& w) { delete &w; });
    EXPECT_EQ(service().showModal(*form), 0);
    // The name is read from the record, as the form itself no longer exists.
    EXPECT_EQ(ui.modals().at(0).objectName, QStringLiteral("frmTemp"));
}

TEST(QtService, HourglassIsOneOverrideCursorWhateverTheCalls)
{
    // A service of its own, used directly without being installed.
    auto qt = makeQtService();
    qt->setPointer(Pointer::Hourglass);
    // Qt stacks override cursors, and each one set needs its own restore. Two hourglasses must end
    // with a single Default, so the second may not add another.
    qt->setPointer(Pointer::Hourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    qt->setPointer(Pointer::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A further Default finds nothing to restore and must change nothing.
    qt->setPointer(Pointer::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A program without windows never installs a service: the default must not block or
// open anything, and answers as a user pressing Enter on every box would.
TEST(ServiceWithoutWindows, AnswersTheDefaultButtonAndShowsNothing)
{
    // Removing the installed service leaves the default one to answer the calls below.
    installService(nullptr);
    struct Caso {
        Buttons buttons;
        int defaultButton;
        Answer expected;
    };
    // Button 9 does not exist in a box of three, so the first, Yes, is answered.
    for (const Caso& c : {Caso{Buttons::Ok, 1, Answer::Ok}, Caso{Buttons::YesNo, 2, Answer::No},
                          Caso{Buttons::AbortRetryIgnore, 2, Answer::Retry},
                          Caso{Buttons::YesNoCancel, 9, Answer::Yes}})
        EXPECT_EQ(msgBox(QStringLiteral("Errore"), c.buttons, Icon::Critical, {}, c.defaultButton), c.expected);

    // Unlike the scripted service with an empty queue, this one reports the input as not accepted
    // and does not hand back the default X.
    const InputResult input = service().inputEx(QStringLiteral("Codice"), {}, QStringLiteral("X"));
    EXPECT_FALSE(input.accepted);
    EXPECT_EQ(input.text, QString());

    QWidget form;
    EXPECT_EQ(service().showModal(form), 0);
    EXPECT_FALSE(form.isVisible());
    service().setPointer(Pointer::Hourglass);
    // The pointer is still remembered, so code that saves and restores it works without windows.
    EXPECT_EQ(service().pointer(), Pointer::Hourglass);
    EXPECT_EQ(service().activeWindowName(), QString());
    service().setPointer(Pointer::Default);
}

TEST(QtService, ActiveWindowIsTheTopWindowOfTheFocus)
{
    QWidget form;
    form.setObjectName(QStringLiteral("FrmRubrica"));
    auto* campo = new QCheckBox(&form);
    form.show();
    form.activateWindow();
    campo->setFocus();
    QApplication::processEvents();
    // Focus depends on the platform and comes only with the events processed above. Where it is
    // not given there is nothing to test, so the test is skipped and not failed.
    if (QApplication::focusWidget() != campo)
        GTEST_SKIP() << "the platform gives no focus";
    // The focus is on the check box, but the name wanted is that of the window around it.
    EXPECT_EQ(makeQtService()->activeWindowName(), QStringLiteral("FrmRubrica"));
    form.close();
    QApplication::processEvents();
}
