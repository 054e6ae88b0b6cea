// The assignment window: the assignment already recorded and its state, the choice of
// recipients, and the save through the protocol server (code 21).

#include "incarico_fixture.h"

#include "workflow/assegna_regole.h"
#include "workflow/frmassegna.h"

using namespace velmo;
using namespace velmo::workflow;

namespace test_frmassegna {

// Drives the assignment window through its own handlers: a test opens the form by its registered
// name, adds recipients with the combo boxes and the add button, saves, then compares the recorded
// request and the rows left in the database. The open form lives in forma, so a test holds one
// window at a time. The last saved assignment is a global that outlives a form, which is why it is
// cleared both before and after a test.
class Assegna : public test::IncaricoFixture {
protected:
    void SetUp() override
    {
        IncaricoFixture::SetUp();
        // Without this reset a test could recall the recipients saved by an earlier test of the
        // same process.
        gUltimaAssegnazione = Variant();
        operatore(QStringLiteral("OPER9"));
        // The groups inserted under department PROT in GruppiDiUffici are the ones the window
        // offers, while the group under AMM stays out.
        core::gParametri.CodiceDIP = QStringLiteral("PROT");
    }
    void TearDown() override
    {
        // Destroyed here and not left to the member's own destruction, which would come after the
        // base TearDown has already run.
        forma.reset();
        gUltimaAssegnazione = Variant();
        IncaricoFixture::TearDown();
    }
    // The window as the registration form opens it, shown and activated once.
    FrmAssegna& apri(const QString& tipo, const QString& numero, const QString& data, const QString& dip = {},
                     const QString& uff = {})
    {
        // Assigning to forma destroys the window opened before, so a reference returned by an
        // earlier call dangles from here on.
        forma = ui::createForm(NomeFrmAssegna);
        auto* f = dynamic_cast<FrmAssegna*>(forma.get());
        // The cast gives null when the name builds another class; throwing stops the test before
        // the pointer is used.
        if (!f)
            throw std::runtime_error("FrmAssegna not built");
        // The texts and the two members are filled before load() and activate(), so that the
        // opening already finds the document it has to show.
        f->TxtEUI->setText(tipo);
        f->TxtProtI->setText(numero);
        f->TxtDataI->setText(data);
        // With the default arguments both values are null strings and no recipient is left out;
        // AMM and RAG together hide the line of that office.
        f->setMember("DipProtocollo", dip);
        f->setMember("UffProtocollo", uff);
        f->load();
        f->activate();
        return *f;
    }
    // Joins sub-items 1 to 10 of line i, counted from 1, with bars. In order they are department
    // code and name, office code and name, component number and name, the S or N mark, the kind as
    // number and as text, and the date. A line added in the window has no date yet, so its text
    // ends with a bar.
    static QString linea(const FrmAssegna& f, int i)
    {
        QStringList c;
        const ui::ListItem* it = f.Lwdestinatari->listItems().item(i);
        for (int k = 1; k <= 10; ++k)
            c << it->subItem(k);
        return c.join(u'|');
    }
    static void scegli(ui::ComboBox* c, const QString& codice) { test::scegliCodice(c, codice); }
    // The order matters: the department's click fills the offices and the office's click fills the
    // components, so a code can be chosen once the step before it has run. The kind is whatever
    // option button is set at that moment, which a test changes before the call.
    void aggiungi(FrmAssegna& f, const QString& dip, const QString& uff, const QString& comp = {})
    {
        scegli(f.CboDip, dip);
        f.CboDip_Click();
        scegli(f.cboUff, uff);
        f.cboUff_Click();
        // An empty comp leaves the component unchosen, while "0" picks the entry "Nessun
        // componente" explicitly. RegolaDelSitoKT6 needs both cases.
        if (!comp.isEmpty())
            scegli(f.CboComp, comp);
        f.Command1_Click();
    }
    std::unique_ptr<ui::Form> forma;
};

// A document with no recorded assignment opens with an empty serial, empty notes and an empty
// list, and the save is available at once.
TEST_F(Assegna, DocumentoMaiAssegnato)
{
    auto& f = apri(QStringLiteral("U"), QStringLiteral("20250020880"), QStringLiteral("05/06/2025"));
    EXPECT_EQ(f.caption(), QStringLiteral("Assegnazione Documenti"));
    EXPECT_EQ(f.Label7->caption(), QStringLiteral("Trasmissione Documento agli uffici interessati"));
    EXPECT_EQ(f.Lwdestinatari->listItems().count(), 0);
    EXPECT_TRUE(f.TxtSerialeMov->text().isEmpty());
    EXPECT_TRUE(f.txtAnnotazioniSped->text().isEmpty());
    // The recall button is enabled although the last assignment was cleared in SetUp; what
    // disables it is a recorded assignment, as the next test shows.
    EXPECT_TRUE(f.CmdUltimo->isEnabled());
    EXPECT_TRUE(f.cmdRegistraSped->isEnabled());
    EXPECT_TRUE(f.Label3->caption().isEmpty());
    // Competence is the starting kind, so a line added without touching the option buttons gets
    // kind 1.
    EXPECT_TRUE(f.OptCompetenza->value());
    // The open departments by name.
    ASSERT_EQ(f.CboDip->listCount(), 3);
    EXPECT_EQ(f.CboDip->list(0), QStringLiteral("AMM - Dipartimento Amministrativo"));
}

TEST_F(Assegna, AssegnazioneRegistrataConLeConsegneInAttesa)
{
    // The copy to the personnel office was taken in charge; the assignment to Conti Marco waits.
    esegui(QStringLiteral("DELETE FROM Tab_Iter_Trasmissioni WHERE Tab_progressivo = 3"));
    auto& f = apri(QStringLiteral("E"), QStringLiteral("20250020879"), QStringLiteral("04/06/2025"));
    EXPECT_EQ(f.Label7->caption(), QStringLiteral("Assegnazione Documento agli uffici interessati"));
    // The serial is a time written as year to second: 20250604101530 is 4 June 2025 at 10:15:30.
    // It identifies the recorded movement and is sent back unchanged when the assignment is
    // rewritten.
    EXPECT_EQ(f.TxtSerialeMov->text(), QStringLiteral("20250604101530"));
    EXPECT_EQ(f.txtAnnotazioniSped->text(), QStringLiteral("Verificare la congruità con l'ordine"));
    // The expected deadline is read from the row and brought to day/month/year, so the test does
    // not repeat a date that belongs to the fixture data.
    EXPECT_EQ(f.TxtDataProc->text(),
              leggi(QStringLiteral("SELECT strftime('%d/%m/%Y', Tab_DataEvasione) FROM Tab_Iter_Documento "
                                   "WHERE Tab_NumeroProtocollo = '20250020879'")));
    QStringList righe;
    for (int i = 1; i <= f.Lwdestinatari->listItems().count(); ++i)
        righe << linea(f, i);
    // Sorted so that the comparison does not depend on the order in which the recipients are read.
    righe.sort();
    // The seventh field follows the pending deliveries: PERS reads N because its row 3 was deleted
    // above, RAG reads S because row 2 is still there. Recorded lines also carry the date of the
    // assignment in the last field.
    EXPECT_EQ(righe, (QStringList{"AMM|Dipartimento Amministrativo|PERS|Gestione del Personale|||N|2|Copia Conoscenza|04/06/2025",
                                  "AMM|Dipartimento Amministrativo|RAG|Ragioneria|1|Conti Marco|S|1|di Competenza Ufficio|04/06/2025"}));
    // The recall is off because the list already holds a recorded assignment, while the open
    // practice leaves the frame usable.
    EXPECT_FALSE(f.CmdUltimo->isEnabled());
    EXPECT_TRUE(f.Frame1->isEnabled());

    // The registration's own department and office are left out.
    forma.reset();
    // The same document opened on behalf of AMM and RAG loses the line of Conti Marco, so one of
    // the two recipients remains. From here on the first reference is no longer valid.
    auto& g = apri(QStringLiteral("E"), QStringLiteral("20250020879"), QStringLiteral("04/06/2025"), QStringLiteral("AMM"),
                   QStringLiteral("RAG"));
    ASSERT_EQ(g.Lwdestinatari->listItems().count(), 1);
    EXPECT_EQ(g.Lwdestinatari->listItems().item(1)->subItem(3), QStringLiteral("PERS"));
}

// Two locks act together here: the closing movement 5 turns off the save, and the postponed
// deadline turns off the frame.
TEST_F(Assegna, PraticaEvasaRinvioEInstallazione391)
{
    // The closing row has type U while the window is opened with type E, so the test passes when
    // the closing is found by number whatever the type.
    esegui(QStringLiteral("INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                          "Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio) VALUES "
                          "('001', 'U', '20250020879', '20250609100000', 5, 'RAG');"
                          "INSERT INTO Tab_ProScadenza (Tab_Ente, Tab_Protocollo, Tab_flagRinvio) VALUES "
                          "('001', '20250020879', 1)"));
    // Set before the window opens, because the captions and headers are expected to be changed as
    // soon as it is shown.
    core::gParametri.CodiceASL = QStringLiteral("391");
    auto& f = apri(QStringLiteral("E"), QStringLiteral("20250020879"), QStringLiteral("04/06/2025"));
    EXPECT_EQ(f.Label3->caption(), QStringLiteral("Pratica Evasa"));
    EXPECT_FALSE(f.cmdRegistraSped->isEnabled());
    EXPECT_FALSE(f.Frame1->isEnabled());
    EXPECT_EQ(f.LblUff->caption(), QStringLiteral("Unità Operativa"));
    EXPECT_EQ(f.LblComp->caption(), QStringLiteral("Ufficio"));
    // Headers count from 1 and the first one stands over the line's own text, so header 5 covers
    // sub-item 4, the office name, and header 7 covers sub-item 6, the component name.
    EXPECT_EQ(f.Lwdestinatari->columnHeaders().item(5)->text(), QStringLiteral("Unità operativa"));
    EXPECT_EQ(f.Lwdestinatari->columnHeaders().item(7)->text(), QStringLiteral("Ufficio"));
    // The group panel's "Annulla" keeps the save locked, and the postponed deadline too.
    esegui(QStringLiteral("INSERT INTO Tab_UfficiGruppi (Tab_Ente, Tab_DipartimentoGruppo, Tab_raggruppamento, "
                          "Tab_Dipartimento, Tab_Ufficio, Tab_Componente) VALUES ('001', 'PROT', 'G', 'AMM', 'RAG', 0)"));
    // The group inserted above is needed to get this far: with no group the button shows a message
    // and the panel stays hidden. Closing the panel must bring back the earlier state of the
    // buttons, not simply enable them.
    f.Command3_Click();
    f.CmdAnnulla_Click();
    EXPECT_FALSE(f.cmdRegistraSped->isEnabled());
    EXPECT_FALSE(f.Frame1->isEnabled());
}

