// The desk's third tab (practices due and overdue, their print), the take-in-charge label
// and the notice e-mail of the selected registration.

#include "incarico_fixture.h"

#include "core/stampafile.h"
#include "platform/jet/jet.h"
#include "platform/report/control.h"
#include "platform/ui/forms/screenshot.h"
#include "support/pseudoterminal.h"
#include "workflow/frmgestiter.h"
#include "workflow/gestiter_regole.h"

#include <QCoreApplication>

using namespace velmo;
using namespace velmo::workflow;

namespace test_gestiter_scadenze {

// Practices assigned for competence, the clock pinned on 10 June 2025 at 09:30:15.
//   30001 E overdue since 9 June, assigned by OPER6 to the protocol office;
//   30002 U due today (overdue from midnight), assigned by OPER7 to the accounts office;
//   30003 E private, due 11 June, assigned by OPER8 to the personnel office;
//   30004 E due 12 June, protocol office;  30005 E due 20 June, protocol office;
//   30006 E overdue but closed by a movement 5 of the outgoing registration of its number.
constexpr const char* Pratiche = R"sql(
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_Oggetto,
    Tab_Intestatario, Tab_StatoProtocollo, Tab_SoggPrivacy) VALUES
    ('001', 'E', '20250030001', '2025-05-02 00:00:00', 'RICHIESTA DI RIMBORSO', 1, 'A', 'N'),
    ('001', 'U', '20250030002', '2025-05-03 00:00:00', 'PARERE SUL BILANCIO', 2, 'A', 'N'),
    ('001', 'E', '20250030003', '2025-05-04 00:00:00', 'ESPOSTO RISERVATO', 3, 'A', 'S'),
    ('001', 'E', '20250030004', '2025-05-05 00:00:00', 'DOMANDA DI MOBILITA', 1, 'A', 'N'),
    ('001', 'E', '20250030005', '2025-05-06 00:00:00', 'RICHIESTA DI ACCESSO AGLI ATTI', 1, 'A', 'N'),
    ('001', 'E', '20250030006', '2025-05-07 00:00:00', 'PRATICA CHIUSA', 1, 'A', 'N');
INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_InCarico, Tab_DataEvasione) VALUES
    ('001', 'E', '20250030001', '20250502100000', 4, 'UPROT', 'OPER6', 'N', '2025-06-09 00:00:00'),
    ('001', 'U', '20250030002', '20250503100000', 4, 'RAG', 'OPER7', 'N', '2025-06-10 00:00:00'),
    ('001', 'E', '20250030003', '20250504100000', 4, 'PERS', 'OPER8', 'N', '2025-06-11 00:00:00'),
    ('001', 'E', '20250030004', '20250505100000', 4, 'UPROT', 'OPER9', 'N', '2025-06-12 00:00:00'),
    ('001', 'E', '20250030005', '20250506100000', 4, 'UPROT', 'OPER9', 'N', '2025-06-20 00:00:00'),
    ('001', 'E', '20250030006', '20250507100000', 4, 'UPROT', 'OPER9', 'N', '2025-06-05 00:00:00'),
    ('001', 'U', '20250030006', '20250508100000', 5, 'UPROT', 'OPER9', 'N', NULL);
INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione) VALUES
    ('001', 'E', '20250030001', '20250502100000', 'UPROT', 0, 1),
    ('001', 'U', '20250030002', '20250503100000', 'RAG', 0, 1),
    ('001', 'E', '20250030003', '20250504100000', 'PERS', 0, 1),
    ('001', 'E', '20250030004', '20250505100000', 'UPROT', 0, 1),
    ('001', 'E', '20250030005', '20250506100000', 'UPROT', 0, 1),
    ('001', 'E', '20250030006', '20250507100000', 'UPROT', 0, 1);
)sql";

