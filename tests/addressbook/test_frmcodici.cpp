/*
 * Drives the code-table editor through its own controls and handlers, on a database filled by
 * righeDiProva, and compares the grid, the detail panel, the recorded messages and the stored
 * rows. A test opens the form with apri, picks a table with scegli, then opens a row with
 * doppioClic or a blank entry with CmdInsCodici_Click, and ends by saving, cancelling or deleting.
 * Rows the form must see on opening are changed before apri, and the answer to a question is
 * queued before the handler that asks it. Recorded messages add up within a test, so the loops
 * that count them reset the scripted user interface on each pass.
 */
#include "tabelle_fixture.h"

#include "addressbook/frmcodici.h"
#include "addressbook/tabellecodici.h"
#include "core/stampante.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>
#include <QKeyEvent>

namespace velmo::addressbook {
namespace test_frmcodici {

using test::scriptedUi;

class FrmCodiciTest : public test::TabelleFixture {
protected:
    QString righeDiProva() const override
    {
        // Several rows are odd on purpose. Region XX has a code that is not a number, province 009
        // names region 3, which has no row, and TAB_SCONOSCIUTA is listed without an editor.
        // Document type LET and correspondent type 001 are named by the protocol and address rows
        // at the end, so their deletion must be refused. Table code 3 is left free for the tests
        // that add it. Tests address grid rows by number, so the insertion order matters too: DEL
        // is row 2.
        return QStringLiteral(R"sql(
CREATE TABLE Tab_Sconosciuta (Codice TEXT, Nome TEXT);
INSERT INTO Tab_Sconosciuta VALUES ('X1', 'Uno'), ('X2', 'Due');
INSERT INTO Tab_Tabelle (Tab_Codice, Tab_NomeTabella, Tab_Descrizione) VALUES
    (1, 'TAB_TIPODOCUMENTO', 'Tipi documento'), (2, 'Tab_Motivo_Cancella', 'Motivi di cancellazione'),
    (4, 'TAB_TIPOUTENZA', 'Tipi utenza'), (5, 'TAB_PROVINCIE', 'Province'), (6, 'TAB_REGIONI', 'Regioni'),
    (8, 'TAB_SCONOSCIUTA', 'Tabella senza editor');
INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('LET', 'LETTERA'), ('DEL', 'DELIBERA'),
    ('FAT', 'FATTURA');
INSERT INTO Tab_Motivo_Cancella (Tab_Codice, Tab_Descrizione) VALUES ('01', 'ERRATA REGISTRAZIONE');
INSERT INTO Tab_TipoUtenza (Tab_Codice, Tab_Descrizione, Tab_Interno) VALUES ('001', 'PRIVATO', 'N'),
    ('002', 'UFFICIO', 'S');
INSERT INTO Tab_Regioni (Reg_Codreg, Reg_Descrizione, Reg_Memo_Regione) VALUES ('01', 'VALDESE', 'VA'),
    ('07', 'COSTA ALTA', 'CA'), ('XX', 'SENZA NUMERO', 'SN');
INSERT INTO Tab_Provincie (Prv_Codprov, Prv_Descrizione, Prv_Sigla_Auto, Prv_Codreg) VALUES
    ('001', 'VALDORIA', 'XK', 1), ('009', 'ORFANA', 'XO', 3);
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Tipologia)
    VALUES ('001', 'E', '20250000001', 'LET');
INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_TipoUtenza)
    VALUES (1, '001', 'ROSSI MARIO', '001');
)sql");
    }

    frmCodici& apri() { return TabelleFixture::apri<frmCodici>(QStringLiteral("frmCodici")); }

    // Calls the click handler directly with the node found by its key, so no mouse event is sent
    // and the tree's enabled state is not consulted here. Tests that move on to another table
    // therefore cancel an open detail themselves first.
    static void scegli(frmCodici& f, const QString& chiave) { f.TreeView1_NodeClick(f.TreeView1->nodes().item(chiave)); }

    // A double-click on a cell of the grid.
    static void doppioClic(frmCodici& f, int riga, int colonna = 0)
    {
        // The handler takes no cell as argument, so the current row and column must be set before
        // it runs. Row 0 holds the headings, which makes 1 the first code.
        f.flxCodici->setRow(riga);
        f.flxCodici->setCol(colonna);
        f.flxCodici_DblClick();
    }

    // Keys typed into a control, one press per character.
    static void digita(QWidget* w, const QString& testo)
    {
        for (const QChar c : testo) {
            // ASCII letters map onto Qt's key codes by their distance from A: 's' becomes 'S', 18
            // places on, hence Key_S. Digits and ASCII punctuation already share their number with
            // the key. For a letter such as 'è' the number is only a filler, and the character
            // itself travels in the event's text.
            const int tasto = c.isLetter() && c.unicode() < 128 ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
            QKeyEvent e(QEvent::KeyPress, tasto, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &e);
        }
    }
    static void premiTasto(QWidget* w, int tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier,
                           const QString& testo = {})
    {
        // For keys that need a modifier or whose text is not a plain character, which digita
        // cannot express. sendEvent delivers before it returns, so the event may live on the
        // stack.
        QKeyEvent e(QEvent::KeyPress, tasto, modificatori, testo);
        QApplication::sendEvent(w, &e);
    }

