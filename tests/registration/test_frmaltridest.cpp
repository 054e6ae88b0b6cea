/*
 * Checks the form that edits the further recipients of a registration, calling its handlers
 * directly against a small database, a fake protocol server and scripted message boxes. Each test
 * opens the form through apri(), which loads the stored list into LwAltri; searches fill LwSele,
 * checked rows move from there into LwAltri, and CmdRegistra_Click sends the edited list to the
 * server. The helpers turn list views and archive rows into string lists, so that screen and
 * database can be compared around a click. Answers and dialogs are queued before the click that
 * raises them, because the handler uses them while it runs.
 */
#include "corrispondenti_fixture.h"

#include "registration/frmaltridest.h"
#include "registration/frmmittlight.h"

namespace velmo::registration {
namespace test_frmaltridest {

using test::scriptedUi;

// The SQL in righeDiProva() repeats this number as a literal, so the two have to change together;
// otherwise apri() would open on a registration without rows.
const QString kNumero = QStringLiteral("20250000100");

// The helpers keep no state of their own: they read the form or the database at the moment of the
// call, so a test can call them before and after a click and compare.
class FrmAltriDestTest : public test::CorrispondentiFixture {
protected:
    // The group rows cover four cases: FORNITORI is unshared in department AMM, COMUNI is shared
    // from SAN, PREVENZIONE is unshared in SAN, and FORESTIERI is shared but belongs to area 002.
    // The selection panel is expected to offer the first two and leave out the others.
    QString righeDiProva() const override
    {
        // Registration 20250000100 (U): principal correspondent 1, further recipients 3 and
        // 6. The same number as incoming and another area's row must not be read.
        return CorrispondentiFixture::righeDiProva() + QStringLiteral(R"sql(
INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest,
    Tab_principale, Tab_CodOper, Tab_DatOper) VALUES
    ('001', 'U', '20250000100', 1, 'S', 'OPER9', '2025-03-01 00:00:00'),
    ('001', 'U', '20250000100', 3, 'N', 'OPER9', '2025-03-01 00:00:00'),
    ('001', 'U', '20250000100', 6, 'N', 'OPER9', '2025-03-01 00:00:00'),
    ('001', 'E', '20250000100', 2, 'N', 'OPER9', '2025-03-01 00:00:00'),
    ('002', 'U', '20250000100', 7, 'N', 'OPER9', '2025-03-01 00:00:00');
INSERT INTO Tab_RubricaGruppi (Tab_Ente, Tab_Raggruppamento, Tab_Identificativo, Tab_Dipartimento,
    Tab_Condiviso) VALUES
    ('001', 'FORNITORI', 2, 'AMM', 0), ('001', 'FORNITORI', 3, 'AMM', 0),
    ('001', 'FORNITORI', 4, 'AMM', 0), ('001', 'FORNITORI', 5, 'AMM', 0),
    ('001', 'COMUNI', 1, 'SAN', 1), ('001', 'COMUNI', 2, 'SAN', 1), ('001', 'COMUNI', 6, 'SAN', 1),
    ('001', 'PREVENZIONE', 2, 'SAN', 0),
    ('002', 'FORESTIERI', 7, 'AMM', 1);
)sql");
    }

    // Opens the form as its caller would, with the registration data already in the boxes. The
    // mode text decides whether the list can be edited; the default allows it. The test owns the
    // form, which is destroyed with the returned pointer.
    std::unique_ptr<FrmAltriDest> apri(const QString& numero = kNumero,
                                       const QString& modo = QStringLiteral("Modificabile"))
    {
        auto f = ui::makeForm<FrmAltriDest>();
        f->TxtTipoProtocollo->setText(QStringLiteral("U"));
        f->txtNumProtocollo->setText(numero);
        f->TxtDataProtocollo->setText(QStringLiteral("01/03/2025"));
        f->TxtOggetto->setText(QStringLiteral("FORNITURA"));
        f->TxtCodDestP->setText(QStringLiteral("1"));
        f->TxtDesDestP->setCaption(QStringLiteral("COMUNE DI VALDORIA"));
        f->Text1->setText(modo);
        // Activation reads the stored recipients by the number set above, so it comes last. Later
        // activations do not read again, and a number set after this point would leave the list of
        // the earlier one on screen.
        f->activate();
        return f;
    }

