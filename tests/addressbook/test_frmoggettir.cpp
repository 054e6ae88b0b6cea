/*
 * Tests the form for recurring subjects against real rows of Tab_OggettiRicorrenti, sending
 * toolbar keys through the host window and calling the search and double-click handlers directly.
 * The form alternates between two states: the list enabled with the detail frame off, and the
 * reverse while a subject is new or open. A successful save or deletion returns to the list and
 * repeats the last search, so the criteria left in the search boxes decide what is shown
 * afterwards. A failed check or a refused request keeps the detail open.
 */
#include "tabelle_fixture.h"

#include "addressbook/frmoggettir.h"

namespace velmo::addressbook {
namespace test_frmoggettir {

using test::scriptedUi;

class FrmOggettiRTest : public test::TabelleFixture {
protected:
    // The operator's area and department are 001 and PROT, so rows 10, 11 and 12 are visible. Row
    // 13 differs only in department and row 14 only in area, and both contain FATTURA to catch a
    // search missing either filter. The doubled quote in row 12 is SQL for a single one.
    QString righeDiProva() const override
    {
        return QStringLiteral(R"sql(
INSERT INTO Tab_OggettiRicorrenti (Tab_ente, Tab_Dipartimento, Tab_EU, Tab_OggettoR, Tab_progr) VALUES
    ('001', 'PROT', 'E', 'FATTURA DI FORNITURA', 10),
    ('001', 'PROT', 'U', 'TRASMISSIONE DELIBERA', 11),
    ('001', 'PROT', 'E', 'RICHIESTA D''ACCESSO AGLI ATTI', 12),
    ('001', 'AMM', 'E', 'FATTURA DEL PERSONALE', 13),
    ('002', 'PROT', 'E', 'FATTURA DI ALTRA AREA', 14);
)sql");
    }

    // The base name is spelled out because this method hides the template it calls.
    FrmOggettiR& apri() { return TabelleFixture::apri<FrmOggettiR>(QStringLiteral("FrmOggettiR")); }

    void premi(FrmOggettiR& f, const QString& tasto)
    {
        // The form is made the active child first, so that the host passes the key to it.
        host.activateChild(&f);
        host.toolbarKey(tasto);
    }

    // Both criteria are set on each call, so nothing is left over from an earlier search. The
    // default "--" means both directions.
    static void cerca(FrmOggettiR& f, const QString& testo, const QString& direzione = QStringLiteral("--"))
    {
        f.Text1->setText(testo);
        f.Combo1->setText(direzione);
        f.CmdCerca_Click();
    }

    // Gives each row as subject, direction and ID joined with bars. List positions start at 1, and
    // the result is sorted so that tests need not know the order on screen.
    static QStringList elenco(const FrmOggettiR& f)
    {
        QStringList out;
        for (int i = 1; i <= f.lwTitoli->listItems().count(); ++i) {
            const ui::ListItem* it = f.lwTitoli->listItems().item(i);
            out << it->text() + u'|' + it->subItem(1) + u'|' + it->subItem(2);
        }
        out.sort();
        return out;
    }

    // The position counts from 1. The row must be selected before the handler runs, since the
    // handler opens the selected one.
    static void scegli(FrmOggettiR& f, int posizione)
    {
        f.lwTitoli->setSelectedItem(f.lwTitoli->listItems().item(posizione));
        f.lwTitoli_DblClick();
    }

