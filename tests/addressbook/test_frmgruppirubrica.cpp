/*
 * Drives the group form through its toolbar codes and click handlers, then compares the controls
 * with the requests recorded in richieste and the rows of Tab_RubricaGruppi. A typical path opens
 * a group or starts a new one, changes the member list in the form, and sends REGISTRA, which is
 * where the names are checked and the database changes. Answers to questions are queued before the
 * action that asks them, because the handler runs to its end inside the call. Refused saves are
 * followed by checks that neither the rows nor the edited form have changed.
 */
#include "rubrica_fixture.h"

#include "addressbook/frmgruppirubrica.h"
#include "platform/automation/registry.h"
#include "support/controlli.h"

namespace velmo::addressbook {
namespace test_frmgruppirubrica {

using test::scriptedUi;

class FrmGruppiTest : public test::RubricaFixture {
protected:
    // The caller owns the form, and it comes back already activated, so tests can read the group
    // list and toolbar keys at once.
    std::unique_ptr<FrmGruppiRubrica> apri()
    {
        auto f = ui::makeForm<FrmGruppiRubrica>();
        f->activate();
        return f;
    }

    // Opens a group as a user would: the row is selected first because the double-click handler
    // takes no argument. A failed ASSERT leaves only this helper, so the calling test still goes
    // on to its next lines.
    void apriGruppo(FrmGruppiRubrica& f, const QString& nome)
    {
        seleziona(*f.LwNomi, nome);
        ASSERT_TRUE(f.LwNomi->selectedItem()) << nome.toStdString() << " not listed";
        f.LwNomi_DblClick();
    }

    // A new group named `nome` with the members found by `cerca` and ticked.
    void nuovoGruppo(FrmGruppiRubrica& f, const QString& nome, const QStringList& scelti)
    {
        // The order matters: NUOVO puts the form in new-group mode, CmdAggiungi fills the search
        // list, and only then are there rows to tick. The new group exists only in the form until
        // the test sends REGISTRA.
        f.ELABORATBAR(QStringLiteral("NUOVO"));
        f.TxtGruppo->setText(nome);
        f.CmdAggiungi_Click();
        spunta(*f.LWSelMittenti, scelti);
        f.CmdTrasferisci_Click();
    }

    // Walks backwards so that the latest request with this code wins when a test saves more than
    // once. Returns nullptr if there was none. The pointer refers to an element inside richieste,
    // so read it before another request is recorded.
    const Chiamata* ultima(int codice) const
    {
        for (auto it = richieste->rbegin(); it != richieste->rend(); ++it)
            if (it->codice == codice)
                return &*it;
        return nullptr;
    }
};

TEST_F(FrmGruppiTest, OpeningListsTheDepartmentsGroupsAndAGroupShowsEveryMember)
{
    auto f = apri();
    test::chiedeLaLarghezzaDegliElenchi(*f);
    EXPECT_EQ(f->caption(), QStringLiteral("Gestione Gruppi Mittenti/Destinatari"));
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;NUOVO"));
    QStringList gruppi = testi(*f->LwNomi);
    // Sorted so that the check does not depend on the order in which the form lists the groups.
    gruppi.sort();
    EXPECT_EQ(gruppi, (QStringList{QStringLiteral("ENTI"), QStringLiteral("FORNITORI")}));
    // The member list stays disabled until a group is opened. Opening one swaps the two lists:
    // names off, members on.
    EXPECT_FALSE(f->LWMittenti->isEnabled());
    EXPECT_EQ(f->Combo1->list(0), QStringLiteral("000 - Tutte le tipologie"));

    apriGruppo(*f, QStringLiteral("FORNITORI"));
    // Each row is joined with bars as identifier, name, address, municipality and end date. Row 8
    // ends in two bars because both its municipality and its end date are empty.
    QStringList membri = righe(*f->LWMittenti);
    membri.sort();
    // The ended, the inactive and the one whose municipality is gone are all shown.
    EXPECT_EQ(membri, (QStringList{QStringLiteral("3|BIANCHI ANNA|VIA MAZZINI, 9 |BOLOGNOLA|"),
                                   QStringLiteral("4|ARCHIVIO CESSATO|VIA VECCHIA, 2 |VALDORIA|31/01/2020"),
                                   QStringLiteral("5|ROSSI LUIGI|VIA DEL PONTE, 3 |VALDORIA|"),
                                   QStringLiteral("8|SENZA COMUNE SPA|VIA PERDUTA, 5 ||")}));
    EXPECT_EQ(f->TxtGruppo->text(), QStringLiteral("FORNITORI"));
    // The name the group was opened with is kept beside the editable one. The rename test finds
    // that old name in parameter 5 of the save request.
    EXPECT_EQ(f->TxtGruppoOld->text(), QStringLiteral("FORNITORI"));
    EXPECT_EQ(f->CondividChk->value(), 1);
    EXPECT_FALSE(f->NuovoGruppo);
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
    EXPECT_FALSE(f->LwNomi->isEnabled());
    EXPECT_TRUE(f->LWMittenti->isEnabled());
}

TEST_F(FrmGruppiTest, SavingAnOpenedGroupKeepsMembersItDoesNotShowAsActive)
{
    auto f = apri();
    apriGruppo(*f, QStringLiteral("FORNITORI"));
    // Removing ticked members changes only the list in the form. The rows go when REGISTRA is
    // sent.
    spunta(*f->LWMittenti, {QStringLiteral("3")});
    f->CmdElmittente_Click();
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    // Members were 3, 4, 5 and 8, and only 3 was ticked. The ended 4 and the inactive 5 must
    // survive, which a save built from active correspondents alone would not achieve.
    EXPECT_EQ(membri(QStringLiteral("FORNITORI")), QStringLiteral("4|5|8"));
    // The shared flag read when the group was opened must be written back on each of the three
    // remaining rows.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_RubricaGruppi WHERE Tab_Raggruppamento = 'FORNITORI' "
                                   "AND Tab_Condiviso = 1")),
              3);
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;NUOVO"));
    EXPECT_TRUE(f->TxtGruppo->text().isEmpty());
    EXPECT_EQ(f->LWMittenti->listItems().count(), 0);
    EXPECT_TRUE(f->LwNomi->isEnabled());
}

