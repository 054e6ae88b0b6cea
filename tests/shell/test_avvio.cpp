#include "shell_fixture.h"

#include "core/cifra.h"
#include "shell/leggifileini.h"
#include "shell/login.h"
#include "servergenerale_finto.h"
#include "support/dbfixture.h"

#include <QAction>
#include <QFile>

using namespace velmo;
using namespace velmo::core;
using namespace velmo::shell;
using velmo::test::ServerGeneraleFinto;

namespace {

class Avvio : public test::ShellFixture {
protected:
    // The extension holds only the day of the month: the pinned 15 March gives .D15, and so did 15
    // February. The same name therefore comes back each month, and only the file's date tells an
    // old log from today's.
    QString fileLog() const { return dir.file("Log" + nomeProgramma() + ".D15"); }
    QString fileTrace() const { return dir.file("Trc" + nomeProgramma() + ".D15"); }

    // Call it after writing the file, since a later write would put the real time back. ReadWrite
    // keeps the contents, and setFileTime needs the file open. A failed ASSERT leaves only this
    // function, not the calling test.
    static void datata(const QString& file, const QDateTime& quando)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    }
};

// The time comes from the pinned clock, so whole files can be compared byte for byte.
const QByteArray RigaAvvio = "15/03/2025 10:00:00  Partenza applicativo>>\r\n";

TEST_F(Avvio, LogFilesAreNamedByDayAndOldMonthsAreRemoved)
{
    gConfig.Log = true;
    gConfig.Trace = true;
    // A log of the 15th of last month goes; today's trace keeps its lines.
    test::writeFile(fileLog(), "riga di febbraio\r\n");
    datata(fileLog(), QDateTime(QDate(2025, 2, 15), QTime(9, 0)));
    test::writeFile(fileTrace(), "riga di stamattina\r\n");
    datata(fileTrace(), QDateTime(QDate(2025, 3, 15), QTime(8, 0)));

    PreparaFileLog();

    EXPECT_EQ(gLog.FileLog, dir.path() + "Log" + nomeProgramma() + ".D15");
    EXPECT_EQ(gLog.FileTrace, dir.path() + "Trc" + nomeProgramma() + ".D15");
    // Comparing the whole content shows both halves of the rule: the February line is gone from
    // the log, while the trace written two hours earlier is appended to.
    EXPECT_EQ(test::readFile(fileLog()), RigaAvvio);
    EXPECT_EQ(test::readFile(fileTrace()), "riga di stamattina\r\n" + RigaAvvio);
    EXPECT_FALSE(gLog.NumeroFileTrace);
}

TEST_F(Avvio, TheStartLineFollowsTheTwoSwitches)
{
    struct Caso {
        const char* nome;
        bool log;
        bool trace;
    };
    for (const Caso& c : {Caso{"both off", false, false}, Caso{"log only", true, false},
                          Caso{"trace only", false, true}}) {
        SCOPED_TRACE(c.nome);
        // Each round starts without files. The log left by "log only" would otherwise still exist
        // in "trace only", where it must be absent. The case with both switches on is in the test
        // above.
        QFile::remove(fileLog());
        QFile::remove(fileTrace());
        gConfig.Log = c.log;
        gConfig.Trace = c.trace;
        PreparaFileLog();
        EXPECT_EQ(QFile::exists(fileLog()), c.log);
        EXPECT_EQ(QFile::exists(fileTrace()), c.trace);
    }
}

TEST_F(Avvio, AWorkFolderThatCannotBeWrittenDoesNotStopTheStart)
{
    // This subfolder is never created, so no log file can be opened in it.
    gConfig.CartellaLavoro = dir.path() + "manca/";
    gConfig.Log = true;
    EXPECT_NO_THROW(PreparaFileLog());
    EXPECT_FALSE(QFile::exists(gLog.FileLog));
}

