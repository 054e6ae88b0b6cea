/*
 * Runs reports through the report control with a real report file and a local database holding one
 * row. The path goes from the settings in gConfig to the control's file name and logon, then to a
 * preview window that the scripted interface answers. The failing cases check that an engine error
 * is shown and returned, and that a failed filling of the report table stops before the preview.
 */
#include "dbcore_fixture.h"

#include "core/records.h"
#include "core/stampareport.h"
#include "support/scripted_ui.h"

#include <QFile>

using namespace velmo;
using namespace velmo::core;
using velmo::test::DbCoreFixture;
using velmo::test::ServerFinto;

class Runner : public DbCoreFixture {
protected:
    void SetUp() override
    {
        DbCoreFixture::SetUp();
        // The path must be set before the database is opened from it; the logon of the report
        // names the same file.
        gConfig.PathTabLocal = creaLocale();
        gConfig.Report = work.path();
        gDBTabLocal = apri(gConfig.PathTabLocal);
        esegui(gDBTabLocal, QStringLiteral("INSERT INTO Tab_Report (Rep_Campo01) VALUES ('riga')"));
        QFile f(work.file(QStringLiteral("Prova.rpt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The smallest useful report: a detail band with one field. The single row of Tab_Report
        // therefore gives one page.
        f.write("report \"Prova\"\nband detail 5\nfield 0 0 50 5 Rep_Campo01\n");
    }

    report::ReportControl control;
};

TEST_F(Runner, RunsTheFileOfTheReportFolderInAPreviewWithTheLogonOfTheSettings)
{
    gConfig.ReportUtente = QStringLiteral("Utente");
    gConfig.ReportPassword = QStringLiteral("segreta1");
    QString titolo;
    // Queued before the run, so that the preview finds an answer waiting; the title is read while
    // the window still exists.
    ui.queueModal([&](QWidget& w) { titolo = w.windowTitle(); });
    EXPECT_EQ(StampaReport(control, QStringLiteral("Prova.rpt"), QStringLiteral("Registro di prova")), 0);
    EXPECT_EQ(titolo, QStringLiteral("Registro di prova"));
    EXPECT_EQ(control.connect(), QStringLiteral("ODBC;DSN=VelReport;UID=Utente;PWD=segreta1;DATABASE=") + gConfig.PathTabLocal);
    // Folder and name are simply joined, so the folder setting has to end with its separator.
    EXPECT_EQ(control.reportFileName(), gConfig.Report + QStringLiteral("Prova.rpt"));
    EXPECT_EQ(control.pageCount(), 1);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Runner, AnEngineErrorIsShownAndNothingOfAnEarlierPrintCarriesOver)
{
    // Leftovers of an earlier print. StampaReport must clear them even though the run itself
    // fails.
    control.setPrinterName(QStringLiteral("vecchia"));
    control.setDestination(report::Destination::Printer);
    // The folder without its final separator names a file that does not exist.
    gConfig.Report = work.path().chopped(1);
    EXPECT_EQ(StampaReport(control, QStringLiteral("Prova.rpt"), QStringLiteral("T")), report::error::ReportFileNotFound);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(ui.messages()[0].text, control.lastErrorString());
    EXPECT_TRUE(control.printerName().isEmpty()) << "the control was reset";
    EXPECT_EQ(control.destination(), report::Destination::Window);
}

TEST_F(Runner, AFailedStagingShowsItsStatusAndRunsNoReport)
{
    ServerFinto server;
    gSrvGenerale.ProgID = server.progId;
    // The server answers code 1 with a text, and both must appear in the operator's message after
    // "RC=".
    server.risposta = [](int, Variant&) { return ServerFinto::rispondi(Variant::lng(1), QStringLiteral("Nessun dato trovato")); };
    EXPECT_FALSE(StampaDaQuery(control, QStringLiteral("SELECT Tab_Oggetto FROM Tab_Protocollo"), QString(),
                               QStringLiteral("Prova.rpt"), QStringLiteral("T")));
    EXPECT_EQ(ui.messageTexts(),
              QStringList{QStringLiteral("Attenzione ! Errore In Riempimento TAB_REPORT. RC=1 - Nessun dato trovato")});
    EXPECT_TRUE(ui.modals().empty()) << "no preview";
}