// Adds the practices listed above, one assignment already taken in charge, and a local database
// where the print stages its rows. The tests work on the real desk window and read the staged rows
// back with their own queries.
class Scadenze : public test::IncaricoFixture {
protected:
    void SetUp() override
    {
        IncaricoFixture::SetUp();
        esegui(QString::fromUtf8(Pratiche));
        // The personnel office took the assignment of 20250020879 in charge on 8 June.
        esegui(QStringLiteral("INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                              "Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_InCarico) VALUES "
                              "('001', 'E', '20250020879', '20250608100000', 3, 'PERS', 'OPER8', 'S')"));
        // The staging database is a new file for each test. PathTabLocal points the program to it,
        // and the path is kept in locale so that staged() reads the same file.
        locale = test::createDatabase(dir.file(QStringLiteral("tablocal.db")), {QStringLiteral("tablocal.sql")});
        core::gConfig.PathTabLocal = locale;
        core::gConfig.Report = test::sourceDir() + QStringLiteral("/reports/");
        core::gSessione.DenominazioneEnte = QStringLiteral("ASL di Valdoria");
    }
    void TearDown() override
    {
        // Cleared here too because a test may end early on a failed ASSERT. A fault handler left
        // behind would hold references to variables of a test that is over.
        jet::setExecuteFault({});
        // Drops the global handle to the local database, so that the next test does not go on
        // using this test's file.
        core::gDBTabLocal.reset();
        IncaricoFixture::TearDown();
    }
    // The window is opened as a child of the host, so the test receives a reference and does not
    // own it. Opening already runs a first search, which several tests rely on.
    FrmGestIter& apri()
    {
        auto* f = dynamic_cast<FrmGestIter*>(host.openChild(NomeFrmGestIter));
        if (!f)
            throw std::runtime_error("FrmGestIter not opened");
        return *f;
    }
    // "number:delay" of each listed line, in order.
    static QStringList elenco(const FrmGestIter& f)
    {
        QStringList out;
        for (int i = 1; i <= f.LwProtocolli->listItems().count(); ++i) {
            const ui::ListItem* it = f.LwProtocolli->listItems().item(i);
            // The last five digits are enough to tell the practices apart. Sub-item 8 is the delay
            // in days; it is empty for practices not yet due, hence "30003:" with nothing after
            // the colon.
            out << it->subItem(2).right(5) + u':' + it->subItem(8);
        }
        return out;
    }
    // The last argument is a position in the day list, not a number of days: position 0 reaches
    // tomorrow, 1 stands for 2 days, 4 for 5 days and 6 for 15 days.
    static void cerca(FrmGestIter& f, bool scadute, int indiceGiorni = 1)
    {
        f.OptinScad->setValue(!scadute);
        f.OptScadute->setValue(scadute);
        f.cmbGG->setListIndex(indiceGiorni);
        f.CmdRicerca_Click();
    }
    QString staged(const QString& sql) const { return test::querySql(locale, sql); }
    QString locale;
};

// Counting from 10 June, the practices fall on both sides of today and at different distances, so
// each search shows where its limits lie. OPER9 sees the practices of all three offices; the other
// operators see fewer.
TEST_F(Scadenze, DueAndOverdueByLevelAroundToday)
{
    operatore(QStringLiteral("OPER9"));
    auto& f = apri();
    // Opening searches the practices due within 2 days.
    EXPECT_TRUE(f.OptinScad->value());
    EXPECT_EQ(f.cmbGG->text(), QStringLiteral("2"));
    // The 2 days reach 12 June, so 30003 and 30004 are in and 30005, due on the 20th, is out.
    // 30002, due today, is missing because it belongs to the overdue search.
    EXPECT_EQ(elenco(f), (QStringList{QStringLiteral("30003:"), QStringLiteral("30004:")}));
    EXPECT_EQ(f.Label4->caption(), QStringLiteral("Sono stati trovati N. 2 Protocolli"));
    // The delay column has no meaning for practices still to come, so it is hidden by a width of
    // 0; the overdue search gives it 700. Header 9 corresponds to sub-item 8.
    EXPECT_EQ(f.LwProtocolli->columnHeaders().item(9)->width(), 0);
    const ui::ListItem* it = f.LwProtocolli->listItems().item(2);
    // The key is "K" followed by the row's position in the list, so it changes with each search
    // and does not identify the practice.
    EXPECT_EQ(it->key(), QStringLiteral("K2"));
    EXPECT_EQ(it->text(), QStringLiteral("12/06/2025"));
    EXPECT_EQ(it->subItem(1), QStringLiteral("E"));
    EXPECT_EQ(it->subItem(3), QStringLiteral("05/05/2025"));
    EXPECT_EQ(it->subItem(6), QStringLiteral("Protocollo Generale - Ufficio Protocollo"));
    // This is the movement stamp laid out for reading, 20250505100000 becoming 05/05/2025 and
    // 10:00:00 with two spaces between. The next sub-item keeps the stamp as stored.
    EXPECT_EQ(it->subItem(7), QStringLiteral("05/05/2025  10:00:00"));
    EXPECT_EQ(it->subItem(9), QStringLiteral("20250505100000"));
    EXPECT_EQ(it->subItem(10), QStringLiteral("UPROT"));

    cerca(f, true);
    // Due today counts as overdue from midnight, with no delay; the closed one is left out.
    EXPECT_EQ(elenco(f), (QStringList{QStringLiteral("30001:1"), QStringLiteral("30002:0")}));
    EXPECT_EQ(f.LwProtocolli->columnHeaders().item(9)->width(), 700);
    cerca(f, false, 0);
    // One day reaches 11 June only, which leaves 30003.
    EXPECT_EQ(elenco(f), QStringList{QStringLiteral("30003:")});
    cerca(f, false, 6);
    EXPECT_EQ(elenco(f).size(), 3) << "15 days reach 20 June";

    const struct {
        const char* operatore;
        QStringList scadute;
    } livelli[] = {
        {"OPER6", {QStringLiteral("30001:1")}},  // the assigning operator
        {"OPER7", {QStringLiteral("30002:0")}},  // the competent office
        {"OPER8", {QStringLiteral("30002:0")}},  // the competent office's department
    };
    for (const auto& l : livelli) {
        // The operator is changed while the window stays open: the search applies the level of
        // whoever is current when it runs, not of whoever opened the window.
        operatore(QString::fromLatin1(l.operatore));
        cerca(f, true);
        EXPECT_EQ(elenco(f), l.scadute) << l.operatore;
    }
}