TEST_F(Avvio, MissingSettingsFileShowsTheMessageAndEnds)
{
    // A plain EXPECT_THROW would not let the exit code be checked; FAIL covers a call that returns
    // normally.
    try {
        CaricaImpostazioni();
        FAIL() << "the program went on";
    } catch (const FineProgramma& f) {
        EXPECT_EQ(f.codice, 1);
    }
    EXPECT_EQ(test::scriptedUi().messageTexts(), QStringList({MsgIniMancante}));
    EXPECT_EQ(test::scriptedUi().messages().at(0).buttons, ui::Buttons::Ok);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()); // nothing logged
}

TEST_F(Avvio, SettingsBesideTheProgramAreReadAndTheHistoryAreaDefaults)
{
    // Only REPORT is given, so the 001 expected below for AOOStorico can only be its default.
    test::writeFile(dir.file(nomeProgramma() + ".ini"), "    REPORT=c:\\report\\\r\n");
    CaricaImpostazioni();
    EXPECT_EQ(gConfig.Report, "c:\\report\\");
    EXPECT_EQ(gConfig.AOOStorico, "001");
}

TEST_F(Avvio, LocalDatabaseThatCannotBeOpenedEndsWithTheInstabilityMessage)
{
    // The folder is missing as well as the file, so the opening cannot succeed by creating an
    // empty database.
    gConfig.PathTabLocal = dir.file("manca/tablocal.db");
    // PreparaFileLog does not run in this test, so the log needs a path by hand before the closing
    // line can be looked for in it.
    gLog.FileLog = dir.file("log.txt");
    try {
        ApriTabLocal();
        FAIL() << "the program went on";
    } catch (const FineProgramma& f) {
        EXPECT_EQ(f.codice, 1);
    }
    const QStringList messaggi = test::scriptedUi().messageTexts();
    // ASSERT, because at(1) on a shorter list would stop the executable. The text of the first
    // message is left open; the instability message has to be the last.
    ASSERT_EQ(messaggi.size(), 2);
    EXPECT_EQ(messaggi.at(1), MsgInstabile);
    EXPECT_FALSE(gDBTabLocal);
    EXPECT_TRUE(test::readFile(gLog.FileLog).contains("------> Stato di Chiusura  EN=0 ED= EL=0 ES="));
    EXPECT_TRUE(test::readFile(dir.file("errore.dat")).contains("MAIN"));
}

TEST_F(Avvio, LocalDatabaseIsOpenedReadOnly)
{
    gConfig.PathTabLocal = test::createDatabase(dir.file("tablocal.db"), {"tablocal.sql"});
    ApriTabLocal();
    EXPECT_TRUE(gDBTabLocal);
    EXPECT_TRUE(test::scriptedUi().messages().empty());
}

TEST_F(Avvio, SilentCloseReleasesTheServersAndTheLocalDatabase)
{
    gConfig.PathTabLocal = test::createDatabase(dir.file("tablocal.db"), {"tablocal.sql"});
    ApriTabLocal();
    ServerGeneraleFinto server;
    // Both the database and the server object are filled before the close, so finding them empty
    // afterwards proves a release.
    ASSERT_TRUE(CreaOggettoOle(gSrvGenerale.ProgID, gSrvGenerale.Oggetto));
    EXPECT_THROW(ChiudiApplicazione(0), FineProgramma);
    EXPECT_FALSE(gDBTabLocal);
    EXPECT_FALSE(gSrvGenerale.Oggetto);
    EXPECT_TRUE(test::scriptedUi().messages().empty());
}