    static QStringList griglia(const frmCodici& f)
    {
        // The heading row is kept, so an index in the result equals the grid's row number. Blank
        // cells still leave their separators: an empty row reads "|" with two columns and "||"
        // with three, which lets a test see the grid's shape as well as its texts.
        QStringList out;
        for (int r = 0; r < f.flxCodici->rows(); ++r) {
            QStringList celle;
            for (int c = 0; c < f.flxCodici->cols(); ++c)
                celle << f.flxCodici->textMatrix(r, c);
            out << celle.join(u'|');
        }
        return out;
    }
};

TEST_F(FrmCodiciTest, OpeningListsTheTablesAndTheRegionsAndHidesTheButtons)
{
    frmCodici& f = apri();

    EXPECT_EQ(f.caption(), QStringLiteral("Codici Applicazione"));
    EXPECT_EQ(f.Label1->caption(), QStringLiteral("GESTIONE  CODICI  APPLICAZIONE"));
    ASSERT_EQ(f.TreeView1->nodes().count(), 6);
    const QStringList chiavi = {"R001", "R002", "R004", "R005", "R006", "R008"};
    // Nodes are counted from 1 and the expected keys from 0. A key is R followed by the table's
    // code padded to three digits, so code 8 gives R008.
    for (int i = 0; i < chiavi.size(); ++i)
        EXPECT_EQ(f.TreeView1->nodes().item(i + 1)->key(), chiavi.at(i));
    EXPECT_EQ(f.TreeView1->nodes().item(QStringLiteral("R005"))->text(), QStringLiteral("Province"));
    // The casts give the braced list a single element type, since the controls are of different
    // classes. isHidden reads each widget's own state, so the check does not depend on the window
    // itself being on screen.
    for (QWidget* w : {static_cast<QWidget*>(f.CmdInsCodici), static_cast<QWidget*>(f.CmdEsci),
                       static_cast<QWidget*>(f.CmdStampaTabella), static_cast<QWidget*>(f.Frame2)})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(f.Label3->caption(), QStringLiteral("Elenco codici della tabella:"));

    // Regions by name, each carrying the number of its code (0 for a code not made of digits).
    ASSERT_EQ(f.Combo1->listCount(), 3);
    EXPECT_EQ(f.Combo1->list(0), QStringLiteral("COSTA ALTA"));
    EXPECT_EQ(f.Combo1->itemData(0), 7);
    EXPECT_EQ(f.Combo1->list(1), QStringLiteral("SENZA NUMERO"));
    EXPECT_EQ(f.Combo1->itemData(1), 0);
    EXPECT_EQ(f.Combo1->itemData(2), 1);
    EXPECT_TRUE(f.toolbarKeys().isEmpty()) << "the editor takes no part in the main toolbar";
}

TEST_F(FrmCodiciTest, AnEmptyTableListLeavesOnlyTheWindowToClose)
{
    // Emptied before apri, because the tree is filled while the form opens.
    esegui(QStringLiteral("DELETE FROM Tab_Tabelle"));
    frmCodici& f = apri();
    EXPECT_EQ(f.TreeView1->nodes().count(), 0);
    EXPECT_TRUE(f.CmdInsCodici->isHidden());
    EXPECT_TRUE(f.CmdEsci->isHidden());
}

TEST_F(FrmCodiciTest, NodeKeysKeepTheLastThreeDigitsOfTheCode)
{
    // Code 1003 is cut to 003 and gives the key R003. The seed has no table with code 3, so the
    // key does not collide with another node, and a search for code 3 finds no row.
    esegui(QStringLiteral("INSERT INTO Tab_Tabelle (Tab_Codice, Tab_NomeTabella, Tab_Descrizione) "
                          "VALUES (1003, 'TAB_MOTIVO_REGTEMP', 'Oltre 999')"));
    frmCodici& f = apri();
    ASSERT_NE(f.TreeView1->nodes().item(QStringLiteral("R003")), nullptr);
    // The node cannot find its row again: nothing is loaded.
    scegli(f, QStringLiteral("R003"));
    EXPECT_TRUE(f.TabellaCorrente.isEmpty());
}