TEST_F(Scadenze, PrivacyMasksAndRefusals)
{
    // The second argument "N" takes away the right to read private registrations. 30003 is still
    // listed, but with its texts masked.
    operatore(QStringLiteral("OPER9"), QStringLiteral("N"));
    auto& f = apri();
    const ui::ListItem* riservata = f.LwProtocolli->listItems().item(1);
    // The mask is always 49 asterisks, whatever the length of the subject or of the name, so it
    // does not give the real length away.
    EXPECT_EQ(riservata->subItem(4), QString(49, u'*'));
    EXPECT_EQ(riservata->subItem(5), QString(49, u'*'));
    EXPECT_EQ(f.LwProtocolli->listItems().item(2)->subItem(4), QStringLiteral("DOMANDA DI MOBILITA"));

    test::resetScriptedUi();
    // The count of recorded calls is taken before the two refused searches, to prove afterwards
    // that neither reached the database.
    const size_t letture = chiamate->size();
    f.OptinScad->setValue(true);
    f.cmbGG->setListIndex(-1);
    f.CmdRicerca_Click();
    // With both options off there is no kind of search at all, which gives the second message. The
    // day list is still empty here, so the missing kind is reported rather than the missing days.
    f.OptinScad->setValue(false);
    f.OptScadute->setValue(false);
    f.CmdRicerca_Click();
    EXPECT_EQ(messaggi(), (QStringList{QStringLiteral("specificare il numero di giorni di riferimento"),
                                       QStringLiteral("Specificare il tipo di ricerca da effettuare")}));
    EXPECT_EQ(chiamate->size(), letture) << "no query without a kind of search or a number of days";
    EXPECT_EQ(f.LwProtocolli->listItems().count(), 2) << "the list keeps its rows";
}

