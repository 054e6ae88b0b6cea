// Receipt and protocol label of a registration: the staged rows, the reports read back
// from PDF, the raw label program byte for byte, and the messages of each failure.

#include "registration/stampaprotocollo.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/stampareport.h"
#include "core/updatetabella.h"
#include "platform/automation/registry.h"
#include "platform/system/system.h"
#include "platform/ui/controls/statusbar.h"
#include "platform/variant/vb.h"
#include "servers/generic/servergenerale.h"
#include "support/dbfixture.h"
#include "support/pseudoterminal.h"
#include "support/scripted_ui.h"
#include "support/testsupport.h"

#include <QPrinter>
#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::registration;
using velmo::core::gOperatore;
using velmo::core::gParametri;
using velmo::core::gSessione;

namespace stampaprotocollo_test {

// The first 30 characters end with the blank after "3", so the raw label splits this name into
// "Azienda Sanitaria Locale n. 3 " and the 15 remaining characters "di Valdoria Sud".
const QString Nome45 = QStringLiteral("Azienda Sanitaria Locale n. 3 di Valdoria Sud");
// One character longer than two raw label lines of 30 can hold: that label loses the final "d",
// while the report prints must show the name whole.
const QString Nome61 = QStringLiteral("Azienda Sanitaria Locale n. 3 della Provincia di Valdoria Sud");

// The lines of a raw label program as they reach the device.
QByteArray blocco(const QStringList& righe)
{
    // Each line is closed by CR LF twice, so an empty string in the list still puts four bytes on
    // the device. The tests that expect blank lines rely on this.
    QByteArray out;
    for (const QString& r : righe)
        out += r.toLatin1() + "\r\n\r\n";
    return out;
}

} // namespace stampaprotocollo_test