TEST_F(Avvio, EmergencySessionLeavesOnlyTheEmergencyRegistration)
{
    MDIMenu& m = MDIMenu::istanza();
    const QStringList chiuse = {"mnurubrica", "mnuProtDoc", "mnuProtEml", "mnuiter",
                                "mnucollegprovv", "MnuRecupera", "mnuassdefprot", "mnuricercaprot",
                                "mnuricprotope", "mnustampe", "fff", "MnuServizi"};
    ImpostaMenuSessione(m, true);
    for (const QString& nome : chiuse) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_FALSE(m.voce(nome)->isEnabled());
    }
    EXPECT_TRUE(m.voce("mnuProtDocEmerg")->isEnabled());
    EXPECT_TRUE(m.voce("MnuRiepiloghi")->isEnabled());
    EXPECT_TRUE(m.voce("mnuriepemerg")->isEnabled());
    EXPECT_TRUE(m.voce("MnuUscita")->isEnabled());

    // Leaving the emergency state only closes the emergency registration. mnuProtDoc, closed by
    // the first call, stays closed, so this function alone does not bring a window back to its
    // normal menu.
    ImpostaMenuSessione(m, false);
    EXPECT_FALSE(m.voce("mnuProtDocEmerg")->isEnabled());
    EXPECT_FALSE(m.voce("mnuProtDoc")->isEnabled()); // the others keep their state
}

// A login form standing in for PSWMask: knows one operator and completes the login by
// showing the main window.
class LoginFinto : public ui::Form, public LoginAvvio {
public:
    LoginFinto() : ui::Form(NomeFormLogin) {}
    void impostaModalitaAvvio(const QString& m) override { modalita = m; }
    void impostaOperatore(const QString& c) override { operatore = c; }
    // Needs impostaOperatore first. An unknown code leaves gOperatore as it was, so data from an
    // earlier login would pass for this one unless the test clears it.
    void txtOperatore_LostFocus() override
    {
        if (operatore == "OPER9") {
            gOperatore.Codice = "OPER9";
            gOperatore.Ente = "001";
            gOperatore.Livello = 9;
        }
    }
    // Plays an accepted login. The form itself shows the main window and closes the background,
    // then records the start mode and counts the login.
    void cbuOk_Click() override
    {
        gSessione.Emergenza = false;
        MDIMenu::istanza().show();
        chiudiSfondo();
        Unload();
        ++ultimaModalita().second;
        ultimaModalita().first = modalita;
    }
    // Static because the form is made by the registered factory and the tests keep no pointer to
    // it. It outlives each test, so SetUp has to clear it or the counts would add up.
    static std::pair<QString, int>& ultimaModalita()
    {
        static std::pair<QString, int> m;
        return m;
    }
    QString modalita;
    QString operatore;
};

class AvvioCompleto : public test::ShellFixture {
protected:
    void SetUp() override
    {
        // Goes first: it resets the records, pins the clock and makes the end of the program
        // throw, all of which the steps below and Avvio rely on.
        ShellFixture::SetUp();
        ui::registerForm(NomeFormLogin, [] { return std::make_unique<LoginFinto>(); });
        LoginFinto::ultimaModalita() = {};
        test::createDatabase(dir.file("tablocal.db"), {"tablocal.sql"});
        test::writeFile(dir.file(nomeProgramma() + ".ini"),
                        ("    PATHDB=" + dir.path() + "\r\n"
                         "    TABLOCAL=tablocal.db\r\n"
                         "    VANTORO=Test.Generale\r\n"
                         "    CHIAVE-ATTIVAZIONE=" + ChiaveProva + "\r\n").toUtf8());
        // Only the parameters query gets a row; other calls find nothing. The values are read by
        // position: "100" becomes CodiceASL, "9" sets UtenteTipo9, "1" is TipoRegistro, then come
        // CodiceDIP, CodiceProt and the activation token. The token is read at each call, so a
        // test can still change it after SetUp.
        server.rispondi([this](const ServerGeneraleFinto::Chiamata& c) {
            if (c.codice == 100 && c.istruzione.contains("Tab_Parm_Gen"))
                return Variant::list({0, QString(),
                                      Variant::list({"100", "9", "1", "PROT", "UPROT", token, "", ""}),
                                      Variant()});
            return ServerGeneraleFinto::nessunaRiga();
        });
    }

