// The start-up with the real login form over the generic data server stand-in.
#include "accesso_fixture.h"

#include "shell/accesso.h"
#include "shell/codiceabilitazione.h"
#include "shell/leggifileini.h"
#include "shell/mdimenu.h"

using namespace velmo;
using namespace velmo::core;
using namespace velmo::shell;

namespace {

// Adds to AccessoFixture the two things Avvio reads from disk, the settings and the local
// database. The settings name the fixture's own progId, so the login's queries reach the server
// prepared there.
class AvvioConLogin : public test::AccessoFixture {
protected:
    void SetUp() override
    {
        AccessoFixture::SetUp();
        test::createDatabase(dir.file("tablocal.db"), {"tablocal.sql"});
        test::writeFile(dir.file(nomeProgramma() + ".ini"),
                        ("    PATHDB=" + dir.path() + "\r\n"
                         "    PROTOCOLLO=protocollo.db\r\n"
                         "    TABLOCAL=tablocal.db\r\n"
                         "    VANTORO=" + progId + "\r\n"
                         // The rows' token is enciphered under the password key.
                         "    CHIAVE-ATTIVAZIONE=" + chiaviCifratura().Password + "\r\n").toUtf8());
    }
    // Hides the namespace ui for plain uses of the name, but ui::isFormRegistered and the like
    // still work, because a name before :: is looked up only among namespaces and types.
    ui::ScriptedService& ui = test::scriptedUi();
};

TEST_F(AvvioConLogin, InteractiveLoginAppliesTheRights)
{
    // setText does not move the focus, so the handlers are called by hand in the order a user
    // would trigger them: operator, password, then OK.
    ui.queueModal([](QWidget& w) {
        auto& l = dynamic_cast<PSWMask&>(w);
        l.txtOperatore->setText("OPER9");
        l.txtOperatore_LostFocus();
        l.txtPassword->setText("segreta9");
        l.txtPassword_LostFocus();
        l.cbuOk_Click();
    });
    shell::Avvio({});
    EXPECT_TRUE(ui.messages().empty());
    MDIMenu* m = MDIMenu::corrente();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(m->windowState() & Qt::WindowMaximized) << "the main window fills the screen";
    EXPECT_FALSE(m->voce("mnuProtDoc")->isEnabled());
    EXPECT_FALSE(m->voce("mnuProtDocEmerg")->isEnabled());
    EXPECT_EQ(gParametri.CodiceASL, "100");
    EXPECT_FALSE(gSessione.Emergenza);
}

TEST_F(AvvioConLogin, CommandLineWithTheRightTokenLogsInWithoutPassword)
{
    shell::Avvio({"OPER9", "x", "ATTIVAZIONE"});
    EXPECT_TRUE(ui.modals().empty());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(gOperatore.Codice, "OPER9");
    ASSERT_TRUE(MDIMenu::corrente());
    EXPECT_TRUE(MDIMenu::corrente()->isVisible());
    EXPECT_FALSE(MDIMenu::corrente()->voce("mnuProtDoc")->isEnabled());
}

TEST_F(AvvioConLogin, CommandLineWithAWrongTokenEnds)
{
    EXPECT_THROW(shell::Avvio({"OPER9", "x", "ATTIVA"}), FineProgramma);
    EXPECT_EQ(ui.messageTexts(), QStringList{MsgAttivazioneErrata});
    // The window may already have been created when the start is refused, so a hidden one is as
    // good as none.
    EXPECT_TRUE(!MDIMenu::corrente() || !MDIMenu::corrente()->isVisible());
}

// The start-up itself makes rights that cannot be read end the program.
TEST_F(AvvioConLogin, UnreadableRightsEndTheProgramWithTheInstabilityMessage)
{
    // Clears any handler set earlier, so the end seen below has to come from what Avvio installs
    // itself.
    core::impostaChiusuraFatale({});
    // The operator and token are right, so the start gets as far as the rights and fails only
    // there, on the empty function table. The specific error comes first, then the instability
    // message, and the exit code is 1.
    esegui("DELETE FROM Tab_Funzioni");
    try {
        shell::Avvio({"OPER9", "x", "ATTIVAZIONE"});
        FAIL() << "the program went on";
    } catch (const FineProgramma& f) {
        EXPECT_EQ(f.codice, 1);
    }
    EXPECT_EQ(ui.messageTexts(), QStringList({"Contattare Responsabile della Procedura. Errore nella gestione "
                                              "delle abilitazioni dell'operatore.",
                                              MsgInstabile}));
    EXPECT_TRUE(!MDIMenu::corrente() || !MDIMenu::corrente()->isVisible());
}

TEST_F(AvvioConLogin, CommandLineWithAnUnknownOperatorEndsAfterTheLookup)
{
    try {
        shell::Avvio({"NESSUNO", "x", "ATTIVAZIONE"});
        FAIL() << "the program went on";
    } catch (const FineProgramma& f) {
        EXPECT_EQ(f.codice, 0);
    }
    EXPECT_EQ(ui.messageTexts(), QStringList{MsgOperatoreInesistente});
}

TEST_F(AvvioConLogin, EmergencyLoginLeavesOnlyTheEmergencyRegistration)
{
    ui.queueModal([](QWidget& w) {
        auto& l = dynamic_cast<PSWMask&>(w);
        l.cmdEmergenza_Click();
        l.IdR->setText("R1");
        l.IDS->setText("4");
        // The code is computed from the same two values typed above, session number first, so
        // changing one means changing both places.
        l.Abilitaz->setText(CodiceAbilitazione("4", "R1"));
        l.cmdOkAbil_Click();
    });
    shell::Avvio({});
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(gSessione.Emergenza);
    // The typed session 4 is padded to three digits after the register R1, giving R1/004.
    EXPECT_EQ(gOperatore.SessioneEmergenza, "2025/T/R1/004");
    EXPECT_TRUE(gParametri.CodiceASL.isEmpty()); // parameters not read
    MDIMenu* m = MDIMenu::corrente();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isVisible());
    for (const char* nome : {"mnurubrica", "mnuProtDoc", "mnuProtEml", "mnuiter", "mnucollegprovv", "MnuRecupera",
                             "mnuassdefprot", "mnuricercaprot", "mnuricprotope", "mnustampe", "fff", "MnuServizi"}) {
        SCOPED_TRACE(nome);
        EXPECT_FALSE(m->voce(nome)->isEnabled());
    }
    EXPECT_EQ(m->voce("mnuProtDocEmerg")->isEnabled(), ui::isFormRegistered("frmProtocolloEme"));
    EXPECT_TRUE(m->voce("MnuUscita")->isEnabled());
}

TEST_F(AvvioConLogin, LoginClosedWithoutAnOperatorEnds)
{
    // From here an end of the program is recorded in uscite instead of thrown, so Avvio returns
    // normally. Only the first code is checked, as later steps may ask for the end again.
    terminazioneRegistrata();
    // The operator is found, but neither password nor OK follows: a known code alone must not
    // count as a login.
    ui.queueModal([](QWidget& w) {
        auto& l = dynamic_cast<PSWMask&>(w);
        l.txtOperatore->setText("OPER9");
        l.txtOperatore_LostFocus();
    });
    shell::Avvio({});
    ASSERT_FALSE(uscite.empty());
    EXPECT_EQ(uscite.front(), 0);
    EXPECT_TRUE(!MDIMenu::corrente() || !MDIMenu::corrente()->isVisible());
}

} // namespace
