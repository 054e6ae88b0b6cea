// The transmission window: the recipients chosen department by department, the checks of
// each addition, and the whole list sent in one call of the protocol server (code 11).

#include "incarico_fixture.h"

#include "workflow/assegna_regole.h"
#include "workflow/frmtrasmetti.h"

using namespace velmo;
using namespace velmo::workflow;

namespace test_frmtrasmetti {

// Each test runs as operator OPER9 on installation "000". The window is held in forma and driven
// by calling its handlers directly, so a choice made from code takes effect only when its Click
// handler is called too.
class Trasmetti : public test::IncaricoFixture {
protected:
    void SetUp() override
    {
        IncaricoFixture::SetUp();
        operatore(QStringLiteral("OPER9"));
        core::gParametri.CodiceASL = QStringLiteral("000");
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down. CodiceASL is a global, so it is
        // cleared to keep one test's installation from reaching the next.
        forma.reset();
        core::gParametri.CodiceASL.clear();
        IncaricoFixture::TearDown();
    }
    // The window as the iter desk opens it.
    FrmTrasmetti& apri(const QString& tipo = QStringLiteral("E"), const QString& numero = QStringLiteral("20250020873"))
    {
        forma = ui::createForm(NomeFrmTrasmetti);
        auto* f = dynamic_cast<FrmTrasmetti*>(forma.get());
        if (!f)
            throw std::runtime_error("FrmTrasmetti not built");
        // The registration's kind, number and date are written between load() and activate(), so
        // that activation already finds them. The returned reference is valid only until forma is
        // reset or reassigned.
        f->load();
        f->TxtEUI->setText(tipo);
        f->TxtProtI->setText(numero);
        f->TxtDataI->setText(QStringLiteral("31/05/2025"));
        f->activate();
        return *f;
    }
    static void scegli(ui::ComboBox* c, const QString& codice) { test::scegliCodice(c, codice); }
    static QStringList voci(const ui::ComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->listCount(); ++i)
            out << c->list(i);
        return out;
    }
    // The department must come first: its click handler fills the office list, and the office's
    // click handler then fills the components. Choosing an office before CboDip_Click would search
    // an empty list.
    static void scegliUfficio(FrmTrasmetti& f, const QString& dip, const QString& uff)
    {
        scegli(f.CboDip, dip);
        f.CboDip_Click();
        scegli(f.cboUff, uff);
        f.cboUff_Click();
    }
    static void aggiungi(FrmTrasmetti& f, const QString& dip, const QString& uff, const QString& comp, bool competenza)
    {
        scegliUfficio(f, dip, uff);
        // An empty code leaves the entry the cascade selected, index 0, so the row is added with
        // component 0, "Nessun componente".
        if (!comp.isEmpty())
            scegli(f.CboComp, comp);
        (competenza ? f.OptCompetenza : f.OptCopiaConoscenza)->setValue(true);
        f.Command1_Click();
    }
    // One string per row: the ordinal, then department code and name, office code and name,
    // component code and name, kind code and kind text. List items and sub-items are both counted
    // from 1, while the ordinal is the item's own text.
    static QStringList righe(const FrmTrasmetti& f)
    {
        QStringList out;
        for (int i = 1; i <= f.Lwdestinatari->listItems().count(); ++i) {
            const ui::ListItem* it = f.Lwdestinatari->listItems().item(i);
            QStringList c{it->text()};
            for (int k = 1; k <= 8; ++k)
                c << it->subItem(k);
            out << c.join(u'|');
        }
        return out;
    }
    std::unique_ptr<ui::Form> forma;
};