    // Rows of a list view: text, sub-items, joined by "|".
    static QStringList righe(const ui::ListView& l)
    {
        // List items count from 1. Column 0 is the item's own text, so the sub-items run from 1 to
        // the number of headers minus 1: three headers give text, sub-item 1 and sub-item 2, as in
        // "3|BIANCHI ANNA|VIA MAZZINI, 9  - BOLOGNOLA".
        QStringList out;
        for (int i = 1; i <= l.listItems().count(); ++i) {
            const ui::ListItem* it = l.listItems().item(i);
            QStringList campi{it->text()};
            for (int k = 1; k < l.columnHeaders().count(); ++k)
                campi << it->subItem(k);
            out << campi.join(u'|');
        }
        return out;
    }

    // Ticks the rows whose text or first sub-item equals one of the given strings, so recipients
    // can be chosen by code and groups by name. Rows that do not match keep the tick they had, and
    // a string that matches nothing is passed over silently.
    static void spunta(ui::ListView& l, const QStringList& testi)
    {
        for (int i = 1; i <= l.listItems().count(); ++i)
            if (testi.contains(l.listItems().item(i)->text()) || testi.contains(l.listItems().item(i)->subItem(1)))
                l.listItems().item(i)->setChecked(true);
    }

    // Runs a search as the operator would: filter index 0 finds names beginning with the text,
    // index 1 names containing it. Both inputs are set before the click, since the handler reads
    // them from the form.
    void cerca(FrmAltriDest& f, const QString& testo, int filtro = 0)
    {
        f.TxtRicerca->setText(testo);
        f.CboFiltro->setListIndex(filtro);
        f.CmdRicerca_Click();
    }