// Follows a choice from department to office to component, then the change of kind and the
// removal, all on one window, so the list built by one step is the input of the next.
TEST_F(Assegna, SceltaDeiDestinatari)
{
    esegui(QStringLiteral("UPDATE Tab_Uffici SET Tab_Chiuso = 'SI' WHERE Tab_Ufficio = 'IGIEN';"
                          "INSERT INTO Tab_UfficiComponenti (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Progressivo, "
                          "Tab_Componente, Tab_FlagAssegnazione, Tab_DataFine) VALUES "
                          "('001', 'AMM', 'RAG', 2, 'Rossi Luca', 'NO', NULL),"
                          "('001', 'AMM', 'RAG', 3, 'Verdi Ada', 'SI', '2025-06-01 00:00:00'),"
                          "('001', 'AMM', 'RAG', 4, 'Neri Ugo', 'SI', '2025-12-31 00:00:00')"));
    auto& f = apri(QStringLiteral("E"), QStringLiteral("20250020878"), QStringLiteral("03/06/2025"));
    // With nothing chosen the missing department is reported and not the missing office, which
    // fixes the order of the two checks.
    f.Command1_Click();
    EXPECT_EQ(messaggi(), QStringList{MsgScegliDipartimento});
    scegli(f.CboDip, QStringLiteral("SAN"));
    f.CboDip_Click();
    EXPECT_EQ(f.cboUff->listCount(), 0); // its only office is closed
    // Empties the recorded messages, so that the next comparison sees just the refusal that
    // follows.
    test::resetScriptedUi();
    f.Command1_Click();
    EXPECT_EQ(messaggi(), QStringList{MsgScegliUfficio});

    scegli(f.CboDip, QStringLiteral("AMM"));
    f.CboDip_Click();
    scegli(f.cboUff, QStringLiteral("RAG"));
    f.cboUff_Click();
    QStringList voci;
    for (int i = 0; i < f.CboComp->listCount(); ++i)
        voci << f.CboComp->list(i);
    // Component 2 is missing because its assignment flag is NO, and 3 because its end date, 1 June
    // 2025, is before the tests' day of 10 June. Component 4 ends on 31 December and stays. Entry
    // 0 stands for the office as a whole.
    EXPECT_EQ(voci, (QStringList{"0 - Nessun componente", "1 - Conti Marco", "4 - Neri Ugo"}));
    // No component: the whole office; again: refused; with a component: another line.
    test::resetScriptedUi();
    f.Command1_Click();
    // Same office and same component 0 as the line just added, hence the refusal. The later add
    // with component 1 passes, so the component takes part in deciding what is a duplicate.
    f.Command1_Click();
    EXPECT_EQ(messaggi(), QStringList{MsgGiaPresente});
    f.OptCopiaConoscenza->setValue(true);
    scegli(f.CboComp, QStringLiteral("1"));
    f.Command1_Click();
    ASSERT_EQ(f.Lwdestinatari->listItems().count(), 2);
    EXPECT_EQ(linea(f, 1), QStringLiteral("AMM|Dipartimento Amministrativo|RAG|Ragioneria|0|Nessun componente|S|1|di Competenza Ufficio|"));
    EXPECT_EQ(linea(f, 2), QStringLiteral("AMM|Dipartimento Amministrativo|RAG|Ragioneria|1|Conti Marco|S|2|Copia Conoscenza|"));

    // The kind switches after a Yes; a No changes nothing.
    f.Lwdestinatari->setSelectedItem(f.Lwdestinatari->listItems().item(2));
    // Answers are queued before the double click because the question is asked inside the handler.
    test::scriptedUi().queueAnswer(ui::Answer::No);
    f.Lwdestinatari_DblClick();
    EXPECT_EQ(f.Lwdestinatari->listItems().item(2)->subItem(8), QStringLiteral("2"));
    // One answer for each of the two double clicks that follow: the kind goes from 2 to 1 and then
    // back to 2, and the text in column 9 follows the number.
    test::scriptedUi().queueAnswers({ui::Answer::Yes, ui::Answer::Yes});
    f.Lwdestinatari_DblClick();
    EXPECT_EQ(f.Lwdestinatari->listItems().item(2)->subItem(9), QStringLiteral("di Competenza Ufficio"));
    f.Lwdestinatari_DblClick();
    EXPECT_EQ(f.Lwdestinatari->listItems().item(2)->subItem(9), QStringLiteral("Copia Conoscenza"));
    EXPECT_TRUE(test::scriptedUi().messageTexts().last().startsWith(
        QStringLiteral("Vuoi modificare il tipo di assegnazione per l'ufficio ' Dipartimento Amministrativo - Ragioneria'")));

    // "Cancella": the ticked lines that have not taken it in charge.
    f.Lwdestinatari->listItems().item(1)->setSubItem(7, QStringLiteral("N"));
    f.Lwdestinatari->listItems().item(1)->setChecked(true);
    f.Lwdestinatari->listItems().item(2)->setChecked(true);
    test::resetScriptedUi();
    f.Command2_Click();
    ASSERT_EQ(f.Lwdestinatari->listItems().count(), 1);
    // Component 0 identifies the survivor as the line marked N; the line with component 1, marked
    // S, is gone. The message counts the ticked lines that were kept, here one.
    EXPECT_EQ(f.Lwdestinatari->listItems().item(1)->subItem(5), QStringLiteral("0"));
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("non sono state eliminati 1 uffici assegnatari perchè il messaggio "
                                                     "è stato già preso in carico da essi.")});
}

