// The act-linking search: the statement by level, the list with its marks and mask, the
// code fields with their level limits, the detail shown from a click, the criteria kept
// across "CERCA" and "ANNULLA", and the button bar.

#include "ricerca_fixture.h"

#include "search/frmricercaprot.h"
#include "search/ricercaprot_regole.h"
#include "support/controlli.h"

using namespace velmo;
using namespace velmo::search;
using namespace velmo::test;

namespace frmricercaprot {

// Fixture for the act-linking window: each test runs on the shared register plus two linked acts.
// It opens the window through the host and drives it by calling the toolbar, button and key
// handlers directly, then reads back the list, the fields and the messages.
class RicercaAtti : public RicercaFixture {
protected:
    // Both acts, DEL 12 and DET 7, hang from registration 20250000103. With two matches for one
    // registration, a search that repeated rows per act would list it twice; RowsByLevel expects
    // it once, marked "SI".
    void SetUp() override
    {
        RicercaFixture::SetUp();
        esegui(R"(
INSERT INTO Tab_DocumentiCollegati (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_TipoDocumento,
    Tab_NumeroDocumento, Tab_DataDocumento, Tab_Oggetto, Tab_UfficioProprietario, Tab_Note, Tab_Codoper, Tab_Datoper,
    Tab_DipartProprietario)
VALUES ('001', 'E', '20250000103', 'DEL', '12', '2025-03-01 00:00:00', 'Delibera', 'PERS', '', 'OPER8',
    '2025-03-02 00:00:00', 'AMM'),
    ('001', 'E', '20250000103', 'DET', '7', '2025-03-01 00:00:00', 'Determina', 'PERS', '', 'OPER8',
    '2025-03-02 00:00:00', 'AMM');
)");
    }
    // The tag is set before the window is shown, and it decides whether button 4 appears: visible
    // with the default "X", hidden with an empty tag. Ownership passes to the host, so callers
    // hold only a reference and close the window with Unload.
    FrmRicercaProt& apriAtti(const QString& tag = QStringLiteral("X"))
    {
        std::unique_ptr<ui::Form> f = ui::createForm(NomeFrmRicercaProt);
        if (!f)
            throw std::runtime_error("FrmRicercaProt not opened");
        f->setTag(tag);
        auto* r = dynamic_cast<FrmRicercaProt*>(host.showChild(std::move(f)));
        return *r;
    }
    // The registration numbers in list order. List items count from 1, and subitem 1 is the second
    // column, after the type.
    static QStringList elenco(const ui::ListView* l)
    {
        QStringList out;
        for (int i = 1; i <= l->listItems().count(); ++i)
            out << l->listItems().item(i)->subItem(1);
        return out;
    }
    // Calls the handler as if Return had been pressed, without a key event through the widget. The
    // key needs a named variable because handlers take it by reference; the field parameter only
    // makes the call readable.
    static void invio(ui::TextBox* campo, FrmRicercaProt& f, void (FrmRicercaProt::*gestore)(int&))
    {
        int k = ui::key::Return;
        (f.*gestore)(k);
        (void)campo;
    }
};

// An operator of department AMM and office RAG whose code follows the level: chi(8) is OPER8. The
// expected level clauses below are built on these values.
OperatoreAtti chi(int livello)
{
    return {QStringLiteral("001"), QStringLiteral("OPER") + QString::number(livello), QStringLiteral("AMM"),
            QStringLiteral("RAG"), livello};
}

} // namespace frmricercaprot

using namespace frmricercaprot;