// Gives each test its own work folder with two new databases, a PDF printer in place of the real
// ones and a plain file as the label device. The prints are then judged by the staged row, the PDF
// text, the bytes in the file and the messages recorded by the scripted user interface.
class StampaProtocollo : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace core;
        // These globals outlive a test, so they are reset before being filled; otherwise a setting
        // from the previous test, such as the label printer, would choose the path of the next
        // one.
        gConfig = Configurazione{};
        gParametri = ParametriEnte{};
        gOperatore = DatiOperatore{};
        gSessione = DatiSessione{};
        system::setProgramFolder(dir.path());
        gConfig.CartellaLavoro = dir.path();
        gLog.FileLog = dir.file(QStringLiteral("LogVelmo.D17"));
        gLog.FileTrace = dir.file(QStringLiteral("TrcVelmo.D17"));
        // Three days after the registration date in dati. A print that took today's date instead
        // of the registration's would show 28/12/2026 and fail the text checks.
        clock::pin(QDateTime(QDate(2026, 12, 28), QTime(10, 0)));

        // Area, department and office together match the seeded PROT row of Tab_Uffici, whose
        // municipality code L000 leads to VALDORIA. Changing one of them here removes the
        // municipality from the receipt.
        gOperatore.Codice = QStringLiteral("OPER9");
        gOperatore.Nome = QStringLiteral("Mario");
        gOperatore.Ente = QStringLiteral("001");
        gOperatore.Dipartimento = QStringLiteral("AMM");
        gOperatore.Ufficio = QStringLiteral("PROT");
        gSessione.DenominazioneEnte = QStringLiteral("ASL di Valdoria");
        gParametri.CodiceASL = QStringLiteral("100");

        // Two offices in different departments and municipalities make a wrong join visible. The
        // single registration, 20260000123, is the one the label query can find; tests use other
        // numbers for the case without a row.
        protocollo = test::createDatabase(dir.file(QStringLiteral("protocollo.db")), {QStringLiteral("protocollo.sql")},
                                          QStringLiteral(R"sql(
CREATE TABLE IF NOT EXISTS Tab_Comuni (Com_Codcom TEXT(6) COLLATE NOCASE PRIMARY KEY, Com_Comune TEXT(40) COLLATE NOCASE);
INSERT INTO Tab_Comuni (com_Codcom, com_Comune) VALUES ('L000', 'VALDORIA'), ('M100', 'MIRTONI');
INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione) VALUES
    ('001', 'AMM', 'Dipartimento Amministrativo e dei Servizi Generali'),
    ('001', 'SAN', 'Dipartimento di Prevenzione');
INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Descrizione, Tab_Comune) VALUES
    ('001', 'AMM', 'PROT', 'Ufficio Protocollo Generale e Archivio Corrente di Deposito', 'L000'),
    ('001', 'SAN', 'IGIE', 'Igiene Pubblica', 'M100');
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_SedeRicezione,
    Tab_UfficioRegistrazione) VALUES ('001', 'E', '20260000123', 'AMM', 'PROT');
)sql"));
        // Holds Tab_Report, the staging table the report prints write to and the tests read back.
        locale = test::createDatabase(dir.file(QStringLiteral("tablocal.db")), {QStringLiteral("tablocal.sql")});
        gConfig.PathProtocollo = protocollo;
        gConfig.PathTabLocal = locale;
        gConfig.Report = test::sourceDir() + QStringLiteral("/reports/");
        // An ordinary file stands for the port, so the raw label can be read back afterwards and
        // its absence shows that nothing was sent.
        gConfig.PortaCom = dir.file(QStringLiteral("lpt1"));
        // Column 0 carries the logical database name and column 1 its path. Both paths are also
        // set in gConfig above and have to agree with it.
        TabellaSet = Variant::array2(0, 8, 0, 1);
        TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
        TabellaSet(0, 1) = protocollo;
        TabellaSet(1, 0) = QStringLiteral("TABLOCAL");
        TabellaSet(1, 1) = locale;
        gSrvGenerale = {};
        // Has to be the name under which the generale member registers its factory, or the general
        // server could not be created.
        gSrvGenerale.ProgID = QStringLiteral("Prova.Generale");
        gWorkspace = jet::Engine::instance().createWorkspace(QStringLiteral("stampe"), {}, {});

        // The name is recorded before the file name is built, so the first print has size 1 and
        // goes to stampa1.pdf. A test that clears stampanti restarts the numbering and writes over
        // earlier files.
        report::setPrinterFactory([this](const QString& nome) {
            stampanti << nome;
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(dir.file(QStringLiteral("stampa%1.pdf").arg(stampanti.size())));
            return p;
        });
        // Returns the member as it is at the time of the call, so a test can fill elencoStampanti
        // after SetUp.
        report::setPrinterListProvider([this] { return elencoStampanti; });

        dati.NumeroProtocollo = QStringLiteral("20260000123");
        dati.DataProtocollo = QStringLiteral("25/12/2026");
        dati.MittDest = QStringLiteral("COMUNE DI VALDORIA - PIAZZA DEL MUNICIPIO, 1 - VALDORIA");
        dati.Oggetto = QStringLiteral("Richiesta di parere sul piano di manutenzione straordinaria degli edifici "
                                      "scolastici del distretto");
        // The same descriptions as in the seeded tables. The receipt prints these, whereas the
        // label looks its own up by registration number.
        dati.SedeRic = QStringLiteral("Dipartimento Amministrativo e dei Servizi Generali");
        dati.Ufficio = QStringLiteral("Ufficio Protocollo Generale e Archivio Corrente di Deposito");
    }

    void TearDown() override
    {
        using namespace core;
        // Both callbacks capture this fixture and would point to a destroyed object if they stayed
        // installed after the test.
        report::setPrinterFactory({});
        report::setPrinterListProvider({});
        gSrvGenerale = {};
        // The local database is let go before the workspace is closed, and the workspace is closed
        // before its own pointer is dropped.
        gDBTabLocal.reset();
        gWorkspace->close();
        gWorkspace.reset();
        gCondizione.clear();
        TabellaSet = Variant::array2(0, 8, 0, 1);
        gConfig = Configurazione{};
        gParametri = ParametriEnte{};
        clock::unpin();
        system::setProgramFolder(QString());
    }

    // A staged column of the one row, as text ("<null>" for NULL); "" without a row.
    QString staged(const char* colonna) const
    {
        // There is no WHERE or ORDER BY, so the answer is meaningful only while the table holds a
        // single row; righeStaged confirms that where it matters.
        return test::querySql(locale, QStringLiteral("SELECT %1 FROM Tab_Report").arg(QLatin1String(colonna)));
    }
    int righeStaged() const { return test::querySql(locale, QStringLiteral("SELECT COUNT(*) FROM Tab_Report")).toInt(); }

    // The text of the n-th print (from 1), its lines joined by single blanks.
    QString stampato(int n) const
    {
        // The PDF breaks long texts over several lines. Joining them with single blanks lets a
        // test search for a whole subject or name wherever the line break fell.
        return test::nonEmptyLines(test::pdfPages(dir.file(QStringLiteral("stampa%1.pdf").arg(n))).join(u'\n'))
            .join(u' ')
            .simplified();
    }
    QByteArray inviati() const { return test::readFile(dir.file(QStringLiteral("lpt1"))); }

    // Declared first and so destroyed last, after the other members that may still use files in
    // the folder.
    test::WorkDir dir;
    QString protocollo;
    QString locale;
    automation::ScopedFactory generale{QStringLiteral("Prova.Generale"),
                                       [] { return std::make_shared<servers::ServerGenerale>(); }};
    QStringList stampanti;
    std::vector<report::PrinterInfo> elencoStampanti;
    DatiStampa dati;
    report::ReportControl Report;
    // The member does not hide the namespace: a name before :: is looked up among namespaces and
    // types, so ui::Icon still works inside the tests.
    ui::ScriptedService& ui = test::scriptedUi();
};

