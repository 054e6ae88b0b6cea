/*
 * Exercises the emergency-register login from the enabling code to the finished session. The code
 * and the session key are checked first as plain functions; the form tests then call
 * CodiceAbilitazione to get a matching code, so they prove that both sides agree, not that the
 * code has a fixed text. Each form test opens a login, opens its emergency frame, fills four
 * fields and calls the OK handler directly. The outcome is read from the globals gSessione and
 * gOperatore and from the scripted message service. The last tests feed the code shown by
 * FrmKeyGen back into the login.
 */
#include "accesso_fixture.h"

#include "shell/accesso.h"
#include "shell/codiceabilitazione.h"
#include "shell/frmkeygen.h"
#include "shell/mdimenu.h"

#include <QApplication>
#include <QKeyEvent>

#include <set>

using namespace velmo;
using namespace velmo::core;
using namespace velmo::shell;

namespace {

// ------------------------------------------------------------------ the code

TEST(CodiceAbilitazione, EveryAcceptedSessionAndRegisterGivesEightCharactersOfItsAlphabet)
{
    const QString cifre = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::set<QString> codici;
    // Steps by 1 up to 1000 and by 7 after that: every session of one to three digits is tried,
    // the longer ones are sampled.
    for (int s = 1; s <= 99999; s += (s < 1000 ? 1 : 7)) {
        for (const QString& r : {QString("A"), QString("Z9"), QString("0B1C"), QString("MX")}) {
            const QString c = CodiceAbilitazione(QString::number(s), r);
            ASSERT_EQ(c.size(), 8) << s << " " << r.toStdString();
            for (QChar ch : c)
                ASSERT_TRUE(ch.isLetterOrNumber());
            codici.insert(c);
        }
    }
    // Tries all 36 x 36 = 1296 two-character registers; such a register consists only of its two
    // ends, the part that counts.
    for (QChar a : cifre)
        for (QChar b : cifre)
            ASSERT_EQ(CodiceAbilitazione("12", QString(a) + b).size(), 8);
    // A constant eight-character text would pass the length checks, so the number of distinct
    // codes shows that the input reaches the result.
    EXPECT_GT(codici.size(), 100u);
}

TEST(CodiceAbilitazione, DependsOnTheSessionNumberAndTheEndsOfTheRegister)
{
    // Leading zeros do not change the code, so it can be made from the session as typed or as
    // padded.
    EXPECT_EQ(CodiceAbilitazione("7", "AB"), CodiceAbilitazione("007", "AB"));
    EXPECT_EQ(CodiceAbilitazione("7", "AXYB"), CodiceAbilitazione("7", "AZZB")); // middle ignored
    EXPECT_NE(CodiceAbilitazione("7", "AB"), CodiceAbilitazione("8", "AB"));
    EXPECT_NE(CodiceAbilitazione("7", "AB"), CodiceAbilitazione("7", "CB"));
    EXPECT_NE(CodiceAbilitazione("7", "AB"), CodiceAbilitazione("7", "AC"));
    // Outside what the forms expect the code is only shorter, never an error.
    EXPECT_EQ(CodiceAbilitazione("0", "AB").size(), 4);
    EXPECT_EQ(CodiceAbilitazione("5", "").size(), 6);
    EXPECT_EQ(CodiceAbilitazione("-3", "a!").size(), 2);
}

TEST(CodiceAbilitazione, SessionKey)
{
    // The session is padded to three digits but not cut: 7 becomes 007, while 1234 keeps all four.
    EXPECT_EQ(ChiaveSessioneEmergenza("2025", "AB", "7"), "2025/T/AB/007");
    EXPECT_EQ(ChiaveSessioneEmergenza("2025", "AB", "012"), "2025/T/AB/012");
    EXPECT_EQ(ChiaveSessioneEmergenza("25", "X1", "1234"), "25/T/X1/1234");
}

// ------------------------------------------------------------------ the frame

class Emergenza : public test::AccessoFixture {
protected:
    std::unique_ptr<PSWMask> apriFrame()
    {
        auto l = apriLogin();
        l->cmdEmergenza_Click();
        return l;
    }
    // Fills by setText and not by key events, so behaviour tied to key presses needs events sent
    // by hand, as in TypedRegisterLettersBecomeCapitals.
    static void compila(PSWMask& l, const QString& anno, const QString& id, const QString& sessione,
                        const QString& codice)
    {
        l.AnnoR->setText(anno);
        l.IdR->setText(id);
        l.IDS->setText(sessione);
        l.Abilitaz->setText(codice);
    }
    // The refusal loop resets the scripted service in each pass and goes on reading it through
    // this reference, so a reset has to keep the same object.
    ui::ScriptedService& ui = test::scriptedUi();
};

TEST_F(Emergenza, FrameOpensWithTheYearAndClosesBack)
{
    auto l = apriLogin();
    // Filled before the frame opens; on a fresh field the later check for an empty session would
    // prove nothing.
    l->IDS->setText("5");
    l->cmdEmergenza_Click();
    EXPECT_FALSE(l->FrameAbil->isHidden());
    EXPECT_EQ(l->FrameAbil->caption(), "Richiesta Abilitazione Registro Emergenza");
    EXPECT_EQ(l->AnnoR->text(), "2025");
    EXPECT_TRUE(l->IDS->text().isEmpty());
    EXPECT_FALSE(l->cmdOkAbil->isEnabled());
    EXPECT_EQ(l->Abilitaz->palette().color(QPalette::Base), QColor(0xC0, 0xFF, 0xC0));
    l->Abilitaz->setText("  ");
    EXPECT_FALSE(l->cmdOkAbil->isEnabled());
    l->Abilitaz->setText("x");
    EXPECT_TRUE(l->cmdOkAbil->isEnabled());
    l->cmdEsciAbil_Click();
    EXPECT_TRUE(l->FrameAbil->isHidden());
}

TEST_F(Emergenza, RightCodeLogsTheEmergencyOperatorInWithoutRights)
{
    // The background has to be shown first, or its absence after the login would say nothing.
    mostraSfondo();
    auto l = apriFrame();
    // The code is made from 007 while the field holds 7; the login must still find them equal.
    compila(*l, "2025", "AB", "7", CodiceAbilitazione("007", "AB"));
    l->cmdOkAbil_Click();

    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(gSessione.Emergenza);
    EXPECT_EQ(gOperatore.Ente, "999");
    EXPECT_EQ(gOperatore.Codice, "EMERG");
    EXPECT_EQ(gOperatore.Cognome, "Operatore");
    EXPECT_EQ(gOperatore.Nome, " In Emergenza");
    EXPECT_EQ(gOperatore.Ufficio, "EME");
    EXPECT_EQ(gOperatore.SessioneEmergenza, "2025/T/AB/007");
    EXPECT_TRUE(gOperatore.Funzioni.isEmpty());
    EXPECT_EQ(gOperatore.Livello, 0);
    EXPECT_TRUE(l->isUnloaded());
    EXPECT_FALSE(sfondo());
    ASSERT_TRUE(MDIMenu::corrente());
    EXPECT_TRUE(MDIMenu::corrente()->isVisible());
    // No rights applied: the item Tab_Funzioni would have shown stays hidden.
    EXPECT_FALSE(MDIMenu::corrente()->voce("mnuRG")->isVisible());
}

TEST_F(Emergenza, WrongFieldsAndCodesAreRefused)
{
    struct Caso {
        const char* name;
        QString anno, id, sessione, codice;
        QString messaggio;
    };
    // Right for register R1 and session 12. When the year is at fault the code would pass; when
    // the register is blank the message still names the field, so the fields are checked before
    // the code.
    const QString giusto = CodiceAbilitazione("12", "R1");
    const Caso casi[] = {
        {"no year", " ", "R1", "12", giusto, MsgAnnoRegistro},
        {"year not a number", "20A5", "R1", "12", giusto, MsgValoreNumerico},
        {"no register", "2025", "  ", "12", giusto, MsgCodiceRegistro},
        {"no session", "2025", "R1", "", giusto, MsgNumeroSessione},
        {"session not a number", "2025", "R1", "1x", giusto, MsgValoreNumerico},
        {"wrong code", "2025", "R1", "12", CodiceAbilitazione("13", "R1"), MsgAbilitazioneErrata},
        {"code in another case", "2025", "R1", "12", giusto.toLower() == giusto ? giusto.toUpper() : giusto.toLower(),
         MsgAbilitazioneErrata},
    };
    // Each pass starts with a new login and an empty message log, so a list of exactly one message
    // shows that checking stops at the first fault.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        test::resetScriptedUi();
        auto l = apriFrame();
        compila(*l, c.anno, c.id, c.sessione, c.codice);
        l->cmdOkAbil_Click();
        EXPECT_EQ(ui.messageTexts(), QStringList{c.messaggio});
        EXPECT_EQ(ui.messages()[0].buttons, ui::Buttons::Ok);
        EXPECT_FALSE(l->isUnloaded());
        EXPECT_FALSE(gSessione.Emergenza);
        EXPECT_FALSE(l->FrameAbil->isHidden());
    }
    // The year is only checked for being a number; it enters the key as typed.
    auto l = apriFrame();
    compila(*l, "25", "R1", "12", giusto);
    l->cmdOkAbil_Click();
    EXPECT_EQ(gOperatore.SessioneEmergenza, "25/T/R1/012");
}