TEST_F(FrmCodiciTest, EachTableIsShownWithItsOwnHeadingsWidthsAndColumns)
{
    // The first entry of righe is the heading row, and larghezze runs parallel to the columns.
    // Rows are expected in the order they were inserted for document types, not by code or name:
    // LET, DEL, FAT.
    const struct {
        const char* name;
        QString chiave;
        QString tabella;
        QStringList righe;
        QList<int> larghezze;
    } casi[] = {
        {"document types", "R001", "TAB_TIPODOCUMENTO",
         {"Codice|Descrizione", "LET|LETTERA", "DEL|DELIBERA", "FAT|FATTURA"}, {600, 3500}},
        {"reasons of cancellation, name in mixed case", "R002", "Tab_Motivo_Cancella",
         {"Codice|Descrizione", "01|ERRATA REGISTRAZIONE"}, {600, 3500}},
        {"correspondent types", "R004", "TAB_TIPOUTENZA",
         {"Codice|Descrizione|Interno", "001|PRIVATO|N", "002|UFFICIO|S"}, {600, 3500, 1200}},
        {"provinces", "R005", "TAB_PROVINCIE",
         {"Codice|Descrizione|Sigla|Regione", "001|VALDORIA|XK|1", "009|ORFANA|XO|3"}, {600, 3500, 600, 1500}},
        {"regions", "R006", "TAB_REGIONI",
         {"Codice|Descrizione|Cod. Mnemonico", "01|VALDESE|VA", "07|COSTA ALTA|CA", "XX|SENZA NUMERO|SN"},
         {600, 3500, 1600}},
    };
    // One form goes through all the cases, so every table after the first has to replace the
    // headings, widths and column count left by the one before. Going from provinces to regions,
    // for example, the grid must drop from four columns to three.
    frmCodici& f = apri();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        scegli(f, c.chiave);
        EXPECT_EQ(f.TabellaCorrente, c.tabella);
        EXPECT_EQ(griglia(f), c.righe);
        for (int i = 0; i < c.larghezze.size(); ++i)
            EXPECT_EQ(f.flxCodici->colWidth(i), c.larghezze.at(i));
        EXPECT_EQ(f.flxCodici->fixedRows(), 1);
        EXPECT_TRUE(f.flxCodici->isEnabled());
        EXPECT_FALSE(f.CmdInsCodici->isHidden());
        EXPECT_FALSE(f.CmdStampaTabella->isHidden());
        EXPECT_FALSE(f.CmdEsci->isHidden());
        EXPECT_TRUE(f.Frame2->isHidden());
    }
    // The name in the caption comes from Tab_Descrizione, not from the table's name, and is that
    // of the last case.
    EXPECT_EQ(f.Label3->caption(), QStringLiteral("Elenco codici della tabella 'Regioni'"));
}

TEST_F(FrmCodiciTest, AnUnknownTableShowsItsRowCountOnlyAndIsNeverWritten)
{
    frmCodici& f = apri();
    // Showing a known table first gives the grid a shape to inherit: two columns from the document
    // types.
    scegli(f, QStringLiteral("R001"));
    scegli(f, QStringLiteral("R008"));
    EXPECT_EQ(f.TabellaCorrente, QStringLiteral("TAB_SCONOSCIUTA"));
    // One heading row plus the two rows X1 and X2. Only the count is taken from the unknown table,
    // so all the cells, headings included, stay blank.
    EXPECT_EQ(f.flxCodici->rows(), 3);
    EXPECT_EQ(f.flxCodici->cols(), 2) << "the shape of the last table stays";
    EXPECT_EQ(griglia(f), (QStringList{"|", "|", "|"}));

    f.CmdInsCodici_Click();
    EXPECT_TRUE(f.NuovoCodice);
    f.Text1->setText(QStringLiteral("X3"));
    f.Text2->setText(QStringLiteral("TRE"));
    // Code and description are both filled in, so the refusal can only come from the table being
    // unknown to the editor. The count of written statements and the row count together show that
    // nothing reached the database.
    f.CmdRegistra_Click();
    EXPECT_EQ(scriptedUi().messageTexts(), QStringList{codici::MsgTabellaNonGestita});
    EXPECT_EQ(scritture(), 0);
    EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM Tab_Sconosciuta")), QStringLiteral("2"));
}

TEST_F(FrmCodiciTest, AnEmptyTableClearsTheGridButKeepsItsShape)
{
    esegui(QStringLiteral("DELETE FROM Tab_Motivo_Cancella"));
    frmCodici& f = apri();
    // The correspondent types leave three columns behind. The cancellation reasons normally have
    // two, so a count of three afterwards proves that an empty table does not rebuild the grid.
    scegli(f, QStringLiteral("R004"));
    scegli(f, QStringLiteral("R002"));
    EXPECT_EQ(f.flxCodici->cols(), 3);
    EXPECT_EQ(griglia(f).value(0), QStringLiteral("||"));
    doppioClic(f, 1);
    EXPECT_TRUE(f.Frame2->isHidden()) << "a double-click on an empty cell does nothing";

    f.CmdInsCodici_Click();
    EXPECT_FALSE(f.Frame2->isHidden()) << "a new code can still be entered";
    // The detail follows the selected table and not the inherited grid: three columns are still
    // shown, yet the cancellation reasons have no third field and its label is hidden.
    EXPECT_TRUE(f.Label6->isHidden());
}