// On this site an assignment to PROT/UPROT needs a named component, while AMM/PERS is still
// accepted without one.
TEST_F(Assegna, RegolaDelSitoKT6)
{
    core::gParametri.CodiceASL = QStringLiteral("KT6");
    auto& f = apri(QStringLiteral("E"), QStringLiteral("20250020878"), QStringLiteral("03/06/2025"));
    aggiungi(f, QStringLiteral("PROT"), QStringLiteral("UPROT"));
    aggiungi(f, QStringLiteral("PROT"), QStringLiteral("UPROT"), QStringLiteral("0"));
    // No component chosen and component 0 are refused alike, and neither attempt adds a line: the
    // final count of 2 comes from the two later calls.
    EXPECT_EQ(messaggi(), (QStringList{MsgScegliComponente, MsgScegliComponente}));
    aggiungi(f, QStringLiteral("PROT"), QStringLiteral("UPROT"), QStringLiteral("2"));
    aggiungi(f, QStringLiteral("AMM"), QStringLiteral("PERS"));
    ASSERT_EQ(f.Lwdestinatari->listItems().count(), 2);
    EXPECT_EQ(f.Lwdestinatari->listItems().item(2)->subItem(5), QStringLiteral("0"));
}

TEST_F(Assegna, GruppiDiUffici)
{
    auto& f = apri(QStringLiteral("E"), QStringLiteral("20250020878"), QStringLiteral("03/06/2025"));
    f.Command3_Click();
    EXPECT_EQ(messaggi(), QStringList{MsgNessunGruppo});
    EXPECT_TRUE(f.Picture1->isHidden());
    // The doubled apostrophe is SQL quoting, so the group's name comes back with a single one. Of
    // the three groups, the one owned by AMM must not be offered, which leaves two in the panel.
    esegui(QStringLiteral("INSERT INTO Tab_UfficiGruppi (Tab_Ente, Tab_DipartimentoGruppo, Tab_raggruppamento, "
                          "Tab_Dipartimento, Tab_Ufficio, Tab_Componente) VALUES "
                          "('001', 'PROT', 'UFFICI DELL''AMMINISTRAZIONE', 'AMM', 'RAG', 0),"
                          "('001', 'PROT', 'UFFICI DELL''AMMINISTRAZIONE', 'AMM', 'PERS', 1),"
                          "('001', 'PROT', 'UFFICI DELL''AMMINISTRAZIONE', 'SAN', 'IGIEN', 0),"
                          "('001', 'PROT', 'ALTRO', 'PROT', 'UPROT', 2),"
                          "('001', 'AMM', 'DI UN ALTRO DIPARTIMENTO', 'PROT', 'UPROT', 0)"));
    // Added by hand first, so that the group ticked below contains an office that is already in
    // the list.
    aggiungi(f, QStringLiteral("AMM"), QStringLiteral("RAG"));
    test::resetScriptedUi();
    f.Command3_Click();
    ASSERT_FALSE(f.Picture1->isHidden());
    // While the panel is open the save and the exit are locked, so the window cannot be left or
    // sent with a choice half made. Adding the group unlocks the save.
    EXPECT_FALSE(f.cmdRegistraSped->isEnabled());
    EXPECT_FALSE(f.CmdEsci->isEnabled());
    ASSERT_EQ(f.LWGruppi->listItems().count(), 2);
    EXPECT_EQ(f.LWGruppi->listItems().item(2)->text(), QStringLiteral("2"));
    EXPECT_EQ(f.LWGruppi->listItems().item(2)->subItem(1), QStringLiteral("UFFICI DELL'AMMINISTRAZIONE"));
    // ALTRO stays unticked, so its office UPROT must not appear among the recipients.
    f.LWGruppi->listItems().item(2)->setChecked(true);
    f.CmdAggiungi_Click();
    EXPECT_TRUE(f.Picture1->isHidden());
    EXPECT_TRUE(f.cmdRegistraSped->isEnabled());
    EXPECT_TRUE(messaggi().isEmpty());
    // The accounts office was there already: only the two others, without a message.
    QStringList righe;
    for (int i = 1; i <= f.Lwdestinatari->listItems().count(); ++i)
        righe << linea(f, i);
    ASSERT_EQ(righe.size(), 3);
    // The line added by hand keeps first place and is checked apart; the two from the group are
    // sorted, because their order is not part of the test.
    EXPECT_EQ(righe.takeFirst(), QStringLiteral("AMM|Dipartimento Amministrativo|RAG|Ragioneria|0|Nessun componente|S|1|di Competenza Ufficio|"));
    righe.sort();
    // The component's name is looked up from its number, 1 giving Ferri Laura. The comparison
    // respects case: group lines say "Nessun Componente", lines added by hand "Nessun componente".
    EXPECT_EQ(righe, (QStringList{"AMM|Dipartimento Amministrativo|PERS|Gestione del Personale|1|Ferri Laura|S|1|di Competenza Ufficio|",
                                  "SAN|Dipartimento di Prevenzione|IGIEN|Igiene Pubblica|0|Nessun Componente|S|1|di Competenza Ufficio|"}));
}