// The statement: every criterion, typed quotes kept inside their literal, the level
// clauses; the component criterion is the component's operator, once.
TEST(RicercaAttiRegole, Statement)
{
    CriteriAtti c;
    // Outgoing must be asked for: the second set of criteria leaves this field alone and its
    // statement asks for type 'E'.
    c.entrata = false;
    c.dataProtocollo = QDate(2004, 3, 15);
    c.confrontoProtocollo = ">=";
    c.dataRicezione = QDate(2004, 3, 1);
    // Text that is not a plain comparison does not reach the statement: the expected clause for
    // this date uses "=".
    c.confrontoRicezione = "<> 1 OR 1=1";
    // The correspondent is compared as a bare number: the blank, the leading zeros and the
    // trailing letter go, leaving 42.
    c.corrispondente = " 0042x";
    c.tipoDocumento = "L'T";
    // The component is a progressive within the office chosen on the next line, so the statement
    // turns it into a subquery for that office's user number 2.
    c.componente = "2";
    c.ufficio = "RAG";
    c.dipartimento = "AMM";
    // The quote is doubled for the literal and "[" becomes "[[]", which Like reads as a plain
    // bracket, not as the start of a character set.
    c.oggetto = "l'esito [1]";
    const QString sql = istruzioneRicercaAtti(c, chi(9));
    EXPECT_TRUE(sql.startsWith("SELECT Distinct top 500 Tab_Protocollo.Tab_TipoProtocollo,"));
    // Taking the section from 1 onwards keeps everything after the first WHERE, including the one
    // inside the component subquery. At level 9 the chosen department and office are plain
    // equalities, with no clause tied to the operator.
    EXPECT_EQ(sql.section("WHERE ", 1),
              "Tab_Protocollo.Tab_Ente='001'   and Tab_Protocollo.Tab_TipoProtocollo='U'"
              " and Tab_Protocollo.Tab_DataProtocollo >=#03/15/2004# and Tab_Protocollo.Tab_DataRicezione =#03/01/2004#"
              " and Tab_Protocollo.Tab_Intestatario=42 and Tab_Protocollo.Tab_Tipologia='L''T'"
              " and Tab_Protocollo.Tab_CodiceOpeReg IN (SELECT Tab_IdUser FROM Tab_UfficiComponenti WHERE "
              "Tab_UfficiComponenti.Tab_Ente='001' and Tab_UfficiComponenti.Tab_Ufficio='RAG' and "
              "Tab_UfficiComponenti.Tab_Progressivo=2)"
              " and Tab_Protocollo.Tab_Oggetto Like '*l''esito [[]1]*'"
              " and Tab_Protocollo.Tab_SedeRicezione='AMM' and Tab_Protocollo.Tab_UfficioRegistrazione='RAG'"
              " ORDER BY Tab_Protocollo.Tab_NumeroProtocollo DESC");

    // Department and office differ from the operator's own, which shows what each level honours:
    // level 8 keeps the chosen office IGIEN but not SAN, while 7 and below ignore both choices.
    CriteriAtti v;
    v.dipartimento = "SAN";
    v.ufficio = "IGIEN";
    // The operator's own registrations stay reachable even when they lie outside the department or
    // office, hence the OR on the operator code.
    const QString dip = " and (Tab_Protocollo.Tab_SedeRicezione='AMM' OR Tab_Protocollo.Tab_CodiceOpeReg='OPER%1') ";
    const QString uff = " and (Tab_Protocollo.Tab_UfficioRegistrazione='RAG' OR Tab_Protocollo.Tab_CodiceOpeReg='OPER%1') ";
    struct Caso {
        int livello;
        QString coda;
    } casi[] = {
        {8, dip.arg(8) + " and Tab_Protocollo.Tab_UfficioRegistrazione='IGIEN'"},
        {7, dip.arg(7) + uff.arg(7)},
        {6, dip.arg(6) + uff.arg(6) + " and Tab_Protocollo.Tab_CodiceOpeReg='OPER6'"},
        {3, dip.arg(3) + uff.arg(3) + " and Tab_Protocollo.Tab_CodiceOpeReg='OPER3'"},
    };
    // Only the text after the type clause is compared, so each case states just what its level
    // adds. Level 3 gets the same clauses as level 6.
    for (const Caso& k : casi)
        EXPECT_EQ(istruzioneRicercaAtti(v, chi(k.livello)).section("Tab_TipoProtocollo='E'", 1),
                  k.coda + " ORDER BY Tab_Protocollo.Tab_NumeroProtocollo DESC")
            << k.livello;
    // Leading blanks are skipped and digits read until something else comes; a text that does not
    // start with a number, or an empty one, gives 0.
    EXPECT_EQ(numeroIniziale("  0042"), 42);
    EXPECT_EQ(numeroIniziale("x42"), 0);
    EXPECT_EQ(numeroIniziale(""), 0);
}