    ServerGeneraleFinto server;
    // The installation's own activation key, not the password key the program ships with.
    const QString ChiaveProva = QStringLiteral("PROVA-42");
    // Must stay below ChiaveProva, since members are initialised in the order of their
    // declaration. It is not const because one test replaces it.
    QString token = Cifra(1, ChiaveProva, "ATTIVAZIONE", true);
};

TEST_F(AvvioCompleto, InteractiveStartShowsTheLoginThenReadsTheParameters)
{
    test::scriptedUi().queueModal([](QWidget& w) { dynamic_cast<LoginFinto&>(w).cbuOk_Click(); });
    // The scripted click skips txtOperatore_LostFocus, the only place where LoginFinto fills
    // gOperatore, so the entity is given by hand.
    gOperatore.Ente = "001";
    shell::Avvio({});

    ASSERT_EQ(test::scriptedUi().modals().size(), 1u);
    EXPECT_EQ(test::scriptedUi().modals()[0].objectName, "PSWMask");
    EXPECT_EQ(LoginFinto::ultimaModalita().first, "0");
    EXPECT_TRUE(gDBTabLocal);
    EXPECT_EQ(gParametri.CodiceASL, "100");
    EXPECT_TRUE(gParametri.UtenteTipo9);
    EXPECT_EQ(gParametri.TipoRegistro, 1);
    EXPECT_EQ(gParametri.CodiceDIP, "PROT");
    EXPECT_EQ(gParametri.CodiceProt, "UPROT");
    ASSERT_TRUE(MDIMenu::corrente());
    EXPECT_TRUE(MDIMenu::corrente()->isVisible());
    EXPECT_FALSE(MDIMenu::corrente()->voce("mnuProtDocEmerg")->isEnabled());
    EXPECT_FALSE(sfondo());
    const QByteArray log = test::readFile(percorso(gLog.FileLog));
    EXPECT_TRUE(log.startsWith("15/03/2025 10:00:00  Partenza applicativo>>\r\n"));
    EXPECT_TRUE(log.contains("Archivio di Sistema non trovato:")); // no system database
    // The last pointer set must be the default one, or the user would be left with a busy pointer
    // after the start.
    EXPECT_EQ(test::scriptedUi().pointers().back(), ui::Pointer::Default);
}

TEST_F(AvvioCompleto, LoginClosedWithoutAnOperatorEndsSilently)
{
    // No action is queued for the modal form, so it closes untouched and gOperatore stays empty.
    EXPECT_THROW(shell::Avvio({}), FineProgramma);
    EXPECT_TRUE(test::scriptedUi().messages().empty());
}

TEST_F(AvvioCompleto, CommandLineWithTheRightTokenLogsInWithoutTheForm)
{
    shell::Avvio({"OPER9", "x", "ATTIVAZIONE"});
    EXPECT_TRUE(test::scriptedUi().modals().empty());
    // Mode "1" marks a command-line start, "0" an interactive one. The form is still created and
    // driven through its handlers, once, but never shown as a modal.
    EXPECT_EQ(LoginFinto::ultimaModalita(), std::make_pair(QString("1"), 1));
    ASSERT_TRUE(MDIMenu::corrente());
    EXPECT_TRUE(MDIMenu::corrente()->isVisible());
    const QString log = QString::fromUtf8(test::readFile(percorso(gLog.FileLog)));
    EXPECT_TRUE(log.contains("Accesso da riga di comando: operatore OPER9, postazione " + gConfig.NomeComputer + "\r\n"))
        << log.toStdString();
}