TEST_F(FrmCodiciTest, PickingAProvinceFillsTheDetailAndSelectsItsRegion)
{
    frmCodici& f = apri();
    scegli(f, QStringLiteral("R005"));
    // The click lands on the abbreviation column, yet the whole row is loaded: any column of a
    // filled row will do.
    doppioClic(f, 1, 2);

    EXPECT_FALSE(f.Frame2->isHidden());
    EXPECT_EQ(f.Text1->text(), QStringLiteral("001"));
    EXPECT_TRUE(f.Text1->locked());
    EXPECT_EQ(f.Text1->maxLength(), 4);
    EXPECT_EQ(f.Text2->text(), QStringLiteral("VALDORIA"));
    EXPECT_EQ(f.Text2->maxLength(), 30);
    EXPECT_EQ(f.Text3->text(), QStringLiteral("XK"));
    EXPECT_EQ(f.Text3->maxLength(), 2);
    EXPECT_EQ(f.Label6->caption(), QStringLiteral("Sigla"));
    EXPECT_FALSE(f.Label7->isHidden());
    // The province stores region number 1. The combo entry carrying 1 is the one built from code
    // '01', so VALDESE is selected by number, not by comparing texts.
    EXPECT_EQ(f.Combo1->text(), QStringLiteral("VALDESE"));
    EXPECT_FALSE(f.TreeView1->isEnabled());
    EXPECT_FALSE(f.flxCodici->isEnabled());
    EXPECT_TRUE(f.CmdCancella->isEnabled());
    EXPECT_FALSE(f.NuovoCodice);

    // A region that matches nothing: no selection, and the save stops at the region.
    f.CmdAnnulla_Click();
    EXPECT_TRUE(f.Frame2->isHidden());
    EXPECT_TRUE(f.TreeView1->isEnabled());
    // Row 2 is province 009 with region 3, while the combo carries only 7, 0 and 1. Code,
    // description and abbreviation are all present, so the region is the only thing left for the
    // save to refuse.
    doppioClic(f, 2);
    EXPECT_EQ(f.Text2->text(), QStringLiteral("ORFANA"));
    EXPECT_EQ(f.Combo1->listIndex(), -1);
    f.CmdRegistra_Click();
    EXPECT_EQ(scriptedUi().messageTexts(), QStringList{codici::MsgRegione});
    EXPECT_EQ(scritture(), 0);

    // A province without a region is not taken for the region whose code is not a number.
    f.CmdAnnulla_Click();
    esegui(QStringLiteral("INSERT INTO Tab_Provincie (Prv_Codprov, Prv_Descrizione, Prv_Sigla_Auto) "
                          "VALUES ('010', 'SPOGLIA', 'XP')"));
    // The row was added behind the form's back, so the table has to be picked again before the
    // grid has a third row. An absent region read as 0 would match SENZA NUMERO, whose code XX
    // also gives 0, and this is the confusion the last check rules out.
    scegli(f, QStringLiteral("R005"));
    doppioClic(f, 3);
    EXPECT_EQ(f.Text2->text(), QStringLiteral("SPOGLIA"));
    EXPECT_EQ(f.Combo1->listIndex(), -1);
}

TEST_F(FrmCodiciTest, DetailLayoutFollowsTheTable)
{
    const struct {
        const char* name;
        QString chiave;
        int codice;
        int descrizione;
        QString terzo; // "" hidden
        int lunghezzaTerzo;
        bool regione;
    } casi[] = {
        {"document types", "R001", 3, 100, "", 0, false},
        {"correspondent types", "R004", 3, 60, "Interno", 1, false},
        {"provinces", "R005", 4, 30, "Sigla", 2, true},
        {"regions", "R006", 4, 30, "Codice mnemonico", 2, false},
    };
    // The form is reused across the cases, so a third field or region combo shown for one table
    // must disappear again for the next that lacks it. Cancelling at the end of each pass clears
    // NuovoCodice before another table is chosen.
    frmCodici& f = apri();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        scegli(f, c.chiave);
        f.CmdInsCodici_Click();
        EXPECT_TRUE(f.NuovoCodice);
        EXPECT_FALSE(f.Text1->locked());
        EXPECT_FALSE(f.CmdCancella->isEnabled());
        EXPECT_FALSE(f.flxCodici->isEnabled());
        EXPECT_FALSE(f.TreeView1->isEnabled());
        EXPECT_EQ(f.Text1->maxLength(), c.codice);
        EXPECT_EQ(f.Text2->maxLength(), c.descrizione);
        EXPECT_EQ(f.Text3->isHidden(), c.terzo.isEmpty());
        EXPECT_EQ(f.Label6->isHidden(), c.terzo.isEmpty());
        if (!c.terzo.isEmpty()) {
            EXPECT_EQ(f.Label6->caption(), c.terzo);
            EXPECT_EQ(f.Text3->maxLength(), c.lunghezzaTerzo);
        }
        EXPECT_EQ(f.Combo1->isHidden(), !c.regione);
        // A new code starts with no region chosen. This is checked for tables that hide the combo
        // as well, so that no choice can linger unseen.
        EXPECT_EQ(f.Combo1->listIndex(), -1);
        f.CmdAnnulla_Click();
        EXPECT_FALSE(f.NuovoCodice);
    }
}