// Three saves fail one after the other on the same open window: the empty list, a date that is not
// in the calendar, and 2 June, which is before the protocol date of 3 June. Each stops at its
// first problem, so the three messages come in this order and no request leaves the window.
TEST_F(Assegna, ControlliPrimaDellInvio)
{
    auto& f = apri(QStringLiteral("E"), QStringLiteral("20250020878"), QStringLiteral("03/06/2025"));
    f.cmdRegistraSped_Click();
    aggiungi(f, QStringLiteral("AMM"), QStringLiteral("RAG"));
    f.TxtDataProc->setText(QStringLiteral("31/02/2025"));
    f.cmdRegistraSped_Click();
    f.TxtDataProc->setText(QStringLiteral("02/06/2025"));
    f.cmdRegistraSped_Click();
    EXPECT_EQ(messaggi(), (QStringList{MsgListaVuota, MsgDataNonValida, MsgDataPrecedente}));
    EXPECT_TRUE(richieste->empty());
}

TEST_F(Assegna, NuovaAssegnazioneDalloStandInERichiamo)
{
    // The check on the deliveries further down filters by number and not by serial, so those
    // already waiting for this document would be mixed with the new ones.
    esegui(QStringLiteral("DELETE FROM Tab_Iter_Trasmissioni WHERE Tab_NumeroProtocollo = '20250020878'"));
    auto& f = apri(QStringLiteral("E"), QStringLiteral("20250020878"), QStringLiteral("03/06/2025"));
    aggiungi(f, QStringLiteral("AMM"), QStringLiteral("RAG"), QStringLiteral("1"));
    f.OptCopiaConoscenza->setValue(true);
    aggiungi(f, QStringLiteral("SAN"), QStringLiteral("IGIEN"));
    f.txtAnnotazioniSped->setText(QStringLiteral("  da istruire  "));
    // A completion date equal to the protocol date is accepted.
    f.TxtDataProc->setText(QStringLiteral("03/06/2025"));
    f.cmdRegistraSped_Click();

    ASSERT_EQ(richieste->size(), 1u);
    const Variant& p = richieste->at(0).parametri;
    QStringList elementi;
    // Element 8 is the matrix of recipients and has no useful text, so a marker takes its place.
    // Positions are added to lbound() so that the test does not assume where the array starts.
    for (int i = 0; i <= 10; ++i)
        elementi << (i == 8 ? QStringLiteral("[righe]") : p.at(p.lbound() + i).text());
    // With no recorded assignment the serial in position 5 comes from the clock, 10 June 2025 at
    // 09:30:15. The notes arrive without their outer spaces.
    EXPECT_EQ(elementi.join(u'|'),
              QStringLiteral("001|E|20250020878|OPER9|UPROT|20250610093015|da istruire|PROT|[righe]|03/06/2025|SI"));
    const Variant& m = p.at(p.lbound() + 8);
    // Two recipients give rows 0 to 2: one row for a recipient and a last one left blank, as the
    // loop below checks. Code that counts recipients from the upper bound must allow for it.
    ASSERT_EQ(m.ubound(1), 2);
    // Columns 1 to 4 read together: office RAG, component 1, mark S, kind 1. The second row skips
    // the mark and gives IGIEN, 0 and 2, the copy.
    EXPECT_EQ(m.at(0, 1).text() + m.at(0, 2).text() + m.at(0, 3).text() + m.at(0, 4).text(), QStringLiteral("RAG1S1"));
    EXPECT_TRUE(m.at(0, 5).isDateType());
    EXPECT_EQ(m.at(1, 1).text() + m.at(1, 2).text() + m.at(1, 4).text(), QStringLiteral("IGIEN02"));
    for (int c = 0; c <= 5; ++c)
        EXPECT_TRUE(m.at(2, c).isBlank()) << c;
    EXPECT_EQ(messaggi(), QStringList{MsgAssegnazioneFatta});
    // The window unloads itself after a successful save, but the object is still owned by forma
    // and can be read.
    EXPECT_TRUE(f.isUnloaded());

    // The request's text date, 03/06/2025, is stored as a date at midnight on movement 4, together
    // with the trimmed notes.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_TipoMovimento || ' ' || Tab_Annotazioni || ' ' || Tab_DataEvasione FROM "
                                   "Tab_Iter_Documento WHERE Tab_NumeroProtocollo = '20250020878' AND "
                                   "Tab_DataSerialeMov = '20250610093015'")),
              QStringLiteral("4 da istruire 2025-06-03 00:00:00"));
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(Tab_UfficioDestinatario || Tab_Componente, ',') FROM "
                                   "(SELECT * FROM Tab_Iter_Trasmissioni WHERE Tab_NumeroProtocollo = '20250020878' "
                                   "ORDER BY 1)")),
              QStringLiteral("RAG1,IGIEN0"));

    // The next window recalls the recipients, all removable.
    forma.reset();
    auto& g = apri(QStringLiteral("U"), QStringLiteral("20250020880"), QStringLiteral("05/06/2025"));
    // The recipients come from the global filled by the save, not from this document, which has no
    // assignment. They arrive marked S and without a date, like lines just added.
    g.CmdUltimo_Click();
    ASSERT_EQ(g.Lwdestinatari->listItems().count(), 2);
    EXPECT_EQ(linea(g, 2), QStringLiteral("SAN|Dipartimento di Prevenzione|IGIEN|Igiene Pubblica|0|Nessun componente|S|2|Copia Conoscenza|"));
}