TEST_F(Emergenza, SixthCodeEndsTheProgram)
{
    auto l = apriFrame();
    compila(*l, "2025", "AB", "7", "sbagliato");
    // Five failed presses give one message each and leave the login open; the count runs on from
    // press to press.
    for (int i = 0; i < 5; ++i)
        l->cmdOkAbil_Click();
    EXPECT_EQ(ui.messageTexts().size(), 5);
    // A corrected code is still accepted within the limit, but not past it.
    l->Abilitaz->setText(CodiceAbilitazione("7", "AB"));
    // The code is right by now, yet the sixth press throws: the attempts are counted before the
    // code is compared.
    EXPECT_THROW(l->cmdOkAbil_Click(), FineProgramma);
    EXPECT_EQ(ui.messageTexts().last(), MsgTentativiEsauriti);
    EXPECT_FALSE(gSessione.Emergenza);
}

TEST_F(Emergenza, TypedRegisterLettersBecomeCapitals)
{
    auto l = apriFrame();
    for (const char* c : {"a", "b"}) {
        // The key is Key_A plus the letter's distance from a, so b gives Key_B, while the text
        // stays in small letters: the capital has to come from the field. sendEvent delivers at
        // once, so a local event is enough.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_A + (c[0] - 'a'), Qt::NoModifier, QString::fromLatin1(c));
        QApplication::sendEvent(l->IdR, &e);
    }
    EXPECT_EQ(l->IdR->text(), "AB");
    compila(*l, "2025", l->IdR->text(), "7", CodiceAbilitazione("7", "AB"));
    l->cmdOkAbil_Click();
    EXPECT_TRUE(gSessione.Emergenza);
}

