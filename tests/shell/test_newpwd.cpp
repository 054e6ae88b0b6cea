/*
 * Exercises the NewPwd form against the fixture's database: the rules for a new password, the
 * boxes a refusal empties, the limit on presses, the operator's right to change, a failed write
 * and the ways to close. SetUp looks up OPER9 first, because the form works on the operator held
 * in the global gOperatore. Each test then opens the form with apri(), mostly presses OK through
 * conferma(), and reads the outcome from the scripted messages, the form's state and the stored
 * row.
 */
#include "accesso_fixture.h"

#include "shell/accesso.h"
#include "shell/newpwd.h"

using namespace velmo;
using namespace velmo::core;
using namespace velmo::shell;

namespace {

class CambioPassword : public test::AccessoFixture {
protected:
    void SetUp() override
    {
        AccessoFixture::SetUp();
        // This login form is gone when SetUp returns; what stays is the operator its lookup left
        // in gOperatore. No password is typed, so no login is completed.
        auto l = apriLogin();
        digitaOperatore(*l, "OPER9");
    }

    std::unique_ptr<NewPwd> apri(const QString& inUso = "segreta9")
    {
        auto f = ui::makeForm<NewPwd>();
        // Set before activate(), so the form already knows the password in use when it starts
        // working. A missing right is reported, and the form unloaded, before apri() returns.
        f->PasswordInUso = inUso;
        f->activate();
        return f;
    }
    static void conferma(NewPwd& f, const QString& nuova, const QString& conferma)
    {
        f.txtNewPwd->setText(nuova);
        f.txtConfPwd->setText(conferma);
        f.cbuOk_Click();
    }

    // Shares its name with the namespace ui. Expressions such as ui::Icon still reach the
    // namespace, because lookup before :: ignores variables.
    ui::ScriptedService& ui = test::scriptedUi();
};

TEST_F(CambioPassword, RulesOfTheNewPassword)
{
    struct Caso {
        const char* name;
        QString nuova;
        QString conferma;
        QString messaggio; // empty: stored
    };
    // Blanks around the text do not count towards the length: "abcdefg " has eight characters but
    // is refused as seven. Five blanks get MsgNuovaNonCorretta and not MsgAlmenoOtto, so emptiness
    // is tested before length.
    const Caso casi[] = {
        {"seven characters", "abcdefg", "abcdefg", MsgAlmenoOtto},
        {"eight", "abcdefgh", "abcdefgh", {}},
        {"nine", "abcdefghi", "abcdefghi", {}},
        {"ten", "abcdefghij", "abcdefghij", {}},
        {"blank", "     ", "     ", MsgNuovaNonCorretta},
        {"the one in use", "segreta9", "segreta9", MsgUgualeAttuale},
        {"the one in use in another case", "SEGRETA9", "SEGRETA9", {}},
        {"confirmation differs", "abcdefgh", "abcdefgx", MsgConfermaErrata},
        {"seven and a trailing blank", "abcdefg ", "abcdefg ", MsgAlmenoOtto},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        test::resetScriptedUi();
        // Puts the row back before each case, since an accepted password overwrites it. 'prima'
        // shows that a refusal wrote nothing, and the old date makes a new one visible. The form
        // compares with PasswordInUso, not with this row.
        esegui("UPDATE Tab_Operatori SET Op_Password = 'prima', Op_Data = '2025-01-01 00:00:00' "
               "WHERE Op_Codice_Operatore = 'OPER9'");
        auto f = apri();
        conferma(*f, c.nuova, c.conferma);
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(ui.messages().empty());
            EXPECT_TRUE(f->isUnloaded());
            EXPECT_TRUE(f->cambiata());
            // The row holds a salted hash, so it is checked with VerificaPassword and not by
            // comparing text. The copy in gOperatore must follow the row.
            EXPECT_EQ(VerificaPassword(c.nuova, password("OPER9")), EsitoPassword::Corretta);
            EXPECT_EQ(gOperatore.Password, password("OPER9"));
            EXPECT_EQ(test::querySql(protocollo, "SELECT Op_Data FROM Tab_Operatori WHERE Op_Codice_Operatore='OPER9'"),
                      "2025-03-15 00:00:00");
        } else {
            EXPECT_EQ(ui.messageTexts(), QStringList{c.messaggio});
            EXPECT_FALSE(f->isUnloaded());
            EXPECT_EQ(password("OPER9"), "prima");
        }
    }
}