TEST_F(Trasmetti, CascataDipartimentoUfficioComponente)
{
    // A component without an operator code and one past its end are not offered.
    esegui(QStringLiteral(
        "INSERT INTO Tab_UfficiComponenti (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Progressivo, Tab_Componente, "
        "Tab_IdUser, Tab_DataFine, Tab_FlagAssegnazione) VALUES "
        "('001', 'AMM', 'RAG', 2, 'Senza Utente', NULL, NULL, 'SI'), "
        "('001', 'AMM', 'RAG', 3, 'Cessato Ieri', 'OPERX', '2025-06-09 00:00:00', 'SI'), "
        "('001', 'AMM', 'RAG', 4, 'Cessa Domani', 'OPERY', '2025-06-11 00:00:00', 'NO')"));
    // Closing PERS leaves RAG as the only office of AMM, so the list below shows that closed
    // offices are filtered out.
    esegui(QStringLiteral("UPDATE Tab_Uffici SET Tab_Chiuso = 'SI' WHERE Tab_Ufficio = 'PERS'"));
    auto& f = apri();
    EXPECT_EQ(f.caption(), QStringLiteral("Trasmissione documenti"));
    EXPECT_EQ(f.Label7->caption(), QStringLiteral("Trasmissione documento ad altri uffici"));
    // Neither kind is preselected, so the operator has to choose one; the next test checks the
    // refusal when none is chosen.
    EXPECT_FALSE(f.OptCompetenza->value());
    EXPECT_FALSE(f.OptCopiaConoscenza->value());
    EXPECT_EQ(voci(f.CboDip), (QStringList{"AMM - Dipartimento Amministrativo", "SAN - Dipartimento di Prevenzione",
                                           "PROT - Protocollo Generale"}));
    EXPECT_EQ(f.cboUff->listCount(), 0);

    scegliUfficio(f, QStringLiteral("AMM"), QStringLiteral("RAG"));
    EXPECT_EQ(voci(f.cboUff), QStringList{"RAG - Ragioneria"}); // the closed office is left out
    // Component 4 ends on 11 June, one day after the fixture's date, and is still offered although
    // its assignment flag is 'NO'. It comes before component 1 because the names, not the numbers,
    // are in order after the fixed entry 0.
    EXPECT_EQ(voci(f.CboComp), (QStringList{"0 - Nessun componente", "4 - Cessa Domani", "1 - Conti Marco"}));
    EXPECT_EQ(f.CboComp->listIndex(), 0);
    // The operator is never offered to himself.
    scegliUfficio(f, QStringLiteral("PROT"), QStringLiteral("UPROT"));
    EXPECT_EQ(voci(f.CboComp), (QStringList{"0 - Nessun componente", "2 - Rossi Mario"}));
    // A new department empties the office and the component.
    scegli(f.CboDip, QStringLiteral("SAN"));
    f.CboDip_Click();
    EXPECT_EQ(voci(f.cboUff), QStringList{"IGIEN - Igiene Pubblica"});
    // Not even entry 0 is left: the component list stays empty until an office of the new
    // department is chosen.
    EXPECT_EQ(f.CboComp->listCount(), 0);

    // Installation 391 calls the office level "Unità Operativa" and the component "Ufficio".
    core::gParametri.CodiceASL = QStringLiteral("391");
    // The reference f dangles from here on, so the rest uses g. The installation code is changed
    // before the new window is built, because the captions are checked as they stand after
    // opening.
    forma.reset();
    auto& g = apri();
    EXPECT_EQ(g.Label(0)->caption(), QStringLiteral("Unità Operativa"));
    EXPECT_EQ(g.Label(9)->caption(), QStringLiteral("Ufficio"));
    // Column headers count the item text as column 1, so header 5 is the office name in sub-item 4
    // and header 7 the component name in sub-item 6.
    EXPECT_EQ(g.Lwdestinatari->columnHeaders().item(5)->text(), QStringLiteral("Unità operativa"));
    EXPECT_EQ(g.Lwdestinatari->columnHeaders().item(7)->text(), QStringLiteral("Ufficio"));
    scegliUfficio(g, QStringLiteral("PROT"), QStringLiteral("UPROT"));
    EXPECT_EQ(g.CboComp->list(0), QStringLiteral("0 - Nessun Ufficio"));
}