TEST_F(StampaProtocollo, ReceiptStagesItsRowAndPrintsOnTheReportsOwnPrinter)
{
    // A leftover row: if the print did not empty the table first, the count below would be 2 and
    // staged could read the wrong row.
    test::execSql(locale, QStringLiteral("INSERT INTO Tab_Report (Rep_Campo01) VALUES ('di una stampa precedente')"));
    StampaRicevutaProtocollo(dati, Report);

    EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(righeStaged(), 1) << "earlier rows are deleted first";
    EXPECT_EQ(staged("Rep_Campo01"), QStringLiteral("25/12/2026")) << "staged month first, stored as a date";
    EXPECT_EQ(staged("Rep_Campo02"), QStringLiteral("20260000123"));
    EXPECT_EQ(staged("Rep_Campo05"), QStringLiteral("OPER9 - Mario"));
    EXPECT_EQ(staged("Rep_Campo08"), QStringLiteral("VALDORIA")) << "the municipality of the operator's office";
    EXPECT_EQ(staged("Rep_Campo20"), QStringLiteral("ASL di Valdoria"));
    // A column the receipt has no value for stays NULL instead of becoming an empty text.
    EXPECT_EQ(staged("Rep_Campo09"), QStringLiteral("<null>"));

    EXPECT_EQ(stampanti, QStringList{QString()}) << "no printer chosen: the report's own";
    EXPECT_EQ(Report.userName(), QStringLiteral("Corvat"));
    EXPECT_EQ(Report.password(), QStringLiteral("Tq4vRm8z")) << "deciphered under the receipt key";
    EXPECT_EQ(Report.copies(), 1);
    // Folder and file name are joined with nothing between them, so gConfig.Report has to end with
    // its own slash.
    EXPECT_EQ(Report.reportFileName(), core::gConfig.Report + QStringLiteral("dorvimalenquistabe.rpt"));

    const QString testo = stampato(1);
    // The texts are searched one by one, so their order on the page is not checked. The place and
    // date line must carry the registration date, not the pinned one.
    for (const QString& atteso :
         {QStringLiteral("ASL di Valdoria"), QStringLiteral("RICEVUTA DI PROTOCOLLAZIONE"),
          QStringLiteral("Protocollo n. 20260000123"), QStringLiteral("Data di protocollazione 25/12/2026"),
          QStringLiteral("Mittente ") + dati.MittDest, QStringLiteral("Oggetto ") + dati.Oggetto,
          QStringLiteral("Dipartimento ") + dati.SedeRic, QStringLiteral("Ufficio ") + dati.Ufficio,
          QStringLiteral("VALDORIA, 25/12/2026"), QStringLiteral("OPER9 - Mario")}) {
        EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString() << "\n in: " << testo.toStdString();
    }
}