TEST_F(FrmCodiciTest, TheFormalCheckStopsAtTheFirstFaultWithItsMessage)
{
    // Each case breaks one rule and satisfies the others that apply to its table, so the message
    // identifies the rule. The code " 07" is trimmed to "07" and then found in the grid of
    // regions. The province without abbreviation has a region chosen, and the one without region
    // has its abbreviation.
    const struct {
        const char* name;
        QString chiave;
        QString codice, descrizione, terzo;
        int regione; // index in Combo1, -1 none
        QString messaggio;
        QString fuoco;
    } casi[] = {
        {"no code", "R001", "  ", "LETTERA", "", -1, codici::MsgCodiceVuoto, "Text1"},
        {"a code of the grid, after trimming", "R006", " 07", "ALTRA", "AL", -1, codici::MsgCodicePresente, "Text1"},
        {"no description", "R001", "NEW", " ", "", -1, codici::MsgDescrizioneVuota, "Text2"},
        {"internal flag neither S nor N", "R004", "003", "ENTE", "X", -1, codici::MsgSoN, "Text3"},
        {"region without mnemonic", "R006", "09", "NUOVA", "", -1, codici::MsgValore, "Text3"},
        {"province without abbreviation", "R005", "002", "NUOVA", "", 0, codici::MsgValore, "Text3"},
        {"province without region", "R005", "002", "NUOVA", "XN", -1, codici::MsgRegione, ""},
    };
    frmCodici& f = apri();
    // Qt gives keyboard focus only inside a window that is shown and active. Without these two
    // calls the comparisons of the focused control below would have nothing to find.
    f.show();
    QApplication::setActiveWindow(&f);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        // The check below expects exactly one message, which holds only if those of the previous
        // case are gone.
        test::resetScriptedUi();
        scegli(f, c.chiave);
        f.CmdInsCodici_Click();
        f.Text1->setText(c.codice);
        f.Text2->setText(c.descrizione);
        f.Text3->setText(c.terzo);
        f.Combo1->setListIndex(c.regione);
        f.CmdRegistra_Click();
        ASSERT_EQ(scriptedUi().messages().size(), 1u) << scriptedUi().messageTexts().join('\n').toStdString();
        EXPECT_EQ(scriptedUi().messages().at(0).text, c.messaggio);
        EXPECT_EQ(scriptedUi().messages().at(0).buttons, ui::Buttons::Ok);
        // An empty name means that the case makes no claim about the focus, as for the missing
        // region.
        if (!c.fuoco.isEmpty()) {
            EXPECT_EQ(fuoco(), c.fuoco);
        }
        EXPECT_FALSE(f.Frame2->isHidden()) << "the detail stays open";
        EXPECT_TRUE(f.NuovoCodice);
        f.CmdAnnulla_Click();
    }
    EXPECT_EQ(scritture(), 0);
}

TEST_F(FrmCodiciTest, ANewProvinceIsAddedWithItsRegionAndAuditAndPickedAgain)
{
    frmCodici& f = apri();
    scegli(f, QStringLiteral("R005"));
    f.CmdInsCodici_Click();
    // Blanks around the code and after the description are there to be trimmed: the row is
    // searched and compared as 002 and MIRTONI.
    f.Text1->setText(QStringLiteral(" 002 "));
    f.Text2->setText(QStringLiteral("MIRTONI "));
    f.Text3->setText(QStringLiteral("XM"));
    f.Combo1->setListIndex(0); // COSTA ALTA, region 07
    f.CmdRegistra_Click();

    EXPECT_TRUE(scriptedUi().messages().empty()) << scriptedUi().messageTexts().join('\n').toStdString();
    // typeof shows the storage class next to the value. The region must be written as the integer
    // 7 carried by the combo entry, not as the text '07' of its code, so the expected piece is
    // "integer7". Operator and date are filled in by the save, as the test types neither.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Prv_Codprov || '|' || Prv_Descrizione || '|' || Prv_Sigla_Auto || '|' || "
                                   "typeof(Prv_Codreg) || Prv_Codreg || '|' || Prv_CodOper || '|' || Prv_DatOper "
                                   "FROM Tab_Provincie WHERE Prv_Codprov = '002'")),
              QStringLiteral("002|MIRTONI|XM|integer7|OPER9|2025-06-10 00:00:00"));
    // The table is not picked again here, so finding the new province in row 3 shows that the save
    // itself reloads the grid.
    EXPECT_EQ(griglia(f).value(3), QStringLiteral("002|MIRTONI|XM|7"));
    EXPECT_FALSE(f.NuovoCodice);
    EXPECT_TRUE(f.Frame2->isHidden());
    EXPECT_TRUE(f.flxCodici->isEnabled());
    EXPECT_TRUE(f.TreeView1->isEnabled());
    EXPECT_TRUE(f.Text1->text().isEmpty());

    // Closes the circle: the number written by the save must lead back to the same combo entry
    // when the row is read.
    doppioClic(f, 3);
    EXPECT_EQ(f.Combo1->text(), QStringLiteral("COSTA ALTA"));
}

TEST_F(FrmCodiciTest, ARewriteKeepsTheCodeAndTakesTheTypedCapital)
{
    frmCodici& f = apri();
    f.show();
    scegli(f, QStringLiteral("R004"));
    doppioClic(f, 2);
    f.Text2->setText(QStringLiteral("UFFICIO INTERNO"));
    // The field holds one character at most and already contains S, so it has to be emptied before
    // a key can be typed. setText and clear act on the field directly, while digita passes through
    // the key handling that turns s into S.
    f.Text3->clear();
    digita(f.Text3, QStringLiteral("s"));
    EXPECT_EQ(f.Text3->text(), QStringLiteral("S"));
    EXPECT_TRUE(f.Text1->locked());
    f.CmdRegistra_Click();

    EXPECT_TRUE(scriptedUi().messages().empty()) << scriptedUi().messageTexts().join('\n').toStdString();
    // The inner SELECT fixes the order in which the rows are joined. ifnull is needed because
    // joining a null with || makes the whole piece null, and group_concat would then skip the row.
    // The '-' beside 001 proves that only the picked code was rewritten.
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(Tab_Codice || ':' || Tab_Descrizione || ':' || Tab_Interno || ':' "
                                   "|| ifnull(Tab_CodOper, '-'), ' ') FROM (SELECT * FROM Tab_TipoUtenza ORDER BY 1)")),
              QStringLiteral("001:PRIVATO:N:- 002:UFFICIO INTERNO:S:OPER9"));
    EXPECT_EQ(griglia(f).value(2), QStringLiteral("002|UFFICIO INTERNO|S"));
}

