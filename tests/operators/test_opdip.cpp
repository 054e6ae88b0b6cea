// The operator's further departments and offices: the area, department and office
// cascade with closed items, the "000 - Tutti" expansion, the refusals, the delete.
#include "operatori_fixture.h"

#include "operators/frmopdip.h"

using namespace velmo;
using namespace velmo::operators;

namespace test_opdip {

class OpDip : public test::OperatoriFixture {
protected:
    // Adds two offices to department AMM for the edge cases of the closed mark: ECON is closed
    // with 'SI', while ARCH has NULL. ARCH is shown like an open office in the box, yet "000 -
    // Tutti" passes it over.
    QString righeDiProva() const override
    {
        return "INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Descrizione, Tab_Chiuso) "
               "VALUES ('001', 'AMM', 'ECON', 'Economato', 'SI'), ('001', 'AMM', 'ARCH', 'Archivio', NULL);";
    }
    // The window as the registry opens it for OPER7 (own office AMM/RAG, enabled AMM/PERS).
    std::unique_ptr<FrmOpDip> apriPer(const QString& oper = "OPER7")
    {
        // The operator and his own area, department and office go in before activate, in the same
        // order of steps as when the registry opens the window. Filled later, they would miss the
        // first loading of the boxes and the list.
        auto f = ui::makeForm<FrmOpDip>();
        f->TxtOper->setText(oper);
        f->TxtEnte->setText("001");
        f->txtDipartimento->setText("AMM");
        f->TxtUff->setText("RAG");
        f->activate();
        return f;
    }
    static QStringList voci(const ui::ComboBox& c)
    {
        QStringList out;
        for (int i = 0; i < c.listCount(); ++i)
            out << c.list(i);
        return out;
    }
    QString abilitati(const QString& oper = "OPER7") const
    {
        // Sorted by department and office, so the expected text does not depend on the order of
        // insertion. With no rows group_concat gives NULL, which the coalesce turns into an empty
        // text.
        return leggi("SELECT coalesce(group_concat(Op_DIP || '/' || Op_Uff, ','), '') FROM (SELECT * FROM Tab_Operatori_DIP WHERE "
                     "Op_Codice = '" + oper + "' ORDER BY Op_DIP, Op_Uff)");
    }
};

TEST_F(OpDip, TheBoxesCascadeFromTheFirstAreaAndShowClosedItems)
{
    auto f = apriPer();
    EXPECT_EQ(f->caption(), "Dipartimenti/Uffici abilitati per l'operatore");
    EXPECT_EQ(voci(*f->CboEnte), QStringList{"001 - Azienda Sanitaria Locale di Valdoria"});
    // Codes are filled with spaces to five characters before the dash: AMM takes two more, IGIEN
    // none. The entry "000 - Tutti" is not padded.
    EXPECT_EQ(f->Combo3->text(), "AMM   - Dipartimento Amministrativo");
    EXPECT_EQ(voci(*f->Combo2), QStringList({"000 - Tutti", "ARCH  - Archivio", "ECON  - (*) Economato (Non Attivo)",
                                             "PERS  - Gestione del Personale", "RAG   - Ragioneria"}));
    EXPECT_EQ(f->Combo2->text(), "000 - Tutti");
    EXPECT_EQ(righe(*f->LWDip), QStringList{"001|Azienda Sanitaria Locale di Valdoria|AMM|Dipartimento Amministrativo|"
                                            "PERS|Gestione del Personale"});
    EXPECT_EQ(f->LWDip->columnHeaders().item(6)->text(), "Ufficio");
    EXPECT_EQ(f->Label5->text(), "Ufficio");

    f->Combo3->setListIndex(1);
    // Reloads the offices for the department just chosen. Those of AMM must be gone, and "000 -
    // Tutti" comes back as the first entry.
    f->Combo3_Click();
    EXPECT_EQ(f->Combo3->text(), "SAN   - Dipartimento di Prevenzione");
    EXPECT_EQ(voci(*f->Combo2), QStringList({"000 - Tutti", "IGIEN - Igiene Pubblica",
                                             "VETER - (*) Servizio Veterinario (Non Attivo)"}));
}

TEST_F(OpDip, AllOfficesAddsTheOpenOnesNotHeldOnceAndRefusesHeldPairs)
{
    auto f = apriPer();
    // The own office is refused alone, a held pair too.
    f->Combo2->setText("RAG   - Ragioneria");
    f->Command1_Click();
    f->Combo2->setText("PERS  - Gestione del Personale");
    f->Command1_Click();
    const QString gia = "il dipartimento e l'ufficio selezionati sono già stati assegnati all'operatore";
    EXPECT_EQ(messaggi(), QStringList({gia, gia}));
    EXPECT_EQ(abilitati(), "AMM/PERS");

    // "000 - Tutti": RAG (the own office, as an extra row) but neither the closed ECON
    // nor ARCH, whose closed mark is missing.
    test::resetScriptedUi();
    f->Combo2->setListIndex(0);
    f->Command1_Click();
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    // PERS was already held and is not written twice, so the one new row is RAG.
    EXPECT_EQ(abilitati(), "AMM/PERS,AMM/RAG");
    EXPECT_EQ(f->LWDip->listItems().count(), 2);
    EXPECT_EQ(f->CboEnte->listIndex(), -1) << "the boxes lose their selection";

    // Again: nothing left to add, nothing written, and the window says so.
    f->CboEnte->setListIndex(0);
    // The successful add cleared the boxes, so the area has to be chosen again. Its handler
    // refills department and office and leaves "000 - Tutti" selected, ready for the second
    // attempt.
    f->CboEnte_Click();
    f->Command1_Click();
    EXPECT_EQ(messaggi(), QStringList{"Nessun ufficio da aggiungere: l'operatore è già abilitato a tutti gli uffici "
                                      "attivi del dipartimento."});
    EXPECT_EQ(abilitati(), "AMM/PERS,AMM/RAG");

    // A closed office can be added alone.
    f->Combo2->setText("ECON  - (*) Economato (Non Attivo)");
    // The closed mark holds an office back from the group add, not from a choice made by name.
    f->Command1_Click();
    EXPECT_EQ(abilitati(), "AMM/ECON,AMM/PERS,AMM/RAG");
}

// A typed office must be an office of the chosen department: a code of no office, or of an
// office of another department, is refused and nothing is written; a code typed in another
// case is stored as the structure spells it.
TEST_F(OpDip, ATypedOfficeOutsideTheChosenDepartmentIsRefused)
{
    auto f = apriPer();
    ASSERT_EQ(f->Combo3->text(), "AMM   - Dipartimento Amministrativo");
    const QString estraneo = "l'ufficio indicato non appartiene al dipartimento selezionato";
    // NUOVO is the code of no office. IGIEN belongs to department SAN and is tried both as a bare
    // code and as the full list entry; UPROT belongs to PROT.
    for (const char* digitato : {"NUOVO", "IGIEN", "IGIEN - Igiene Pubblica", "UPROT"}) {
        SCOPED_TRACE(digitato);
        test::resetScriptedUi();
        f->Combo2->setText(digitato);
        f->Command1_Click();
        EXPECT_EQ(messaggi(), QStringList{estraneo});
        EXPECT_EQ(abilitati(), "AMM/PERS");
    }
    test::resetScriptedUi();
    // The typed code is matched without regard to case and stored as ARCH. It also shows that an
    // office with no closed mark can be added by itself.
    f->Combo2->setText("arch");
    f->Command1_Click();
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    EXPECT_EQ(abilitati(), "AMM/ARCH,AMM/PERS");
    EXPECT_EQ(f->LWDip->listItems().count(), 2) << "the new row is listed, so it can be deleted here";

    // With this code the refusal speaks of an operating unit instead of an office. The area is
    // selected again below because the add just made emptied the boxes.
    core::gParametri.CodiceASL = "391";
    test::resetScriptedUi();
    f->CboEnte->setListIndex(0);
    f->CboEnte_Click();
    f->Combo2->setText("NUOVO");
    f->Command1_Click();
    EXPECT_EQ(messaggi(), QStringList{"l'unità operativa indicata non appartiene al dipartimento selezionato"});
}

TEST_F(OpDip, EmptyBoxesAreRefusedInOrder)
{
    // AAA sorts before AMM, so it becomes the department selected on opening, and it has no
    // offices.
    esegui("INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione) "
           "VALUES ('001', 'AAA', 'Aaa senza uffici')");
    auto f = apriPer();
    EXPECT_EQ(f->Combo3->text(), "AAA   - Aaa senza uffici");
    EXPECT_EQ(f->Combo2->listCount(), 0) << "no offices: no \"000 - Tutti\"";
    // The office box is empty at all three clicks, and one more box is emptied before each of the
    // next two. The messages therefore show the order of the checks: area first, then department,
    // then office.
    f->Command1_Click();
    f->Combo3->setListIndex(-1);
    f->Command1_Click();
    f->CboEnte->setListIndex(-1);
    f->Command1_Click();
    EXPECT_EQ(messaggi(), QStringList({"selezionare un Ufficio dall'elenco", "selezionare un Dipartimento dall'elenco",
                                       "selezionare un'Area Organizzativa dall'elenco"}));
}

TEST_F(OpDip, TheDeleteAsksAndRemovesOnlyThatPair)
{
    // Gives OPER8 the same pair that OPER7 holds, so a delete that forgot the operator would show
    // up in the check on OPER8 below.
    esegui("INSERT INTO Tab_Operatori_DIP VALUES ('OPER8', '001', 'AMM', 'PERS')");
    auto f = apriPer();
    f->Command2_Click();
    EXPECT_EQ(messaggi(), QStringList{"Per poter effettuare la cancellazione selezionare un diparimento dall'elenco."});
    f->LWDip->setSelectedItem(f->LWDip->listItems().item(1));
    // Answers are used up in order: the first confirmation gets No and leaves the pair in place,
    // the second gets Yes and removes it.
    test::scriptedUi().queueAnswers({ui::Answer::No, ui::Answer::Yes});
    f->Command2_Click();
    EXPECT_EQ(abilitati(), "AMM/PERS");
    f->Command2_Click();
    EXPECT_EQ(messaggi().last(), "CONFERMI LA CANCELLAZIONE DEL dipartimento: Dipartimento Amministrativo");
    EXPECT_EQ(abilitati(), "");
    EXPECT_EQ(abilitati("OPER8"), "AMM/PERS,PROT/UPROT,SAN/VETER");
    EXPECT_EQ(f->LWDip->listItems().count(), 0);
}

TEST_F(OpDip, TheRegistryOpensItForTheOperatorOnScreenAndAt391OfficesAreOperatingUnits)
{
    core::gParametri.CodiceASL = "391";
    auto r = apri();
    carica(*r, "OPER7");
    QString label, oper, ente;
    test::scriptedUi().queueModal([&](QWidget& w) {
        auto& d = dynamic_cast<FrmOpDip&>(w);
        // Activated by hand inside the modal, before the labels and headings are read.
        d.activate();
        label = d.Label3->text();
        oper = d.TxtOper->text();
        // Joins area, department and office into one text, so OPER7's own place must read 001 +
        // AMM + RAG.
        ente = d.TxtEnte->text() + d.txtDipartimento->text() + d.TxtUff->text();
        EXPECT_EQ(d.Label5->text(), "Unità Operativa");
        EXPECT_EQ(d.LWDip->columnHeaders().item(6)->text(), "Unità Operativa");
    });
    r->CmdAssocia_Click();
    EXPECT_EQ(label, "Elenco Dipartimenti abilitati per l'operatore: OPER7");
    EXPECT_EQ(oper, "OPER7");
    EXPECT_EQ(ente, "001AMMRAG");

    // Without an area the registry asks for it first.
    r->Campo(6)->clear();
    // No window is queued this time: with the area field empty the click must stop at the message.
    r->CmdAssocia_Click();
    EXPECT_EQ(messaggi(), QStringList{"Prima di attivare la funzione bisogna specificare l'ente a cui è abilitato "
                                      "l'operatore"});
}

} // namespace test_opdip
