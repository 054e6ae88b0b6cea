// The pending structure updates (list by state, detail, marks stored one row at a time,
// a failure part-way, a row applied meanwhile) and the two history windows.
#include "struttura_fixture.h"

#include "structure/frmaggstrutture.h"
#include "structure/frmstorico.h"

using namespace velmo;
using namespace velmo::structure;

namespace test_aggiornamenti {

// Seeds six pending changes and the history rows of two offices and two departments. The helpers
// turn a list or the stored marks into plain strings, so that a test can compare a whole screen or
// table in one expectation.
class Aggiornamenti : public test::StrutturaFixture {
protected:
    Aggiornamenti()
    {
        // The six changes cover the marks NULL, 0, 1 and 2. Change 5 has operation X and level 9,
        // which have no description, and the names of changes 1 and 2 carry trailing blanks that
        // the list must not show. In the history, record 11 also has the unknown operation X.
        righe = QStringLiteral(
            "INSERT INTO PROT_STRUTTURE_I (ID, Cod_dip, Cod_Uff, cod_Ser, des_dip, Des_Uff, Des_ser, Cod_OP, Livello, Cap, "
            "Indirizzo, Num_Civico, Comune, Provincia, Data_EFF, Data_REG, Stato_Acquisizione) VALUES "
            "(1, 'AMM', NULL, NULL, 'AMMINISTRAZIONE  ', NULL, NULL, 'M', '1', '09100', 'VIA DEI TIGLI', '14', 'VALDORIA', "
            "'XK', '2025-03-01 00:00:00', '2025-02-20 00:00:00', NULL),"
            "(2, 'AMM', 'ECO', NULL, 'AMMINISTRAZIONE', 'ECONOMATO ', NULL, 'A', '2', '', '', '', '', '', "
            "'2025-04-01 00:00:00', '2025-03-20 00:00:00', '0'),"
            "(3, 'SAN', 'IGIEN', 'VAC', 'PREVENZIONE', 'IGIENE', 'VACCINAZIONI', 'D', '3', '', '', '', '', '', "
            "'2025-05-01 00:00:00', '2025-04-20 00:00:00', '1'),"
            "(4, 'SAN', NULL, NULL, 'PREVENZIONE', NULL, NULL, 'A', '1', '', '', '', '', '', "
            "'2025-01-01 00:00:00', '2024-12-20 00:00:00', '2'),"
            "(5, 'PROT', 'UPROT', NULL, 'PROTOCOLLO', 'UFFICIO', NULL, 'X', '9', '', '', '', '', '', "
            "'2025-06-01 00:00:00', '2025-05-20 00:00:00', '0'),"
            "(6, 'PROT', NULL, NULL, 'PROTOCOLLO', NULL, NULL, 'M', '1', '', '', '', '', '', "
            "'2025-07-01 00:00:00', '2025-06-20 00:00:00', NULL);"
            "INSERT INTO Tab_Uffici_Storico (id, Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_DataOperazione, "
            "Tab_TipoOperazione, Tab_Descrizione, Tab_Chiuso, Tab_Domicilio, Tab_Numero_Civico, Tab_Comune, Tab_Telefono, "
            "Tab_Fax, Tab_Email, Tab_Responsabile, Tab_DataInizio, Tab_DataFine) VALUES "
            "(10, '001', 'AMM', 'RAG', '2021-01-01 00:00:00', 'A', 'RAGIONERIA', 'NO', 'VIA DEI TIGLI', '14', 'L000', '051', "
            "'', 'rag@asl.invalid', 'MARCO CONTI', '2021-01-01 00:00:00', NULL),"
            "(11, '001', 'AMM', 'RAG', '2023-05-01 00:00:00', 'X', 'RAGIONERIA GENERALE', 'NO', 'VIA DEI TIGLI', '16', 'Q9', "
            "'', '', '', '', '2021-01-01 00:00:00', NULL),"
            "(12, '001', 'AMM', 'PERS', '2022-01-01 00:00:00', 'M', 'PERSONALE', 'NO', 'VIA ROMA', '1', 'L000', '', '', '', "
            "'', '2020-01-01 00:00:00', NULL);"
            "INSERT INTO Tab_Dipartimenti_Storico (ID, DipaS_CodiceEnte, DipaS_CodDipartimento, DipaS_DataOperazione, "
            "DipaS_TipoOperazione, DipaS_Denominazione, DipaS_Chiuso, DipaS_Domicilio, DipaS_Comune, DipaS_Telefono, DipaS_FAX, "
            "DipaS_PostaElettronica, DipaS_DataInizio, DipaS_DataFine) VALUES "
            "(20, '001', 'AMM', '2020-01-01 00:00:00', 'A', 'AMMINISTRAZIONE', 'NO', 'VIA DEI TIGLI 14', 'L000', '051', '', "
            "'amm@asl.invalid', '2020-01-01 00:00:00', NULL),"
            "(21, '001', 'SAN', '2020-02-01 00:00:00', 'D', 'PREVENZIONE', 'SI', 'PIAZZA ROMA 3', 'L000', '', '', '', "
            "'2020-01-01 00:00:00', '2020-02-01 00:00:00');");
    }