TEST_F(FrmGruppiTest, MemberSearchOffersActiveCorrespondentsNotYetInTheGroup)
{
    auto f = apri();
    apriGruppo(*f, QStringLiteral("FORNITORI"));
    // The list is filled by this click alone, with no search started by the test.
    f->CmdAggiungi_Click();
    // isVisibleTo answers relative to Frame1, so the check does not depend on the window really
    // being on screen.
    EXPECT_TRUE(f->Picture1->isVisibleTo(f->Frame1));
    QStringList offerti = testi(*f->LWSelMittenti);
    offerti.sort();
    // Not the members (3, 4, 5, 8), the ended (4), the inactive (5), nor area 002.
    EXPECT_EQ(offerti, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("7"),
                                    QStringLiteral("9")}));
    // While the search panel is open the group can be neither saved nor cancelled from the
    // toolbar.
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI"));

    f->Combo1->setListIndex(2); // 002 - Ente pubblico
    f->txtNome->setText(QStringLiteral("gial"));
    f->CmdCerca_Click();
    EXPECT_EQ(testi(*f->LWSelMittenti), QStringList{QStringLiteral("9")});
    f->CboFiltro->setListIndex(1);
    // Back to entry 0, otherwise the 002 restriction from the previous search would still apply.
    // ANGELO then has to be found inside D'ANGELO SRL, not at its start.
    f->Combo1->setListIndex(0);
    f->txtNome->setText(QStringLiteral("ANGELO"));
    f->CmdCerca_Click();
    EXPECT_EQ(testi(*f->LWSelMittenti), QStringList{QStringLiteral("2")});
    spunta(*f->LWSelMittenti, {QStringLiteral("2")});
    // The transfer adds the ticked row to the member list, closes the panel and brings the keys
    // back. CANCELLA is not among them, even though this group was opened from the list.
    f->CmdTrasferisci_Click();
    EXPECT_FALSE(f->Picture1->isVisibleTo(f->Frame1));
    EXPECT_TRUE(righe(*f->LWMittenti).contains(QStringLiteral("2|D'ANGELO SRL|VIA ROMA, 4 |ROMA|")));
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;REGISTRA;ANNULLA"));
    EXPECT_EQ(f->TxtGruppo->text(), QStringLiteral("FORNITORI"));
}