TEST_F(Scadenze, PrintStagesTheListAndPreviewsIt)
{
    operatore(QStringLiteral("OPER9"), QStringLiteral("N"));
    // A row left by an earlier print. Staging has to empty the table first, or this row would
    // appear in the new report.
    test::execSql(locale, QStringLiteral("INSERT INTO Tab_Report (Rep_Campo01) VALUES ('di una stampa precedente')"));
    auto& f = apri();
    // The heading follows the options as they are when printing.
    f.cmbGG->setListIndex(4);
    test::resetScriptedUi();
    QString titolo;
    QString classe;
    // The preview blocks until it is closed, so its title and class are read by a handler that
    // runs while it is open. The handler must be queued before the click.
    test::scriptedUi().queueModal([&](QWidget& w) {
        titolo = w.windowTitle();
        classe = QString::fromLatin1(w.metaObject()->className());
    });
    f.CmdStampa_Click();
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
    EXPECT_EQ(classe, QStringLiteral("QPrintPreviewDialog"));
    EXPECT_EQ(titolo, QStringLiteral("Documenti in scadenza"));
    EXPECT_EQ(f.Report.lastErrorNumber(), 0) << f.Report.lastErrorString().toStdString();
    EXPECT_EQ(f.Report.pageCount(), 1);
    // The rows come from the list as shown, two practices found within 2 days, although the day
    // list now says 5. The leftover row is gone.
    EXPECT_EQ(staged(QStringLiteral("SELECT COUNT(*) FROM Tab_Report")), QStringLiteral("2"));
    // The lowest ID is the first row of the list, 30003. Its dates are staged month first, so
    // 05/04/2025 is 4 May and 06/11/2025 is 11 June, while the heading is day first: 10 June plus
    // 5 days gives 15/6/2025. The masked subject is 35 asterisks long here, against 49 in the
    // list.
    EXPECT_EQ(staged(QStringLiteral("SELECT Rep_Campo01 || '|' || Rep_Campo02 || '|' || Rep_Campo03 || '|' || "
                                    "Rep_Campo04 || '|' || Rep_Campo05 || '|' || Rep_Campo10 || '|' || Rep_Campo11 "
                                    "FROM Tab_Report ORDER BY ID LIMIT 1")),
              QStringLiteral("20250030003|05/04/2025|") + QString(35, u'*') + QStringLiteral("|06/11/2025|")
                  + QString(49, u'*') + QStringLiteral("|Documenti in scadenza entro il 15/6/2025|ASL di Valdoria"));
    EXPECT_EQ(staged(QStringLiteral("SELECT Rep_Campo03 FROM Tab_Report ORDER BY ID DESC LIMIT 1")),
              QStringLiteral("DOMANDA DI MOBILITA"));

    // Only the option changes, with no new search. The same rows are printed again under the
    // heading for overdue practices.
    f.OptScadute->setValue(true);
    test::scriptedUi().queueModal([](QWidget&) {});
    f.CmdStampa_Click();
    // DISTINCT returning a single heading shows that the rows of the first print were removed
    // before the second was staged.
    EXPECT_EQ(staged(QStringLiteral("SELECT DISTINCT Rep_Campo10 FROM Tab_Report")),
              QStringLiteral("Documenti non ancora evasi alla data del 10/6/2025"));
}

// Staging empties the table and then inserts one row per listed practice. A failure at either step
// must show the error and open no preview.
TEST_F(Scadenze, AFailedStagingStopsThePrint)
{
    operatore(QStringLiteral("OPER9"));
    test::execSql(locale, QStringLiteral("INSERT INTO Tab_Report (Rep_Campo01) VALUES ('di una stampa precedente')"));
    auto& f = apri();
    const QString errore = QStringLiteral("Contattare Esperto Procedura. Errore nella predisposizione del file di stampa.");
    const struct {
        const char* caso;
        QString inizio; // the statement that fails
        int volta;      // on its n-th run
    } casi[] = {{"emptying", QStringLiteral("DELETE"), 1}, {"second row", QStringLiteral("INSERT"), 2}};
    for (const auto& c : casi) {
        int volte = 0;
        // Returning 3000 makes the statement fail with that error number, 0 lets it run. The
        // counter goes up only for statements that begin with the wanted word: for the second case
        // the first INSERT counts 1 and passes, the second counts 2 and fails.
        jet::setExecuteFault([&](const QString& istruzione) {
            return istruzione.trimmed().startsWith(c.inizio, Qt::CaseInsensitive) && ++volte == c.volta ? 3000 : 0;
        });
        test::resetScriptedUi();
        f.CmdStampa_Click();
        EXPECT_TRUE(test::scriptedUi().modals().empty()) << c.caso << ": nothing printed";
        EXPECT_EQ(messaggi().last(), errore) << c.caso;
        // Removed before the iteration ends, because the handler refers to volte and c, which stop
        // existing there.
        jet::setExecuteFault({});
    }
    // In the second case the DELETE succeeds and takes the old row away, the first INSERT is kept
    // and the second fails. There is no rollback, so one row remains until the next print empties
    // the table.
    EXPECT_EQ(staged(QStringLiteral("SELECT COUNT(*) FROM Tab_Report")), QStringLiteral("1"))
        << "the first row of the failed print";
}