    FrmAggStrutture& apri()
    {
        auto& f = apriForm<FrmAggStrutture>(NomeFrmAggStrutture);
        f.activate();
        return f;
    }
    // Gives one string for each row, the cells joined by "|". The "[x] " or "[ ] " mark is put in
    // front only when the list has checkboxes, so the history lists come out without it.
    static QStringList elenco(ui::ListView& l)
    {
        QStringList out;
        for (int i = 1; i <= l.listItems().count(); ++i) {
            ui::ListItem* it = l.listItems().item(i);
            QString r = (l.checkboxes() ? (it->checked() ? "[x] " : "[ ] ") : "") + it->text();
            // The first column is the item's own text and the others are subitems counted from 1.
            // The six columns of the updates list therefore give subitems 1 to 5.
            for (int c = 1; c < l.columnHeaders().count(); ++c)
                r += u'|' + it->subItem(c);
            out << r;
        }
        return out;
    }
    // Selects the first row whose first column equals the text, then calls the handler directly,
    // since the handlers work on the selected row. If no row matches, the failure is recorded, the
    // handler does not run and the test goes on.
    static void doppioClic(ui::ListView& l, const QString& testo, const std::function<void()>& gestore)
    {
        for (int i = 1; i <= l.listItems().count(); ++i)
            if (l.listItems().item(i)->text() == testo) {
                l.setSelectedItem(l.listItems().item(i));
                gestore();
                return;
            }
        ADD_FAILURE() << "no row " << testo.toStdString();
    }
    // NULL is written as N, so a row never marked can be told from one stored as 0: the seeded
    // rows give "1=N,2=0,3=1,4=2,5=0,6=N".
    QString stati() const { return leggi("SELECT group_concat(ID || '=' || ifnull(Stato_Acquisizione, 'N'), ',') FROM PROT_STRUTTURE_I"); }
};

// Change 4 has mark 2, already applied, and is not listed. Only mark 1 comes up checked; NULL and
// 0 both come up unchecked.
TEST_F(Aggiornamenti, ListsEveryChangeNotAppliedWithItsMark)
{
    auto& f = apri();
    EXPECT_EQ(elenco(*f.LwUffici), (QStringList{
                                       "[ ] 1|AMM - AMMINISTRAZIONE|||Modifica|01/03/2025",
                                       "[ ] 2|AMM - AMMINISTRAZIONE|ECO - ECONOMATO||Attivazione|01/04/2025",
                                       "[x] 3|SAN - PREVENZIONE|IGIEN - IGIENE|VAC - VACCINAZIONI|Disattivazione|01/05/2025",
                                       "[ ] 5|PROT - PROTOCOLLO|UPROT - UFFICIO|||01/06/2025",
                                       "[ ] 6|PROT - PROTOCOLLO|||Modifica|01/07/2025",
                                   }));
    // The check is removed before the detail is opened. The caption expected below is still the
    // one for mark 1, so it follows the stored mark and not the checkbox.
    f.LwUffici->listItems().item(3)->setChecked(false);
    doppioClic(*f.LwUffici, QStringLiteral("3"), [&] { f.LwUffici_DblClick(); });
    EXPECT_EQ(QStringList({f.TxtCodice->text(), f.TxtDIP->text(), f.txtDDIP->text(), f.TxtUff->text(), f.TxtServ->text(),
                           f.TxtDServ->text(), f.TxtOP->text(), f.TxtLiv->text(), f.TxtDataE->text(), f.txtDataR->text(),
                           f.LblStato->caption()}),
              (QStringList{"3", "SAN", "PREVENZIONE", "IGIEN", "VAC", "VACCINAZIONI", "D - Disattivazione",
                           "3 - Agg.to Servizio", "01/05/2025", "20/04/2025", "Modifica in fase di applicazione"}));
    // An unknown operation and level leave the boxes as they were.
    doppioClic(*f.LwUffici, QStringLiteral("5"), [&] { f.LwUffici_DblClick(); });
    EXPECT_EQ(f.TxtOP->text(), QStringLiteral("D - Disattivazione"));
    EXPECT_EQ(f.TxtLiv->text(), QStringLiteral("3 - Agg.to Servizio"));
    // The caption does change with the row, unlike the two boxes above: change 5 is stored as 0.
    EXPECT_EQ(f.LblStato->caption(), QStringLiteral("Modifica notificata al responsabile"));
    f.ELABORABOTT(QStringLiteral("SELEZIONA TUTTI"));
    EXPECT_EQ(elenco(*f.LwUffici).filter(QStringLiteral("[x]")).size(), 5);
    f.ELABORABOTT(QStringLiteral("DESELEZIONA TUTTI"));
    EXPECT_TRUE(elenco(*f.LwUffici).filter(QStringLiteral("[x]")).isEmpty());
    // Selecting and deselecting touch only the list. The table still holds the seeded marks,
    // because nothing is written before REGISTRA.
    EXPECT_EQ(stati(), QStringLiteral("1=N,2=0,3=1,4=2,5=0,6=N"));
}

// Each listed row is written, checked or not: 1 goes from NULL to 1, 3 from 1 to 0, and 6 from
// NULL to 0 though nobody touched it. Change 4 was not listed and keeps its 2.
TEST_F(Aggiornamenti, RegistraStoresEveryListedRowAndLeavesARowAppliedMeanwhile)
{
    auto& f = apri();
    // Positions count from 1 and match the IDs only up to 3; change 4 is missing, so position 4 is
    // change 5.
    f.LwUffici->listItems().item(1)->setChecked(true);
    f.LwUffici->listItems().item(3)->setChecked(false);
    // The outside process applies change 5 after the list was read.
    esegui("UPDATE PROT_STRUTTURE_I SET Stato_Acquisizione='2' WHERE ID=5");
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{"Aggiornamento effettuato."});
    EXPECT_EQ(stati(), QStringLiteral("1=1,2=0,3=0,4=2,5=2,6=0"));
    // The list is read again after the save, so change 5, now at mark 2, drops out and four of the
    // five rows remain.
    EXPECT_EQ(elenco(*f.LwUffici).size(), 4);
    EXPECT_EQ(elenco(*f.LwUffici).first(), QStringLiteral("[x] 1|AMM - AMMINISTRAZIONE|||Modifica|01/03/2025"));
}