TEST_F(FrmGruppiTest, MemberSearchShowsTheFirst300)
{
    // Inserts identifiers 100 to 420, which makes 321 matching active rows, 21 more than the list
    // may show.
    test::execSql(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 420) "
                                       "INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, "
                                       "Tab_Domicilio, Tab_NumeroCivico, Tab_ComuneUbicazione, Tab_Attivo) "
                                       "SELECT i, '001', 'MASSA ' || i, 'VIA', '1 ', 'L000', 1 FROM n"));
    auto f = apri();
    // NUOVO alone is enough for the search to work here; CmdAggiungi is not needed first.
    f->ELABORATBAR(QStringLiteral("NUOVO"));
    f->txtNome->setText(QStringLiteral("MASSA"));
    f->CmdCerca_Click();
    EXPECT_EQ(f->LWSelMittenti->listItems().count(), 300);
}

TEST_F(FrmGruppiTest, NewGroupIsSentWithItsMembersAndSaved)
{
    auto f = apri();
    // The blanks around the name are there to be trimmed, and the lower case must reach the
    // request unchanged.
    nuovoGruppo(*f, QStringLiteral("  revisori "), {QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("9")});
    f->CondividChk->setValue(1);
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    const Chiamata* c = ultima(OP_REGISTRA_GRUPPO_RUBRICA);
    ASSERT_TRUE(c);
    const Variant& p = c->parametri;
    EXPECT_EQ(p.lbound(), 0);
    EXPECT_EQ(p.ubound(), 7);
    EXPECT_EQ(p.at(0).text(), QStringLiteral("001"));
    EXPECT_EQ(p.at(1).text(), QStringLiteral("revisori")) << "trimmed";
    EXPECT_EQ(p.at(2).text(), QStringLiteral("OPER9"));
    EXPECT_EQ(p.at(3).text(), QStringLiteral("AMM"));
    ASSERT_TRUE(p.at(4).isArray());
    // The identifiers take positions 0 to 2 and a blank closes the array at 3, so the upper bound
    // equals the number of members.
    EXPECT_EQ(p.at(4).ubound(), 3) << "three members and an empty last element";
    EXPECT_TRUE(p.at(4).at(3).isBlank());
    // Position 5 carries the old name, empty for a new group. Position 6 is the shared flag set
    // above.
    EXPECT_EQ(p.at(5).text(), QString());
    EXPECT_EQ(p.at(6).toInt32(), 1);
    EXPECT_TRUE(p.at(7).isBlank());
    // The name was sent as revisori and is looked up as REVISORI, so this lookup ignores case. The
    // list check further down is the one that looks at the spelling.
    EXPECT_EQ(membri(QStringLiteral("REVISORI")), QStringLiteral("1|6|9"));
    EXPECT_EQ(automation::pendingNotice().text, QStringLiteral("Attendere.Scrittura su remoto in corso"));
    EXPECT_EQ(automation::pendingNotice().title, QStringLiteral("OLE - registrazione gruppi rubrica"));
    EXPECT_TRUE(testi(*f->LwNomi).contains(QStringLiteral("revisori")));
    // A save resets the shared box, unlike a deletion, which leaves it as it was.
    EXPECT_EQ(f->CondividChk->value(), 0);
}

