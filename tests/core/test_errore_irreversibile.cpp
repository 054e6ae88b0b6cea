/*
 * Drives ErroreIrreversibile and Procedura through their visible effects: the record added to
 * GestError.log in the program folder, the message box, and the answer that decides what runs
 * next. Answers are queued on the scripted ui before the error is let through; the log and the
 * recorded messages are read back afterwards. Procedura runs its work as steps given to passo, so
 * Retry runs the same step again, Ignore moves on to the next one and Abort refuses the later
 * ones.
 */
#include "core_fixture.h"

#include "core/errore_irreversibile.h"
#include "core/procedura.h"

#include "platform/system/system.h"

#include <QCoreApplication>

using namespace velmo;
using namespace velmo::core;
using velmo::test::CoreFixture;

// The program's folder, name and version as GestError.log writes them.
class FatalError : public CoreFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the lines below need its work folder; TearDown runs
        // in the opposite order.
        CoreFixture::SetUp();
        // Name and version belong to the whole process, so they are kept here and put back in
        // TearDown, or later tests would see these values.
        savedName_ = QCoreApplication::applicationName();
        savedVersion_ = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationName(QStringLiteral("velmo"));
        QCoreApplication::setApplicationVersion(QStringLiteral("0.5.12"));
        system::setProgramFolder(work.path() + QStringLiteral("prog"));
        QDir().mkpath(work.path() + QStringLiteral("prog"));
    }
    void TearDown() override
    {
        system::setProgramFolder({});
        QCoreApplication::setApplicationName(savedName_);
        QCoreApplication::setApplicationVersion(savedVersion_);
        CoreFixture::TearDown();
    }
    QStringList gestError() const
    {
        QStringList l = QString::fromLatin1(velmo::test::readFile(work.path() + "prog/GestError.log"))
                            .split(QStringLiteral("\r\n"));
        // Each log line ends in CR LF, so the split leaves an empty string after the last one.
        // Dropping it makes one record count as exactly six lines.
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    static QStringList record(const QString& stamp, const QString& key)
    {
        // Version 0.5.12 is logged as ".05 - Build 12": a major part of zero is left out, the
        // minor part takes two digits and the third part is the build. The list therefore matches
        // only while SetUp's version is in force.
        return {"Applicazione: velmo .exe .05 - Build 12",
                stamp,
                "Numero:    13  - Tipo errore: Tipo non corrispondente",
                "Sorgente: vb - Routine: CmdRegistra_Click - Linea:  0 ",
                "Tasto premuto: " + key,
                QString(120, QLatin1Char('-'))};
    }
    const RuntimeError mismatch{err::TypeMismatch, QStringLiteral("Tipo non corrispondente"),
                                QStringLiteral("vb")};

private:
    QString savedName_;
    QString savedVersion_;
};

TEST_F(FatalError, RecordsTheErrorAndShowsTheDialog)
{
    ui.queueAnswer(ui::Answer::Retry);
    try {
        // This overload receives no error, yet the log and the dialog must name the mismatch, so
        // it has to be called while the handler is still active.
        throw mismatch;
    } catch (...) {
        EXPECT_EQ(ErroreIrreversibile(QStringLiteral("FrmProtocollo"), QStringLiteral("CmdRegistra_Click")),
                  ui::Answer::Retry);
    }
    EXPECT_EQ(gestError(), record(stamp, QStringLiteral("Riprova")));
    ASSERT_EQ(ui.messages().size(), 1u);
    const ui::RecordedMessage& m = ui.messages()[0];
    EXPECT_EQ(m.title, QStringLiteral("Attenzione!!!"));
    EXPECT_EQ(m.icon, ui::Icon::Critical);
    EXPECT_EQ(m.buttons, ui::Buttons::AbortRetryIgnore);
    // The dialog writes "Build  & 12" where the log writes "Build 12"; the two forms are compared
    // separately and must not be merged.
    EXPECT_EQ(m.text,
              QStringLiteral("Si è verificato un errore irreversibile durante l'esecuzione dell'applicazione: "
                             "velmo .exe .05 - Build  & 12\r\n\r\n"
                             "Tipo errore: Tipo non corrispondente\r\n"
                             "Numero errore: 13\r\n"
                             "Sorgente errore: vb\r\n"
                             "Modulo generatore: FrmProtocollo\r\n"
                             "Routine generatrice: CmdRegistra_Click\r\n"
                             "Linea Contenente l'errore: 0\r\n\r\n"));
}

