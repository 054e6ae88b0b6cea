// The change of the session's department and office: the current pair and the enabled
// ones, the confirmation, and what changes in the running session.
#include "operatori_fixture.h"

#include "operators/frmcambiadip.h"
#include "search/frmfiltrorprot.h"

using namespace velmo;
using namespace velmo::operators;

namespace test_cambiadip {

// Tests the window that moves the running session to another department and office. sessione()
// sets the operator's global codes, apriCambio() then opens the window, which reads them on
// activation, and Command2_Click() asks for confirmation and writes the chosen codes back to the
// same global. The order therefore matters: a session changed after opening is not what the window
// shows.
class CambiaDip : public test::OperatoriFixture {
protected:
    void sessione(const QString& oper, const QString& dip, const QString& uff)
    {
        // The operator's level is not set here; a test that depends on it sets it itself.
        core::gOperatore.Codice = oper;
        core::gOperatore.Ente = "001";
        core::gOperatore.Dipartimento = dip;
        core::gOperatore.Ufficio = uff;
    }
    std::unique_ptr<FrmCambiaDip> apriCambio()
    {
        auto f = ui::makeForm<FrmCambiaDip>();
        f->activate();
        return f;
    }
    // The key marks the current pair: its row number followed by K, as in 3K for the third row.
    // Rows of the enabled pairs have an empty key.
    static QStringList chiavi(const ui::ListView& l)
    {
        QStringList out;
        for (int i = 1; i <= l.listItems().count(); ++i)
            out << l.listItems().item(i)->key();
        return out;
    }
    static void scegli(FrmCambiaDip& f, int riga) { f.LWDip->setSelectedItem(f.LWDip->listItems().item(riga)); }
};

TEST_F(CambiaDip, TheEnabledPairsComeByDepartmentAndOfficeNameAndTheCurrentPairCloses)
{
    sessione("OPER8", "AMM", "PERS");
    auto f = apriCambio();
    EXPECT_EQ(f->caption(), "Cambio Dipartimento ed Ufficio di lavoro");
    EXPECT_EQ(f->Text3->text(), "001 - Azienda Sanitaria Locale di Valdoria");
    EXPECT_EQ(f->Text1->text(), "AMM - Dipartimento Amministrativo");
    EXPECT_EQ(f->Text2->text(), "PERS - Gestione del Personale");
    EXPECT_EQ(f->Label2->text(), "Ufficio corrente:");
    const QString ente = "001|Azienda Sanitaria Locale di Valdoria|";
    // The enabled pairs are sorted by department name, with Prevenzione before Protocollo. The
    // current pair is added after them, although Dipartimento Amministrativo would sort first.
    EXPECT_EQ(righe(*f->LWDip), QStringList({ente + "SAN|Dipartimento di Prevenzione|VETER|Servizio Veterinario",
                                             ente + "PROT|Protocollo Generale|UPROT|Ufficio Protocollo",
                                             ente + "AMM|Dipartimento Amministrativo|PERS|Gestione del Personale"}));
    EXPECT_EQ(chiavi(*f->LWDip), QStringList({"", "", "3K"}));
    EXPECT_EQ(f->LWDip->columnHeaders().item(1)->width(), 0) << "the codes are hidden";

    // Without a selection; then No keeps everything; then Yes changes the three codes.
    f->Command2_Click();
    EXPECT_EQ(messaggi(), QStringList{"Per poter effettuare il cambio bisogna selezionare un diparimento dall'elenco."});
    test::resetScriptedUi();
    scegli(*f, 2);
    // One answer for each of the next two clicks. After No the window stays open with its
    // selection, so the second click needs no new choice.
    test::scriptedUi().queueAnswers({ui::Answer::No, ui::Answer::Yes});
    f->Command2_Click();
    EXPECT_EQ(messaggi(), QStringList{"Confermi la selezione dell'AREA ORGANIZZATIVA: Azienda Sanitaria Locale di Valdoria"
                                      "  - DIPARTIMENTO: Protocollo Generale  - UFFICIO: Ufficio Protocollo"});
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_EQ(core::gOperatore.Dipartimento, "AMM");
    f->Command2_Click();
    EXPECT_TRUE(f->isUnloaded());
    EXPECT_EQ(core::gOperatore.Ente + "/" + core::gOperatore.Dipartimento + "/" + core::gOperatore.Ufficio, "001/PROT/UPROT");
    EXPECT_EQ(core::gOperatore.Codice, "OPER8");
    // The change lives in the session only: the operator's stored department is still AMM.
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Operatori WHERE Op_Codice_Operatore = 'OPER8' AND Op_Dipartimento = 'AMM'"),
              1) << "nothing is stored";
}