TEST_F(FrmCodiciTest, TypedAndPastedTextKeepsOnlyCapitalsDigitsAndBlanks)
{
    frmCodici& f = apri();
    f.show();
    QApplication::setActiveWindow(&f);
    scegli(f, QStringLiteral("R001"));
    f.CmdInsCodici_Click();

    // The apostrophe and the hyphen are dropped and the letter is raised, leaving A1.
    digita(f.Text1, QStringLiteral("a'1-"));
    EXPECT_EQ(f.Text1->text(), QStringLiteral("A1"));
    digita(f.Text2, QStringLiteral("nota è"));
    // Typing "nota è" leaves "NOTA " if the accented letter is refused, and the backspace then
    // removes the blank. Had the letter been kept, the blank would still be there. It also shows
    // that the filter lets an editing key through although its text is a control character.
    premiTasto(f.Text2, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    EXPECT_EQ(f.Text2->text(), QStringLiteral("NOTA"));

    // Pasted with the keyboard and from the clipboard: the same rule, the cursor after it.
    QGuiApplication::clipboard()->setText(QStringLiteral(" l'ufficio, più' 2"));
    f.Text2->setFocus();
    // Moves the cursor to the end without selecting, so the paste is added after NOTA instead of
    // replacing it. The comma, both apostrophes and the accented letter fall out of the clipboard
    // text, and the blanks remain.
    f.Text2->end(false);
    premiTasto(f.Text2, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    EXPECT_EQ(f.Text2->text(), QStringLiteral("NOTA LUFFICIO PI 2"));
    EXPECT_EQ(f.Text2->cursorPosition(), f.Text2->text().size());
    f.Text1->clear();
    // The code of a document type takes three characters. The clipboard is first cut to " l'" and
    // then loses the apostrophe, giving " L". Filtering before cutting would have given " LU".
    f.Text1->paste();
    EXPECT_EQ(f.Text1->text(), QStringLiteral(" L")) << "cut to the field's length, then filtered";

    // Text set by the program does not pass the filter, so the apostrophe stays in the code. The
    // count of 4 is the three seeded types plus this one, and the description is what the earlier
    // paste left in Text2.
    f.Text1->setText(QStringLiteral("Q'1"));
    f.CmdRegistra_Click();
    EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM Tab_TipoDocumento")), QStringLiteral("4"))
        << "a quote set by the program reaches the statement only as a literal";
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_Descrizione FROM Tab_TipoDocumento WHERE Tab_Codice = 'Q''1'")),
              QStringLiteral("NOTA LUFFICIO PI 2"));
}

TEST_F(FrmCodiciTest, DeletingRefusesCodesInUseAndWhatCannotBeChecked)
{
    // The order of the cases matters. The same row is first kept because the count could not be
    // read and then deleted when it could, so the failing case must come first. Each kind thus
    // shows a refusal for use, a refusal for doubt and a plain deletion.
    const struct {
        const char* name;
        QString chiave;
        int riga;
        bool letturaFallita;
        QStringList messaggi;
        QString conta;      // a statement counting the code's row afterwards
        QString rimasti;    // its answer
    } casi[] = {
        {"document type in use", "R001", 1, false,
         {codici::MsgConferma, codici::MsgTipoDocumentoInUso},
         "SELECT count(*) FROM Tab_TipoDocumento WHERE Tab_Codice = 'LET'", "1"},
        {"document type, count not read", "R001", 2, true,
         {codici::MsgConferma, codici::MsgErroreLettura},
         "SELECT count(*) FROM Tab_TipoDocumento WHERE Tab_Codice = 'DEL'", "1"},
        {"document type not in use", "R001", 2, false, {codici::MsgConferma},
         "SELECT count(*) FROM Tab_TipoDocumento WHERE Tab_Codice = 'DEL'", "0"},
        {"correspondent type in use", "R004", 1, false,
         {codici::MsgConferma, codici::MsgTipoUtenzaInUso},
         "SELECT count(*) FROM Tab_TipoUtenza WHERE Tab_Codice = '001'", "1"},
        {"correspondent type, count not read", "R004", 2, true,
         {codici::MsgConferma, codici::MsgErroreLettura},
         "SELECT count(*) FROM Tab_TipoUtenza WHERE Tab_Codice = '002'", "1"},
        {"correspondent type not in use", "R004", 2, false, {codici::MsgConferma},
         "SELECT count(*) FROM Tab_TipoUtenza WHERE Tab_Codice = '002'", "0"},
        {"region, count not read", "R006", 3, true, {codici::MsgConferma, codici::MsgErroreLettura},
         "SELECT count(*) FROM Tab_Regioni WHERE Reg_Codreg = 'XX'", "1"},
    };
    frmCodici& f = apri();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        test::resetScriptedUi();
        *rifiuta = [fallisce = c.letturaFallita](int codice, const Variant& p) {
            // Refuses only statements that contain COUNT(*), and only in the cases that ask for
            // it, so the reads that fill the grid still succeed. The flag is captured as a copy,
            // which frees the hook from the loop variable: it is still installed when the grid is
            // read after the loop.
            return fallisce && codice == 110 && p.at(p.lbound() + 1).text().contains(QStringLiteral("COUNT(*)"));
        };
        scegli(f, c.chiave);
        doppioClic(f, c.riga);
        scriptedUi().queueAnswer(ui::Answer::Yes);
        f.CmdCancella_Click();
        EXPECT_EQ(scriptedUi().messageTexts(), c.messaggi);
        // The question always comes first, with the critical icon. A second message is critical
        // when the check could not be read and informative when the code is simply in use.
        EXPECT_EQ(scriptedUi().messages().at(0).icon, ui::Icon::Critical);
        if (c.messaggi.size() > 1) {
            EXPECT_EQ(scriptedUi().messages().at(1).icon,
                      c.letturaFallita ? ui::Icon::Critical : ui::Icon::Information);
        }
        EXPECT_EQ(leggi(c.conta), c.rimasti);
        const bool cancellato = c.rimasti == u"0";
        // Only a deletion closes the detail. After a refusal it stays open, and the test must
        // cancel it before the next table is picked.
        EXPECT_EQ(f.Frame2->isHidden(), cancellato);
        if (!cancellato)
            f.CmdAnnulla_Click();
    }
    scegli(f, QStringLiteral("R001"));
    EXPECT_EQ(griglia(f), (QStringList{"Codice|Descrizione", "LET|LETTERA", "FAT|FATTURA"}));
}