// Needs no window and no database: the function builds the printer lines from the name of the
// body, the installation code and the row of the taking in charge.
TEST(EtichettaPresaInCarico, LinesAsLaidOut)
{
    const QString nome30 = QStringLiteral("Azienda Sanitaria di Valdoria");
    // Guards the boundary tested below: 29 characters plus "X" make 30, which fit on one line, and
    // a further "Y" makes 31, which do not.
    ASSERT_EQ(nome30.size(), 29);
    const QString a30 = nome30 + u'X';
    const QString a31 = a30 + u'Y';
    // The row in the order the function expects: movement stamp, department code, office code,
    // department name, office name. Both names are longer than the label allows.
    Variant riga = Variant::list({QStringLiteral("20250608100000"), QStringLiteral("AMM"), QStringLiteral("PERS"),
                                  QStringLiteral("Dipartimento Amministrativo e Contabile"),
                                  QStringLiteral("Gestione del Personale Dipendente e Convenzionato")});
    const auto righe = [](const Variant& v) {
        QStringList l;
        for (int i = v.lbound(); i <= v.ubound(); ++i)
            l << v.at(i).text();
        return l;
    };
    // These eight lines open the label in every case, so the name of the body is always at index
    // 8.
    const QStringList testa = {QStringLiteral("ZB"), QStringLiteral("JB"), QStringLiteral("N"), QStringLiteral("D10"),
                               QStringLiteral("X0,8,4,468,252"), QStringLiteral("X0,8,4,468,252"),
                               QStringLiteral("X0,8,4,468,252"), QStringLiteral("A16,48,0,2,1,1,N, \"REGIONE OSTRELIA\"")};
    QStringList l = righe(righeEtichettaPresaInCarico(a30, QStringLiteral("100"), riga));
    // With a name of 30 characters there is no continuation line. The date is taken from the
    // stamp, 20250608100000 giving 08-06-2025, and the names are cut, the department's to 24
    // characters and the office's to 26.
    const QStringList coda = {QStringLiteral("A16,78,0,2,1,1,N, \"AOO: ") + a30 + u'"',
                              QStringLiteral("A16,128,0,2,1,1,N, \"Preso in Carico il:  08-06-2025\""),
                              QStringLiteral("A16,178,0,2,1,1,N, \"Dipartimento: AMM-Dipartimento Amministrat\""),
                              QStringLiteral("A16,198,0,2,1,1,N, \"Ufficio: PERS-Gestione del Personale Dip\""),
                              QStringLiteral("P1")};
    EXPECT_EQ(l, testa + coda);
    l = righe(righeEtichettaPresaInCarico(a31, QStringLiteral("391"), riga));
    EXPECT_EQ(l.at(8), QStringLiteral("A16,78,0,2,1,1,N, \"AOO: ") + a30 + u'"');
    // The 31st character goes on a line of its own at height 98, between 78 and 128, after three
    // spaces. The lines below keep their heights but move on by one index, so the office is now at
    // 12 instead of 11.
    EXPECT_EQ(l.at(9), QStringLiteral("A16,98,0,2,1,1,N, \"   Y\""));
    EXPECT_TRUE(l.at(12).startsWith(QStringLiteral("A16,198,0,2,1,1,N, \"U. Operativa: PERS-")));
    // Not taken in charge by the office: the fields are empty.
    l = righe(righeEtichettaPresaInCarico(a30, QStringLiteral("100"), Variant(false)));
    // The labels, and the dash between code and name, are printed even when there is nothing to
    // put in them, so the number of lines does not change.
    EXPECT_EQ(l.at(9), QStringLiteral("A16,128,0,2,1,1,N, \"Preso in Carico il:  \""));
    EXPECT_EQ(l.at(10), QStringLiteral("A16,178,0,2,1,1,N, \"Dipartimento: -\""));
    EXPECT_EQ(l.at(11), QStringLiteral("A16,198,0,2,1,1,N, \"Ufficio: -\""));
    // A quote in a name cannot end the text early.
    l = righe(righeEtichettaPresaInCarico(QStringLiteral("ASL \"Sud\""), QStringLiteral("100"), riga));
    // Each quote inside the name is sent with a backslash before it; the doubled signs in this
    // literal are only C++ escaping.
    EXPECT_EQ(l.at(8), QStringLiteral("A16,78,0,2,1,1,N, \"AOO: ASL \\\"Sud\\\"\""));
}