    // The position in the list of the subject with that ID.
    static int posizione(const FrmOggettiR& f, const QString& id)
    {
        // Returns 0 when the ID is not listed, which is never a valid position because the list
        // counts from 1.
        for (int i = 1; i <= f.lwTitoli->listItems().count(); ++i)
            if (f.lwTitoli->listItems().item(i)->subItem(2) == id)
                return i;
        return 0;
    }
};

TEST_F(FrmOggettiRTest, OpeningShowsAnEmptyListAndTheListKeys)
{
    FrmOggettiR& f = apri();
    EXPECT_EQ(f.caption(), QStringLiteral("Gestione Oggetti Ricorrenti"));
    // Opening does not search: three sample rows would match, yet the list starts empty.
    EXPECT_EQ(f.lwTitoli->listItems().count(), 0);
    EXPECT_TRUE(f.lwTitoli->isEnabled());
    EXPECT_FALSE(f.Frame1->isEnabled());
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;NUOVO"));
    EXPECT_EQ(abilitati(), (QStringList{"ESCI", "NUOVO"}));
    EXPECT_EQ(messaggioStato(), oggetti::Stato);
    EXPECT_EQ(f.Text1->maxLength(), 30);
    EXPECT_EQ(f.TxtOgg->maxLength(), 1024);
}

TEST_F(FrmOggettiRTest, TheSearchSeesOnlyTheOperatorsAreaAndDepartment)
{
    // Text and direction narrow the search together, and case is ignored. " ATTI " must be
    // trimmed, because the stored subject ends in ATTI with no blank after it. DELIBERA exists
    // only as outgoing, so asking for incoming finds nothing.
    const struct {
        const char* name;
        QString testo;
        QString direzione;
        QStringList righe;
    } casi[] = {
        {"everything, both directions", "", "--",
         {"FATTURA DI FORNITURA|E|10", "RICHIESTA D'ACCESSO AGLI ATTI|E|12", "TRASMISSIONE DELIBERA|U|11"}},
        {"a word", "fattura", "--", {"FATTURA DI FORNITURA|E|10"}},
        {"a quote", "D'ACC", "--", {"RICHIESTA D'ACCESSO AGLI ATTI|E|12"}},
        {"outgoing only", "", "Uscita", {"TRASMISSIONE DELIBERA|U|11"}},
        {"incoming only", " ATTI ", "Entrata", {"RICHIESTA D'ACCESSO AGLI ATTI|E|12"}},
        {"nothing found", "DELIBERA", "Entrata", {}},
    };
    FrmOggettiR& f = apri();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        cerca(f, c.testo, c.direzione);
        EXPECT_EQ(elenco(f), c.righe);
    }
    // Covers the case with no results as well: an empty list is not announced with a message.
    EXPECT_TRUE(scriptedUi().messages().empty()) << scriptedUi().messageTexts().join('\n').toStdString();

    // Changed while the form is open, so the search has to read the operator's department each
    // time it runs and not once at opening. Row 13 then replaces row 10 as the match.
    core::gOperatore.Dipartimento = QStringLiteral("AMM");
    cerca(f, QStringLiteral("FATTURA"));
    EXPECT_EQ(elenco(f), QStringList{"FATTURA DEL PERSONALE|E|13"}) << "after a change of department";
}

TEST_F(FrmOggettiRTest, ANewSubjectIsAddedTrimmedAndTheSearchRunsAgain)
{
    FrmOggettiR& f = apri();
    // Nothing matches yet, but the word stays in the search box and decides what the list shows
    // after the save.
    cerca(f, QStringLiteral("RIUNIONE"));
    premi(f, QStringLiteral("NUOVO"));
    EXPECT_TRUE(f.nuovoOggetto());
    EXPECT_FALSE(f.lwTitoli->isEnabled());
    EXPECT_TRUE(f.Frame1->isEnabled());
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;REGISTRA;ANNULLA"));
    EXPECT_EQ(messaggioStato(), oggetti::StatoDettaglio);
    f.Combo2->setText(QStringLiteral("U"));
    f.TxtOgg->setText(QStringLiteral("  CONVOCAZIONE RIUNIONE  "));
    premi(f, QStringLiteral("REGISTRA"));

    EXPECT_TRUE(scriptedUi().messages().empty()) << scriptedUi().messageTexts().join('\n').toStdString();
    // The pattern has no leading wildcard, so a subject stored with its leading blanks would not
    // be found.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_ente || '|' || Tab_Dipartimento || '|' || Tab_EU || '|' || Tab_OggettoR "
                                   "FROM Tab_OggettiRicorrenti WHERE Tab_OggettoR LIKE 'CONV%'")),
              QStringLiteral("001|PROT|U|CONVOCAZIONE RIUNIONE"));
    // Only the new subject contains RIUNIONE. Without the filter the list would hold four rows.
    ASSERT_EQ(f.lwTitoli->listItems().count(), 1);
    EXPECT_EQ(f.lwTitoli->listItems().item(1)->text(), QStringLiteral("CONVOCAZIONE RIUNIONE"));
    EXPECT_FALSE(f.nuovoOggetto());
    EXPECT_TRUE(f.lwTitoli->isEnabled());
    EXPECT_FALSE(f.Frame1->isEnabled());
    EXPECT_TRUE(f.TxtOgg->text().isEmpty());
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;NUOVO"));
    EXPECT_EQ(messaggioStato(), oggetti::Stato);
}