TEST_F(CambiaDip, WithoutPairsOnlyTheCurrentOneIsListedAndAnotherAreaChangesTheArea)
{
    sessione("OPER6", "PROT", "UPROT");
    auto f = apriCambio();
    // This operator has no enabled pairs yet, so the current one is the first and only row.
    EXPECT_EQ(chiavi(*f->LWDip), QStringList{"1K"});

    esegui("INSERT INTO Tab_Enti (Ente_Codice, Ente_Denominazione) VALUES ('002', 'Azienda Ospedaliera')");
    esegui("INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione) VALUES ('002', "
           "'CHIR', 'Chirurgia')");
    esegui("INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Descrizione) VALUES ('002', 'CHIR', "
           "'SALA', 'Sale Operatorie')");
    // No columns are named, so the values follow the order of the table: operator, area,
    // department, office.
    esegui("INSERT INTO Tab_Operatori_DIP VALUES ('OPER6', '002', 'CHIR', 'SALA')");
    // Given a known value so that the last check can show that the area code changes while this
    // name does not.
    core::gSessione.DenominazioneEnte = "Azienda Sanitaria Locale di Valdoria";
    // The first window was filled before the new pair existed, so a second one is opened to list
    // it.
    auto g = apriCambio();
    ASSERT_EQ(chiavi(*g->LWDip), QStringList({"", "2K"}));
    scegli(*g, 1);
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    g->Command2_Click();
    EXPECT_EQ(core::gOperatore.Ente + "/" + core::gOperatore.Dipartimento + "/" + core::gOperatore.Ufficio, "002/CHIR/SALA");
    EXPECT_EQ(core::gSessione.DenominazioneEnte, "Azienda Sanitaria Locale di Valdoria") << "the login's area name stays";
}

TEST_F(CambiaDip, AGoneCurrentOfficeLeavesTheBoxesEmptyAndExitChangesNothing)
{
    // No office CHIUSO is found, so there is no current pair: all three boxes stay empty, even
    // though department AMM exists, and no row carries a K key.
    sessione("OPER7", "AMM", "CHIUSO");
    // Set before opening, because the caption of Label2 depends on it: here it speaks of the Unità
    // Operativa, in the first test of the Ufficio.
    core::gParametri.CodiceASL = "391";
    auto f = apriCambio();
    EXPECT_EQ(f->Text1->text() + f->Text2->text() + f->Text3->text(), "");
    EXPECT_EQ(chiavi(*f->LWDip), QStringList{""}) << "only the enabled pair";
    EXPECT_EQ(f->Label2->text(), "Unità Operativa corrente:");
    // A row is selected on purpose: leaving with Command3 must ignore it and ask nothing.
    scegli(*f, 1);
    f->Command3_Click();
    EXPECT_TRUE(f->isUnloaded());
    EXPECT_EQ(core::gOperatore.Ufficio, "CHIUSO");
}

} // namespace test_cambiadip

namespace test_cambiadip {

TEST_F(CambiaDip, ALaterSearchWindowWorksWithTheNewDepartment)
{
    sessione("OPER8", "AMM", "PERS");
    core::gOperatore.Livello = 8;
    auto f = apriCambio();
    // Row 2 is the Protocollo Generale pair, as in the list checked by the first test.
    scegli(*f, 2);
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    f->Command2_Click();
    auto r = ui::makeForm<search::FrmFiltroRProt>();
    r->activate();
    QStringList dip;
    // This list counts from 0, unlike the rows of LWDip. The department code stands in the first
    // five characters of an entry, padded with spaces, hence the trim.
    for (int i = 0; i < r->Dip->listCount(); ++i)
        dip << r->Dip->list(i).left(5).trimmed();
    EXPECT_TRUE(dip.contains("PROT")) << dip.join(',').toStdString();
    // The old department must be gone too: finding PROT alone would also pass if the search window
    // offered both.
    EXPECT_FALSE(dip.contains("AMM")) << dip.join(',').toStdString();
}

} // namespace test_cambiadip