TEST_F(Trasmetti, AggiuntaCancellazioneECambioDiTipo)
{
    auto& f = apri();
    // Three additions, each lacking one thing more than the next: no department, then no office,
    // then no kind. The checks run in that order and stop at the first failure, which gives
    // exactly one message per click.
    f.Command1_Click();
    scegli(f.CboDip, QStringLiteral("AMM"));
    f.CboDip_Click();
    f.Command1_Click();
    f.cboUff->setListIndex(0);
    f.cboUff_Click();
    f.Command1_Click(); // no kind chosen
    EXPECT_EQ(messaggi(), (QStringList{MsgScegliDipartimento, MsgScegliUfficio, MsgTrasmScegliTipo}));
    EXPECT_EQ(f.Lwdestinatari->listItems().count(), 0);

    // Clears the recorded messages, so the next comparison sees only those of the additions that
    // follow.
    test::resetScriptedUi();
    aggiungi(f, QStringLiteral("AMM"), QStringLiteral("RAG"), {}, true);
    aggiungi(f, QStringLiteral("AMM"), QStringLiteral("RAG"), QStringLiteral("1"), false);
    aggiungi(f, QStringLiteral("AMM"), QStringLiteral("PERS"), {}, false);
    // The same office and component once, whatever the kind.
    aggiungi(f, QStringLiteral("AMM"), QStringLiteral("RAG"), QStringLiteral("0"), false);
    // The fourth addition asks for RAG with component 0 as a copy, while row 1 already holds RAG
    // with component 0 for competence. The kind is not part of the comparison, so it is refused.
    EXPECT_EQ(messaggi(), QStringList{MsgGiaPresente});
    EXPECT_EQ(righe(f), (QStringList{
                            "1|AMM|Dipartimento Amministrativo|RAG|Ragioneria|0|Nessun componente|1|Di competenza ufficio",
                            "2|AMM|Dipartimento Amministrativo|RAG|Ragioneria|1|Conti Marco|2|Copia Conoscenza",
                            "3|AMM|Dipartimento Amministrativo|PERS|Gestione del Personale|0|Nessun componente|2|Copia Conoscenza",
                        }));
    // The kind chosen stays for the next addition.
    EXPECT_TRUE(f.OptCopiaConoscenza->value());

    // Removing keeps the ordinals: a later row repeats one.
    f.Lwdestinatari->listItems().item(1)->setChecked(true);
    f.Lwdestinatari->listItems().item(3)->setChecked(true);
    // One click removes every ticked row, here the first and the third, and leaves the row with
    // ordinal 2.
    f.Command2_Click();
    // The new ordinal is the row count after the addition: one row was left, so this one is
    // numbered 2 as well. Ordinals therefore do not identify a row.
    aggiungi(f, QStringLiteral("PROT"), QStringLiteral("UPROT"), QStringLiteral("2"), true);
    EXPECT_EQ(righe(f), (QStringList{
                            "2|AMM|Dipartimento Amministrativo|RAG|Ragioneria|1|Conti Marco|2|Copia Conoscenza",
                            "2|PROT|Protocollo Generale|UPROT|Ufficio Protocollo|2|Rossi Mario|1|Di competenza ufficio",
                        }));

    // A double click asks, and on Yes turns the kind over.
    test::resetScriptedUi();
    f.Lwdestinatari->listItems().item(1)->setSelected(true);
    // One answer per double click: No leaves kind 2 as it is, the first Yes turns 2 into 1, the
    // second turns 1 back into 2.
    test::scriptedUi().queueAnswers({ui::Answer::No, ui::Answer::Yes, ui::Answer::Yes});
    f.Lwdestinatari_DblClick();
    EXPECT_EQ(f.Lwdestinatari->listItems().item(1)->subItem(7), QStringLiteral("2"));
    f.Lwdestinatari_DblClick();
    // The text written by the change of kind is capitalised differently from the one written on
    // addition, "Di competenza ufficio". The code in sub-item 7 is the same in both cases.
    EXPECT_EQ(f.Lwdestinatari->listItems().item(1)->subItem(8), QStringLiteral("di Competenza Ufficio"));
    f.Lwdestinatari_DblClick();
    EXPECT_EQ(f.Lwdestinatari->listItems().item(1)->subItem(7), QStringLiteral("2"));
    EXPECT_EQ(f.Lwdestinatari->listItems().item(1)->subItem(8), QStringLiteral("Copia Conoscenza"));
    EXPECT_EQ(messaggi().first(),
              QStringLiteral("Vuoi modificare il tipo di trasmissione per l'ufficio ' Dipartimento Amministrativo - Ragioneria'"));
}