TEST_F(FrmOggettiRTest, TheChecksAskForTheDirectionThenTheSubject)
{
    FrmOggettiR& f = apri();
    f.show();
    // Qt gives keyboard focus to a widget only in the active window, so the form has to be shown
    // and activated before focus can be checked.
    QApplication::setActiveWindow(&f);
    premi(f, QStringLiteral("NUOVO"));
    f.TxtOgg->setText(QStringLiteral("SENZA DIREZIONE"));
    // Focus is put on a box outside the detail, so that any move made by the check would show.
    f.Text1->setFocus();
    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_EQ(scriptedUi().messageTexts(), QStringList{oggetti::MsgDirezione});
    EXPECT_EQ(scriptedUi().messages().at(0).icon, ui::Icon::None);
    EXPECT_EQ(fuoco(), QStringLiteral("Text1")) << "the focus is not moved";

    test::resetScriptedUi();
    f.Combo2->setText(QStringLiteral("E"));
    // Blanks alone count as no subject. This check does move the focus, to the box that needs
    // filling.
    f.TxtOgg->setText(QStringLiteral("   "));
    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_EQ(scriptedUi().messageTexts(), QStringList{oggetti::MsgOggetto});
    EXPECT_EQ(fuoco(), QStringLiteral("TxtOgg"));
    // Neither failed attempt may reach the database, and the form must still be in new-subject
    // mode.
    EXPECT_EQ(scritture(), 0);
    EXPECT_TRUE(f.nuovoOggetto());
}

TEST_F(FrmOggettiRTest, AChangedDirectionRewritesTheSameRow)
{
    FrmOggettiR& f = apri();
    cerca(f, QStringLiteral("FATTURA"));
    // The row is found by its ID, so the test does not rely on the list order.
    scegli(f, posizione(f, QStringLiteral("10")));
    EXPECT_EQ(f.Combo2->text(), QStringLiteral("E"));
    // Opening a subject also fills Text3 with its direction and Text2 with its ID.
    EXPECT_EQ(f.Text3->text(), QStringLiteral("E"));
    EXPECT_EQ(f.Text2->text(), QStringLiteral("10"));
    EXPECT_EQ(f.TxtOgg->text(), QStringLiteral("FATTURA DI FORNITURA"));
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
    EXPECT_FALSE(f.lwTitoli->isEnabled());
    EXPECT_TRUE(f.Frame1->isEnabled());

    f.Combo2->setText(QStringLiteral("U"));
    f.TxtOgg->setText(QStringLiteral("FATTURA DI FORNITURA SERVIZI"));
    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_EU || '|' || Tab_OggettoR FROM Tab_OggettiRicorrenti WHERE Tab_progr = 10")),
              QStringLiteral("U|FATTURA DI FORNITURA SERVIZI"));
    // Still the five sample rows: the change updates row 10 and does not add a second one under
    // the new direction.
    EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM Tab_OggettiRicorrenti")), QStringLiteral("5"));
    // The repeated search still uses FATTURA, which the new text contains, so the changed row
    // stays listed.
    EXPECT_EQ(elenco(f), QStringList{"FATTURA DI FORNITURA SERVIZI|U|10"});
}