// Criteria x levels on the register: the rows each level finds, the acts marked once, the
// cancelled row red, the private subject masked for any right but "S".
TEST_F(RicercaAtti, RowsByLevel)
{
    // Expected numbers run from the highest down, as the statement orders them. R1 is found at
    // levels 6 and 9 but not at 7 or 8.
    struct Caso {
        int livello;
        bool uscita;
        QStringList attesi;
    } casi[] = {
        {9, false, {"20250000106", R5, R3, R1}},
        {9, true, {R4, R2}},
        {8, false, {R3}},
        {8, true, {R2}},
        {7, true, {R2}},
        {7, false, {}},
        {6, false, {R1}},
    };
    for (const Caso& k : casi) {
        operatore(k.livello);
        auto& f = apriAtti();
        // The window opens on incoming registrations, so only the outgoing cases touch the option.
        if (k.uscita)
            f.OptTipoProtocollo(1)->setValue(true);
        f.ELABORATBAR("CERCA");
        EXPECT_EQ(elenco(f.LwProtocolli), k.attesi) << k.livello << (k.uscita ? " U" : " E");
        f.Unload();
    }
    operatore(9);
    auto& f = apriAtti();
    test::chiedeLaLarghezzaDegliElenchi(f);
    f.ELABORATBAR("CERCA");
    ASSERT_EQ(f.LwProtocolli->listItems().count(), 4);
    // Rows 3 and 4 are R3 and R1: the first has the linked acts and is cancelled, so it reads "SI"
    // in red; the other has none and is active, so "NO" in blue.
    EXPECT_EQ(riga(*f.LwProtocolli, 3), "E|20250000103|12/03/2025|12/03/2025|FATTURA ACQUA|SI");
    EXPECT_EQ(riga(*f.LwProtocolli, 4), "E|20250000101|10/03/2025|09/03/2025|RICHIESTA DELL'ASSISTITO|NO");
    EXPECT_EQ(f.LwProtocolli->listItems().item(3)->data(0, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(f.LwProtocolli->listItems().item(4)->data(0, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 192));
    f.Unload();
    // A subject no column can hold is refused by its field before any read.
    resetScriptedUi();
    auto& n = apriAtti();
    // Added as a QChar, the null becomes an eighth character of the text instead of ending it.
    n.Oggetto->setText(QStringLiteral("FATTURA") + QChar(0));
    n.ELABORATBAR("CERCA");
    EXPECT_EQ(scriptedUi().messageTexts(),
              QStringList{QStringLiteral("Il campo Oggetto contiene un carattere nullo (NUL), che non si può cercare")});
    EXPECT_EQ(n.LwProtocolli->listItems().count(), 0);
    n.Unload();
    // An empty right masks here just like "N", whereas the other search window shows the same
    // subject in clear for it.
    for (const char* privacy : {"N", "", "S"}) {
        operatore(9);
        core::gOperatore.AbilPrivacy = QString::fromLatin1(privacy);
        auto& g = apriAtti();
        g.OptTipoProtocollo(1)->setValue(true);
        g.ELABORATBAR("CERCA");
        // At level 9 the outgoing list is R4, R2, so item 2 is the private one; subitem 4 is the
        // subject.
        EXPECT_EQ(g.LwProtocolli->listItems().item(2)->subItem(4),
                  *privacy == 'S' ? QString("ESITO DEL RICOVERO") : QString(39, u'*'))
            << privacy;
        g.Unload();
    }
}

// "CERCA" shows the first row at once, read-only, ticked, with the keys of the results;
// "ANNULLA" brings back the criteria typed before, the comparisons on "=".
TEST_F(RicercaAtti, SearchAndBack)
{
    auto& f = apriAtti();
    EXPECT_FALSE(f.btnTB(4)->isHidden());
    EXPECT_EQ(f.toolbarKeysText(), "ESCI;CERCA");
    f.Oggetto->setText("SCONTO");
    f.cmbOperatori(1)->setText(">=");
    f.DataProtocollo->setText("01/01/2025");
    f.ELABORATBAR("CERCA");
    EXPECT_EQ(f.toolbarKeysText(), "ESCI;ANNULLA");
    EXPECT_EQ(elenco(f.LwProtocolli), QStringList{R5});
    // The same fields serve as criteria and as detail. After the search they hold the found
    // registration, so they are locked until "ANNULLA".
    EXPECT_FALSE(f.PicCampi->isEnabled());
    EXPECT_EQ(f.lblNumeroProtocollo->caption(), R5);
    // The typed 01/01/2025 has given way to the date of R5; the typed value must be kept elsewhere
    // to come back below.
    EXPECT_EQ(f.DataProtocollo->text(), "14/03/2025");
    EXPECT_EQ(f.CodiceMitDest->text(), "3");
    EXPECT_EQ(f.DescMitDest->caption(), "VERDI GIUSEPPE");
    EXPECT_EQ(f.CodTipoDoc->text(), "LET");
    EXPECT_EQ(f.DescTipoDoc->caption(), "Lettera");
    EXPECT_EQ(f.CodSedeRic->text(), "SAN");
    EXPECT_EQ(f.DescSedeRic->caption(), "Dipartimento di Prevenzione");
    EXPECT_EQ(f.DescUfficio->caption(), "Igiene Pubblica");
    EXPECT_EQ(f.StatoProto->caption(), "A T T I V O");
    EXPECT_TRUE(f.LwProtocolli->listItems().item(1)->checked());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(f.btnTB(i)->isEnabled()) << i;

    f.ELABORATBAR("ANNULLA");
    EXPECT_EQ(f.toolbarKeysText(), "ESCI;CERCA");
    EXPECT_TRUE(f.PicCampi->isEnabled());
    EXPECT_EQ(f.Oggetto->text(), "SCONTO");
    EXPECT_EQ(f.DataProtocollo->text(), "01/01/2025");
    // The comparison is not restored with the date: ">=" was chosen, and a new search would now
    // ask for that exact day.
    EXPECT_EQ(f.cmbOperatori(1)->text(), "=");
    // The correspondent was never typed, so the "3" shown with the detail must not remain as a
    // criterion.
    EXPECT_EQ(f.CodiceMitDest->text(), "");
    EXPECT_EQ(f.LwProtocolli->listItems().count(), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(f.btnTB(i)->isEnabled()) << i;
    EXPECT_TRUE(dialoghi.messages().empty()) << dialoghi.messageTexts().join('\n').toStdString();
}

// The code fields: by code, by the beginning of the description, a pick list when several
// match; the level limits of department, office and component.
TEST_F(RicercaAtti, CodeFields)
{
    operatore(8);
    auto& f = apriAtti();
    // One small letter is enough: matching ignores case and takes the beginning, so two types
    // qualify and the pick list opens.
    f.CodTipoDoc->setText("d");
    invio(f.CodTipoDoc, f, &FrmRicercaProt::CodTipoDoc_KeyPress);
    EXPECT_FALSE(f.ListDecod->isHidden());
    EXPECT_EQ(f.ListDecod->listCount(), 2); // Delibera, Determinazione
    // The index counts from 0, so 1 is the second entry, DET.
    f.ListDecod->setListIndex(1);
    f.ListDecod_DblClick();
    EXPECT_TRUE(f.ListDecod->isHidden());
    EXPECT_EQ(f.CodTipoDoc->text(), "DET");

    // Level 8: another department is not found; the own one is, and every office of it.
    f.CodSedeRic->setText("SAN");
    invio(f.CodSedeRic, f, &FrmRicercaProt::CodSedeRic_KeyPress);
    EXPECT_EQ(f.CodSedeRic->text(), "");
    f.CodSedeRic->setText("AMM");
    invio(f.CodSedeRic, f, &FrmRicercaProt::CodSedeRic_KeyPress);
    EXPECT_EQ(f.DescSedeRic->caption(), "Dipartimento Amministrativo");
    // Return on an empty office field offers the offices of the department just chosen; leaving
    // the list without a pick leaves the field empty.
    f.CodUfficio->setText("");
    invio(f.CodUfficio, f, &FrmRicercaProt::CodUfficio_KeyPress);
    EXPECT_EQ(f.ListDecod->listCount(), 2);
    f.ListDecod_LostFocus();
    EXPECT_EQ(f.CodUfficio->text(), "");

    // The component: its progressive within the office; level 6 does nothing.
    f.CodUfficio->setText("RAG");
    invio(f.CodUfficio, f, &FrmRicercaProt::CodUfficio_KeyPress);
    f.CodOperatore->setText("1");
    invio(f.CodOperatore, f, &FrmRicercaProt::CodOperatore_KeyPress);
    EXPECT_EQ(f.DescOperatore->caption(), "Conti Marco");
    // The level changes while the window is open, so the handler has to read it at each key. The
    // unknown "9" staying beside the old description shows that no lookup ran.
    core::gOperatore.Livello = 6;
    f.CodOperatore->setText("9");
    invio(f.CodOperatore, f, &FrmRicercaProt::CodOperatore_KeyPress);
    EXPECT_EQ(f.CodOperatore->text(), "9");
    EXPECT_EQ(f.DescOperatore->caption(), "Conti Marco");

    // A typed quote stays inside its literal: nothing found, nothing broken.
    f.CodiceMitDest->setText("D'AN");
    invio(f.CodiceMitDest, f, &FrmRicercaProt::CodiceMitDest_KeyPress);
    // The beginning "D'AN" leads to one correspondent, whose code and name are filled in at once,
    // without a pick.
    EXPECT_EQ(f.CodiceMitDest->text(), "901");
    EXPECT_EQ(f.DescMitDest->caption(), "D'ANGELO 50% SRL");
    EXPECT_TRUE(dialoghi.messages().empty()) << dialoghi.messageTexts().join('\n').toStdString();
}

// A pick from the list writes the first 30 characters of a structure name into the label.
TEST_F(RicercaAtti, PickedStructureNameIsCut)
{
    esegui(QStringLiteral("INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione, "
                          "Dipa_Chiuso) VALUES ('001', 'TEC', 'Dipartimento Tecnico Patrimonio e Manutenzioni', 'NO')"));
    // Level 9 is needed because level 8 finds no department but its own.
    operatore(9);
    auto& f = apriAtti();
    f.CodSedeRic->setText("Dipartimento");
    invio(f.CodSedeRic, f, &FrmRicercaProt::CodSedeRic_KeyPress);
    ASSERT_FALSE(f.ListDecod->isHidden());
    // The entry is found by its code, so the test does not depend on the list order; -1 stops it
    // before a selection is made.
    int tec = -1;
    for (int i = 0; i < f.ListDecod->listCount(); ++i)
        if (f.ListDecod->list(i).startsWith("TEC"))
            tec = i;
    ASSERT_GE(tec, 0);
    f.ListDecod->setListIndex(tec);
    f.ListDecod_DblClick();
    EXPECT_EQ(f.CodSedeRic->text(), "TEC");
    // Thirty characters end inside the third word: "Dipartimento Tecnico Patrimoni".
    EXPECT_EQ(f.DescSedeRic->caption(), QStringLiteral("Dipartimento Tecnico Patrimonio e Manutenzioni").left(30));
}

// The detail of a private registration for an operator without the right; the button bar.
TEST_F(RicercaAtti, DetailMaskAndButtons)
{
    operatore(7);
    auto& f = apriAtti();
    f.OptTipoProtocollo(1)->setValue(true);
    f.ELABORATBAR("CERCA");
    ASSERT_EQ(elenco(f.LwProtocolli), QStringList{R2});
    EXPECT_EQ(f.Label(6)->caption(), "Destinatario");
    EXPECT_EQ(f.DescMitDest->caption(), QString(42, u'*'));
    EXPECT_EQ(f.Oggetto->text(), QString(66, u'*'));
    // The correspondent's code is blanked as well, since it would identify the masked name.
    EXPECT_EQ(f.CodiceMitDest->text(), "");
    f.btnTB_Click(3);
    EXPECT_EQ(dialoghi.messageTexts(), QStringList{ricercaprot::MsgRiservato});

    QStringList visti;
    // The callback is queued before the click because the window opens modally: its values can be
    // read only while it is open.
    dialoghi.queueModal([&](QWidget& w) {
        auto& form = static_cast<ui::Form&>(w);
        visti << form.member("ProtocolloScelto").toString() + "|" + form.member("OggettoScelto").toString();
    });
    f.btnTB_Click(0);
    // The subject handed over carries the 39 asterisks of the list row, not the 66 of the detail
    // field.
    EXPECT_EQ(visti, QStringList{"U-20250000102|" + QString(39, u'*')});

    f.btnTB_Click(2);
    EXPECT_TRUE(f.lswIter->isHidden()) << "no movement";
    f.Unload();

    operatore(9);
    auto& g = apriAtti(QString());
    EXPECT_TRUE(g.btnTB(4)->isHidden());
    g.ELABORATBAR("CERCA");
    // Selecting a row from code is followed by an explicit call of the click handler, which loads
    // the detail. Item 4 is R1, the registration with movements.
    g.LwProtocolli->setSelectedItem(g.LwProtocolli->listItems().item(4));
    g.LwProtocolli_Click();
    EXPECT_EQ(g.lblNumeroProtocollo->caption(), R1);
    g.btnTB_Click(2);
    ASSERT_FALSE(g.lswIter->isHidden());
    ASSERT_EQ(g.lswIter->listItems().count(), 3);
    EXPECT_EQ(g.lswIter->listItems().item(2)->subItem(1), "                   a:");
    // The same button closes the iter list when it is already shown.
    g.btnTB_Click(2);
    EXPECT_TRUE(g.lswIter->isHidden());
}