TEST_F(FrmCodiciTest, EveryTableKeepsTheCodesOtherRowsName)
{
    // Each use is recorded the way its table names the code. The municipality names its province
    // by the abbreviation XK, not by code 001. The new province names region 7 as a number, which
    // must match code '07'. The area names region 'XX ' with a trailing blank, which must still
    // count as XX.
    for (const char* sql : {
             "INSERT INTO Tab_Tabelle (Tab_Codice, Tab_NomeTabella, Tab_Descrizione) VALUES (3, 'TAB_MOTIVO_REGTEMP', 'Motivi')",
             "INSERT INTO Tab_Motivo_RegTemp (Tab_Codice, Tab_Descrizione) VALUES ('M1', 'GUASTO'), ('M2', 'SCIOPERO')",
             "INSERT INTO Tab_SessioniEmergenza (ses_Ente, ses_AnnoRegistro, ses_TipoRegistro, ses_IDRegistro, "
             "ses_NumeroRegistro, ses_progr, Tab_Motivo) VALUES ('001', '2025', 'T', 'PC01', 1, 1, 'M1')",
             "INSERT INTO Tab_Motivo_Cancella (Tab_Codice, Tab_Descrizione) VALUES ('02', 'DOPPIONE')",
             "UPDATE Tab_Protocollo SET Tab_MotivoCancellazione = '02'",
             "INSERT INTO Tab_Comuni (com_Codcom, com_Comune, com_codprov) VALUES ('X001', 'BORGO', 'XK')",
             "INSERT INTO Tab_Provincie (Prv_Codprov, Prv_Descrizione, Prv_Sigla_Auto, Prv_Codreg) VALUES "
             "('010', 'LIBERA', 'XL', 7)",
             "INSERT INTO Tab_Enti (Ente_Codice, Ente_Codice_Regione) VALUES ('001', 'XX ')",
         })
        esegui(QString::fromUtf8(sql));
    // Row numbers refer to the grid after the additions above: row 2 of the cancellation reasons
    // is 02, and rows 2 and 3 of the regions are 07 and XX. The unused codes M2 and 009 show that
    // the check looks at the code picked and does not block the whole table.
    const struct {
        const char* name;
        QString chiave;
        int riga;
        QString messaggio; // empty: deleted
        QString conta;
    } casi[] = {
        {"cancellation reason of a registration", "R002", 2, codici::MsgMotivoCancellaInUso,
         "SELECT count(*) FROM Tab_Motivo_Cancella WHERE Tab_Codice = '02'"},
        {"emergency reason of a session", "R003", 1, codici::MsgMotivoRegTempInUso,
         "SELECT count(*) FROM Tab_Motivo_RegTemp WHERE Tab_Codice = 'M1'"},
        {"emergency reason of no session", "R003", 2, {},
         "SELECT count(*) FROM Tab_Motivo_RegTemp WHERE Tab_Codice = 'M2'"},
        {"province of a municipality", "R005", 1, codici::MsgProvinciaInUso,
         "SELECT count(*) FROM Tab_Provincie WHERE Prv_Codprov = '001'"},
        {"province of no municipality", "R005", 2, {},
         "SELECT count(*) FROM Tab_Provincie WHERE Prv_Codprov = '009'"},
        {"region of a province", "R006", 2, codici::MsgRegioneInUso,
         "SELECT count(*) FROM Tab_Regioni WHERE Reg_Codreg = '07'"},
        {"region of an area", "R006", 3, codici::MsgRegioneInUso,
         "SELECT count(*) FROM Tab_Regioni WHERE Reg_Codreg = 'XX'"},
    };
    frmCodici& f = apri();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        test::resetScriptedUi();
        scegli(f, c.chiave);
        doppioClic(f, c.riga);
        scriptedUi().queueAnswer(ui::Answer::Yes);
        f.CmdCancella_Click();
        // The question is expected in every case, and a refusal follows it only when the code is
        // in use.
        QStringList attesi{codici::MsgConferma};
        if (!c.messaggio.isEmpty())
            attesi << c.messaggio;
        EXPECT_EQ(scriptedUi().messageTexts(), attesi);
        EXPECT_EQ(leggi(c.conta), c.messaggio.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
        if (!c.messaggio.isEmpty())
            f.CmdAnnulla_Click();
    }
}

