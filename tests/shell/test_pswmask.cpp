/*
 * Exercises the login from the typed code to the main window. A lookup fills the globals
 * gOperatore and gSessione, the password check works on that operator, and OK applies the rights
 * and opens MDIMenu, so a code has to be looked up before a password is typed. The end of the
 * program shows up as a FineProgramma exception or as a recorded exit code. Further tests cover
 * the smart card, which replaces both boxes, the lookup statement, and the rewriting of older
 * enciphered passwords as hashes. The globals outlive a form, so looping tests reset what they
 * check.
 */
#include "accesso_fixture.h"

#include "core/abilitamenu.h"
#include "platform/smartcard/smartcard.h"
#include "shell/accesso.h"
#include "shell/mdimenu.h"
#include "shell/newpwd.h"

#include <QApplication>
#include <QKeyEvent>

using namespace velmo;
using namespace velmo::core;
using namespace velmo::shell;

namespace {

class Login : public test::AccessoFixture {
protected:
    // Records messages, modal windows and pointer changes, and plays back queued answers. An
    // answer has to be queued before the call that asks the question.
    ui::ScriptedService& ui = test::scriptedUi();
};

// ------------------------------------------------------------------ lookup

TEST_F(Login, FormOpensWaitingForACode)
{
    auto l = apriLogin();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->caption(), "Immissione Operatore e Password");
    EXPECT_TRUE(l->txtOperatore->isEnabled());
    // The form opens up in steps: a found operator enables the password box, and an accepted
    // password shows OK.
    EXPECT_FALSE(l->txtPassword->isEnabled());
    EXPECT_TRUE(l->cbuOk->isHidden());
    EXPECT_TRUE(l->cbuNewPwd->isHidden());
    EXPECT_TRUE(l->FrameAbil->isHidden());
    EXPECT_EQ(l->txtPassword->maxLength(), 10);
    EXPECT_EQ(l->txtPassword->passwordChar(), "*");
}