    // Reads the further recipients of an outgoing registration in area 001 straight from the
    // table, ordered by code, so that expected lists do not depend on the order of insertion. The
    // principal correspondent is left out by Tab_principale = 'N'.
    QStringList archiviati(const QString& numero = kNumero) const
    {
        QStringList id;
        // querySql gives one value at a time, so the loop moves the offset forward until nothing
        // comes back. With 3 and 6 stored, offsets 0 and 1 return them and offset 2 returns an
        // empty string, which ends the list.
        for (int i = 0;; ++i) {
            const QString v = test::querySql(db, QStringLiteral("SELECT Tab_MittDest FROM Tab_ProtocolloDestinatari "
                                                                  "WHERE Tab_Ente = '001' AND Tab_TipoProtocollo = 'U' AND "
                                                                  "Tab_NumeroProtocollo = '%1' AND Tab_principale = 'N' "
                                                                  "ORDER BY Tab_MittDest LIMIT 1 OFFSET %2")
                                                       .arg(numero)
                                                       .arg(i));
            if (v.isEmpty())
                return id;
            id << v;
        }
    }
};

TEST_F(FrmAltriDestTest, OpensWithTheStoredFurtherRecipientsOfTheOutgoingRegistration)
{
    auto f = apri();
    // Three of the five seeded rows stay out: 1 is the principal, 2 belongs to the incoming
    // registration with the same number, and 7 to area 002. Name and address arrive in separate
    // columns.
    EXPECT_EQ(righe(*f->LwAltri), (QStringList{QStringLiteral("3|BIANCHI ANNA|VIA MAZZINI, 9  - BOLOGNOLA"),
                                               QStringLiteral("6|VERDI GIUSEPPE|VIA DEI MILLE, 7  - VALDORIA")}));
    // Later activations (after frmMittLight closes) do not read the list again.
    f->LwAltri->listItems().clear();
    // The list was emptied by hand, so a second read would show up here as two rows.
    f->activate();
    EXPECT_EQ(f->LwAltri->listItems().count(), 0);

    // A registration without stored recipients opens with an empty list.
    auto vuota = apri(QStringLiteral("20250000999"));
    EXPECT_EQ(vuota->LwAltri->listItems().count(), 0);
}

TEST_F(FrmAltriDestTest, ModeDecidesTheEditingButtons)
{
    // The mode is compared without regard to case but as a whole: "NON Modificabile" contains the
    // enabling word and must still lock the form, and so must an empty mode. The exit button and
    // the loaded list do not depend on it.
    const struct {
        const char* modo;
        bool abilitati;
    } casi[] = {{"Modificabile", true}, {"modificabile", true}, {"MODIFICABILE", true},
                {"NON Modificabile", false}, {"", false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.modo);
        auto f = apri(kNumero, QString::fromLatin1(c.modo));
        EXPECT_EQ(f->CmdAggiungi->isEnabled(), c.abilitati);
        EXPECT_EQ(f->CmdCancella->isEnabled(), c.abilitati);
        EXPECT_EQ(f->CmdRegistra->isEnabled(), c.abilitati);
        EXPECT_TRUE(f->CmdEsci->isEnabled());
        EXPECT_EQ(f->LwAltri->listItems().count(), 2);
    }
}

TEST_F(FrmAltriDestTest, SelectionPanelOpensOnTheGroupsOfTheDepartmentAndTheSharedOnes)
{
    auto f = apri();
    f->CmdAggiungi_Click();
    EXPECT_FALSE(f->PicSel->isHidden());
    EXPECT_TRUE(f->OptGruppi->value());
    EXPECT_EQ(f->CboFiltro->text(), QStringLiteral("Inizia per"));
    QStringList gruppi;
    // The first column is cut off and the names are sorted, because this test is about which
    // groups are offered and not about their order.
    for (const QString& r : righe(*f->LwSele))
        gruppi << r.section(u'|', 1);
    gruppi.sort();
    EXPECT_EQ(gruppi, (QStringList{QStringLiteral("COMUNI"), QStringLiteral("FORNITORI")}));
    EXPECT_EQ(f->LwSele->listItems().item(1)->text(), QStringLiteral("1"));

    // Opened again with the groups still chosen: the search runs again.
    f->CmdEsci2_Click();
    // Closing the panel also empties its results, so the two rows seen after reopening can come
    // only from a new search.
    EXPECT_TRUE(f->PicSel->isHidden());
    EXPECT_EQ(f->LwSele->listItems().count(), 0);
    f->CmdAggiungi_Click();
    EXPECT_EQ(f->LwSele->listItems().count(), 2);
}

TEST_F(FrmAltriDestTest, SingleCorrespondentSearch)
{
    // One search: the text typed, the filter index (0 begins with, 1 contains) and the codes
    // expected, in the order shown.
    struct Caso {
        const char* name;
        QString testo;
        int filtro;
        QStringList codici;
    };
    // 1 is the principal correspondent, 3 and 6 are listed, 5 is not active, 7 is of another area.
    const Caso casi[] = {
        {"empty filter: the others of the area in name order", "", 0, {"4", "2"}},
        {"begins with", "arc", 0, {"4"}},
        {"contains", "SRL", 1, {"2"}},
        {"a quote in the filter is doubled", "d'a", 0, {"2"}},
        {"nothing found", "ZZZ", 0, {}},
    };
    auto f = apri();
    f->CmdAggiungi_Click();
    // The panel opens on groups; this switches the search to single correspondents.
    f->Optdestinatari->setValue(true);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        cerca(*f, c.testo, c.filtro);
        QStringList codici;
        // Only the code is compared here. For the empty filter the order 4, 2 is the order of the
        // names, ARCHIVIO CESSATO before D'ANGELO SRL, and not that of the codes.
        for (const QString& r : righe(*f->LwSele))
            codici << r.section(u'|', 0, 0);
        EXPECT_EQ(codici, c.codici);
    }
    // A search that finds nothing leaves the result list empty without telling the operator.
    EXPECT_TRUE(scriptedUi().messageTexts().isEmpty());
    cerca(*f, QString());
    // Name and address share one column here, joined by a hyphen with two spaces on each side.
    // CmdConcatena_Click has to take this text apart again, so the format matters beyond the
    // display.
    EXPECT_EQ(righe(*f->LwSele).value(1), QStringLiteral("2|D'ANGELO SRL  -  VIA ROMA, 4  - ROMA"));
    // A name no column can hold is refused by its field before any read.
    cerca(*f, QStringLiteral("ROSSI") + QChar(0xD800));
    // The whole message list is compared, so this is also the single message of the test. The
    // wording names the field at fault, and the search text was valid up to the half surrogate
    // pair at its end.
    EXPECT_EQ(scriptedUi().messageTexts(),
              QStringList{QStringLiteral("Il campo Denominazione contiene un carattere incompleto (surrogato isolato), che non "
                                         "si può cercare")});
}