TEST_F(CambioPassword, RefusalsEmptyTheRightBoxes)
{
    auto f = apri();
    conferma(*f, "segreta9", "segreta9");
    EXPECT_TRUE(f->txtNewPwd->text().isEmpty());
    EXPECT_TRUE(f->txtConfPwd->text().isEmpty());
    conferma(*f, "abcdefgh", "abcdefgx");
    // A wrong confirmation keeps the new password, so only the second box has to be typed again;
    // reusing the password in use empties both.
    EXPECT_EQ(f->txtNewPwd->text(), "abcdefgh");
    EXPECT_TRUE(f->txtConfPwd->text().isEmpty());
    EXPECT_EQ(f->txtNewPwd->maxLength(), 10);
    EXPECT_EQ(f->txtConfPwd->maxLength(), 10);
}

// The login trims what is typed: a password stored with its blanks could never be typed
// back. It is stored as the login will compare it.
TEST_F(CambioPassword, BlanksAroundTheNewPasswordDoNotLockItsOwnerOut)
{
    auto f = apri();
    conferma(*f, " nuovapas ", " nuovapas ");
    ASSERT_TRUE(f->cambiata());

    test::resetScriptedUi();
    auto l = apriLogin();
    digitaOperatore(*l, "OPER9");
    digitaPassword(*l, "nuovapas");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(l->cbuOk->isHidden());
}

TEST_F(CambioPassword, FifthPressClosesWithoutChecking)
{
    auto f = apri();
    // Four refused presses leave the form open. The fifth carries a password that would pass the
    // rules, so its not being stored shows that the count is tested before the rules.
    for (int i = 0; i < 4; ++i)
        conferma(*f, "abc", "abc");
    EXPECT_FALSE(f->isUnloaded());
    conferma(*f, "abcdefgh", "abcdefgh");
    EXPECT_TRUE(f->isUnloaded());
    EXPECT_EQ(ui.messageTexts().last(), MsgTentativiNuovaEsauriti);
    EXPECT_FALSE(f->cambiata());
    EXPECT_NE(VerificaPassword("abcdefgh", password("OPER9")), EsitoPassword::Corretta);
}

TEST_F(CambioPassword, OperatorWithoutTheRightIsTurnedAway)
{
    // Changed after SetUp, whose lookup fills the flag from the row, and before apri(), which is
    // where the form refuses.
    gOperatore.FlagPassword = "N";
    auto f = apri();
    EXPECT_EQ(ui.messageTexts(), QStringList{MsgNonAbilitatoCambio});
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(f->isUnloaded());
}

TEST_F(CambioPassword, FailedWriteKeepsTheFormOpen)
{
    gOperatore.Codice = "OPER9";
    // With this ProgID the write fails although "abcdefgh" passes the rules, so the error comes
    // from the storing step. The message ends with the operator's surname, "Bruni", from the
    // lookup in SetUp.
    core::gSrvGenerale.ProgID = "Test.Inesistente";
    auto f = apri();
    conferma(*f, "abcdefgh", "abcdefgh");
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_FALSE(f->cambiata());
    EXPECT_EQ(ui.messageTexts().last(), MsgErroreVariazione + "Bruni");
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Critical);
    EXPECT_TRUE(f->txtConfPwd->text().isEmpty());
}

TEST_F(CambioPassword, EsciAndDeactivationClose)
{
    auto f = apri();
    f->cbuEsci_Click();
    EXPECT_TRUE(f->isUnloaded());
    // A second form is needed, as the first is already unloaded.
    auto g = apri();
    g->deactivate();
    EXPECT_TRUE(g->isUnloaded());
}

} // namespace