TEST_F(FrmGruppiTest, NamesAlreadyUsedAreRefusedTrimmedAndWithoutRegardToCase)
{
    // Adds a group in department SAN, so that there is a second name taken outside the operator's
    // own department.
    test::execSql(db, QStringLiteral("INSERT INTO Tab_RubricaGruppi (Tab_Ente, Tab_Dipartimento, Tab_Raggruppamento, "
                                       "Tab_Identificativo) VALUES ('001', 'SAN', 'MEDICI', 3)"));
    // One refused name: a label for the trace, the text typed and the single message expected.
    struct Caso {
        const char* nome;
        QString gruppo;
        QString messaggio;
    };
    // The two departments get different messages. The last two cases hold characters that cannot
    // be stored: a NUL in the middle, and 0xD800, a high surrogate with no low one after it. Each
    // must be named in its message.
    const std::vector<Caso> casi = {
        {"a group of the department", QStringLiteral("FORNITORI"), gruppi::MsgStessoNome},
        {"same name in other case and blanks", QStringLiteral(" fornitori  "), gruppi::MsgStessoNome},
        {"a group of another department", QStringLiteral("prevenzione"), gruppi::MsgNomeUsato},
        {"another department, blanks around", QStringLiteral(" MEDICI "), gruppi::MsgNomeUsato},
        {"no name", QStringLiteral("   "), gruppi::MsgDenominazione},
        {"a NUL", QStringLiteral("REV") + QChar(0) + QStringLiteral("ISORI"),
         QStringLiteral("Il campo Raggruppamento contiene un carattere nullo (NUL), che non si può registrare")},
        {"half of a character pair", QStringLiteral("REVISORI") + QChar(0xD800),
         QStringLiteral("Il campo Raggruppamento contiene un carattere incompleto (surrogato isolato), che non si può registrare")},
    };
    // One form serves all the cases, so each round has to end with ANNULLA to leave new-group mode
    // before the next NUOVO.
    auto f = apri();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Clears the messages of the previous round, since the check below expects exactly one.
        test::resetScriptedUi();
        nuovoGruppo(*f, c.gruppo, {QStringLiteral("9")});
        f->ELABORATBAR(QStringLiteral("REGISTRA"));
        EXPECT_EQ(messaggi(), QStringList{c.messaggio});
        EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;REGISTRA;ANNULLA")) << "the window stays as it was";
        f->ELABORATBAR(QStringLiteral("ANNULLA"));
    }
    // The form refuses all seven names before any save request is sent. The 8 rows are the 7
    // already there plus the MEDICI row inserted above.
    EXPECT_EQ(ultima(OP_REGISTRA_GRUPPO_RUBRICA), nullptr);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_RubricaGruppi")), 8);
}

TEST_F(FrmGruppiTest, NewGroupWithoutMembersIsRefused)
{
    auto f = apri();
    f->ELABORATBAR(QStringLiteral("NUOVO"));
    f->TxtGruppo->setText(QStringLiteral("VUOTO"));
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{gruppi::MsgAlmenoUno});
    // No request of any kind may have been recorded, so opening the form and starting a group must
    // not send one either.
    EXPECT_TRUE(richieste->empty());
}

TEST_F(FrmGruppiTest, RenameReplacesTheOldNameAndRecasingIsNotANewName)
{
    auto f = apri();
    apriGruppo(*f, QStringLiteral("ENTI"));
    f->TxtGruppo->setText(QStringLiteral("ENTI LOCALI"));
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    // The old name travels with the new one, so the rows under ENTI can be replaced and not left
    // beside ENTI LOCALI.
    EXPECT_EQ(ultima(OP_REGISTRA_GRUPPO_RUBRICA)->parametri.at(5).text(), QStringLiteral("ENTI"));
    EXPECT_EQ(membri(QStringLiteral("ENTI LOCALI")), QStringLiteral("1"));
    EXPECT_EQ(membri(QStringLiteral("ENTI")), QString());

    apriGruppo(*f, QStringLiteral("ENTI LOCALI"));
    // Differs from the opened name only in case and outer blanks. The check for used names must
    // not take the group for a rival of itself.
    f->TxtGruppo->setText(QStringLiteral(" Enti Locali "));
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    // BINARY compares the exact case, so the count proves that the new spelling was stored. A
    // comparison ignoring case would also accept the old ENTI LOCALI.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_RubricaGruppi WHERE Tab_Raggruppamento = 'Enti Locali' "
                                   "COLLATE BINARY")),
              1);

    apriGruppo(*f, QStringLiteral("Enti Locali"));
    f->TxtGruppo->setText(QStringLiteral("PREVENZIONE"));
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{gruppi::MsgNomeUsato}) << "the name of another department's group";
    // A refused rename leaves the rows under the name they had.
    EXPECT_EQ(membri(QStringLiteral("ENTI LOCALI")), QStringLiteral("1"));
}