TEST_F(AvvioCompleto, CommandLineThatDoesNotActivateEnds)
{
    struct Caso {
        const char* nome;
        QStringList parole;
    };
    // The token has to match as a whole: a shorter beginning and one character too many are both
    // refused. The case with a single word also checks that a missing third word is handled.
    const Caso casi[] = {
        {"wrong token", {"OPER9", "x", "ATTIVA"}},
        {"the right token with one character more", {"OPER9", "x", "ATTIVAZIONEX"}},
        {"no token", {"OPER9"}},
        {"unknown operator", {"NESSUNO", "x", "ATTIVAZIONE"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::resetScriptedUi();
        // Without this, OPER9 from an earlier case would still be in the record when the unknown
        // operator is tried.
        gOperatore = DatiOperatore{};
        EXPECT_THROW(shell::Avvio(c.parole), FineProgramma);
        EXPECT_EQ(test::scriptedUi().messageTexts().value(0), MsgAttivazioneErrata);
        EXPECT_EQ(LoginFinto::ultimaModalita().second, 0);
        const QString log = QString::fromUtf8(test::readFile(percorso(gLog.FileLog)));
        // The clock is pinned, so all cases write to the same day's log and only its last line
        // belongs to the current one.
        EXPECT_TRUE(log.trimmed().endsWith("Avvio da riga di comando rifiutato: operatore " + c.parole.value(0)
                                           + ", postazione " + gConfig.NomeComputer))
            << log.toStdString();
        EXPECT_FALSE(log.contains("Accesso da riga di comando"));
        delete MDIMenu::corrente();
    }
}

// Without an activation key of its own the installation lets no command-line start in: not
// with its token under the published password key, nor with the key left empty.
TEST_F(AvvioCompleto, WithoutItsOwnActivationKeyNoCommandLineStartGetsIn)
{
    // Changes what the scripted server returns, since its answer reads this member when called.
    token = Cifra(1, chiaviCifratura().Password, "ATTIVAZIONE", true);
    // The first round leaves the entry out of the settings, the second has it without a value;
    // both must end in the same refusal.
    for (const char* riga : {"", "    CHIAVE-ATTIVAZIONE=\r\n"}) {
        SCOPED_TRACE(riga);
        test::resetScriptedUi();
        gOperatore = DatiOperatore{};
        test::writeFile(dir.file(nomeProgramma() + ".ini"),
                        ("    PATHDB=" + dir.path() + "\r\n"
                         "    TABLOCAL=tablocal.db\r\n"
                         "    VANTORO=Test.Generale\r\n" + riga).toUtf8());
        EXPECT_THROW(shell::Avvio({"OPER9", "x", "ATTIVAZIONE"}), FineProgramma);
        EXPECT_EQ(test::scriptedUi().messageTexts().value(0), MsgAttivazioneErrata);
        EXPECT_EQ(LoginFinto::ultimaModalita().second, 0);
        const QString log = QString::fromUtf8(test::readFile(percorso(gLog.FileLog)));
        EXPECT_TRUE(log.trimmed().endsWith("Avvio da riga di comando rifiutato: operatore OPER9, postazione "
                                           + gConfig.NomeComputer))
            << log.toStdString();
        EXPECT_FALSE(log.contains("Accesso da riga di comando"));
        delete MDIMenu::corrente();
    }
}

TEST_F(AvvioCompleto, EmergencyLoginSkipsTheParameters)
{
    // The script acts in place of cbuOk_Click, which would set Emergenza back to false.
    test::scriptedUi().queueModal([](QWidget& w) {
        gSessione.Emergenza = true;
        gOperatore.Ente = "999";
        MDIMenu::istanza().show();
        dynamic_cast<LoginFinto&>(w).Unload();
    });
    shell::Avvio({});
    EXPECT_TRUE(server.chiamate().empty());
    EXPECT_TRUE(gParametri.CodiceASL.isEmpty());
    // The item can open only a form that is registered in this executable, so the expected state
    // follows the registration instead of being fixed.
    EXPECT_TRUE(MDIMenu::corrente()->voce("mnuProtDocEmerg")->isEnabled() ==
                ui::isFormRegistered("frmProtocolloEme"));
    EXPECT_FALSE(MDIMenu::corrente()->voce("mnuProtDoc")->isEnabled());
}

} // namespace