TEST_F(FrmAltriDestTest, CheckedResultsMoveIntoTheListSplitIntoNameAndAddress)
{
    auto f = apri();
    f->CmdAggiungi_Click();
    f->Optdestinatari->setValue(true);
    cerca(*f, QString());
    spunta(*f->LwSele, {QStringLiteral("2")});
    f->CmdConcatena_Click();
    // The split falls at the first hyphen: the address has one of its own before ROMA and keeps
    // it. One of the two spaces before the separator stays with the name, hence "D'ANGELO SRL "
    // with a trailing blank.
    EXPECT_EQ(righe(*f->LwAltri).last(), QStringLiteral("2|D'ANGELO SRL |VIA ROMA, 4  - ROMA"));
    // The moved row leaves the results, while the unchecked one stays and can still be chosen.
    EXPECT_EQ(righe(*f->LwSele), QStringList{QStringLiteral("4|ARCHIVIO CESSATO  -  VIA VECCHIA, 2  - VALDORIA")});
    // Once listed, it is no longer offered.
    cerca(*f, QString());
    EXPECT_EQ(f->LwSele->listItems().count(), 1);
}

TEST_F(FrmAltriDestTest, GroupsAddTheirActiveMembersOnceEach)
{
    auto f = apri();
    f->CmdAggiungi_Click();
    // FORNITORI: 2 new, 3 listed, 4 ceased, 5 not active; COMUNI: 1 principal, 2 came with
    // FORNITORI, 6 listed.
    spunta(*f->LwSele, {QStringLiteral("FORNITORI"), QStringLiteral("COMUNI")});
    // Both groups are added by one click, so a member they share, such as 2, has to be recognised
    // as listed already while the second group is being read.
    f->CmdConcatena_Click();
    // New members go after the rows already present. 4 is skipped here although a single search
    // offers it, and the name of 2 has no trailing blank because this path does not split a joined
    // text.
    EXPECT_EQ(righe(*f->LwAltri), (QStringList{QStringLiteral("3|BIANCHI ANNA|VIA MAZZINI, 9  - BOLOGNOLA"),
                                               QStringLiteral("6|VERDI GIUSEPPE|VIA DEI MILLE, 7  - VALDORIA"),
                                               QStringLiteral("2|D'ANGELO SRL|VIA ROMA, 4  - ROMA")}));
    // After groups are added the result list is emptied completely.
    EXPECT_EQ(f->LwSele->listItems().count(), 0);
}

TEST_F(FrmAltriDestTest, NewCorrespondentIsListedAndAnnouncedByName)
{
    auto f = apri();
    f->CmdAggiungi_Click();
    // The function is queued first and runs when CmdNuovo_Click opens its dialog, filling it in
    // and saving as the operator would. The cast to a reference throws if another form is opened
    // instead.
    scriptedUi().queueModal([](QWidget& w) {
        auto& m = dynamic_cast<frmMittLight&>(w);
        // This tag tells the dialog which form to write the new correspondent back to.
        EXPECT_EQ(m.FormChiamante, QStringLiteral("FRMAltriDest"));
        m.txtNome->setText(QStringLiteral("NERI ADA"));
        m.txtDom->setText(QStringLiteral("VIA PO"));
        m.TxtCivico->setText(QStringLiteral("5"));
        m.TxtCCom->setText(QStringLiteral("L000"));
        m.Bottoni_Click(3);
    });
    f->CmdNuovo_Click();
    // 7 is the identifier the dialog obtained for the new row. The address is the text composed by
    // the dialog, with one space before the hyphen where the rows read from the archive have two.
    EXPECT_EQ(righe(*f->LwAltri).last(), QStringLiteral("7|NERI ADA|VIA PO, 5 - VALDORIA"));
    EXPECT_EQ(scriptedUi().messageTexts(),
              QStringList{QStringLiteral("'NERI ADA' è stato aggiunto all'elenco dei destinatari del documento.")});

    // Closed without saving: nothing added, nothing said.
    test::resetScriptedUi();
    // No dialog function is queued this time, so the dialog ends without a save; the three rows
    // are the two stored ones and the one added above.
    f->CmdNuovo_Click();
    EXPECT_EQ(f->LwAltri->listItems().count(), 3);
    EXPECT_TRUE(scriptedUi().messageTexts().isEmpty());
}