TEST_F(FrmGruppiTest, DeleteAfterTheQuestion)
{
    auto f = apri();
    apriGruppo(*f, QStringLiteral("FORNITORI"));
    // After No the group stays open, so the second CANCELLA works without opening it again.
    scriptedUi().queueAnswer(ui::Answer::No);
    f->ELABORATBAR(QStringLiteral("CANCELLA"));
    EXPECT_EQ(membri(QStringLiteral("FORNITORI")), QStringLiteral("3|4|5|8"));
    scriptedUi().queueAnswer(ui::Answer::Yes);
    f->ELABORATBAR(QStringLiteral("CANCELLA"));
    // The question appears twice because the messages are not reset between the two attempts.
    EXPECT_EQ(messaggi(), (QStringList{gruppi::MsgConfermaCancella, gruppi::MsgConfermaCancella}));
    const Chiamata* c = ultima(OP_CANCELLA_GRUPPO_RUBRICA);
    ASSERT_TRUE(c);
    // The deletion has its own layout: the department is at position 2, where the save request
    // carries the operator and keeps the department at 3.
    EXPECT_EQ(c->parametri.at(1).text(), QStringLiteral("FORNITORI"));
    EXPECT_EQ(c->parametri.at(2).text(), QStringLiteral("AMM"));
    EXPECT_EQ(membri(QStringLiteral("FORNITORI")), QString());
    EXPECT_EQ(automation::pendingNotice().text, QStringLiteral("Attendere.Cancellazione su remoto in corso"));
    EXPECT_EQ(automation::pendingNotice().title, QStringLiteral("OLE - Cancellazione gruppi rubrica"));
    EXPECT_EQ(testi(*f->LwNomi), QStringList{QStringLiteral("ENTI")});
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;NUOVO"));
    EXPECT_EQ(f->CondividChk->value(), 1) << "keeps the deleted group's value";
}

TEST_F(FrmGruppiTest, EmptiedGroupIsDeletedOnlyOnYes)
{
    auto f = apri();
    // ENTI has correspondent 1 as its only member, so removing it empties the group.
    apriGruppo(*f, QStringLiteral("ENTI"));
    spunta(*f->LWMittenti, {QStringLiteral("1")});
    f->CmdElmittente_Click();
    scriptedUi().queueAnswer(ui::Answer::No);
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    // An opened group left without members leads to a question, whereas a new one is refused
    // outright with MsgAlmenoUno.
    EXPECT_EQ(messaggi(), QStringList{gruppi::MsgSvuotato});
    EXPECT_EQ(membri(QStringLiteral("ENTI")), QStringLiteral("1"));
    EXPECT_EQ(f->TxtGruppo->text(), QStringLiteral("ENTI")) << "the opened group stays, without members";
    scriptedUi().queueAnswer(ui::Answer::Yes);
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_EQ(membri(QStringLiteral("ENTI")), QString());
}

// The reply is replaced by a two-item list, a number and a reason. The form must treat it as a
// refusal, show its own text followed by the reason without the number, and keep the group open
// for another attempt.
TEST_F(FrmGruppiTest, ServerRefusalIsShownAndTheGroupStaysAsEdited)
{
    *sostituta = [](int) { return Variant::list({Variant::lng(3260), QStringLiteral("bloccato")}); };
    auto f = apri();
    apriGruppo(*f, QStringLiteral("ENTI"));
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{gruppi::MsgRifiutato + QStringLiteral("bloccato")}) << "the server's reason";
    EXPECT_EQ(f->TxtGruppo->text(), QStringLiteral("ENTI"));
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
}

TEST_F(FrmGruppiTest, KeysAfterAnnullaAndTheNameBox)
{
    auto f = apri();
    f->ELABORATBAR(QStringLiteral("NUOVO"));
    EXPECT_TRUE(f->NuovoGruppo);
    EXPECT_FALSE(f->LwNomi->isEnabled());
    f->ELABORATBAR(QStringLiteral("ANNULLA"));
    EXPECT_FALSE(f->NuovoGruppo);
    // After ANNULLA the toolbar also offers CERCA, which is absent after opening or saving.
    // Pressing it leaves the keys as they are.
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;NUOVO;CERCA"));
    f->ELABORATBAR(QStringLiteral("CERCA"));
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;NUOVO;CERCA"));
    // Plain letters become capitals, for example 97 becomes 65. The accented 0xE8 and the digit
    // pass unchanged.
    for (const auto& [tasto, atteso] : std::vector<std::pair<int, int>>{{'a', 'A'}, {'z', 'Z'}, {0xE8, 0xE8}, {'1', '1'}}) {
        // The handler writes the new code into its argument, so it needs a variable it can change.
        int k = tasto;
        f->TxtGruppo_KeyPress(k);
        EXPECT_EQ(k, atteso);
    }
}

} // namespace test_frmgruppirubrica
} // namespace velmo::addressbook