TEST_F(FrmOggettiRTest, DeleteAsksAndRemovesOnlyThatRow)
{
    FrmOggettiR& f = apri();
    cerca(f, QString());
    scegli(f, posizione(f, QStringLiteral("11")));
    // No must leave the table alone and the subject open, because the second CANCELLA is sent
    // without choosing it again.
    scriptedUi().queueAnswer(ui::Answer::No);
    premi(f, QStringLiteral("CANCELLA"));
    ASSERT_EQ(scriptedUi().messages().size(), 1u);
    EXPECT_EQ(scriptedUi().messages().at(0).text, oggetti::MsgConferma);
    EXPECT_EQ(scriptedUi().messages().at(0).icon, ui::Icon::Critical);
    EXPECT_EQ(scriptedUi().messages().at(0).defaultButton, 1);
    EXPECT_EQ(scritture(), 0);

    scriptedUi().queueAnswer(ui::Answer::Yes);
    premi(f, QStringLiteral("CANCELLA"));
    // The inner query sorts the IDs before they are joined. Only 11 is gone, and the rows of the
    // other department and area remain.
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(Tab_progr) FROM (SELECT Tab_progr FROM Tab_OggettiRicorrenti ORDER BY 1)")),
              QStringLiteral("10,12,13,14"));
    EXPECT_EQ(elenco(f), (QStringList{"FATTURA DI FORNITURA|E|10", "RICHIESTA D'ACCESSO AGLI ATTI|E|12"}));
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;NUOVO"));

    test::resetScriptedUi();
    // Opens another subject to test a refused deletion. The rule set next refuses requests with
    // code 120, so even after Yes the form must report the failure and keep the detail filled.
    scegli(f, 1);
    *rifiuta = [](int codice, const Variant&) { return codice == 120; };
    scriptedUi().queueAnswer(ui::Answer::Yes);
    premi(f, QStringLiteral("CANCELLA"));
    ASSERT_FALSE(scriptedUi().messages().empty());
    // The last message is read because the confirmation question comes before it.
    EXPECT_EQ(scriptedUi().messages().back().text, oggetti::MsgCancellazione);
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
    EXPECT_FALSE(f.TxtOgg->text().isEmpty());
}

TEST_F(FrmOggettiRTest, AnnullaAndTheSearchReturnToTheList)
{
    FrmOggettiR& f = apri();
    cerca(f, QString());
    scegli(f, 1);
    premi(f, QStringLiteral("ANNULLA"));
    EXPECT_TRUE(f.TxtOgg->text().isEmpty());
    // An index of -1 means that no direction is selected, so the next new subject does not inherit
    // one.
    EXPECT_EQ(f.Combo2->listIndex(), -1);
    EXPECT_TRUE(f.lwTitoli->isEnabled());
    EXPECT_FALSE(f.Frame1->isEnabled());
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;NUOVO"));

    premi(f, QStringLiteral("NUOVO"));
    f.TxtOgg->setText(QStringLiteral("ABBANDONATO"));
    // A search started while a new subject is being written drops the text and leaves new-subject
    // mode, just as ANNULLA does.
    f.CmdCerca_Click();
    EXPECT_FALSE(f.nuovoOggetto());
    EXPECT_TRUE(f.TxtOgg->text().isEmpty());
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;NUOVO"));

    // With the rows gone there is nothing to open, and the double click must leave the form in its
    // list state.
    f.lwTitoli->listItems().clear();
    f.lwTitoli_DblClick();
    EXPECT_EQ(f.toolbarKeysText(), QStringLiteral("ESCI;NUOVO")) << "an empty list opens nothing";
    premi(f, QStringLiteral("ESCI"));
    // ESCI closes the form, so the host has no children left.
    EXPECT_TRUE(host.children().isEmpty());
}

} // namespace test_frmoggettir
} // namespace velmo::addressbook