TEST_F(FrmAltriDestTest, RemovedRowsReachTheArchiveOnlyThroughRegistra)
{
    {
        // The inner block destroys the first form before the second one is opened on the same
        // registration.
        auto f = apri();
        spunta(*f->LwAltri, {QStringLiteral("3")});
        f->CmdCancella_Click();
        EXPECT_EQ(righe(*f->LwAltri).size(), 1);
        f->CmdEsci_Click();
        EXPECT_TRUE(f->isUnloaded());
        // The row has gone from the screen, but leaving without saving keeps both recipients in
        // the archive.
        EXPECT_EQ(archiviati(), (QStringList{QStringLiteral("3"), QStringLiteral("6")}));
    }
    // With department PROT the last parameter of the server call is "SI"; the next test leaves the
    // department alone and gets "NO".
    core::gOperatore.Dipartimento = QStringLiteral("PROT");
    auto f = apri();
    spunta(*f->LwAltri, {QStringLiteral("3")});
    f->CmdCancella_Click();
    f->CmdRegistra_Click();
    // The assertion stops the test here if no call was made, since the next line reads the first
    // element.
    ASSERT_EQ(server.chiamate.size(), 1u);
    // The parameters form an array from 0 to 5: area, registration type, number, operator, the
    // list of recipient codes, and the department flag. Their positions are the contract with the
    // server, so a change of order has to be made on both sides.
    const Variant& p = server.chiamate[0].parametri;
    EXPECT_EQ(server.chiamate[0].codice, 14);
    ASSERT_EQ(p.lbound(), 0);
    ASSERT_EQ(p.ubound(), 5);
    EXPECT_EQ(p.at(0).text(), QStringLiteral("001"));
    EXPECT_EQ(p.at(1).text(), QStringLiteral("U"));
    EXPECT_EQ(p.at(2).text(), kNumero);
    EXPECT_EQ(p.at(3).text(), QStringLiteral("OPER9"));
    // The codes travel as an array inside the array, even when there is just one; after 3 is
    // removed it holds "6" at index 0.
    ASSERT_TRUE(p.at(4).isArray());
    EXPECT_EQ(p.at(4).lbound(), 0);
    EXPECT_EQ(p.at(4).ubound(), 0);
    EXPECT_EQ(p.at(4).at(0).text(), QStringLiteral("6"));
    EXPECT_EQ(p.at(5).text(), QStringLiteral("SI"));
    // The server object is released once the call is over, and is not kept for the next save.
    EXPECT_FALSE(core::gSrvProtocollo.Oggetto);
    EXPECT_TRUE(f->isUnloaded());
    EXPECT_EQ(archiviati(), QStringList{QStringLiteral("6")});
}

TEST_F(FrmAltriDestTest, AnEmptyListCanBeSaved)
{
    auto f = apri();
    spunta(*f->LwAltri, {QStringLiteral("3"), QStringLiteral("6")});
    f->CmdCancella_Click();
    f->CmdRegistra_Click();
    ASSERT_EQ(server.chiamate.size(), 1u);
    const Variant& elenco = server.chiamate[0].parametri.at(4);
    // Removing the last recipient sends an array without elements, not a missing value, and the
    // save clears the further recipients. The principal correspondent is not read by archiviati().
    ASSERT_TRUE(elenco.isArray());
    EXPECT_EQ(elenco.count(), 0);
    EXPECT_EQ(server.chiamate[0].parametri.at(5).text(), QStringLiteral("NO"));
    EXPECT_TRUE(f->isUnloaded());
    EXPECT_TRUE(archiviati().isEmpty());
}

TEST_F(FrmAltriDestTest, AListChangedMeanwhileIsReplacedOnlyWhenTheOperatorSaysSo)
{
    auto f = apri();
    // Someone else adds recipient 2 after this form loaded the list.
    test::execSql(db, QStringLiteral("INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, "
                                             "Tab_NumeroProtocollo, Tab_MittDest, Tab_principale, Tab_CodOper, Tab_DatOper) VALUES "
                                             "('001', 'U', '20250000100', 2, 'N', 'OPER6', '2025-03-15 00:00:00')"));
    // On saving, the form compares the list it loaded, 3 and 6, with the stored one, now 2, 3 and
    // 6, and asks because they differ. After No nothing is sent and the form stays open with its
    // rows.
    scriptedUi().queueAnswer(ui::Answer::No);
    f->CmdRegistra_Click();
    ASSERT_EQ(scriptedUi().messages().size(), 1u);
    EXPECT_EQ(scriptedUi().messages()[0].text, altridest::MsgModificatoDaAltri);
    EXPECT_EQ(scriptedUi().messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(server.chiamate.empty());
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_EQ(archiviati(), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("6")}));

    // Yes replaces the stored list with the one on screen, so recipient 2, added by the other
    // operator, is lost. That is why the question has to come before the call.
    scriptedUi().queueAnswer(ui::Answer::Yes);
    f->CmdRegistra_Click();
    EXPECT_EQ(server.chiamate.size(), 1u);
    EXPECT_EQ(archiviati(), (QStringList{QStringLiteral("3"), QStringLiteral("6")}));

    // The same list stored in another order is not a change.
    test::resetScriptedUi();
    test::execSql(db, QStringLiteral("DELETE FROM Tab_ProtocolloDestinatari WHERE Tab_MittDest = 3; "
                                             "INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, "
                                             "Tab_NumeroProtocollo, Tab_MittDest, Tab_principale, Tab_CodOper, Tab_DatOper) VALUES "
                                             "('001', 'U', '20250000100', 3, 'N', 'OPER9', '2025-03-15 00:00:00')"));
    auto g = apri();
    g->CmdRegistra_Click();
    EXPECT_TRUE(scriptedUi().messageTexts().isEmpty());
    EXPECT_TRUE(g->isUnloaded());
}