TEST_F(Aggiornamenti, AFailureOnTheThirdRowLeavesTheFirstTwoWrittenAndTheRestAsTheyWere)
{
    auto& f = apri();
    f.ELABORABOTT(QStringLiteral("SELEZIONA TUTTI"));
    // Counts the writes only: the code is tested first, so calls with a code other than 120 do not
    // move the counter. Writes 1 and 2 pass and the third is refused.
    int scritture = 0;
    *rifiuta = [&scritture](int codice, const Variant&) { return codice == 120 && ++scritture == 3; };
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    ASSERT_FALSE(messaggi().isEmpty());
    EXPECT_EQ(messaggi().last(), MsgAggiornamentoFallito);
    // Change 3 was stored as 1 from the start, so its 1 is no sign of a write. The proof that
    // saving stopped there is that 5 is still 0 and 6 still NULL, although both were checked.
    EXPECT_EQ(stati(), QStringLiteral("1=1,2=1,3=1,4=2,5=0,6=N"));
    // The five checks survive the failure, so the operator can press REGISTRA again without
    // choosing the rows anew.
    EXPECT_EQ(elenco(*f.LwUffici).filter(QStringLiteral("[x]")).size(), 5);
}

TEST_F(Aggiornamenti, OfficeHistoryByDepartmentThenOffice)
{
    auto& f = apriForm<FormStorico>(NomeFrmUffStorico);
    f.activate();
    EXPECT_EQ(f.CboDip->text(), QStringLiteral("AMM - Dipartimento Amministrativo"));
    // The names are not those of the history rows, where PERS is "PERSONALE" and RAG "RAGIONERIA".
    EXPECT_EQ(elenco(*f.LwDipartimenti), (QStringList{"PERS|Gestione del Personale", "RAG|Ragioneria"}));
    doppioClic(*f.LwDipartimenti, QStringLiteral("RAG"), [&] { f.LwDipartimenti_DblClick(); });
    EXPECT_EQ(f.Label3->caption(), QStringLiteral("Elenco variazioni Ufficio: Ragioneria"));
    const QStringList variazioni = elenco(*f.LwVariazioni);
    // Records 10 and 11 belong to RAG; record 12 belongs to PERS and must stay out.
    ASSERT_EQ(variazioni.size(), 2);
    EXPECT_TRUE(variazioni.at(0).contains(QStringLiteral("|ATTIVAZIONE UFFICIO|RAGIONERIA|"))) << variazioni.at(0).toStdString();
    // Operation X has no description, so its column is empty and two separators meet; the row is
    // listed all the same.
    EXPECT_TRUE(variazioni.at(1).contains(QStringLiteral("||RAGIONERIA GENERALE|"))) << variazioni.at(1).toStdString();
    EXPECT_TRUE(variazioni.at(0).endsWith(QStringLiteral("|10")));
    EXPECT_EQ(f.LwVariazioni->columnHeaders().item(6)->width(), 0);
    f.LwVariazioni->setSelectedItem(f.LwVariazioni->listItems().item(1));
    f.LwVariazioni_DblClick();
    // The address is joined from street and number, "VIA DEI TIGLI" and "14", and the commune code
    // L000 is shown by its name.
    EXPECT_EQ(QStringList({f.TxtCodiceDip->text(), f.txtDenominaz->text(), f.txtDom->text(), f.LBLDCom->caption(),
                           f.TxtResp->text(), f.TxtPosta->text()}),
              (QStringList{"RAG", "RAGIONERIA", "VIA DEI TIGLI, 14", "VALDORIA", "MARCO CONTI", "rag@asl.invalid"}));
    EXPECT_TRUE(f.Frame1->caption().startsWith(QStringLiteral("Dettaglio variazione del ")));
    // Another office chosen with one click: the change listed before is not found under it.
    f.LwDipartimenti->setSelectedItem(f.LwDipartimenti->listItems().item(1));
    // Only the selection moved to PERS; its own handler was not called, so the second list still
    // shows the changes of RAG. The search goes by the office selected now, finds no such change
    // for PERS, gives the message and leaves the detail of RAG in place.
    f.LwVariazioni_DblClick();
    EXPECT_EQ(messaggi(), QStringList{MsgVariazioneNonTrovata});
    EXPECT_EQ(f.TxtCodiceDip->text(), QStringLiteral("RAG"));
    // Another department empties the changes and the detail at once.
    f.CboDip->setListIndex(2);
    EXPECT_EQ(f.LwVariazioni->listItems().count(), 0);
    EXPECT_EQ(f.TxtCodiceDip->text(), QString());
}