TEST_F(Scadenze, LabelReachesTheLabelPort)
{
    operatore(QStringLiteral("OPER8"));
    // This name has 40 characters, so it is split after the 30th, in the middle of a word: "Va"
    // ends the first line and "ldoria Sud" starts the second.
    core::gSessione.DenominazioneEnte = QStringLiteral("Azienda Sanitaria Locale di Valdoria Sud");
    auto& f = apri();
    f.lswinCarico->setSelectedItem(f.lswinCarico->listItems().item(1));
    // The click handler loads the selected registration into the window, and the label is printed
    // for that one. The check that follows stops the test if another registration was loaded.
    f.lswinCarico_ItemClick();
    ASSERT_EQ(f.txtProt->text(), QStringLiteral("20250020879"));
    // A pseudo-terminal takes the place of the label printer's serial line: the program opens its
    // slave side as the port, and the test reads what was written from the other side.
    test::PseudoTerminal linea;
    core::gConfig.PortaCom = linea.slavePath();
    test::resetScriptedUi();
    f.CmdSTeti->click();
    // Reads up to the final print command with its line ends. Each line is followed by two CR LF
    // pairs, so waiting for less could cut the comparison short.
    const QByteArray letti = linea.readUntil("P1\r\n\r\n");
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
    const QByteArray atteso = "ZB\r\n\r\nJB\r\n\r\nN\r\n\r\nD10\r\n\r\nX0,8,4,468,252\r\n\r\nX0,8,4,468,252\r\n\r\n"
                              "X0,8,4,468,252\r\n\r\nA16,48,0,2,1,1,N, \"REGIONE OSTRELIA\"\r\n\r\n"
                              "A16,78,0,2,1,1,N, \"AOO: Azienda Sanitaria Locale di Va\"\r\n\r\n"
                              "A16,98,0,2,1,1,N, \"   ldoria Sud\"\r\n\r\n"
                              "A16,128,0,2,1,1,N, \"Preso in Carico il:  08-06-2025\"\r\n\r\n"
                              "A16,178,0,2,1,1,N, \"Dipartimento: AMM-Dipartimento Amministrat\"\r\n\r\n"
                              "A16,198,0,2,1,1,N, \"Ufficio: PERS-Gestione del Personale\"\r\n\r\nP1\r\n\r\n";
    EXPECT_EQ(letti, atteso);

    // With no port configured the opening fails, and the user gets return code 99 with its text.
    // The earlier successful print added no message, so this is the only one.
    core::gConfig.PortaCom.clear();
    f.CmdSTeti->click();
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Errore nella stampa delle etichette. RC = 99 - Errore nella "
                                                     "apertura della Stampante")});
}