TEST_F(FrmAltriDestTest, FailedSaveKeepsTheFormOpenWithTheListAsEdited)
{
    // One way for the save to fail: how to prepare the fake server, and the last message the
    // operator must see.
    struct Caso {
        const char* name;
        std::function<void(test::ServerProtocolloFinto&)> prepara;
        QString ultimo;
    };
    const Caso casi[] = {
        {"server cannot be created", [](test::ServerProtocolloFinto& s) { s.errore = Variant::lng(5); },
         altridest::MsgCreazioneOle},
        {"refused",
         [](test::ServerProtocolloFinto& s) {
             s.risposta = [](int, const Variant&) { return Variant::list({Variant::lng(3022), QStringLiteral("dup")}); };
         },
         altridest::MsgRifiutato + QStringLiteral("3022")},
        {"call raises",
         [](test::ServerProtocolloFinto& s) {
             // The return type is written out because a body that only throws would otherwise be
             // taken as returning void, which does not fit a function returning Variant.
             s.risposta = [](int, const Variant&) -> Variant { throw RuntimeError(440, QStringLiteral("guasto")); };
         },
         altridest::MsgErroreServer + QStringLiteral("440 guasto")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        test::resetScriptedUi();
        // Error and reply are put back first, because all the cases share one server and would
        // otherwise inherit the fault of the case before.
        server.errore = Variant::lng(0);
        server.risposta = nullptr;
        c.prepara(server);
        auto f = apri();
        spunta(*f->LwAltri, {QStringLiteral("3")});
        f->CmdCancella_Click();
        f->CmdRegistra_Click();
        ASSERT_FALSE(scriptedUi().messages().empty());
        // The last message is compared, as a failure may be announced by more than one. A refusal
        // ends with the server's status, 3022, and a raised error with its number and text, "440
        // guasto".
        EXPECT_EQ(scriptedUi().messages().back().text, c.ultimo);
        EXPECT_FALSE(f->isUnloaded());
        EXPECT_EQ(f->LwAltri->listItems().count(), 1);
        EXPECT_FALSE(core::gSrvProtocollo.Oggetto);
        // Both recipients are still stored, so the next case starts from the same two rows; on
        // screen the removal is kept and the operator can try again.
        EXPECT_EQ(archiviati(), (QStringList{QStringLiteral("3"), QStringLiteral("6")}));
    }
}

TEST_F(FrmAltriDestTest, ColumnClickSortsOnceAlternatingTheOrder)
{
    auto f = apri();
    f->CmdAggiungi_Click();
    f->Optdestinatari->setValue(true);
    cerca(*f, QString());
    // Reads the codes from top to bottom as displayed, so each call shows the order after the
    // latest click.
    const auto codici = [&] {
        QStringList c;
        for (const QString& r : righe(*f->LwSele))
            c << r.section(u'|', 0, 0);
        return c;
    };
    ASSERT_EQ(codici(), (QStringList{QStringLiteral("4"), QStringLiteral("2")}));
    // The first click sorts the codes downwards, which gives 4, 2, the same order the search by
    // name had already produced. The second click, giving 2, 4, is the one that shows the rows
    // moving.
    f->LwSele_ColumnClick(f->LwSele->columnHeaders().item(1));
    EXPECT_EQ(codici(), (QStringList{QStringLiteral("4"), QStringLiteral("2")})) << "first click: descending";
    f->LwSele_ColumnClick(f->LwSele->columnHeaders().item(1));
    EXPECT_EQ(codici(), (QStringList{QStringLiteral("2"), QStringLiteral("4")}));
    // Sorting is switched off again after the click, so it is a single action and not a lasting
    // state of the list.
    EXPECT_FALSE(f->LwSele->sorted());
}

} // namespace test_frmaltridest
} // namespace velmo::registration