// ------------------------------------------------------------------ FrmKeyGen

TEST_F(Emergenza, KeyGenShowsTheCodeTheLoginAccepts)
{
    auto f = ui::createForm("FrmKeyGen");
    // f keeps the ownership; k is only a typed view of the same form and lives no longer than f.
    auto* k = dynamic_cast<FrmKeyGen*>(f.get());
    ASSERT_TRUE(k);
    EXPECT_EQ(k->caption(), "Generazione Abilitazioni ");
    k->Anno->setText("2025");
    k->Tipo->setText("E");
    k->ID->setText("AB");
    k->Sessione->setText("7");
    // An old code, put in to show that activation clears it.
    k->Abilitaz->setText("vecchio");
    k->activate();
    EXPECT_TRUE(k->Abilitaz->text().isEmpty());
    k->cmdOkAbil_Click();
    EXPECT_EQ(k->Abilitaz->text(), CodiceAbilitazione("7", "AB"));
    // The register type plays no part.
    k->Tipo->setText("U");
    k->cmdOkAbil_Click();
    EXPECT_EQ(k->Abilitaz->text(), CodiceAbilitazione("7", "AB"));

    auto l = apriFrame();
    compila(*l, "2025", "AB", "7", k->Abilitaz->text());
    l->cmdOkAbil_Click();
    EXPECT_TRUE(gSessione.Emergenza);
}

TEST_F(Emergenza, KeyGenDoesNotCloseBeforeACodeIsShown)
{
    auto f = ui::makeForm<FrmKeyGen>();
    f->show();
    f->cmdEsciAbil_Click();
    EXPECT_EQ(ui.messageTexts(), QStringList{MsgGeneraPrimaDiUscire});
    EXPECT_FALSE(f->isUnloaded());
    // Closing by the frame meets the same refusal as the exit button, hence a second message.
    f->close(); // by its frame
    EXPECT_EQ(ui.messageTexts().size(), 2);
    EXPECT_FALSE(f->isUnloaded());

    // Once a code has been shown, the exit handler that refused before lets the form go.
    f->Sessione->setText("3");
    f->ID->setText("Q");
    f->cmdOkAbil_Click();
    f->cmdEsciAbil_Click();
    EXPECT_TRUE(f->isUnloaded());
}

} // namespace