TEST_F(FatalError, AnswerWordsAndVersionForms)
{
    struct Case {
        const char* name;
        QString version;
        ui::Answer answer;
        QString firstLine;
        QString key;
    };
    // The versions cover a major part of zero, a minor part padded from 2 to 02, and a minor part
    // that already has two digits with build 0.
    const Case cases[] = {
        {"abort", "0.5.12", ui::Answer::Abort, "Applicazione: velmo .exe .05 - Build 12", "Termina"},
        {"ignore", "1.2.3", ui::Answer::Ignore, "Applicazione: velmo .exe 1.02 - Build 3", "Ignora"},
        {"retry", "12.34.0", ui::Answer::Retry, "Applicazione: velmo .exe 12.34 - Build 0", "Riprova"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Records accumulate in the log, so the previous case's six lines must go before this one
        // is counted.
        QFile::remove(work.path() + "prog/GestError.log");
        QCoreApplication::setApplicationVersion(c.version);
        ui.queueAnswer(c.answer);
        EXPECT_EQ(ErroreIrreversibile(QStringLiteral("F"), QStringLiteral("P"), mismatch), c.answer);
        const QStringList l = gestError();
        ASSERT_EQ(l.size(), 6);
        EXPECT_EQ(l[0], c.firstLine);
        EXPECT_EQ(l[4], "Tasto premuto: " + c.key);
    }
}

TEST_F(FatalError, UnwritableLogStillAsksTheOperator)
{
    // This folder is never created, so the log cannot be opened; the dialog must still appear and
    // its answer must still be returned.
    system::setProgramFolder(work.path() + QStringLiteral("manca"));
    ui.queueAnswer(ui::Answer::Ignore);
    EXPECT_EQ(ErroreIrreversibile(QStringLiteral("F"), QStringLiteral("P"), mismatch), ui::Answer::Ignore);
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(FatalError, RetryRunsTheFailingStepAgain)
{
    ui.queueAnswers({ui::Answer::Retry, ui::Answer::Retry});
    Procedura p(QStringLiteral("FrmProtocollo"), QStringLiteral("CmdRegistra_Click"));
    int tries = 0;
    bool after = false;
    // The step fails on tries 1 and 2, each using up one queued Retry, and succeeds on try 3. A
    // single call to passo covers all three and returns true.
    EXPECT_TRUE(p.passo([&] {
        if (++tries < 3)
            throw RuntimeError(err::TypeMismatch, QStringLiteral("Tipo non corrispondente"), QStringLiteral("vb"));
    }));
    p.passo([&] { after = true; });
    EXPECT_EQ(tries, 3);
    EXPECT_TRUE(after);
    EXPECT_FALSE(p.abbandonata());
    // One dialog and one six-line record for each failure.
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(gestError(), record(stamp, "Riprova") + record(stamp, "Riprova"));
}

TEST_F(FatalError, IgnoreGoesOnWithTheNextStep)
{
    ui.queueAnswer(ui::Answer::Ignore);
    Procedura p(QStringLiteral("FrmProtocollo"), QStringLiteral("CmdRegistra_Click"));
    int target = 7;
    bool after = false;
    // CInt throws before the assignment takes place, so target keeps 7. The false result reports
    // the failed step, but the procedure is not abandoned.
    EXPECT_FALSE(p.passo([&] { target = vb::CInt(Variant(QStringLiteral("abc"))); }));
    EXPECT_TRUE(p.passo([&] { after = true; }));
    EXPECT_EQ(target, 7);
    EXPECT_TRUE(after);
    EXPECT_FALSE(p.abbandonata());
}

TEST_F(FatalError, AbortLeavesTheProcedure)
{
    ui.queueAnswer(ui::Answer::Abort);
    Procedura p(QStringLiteral("FrmProtocollo"), QStringLiteral("CmdRegistra_Click"));
    int ran = 0;
    p.passo([&] { ++ran; });
    // A thrown int carries no error number of its own and is reported as 51. After the Abort
    // answer, the next passo returns false without calling its step, so ran stays at 1.
    EXPECT_FALSE(p.passo([&] { throw 42; })); // not even a std::exception escapes
    EXPECT_FALSE(p.passo([&] { ++ran; }));
    EXPECT_TRUE(p.abbandonata());
    EXPECT_EQ(ran, 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.indexOf(QStringLiteral("Numero errore: 51")), -1);
    EXPECT_EQ(gestError().at(4), QStringLiteral("Tasto premuto: Termina"));
}

TEST_F(FatalError, UnscriptedDialogLeaves)
{
    // With no answer queued the scripted dialog marks its message as defaulted, and the procedure
    // is abandoned rather than retried without end.
    Procedura p(QStringLiteral("F"), QStringLiteral("P"));
    p.passo([] { throw std::runtime_error("boom"); });
    EXPECT_TRUE(p.abbandonata());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].defaulted);
}