// UPROT is the office OPER9 works in. Installations KT6 and KTW refuse it as a recipient with
// component 0; "000" is the control case where the same addition passes.
TEST_F(Trasmetti, ProprioUfficioSoloConUnComponenteInKT6EKTW)
{
    for (const char* asl : {"KT6", "KTW", "000"}) {
        SCOPED_TRACE(asl);
        core::gParametri.CodiceASL = QString::fromLatin1(asl);
        test::resetScriptedUi();
        forma.reset();
        auto& f = apri();
        aggiungi(f, QStringLiteral("PROT"), QStringLiteral("UPROT"), QStringLiteral("0"), true);
        const bool kt = core::gParametri.CodiceASL.startsWith(u"KT");
        EXPECT_EQ(messaggi(), kt ? QStringList{MsgScegliComponente} : QStringList{});
        EXPECT_EQ(f.Lwdestinatari->listItems().count(), kt ? 0 : 1);
        // With a named component, or another office, there is nothing to refuse.
        aggiungi(f, QStringLiteral("PROT"), QStringLiteral("UPROT"), QStringLiteral("2"), true);
        aggiungi(f, QStringLiteral("AMM"), QStringLiteral("RAG"), QStringLiteral("0"), true);
        // In the KT installations the first addition was refused, so only the two later ones
        // count; elsewhere all three are in the list.
        EXPECT_EQ(f.Lwdestinatari->listItems().count(), kt ? 2 : 3);
    }
}

TEST_F(Trasmetti, InvioDallaStandInAlleTabelleDellIter)
{
    auto& f = apri();
    // An empty list is refused before the confirmation is asked, so there is one message and no
    // answer needs to be queued.
    f.cmdRegistraSped_Click();
    EXPECT_EQ(messaggi(), QStringList{MsgTrasmListaVuota});
    // Both rows are copies, which makes the last parameter of the first request "NO".
    aggiungi(f, QStringLiteral("AMM"), QStringLiteral("RAG"), QStringLiteral("1"), false);
    aggiungi(f, QStringLiteral("AMM"), QStringLiteral("PERS"), {}, false);
    f.txtAnnotazioniSped->setText(QStringLiteral("  Per il parere di competenza  "));
    // No to the confirmation sends nothing.
    test::resetScriptedUi();
    test::scriptedUi().queueAnswer(ui::Answer::No);
    f.cmdRegistraSped_Click();
    EXPECT_EQ(messaggi(), QStringList{MsgTrasmConferma});
    EXPECT_TRUE(richieste->empty());

    // Copies only: "NO". The server refuses: the list stays for a new attempt.
    *sostituta = [] { return Variant::list({QStringLiteral("991"), QStringLiteral("rifiutata")}); };
    test::resetScriptedUi();
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    f.cmdRegistraSped_Click();
    // A list holding a code and a text is taken as a refusal: the server's text is shown with its
    // number, then the general failure message.
    EXPECT_EQ(messaggi(), (QStringList{MsgTrasmConferma, QStringLiteral("rifiutata  (Err.Num=991)"), MsgTrasmFallita}));
    ASSERT_EQ(richieste->size(), 1u);
    EXPECT_EQ(richieste->at(0).parametri.at(9).text(), QStringLiteral("NO"));
    EXPECT_FALSE(f.isUnloaded());
    EXPECT_EQ(f.Lwdestinatari->listItems().count(), 2);

    // One competence row: "SI"; every row goes, ticked or not, and one empty row after them.
    *sostituta = {};
    // Ticks serve only for removal. Row 1 is ticked here to show that the tick neither limits nor
    // excludes what is sent.
    f.Lwdestinatari->listItems().item(1)->setChecked(true);
    f.Lwdestinatari_DblClick(); // nothing selected: nothing asked
    f.Lwdestinatari->listItems().item(2)->setSelected(true);
    test::resetScriptedUi();
    // The first Yes answers the change of kind of row 2, from copy to competence; the second
    // confirms the sending.
    test::scriptedUi().queueAnswers({ui::Answer::Yes, ui::Answer::Yes});
    f.Lwdestinatari_DblClick();
    f.cmdRegistraSped_Click();
    ASSERT_EQ(richieste->size(), 2u);
    const Variant& p = richieste->at(1).parametri;
    EXPECT_EQ(richieste->at(1).codice, 11);
    ASSERT_EQ(p.count(), 10);
    // The first eight parameters in order: body, kind, number, operator, the operator's office,
    // movement stamp, note and department. The stamp is the fixture's clock, 10 June 2025 at
    // 09:30:15, and the note has lost its outer spaces.
    const QStringList attesi{"001", "E", "20250020873", "OPER9", "UPROT", "20250610093015", "Per il parere di competenza", "PROT"};
    for (int i = 0; i < attesi.size(); ++i)
        EXPECT_EQ(p.at(i).text(), attesi.at(i)) << i;
    const Variant& d = p.at(8);
    // Both bounds start at 0: rows 0 to 2 are the two recipients plus the empty one, and columns 0
    // to 3 are "I", office, component and kind.
    ASSERT_EQ(d.ubound(1), 2);
    ASSERT_EQ(d.ubound(2), 3);
    const auto riga = [&](int r) {
        return QStringList{d.at(r, 0).text(), d.at(r, 1).text(), d.at(r, 2).text(), d.at(r, 3).text()}.join(u'|');
    };
    EXPECT_EQ(riga(0), QStringLiteral("I|RAG|1|2"));
    EXPECT_EQ(riga(1), QStringLiteral("I|PERS|0|1"));
    EXPECT_EQ(riga(2), QStringLiteral("|||"));
    EXPECT_EQ(p.at(9).text(), QStringLiteral("SI"));
    EXPECT_EQ(messaggi().last(), MsgTrasmFatta);
    // Only a successful sending closes the window; after the refusal above it stayed open with its
    // rows.
    EXPECT_TRUE(f.isUnloaded());

    // The stand-in recorded the movement, its recipients and one pending delivery each.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_TipoMovimento || '|' || Tab_Ufficio || '|' || Tab_CodiceOpe || '|' || "
                                   "Tab_Annotazioni FROM Tab_Iter_Documento WHERE Tab_DataSerialeMov = '20250610093015'")),
              QStringLiteral("2|UPROT|OPER9|Per il parere di competenza"));
    // The rows are sorted inside the subquery to give group_concat a steady order, so PERS comes
    // first although it was sent second. The empty closing row has left no recipient.
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(x) FROM (SELECT Tab_UfficioDestinatario || ':' || Tab_Componente || "
                                   "':' || Tab_TipoAssegnazione AS x FROM Tab_Iter_Destinatari WHERE Tab_DataSerialeMov = "
                                   "'20250610093015' ORDER BY 1)")),
              QStringLiteral("PERS:0:1,RAG:1:2"));
    EXPECT_EQ(leggi(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Trasmissioni WHERE Tab_DataSerialeMov = '20250610093015'")),
              QStringLiteral("2"));
}