TEST_F(Scadenze, NoticeEMailPreparedForTheOfficeComponents)
{
    operatore(QStringLiteral("OPER8"));
    // A substitute for the e-mail window with just the four controls the desk fills in. They are
    // created under the names used to look them up, so the names must match.
    ui::registerForm(QStringLiteral("FrmEmail"), [] {
        auto f = std::make_unique<ui::Form>(QStringLiteral("FrmEmail"));
        new ui::Label(QStringLiteral("CodDest"), {}, f.get());
        new ui::TextBox(QStringLiteral("TxtOgg"), f.get());
        new ui::TextArea(QStringLiteral("TxtCorpo"), f.get());
        new ui::Label(QStringLiteral("NProto"), {}, f.get());
        return f;
    });
    // The description is set in capitals to show that the body prints it in lower case, as
    // "fattura".
    esegui(QStringLiteral("UPDATE Tab_TipoDocumento SET Tab_Descrizione = 'FATTURA' WHERE Tab_Codice = "
                          "(SELECT Tab_Tipologia FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '20250020879')"));
    auto& f = apri();
    f.lswinCarico->setSelectedItem(f.lswinCarico->listItems().item(1));
    f.lswinCarico_ItemClick();
    // The e-mail button is available once a registration has been selected.
    EXPECT_TRUE(f.btnTB(5)->isEnabled());
    // Only the SMTP server is set: enough to go on.
    core::gSessione.ServerSMTP = QStringLiteral("smtp.valdoria.invalid");
    test::resetScriptedUi();
    QStringList visti;
    // The texts are copied while the window is open, since its controls may not be used once
    // btnTB_Click has returned.
    test::scriptedUi().queueModal([&](QWidget& w) {
        visti << w.findChild<ui::Label*>(QStringLiteral("CodDest"))->caption()
              << w.findChild<ui::TextBox*>(QStringLiteral("TxtOgg"))->text()
              << w.findChild<ui::TextArea*>(QStringLiteral("TxtCorpo"))->text()
              << w.findChild<ui::Label*>(QStringLiteral("NProto"))->caption();
    });
    f.btnTB_Click(5);
    // The substitute is unregistered before the first ASSERT, so that a failure below cannot leave
    // it in place for other tests.
    ui::registerForm(QStringLiteral("FrmEmail"), nullptr);
    // If the window never opened the list is empty; stopping here keeps the at() calls below
    // within range.
    ASSERT_EQ(visti.size(), 4);
    const QString data = f.DataProt->text();
    EXPECT_EQ(visti.at(0), QStringLiteral("PERS"));
    // The number is split after the year, 20250020879 becoming 2025-0020879.
    EXPECT_EQ(visti.at(1), QStringLiteral("Notifica Ricezione documento prot. N. 2025-0020879  del ") + data);
    const QString corpo = QStringLiteral("PROTOCOLLO N. 2025-0020879  DEL ") + data
        + QStringLiteral("\r\n\r\n\r\nMITTENTE:                ") + f.DescMitDest->text()
        + QStringLiteral("\r\nTIPO DOCUMENTO:          fattura\r\n\r\nOGGETTO:                 ") + f.Oggetto->text()
        + QStringLiteral("\r\n\r\n");
    // The function is also checked directly, because its result has CR LF line ends that can no
    // longer be seen once the text has passed through the box.
    EXPECT_EQ(corpoNotificaScrivania(QStringLiteral("20250020879"), data, f.DescMitDest->text(), QStringLiteral("FATTURA"),
                                     f.Oggetto->text()),
              corpo);
    // The body box keeps its lines with line feeds only.
    EXPECT_EQ(visti.at(2), QString(corpo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(visti.at(3), QStringLiteral("20250020879"));

    // Without a mail server the button shows only the message, and the e-mail window is not
    // opened.
    core::gSessione.ServerSMTP.clear();
    test::resetScriptedUi();
    f.btnTB_Click(5);
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Contattare l'esperto della procedura!!! \rLa funzione di invio "
                                                     "della Posta non può essere utilizzata in quanto il sistema non è "
                                                     "correttamente configurato.")});
    EXPECT_TRUE(test::scriptedUi().modals().empty());
}

// Pictures of the due-date tab and of the print preview, for a person to look at
// (VELMO_SCREENSHOT_DIR keeps them).
TEST_F(Scadenze, SchermateScadenzeEAnteprima)
{
    // Opened without the right to private data, so that the pictures also show a masked row.
    operatore(QStringLiteral("OPER9"), QStringLiteral("N"));
    auto& f = apri();
    area.resize(1300, 800);
    if (f.parentWidget())
        f.parentWidget()->resize(1120, 680);
    f.show();
    cerca(f, false, 7);
    // Tabs are counted from 0, so 2 is the third one. The pending events are then processed to
    // have the layout and painting done before the picture is taken.
    f.SSTab1->setTab(2);
    QCoreApplication::processEvents();
    const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
    // Without the variable the pictures go to the test's own directory. The test checks only that
    // they are saved, not what they show.
    const QString cartella = env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env);
    EXPECT_TRUE(ui::saveScreenshot(f, cartella + QStringLiteral("/frmgestiter_scadenze.png")));
    // Starts as false and is set only inside the handler, so the test also fails if the preview
    // never opens.
    bool salvata = false;
    test::scriptedUi().queueModal([&](QWidget& w) {
        w.resize(1100, 800);
        w.show();
        QCoreApplication::processEvents();
        salvata = ui::saveScreenshot(w, cartella + QStringLiteral("/docinscadenza_anteprima.png"));
    });
    f.CmdStampa_Click();
    EXPECT_TRUE(salvata);
}

} // namespace test_gestiter_scadenze