TEST_F(FrmCodiciTest, DeletingTheLastCodeEmptiesTheGridAndANoKeepsIt)
{
    frmCodici& f = apri();
    scegli(f, QStringLiteral("R002"));
    doppioClic(f, 1);
    scriptedUi().queueAnswer(ui::Answer::No);
    f.CmdCancella_Click();
    // After a No nothing is written and the detail stays open, so the second attempt can press the
    // button again without picking the row.
    EXPECT_EQ(scritture(), 0);
    EXPECT_FALSE(f.Frame2->isHidden());

    scriptedUi().queueAnswer(ui::Answer::Yes);
    f.CmdCancella_Click();
    EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM Tab_Motivo_Cancella")), QStringLiteral("0"));
    // Joining all the rows and removing the separators leaves only cell texts, so an empty result
    // means the headings are blank too.
    EXPECT_TRUE(griglia(f).join(QString()).remove(u'|').isEmpty()) << "texts emptied, shape kept";
    EXPECT_TRUE(f.Frame2->isHidden());
    EXPECT_FALSE(f.NuovoCodice);
}

TEST_F(FrmCodiciTest, AFailedWriteKeepsTheDetailOpenForAnotherTry)
{
    frmCodici& f = apri();
    scegli(f, QStringLiteral("R001"));
    // Another workstation adds the same code after the grid was read.
    esegui(QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('CIR', 'ALTRUI')"));
    f.CmdInsCodici_Click();
    f.Text1->setText(QStringLiteral("CIR"));
    f.Text2->setText(QStringLiteral("CIRCOLARE"));
    // The duplicate check compares with the grid, which was read before CIR existed. The code
    // therefore passes it, and the refusal comes from the insert itself.
    f.CmdRegistra_Click();

    // The table writer reports the refusal itself; the form adds nothing.
    ASSERT_FALSE(scriptedUi().messages().empty());
    for (const QString& m : scriptedUi().messageTexts())
        EXPECT_TRUE(m.startsWith(QStringLiteral("Errore Server "))) << m.toStdString();
    EXPECT_TRUE(f.NuovoCodice);
    EXPECT_FALSE(f.Frame2->isHidden());
    EXPECT_EQ(f.Text2->text(), QStringLiteral("CIRCOLARE"));
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_Descrizione FROM Tab_TipoDocumento WHERE Tab_Codice = 'CIR'")),
              QStringLiteral("ALTRUI"));
}

TEST_F(FrmCodiciTest, ThePrintButtonPrintsTheGridUnderItsCaption)
{
    const QString pdf = dir.file(QStringLiteral("codici.pdf"));
    // Installs a factory that the print code calls for its printer. The path is captured by copy
    // because the call comes later, and the new printer is handed over to the caller. Writing to a
    // PDF makes the printed text readable afterwards.
    core::impostaStampanteListati([pdf] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setOutputFileName(pdf);
        return p;
    });
    frmCodici& f = apri();
    scegli(f, QStringLiteral("R005"));
    f.CmdStampaTabella_Click();
    // Takes the factory out again, so that later tests do not print into this test's file.
    core::impostaStampanteListati({});

    EXPECT_TRUE(scriptedUi().messages().empty()) << scriptedUi().messageTexts().join('\n').toStdString();
    const QStringList pagine = test::pdfPages(pdf);
    ASSERT_EQ(pagine.size(), 1);
    QStringList righe;
    // Gaps between columns are reduced to single blanks, so the comparison covers the texts and
    // their order, not the exact positions on the page.
    for (const QString& r : test::nonEmptyLines(pagine.at(0)))
        righe << r.simplified();
    EXPECT_EQ(righe, (QStringList{"Elenco codici della tabella 'Province'", "Codice Descrizione Sigla Regione",
                                  "001 VALDORIA XK 1", "009 ORFANA XO 3"}));
}

TEST_F(FrmCodiciTest, EsciClosesTheWindow)
{
    frmCodici& f = apri();
    scegli(f, QStringLiteral("R001"));
    f.CmdEsci_Click();
    // The host is asked instead of the form, which must not be used once it has closed.
    EXPECT_TRUE(host.children().isEmpty());
}

} // namespace test_frmcodici
} // namespace velmo::addressbook