TEST_F(Trasmetti, ServerNonCreatoOErroreDellaChiamata)
{
    auto& f = apri();
    aggiungi(f, QStringLiteral("AMM"), QStringLiteral("RAG"), {}, true);
    // A ProgID that no server answers to makes the creation fail before any call. The right one is
    // put back below for the second attempt.
    core::gSrvProtocollo.ProgID = QStringLiteral("Nessuno.Server");
    test::resetScriptedUi();
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    f.cmdRegistraSped_Click();
    // Only the last two messages are compared, since the creation may report something of its own
    // before them. The size check also keeps the start position of mid() valid.
    ASSERT_GE(messaggi().size(), 3);
    EXPECT_EQ(messaggi().mid(messaggi().size() - 2), (QStringList{MsgCreazioneOle, MsgTrasmFallita}));

    core::gSrvProtocollo.ProgID = progIdProtocollo;
    *sostituta = []() -> Variant { throw RuntimeError(440, QStringLiteral("Errore di automazione")); };
    test::resetScriptedUi();
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    f.cmdRegistraSped_Click();
    // This time the server exists and the call itself throws. The error's number and text are
    // appended to the message, and the same window can be used because the first failure left it
    // open with its row.
    EXPECT_EQ(messaggi(), (QStringList{MsgTrasmConferma, MsgTrasmErroreChiamata + QStringLiteral("440 Errore di automazione"),
                                       MsgTrasmFallita}));
    EXPECT_FALSE(f.isUnloaded());
    // The waiting notice set for the remote call can still be read after the call has failed.
    EXPECT_EQ(automation::pendingNotice().title, QStringLiteral("OLE - Spedizione Documenti"));
    EXPECT_EQ(automation::pendingNotice().text, QStringLiteral("Attendere.Scrittura su remoto in corso"));
}

} // namespace test_frmtrasmetti
