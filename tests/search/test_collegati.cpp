// The linking panel of the act-linking search: the acts of a registration listed, added,
// loaded, rewritten and removed in Tab_DocumentiCollegati through the generic data server;
// the checks of an act; quotes that cannot widen a removal; a cancelled registration read
// only; the same act added by two workstations at once.

#include "ricerca_fixture.h"

#include "search/collegati_regole.h"
#include "search/frmricercaprot.h"

#include <QProcess>

using namespace velmo;
using namespace velmo::search;
using namespace velmo::test;

namespace test_collegati {

// The tests drive the linking panel through the form's own handlers on a seeded database and then
// check both what the panel shows and what the table holds. A test starts with pannello, which
// searches, selects a registration and opens the panel; compila types an act or carica loads a
// listed one, and Bottoni_Click saves, removes or clears it. Results are read from the list with
// atti and from Tab_DocumentiCollegati with righe or valore. The database, the scripted dialogs
// and the hook that runs before a server call come from the base fixture, so answers must be
// queued and hooks set before the click that uses them.
class Collegati : public RicercaFixture {
protected:
    void SetUp() override
    {
        // The base set-up must run first: it creates the database that esegui writes to and
        // replaces the demo registrations with R1 to R6.
        RicercaFixture::SetUp();
        // R3, the cancelled registration, gets one act and R1 gets two. One of R1's has type XXX,
        // which the list leaves out, so a test that opens R1 starts from one visible row but two
        // stored ones.
        esegui(R"(
INSERT INTO Tab_DocumentiCollegati (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_TipoDocumento,
    Tab_NumeroDocumento, Tab_DataDocumento, Tab_Oggetto, Tab_UfficioProprietario, Tab_Note, Tab_Codoper, Tab_Datoper,
    Tab_DipartProprietario)
VALUES ('001', 'E', '20250000103', 'DEL', '12', '2025-03-01 00:00:00', 'Delibera', 'PERS', '', 'OPER8',
    '2025-03-02 00:00:00', 'AMM'),
    ('001', 'E', '20250000101', 'DET', '7', '2025-03-01 00:00:00', 'Determina di spesa', 'PERS', 'urgente', 'OPER8',
    '2025-03-02 00:00:00', 'AMM'),
    ('001', 'E', '20250000101', 'XXX', '1', '2025-03-01 00:00:00', 'Tipo sparito', 'PERS', '', 'OPER8',
    '2025-03-02 00:00:00', 'AMM');
)");
    }
    // The search opened from the menu, the registration `numero` shown, the panel opened.
    FrmRicercaProt& pannello(const QString& numero)
    {
        // The tag is set while f still holds the form; showChild then takes ownership and leaves f
        // empty, so r is only a borrowed pointer to a form the host keeps.
        std::unique_ptr<ui::Form> f = ui::createForm(NomeFrmRicercaProt);
        f->setTag(QStringLiteral("X"));
        auto* r = dynamic_cast<FrmRicercaProt*>(host.showChild(std::move(f)));
        // The list is filled by this search, so it has to run before the loop looks for the
        // number.
        r->ELABORATBAR(QStringLiteral("CERCA"));
        for (int i = 1; i <= r->LwProtocolli->listItems().count(); ++i)
            if (r->LwProtocolli->listItems().item(i)->subItem(1) == numero) {
                // Selecting the row from code is followed by an explicit call of the click
                // handler, which is what shows the registration.
                r->LwProtocolli->setSelectedItem(r->LwProtocolli->listItems().item(i));
                r->LwProtocolli_Click();
            }
        // If the number is not listed, no row is clicked and this check reports it, rather than a
        // later one about the wrong registration.
        EXPECT_EQ(r->lblNumeroProtocollo->caption(), numero);
        r->btnTB_Click(4);
        return *r;
    }
    // One string for each listed act, in list order: type description, number and date, as in
    // "Determinazione|7|01/03/2025".
    static QStringList atti(const FrmRicercaProt& f)
    {
        QStringList out;
        for (int i = 1; i <= f.LWCollegati->listItems().count(); ++i)
            out << riga(*f.LWCollegati, i);
        return out;
    }
    // Fills the fields as typed text without sending Return, so descriptions are not looked up
    // here; the notes are left as they were.
    static void compila(FrmRicercaProt& f, const char* tipo, const char* numero, const char* data, const char* dip,
                        const char* uff, const char* oggetto)
    {
        f.C_CodTipoDoc->setText(QString::fromUtf8(tipo));
        f.NumeroDoc->setText(QString::fromUtf8(numero));
        f.DataDoc->setText(QString::fromUtf8(data));
        // The department goes in before the office because a changed department empties the office
        // field.
        f.c_Cod_Dipart->setText(QString::fromUtf8(dip));
        f.C_CodUfficio->setText(QString::fromUtf8(uff));
        f.C_Oggetto->setText(QString::fromUtf8(oggetto));
    }
    // Loads the act at position i, counted from 1 in the order currently shown; a save or removal
    // can change which act that is.
    static void carica(FrmRicercaProt& f, int i)
    {
        f.LWCollegati->setSelectedItem(f.LWCollegati->listItems().item(i));
        f.LWCollegati_DblClick();
    }
    // The stored acts that meet the condition `dove`, joined with ";", each as its columns joined
    // with "|" and its dates cut to the day. In SQLite a NULL in one of the columns makes the
    // whole row's text NULL and group_concat skips it, so a row written without an office or notes
    // would not appear; valore suits such rows.
    QString righe(const QString& dove)
    {
        return valore(QStringLiteral("SELECT group_concat(x, ';') FROM (SELECT Tab_TipoDocumento || '|' || "
                                     "Tab_NumeroDocumento || '|' || date(Tab_DataDocumento) || '|' || Tab_Oggetto || '|' || "
                                     "Tab_DipartProprietario || '|' || Tab_UfficioProprietario || '|' || Tab_Note || '|' || "
                                     "Tab_Codoper || '|' || date(Tab_Datoper) AS x FROM Tab_DocumentiCollegati WHERE ")
                      + dove + QStringLiteral(" ORDER BY 1)"));
    }
    QString valore(const QString& sql) { return querySql(db, sql); }
    QStringList messaggi() const { return dialoghi.messageTexts(); }
};

TEST(CollegatiRegole, ChiaveECampiConApiciRaddoppiati)
{
    // The number carries quotes and the type and notes carry outer spaces. In the condition the
    // spaces go and each quote is doubled, so 1' OR Tab_Ente<>' stays one literal, '1'' OR
    // Tab_Ente<>'''. The day-first date 05/03/2025 becomes the month-first literal #03/05/2025#,
    // still 5 March.
    AttoCollegato a{"001", "E", "20250000101", " DEL ", "1' OR Tab_Ente<>'", "05/03/2025", "Og'getto", "RAG", " n ", "AMM"};
    EXPECT_EQ(condizioneAtto(a).value(),
              "Tab_Ente='001' and Tab_TipoProtocollo='E' and Tab_NumeroProtocollo ='20250000101' AND "
              "Tab_TipoDocumento='DEL' AND Tab_NumeroDocumento='1'' OR Tab_Ente<>''' AND Tab_datadocumento=#03/05/2025#");
    a.data = "31/02/2025";
    // A day that does not exist gives no condition at all, rather than one that lacks the date.
    EXPECT_FALSE(condizioneAtto(a));
    a.data = "05/03/2025";
    // Here the values go as data and not as SQL text, so quotes stay single; spaces are still
    // trimmed and dates still turned month first.
    const Variant c = campiAtto(a, "OPER9", QDate(2025, 6, 10));
    ASSERT_EQ(c.ubound(1), 12); // twelve columns and the spare row
    QStringList fatti;
    for (int i = 0; i < 12; ++i)
        fatti << c.at(i, 0).text() + "=" + c.at(i, 1).text();
    EXPECT_EQ(fatti.join(u';'), "Tab_Ente=001;Tab_TipoProtocollo=E;Tab_NumeroProtocollo=20250000101;Tab_TipoDocumento=DEL;"
                                "Tab_NumeroDocumento=1' OR Tab_Ente<>';Tab_datadocumento=03/05/2025;Tab_Oggetto=Og'getto;"
                                "Tab_UfficioProprietario=RAG;Tab_note=n;Tab_Codoper=OPER9;Tab_Datoper=06/10/2025;"
                                "Tab_DipartProprietario=AMM");
    // Row 12 is the spare one and must stay empty; the columns fill rows 0 to 11.
    EXPECT_TRUE(c.at(12, 0).isEmpty());
}

// Follows one act through the panel's states: a new act on opening, a loaded act with locked
// fields, and a new act again after "Nuovo".
TEST_F(Collegati, ElencoEAttoCaricato)
{
    auto& f = pannello(R1);
    EXPECT_FALSE(f.PicCollegati->isHidden());
    EXPECT_EQ(f.Label4->caption(), QStringLiteral("Provvedimenti collegati al protocollo N. 20250000101"));
    EXPECT_EQ(f.toolbarKeysText(), "ESCI;ANNULLA");
    // An act whose type is not in the table of types is not listed.
    EXPECT_EQ(atti(f), QStringList{"Determinazione|7|01/03/2025"});
    EXPECT_EQ(f.FlagNuovo->caption(), "NUOVO");
    EXPECT_TRUE(f.Frame3->isEnabled());
    for (int i : {0, 1, 2, 3})
        EXPECT_TRUE(f.Bottoni(i)->isEnabled()) << i;

    // The row shows only type, number and date; the other fields and the descriptions beside the
    // codes are filled by the load.
    carica(f, 1);
    EXPECT_EQ(f.C_CodTipoDoc->text(), "DET");
    EXPECT_EQ(f.C_DescTipoDoc->caption(), "Determinazione");
    EXPECT_EQ(f.NumeroDoc->text(), "7");
    EXPECT_EQ(f.DataDoc->text(), "01/03/2025");
    EXPECT_EQ(f.C_Oggetto->text(), "Determina di spesa");
    EXPECT_EQ(f.Annotazioni->text(), "urgente");
    EXPECT_EQ(f.c_Cod_Dipart->text(), "AMM");
    EXPECT_EQ(f.c_descdipart->caption(), "Dipartimento Amministrativo");
    EXPECT_EQ(f.C_CodUfficio->text(), "PERS");
    EXPECT_EQ(f.C_DescUfficio->caption(), "Gestione del Personale");
    EXPECT_EQ(f.FlagNuovo->caption(), "NO");
    // Type and date are part of the condition that identifies an act, so they are locked while a
    // stored act is loaded; otherwise a save could address a different row.
    EXPECT_TRUE(f.C_CodTipoDoc->locked());
    EXPECT_TRUE(f.DataDoc->locked());

    // "Nuovo" empties and unlocks; "Esci" hides the panel, "ANNULLA" goes back to the criteria.
    f.Bottoni_Click(FrmRicercaProt::Nuovo);
    EXPECT_EQ(f.FlagNuovo->caption(), "NUOVO");
    EXPECT_FALSE(f.C_CodTipoDoc->locked());
    EXPECT_TRUE(f.C_Oggetto->text().isEmpty());
    f.Bottoni_Click(FrmRicercaProt::Esci);
    EXPECT_TRUE(f.PicCollegati->isHidden());
    // The panel is opened again so that "ANNULLA" is tried with the panel showing.
    f.btnTB_Click(4);
    f.ELABORATBAR("ANNULLA");
    EXPECT_TRUE(f.PicCollegati->isHidden());
    EXPECT_EQ(f.toolbarKeysText(), "ESCI;CERCA");
}

// Each case fills the panel and calls the check directly, so nothing is written and the cases do
// not affect one another's data.
TEST_F(Collegati, ControlliDellAtto)
{
    auto& f = pannello(R1);
    struct Caso {
        const char* nome;
        // In compila's order: type, number, date, department, office, subject.
        std::array<const char*, 6> campi;
        QStringList messaggi;
    };
    using namespace collegati;
    // The fixture pins the clock at 10/06/2025, so 11/06/2025 is the future and 10/06/2025 is
    // still accepted. An unknown department also makes its office unknown, hence two messages for
    // ZZZ. " 7 " is trimmed and meets the seeded DET 7 of 01/03/2025, while 7' is a different
    // number and passes.
    const Caso casi[] = {
        {"tutto vuoto", {"", "", "", "", "", ""}, {MsgTipo, MsgNumero, MsgData, MsgDipartimento, MsgUfficio, MsgOggetto}},
        {"data di domani", {"DEL", "1", "11/06/2025", "AMM", "RAG", "x"}, {MsgDataFutura}},
        {"31 febbraio", {"DEL", "1", "31/02/2025", "AMM", "RAG", "x"}, {MsgData}},
        {"dipartimento inesistente", {"DEL", "1", "10/06/2025", "ZZZ", "RAG", "x"}, {MsgDipartimentoInesistente, MsgUfficioInesistente}},
        {"ufficio di un altro dipartimento", {"DEL", "1", "10/06/2025", "PROT", "RAG", "x"}, {MsgUfficioInesistente}},
        {"stesso atto due volte", {"DET", " 7 ", "01/03/2025", "AMM", "RAG", "x"}, {MsgDuplicato}},
        {"apice nel numero", {"DET", "7'", "01/03/2025", "AMM", "RAG", "x"}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Forgets the previous case's dialogs, so the comparison below sees this case's alone.
        dialoghi.reset();
        f.Bottoni_Click(FrmRicercaProt::Nuovo);
        compila(f, c.campi[0], c.campi[1], c.campi[2], c.campi[3], c.campi[4], c.campi[5]);
        const bool ok = f.Ctrl_Formale();
        EXPECT_EQ(ok, c.messaggi.isEmpty());
        // All the faults of one check come in a single dialog, one to a line after the heading.
        // The future date, for example, gives the heading, MsgDataFutura and a closing line break.
        QString atteso = "ATTENZIONE \r\n";
        for (const QString& m : c.messaggi)
            atteso += m + "\r\n";
        EXPECT_EQ(messaggi(), c.messaggi.isEmpty() ? QStringList{} : QStringList{atteso});
    }
    // The department's and office's names come with the check.
    EXPECT_EQ(f.c_descdipart->caption(), "Dipartimento Amministrativo");
    // These names belong to the last case of the table, AMM and RAG; a case added after it with
    // other codes would change them.
    EXPECT_EQ(f.C_DescUfficio->caption(), "Ragioneria");
}

TEST_F(Collegati, AggiuntaRiscritturaECancellazione)
{
    auto& f = pannello(R1);
    compila(f, "DEL", "45/B", "10/06/2025", "AMM", "RAG", "Approvazione del rendiconto");
    // The outer spaces must be gone in the stored row, which reads "nota" below.
    f.Annotazioni->setText(QStringLiteral("  nota  "));
    f.Bottoni_Click(FrmRicercaProt::Registra);
    EXPECT_EQ(righe("Tab_TipoDocumento = 'DEL' AND Tab_NumeroProtocollo = '20250000101'"),
              "DEL|45/B|2025-06-10|Approvazione del rendiconto|AMM|RAG|nota|OPER9|2025-06-10");
    // The new act is listed ahead of the old one, which is why the next load takes position 1.
    EXPECT_EQ(atti(f), (QStringList{"Delibera|45/B|10/06/2025", "Determinazione|7|01/03/2025"}));
    EXPECT_EQ(f.FlagNuovo->caption(), "NUOVO");
    EXPECT_TRUE(f.NumeroDoc->text().isEmpty());

    // A loaded act saved again: the row is rewritten, its department and office too.
    carica(f, 1);
    f.C_Oggetto->setText(QStringLiteral("Rendiconto approvato"));
    f.c_Cod_Dipart->setText(QStringLiteral("PROT"));
    f.C_CodUfficio->setText(QStringLiteral("UPROT"));
    // The same button adds or rewrites, depending on whether an act is loaded. The check below
    // would show two joined rows if this save had added a copy.
    f.Bottoni_Click(FrmRicercaProt::Registra);
    EXPECT_EQ(righe("Tab_TipoDocumento = 'DEL' AND Tab_NumeroProtocollo = '20250000101'"),
              "DEL|45/B|2025-06-10|Rendiconto approvato|PROT|UPROT|nota|OPER9|2025-06-10");
    EXPECT_EQ(f.FlagNuovo->caption(), "NUOVO");

    // "Cancella" does nothing on a new act; No keeps a loaded one; Yes removes it.
    dialoghi.reset();
    f.Bottoni_Click(FrmRicercaProt::Cancella);
    EXPECT_TRUE(messaggi().isEmpty());
    carica(f, 1);
    // The answers are used in order, one for each confirmation: the first click is refused, the
    // second accepted.
    dialoghi.queueAnswers({ui::Answer::No, ui::Answer::Yes});
    f.Bottoni_Click(FrmRicercaProt::Cancella);
    EXPECT_EQ(atti(f).size(), 2);
    // No reload is needed, since a refused removal leaves the act loaded.
    f.Bottoni_Click(FrmRicercaProt::Cancella);
    EXPECT_EQ(messaggi(), (QStringList{collegati::MsgConfermaCancellazione, collegati::MsgConfermaCancellazione}));
    EXPECT_EQ(atti(f), QStringList{"Determinazione|7|01/03/2025"});
    EXPECT_EQ(f.FlagNuovo->caption(), "NUOVO");
    EXPECT_FALSE(f.DataDoc->locked());
}

TEST_F(Collegati, UnApiceNonAllargaLaCancellazione)
{
    // Two acts of one registration: the first's number would widen an unquoted filter.
    esegui(R"(
INSERT INTO Tab_DocumentiCollegati (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_TipoDocumento,
    Tab_NumeroDocumento, Tab_DataDocumento, Tab_Oggetto, Tab_UfficioProprietario, Tab_Note, Tab_Codoper, Tab_Datoper,
    Tab_DipartProprietario)
VALUES ('001', 'E', '20250000101', 'DEL', '1'' OR ''a''<>''', '2025-03-01 00:00:00', 'Ostile', 'PERS', '',
    'OPER8', '2025-03-02 00:00:00', 'AMM');
)");
    auto& f = pannello(R1);
    ASSERT_EQ(atti(f).size(), 2);
    // The hostile act is a "Delibera" and is listed before the "Determinazione".
    carica(f, 1);
    // Pasted unescaped between quotes in a condition shaped like condizioneAtto's, this number
    // would read ='1' OR 'a'<>'' AND the date. The second half holds for each act of 01/03/2025,
    // the date all the seeded acts share, even those of another registration.
    ASSERT_EQ(f.NumeroDoc->text(), "1' OR 'a'<>'");
    dialoghi.queueAnswer(ui::Answer::Yes);
    f.Bottoni_Click(FrmRicercaProt::Cancella);
    // The rows left are DET 7 and the unlisted XXX 1, so the table is read as well: the list alone
    // could not show that the hidden act survived.
    EXPECT_EQ(valore("SELECT group_concat(Tab_NumeroDocumento) FROM Tab_DocumentiCollegati WHERE Tab_NumeroProtocollo = "
                     "'20250000101' ORDER BY 1"),
              "7,1");
    EXPECT_EQ(atti(f), QStringList{"Determinazione|7|01/03/2025"});
}

// R3 is seeded with state C, and the panel must let its acts be read but not changed.
TEST_F(Collegati, ProtocolloCancellatoSoloInLettura)
{
    auto& f = pannello(R3);
    EXPECT_EQ(f.StatoProto->caption(), "C A N C E L L A T O");
    EXPECT_EQ(atti(f), QStringList{"Delibera|12|01/03/2025"});
    // The flag reads "NO" although no act is loaded yet, so it does not by itself mean that an act
    // is loaded.
    EXPECT_EQ(f.FlagNuovo->caption(), "NO");
    EXPECT_FALSE(f.Frame3->isEnabled());
    for (int i : {0, 1, 3})
        EXPECT_FALSE(f.Bottoni(i)->isEnabled()) << i;
    EXPECT_TRUE(f.Bottoni(2)->isEnabled());
    carica(f, 1);
    EXPECT_EQ(f.C_Oggetto->text(), "Delibera");
    // Loading an act must not enable the frame again.
    EXPECT_FALSE(f.Frame3->isEnabled());
}

TEST_F(Collegati, AggiuntoNelFrattempoDaUnAltraPostazione)
{
    // Between the check and the add another workstation links the same act: the table's
    // key refuses the copy, the operator reads the duplicate message and keeps the fields.
    auto& f = pannello(R1);
    compila(f, "DEL", "9", "10/06/2025", "AMM", "RAG", "Copia");
    *primaDellaChiamata = [this](int codice) {
        // Only the add is intercepted. The calls before it pass untouched, so the panel's own
        // duplicate check finds nothing and the clash shows up at the write.
        if (codice != 120)
            return;
        // The row is written straight to the database and not through the server, so it does not
        // trigger this hook again. Its subject differs from the panel's, which tells below whose
        // row was kept.
        esegui("INSERT INTO Tab_DocumentiCollegati (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
               "Tab_TipoDocumento, Tab_NumeroDocumento, Tab_DataDocumento, Tab_Oggetto) VALUES ('001', 'E', "
               "'20250000101', 'DEL', '9', '2025-06-10 00:00:00', 'Altra postazione')");
        *primaDellaChiamata = nullptr;
    };
    f.Bottoni_Click(FrmRicercaProt::Registra);
    EXPECT_EQ(messaggi().last(), collegati::MsgDuplicato);
    EXPECT_EQ(valore("SELECT group_concat(Tab_Oggetto) FROM Tab_DocumentiCollegati WHERE Tab_NumeroDocumento = '9'"),
              "Altra postazione");
    // After a refused add the typed act stays in place as a new one, so the operator can correct
    // it and save again.
    EXPECT_EQ(f.NumeroDoc->text(), "9");
    EXPECT_EQ(f.C_Oggetto->text(), "Copia");
    EXPECT_EQ(f.FlagNuovo->caption(), "NUOVO");
}

TEST_F(Collegati, CampiCodiceDellAtto)
{
    auto& f = pannello(R1);
    // The office needs a department first.
    f.C_CodUfficio->setText("RAG");
    int k = ui::key::Return;
    // The key is passed from a variable, and it is set to Return again before each later call in
    // case a handler has changed it.
    f.C_CodUfficio_KeyPress(k);
    EXPECT_EQ(messaggi(), QStringList{collegati::MsgPrimaDipartimento});
    // A department code not found keeps the typed code; a type code is a beginning.
    f.c_Cod_Dipart->setText("QQ");
    k = ui::key::Return;
    f.c_Cod_Dipart_KeyPress(k);
    EXPECT_EQ(f.c_Cod_Dipart->text(), "QQ");
    EXPECT_TRUE(f.c_descdipart->caption().isEmpty());
    f.c_Cod_Dipart->setText("AMM");
    k = ui::key::Return;
    f.c_Cod_Dipart_KeyPress(k);
    EXPECT_EQ(f.c_descdipart->caption(), "Dipartimento Amministrativo");
    f.C_CodUfficio->setText("RAG");
    k = ui::key::Return;
    f.C_CodUfficio_KeyPress(k);
    EXPECT_EQ(f.C_DescUfficio->caption(), "Ragioneria");
    // A new department empties the office.
    f.c_Cod_Dipart->setText("PROT");
    // Setting the department's text is enough to empty the office; no Return is sent first.
    EXPECT_TRUE(f.C_CodUfficio->text().isEmpty());
    f.C_CodTipoDoc->setText("FA");
    k = ui::key::Return;
    f.C_CodTipoDoc_KeyPress(k);
    // "FA" is the beginning of just one type, so it is completed to the full code without a list.
    EXPECT_EQ(f.C_CodTipoDoc->text(), "FAT");
    EXPECT_EQ(f.C_DescTipoDoc->caption(), "Fattura");
    // Several types: the pick list; leaving it empties the type.
    f.C_CodTipoDoc->setText("D");
    k = ui::key::Return;
    f.C_CodTipoDoc_KeyPress(k);
    ASSERT_FALSE(f.ListDecod1->isHidden());
    EXPECT_EQ(f.ListDecod1->tag(), "51");
    f.ListDecod1_LostFocus();
    EXPECT_TRUE(f.C_CodTipoDoc->text().isEmpty());
}

TEST_F(Collegati, DuePostazioniAggiungonoLoStessoAtto)
{
    // Two processes write the same act through the generic data server at once.
    const auto avvia = [&] {
        // Runs the small linking program that the build names in VELMO_COLLEGATORE on this test's
        // database. It waits for a line on its standard input before it adds its act.
        auto p = std::make_unique<QProcess>();
        p->setProgram(QStringLiteral(VELMO_COLLEGATORE));
        p->setArguments({db});
        p->start();
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    };
    // Both programs are started before either gets its line, so neither can have added the act
    // before the other is running.
    auto a = avvia();
    auto b = avvia();
    a->write("via\n");
    b->write("via\n");
    a->closeWriteChannel();
    b->closeWriteChannel();
    // Each must have ended before its output is read, since the status is printed last.
    ASSERT_TRUE(a->waitForFinished(60000));
    ASSERT_TRUE(b->waitForFinished(60000));
    QStringList esiti{QString::fromUtf8(a->readAllStandardOutput()).trimmed(),
                      QString::fromUtf8(b->readAllStandardOutput()).trimmed()};
    // Either program may win, so the statuses are sorted before they are compared: one add answers
    // 0 and the other 3022.
    esiti.sort();
    EXPECT_EQ(esiti, (QStringList{"0", "3022"})) << a->readAllStandardError().toStdString();
    // The statuses alone do not prove what was stored; the count shows that a single copy reached
    // the table.
    EXPECT_EQ(valore("SELECT Count(*) FROM Tab_DocumentiCollegati WHERE Tab_NumeroDocumento = 'CORSA'"), "1");
}

} // namespace test_collegati