TEST_F(Login, LookupFillsTheOperatorAndTheSession)
{
    auto l = apriLogin();
    // Typed with blanks and in lower case, yet it finds OPER9: neither matters to the lookup.
    digitaOperatore(*l, " oper9 ");

    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(gOperatore.Codice, "OPER9");
    EXPECT_EQ(gOperatore.Cognome, "Bruni");
    EXPECT_EQ(gOperatore.Nome, "Anna");
    EXPECT_EQ(gOperatore.FlagPassword, "S");
    EXPECT_EQ(gOperatore.Ente, "001");
    EXPECT_EQ(gOperatore.Dipartimento, "PROT");
    EXPECT_EQ(gOperatore.Ufficio, "UPROT");
    EXPECT_EQ(gOperatore.DataPassword, QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
    EXPECT_EQ(gOperatore.Livello, 9);
    EXPECT_EQ(gOperatore.Abilitazioni, "0");
    EXPECT_EQ(gOperatore.Funzioni, "-2.1-");
    EXPECT_EQ(gOperatore.Email, "a.bruni@prova.invalid");
    EXPECT_EQ(gOperatore.UserEmail, "a.bruni");
    EXPECT_EQ(gOperatore.PwdEmail, "postasegreta");
    EXPECT_EQ(gOperatore.AbilPrivacy, "S");
    EXPECT_EQ(gOperatore.Sup, "X");
    EXPECT_TRUE(gOperatore.SessioneEmergenza.isEmpty());

    const Variant& du = gSessione.DipUffAbilitati;
    ASSERT_TRUE(du.isArray());
    // The second dimension counts the records and the first picks the field, so this expects two
    // records, the first being AMM with PERS. Subtracting the lower bound keeps the count right
    // whatever the array starts from.
    EXPECT_EQ(du.ubound(2) - du.lbound(2) + 1, 2);
    EXPECT_EQ(du.at(0, 0).text(), "AMM");
    EXPECT_EQ(du.at(1, 0).text(), "PERS");
    EXPECT_EQ(gSessione.DenominazioneEnte, "Azienda di Prova");
    EXPECT_EQ(gSessione.ServerPOP, "pop.prova.invalid");
    EXPECT_EQ(gSessione.ServerSMTP, "smtp.prova.invalid");
    EXPECT_EQ(gSessione.PortaServerPosta, "25");

    EXPECT_TRUE(l->txtPassword->isEnabled());
    // Finding an operator turns the emergency button off; a refused code leaves it on, as the next
    // test checks.
    EXPECT_FALSE(l->cmdEmergenza->isEnabled());
}

TEST_F(Login, LookupRefusalsLeaveTheRecordsAlone)
{
    struct Caso {
        const char* name;
        QString codice;
        QString messaggio;
    };
    // The last code is cut to its first eight characters, "OPER9XYZ", which match no operator. It
    // must not fall back to OPER9.
    const Caso casi[] = {
        {"unknown", "NESSUNO", MsgOperatoreInesistente},
        {"not active", "OPERX", MsgOperatoreNonAttivo},
        // Quotes stay inside the literal: the statement finds nobody and does not fail.
        {"quote in the code", "X' OR '1'='1", MsgOperatoreInesistente},
        {"leading quote before a known code", "'OPER9", MsgOperatoreInesistente},
        {"leading quotes before a known code", "''OPER9", MsgOperatoreInesistente},
        {"code longer than eight", "OPER9XYZW", MsgOperatoreInesistente},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        test::resetScriptedUi();
        // gOperatore is global: without this, an operator left by earlier work could hide or fake
        // the empty code expected below.
        gOperatore = DatiOperatore{};
        auto l = apriLogin();
        digitaOperatore(*l, c.codice);
        EXPECT_EQ(ui.messageTexts(), QStringList{c.messaggio});
        // Holds for OPERX too: its row exists, but an operator who is not active must not reach
        // the session.
        EXPECT_TRUE(gOperatore.Codice.isEmpty());
        EXPECT_FALSE(l->txtPassword->isEnabled());
        EXPECT_TRUE(l->cmdEmergenza->isEnabled());
    }
    // The message also goes to messaggi.dat.
    EXPECT_TRUE(test::readFile(dir.file("messaggi.dat")).contains("Codice Operatore non attivo"));
}

TEST_F(Login, ACodeIsLookedUpByItsFirstEightCharacters)
{
    auto l = apriLogin();
    digitaOperatore(*l, "ABCDEFGHIJ");
    EXPECT_EQ(gOperatore.Codice, "ABCDEFGH");
    // Abilitazioni comes from the row, so "2" shows that the row of ABCDEFGH was really read and
    // the typed code not merely shortened.
    EXPECT_EQ(gOperatore.Abilitazioni, "2");
}

TEST_F(Login, EmptyCodeLooksNothingUpAndTypingEmptiesThePassword)
{
    auto l = apriLogin();
    digitaOperatore(*l, "");
    EXPECT_TRUE(ui.messages().empty());
    digitaOperatore(*l, "OPER9");
    l->txtPassword->setText("abc");
    // Changing the code empties the password box, so a password typed for one operator is not
    // carried over to the next.
    l->txtOperatore->setText("OPER6");
    EXPECT_TRUE(l->txtPassword->text().isEmpty());
    // Once an operator was found the emergency button stays off.
    digitaOperatore(*l, "NESSUNO");
    EXPECT_FALSE(l->cmdEmergenza->isEnabled());
}

// ------------------------------------------------------------------ password

TEST_F(Login, RightPasswordInAnyCaseShowsOk)
{
    auto l = apriLogin();
    digitaOperatore(*l, "OPER9");
    // Blanks around the password and its letter case are ignored, so this matches "segreta9".
    digitaPassword(*l, "  Segreta9 ");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(l->cbuOk->isHidden());
    EXPECT_FALSE(l->cbuNewPwd->isHidden()); // OPER9 may change it
    // Both boxes are locked after acceptance, so the operator who was checked is the one OK logs
    // in.
    EXPECT_FALSE(l->txtOperatore->isEnabled());
    EXPECT_FALSE(l->txtPassword->isEnabled());
    // The count includes the accepted entry, not just the wrong ones.
    EXPECT_EQ(l->tentativi(), 1);
}

TEST_F(Login, WrongPasswordIsRefusedAndEmptied)
{
    auto l = apriLogin();
    digitaOperatore(*l, "OPER9");
    digitaPassword(*l, "segreta8");
    EXPECT_EQ(ui.messageTexts(), QStringList{MsgPasswordErrata});
    EXPECT_TRUE(l->txtPassword->text().isEmpty());
    EXPECT_TRUE(l->cbuOk->isHidden());
    EXPECT_TRUE(l->txtPassword->isEnabled());
}

TEST_F(Login, SixthEntryEndsTheProgramSilentlyAndBlankEntriesDoNotCount)
{
    auto l = apriLogin();
    digitaOperatore(*l, "OPER9");
    // A blank entry leaves the count at 0, so the five wrong ones below bring it to exactly 5,
    // each with its message.
    digitaPassword(*l, "   ");
    EXPECT_EQ(l->tentativi(), 0);
    for (int i = 0; i < 5; ++i)
        digitaPassword(*l, "sbagliata");
    EXPECT_EQ(ui.messageTexts().size(), 5);
    EXPECT_TRUE(l->txtPassword->isEnabled()); // still usable

    // The sixth entry is not checked, even when right.
    try {
        // Caught by hand, not with EXPECT_THROW, because the exit code carried by the exception is
        // checked too.
        digitaPassword(*l, "segreta9");
        FAIL() << "the program went on";
    } catch (const FineProgramma& f) {
        EXPECT_EQ(f.codice, 0);
    }
    EXPECT_EQ(ui.messageTexts().last(), MsgTentativiEsauriti);
    // MsgInstabile belongs to failures such as unreadable rights. Running out of entries is an
    // ordinary end and must not be reported as one.
    EXPECT_FALSE(ui.messageTexts().contains(MsgInstabile));
}

// A password expires when its age exceeds the validity, not when it reaches it. From 14 January to
// 15 March 2025 there are 17 + 28 + 15 = 60 days, still good; from 13 January there are 61,
// expired.
TEST_F(Login, PasswordExpiry)
{
    struct Caso {
        const char* name;
        QString data;      // Op_Data
        QString flag;      // Op_Fl_Password
        ui::Answer risposta; // to the change offer
        // Kept apart from okVisibile because the two differ in the last case: an operator who may
        // change the password and declines is warned, yet still gets OK.
        bool scaduta;
        bool okVisibile;
    };
    // Validity 60 days, today 15/03/2025.
    const Caso casi[] = {
        {"exactly as old as the validity", "'2025-01-14 00:00:00'", "N", ui::Answer::None, false, true},
        {"one day more, no right to change", "'2025-01-13 00:00:00'", "N", ui::Answer::None, true, false},
        {"no date counts as very old", "NULL", "N", ui::Answer::None, true, false},
        {"one day more, change declined", "'2025-01-13 00:00:00'", "S", ui::Answer::No, true, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        test::resetScriptedUi();
        gOperatore = DatiOperatore{};
        // The date is spliced in without quotes, so the table's entries bring their own and NULL
        // can be passed as a keyword.
        esegui("UPDATE Tab_Operatori SET Op_Data = " + c.data + ", Op_Fl_Password = '" + c.flag
               + "' WHERE Op_Codice_Operatore = 'OPER9'");
        // None marks the cases in which no question is asked, so no answer is queued for them.
        if (c.risposta != ui::Answer::None)
            ui.queueAnswer(c.risposta);
        auto l = apriLogin();
        digitaOperatore(*l, "OPER9");
        digitaPassword(*l, "segreta9");
        EXPECT_EQ(l->cbuOk->isHidden(), !c.okVisibile);
        if (!c.scaduta) {
            EXPECT_TRUE(ui.messages().empty());
            continue;
        }
        ASSERT_EQ(ui.messages().size(), 1u);
        const ui::RecordedMessage& m = ui.messages()[0];
        // The flag decides what an expired password leads to: "S" gets a Yes/No offer to change
        // it, "N" is only told to contact the administrator and is held at the form.
        if (c.flag == "S") {
            EXPECT_EQ(m.text, MsgCambiaPasswordScaduta(60));
            EXPECT_EQ(m.buttons, ui::Buttons::YesNo);
        } else {
            EXPECT_EQ(m.text, "Attenzione Password Attiva da piu' di 60 gg. - Contatta l'Amministratore per il rinnovo. ");
            EXPECT_EQ(m.icon, ui::Icon::Exclamation);
            // Held: both boxes stay usable for another try.
            EXPECT_TRUE(l->txtOperatore->isEnabled());
            EXPECT_TRUE(l->txtPassword->isEnabled());
        }
        // Declining the offer must not open NewPwd either.
        EXPECT_TRUE(ui.modals().empty());
    }
}

// The date of an operator looked up before does not pass to one without a date.
TEST_F(Login, AnOperatorWithoutADateAfterAnotherStillCountsAsExpired)
{
    esegui("UPDATE Tab_Operatori SET Op_Data = NULL WHERE Op_Codice_Operatore = 'OPER6'");
    auto l = apriLogin();
    digitaOperatore(*l, "OPER9");
    // OPER9's date, 1 March 2025, is 14 days old on the test's day. Had it stayed in gOperatore,
    // OPER6 would pass as not expired.
    digitaOperatore(*l, "OPER6");
    digitaPassword(*l, "vecchia6");
    EXPECT_EQ(ui.messageTexts(), QStringList{MsgPasswordScaduta(60)});
    EXPECT_TRUE(l->cbuOk->isHidden());
}

TEST_F(Login, ExpiredPasswordChangedWhenAccepted)
{
    esegui("UPDATE Tab_Operatori SET Op_Data = '2024-01-01 00:00:00' WHERE Op_Codice_Operatore = 'OPER9'");
    ui.queueAnswer(ui::Answer::Yes);
    // Queued before typing, because the password check itself opens NewPwd and waits for it. The
    // cast to a reference throws if another window was opened instead.
    ui.queueModal([](QWidget& w) {
        auto& f = dynamic_cast<NewPwd&>(w);
        f.txtNewPwd->setText("nuovapass");
        f.txtConfPwd->setText("nuovapass");
        f.cbuOk_Click();
    });
    auto l = apriLogin();
    digitaOperatore(*l, "OPER9");
    digitaPassword(*l, "segreta9");

    ASSERT_EQ(ui.modals().size(), 1u);
    EXPECT_EQ(ui.modals()[0].objectName, "NewPwd");
    EXPECT_FALSE(l->cbuOk->isHidden()); // the login goes on
    // Verified in capitals although typed in small letters: the case is ignored for a changed
    // password as well.
    EXPECT_EQ(VerificaPassword("NUOVAPASS", password("OPER9")), EsitoPassword::Corretta);
    EXPECT_EQ(test::querySql(protocollo, "SELECT Op_Data FROM Tab_Operatori WHERE Op_Codice_Operatore='OPER9'"),
              "2025-03-15 00:00:00");
}

TEST_F(Login, OlderEncipheredPasswordIsAcceptedOnceAndStoredAsHash)
{
    // Precondition: the row must still hold the older form, or the rewriting below would prove
    // nothing.
    ASSERT_EQ(password("OPER6"), formaVecchia("VECCHIA6"));
    {
        auto l = apriLogin();
        digitaOperatore(*l, "OPER6");
        digitaPassword(*l, "vecchia7");
        EXPECT_EQ(ui.messageTexts(), QStringList{MsgPasswordErrata});
        EXPECT_EQ(password("OPER6"), formaVecchia("VECCHIA6")); // a wrong one rewrites nothing
        digitaPassword(*l, "vecchia6");
        EXPECT_FALSE(l->cbuOk->isHidden());
        EXPECT_TRUE(l->cbuNewPwd->isHidden()); // OPER6 may not change it
    }
    const QString memorizzata = password("OPER6");
    EXPECT_TRUE(PasswordInFormaHash(memorizzata));
    // The session's copy must follow the rewritten row, or it would still hold the older form.
    EXPECT_EQ(gOperatore.Password, memorizzata);
    EXPECT_FALSE(memorizzata.contains("VECCHIA6", Qt::CaseInsensitive));

    // The next login checks the hash.
    test::resetScriptedUi();
    auto l = apriLogin();
    digitaOperatore(*l, "OPER6");
    digitaPassword(*l, "VECCHIA6");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(l->cbuOk->isHidden());
    // Hashes are salted, so hashing again would give another text. Equality shows that this login
    // wrote nothing.
    EXPECT_EQ(password("OPER6"), memorizzata);
}

TEST_F(Login, NewPasswordButtonOnlyForOperatorsWhoMayChangeIt)
{
    auto l = apriLogin();
    digitaOperatore(*l, "OPER6");
    digitaPassword(*l, "vecchia6");
    // Called directly although the button is hidden for OPER6: the handler has to refuse by
    // itself, not rely on the button being out of sight.
    l->cbuNewPwd_Click();
    EXPECT_TRUE(ui.modals().empty());

    digitaOperatore(*l, "OPER9");
    // Put straight into the box, not through digitaPassword, so that NewPwd is opened by the
    // button's own handler.
    l->txtPassword->setText("segreta9");
    l->cbuNewPwd_Click();
    ASSERT_EQ(ui.modals().size(), 1u);
    EXPECT_EQ(ui.modals()[0].objectName, "NewPwd");
}

// ------------------------------------------------------------------ completion

TEST_F(Login, OkAppliesTheRightsAndOpensTheMainWindow)
{
    // Shows the background window first, so that the check at the end can tell that a completed
    // login takes it away.
    mostraSfondo();
    auto l = apriLogin();
    digitaOperatore(*l, "OPER9");
    digitaPassword(*l, "segreta9");
    l->cbuOk_Click();

    MDIMenu* m = MDIMenu::corrente();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isVisible());
    // OPER9's Funzioni is "-2.1-". It lists what is denied, not what is granted, so other items
    // such as mnuProtEml stay enabled.
    EXPECT_FALSE(m->voce("mnuProtDoc")->isEnabled()); // -2.1- denied
    EXPECT_TRUE(m->voce("mnuProtEml")->isEnabled());
    EXPECT_TRUE(m->voce("mnuRG")->isVisible()); // listed in Tab_Funzioni: shown
    EXPECT_TRUE(l->isUnloaded());
    EXPECT_TRUE(l->accessoCompletato());
    EXPECT_FALSE(sfondo());
    EXPECT_FALSE(gSessione.Emergenza);
}

TEST_F(Login, RightsThatCannotBeReadEndTheProgram)
{
    // With no rows the rights cannot be worked out. The program has to end here, since going on
    // would open a menu to which no rights were applied.
    esegui("DELETE FROM Tab_Funzioni");
    auto l = apriLogin();
    digitaOperatore(*l, "OPER9");
    digitaPassword(*l, "segreta9");
    EXPECT_THROW(l->cbuOk_Click(), FineProgramma);
    EXPECT_TRUE(ui.messageTexts().contains(MsgInstabile));
}

TEST_F(Login, EsciEndsSilently)
{
    auto l = apriLogin();
    try {
        l->cbuEsci_Click();
        FAIL() << "the program went on";
    } catch (const FineProgramma& f) {
        EXPECT_EQ(f.codice, 0);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Login, ClosingTheWindowByItsFrameEndsTheProgram)
{
    // From here the end of the program is recorded in uscite. close() reaches the form through
    // Qt's event delivery, which exceptions must not cross.
    terminazioneRegistrata();
    auto l = apriLogin();
    l->show();
    digitaOperatore(*l, "OPER9");
    l->close();
    EXPECT_EQ(uscite, std::vector<int>{0});

    // After a completed login the form's own unload ends nothing.
    uscite.clear();
    auto l2 = apriLogin();
    l2->show();
    digitaOperatore(*l2, "OPER9");
    digitaPassword(*l2, "segreta9");
    l2->cbuOk_Click();
    EXPECT_TRUE(uscite.empty());
}

TEST_F(Login, CommandLineLookupOfAnUnknownOperatorEndsAfterItsMessage)
{
    auto l = apriLogin();
    // With this start mode a refused code ends the program after its message, while a code typed
    // by hand leaves the form open for another try. A known code, as here, goes on normally.
    l->impostaModalitaAvvio("1");
    l->impostaOperatore("OPER9");
    l->txtOperatore_LostFocus();
    EXPECT_EQ(gOperatore.Codice, "OPER9");

    for (const char* codice : {"NESSUNO", "OPERX"}) {
        SCOPED_TRACE(codice);
        test::resetScriptedUi();
        auto l2 = apriLogin();
        l2->impostaModalitaAvvio("1");
        l2->impostaOperatore(codice);
        EXPECT_THROW(l2->txtOperatore_LostFocus(), FineProgramma);
        EXPECT_EQ(ui.messages().size(), 1u);
    }
}

TEST_F(Login, TracesAroundTheHandlers)
{
    // Tracing must be on before the form is created, because Form_Load is one of the traced
    // handlers.
    gConfig.Trace = true;
    gLog.FileTrace = dir.file("trc.txt");
    auto l = apriLogin();
    digitaOperatore(*l, "OPER9");
    digitaPassword(*l, "segreta9");
    const QString trace = QString::fromLatin1(test::readFile(gLog.FileTrace));
    for (const char* r : {"Form_Load", "tx_LostFocus", "txtPassword_LostFocus"}) {
        SCOPED_TRACE(r);
        // Each handler runs once here and is traced on both sides, hence two occurrences.
        EXPECT_EQ(trace.count(QString(r)), 2);
    }
    EXPECT_FALSE(trace.contains("segreta9", Qt::CaseInsensitive));
}

// Typing as the operator does: Enter in a box moves to ESCI, whose focus runs the box's
// check, which moves the focus on; Enter on OK then logs in.
TEST_F(Login, EnterInTheBoxesRunsTheirChecks)
{
    auto l = apriLogin();
    l->show();
    // focusWidget() reports a widget of the active window only, so the form has to be shown and
    // made active before focus can be followed.
    QApplication::setActiveWindow(l.get());
    l->txtOperatore->setFocus();
    // Asks for the focused widget at every key, because a check may have moved the focus since the
    // last one. The letters all carry Key_A: a line edit inserts the event's text, not its key
    // code. With tasto at 0 no closing key is sent.
    auto digita = [](const QString& testo, int tasto = 0) {
        for (QChar c : testo) {
            QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &e);
        }
        if (tasto) {
            QKeyEvent e(QEvent::KeyPress, tasto, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(QApplication::focusWidget(), &e);
        }
    };
    ASSERT_EQ(QApplication::focusWidget(), l->txtOperatore);
    digita("OPER9", Qt::Key_Return);
    EXPECT_EQ(gOperatore.Codice, "OPER9");
    EXPECT_EQ(QApplication::focusWidget(), l->txtPassword);
    digita("sbagliata", Qt::Key_Return);
    EXPECT_EQ(ui.messageTexts(), QStringList{MsgPasswordErrata});
    // After a refusal the focus returns to the emptied password box, so the next attempt can be
    // typed without the mouse.
    EXPECT_EQ(QApplication::focusWidget(), l->txtPassword);
    EXPECT_TRUE(l->txtPassword->text().isEmpty());
    test::resetScriptedUi();
    digita("segreta9", Qt::Key_Return);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(l->cbuOk->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), l->cbuOk);
    // Return on OK logs in: the keyboard alone is enough.
    digita(QString(), Qt::Key_Return);
    EXPECT_TRUE(l->accessoCompletato());
    EXPECT_TRUE(l->isUnloaded());
    ASSERT_TRUE(MDIMenu::corrente());
    EXPECT_TRUE(MDIMenu::corrente()->isVisible());
}

// The demo of scripts/run: the operator the README names, with the settings it writes.
TEST_F(Login, DemoOperatorLogsInWithTheDocumentedPassword)
{
    const QString demo = test::createDatabase(dir.file("demo.db"), {"protocollo.sql", "demo/protocollo.sql"});
    // The demo database replaces the fixture's in both places that hold its path.
    TabellaSet(0, 1) = demo;
    gConfig.PathProtocollo = demo;
    // A validity of 3650 days, about ten years, keeps the demo password from being refused for its
    // age.
    gConfig.ScadenzaPassword = 3650;
    auto l = apriLogin();
    digitaOperatore(*l, "OPER9");
    // Five characters are enough here: the minimum of eight applies when NewPwd sets a password,
    // not at login.
    digitaPassword(*l, "demo9");
    EXPECT_TRUE(ui.messages().empty());
    l->cbuOk_Click();
    ASSERT_TRUE(MDIMenu::corrente());
    EXPECT_TRUE(MDIMenu::corrente()->isVisible());
    EXPECT_TRUE(PasswordInFormaHash(
        test::querySql(demo, "SELECT Op_Password FROM Tab_Operatori WHERE Op_Codice_Operatore = 'OPER9'")));
}

// ------------------------------------------------------------------ smart card

class LoginSmartCard : public Login {
protected:
    // Must stay above lettore: members are initialised in the order of declaration, and the reader
    // factory is built from this card.
    std::shared_ptr<smartcard::FakeCard> carta = std::make_shared<smartcard::FakeCard>();
    smartcard::ScopedReaderFactory lettore{smartcard::fakeReaderFactory(carta)};
};

TEST_F(LoginSmartCard, CardOfAnActiveOperatorLogsHimInWithoutPassword)
{
    // The card's fields are separated by slashes; the third is the fiscal code, by which the
    // operator is found.
    carta->answers = {{0, "BRUNI/ANNA/BRNNNA68D44L000D/04041968/F"}};
    ui.queueAnswer(ui::Answer::Ok);
    auto l = apriLogin();
    // The card wins over the typed code: OPER6 is in the box, but the fiscal code leads to OPER9.
    l->txtOperatore->setText("OPER6"); // whatever the box holds
    l->cmdSC_Click();

    EXPECT_EQ(ui.messageTexts(), QStringList{MsgInserisciSmartCard});
    EXPECT_EQ(ui.messages()[0].buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(gOperatore.Codice, "OPER9");
    EXPECT_EQ(gSessione.CodiceFiscaleSC, "BRNNNA68D44L000D");
    ASSERT_TRUE(MDIMenu::corrente());
    EXPECT_TRUE(MDIMenu::corrente()->isVisible());
    // The card replaces the password, not the rights: the same item is denied as after a typed
    // login.
    EXPECT_FALSE(MDIMenu::corrente()->voce("mnuProtDoc")->isEnabled());
    EXPECT_TRUE(l->isUnloaded());
    EXPECT_EQ(ui.pointers().back(), ui::Pointer::Default);
}

TEST_F(LoginSmartCard, CancelReadsNoCard)
{
    ui.queueAnswer(ui::Answer::Cancel);
    auto l = apriLogin();
    l->cmdSC_Click();
    // The question comes first: after Cancel no reader is even created.
    EXPECT_EQ(carta->created, 0);
    EXPECT_FALSE(l->isUnloaded());
}

TEST_F(LoginSmartCard, CardsThatLogNobodyInAreReported)
{
    struct Caso {
        const char* name;
        smartcard::ReadResult lettura;
        bool nonDisponibile;
        QString messaggio;
    };
    // A status of 0 lets the lookup go on, and its usual refusals appear. Any other status is
    // reported with its number and text, and a reader that cannot be created is reported as 429.
    const Caso casi[] = {
        {"unknown fiscal code", {0, "X/Y/XXXYYY00A00A000A"}, false, MsgOperatoreInesistente},
        {"inactive operator", {0, "NERI/CARLO/NRECRL60E05L000E"}, false, MsgOperatoreNonAttivo},
        {"reader status", {-2146435060, "nessuna carta"}, false, MsgSmartCard + "\n-2146435060 - nessuna carta"},
        {"reader missing", {}, true, MsgSmartCard + "\n429 - Lettore di smart card non disponibile"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        test::resetScriptedUi();
        // Clears what the previous round's typed login left in the global operator.
        gOperatore = DatiOperatore{};
        carta->answers = {c.lettura};
        carta->unavailable = c.nonDisponibile;
        ui.queueAnswer(ui::Answer::Ok);
        auto l = apriLogin();
        l->cmdSC_Click();
        EXPECT_EQ(ui.messageTexts(), QStringList({MsgInserisciSmartCard, c.messaggio}));
        EXPECT_FALSE(l->isUnloaded());
        EXPECT_FALSE(MDIMenu::corrente());
        // A card that logged nobody in does not decide the next typed code.
        EXPECT_TRUE(gSessione.CodiceFiscaleSC.isEmpty());
        test::resetScriptedUi();
        // The same form must still accept a typed code, so a failed card reading does not block
        // the ordinary way in.
        digitaOperatore(*l, "OPER9");
        EXPECT_EQ(gOperatore.Codice, "OPER9");
    }
}

// ------------------------------------------------------------------ module level

TEST(LoginStatement, CodeAndFiscalCodeAreQuotedLiterals)
{
    // A quote inside the value is doubled, so O'NEIL stays one literal and cannot end the string
    // early.
    const QString perCodice = IstruzioneOperatore("O'NEIL", QString());
    EXPECT_TRUE(perCodice.endsWith("FROM [Tab_Operatori] WHERE [Op_Codice_Operatore] = 'O''NEIL'"));
    // When a fiscal code is given it alone selects the row and the operator code is ignored. That
    // is why the one read from a refused card must not stay in the session.
    const QString perCarta = IstruzioneOperatore("OPER9", "AB'C");
    EXPECT_TRUE(perCarta.endsWith("FROM [Tab_Operatori] WHERE [Op_CF] = 'AB''C'"));
    EXPECT_TRUE(perCarta.startsWith("SELECT op_codice_operatore,op_nome,Op_Cognome,op_fl_password,op_password,"
                                    "op_ente,op_dipartimento,op_codiceufficio,op_data,op_livello,op_abilitazioni,"
                                    "op_funzioni,op_email,Op_UserNameEmail,Op_PwdEmail, Op_AbilPrivacy,op_attivo,Op_Sup "));
    // The limit of eight characters drops the X but leaves blanks after OPER9, so the code has to
    // be trimmed after the cut as well.
    EXPECT_EQ(CodiceOperatoreDigitato("  OPER9   X"), "OPER9");
}

TEST_F(Login, StartUpRewritesEveryOlderPasswordOnceAndLoginAcceptsBothForms)
{
    // OPER6 (active) and OPERX (not active, so never logging in) hold the older form.
    const QString hash9 = password("OPER9");
    // Works on the stored rows without any login, which is the only way OPERX, refused at lookup,
    // can get a hash.
    MigraPasswordOperatori();
    for (const char* codice : {"OPER6", "OPERX"}) {
        SCOPED_TRACE(codice);
        EXPECT_TRUE(PasswordInFormaHash(password(codice)));
        EXPECT_EQ(VerificaPassword(" vecchia6", password(codice)), EsitoPassword::Corretta);
    }
    EXPECT_EQ(password("OPER9"), hash9) << "a hash stays as it is";
    const QString hash6 = password("OPER6");
    MigraPasswordOperatori();
    // A second run must skip rows already hashed. Hashing again would draw a new salt and change
    // the text, or hash the hash and lock the operator out.
    EXPECT_EQ(password("OPER6"), hash6) << "once only";

    // A row changed between the read and the write keeps its new value.
    esegui("UPDATE Tab_Operatori SET Op_Password = '" + formaVecchia("NUOVA6") + "' WHERE Op_Codice_Operatore = 'OPER6'");
    // The last argument is the value the row is expected to hold. It holds NUOVA6 in the older
    // form and not VECCHIA6, so nothing is written, yet the call reports success: losing this race
    // is not an error.
    EXPECT_TRUE(statoRiuscito(ScriviPasswordOperatore("OPER6", HashPassword("X"), {}, formaVecchia("VECCHIA6")).at(0)));
    EXPECT_EQ(password("OPER6"), formaVecchia("NUOVA6"));

    // A row the migration could not reach is still accepted, and rewritten, at login.
    auto login = apriLogin();
    digitaOperatore(*login, "OPER6");
    digitaPassword(*login, "nuova6");
    EXPECT_FALSE(login->cbuOk->isHidden());
    EXPECT_TRUE(PasswordInFormaHash(password("OPER6")));
    // The rewriting at login handles the password in clear, which must not end up in the log file.
    EXPECT_FALSE(test::readFile(gLog.FileLog).contains("NUOVA6"));
}

TEST(PasswordOperatore, HashAndOlderFormAreRecognised)
{
    // The lowest cost keeps the many hash computations here quick. The setting outlives the test,
    // so the last line puts the interactive cost back.
    impostaCostoHash(CostoHash::Minimo);
    const QString h = HashPassword("  Alfa1234 ");
    EXPECT_TRUE(PasswordInFormaHash(h));
    // The same password gives a different text each time, so hashes are compared through
    // VerificaPassword and not with each other.
    EXPECT_NE(h, HashPassword("ALFA1234")); // salted
    EXPECT_EQ(VerificaPassword("alfa1234", h), EsitoPassword::Corretta);
    EXPECT_EQ(VerificaPassword(" ALFA1234", h), EsitoPassword::Corretta);
    EXPECT_EQ(VerificaPassword("alfa123", h), EsitoPassword::Errata);
    const QString vecchia = Cifra(1, chiaviCifratura().Password, "ALFA1234", true);
    // The older form is recognised even when its stored text is in lower case. It has a result of
    // its own, so that the login can tell a row it still has to rewrite from one already hashed.
    EXPECT_EQ(VerificaPassword("alfa1234", vecchia.toLower()), EsitoPassword::CorrettaFormaVecchia);
    EXPECT_EQ(VerificaPassword("alfa1235", vecchia), EsitoPassword::Errata);
    // An empty stored password matches nothing, not even an empty entry; otherwise an operator
    // without a password could get in by typing none.
    EXPECT_EQ(VerificaPassword("", ""), EsitoPassword::Errata);
    EXPECT_EQ(VerificaPassword("x", "  "), EsitoPassword::Errata);
    impostaCostoHash(CostoHash::Interattivo);
}

} // namespace