// Rewrites a recorded assignment: one recipient removed, one added, one left because he has
// already taken the document.
TEST_F(Assegna, RiscritturaDellAssegnazioneRegistrata)
{
    // Conti Marco took it in charge; the personnel office's copy still waits and is removed.
    esegui(QStringLiteral("DELETE FROM Tab_Iter_Trasmissioni WHERE Tab_progressivo = 2"));
    auto& f = apri(QStringLiteral("E"), QStringLiteral("20250020879"), QStringLiteral("04/06/2025"));
    // Finds the line by its office, because the order of the two recorded lines is not fixed. PERS
    // is marked S here, so the removal accepts it.
    const int pers = f.Lwdestinatari->listItems().item(1)->subItem(3) == u"PERS" ? 1 : 2;
    f.Lwdestinatari->listItems().item(pers)->setChecked(true);
    f.Command2_Click();
    aggiungi(f, QStringLiteral("SAN"), QStringLiteral("IGIEN"));
    f.cmdRegistraSped_Click();
    ASSERT_EQ(messaggi(), QStringList{MsgAssegnazioneFatta});
    const Variant& p = richieste->at(0).parametri;
    // The recorded serial is sent again instead of a new one from the clock. This is how the
    // movement gets replaced, and the count of movements 4 below stays at 1.
    EXPECT_EQ(p.at(p.lbound() + 5).text(), QStringLiteral("20250604101530"));
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(Tab_UfficioDestinatario, ',') FROM (SELECT * FROM "
                                   "Tab_Iter_Destinatari WHERE Tab_NumeroProtocollo = '20250020879' ORDER BY 1)")),
              QStringLiteral("IGIEN,RAG"));
    // RAG remains a recipient but gets no new delivery, since it had already taken the document in
    // charge; the added office alone is waiting.
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(Tab_UfficioDestinatario, ',') FROM Tab_Iter_Trasmissioni "
                                   "WHERE Tab_NumeroProtocollo = '20250020879'")),
              QStringLiteral("IGIEN"));
    EXPECT_EQ(leggi(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Documento WHERE Tab_NumeroProtocollo = '20250020879' "
                                   "AND Tab_TipoMovimento = 4")),
              QStringLiteral("1"));
}