// The same form class as for the offices, opened under the other name, which decides the tables,
// the headings and the controls it has.
TEST_F(Aggiornamenti, DepartmentHistory)
{
    auto& f = apriForm<FormStorico>(NomeFrmDipStorico);
    f.activate();
    EXPECT_EQ(elenco(*f.LwDipartimenti).first(), QStringLiteral("AMM|Dipartimento Amministrativo"));
    doppioClic(*f.LwDipartimenti, QStringLiteral("SAN"), [&] { f.LwDipartimenti_DblClick(); });
    EXPECT_EQ(f.Label3->caption(), QStringLiteral("Elenco variazioni Dipartimento: Dipartimento di Prevenzione"));
    ASSERT_EQ(f.LwVariazioni->listItems().count(), 1);
    // Operation D, with the word for a department where the other window says UFFICIO.
    EXPECT_EQ(f.LwVariazioni->listItems().item(1)->subItem(1), QStringLiteral("DISATTIVAZIONE DIPARTIMENTO"));
    f.LwVariazioni->setSelectedItem(f.LwVariazioni->listItems().item(1));
    f.LwVariazioni_DblClick();
    EXPECT_EQ(QStringList({f.TxtCodiceDip->text(), f.TxtChiuso->text(), f.txtDom->text(), f.LBLDCom->caption()}),
              (QStringList{"SAN", "SI", "PIAZZA ROMA 3", "VALDORIA"}));
    // The department window has no such box and the pointer stays null, so code shared by the two
    // windows must test it before use.
    EXPECT_EQ(f.TxtResp, nullptr);
    // A department without changes: empty list under the new heading, detail emptied.
    doppioClic(*f.LwDipartimenti, QStringLiteral("PROT"), [&] { f.LwDipartimenti_DblClick(); });
    EXPECT_EQ(f.LwVariazioni->listItems().count(), 0);
    EXPECT_EQ(f.Label3->caption(), QStringLiteral("Elenco variazioni Dipartimento: Protocollo Generale"));
    // The detail of SAN was showing until this double click, so the empty box proves that it was
    // cleared.
    EXPECT_EQ(f.TxtCodiceDip->text(), QString());
}

} // namespace test_aggiornamenti
