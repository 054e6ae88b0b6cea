// The operator registry: its list and states, loading an operator, the formal check with
// every message, saving as insert and as rewrite, passwords, activation, moving through
// the list, the rights list, and the lookup of area, department and office.
#include "operatori_fixture.h"

#include "core/abilitamenu.h"
#include "core/cifra.h"
#include "shell/accesso.h"

#include <QAction>
#include <QMenu>

using namespace velmo;
using namespace velmo::operators;

namespace test_operatori {

// Drives the operator form through its commands, fields and list, then checks the widgets, the
// collected message boxes and the rows of Tab_Operatori. A case opens the form with apri(), enters
// a state with "NUOVO" or carica(), changes fields, and sends "REGISTRA" or another command
// through ELABORABOTT. Messages pile up in the scripted UI, so a case that has already provoked
// one resets it before the next exact comparison. Answers to a question have to be queued before
// the command that asks it. Saved passwords and rights are also followed past the form, into the
// login functions and the menu.
class Operatori : public test::OperatoriFixture {
protected:
    // "Nuovo" and a complete operator that passes every check.
    static void nuovoValido(FrmOperatoriNew& f)
    {
        // The command has to come first, because it also restores the combos, which this helper
        // never sets. The table of formal checks depends on that: one case sets ComboAbilitazione
        // to -1, and the next expects only the message for the level.
        f.ELABORABOTT(QStringLiteral("NUOVO"));
        f.Campo(0)->setText(QStringLiteral("NUOVO1"));
        f.Campo(1)->setText(QStringLiteral("VERDI"));
        f.Campo(2)->setText(QStringLiteral("GIULIA"));
        // The password has a space after it and the confirmation one before it, so the pair agrees
        // only if the form trims both before comparing.
        f.Campo(3)->setText(QStringLiteral("SEGRETO1 "));
        f.Campo(4)->setText(QStringLiteral(" SEGRETO1"));
        f.Campo(5)->setText(QStringLiteral("01/06/2025"));
        // Area, department and office go in from the top down. Changing the area empties the two
        // fields below it, so writing the area last would lose them.
        f.Campo(6)->setText(QStringLiteral("001"));
        f.Campo(7)->setText(QStringLiteral("AMM"));
        f.Campo(8)->setText(QStringLiteral("RAG"));
        f.Campo(9)->setText(QStringLiteral("g.verdi@valdoria.invalid"));
        f.Campo(10)->setText(QStringLiteral("g.verdi"));
        // The spaces show that the mailbox password is trimmed before it is encrypted; its mixed
        // case must survive, unlike that of the login password, which is verified in any case.
        f.Campo(11)->setText(QStringLiteral(" PostaMia "));
        f.CF->setText(QStringLiteral("VRDGLI80A41L000Z"));
    }
    // The first argument is pasted into the SELECT as it stands, so it may be a whole SQL
    // expression joining several columns with ||. One NULL among them makes the joined result
    // NULL, so a column left unset spoils the comparison instead of passing unnoticed.
    QString colonna(const QString& col, const QString& codice = QStringLiteral("NUOVO1")) const
    {
        return leggi("SELECT " + col + " FROM Tab_Operatori WHERE Op_Codice_Operatore = '" + codice + "'");
    }
};

TEST_F(Operatori, TheListShowsEveryOperatorBySurnameAndNameAndTheFormStartsBrowsing)
{
    auto f = apri();
    EXPECT_EQ(f->caption(), "Gestione Operatori Applicazione");
    EXPECT_EQ(f->LblTitolo->text(), "Gestione  Abilitazioni Operatori della Procedura");
    QStringList codici;
    for (const QString& r : righe(*f->LwOperatori))
        codici << r.section(u'|', 0, 1);
    // The codes come out as OPER9, OPER7, OPER8, OPERX, OPER6, which proves the order follows the
    // surname and not the code. The inactive OPERX is listed with the others.
    EXPECT_EQ(codici, QStringList({"OPER9|Bruni Anna", "OPER7|Conti Marco", "OPER8|Ferri Laura", "OPERX|Neri Carlo",
                                   "OPER6|Rossi Mario"}));
    EXPECT_EQ(f->LwOperatori->columnHeaders().item(2)->text(), "Cognome/Nome");
    // "Precedente" and "Successivo" are missing at first; they appear once an operator has been
    // loaded and then remain after "Annulla".
    EXPECT_EQ(bottoni(*f), "Esci;Nuovo");
    EXPECT_FALSE(f->PicCampi->isEnabled());
    EXPECT_FALSE(f->CmdAssocia->isEnabled());
    EXPECT_EQ(statoBarra(), "Gestione Abilitazioni Operatori");
    ASSERT_EQ(f->lstAbil->listCount(), conta("SELECT count(*) FROM Tab_Funzioni"));
    EXPECT_EQ(f->lstAbil->list(0), "RUBRICA");
    // Entries below a heading begin with a tab, which is why other cases trim an entry before
    // comparing its name.
    EXPECT_EQ(f->lstAbil->list(1), "\tMittenti/Destinatari");
    // The label indexes do not follow the field indexes: the office is typed in Campo(8) but its
    // caption is LabelCampo(10).
    EXPECT_EQ(f->LabelCampo(10)->text(), "Ufficio Operatore ");
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
}

TEST_F(Operatori, LoadingAnOperatorFillsItsFieldsWithoutItsPasswordAndEntersTheChangeState)
{
    // The first argument selects the direction: 1 encrypts here, and 0 decrypts when the saved
    // column is read back in another case. The mailbox password is therefore reversible and can be
    // shown, while the login password is kept as a hash.
    esegui("UPDATE Tab_Operatori SET Op_PwdEmail = '" + core::Cifra(1, core::chiaviCifratura().Password, "Casella7", true)
           + "' WHERE Op_Codice_Operatore = 'OPER7'");
    auto f = apri();
    carica(*f, "OPER7");
    EXPECT_EQ(f->Campo(0)->text(), "OPER7");
    EXPECT_EQ(f->Campo(1)->text(), "Conti");
    // The placeholder stands in both fields, so password and confirmation agree. A save that finds
    // it untouched leaves the stored hash alone.
    EXPECT_EQ(f->Campo(3)->text(), SegnapostoPassword);
    EXPECT_EQ(f->Campo(4)->text(), SegnapostoPassword);
    EXPECT_EQ(f->Campo(11)->text(), "Casella7") << "the mailbox password under the setting's key";
    EXPECT_EQ(f->Campo(6)->text() + "/" + f->Campo(7)->text() + "/" + f->Campo(8)->text(), "001/AMM/RAG");
    EXPECT_EQ(f->LabelDecod(6)->text().trimmed(), "Azienda Sanitaria Locale di Valdoria");
    EXPECT_EQ(f->LabelDecod(7)->text().trimmed(), "Dipartimento Amministrativo");
    EXPECT_EQ(f->LabelDecod(8)->text().trimmed(), "Ragioneria");
    EXPECT_EQ(f->ComboLivello->text(), "7 - Responsabile di Protocollo dell'Ufficio");
    EXPECT_EQ(f->CF->text(), "CNTMRC72B02L000B");
    EXPECT_EQ(f->LblAttivo->text(), "Operatore Attivo");
    EXPECT_EQ(bottoni(*f), "Esci;Registra;Disattiva;Annulla;Precedente;Successivo");
    EXPECT_TRUE(f->Campo(0)->locked());
    EXPECT_TRUE(f->CmdAssocia->isEnabled());
    // The list is disabled while an operator is open, so the case goes through "ANNULLA" before it
    // loads another one.
    EXPECT_FALSE(f->LwOperatori->isEnabled());
    EXPECT_FALSE(f->nuovoOperatore());

    // OPER6 is denied 6.4 and 6.5 only; the inactive one offers "Attiva".
    f->ELABORABOTT("ANNULLA");
    EXPECT_EQ(bottoni(*f), "Esci;Nuovo;Precedente;Successivo");
    carica(*f, "OPER6");
    // The string names the denied functions, and it is rebuilt from the list rather than echoed:
    // the demo row holds "-6.4--6.5-" and the form gives "-6.4-6.5--".
    EXPECT_EQ(f->Abilitazioni(), "-6.4-6.5--");
    EXPECT_EQ(f->Campo(11)->text(), "") << "an empty mailbox password stays empty";
    f->ELABORABOTT("ANNULLA");
    carica(*f, "OPERX");
    EXPECT_EQ(f->LblAttivo->text(), "Operatore non Attivo");
    EXPECT_EQ(bottoni(*f), "Esci;Registra;Attiva;Annulla;Precedente;Successivo");
}

TEST_F(Operatori, EachFormalCheckHasItsMessageAndTheyAllComeInOneBoxInOrder)
{
    auto f = apri();
    const QString cr = "\r\n";
    // Each entry spoils a valid operator in one respect and gives the exact text that must follow
    // the box's heading line. A change that adds a second message to an entry makes it fail.
    struct Caso {
        const char* nome;
        std::function<void(FrmOperatoriNew&)> cambia;
        QString messaggio;
    };
    const std::vector<Caso> casi = {
        {"code", [](auto& f) { f.Campo(0)->setText(" "); }, "Il Campo Codice Operatore  deve essere significativo e non vuoto !" + cr},
        {"surname", [](auto& f) { f.Campo(1)->clear(); }, "Il Campo Cognome Operatore  deve essere significativo e non vuoto !" + cr},
        {"listed code", [](auto& f) { f.Campo(0)->setText("OPER6"); }, "Il Codice Operatore OPER6 e' GIA' esistente !" + cr},
        {"password", [](auto& f) { f.Campo(3)->clear(); }, "Il Campo PWD Operatore  deve essere significativo !" + cr},
        {"confirmation", [](auto& f) { f.Campo(4)->setText("ALTRA"); }, "Errore nella convalida della Password !" + cr},
        {"date", [](auto& f) { f.Campo(5)->setText("31/02/2025"); },
         "Il Campo Data Ultima Modifica Password  deve essere significativo e non vuoto !" + cr},
        {"types", [](auto& f) { f.ComboAbilitazione->setListIndex(-1); },
         "Il Campo ABILITAZIONE PROTOCOLLO deve essere significativo !" + cr},
        {"level", [](auto& f) { f.ComboLivello->setListIndex(-1); }, "Il Campo LIVELLO deve essere significativo !" + cr},
        {"unknown area (a quote is a letter)",
         [](auto& f) {
             // Department and office are written again because the new area has just emptied them.
             // With both filled, the unknown area brings three messages: neither code can exist
             // under an area that does not.
             f.Campo(6)->setText("0'1");
             f.Campo(7)->setText("AMM");
             f.Campo(8)->setText("RAG");
         },
         "L'ente specificato non esiste in archivio !" + cr + "Il dipartimento specificato non esiste in archivio !" + cr
             + "L'ufficio specificato non esiste in archivio !" + cr},
        {"unknown department", [](auto& f) { f.Campo(7)->setText("XX"); f.Campo(8)->setText("RAG"); },
         "Il dipartimento specificato non esiste in archivio !" + cr + "L'ufficio specificato non esiste in archivio !" + cr},
        {"office of another department", [](auto& f) { f.Campo(8)->setText("UPROT"); },
         "L'ufficio specificato non esiste in archivio !" + cr},
        {"fiscal code", [](auto& f) { f.CF->setText(" "); }, "Il Campo Codice Fiscale deve essere significativo !" + cr},
        {"privacy", [](auto& f) { f.CboPrivacy->setListIndex(-1); },
         "Il Campo Abil. Lettura privacy deve essere impostato a 'S' o 'N'!" + cr},
        {"fiscal code of another", [](auto& f) { f.CF->setText("RSSMRA70A01L000A"); },
         "Esiste già un operatore con lo stesso Codice Fiscale"},
    };
    for (const Caso& c : casi) {
        // Without the reset, the messages of the earlier entries would still be in the list and
        // the comparison with a single box would fail from the second entry on.
        test::resetScriptedUi();
        nuovoValido(*f);
        c.cambia(*f);
        f->ELABORABOTT("REGISTRA");
        // A list of one element means one box, however many checks failed inside it.
        EXPECT_EQ(messaggi(), QStringList{"ATTENZIONE !!!" + cr + c.messaggio}) << c.nome;
        EXPECT_TRUE(f->PicCampi->isEnabled()) << c.nome;
    }
    // Counted after the whole loop: none of the refused saves may have written the new code.
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Operatori WHERE Op_Codice_Operatore = 'NUOVO1'"), 0);

    // Everything wrong at once.
    test::resetScriptedUi();
    f->ELABORABOTT("NUOVO");
    f->Campo(5)->clear();
    // "NUOVO" gives the combos valid choices, so they have to be cleared by hand before their
    // messages can appear.
    f->ComboAbilitazione->setListIndex(-1);
    f->ComboLivello->setListIndex(-1);
    f->CboPrivacy->setListIndex(-1);
    f->ELABORABOTT("REGISTRA");
    const QString s = " deve essere significativo !" + cr;
    // Empty area, department and office are reported as not filled in, and the "non esiste in
    // archivio" messages do not appear as well. The confirmation message is absent too, since two
    // empty passwords agree.
    EXPECT_EQ(messaggi(), QStringList{"ATTENZIONE !!!" + cr
                                      + "Il Campo Codice Operatore  deve essere significativo e non vuoto !" + cr
                                      + "Il Campo Cognome Operatore  deve essere significativo e non vuoto !" + cr
                                      + "Il Campo Nome Operatore  deve essere significativo e non vuoto !" + cr
                                      + "Il Campo PWD Operatore " + s
                                      + "Il Campo Data Ultima Modifica Password  deve essere significativo e non vuoto !" + cr
                                      + "Il Campo ABILITAZIONE PROTOCOLLO" + s + "Il Campo LIVELLO" + s
                                      + "Il Campo Ente Operatore " + s + "Il Campo Dipartimento Operatore " + s
                                      + "Il Campo Ufficio Operatore " + s + "Il Campo Codice Fiscale" + s
                                      + "Il Campo Abil. Lettura privacy deve essere impostato a 'S' o 'N'!" + cr});
}

TEST_F(Operatori, ANewOperatorIsStoredWholeWithAHashedPasswordAndCanLogIn)
{
    auto f = apri();
    nuovoValido(*f);
    // A new operator has no "Attiva" or "Disattiva", because there is no stored row yet whose
    // state could change.
    EXPECT_EQ(bottoni(*f), "Esci;Registra;Annulla;Precedente;Successivo");
    EXPECT_EQ(f->Campo(5)->text(), "01/06/2025");
    f->lstAbil->setSelected(0, true); // RUBRICA allowed, everything else denied
    f->CboPrivacy->setText("S");
    f->AbilCambioPwd->setValue(ui::CheckBox::Checked);
    // The index is a position in the combo, not the level itself: position 2 is stored as level 8,
    // as the joined columns below and the login show.
    f->ComboLivello->setListIndex(2);
    f->ComboAbilitazione->setListIndex(1);
    f->ELABORABOTT("REGISTRA");
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();

    // The date typed as 01/06/2025 must be read day first and come back as 2025-06-01. OPER9 and
    // 2025-06-10 are typed nowhere in this case; the save adds them to the row.
    EXPECT_EQ(colonna("Op_Cognome || '|' || Op_Nome || '|' || date(Op_Data) || '|' || Op_Fl_Password || '|' || "
                      "Op_CodiceUfficio || '|' || Op_Dipartimento || '|' || Op_Ente || '|' || Op_Livello || '|' || "
                      "Op_Abilitazioni || '|' || Op_Email || '|' || Op_UserNameEmail || '|' || Op_Codoper || '|' || "
                      "date(Op_Datoper) || '|' || Op_AbilPrivacy || '|' || Op_Attivo || '|' || OP_CF || '|' || "
                      "Op_Cod_Mem || '|' || OP_Flag_Internet"),
              "VERDI|GIULIA|2025-06-01|S|RAG|AMM|001|8|1|g.verdi@valdoria.invalid|g.verdi|OPER9|2025-06-10|S|S|"
              "VRDGLI80A41L000Z|1|N");
    const QString funzioni = colonna("Op_Funzioni");
    // Selecting the heading RUBRICA allows that entry alone. Its own code is missing from the
    // string, while 1.1 and 1.2 below it are still denied.
    EXPECT_TRUE(funzioni.startsWith("-1.1-1.2-2-")) << funzioni.toStdString();
    EXPECT_TRUE(funzioni.endsWith("--"));
    const QString hash = colonna("Op_Password");
    EXPECT_TRUE(shell::PasswordInFormaHash(hash));
    EXPECT_EQ(shell::VerificaPassword("segreto1", hash), shell::EsitoPassword::Corretta) << "trimmed, any case";
    EXPECT_EQ(core::Cifra(0, core::chiaviCifratura().Password, colonna("Op_PwdEmail"), true), "PostaMia");

    // Browsing again, the new operator listed, the fields empty.
    EXPECT_EQ(bottoni(*f), "Esci;Nuovo;Precedente;Successivo");
    EXPECT_TRUE(f->CmdAssocia->isEnabled());
    EXPECT_TRUE(f->Campo(0)->text().isEmpty());
    EXPECT_TRUE(righe(*f->LwOperatori).join(',').contains("NUOVO1|VERDI GIULIA"));
    // The search also fills the global gOperatore, so the level can be read only after this call,
    // and from here on the global describes NUOVO1.
    EXPECT_EQ(shell::CercaOperatore("NUOVO1"), shell::EsitoRicerca::Trovato);
    EXPECT_EQ(core::gOperatore.Livello, 8);
}

TEST_F(Operatori, ARewriteKeepsTheStoredPasswordUnlessANewOneIsTyped)
{
    auto f = apri();
    // The stored hash is read before the save, so that the comparison below shows an unchanged
    // value and not merely some valid hash.
    const QString prima = colonna("Op_Password", "OPER6");
    carica(*f, "OPER6");
    f->Campo(1)->setText("ROSSI");
    f->CkInternet->setValue(ui::CheckBox::Checked); // the last column of the array
    f->ELABORABOTT("REGISTRA");
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    EXPECT_EQ(colonna("Op_Cognome || Op_Password || Op_Funzioni || OP_Flag_Internet", "OPER6"),
              "ROSSI" + prima + "-6.4-6.5--S");

    // The save has returned the form to browsing, so the operator must be loaded again before it
    // can be changed.
    carica(*f, "OPER6");
    // Changing the password empties the confirmation, so the password must be written first. In
    // the opposite order the confirmation would be lost and the save refused.
    f->Campo(3)->setText("NUOVA");
    EXPECT_TRUE(f->Campo(4)->text().isEmpty()) << "a new password empties the confirmation";
    f->Campo(4)->setText("NUOVA");
    f->ELABORABOTT("REGISTRA");
    ASSERT_TRUE(messaggi().isEmpty());
    EXPECT_EQ(shell::VerificaPassword("nuova", colonna("Op_Password", "OPER6")), shell::EsitoPassword::Corretta);
    // The old password must stop working; the check above alone would also pass if both were
    // accepted.
    EXPECT_EQ(shell::VerificaPassword("demo6", colonna("Op_Password", "OPER6")), shell::EsitoPassword::Errata);

    // The same code in another case passes the list check and meets the table's key.
    nuovoValido(*f);
    f->Campo(0)->setText("oper6");
    f->CF->setText("ALTRO000000000XX");
    f->ELABORABOTT("REGISTRA");
    EXPECT_TRUE(messaggi().join('\n').contains("Errore Server")) << "the writer's failure";
    EXPECT_TRUE(f->PicCampi->isEnabled()) << "the operator stays on screen";
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Operatori"), 5);
}

TEST_F(Operatori, ADeactivatedOperatorCannotLogInAndIsActivatedAgain)
{
    auto f = apri();
    carica(*f, "OPER6");
    // "No" must leave the row as it is and the operator open, since the second "DISATTIVA" below
    // runs without loading it again.
    test::scriptedUi().queueAnswer(ui::Answer::No);
    f->ELABORABOTT("DISATTIVA");
    EXPECT_EQ(colonna("Op_Attivo", "OPER6"), "S");
    EXPECT_EQ(messaggi(), QStringList{"CONFERMI LA DISATTIVAZIONE DEL CODICE OPERATORE CORRENTE ?"});
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    f->ELABORABOTT("DISATTIVA");
    EXPECT_EQ(colonna("Op_Attivo", "OPER6"), "N") << messaggi().join("\n").toStdString();
    // A confirmed change of state returns to browsing without "Precedente" and "Successivo",
    // unlike "ANNULLA" or a save, which keep them.
    EXPECT_EQ(bottoni(*f), "Esci;Nuovo");
    // An inactive operator has its own result, distinct from Trovato, so the login can tell the
    // two apart.
    EXPECT_EQ(shell::CercaOperatore("OPER6"), shell::EsitoRicerca::NonAttivo);

    carica(*f, "OPER6");
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    f->ELABORABOTT("ATTIVA");
    EXPECT_EQ(colonna("Op_Attivo", "OPER6"), "S");

    // A new operator starts active even after an inactive one was shown.
    carica(*f, "OPERX");
    nuovoValido(*f);
    EXPECT_EQ(f->LblAttivo->text(), "Operatore Attivo");
}

TEST_F(Operatori, PreviousAndNextStopAtTheEndsOfTheList)
{
    auto f = apri();
    // OPER9 is first because its surname is Bruni. The step forward reaches OPER7, Conti, so
    // movement follows the order shown in the list.
    carica(*f, "OPER9");
    f->ELABORABOTT("PRECEDENTE");
    EXPECT_EQ(messaggi(), QStringList{"Non è possibile scorrere ulteriormente la lista. L'operatore visualizzato è il "
                                      "primo dell'elenco."});
    EXPECT_EQ(f->Campo(0)->text(), "OPER9");
    f->ELABORABOTT("SUCCESSIVO");
    EXPECT_EQ(f->Campo(0)->text(), "OPER7");
    f->ELABORABOTT("ANNULLA");
    carica(*f, "OPER6");
    // The message from the other end of the list is still collected; the exact comparison below
    // needs an empty start.
    test::resetScriptedUi();
    f->ELABORABOTT("SUCCESSIVO");
    EXPECT_EQ(messaggi(), QStringList{"Non è possibile scorrere ulteriormente la lista. L'operatore visualizzato è "
                                      "l'ultimo dell'elenco."});
    f->ELABORABOTT("PRECEDENTE");
    // The step back from Rossi reaches Neri, the inactive OPERX: movement does not skip inactive
    // operators.
    EXPECT_EQ(f->Campo(0)->text(), "OPERX");
}

TEST_F(Operatori, TheSavedRightsDisableTheirMenuItemsAtLogin)
{
    auto f = apri();
    carica(*f, "OPER8");
    // Everything is allowed first and then one entry is taken away, so the saved string must hold
    // exactly that one code, "-1.2--".
    f->cmdTutte_Click();
    for (int i = 0; i < f->lstAbil->listCount(); ++i)
        if (f->lstAbil->list(i).trimmed() == "Gestione Gruppi")
            f->lstAbil->setSelected(i, false);
    f->ELABORABOTT("REGISTRA");
    ASSERT_TRUE(messaggi().isEmpty());
    EXPECT_EQ(colonna("Op_Funzioni", "OPER8"), "-1.2--");

    QWidget finestra;
    auto* menu = new QMenu(&finestra);
    QAction* gruppi = menu->addAction("Gestione Gruppi");
    gruppi->setObjectName("MnuGruppi");
    // The second action is the control. It is not denied, so it must stay enabled; without it, a
    // menu disabled as a whole would pass the test.
    QAction* rubrica = menu->addAction("Mittenti/Destinatari");
    rubrica->setObjectName("mnugestioneMD");
    core::AbilitaMenu(finestra, colonna("Op_Funzioni", "OPER8"));
    EXPECT_FALSE(gruppi->isEnabled());
    EXPECT_TRUE(rubrica->isEnabled());
}

// Functions since removed from the list stand before "Protocollo Documenti" in the
// stored string: it stays denied on screen and after a save, and so do they.
TEST_F(Operatori, RetiredCodesNeitherGiveAFunctionBackNorAreLostBySaving)
{
    esegui("UPDATE Tab_Operatori SET Op_Funzioni = '-0.1-0.2-0.3-0.4-0.5-2.1--' WHERE Op_Codice_Operatore = 'OPER8'");
    auto f = apri();
    carica(*f, "OPER8");
    QStringList negate;
    for (int i = 0; i < f->lstAbil->listCount(); ++i)
        if (!f->lstAbil->selected(i))
            negate << f->lstAbil->list(i).trimmed();
    // 2.1 stands sixth in the stored string, yet it denies the right entry, so codes are matched
    // by value and not by position. The five 0.x codes must not deny any listed function.
    EXPECT_EQ(negate, QStringList{"Protocollo Documenti"});
    f->ELABORABOTT("REGISTRA");
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    // The save writes the denied codes that the list knows first and puts the retired ones behind
    // them, so 2.1 moves from last to first and nothing is dropped.
    EXPECT_EQ(colonna("Op_Funzioni", "OPER8"), "-2.1-0.1-0.2-0.3-0.4-0.5--");

    QWidget finestra;
    auto* menu = new QMenu(&finestra);
    QAction* protocollo = menu->addAction("Protocollo Documenti");
    protocollo->setObjectName("mnuProtDoc");
    core::AbilitaMenu(finestra, colonna("Op_Funzioni", "OPER8"));
    EXPECT_FALSE(protocollo->isEnabled());
}

TEST_F(Operatori, WithoutTheFunctionListTheSaveIsRefused)
{
    *rifiuta = [](int codice, const Variant& p) { return codice == 110 && p.at(1).text().contains("Tab_Funzioni"); };
    // The failure has to be arranged before this line, because the form reads the function list
    // while it opens.
    auto f = apri();
    ASSERT_FALSE(messaggi().isEmpty());
    EXPECT_TRUE(messaggi().back().contains("Errore In lettura PROTOCOLLO"));
    EXPECT_EQ(f->lstAbil->listCount(), 0);
    test::resetScriptedUi();
    carica(*f, "OPER6");
    // The denied functions are worked out from the list, so without the list a save has nothing
    // reliable to write into Op_Funzioni and must stop.
    f->ELABORABOTT("REGISTRA");
    EXPECT_EQ(messaggi(), QStringList{"Impossibile registrare l'operatore: l'elenco delle funzioni non è stato letto."});
    // Even the spelling is untouched. A save would have turned the string into "-6.4-6.5--", so
    // the old form proves that nothing was written.
    EXPECT_EQ(colonna("Op_Funzioni", "OPER6"), "-6.4--6.5-") << "as the demo stored it";
}

TEST_F(Operatori, TheCodeLookupFindsExactlyThenByPrefixListsSeveralAndEmptiesTheLevelsBelow)
{
    // The second area makes an empty lookup open a list instead of finding a single row. Its name
    // sorts before "Azienda Sanitaria", so it stands at position 0 although its code is 002.
    esegui("INSERT INTO Tab_Enti (Ente_Codice, Ente_Denominazione) VALUES ('002', 'Azienda Ospedaliera')");
    esegui("INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione) "
           "VALUES ('001', 'DIPLUNGO', 'Dipartimento Lungo')");
    auto f = apri();
    f->ELABORABOTT("NUOVO");
    const auto invio = [&](int i) {
        int k = ui::key::Return;
        f->Campo_KeyPress(i, k);
    };

    // Area: an empty field lists every area; a pick writes code and name.
    invio(6);
    // isVisibleTo() asks whether the list would show if the form did, so the check holds whether
    // or not the form itself is on screen.
    ASSERT_TRUE(f->ListDecod->isVisibleTo(f.get()));
    // The tag holds the index of the field that opened the list. All the lookup fields share this
    // one list, and the pick made below lands in Campo(6).
    EXPECT_EQ(f->ListDecod->tag(), "6");
    ASSERT_EQ(f->ListDecod->listCount(), 2);
    // Names are padded to 80 characters in the list and a pick carries the padding into the
    // description. That is why the description is trimmed after a pick but compared exactly after
    // a direct match.
    EXPECT_EQ(f->ListDecod->list(1), "001 - " + QString("Azienda Sanitaria Locale di Valdoria").leftJustified(80));
    f->ListDecod->setListIndex(0);
    f->ListDecod_DblClick();
    EXPECT_FALSE(f->ListDecod->isVisibleTo(f.get()));
    EXPECT_EQ(f->Campo(6)->text(), "002");
    EXPECT_EQ(f->LabelDecod(6)->text().trimmed(), "Azienda Ospedaliera");

    // Exact code: one row, the description beside it.
    f->Campo(6)->setText("001");
    invio(6);
    EXPECT_EQ(f->LabelDecod(6)->text(), "Azienda Sanitaria Locale di Valdoria");
    // Department by a prefix of its name: several, the long code cut in the list and the pick.
    f->Campo(7)->setText("Dip");
    invio(7);
    ASSERT_EQ(f->ListDecod->listCount(), 3);
    // Nine characters cover the five of the cut code, the separator " - " and the first letter of
    // the name.
    EXPECT_EQ(f->ListDecod->list(2).left(9), "DIPLU - D");
    f->ListDecod->setListIndex(2);
    f->ListDecod_DblClick();
    EXPECT_EQ(f->Campo(7)->text(), "DIPLU");
    // The exact code writes the whole code.
    f->Campo(7)->setText("DIPLUNGO");
    invio(7);
    EXPECT_EQ(f->Campo(7)->text(), "DIPLUNGO");
    EXPECT_EQ(f->LabelDecod(7)->text(), "Dipartimento Lungo");

    // No row: the description goes, the typed text stays; a quote is only a letter.
    f->Campo(7)->setText("AMM");
    invio(7);
    f->Campo(8)->setText("Z'Z");
    invio(8);
    EXPECT_EQ(f->Campo(8)->text(), "Z'Z");
    EXPECT_EQ(f->LabelDecod(8)->text(), "");
    f->Campo(8)->setText("RAG");
    invio(8);
    EXPECT_EQ(f->LabelDecod(8)->text(), "Ragioneria");

    // A new area empties department and office with their descriptions.
    f->Campo(6)->setText("002");
    // Joining five texts checks them together. The area's own description is among them: it goes
    // as soon as the code changes and returns only with a new lookup.
    EXPECT_EQ(f->Campo(7)->text() + f->Campo(8)->text() + f->LabelDecod(6)->text() + f->LabelDecod(7)->text()
                  + f->LabelDecod(8)->text(),
              "");
    // Leaving the open list without a choice empties the field; so does Escape.
    f->Campo(6)->clear();
    invio(6);
    ASSERT_TRUE(f->ListDecod->isVisibleTo(f.get()));
    // The text is changed while the list is open, to show that leaving the list discards even what
    // was typed in the meantime.
    f->Campo(6)->setText("00");
    f->ListDecod_LostFocus();
    EXPECT_FALSE(f->ListDecod->isVisibleTo(f.get()));
    EXPECT_EQ(f->Campo(6)->text(), "");
    invio(6);
    f->show();
    digita(f->ListDecod, QString(QChar(27)));
    EXPECT_FALSE(f->ListDecod->isVisibleTo(f.get()));

    // Enter in a field that is no lookup field only empties and retags the list.
    invio(1);
    EXPECT_EQ(f->ListDecod->tag(), "1");
    EXPECT_EQ(f->ListDecod->listCount(), 0);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
}

TEST_F(Operatori, TypedLettersBecomeCapitalsExceptInTheMailboxFields)
{
    auto f = apri();
    f->ELABORABOTT("NUOVO");
    f->show();
    // Capitals come from typing, not from the field's contents: another case sets "oper6" with
    // setText() and it stays in small letters.
    digita(f->Campo(0), "ab");
    digita(f->Campo(3), "pw");
    digita(f->Campo(9), "a.b@c");
    digita(f->CF, "rss");
    EXPECT_EQ(f->Campo(0)->text(), "AB");
    EXPECT_EQ(f->Campo(3)->text(), "PW");
    EXPECT_EQ(f->Campo(9)->text(), "a.b@c");
    EXPECT_EQ(f->CF->text(), "RSS");
    // This text is set by the program and not typed, so the line breaks are removed when the text
    // changes, not by the key handling.
    f->Campo(1)->setText("ROSSI\r\n");
    EXPECT_EQ(f->Campo(1)->text(), "ROSSI") << "trailing line breaks go";
}

TEST_F(Operatori, AtInstallation391TheOfficeIsAnOperatingUnitAlsoInTheMessages)
{
    // The code must be set before the form opens, since the caption is already checked right after
    // apri().
    core::gParametri.CodiceASL = "391";
    auto f = apri();
    EXPECT_EQ(f->LabelCampo(10)->text(), "Unità Operativa Operatore");
    nuovoValido(*f);
    f->Campo(8)->clear();
    f->ELABORABOTT("REGISTRA");
    // The message is built with the caption of the field. This caption has no trailing space, so
    // one space precedes "deve", where "Ufficio Operatore " gives two.
    EXPECT_EQ(messaggi(), QStringList{"ATTENZIONE !!!\r\nIl Campo Unità Operativa Operatore deve essere significativo !\r\n"});
}

} // namespace test_operatori