TEST_F(Assegna, FallimentiDelServer)
{
    auto& f = apri(QStringLiteral("E"), QStringLiteral("20250020878"), QStringLiteral("03/06/2025"));
    aggiungi(f, QStringLiteral("AMM"), QStringLiteral("RAG"));
    *sostituta = [] { return Variant::list({QStringLiteral("991"), QStringLiteral("rifiutata")}); };
    f.cmdRegistraSped_Click();
    // The reply's text is shown with its number, followed by the window's general failure message.
    EXPECT_EQ(messaggi(), (QStringList{QStringLiteral("rifiutata  (Err.Num=991)"), MsgAssegnazioneFallita}));
    EXPECT_FALSE(f.isUnloaded());
    // A refused save must not become the assignment offered by the recall button.
    EXPECT_FALSE(gUltimaAssegnazione.isArray());
    // A closed practice is refused by the server too.
    *sostituta = {};
    // The practice is closed while the window is already open, so the form's own lock, set at
    // opening, does not help and the refusal has to come from the server. The recipients are still
    // listed from the failed save.
    esegui(QStringLiteral("INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                          "Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio) VALUES "
                          "('001', 'U', '20250020878', '20250609100000', 5, 'RAG')"));
    test::resetScriptedUi();
    f.cmdRegistraSped_Click();
    ASSERT_EQ(messaggi().size(), 2);
    EXPECT_TRUE(messaggi().at(0).startsWith(QStringLiteral("La pratica del documento di protocollo N. 20250020878 è già evasa")));
    // The clock: BRISANT in any case asks getdate().
    EXPECT_EQ(istruzioneOrologio(QStringLiteral("Vantoro.Brisant")), QStringLiteral("SELECT getdate() "));
    EXPECT_EQ(istruzioneOrologio(QStringLiteral("Vantoro.Generale")), QStringLiteral("SELECT NOW() "));
}

} // namespace test_frmassegna