TEST_F(StampaProtocollo, ReceiptAndLabelDatesAreStagedAsDates)
{
    // 25/12 can be read in one way only, but 01/02/2026 is valid in both orders: a swap would
    // raise no error and silently give 2 January, which the second case catches. An empty date
    // must give an empty text, not a default date.
    const struct {
        const char* name;
        QString data;
        Variant staged; // a Date, which the report's text column keeps day first
        QString grezza; // the raw label line of the date
    } casi[] = {
        {"25 December", "25/12/2026", Variant::date(2026, 12, 25), "25-12-2026"},
        {"1 February, day and month both below 13", "01/02/2026", Variant::date(2026, 2, 1), "01-02-2026"},
        {"no date", "", QString(), ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        dati.DataProtocollo = c.data;
        // The first index is the row of the field list, the second picks its value: row 0 holds
        // the receipt's date and row 2 the label's.
        EXPECT_TRUE(campiRicevuta(dati, Variant()).at(0, 1).identical(c.staged));
        const Variant etichetta = campiEtichetta(dati, {"AMM", "PROT", "Amministrazione", "Protocollo"});
        EXPECT_TRUE(etichetta.at(2, 1).identical(c.staged));
        // Index 13 is the fourteenth of the seventeen raw lines. The date there is text with
        // hyphens, and an empty date leaves the instruction in place with nothing between the
        // quotes.
        EXPECT_EQ(righeEtichetta(dati, {}, false).at(13).text(), "A40,78,0,4,1,1,N, \"" + c.grezza + "\"");
    }
    const Variant etichetta = campiEtichetta(dati, {"AMM", "PROT", "Amministrazione", "Protocollo"});
    // The first four digits are split from the other seven: 20260000123 becomes 2026-0000123.
    EXPECT_EQ(etichetta.at(1, 1).text(), QStringLiteral("2026-0000123")) << "a hyphen after the year";
    EXPECT_EQ(etichetta.at(3, 1).text(), QStringLiteral("AMM-Amministrazione"));
    EXPECT_EQ(etichetta.at(4, 1).text(), QStringLiteral("PROT-Protocollo"));
    // Code and description are joined without testing for emptiness, so two empty parts leave the
    // bare hyphen. A label whose number has no row prints exactly this.
    EXPECT_EQ(campiEtichetta(dati, {"", "", "", ""}).at(3, 1).text(), QStringLiteral("-"));
}

TEST_F(StampaProtocollo, ReceiptWithoutMunicipalityLeavesItsColumnUnwritten)
{
    // No seeded office has this code, so the municipality query finds nothing. The column must
    // then be left out of the staged row, giving NULL, and the print must go on.
    gOperatore.Ufficio = QStringLiteral("NESSUNO");
    StampaRicevutaProtocollo(dati, Report);
    EXPECT_EQ(staged("Rep_Campo08"), QStringLiteral("<null>"));
    EXPECT_EQ(staged("Rep_Campo20"), QStringLiteral("ASL di Valdoria"));
    EXPECT_EQ(stampanti.size(), 1) << "printed all the same";
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(StampaProtocollo, QuotesInSessionAndNumberChangeNoStatement)
{
    gOperatore.Ente = QStringLiteral("0'1");
    // The quote inside the value is doubled, so the literal ends where the statement means it to
    // end: 0'1 is sent as '0''1'.
    EXPECT_TRUE(istruzioneComune().contains(QStringLiteral("Tab_Uffici.Tab_Ente='0''1'")));
    // With its quotes doubled the whole text stays one value to compare with, and the OR inside it
    // is never read as a condition.
    EXPECT_TRUE(istruzioneEtichetta(QStringLiteral("2026'1 OR 'a'='a")).contains(
        QStringLiteral("Tab_NumeroProtocollo='2026''1 OR ''a''=''a')")));
    // The statement is valid but matches no office, so the outcome is an empty municipality and no
    // error message.
    StampaRicevutaProtocollo(dati, Report);
    EXPECT_EQ(staged("Rep_Campo08"), QStringLiteral("<null>")) << "no office of that area";
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(StampaProtocollo, FailuresOfTheReceiptAreShownCritical)
{
    // The staged row cannot be written: nothing is printed.
    jet::setExecuteFault([](const QString& s) { return s.startsWith(QLatin1String("INSERT INTO Tab_Report")) ? 3027 : 0; });
    StampaRicevutaProtocollo(dati, Report);
    // Taken away before the ASSERT below, which leaves the test when it fails; the fault would
    // otherwise stay active for the tests that follow, since TearDown does not remove it.
    jet::setExecuteFault({});
    ASSERT_FALSE(ui.messages().empty());
    // The last message is compared, because the staging step may show one of its own before the
    // receipt reports its failure.
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("ATTENZIONE ! Errore in Stampa Ricevuta Protocollazione "));
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Critical);
    EXPECT_TRUE(stampanti.isEmpty());

    // The staging table is gone: it cannot even be emptied, and the print stops there.
    ui.reset();
    test::execSql(locale, QStringLiteral("DROP TABLE Tab_Report"));
    StampaRicevutaProtocollo(dati, Report);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().text, core::MsgAzzeramentoFallito);
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Critical);
    EXPECT_TRUE(stampanti.isEmpty());

    // The report folder lacks the file: the engine's own error text.
    ui.reset();
    // The table was dropped above, so a second database file takes over. Both locale and gConfig
    // must point to it: the test reads through the first, the print writes through the second.
    locale = test::createDatabase(dir.file(QStringLiteral("tablocal2.db")), {QStringLiteral("tablocal.sql")});
    core::gConfig.PathTabLocal = locale;
    // The folder has no closing slash, so the expected message shows the file name attached
    // directly to it.
    core::gConfig.Report = dir.path();
    StampaRicevutaProtocollo(dati, Report);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Impossibile aprire il file del report ") + dir.path()
                                         + QStringLiteral("dorvimalenquistabe.rpt"));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(righeStaged(), 1) << "the staged row stays";
}

TEST_F(StampaProtocollo, AFailedPrintLeavesNoSuccessInTheStatusBar)
{
    // Staging the row writes a success into the status bar; the print that then fails
    // must not leave it there.
    ui::StatusBar barra{QStringLiteral("MdiStatusBar")};
    barra.addPanel(QStringLiteral("messaggio"), ui::StatusBar::Text, 6000, true);
    barra.addPanel(QStringLiteral("stato"));
    // The global keeps a pointer to a local object, so it has to be set back to null before the
    // test ends.
    core::gBarra.Stato = &barra;
    const auto messaggio = [&] { return barra.panel(QStringLiteral("messaggio"))->text(); };

    core::gConfig.Report = dir.path(); // no report file there
    StampaRicevutaProtocollo(dati, Report);
    EXPECT_EQ(messaggio(), QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE"));

    // The failure text of the first print is still in the panel, and the next check would pass on
    // that alone. A success is written over it so that the second failure has to replace it.
    barra.panel(QStringLiteral("messaggio"))->setText(QStringLiteral("OPERAZIONE CONCLUSA CORRETTAMENTE"));
    test::execSql(locale, QStringLiteral("DROP TABLE Tab_Report"));
    StampaRicevutaProtocollo(dati, Report);
    EXPECT_EQ(messaggio(), QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE"));
    core::gBarra.Stato = nullptr;
}

TEST_F(StampaProtocollo, LabelPathFollowsThePrinterSetting)
{
    // The setting is compared as a whole. A longer name that merely begins the same way goes to
    // the raw label, as do an empty setting and a different printer.
    const struct {
        const char* name;
        QString impostazione;
        bool report;
    } casi[] = {
        {"DYMO", "DYMO", true},
        {"a model name after DYMO", "DYMO LABELWRITER", false},
        {"empty", "", false},
        {"another printer", "ZEBRA", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        // Printer list and device file are cleared for each case, so a count of 1 or an existing
        // file can only come from the print just made.
        stampanti.clear();
        QFile::remove(dir.file(QStringLiteral("lpt1")));
        core::gConfig.StampanteEtichette = c.impostazione;
        StampaEtichettaProtocollo(dati, Report);
        EXPECT_EQ(stampanti.size(), c.report ? 1 : 0);
        EXPECT_EQ(QFile::exists(dir.file(QStringLiteral("lpt1"))), !c.report);
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().join(u'|').toStdString();
}

TEST_F(StampaProtocollo, LabelReportPrintsOnTheFirstPrinterNamedExactlyDymo)
{
    core::gConfig.StampanteEtichette = QStringLiteral("DYMO");
    gSessione.DenominazioneEnte = stampaprotocollo_test::Nome61;
    // The first entry contains the wanted name, the second differs in case, and the third and
    // fourth both match exactly. Driver and port must be those of the third, which rules out
    // partial matches, matches ignoring case and taking the last one.
    elencoStampanti = {{"DYMO LabelWriter 450", "dymo-lw", "usb://1"},
                       {"dymo", "dymo-x", "usb://2"},
                       {"DYMO", "DYMO LabelWriter", "USB001"},
                       {"DYMO", "other", "USB002"}};
    StampaEtichettaProtocollo(dati, Report);
    EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(stampanti, QStringList{"DYMO"});
    EXPECT_EQ(Report.printerDriver(), QStringLiteral("DYMO LabelWriter"));
    EXPECT_EQ(Report.printerPort(), QStringLiteral("USB001"));
    EXPECT_EQ(Report.password(), QStringLiteral("lorb2961"));
    EXPECT_EQ(Report.userName(), QStringLiteral("Corvat"));

    EXPECT_EQ(staged("Rep_Campo01"), stampaprotocollo_test::Nome61);
    EXPECT_EQ(staged("Rep_Campo02"), QStringLiteral("2026-0000123"));
    EXPECT_EQ(staged("Rep_Campo03"), QStringLiteral("25/12/2026")) << "12-25-2026 read as a date";
    // Code and description come from the row found by the registration number and are staged
    // whole, unlike on the raw label, which cuts them.
    EXPECT_EQ(staged("Rep_Campo04"), QStringLiteral("AMM-Dipartimento Amministrativo e dei Servizi Generali"));
    EXPECT_EQ(staged("Rep_Campo05"), QStringLiteral("PROT-Ufficio Protocollo Generale e Archivio Corrente di Deposito"));

    const QString testo = stampato(1);
    EXPECT_TRUE(testo.contains(stampaprotocollo_test::Nome61)) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Prot. N. 2026-0000123 del 25/12/2026"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("AMM-Dipartimento Amministrativo"))) << testo.toStdString();
}

TEST_F(StampaProtocollo, LabelReportWithoutDymoPrinterOrRowStillPrints)
{
    core::gConfig.StampanteEtichette = QStringLiteral("DYMO");
    // The one printer available is not an exact match, so the print falls back to an empty name
    // instead of stopping.
    elencoStampanti = {{"DYMO LabelWriter 450", "dymo-lw", "usb://1"}};
    dati.NumeroProtocollo = QStringLiteral("20269999999");
    StampaEtichettaProtocollo(dati, Report);
    EXPECT_EQ(stampanti, QStringList{QString()}) << "the report's own printer";
    EXPECT_EQ(Report.printerName(), QString());
    // With no row for the number, both code and description are empty and the joining hyphen is
    // what remains.
    EXPECT_EQ(staged("Rep_Campo04"), QStringLiteral("-"));
    EXPECT_EQ(staged("Rep_Campo05"), QStringLiteral("-"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(StampaProtocollo, LabelReportStagingFailureStopsThePrint)
{
    core::gConfig.StampanteEtichette = QStringLiteral("DYMO");
    jet::setExecuteFault([](const QString& s) { return s.startsWith(QLatin1String("INSERT INTO Tab_Report")) ? 3027 : 0; });
    StampaEtichettaProtocollo(dati, Report);
    jet::setExecuteFault({});
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("ATTENZIONE ! Errore in Stampa Etichetta Protocollo "));
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Critical);
    EXPECT_TRUE(stampanti.isEmpty());

    // A staging table that cannot be emptied stops the print before any row is added.
    ui.reset();
    test::execSql(locale, QStringLiteral("DROP TABLE Tab_Report"));
    // The table is gone, so this message comes from the emptying step and not from the insertion
    // tested above.
    StampaEtichettaProtocollo(dati, Report);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().text, core::MsgAzzeramentoFallito);
    EXPECT_TRUE(stampanti.isEmpty());
}

TEST_F(StampaProtocollo, EmptyNumberDoesNothing)
{
    dati.NumeroProtocollo.clear();
    // Runs the report path and then the raw path. Each adds a row first, so the final count of 2
    // holds only if neither path emptied the table before noticing the empty number.
    for (const QString& impostazione : {QStringLiteral("DYMO"), QString()}) {
        core::gConfig.StampanteEtichette = impostazione;
        test::execSql(locale, QStringLiteral("INSERT INTO Tab_Report (Rep_Campo01) VALUES ('resta')"));
        StampaEtichettaProtocollo(dati, Report);
    }
    EXPECT_EQ(righeStaged(), 2);
    EXPECT_TRUE(stampanti.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("lpt1"))));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(StampaProtocollo, RawLabelProgramByteForByte)
{
    using stampaprotocollo_test::blocco;
    // After the 14 characters of "Dipartimento: " come 28 of the code and description,
    // "AMM-Dipartimento Amministrat".
    const QString dip = QStringLiteral("A40,128,0,4,1,1,N, \"Dipartimento: AMM-Dipartimento Amministrat\"");
    // Here the cut is at 31 characters: "PROT-Ufficio Protocollo General" after a heading of 14,
    // so the line holds 45 in all.
    const QString uff391 = QStringLiteral("A40,168,0,4,1,1,N, \"U. Operativa: PROT-Ufficio Protocollo General\"");
    // The other installations put the code in the heading, "PROT-Ufficio: ", also 14 characters,
    // which leaves the 31 that follow entirely to the description.
    const QString uffAltro = QStringLiteral("A40,168,0,4,1,1,N, \"PROT-Ufficio: Ufficio Protocollo Generale e A\"");
    const struct {
        const char* name;
        QString ente;
        QString codiceASL;
        QString numero;
        QString riga9, riga10, riga15, riga16;
    } casi[] = {
        {"name of 45 characters, installation 391", stampaprotocollo_test::Nome45, "391", "20260000123",
         "Azienda Sanitaria Locale n. 3 ", "di Valdoria Sud", dip, uff391},
        {"name of 20 characters, another installation", "ASL di Valdoria Sud.", "100", "20260000123",
         "ASL di Valdoria Sud.", "", dip, uffAltro},
        {"name of 61 characters is cut after the 60th", stampaprotocollo_test::Nome61, "100", "20260000123",
         "Azienda Sanitaria Locale n. 3 ", "della Provincia di Valdoria Su", dip, uffAltro},
        {"no row for the label query", "ASL", "391", "20261111111", "ASL", "", "", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        gSessione.DenominazioneEnte = c.ente;
        gParametri.CodiceASL = c.codiceASL;
        dati.NumeroProtocollo = c.numero;
        StampaEtichettaProtocollo(dati, Report);
        // Order and repetitions count, including the three equal X24 lines. The number is printed
        // here without the hyphen that the report label adds after the year.
        const QStringList righe = {
            "ZB", "JB", "N", "D10", "X24,16,4,448,248", "X24,16,4,448,248", "X24,16,4,448,248",
            "A40,44,0,4,1,1,N, \"REGIONE OSTRELIA\"",
            "A40,64,0,4,1,1,N, \"" + c.riga9 + "\"",
            "A40,80,0,4,1,1,N, \"" + c.riga10 + "\"",
            "A40,192,0,4,1,1,N, \"N. PROT.\"",
            "A40,104,0,4,1,1,N, \"Data di Registrazione\"",
            "A40,216,0,4,1,1,N, \"" + c.numero + "\"",
            "A40,78,0,4,1,1,N, \"25-12-2026\"",
            c.riga15, c.riga16, "P1"};
        // The device file is not removed between the cases, so equality with a single program also
        // shows that each print replaces the earlier content instead of adding to it.
        EXPECT_EQ(inviati(), blocco(righe));
    }
    // The cases depend on these exact lengths, so a change to the names fails here with a clear
    // cause.
    EXPECT_EQ(stampaprotocollo_test::Nome45.size(), 45);
    EXPECT_EQ(stampaprotocollo_test::Nome61.size(), 61);
    EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().join(u'|').toStdString();
    EXPECT_TRUE(stampanti.isEmpty());
}

TEST_F(StampaProtocollo, RawLabelReachesASerialLineUnchanged)
{
    // A terminal line may translate line ends on output, which the plain file of the other tests
    // cannot reveal.
    test::PseudoTerminal linea;
    core::gConfig.PortaCom = linea.slavePath();
    StampaEtichettaProtocollo(dati, Report);
    const QByteArray letti = linea.readUntil("P1\r\n\r\n");
    // If LF were sent as CR LF, the first line would arrive as ZB, CR, CR, LF and this beginning
    // would not match.
    EXPECT_TRUE(letti.startsWith("ZB\r\n\r\nJB\r\n\r\nN\r\n\r\nD10\r\n\r\n")) << letti.toStdString();
    EXPECT_TRUE(letti.endsWith("\"\r\n\r\nP1\r\n\r\n")) << letti.toStdString();
    // Two CR LF pairs for each of the seventeen lines.
    EXPECT_EQ(letti.count("\r\n"), 34) << "seventeen lines, no LF turned into CR LF";
}

TEST_F(StampaProtocollo, RawLabelQuotesInTextsCannotEndTheText)
{
    gSessione.DenominazioneEnte = QStringLiteral("ASL \"Valdoria\" \\ Sud");
    StampaEtichettaProtocollo(dati, Report);
    // A quote is sent as backslash and quote, a backslash as two, so the device reads them as
    // characters of the text. The name stays below 30 characters even when escaped, so this test
    // does not show whether the cut comes before or after the escaping.
    EXPECT_TRUE(inviati().contains("A40,64,0,4,1,1,N, \"ASL \\\"Valdoria\\\" \\\\ Sud\"\r\n")) << inviati().toStdString();
}

TEST_F(StampaProtocollo, RawLabelFailureShowsStatusAndMessage)
{
    // The label setting is empty in the fresh configuration, so the raw path is taken, and with no
    // port it cannot open a device.
    core::gConfig.PortaCom.clear();
    StampaEtichettaProtocollo(dati, Report);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("Errore nella stampa dell'etichetta. RC: 99 - Errore nella apertura della Stampante"));
    // Unlike the failures of the reports, this message carries no icon.
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::None);
    EXPECT_EQ(ui.messages()[0].buttons, ui::Buttons::Ok);
}

TEST_F(StampaProtocollo, OrganisationNamesOf45And61CharactersPrintWhole)
{
    core::gConfig.StampanteEtichette = QStringLiteral("DYMO");
    elencoStampanti = {{"DYMO", "d", "p"}};
    int stampa = 0;
    // Each name makes two prints, receipt and then label, so the files are 1 and 2 for the first
    // name, 3 and 4 for the second.
    for (const QString& nome : {stampaprotocollo_test::Nome45, stampaprotocollo_test::Nome61}) {
        SCOPED_TRACE(nome.toStdString());
        gSessione.DenominazioneEnte = nome;
        StampaRicevutaProtocollo(dati, Report);
        // The counter moves on inside the condition; the failure text is evaluated after it and so
        // reads the same file.
        EXPECT_TRUE(stampato(++stampa).contains(nome)) << stampato(stampa).toStdString();
        StampaEtichettaProtocollo(dati, Report);
        EXPECT_TRUE(stampato(++stampa).contains(nome)) << stampato(stampa).toStdString();
    }
    EXPECT_TRUE(ui.messages().empty());
}
