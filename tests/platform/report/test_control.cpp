/*
 * Drives ReportControl end to end against a throwaway SQL database: rows are inserted into
 * Tab_Report, a small text definition is written to disk, and the print is read back as text lines
 * from the resulting PDF. The fixture holds the database, the control and the scripted user
 * interface that the tests share, with the clock pinned so that printed dates are fixed. Layout,
 * grouping and conditional items are judged by the extracted lines, while faults are judged by
 * error number and text. Printer and preview runs swap in a printer factory or a queued modal
 * callback, which must be in place before printReport is called.
 */
#include "platform/report/control.h"
#include "platform/report/preview.h"

#include "support/dbfixture.h"
#include "support/scripted_ui.h"
#include "support/testsupport.h"

#include "platform/ui/forms/screenshot.h"
#include "platform/variant/vb.h"

#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QWidget>
#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::report;

// Gives each test its own work directory, database and control, since gtest builds a new fixture
// object per test. The clock and the printer hooks live outside the object, so SetUp and TearDown
// have to pin and restore them by hand.
class ReportRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = test::createDatabase(work.file(QStringLiteral("tablocal.db")), {QStringLiteral("tablocal.sql")});
        control.setDatabase(database);
        // The {today} placeholder prints this date, so the expected text 17/12/2026 depends on it.
        clock::pin(QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
    }
    void TearDown() override
    {
        // The hooks are set through free functions and outlive the fixture. A factory left in
        // place would keep references to the locals of a finished test, so it has to go before
        // another test prints.
        setPrinterFactory({});
        setPrinterListProvider({});
        clock::unpin();
    }

    // Stages rows: each a list of (column, value) pairs.
    void stage(const std::vector<std::vector<std::pair<const char*, QString>>>& rows)
    {
        for (const auto& row : rows) {
            // Column and value lists are built per row, so rows of one call may fill different
            // columns. A column left out is simply not named in that row's INSERT.
            QStringList cols, values;
            for (const auto& [c, v] : row) {
                cols << QString::fromLatin1(c);
                // Every value goes in as a quoted text literal, numbers and dates included, with
                // inner quotes doubled: L'Aquila becomes 'L''Aquila'. The copy is needed because
                // replace changes the string in place and v is const.
                values << QLatin1Char('\'') + QString(v).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
            }
            test::execSql(database, QStringLiteral("INSERT INTO Tab_Report (") + cols.join(QLatin1Char(','))
                                        + QStringLiteral(") VALUES (") + values.join(QLatin1Char(',')) + QStringLiteral(")"));
        }
    }

    // Writes the definition into the work directory and returns its full path, which is also the
    // path that error messages are expected to quote.
    QString definition(const QString& name, const QString& text)
    {
        const QString path = work.file(name);
        test::writeFile(path, text.toUtf8());
        return path;
    }

    // Runs the definition to a PDF and answers its pages' non-empty lines.
    std::vector<QStringList> toPdf(const QString& text)
    {
        control.setReportFileName(definition(QStringLiteral("r.rpt"), text));
        control.setDestination(Destination::File);
        control.setPrintFileName(work.file(QStringLiteral("r.pdf")));
        // An EXPECT rather than an ASSERT, because a fatal assertion cannot be used in a function
        // that returns a value. After a failed print the run goes on, so callers check the page
        // count before indexing where it matters.
        EXPECT_EQ(control.printReport(), 0) << control.lastErrorString().toStdString();
        std::vector<QStringList> pages;
        for (const QString& p : test::pdfPages(work.file(QStringLiteral("r.pdf"))))
            pages.push_back(test::nonEmptyLines(p));
        return pages;
    }

    test::WorkDir work;
    QString database;
    ReportControl control;
    // The member shares its name with the ui namespace. Qualified names such as ui::saveScreenshot
    // still work inside the tests, because a name before :: is looked up only among namespaces,
    // types and templates.
    ui::ScriptedService& ui = test::scriptedUi();
};

TEST_F(ReportRun, FieldsFormatsAndPlaceholdersReachThePdf)
{
    stage({{{"Rep_Campo01", "25/12/2026"}, {"Rep_Campo02", "20260000123"}, {"Rep_Campo03", "Città di Valdoria"}}});
    // The number mask splits 20260000123 into four digits and seven, giving 2026-0000123. The date
    // is read day first, so 25/12/2026 becomes 12-25-2026 under mm-dd-yyyy. Field names match in
    // any letter case, and {{ yields a literal brace, so {{} prints as {}.
    const auto pages = toPdf(QStringLiteral("page A5 portrait\n"
                                            "band detail 40\n"
                                            "field 0 0 100 6 Rep_Campo02 format \"0000-######0\"\n"
                                            "field 0 8 100 6 rep_campo01 format \"mm-dd-yyyy\"\n"
                                            "text 0 16 100 6 \"{Rep_Campo03} il {Rep_Campo01|d mmmm yyyy}\"\n"
                                            "text 0 24 100 6 \"Pagina {page} di {pages} - {today} - {{}\"\n"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], (QStringList{"2026-0000123", "12-25-2026", "Città di Valdoria il 25 dicembre 2026",
                                     "Pagina 1 di 1 - 17/12/2026 - {}"}));
    EXPECT_EQ(control.pageCount(), 1);
}

TEST_F(ReportRun, GroupsBreakCountAndRunOverPages)
{
    std::vector<std::vector<std::pair<const char*, QString>>> rows;
    for (int i = 1; i <= 30; ++i)
        rows.push_back({{"Rep_Campo01", i <= 20 ? QStringLiteral("AFFARI GENERALI") : QStringLiteral("RAGIONERIA")},
                        {"Rep_Campo02", QStringLiteral("Riga %1").arg(i, 2, 10, QLatin1Char('0'))},
                        {"Rep_Campo03", QString::number(i)}});
    stage(rows);
    // The page leaves 90 units of height inside the margins, and 75 once the page header and
    // footer are taken. Thirty rows of 6 plus five group and report bands of 7 need 215, so the
    // body must run over at least three pages.
    const auto pages = toPdf(QStringLiteral("page 100x100\nmargins 5 5 5 5\n"
                                            "band pageheader 8\ntext 0 0 90 6 \"REGISTRO\"\n"
                                            "band groupheader 7 Rep_Campo01\ntext 0 0 90 6 \"Ufficio {Rep_Campo01}\"\n"
                                            "band detail 6\nfield 5 0 80 5 Rep_Campo02\n"
                                            "band groupfooter 7 Rep_Campo01\ntext 0 0 90 6 \"Totale {count} {sum:Rep_Campo03}\"\n"
                                            "band reportfooter 7\ntext 0 0 90 6 \"Documenti {count} {sum:Rep_Campo03}\"\n"
                                            "band pagefooter 7\ntext 0 0 90 6 \"Pagina {page} di {pages}\" align right\n"));
    ASSERT_GE(pages.size(), 3u);
    QStringList all;
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(pages[p].first(), QStringLiteral("REGISTRO")) << "the page header on every page";
        EXPECT_EQ(pages[p].last(), QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(pages.size()));
        // Drops the page header and footer, leaving the body lines of all pages in one sequence.
        // The comparison then does not depend on where the page breaks fall, and it also shows
        // that a group header is not repeated when its group continues on the next page.
        all << pages[p].mid(1, pages[p].size() - 2);
    }
    QStringList expected{"Ufficio AFFARI GENERALI"};
    for (int i = 1; i <= 30; ++i) {
        // The office changes at row 21, so the first group closes with 20 rows and 1+...+20 = 210.
        // Its counters start afresh for the second group, 10 rows summing to 255, while the report
        // footer keeps the whole run: 30 and 465.
        if (i == 21)
            expected << "Totale 20 210" << "Ufficio RAGIONERIA";
        expected << QStringLiteral("Riga %1").arg(i, 2, 10, QLatin1Char('0'));
    }
    expected << "Totale 10 255" << "Documenti 30 465";
    EXPECT_EQ(all, expected);
}

TEST_F(ReportRun, GrowingTextPushesWhatLiesBelow)
{
    const QString lungo = QStringLiteral("richiesta di accesso agli atti del procedimento amministrativo relativo "
                                         "alla concessione edilizia numero quarantadue del duemilaventisei");
    stage({{{"Rep_Campo04", lungo}}});
    const auto pages = toPdf(QStringLiteral("page A6 portrait\nmargins 5 5 5 5\n"
                                            "band detail 20\n"
                                            "field 0 0 60 5 Rep_Campo04 grow\n"
                                            "text 0 6 60 5 \"FINE\"\n"));
    ASSERT_EQ(pages.size(), 1u);
    // At least two wrapped lines plus FINE; with fewer, the text would have fitted on one line and
    // nothing would have been pushed.
    ASSERT_GE(pages[0].size(), 3);
    EXPECT_EQ(pages[0].last(), QStringLiteral("FINE")) << "below the whole subject, not over it";
    // Wrapping breaks at spaces, so joining the lines with a space must give back the whole text
    // with nothing cut off.
    EXPECT_EQ(pages[0].mid(0, pages[0].size() - 1).join(QLatin1Char(' ')), lungo);
}

// One definition read by two prints that stage a column apart: items bound to a field
// being filled or empty.
TEST_F(ReportRun, ItemsPrintOnlyWhenTheirFieldIsFilledOrEmpty)
{
    // Three states of Rep_Campo12: left out of the row, filled, and blanks only. The third must
    // print like the first, since a value of spaces counts as empty.
    stage({{{"Rep_Campo05", "ROSSI MARIO"}},
           {{"Rep_Campo05", "UFFICIO PROTOCOLLO"}, {"Rep_Campo12", "BIANCHI ANNA"}},
           {{"Rep_Campo05", "RAGIONERIA"}, {"Rep_Campo12", "   "}}});
    const auto pages = toPdf(QStringLiteral("page A5 portrait\n"
                                            "band detail 8\n"
                                            "text 0 0 100 6 \"Corr. {Rep_Campo05}\" unless Rep_Campo12\n"
                                            "text 0 0 50 6 \"Corr. {Rep_Campo12}\" when Rep_Campo12\n"
                                            "text 60 0 60 6 \"Uff. {Rep_Campo05}\" when rep_campo12\n"));
    ASSERT_EQ(pages.size(), 1u);
    // In the second row two items sit side by side at 0 and 60 and come out as one line with a gap
    // of unknown width; simplified reduces it to a single space.
    QStringList righe;
    for (const QString& r : pages[0])
        righe << r.simplified();
    EXPECT_EQ(righe, (QStringList{"Corr. ROSSI MARIO", "Corr. BIANCHI ANNA Uff. UFFICIO PROTOCOLLO", "Corr. RAGIONERIA"}));
}

TEST_F(ReportRun, FaultsGiveANumberAndATextInsteadOfAPrint)
{
    stage({{{"Rep_Campo01", "x"}}});
    // Each case breaks one setting and lists the number and the exact text expected. The texts
    // that concern a definition include the line of the fault, counted from 1.
    const struct {
        const char* name;
        std::function<void(ReportControl&)> setup;
        int number;
        QString text;
    } cases[] = {
        {"no report file", [](ReportControl& c) { c.setReportFileName({}); }, error::NoReportFile,
         "Nome del file del report non indicato"},
        {"missing report file", [&](ReportControl& c) { c.setReportFileName(work.file("manca.rpt")); },
         error::ReportFileNotFound, "Impossibile aprire il file del report " + work.file("manca.rpt")},
        {"faulty definition",
         [&](ReportControl& c) { c.setReportFileName(definition("bad.rpt", "band detail 5\nfield 0 0 1 1\n")); },
         error::BadDefinition, "Errore nel file del report " + work.file("bad.rpt") + ", riga 2: manca il nome del campo"},
        {"unknown field",
         [&](ReportControl& c) {
             c.setReportFileName(definition("f.rpt", "band detail 5\nfield 0 0 9 5 Rep_Campo01\ntext 0 0 9 5 \"{Rep_Campo21}\"\n"));
         },
         error::UnknownField, "Campo sconosciuto nel file del report " + work.file("f.rpt") + ", riga 3: Rep_Campo21"},
        {"unknown group field",
         [&](ReportControl& c) { c.setReportFileName(definition("g.rpt", "band groupheader 5 Ufficio\n")); },
         error::UnknownField, "Campo sconosciuto nel file del report " + work.file("g.rpt") + ", riga 1: Ufficio"},
        {"no staging database",
         [&](ReportControl& c) {
             c.setReportFileName(definition("ok.rpt", "band detail 5\n"));
             c.setDatabase(work.file("manca.db"));
         },
         error::DataSource, "Impossibile leggere i dati del report: Impossibile trovare il file '" + work.file("manca.db") + "'."},
        {"printer that does not exist",
         [&](ReportControl& c) {
             c.setReportFileName(definition("ok.rpt", "band detail 5\n"));
             c.setDestination(Destination::Printer);
             c.setPrinterName("Stampante fantasma");
         },
         error::PrinterNotFound, "Stampante non trovata: Stampante fantasma"},
    };
    // A null printer is how the factory says that the name is unknown. Only the last case prints
    // to a printer, so the others are not affected.
    setPrinterFactory([](const QString&) { return std::unique_ptr<QPrinter>(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        control.reset();
        control.setDatabase(database);
        control.setDestination(Destination::File);
        control.setPrintFileName(work.file("x.pdf"));
        // Runs after the common settings, so a case can override the database or the destination
        // it was given.
        c.setup(control);
        EXPECT_EQ(control.printReport(), c.number);
        EXPECT_EQ(control.lastErrorNumber(), c.number);
        EXPECT_EQ(control.lastErrorString(), c.text);
        // A failed run must not leave an output file behind.
        EXPECT_FALSE(QFile::exists(work.file("x.pdf")));
    }
    EXPECT_TRUE(ui.messages().empty()) << "the caller shows the error";
}

TEST_F(ReportRun, APrintGoesToTheChosenPrinterElseTheDefinitionsOwn)
{
    stage({{{"Rep_Campo01", "etichetta"}}});
    QStringList asked;
    // Records the name asked for and hands back a PDF printer in place of a real device. The name
    // is appended first, so the files are numbered from 1 and stampa2.pdf belongs to the second
    // print.
    setPrinterFactory([&](const QString& name) {
        asked << name;
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(work.file(QStringLiteral("stampa%1.pdf").arg(asked.size())));
        return p;
    });
    const QString own = definition("own.rpt", "printer \"Etichette-1\"\nband detail 5\nfield 0 0 50 5 Rep_Campo01\n");
    const QString none = definition("none.rpt", "band detail 5\nfield 0 0 50 5 Rep_Campo01\n");
    control.setDestination(Destination::Printer);
    control.setCopies(1);

    control.setReportFileName(own);
    EXPECT_EQ(control.printReport(), 0);
    control.setPrinterName(QStringLiteral("DYMO"));
    EXPECT_EQ(control.printReport(), 0);
    // Settings persist between prints, so the chosen name must be cleared for the third run to
    // have no printer named anywhere.
    control.setPrinterName({});
    control.setReportFileName(none);
    EXPECT_EQ(control.printReport(), 0);

    // One request per print: the definition's printer, then the chosen one that overrides it, then
    // an empty name when neither gives one.
    EXPECT_EQ(asked, (QStringList{"Etichette-1", "DYMO", ""}));
    EXPECT_EQ(test::nonEmptyLines(test::pdfPages(work.file("stampa2.pdf")).value(0)), QStringList{"etichetta"});
}

TEST_F(ReportRun, TheWindowDestinationOpensAPreview)
{
    stage({{{"Rep_Campo01", "anteprima"}}});
    control.setReportFileName(definition("p.rpt", "report \"Ricevuta\"\nband detail 5\nfield 0 0 50 5 Rep_Campo01\n"));
    control.setDestination(Destination::Window);
    QString title;
    // The callback runs while the dialog is open, so it must be queued before printReport, and the
    // title has to be copied out there.
    ui.queueModal([&](QWidget& w) { title = w.windowTitle(); });
    EXPECT_EQ(control.printReport(), 0);
    ASSERT_EQ(ui.modals().size(), 1u);
    EXPECT_EQ(ui.modals()[0].className, QStringLiteral("QPrintPreviewDialog"));
    EXPECT_EQ(title, QStringLiteral("Ricevuta"));
    EXPECT_EQ(control.pageCount(), 1) << "the preview painted the page";

    // A title set on the control wins over the one in the definition's report line.
    control.setWindowTitle(QStringLiteral("Registro Generale del Protocollo"));
    ui.queueModal([&](QWidget& w) { title = w.windowTitle(); });
    control.printReport();
    EXPECT_EQ(title, QStringLiteral("Registro Generale del Protocollo"));
}

// A long report: the preview knows all its pages at once but paints those it shows; a
// print from the preview gets every page, as a print to a file does.
TEST_F(ReportRun, ThePreviewPaintsThePagesItShowsAndPrintsThemAll)
{
    std::vector<std::vector<std::pair<const char*, QString>>> rows;
    for (int i = 1; i <= 120; ++i)
        rows.push_back({{"Rep_Campo01", i <= 70 ? QStringLiteral("AFFARI GENERALI") : QStringLiteral("RAGIONERIA")},
                        {"Rep_Campo02", QStringLiteral("Riga %1").arg(i, 3, 10, QLatin1Char('0'))},
                        {"Rep_Campo03", QString::number(i)}});
    stage(rows);
    const QString text = QStringLiteral("page 100x100\nmargins 5 5 5 5\n"
                                        "band groupheader 7 Rep_Campo01\ntext 0 0 90 6 \"Ufficio {Rep_Campo01}\"\n"
                                        "band detail 6\nfield 5 0 80 5 Rep_Campo02\n"
                                        "band groupfooter 7 Rep_Campo01\ntext 0 0 90 6 \"Totale {count} {sum:Rep_Campo03}\"\n"
                                        "band pagefooter 7\ntext 0 0 90 6 \"Pagina {page} di {pages}\" align right\n");
    // The direct print is the reference for both page count and content. With 83 units of body per
    // page, 120 rows of 6 and four group bands of 7 need 748, just over nine pages, hence at least
    // ten.
    const auto printed = toPdf(text);
    const int pages = static_cast<int>(printed.size());
    ASSERT_GE(pages, 10);

    control.setReportFileName(definition(QStringLiteral("r.rpt"), text));
    control.setDestination(Destination::Window);
    int inDialog = 0;
    int paintedFirst = 0;
    int paintedLast = 0;
    const QString fromPreview = work.file(QStringLiteral("dall_anteprima.pdf"));
    ui.queueModal([&](QWidget& w) {
        auto& dialog = static_cast<QPrintPreviewDialog&>(w);
        auto* widget = w.findChild<QPrintPreviewWidget*>();
        const auto* lazy = w.findChild<LazyPreview*>();
        // A failed assertion here leaves only the callback. The counters then stay at 0 and the
        // checks after printReport fail as well.
        ASSERT_TRUE(widget && lazy);
        // Read before the window is resized or grabbed, to show that the page count does not wait
        // for pages to be painted.
        inDialog = widget->pageCount();
        w.resize(900, 700);
        QCoreApplication::processEvents();
        // Grabbing the window forces a paint of what is in view, so the counter read next reflects
        // the first screen.
        w.grab();
        paintedFirst = lazy->pagesPainted();
        widget->setCurrentPage(widget->pageCount());
        QCoreApplication::processEvents();
        // The last page, for a person to look at (VELMO_SCREENSHOT_DIR keeps it).
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        EXPECT_TRUE(ui::saveScreenshot(w, (env.isEmpty() ? work.path() : QString::fromLocal8Bit(env))
                                              + QStringLiteral("/anteprima_ultima_pagina.png")));
        // Taken after the screenshot, whose rendering of the window paints the last page, and
        // before the print below, which needs every page.
        paintedLast = lazy->pagesPainted();
        // The output format and file must be set before print, which sends the pages to the
        // dialog's own printer.
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(fromPreview);
        widget->print();
    });
    EXPECT_EQ(control.printReport(), 0);
    EXPECT_EQ(inDialog, pages);
    EXPECT_EQ(control.pageCount(), pages);
    EXPECT_GE(paintedFirst, 1);
    EXPECT_LE(paintedFirst, 3) << "only the pages in view";
    EXPECT_GT(paintedLast, paintedFirst) << "the last page once shown";
    // Jumping to the end must not paint the pages in between: at most 3 + 3 = 6 painted, out of
    // ten or more.
    EXPECT_LE(paintedLast, paintedFirst + 3);
    std::vector<QStringList> fromDialog;
    for (const QString& p : test::pdfPages(fromPreview))
        fromDialog.push_back(test::nonEmptyLines(p));
    EXPECT_EQ(fromDialog, printed);
}

TEST_F(ReportRun, ConnectTextNamesTheDatabaseAndTheLogon)
{
    // Starts from a reset control, so the database and user checked below come from the connect
    // text and not from SetUp.
    control.reset();
    control.setConnect(QStringLiteral("ODBC;DSN=VelReport;UID=Corvat;PWD=lorb2961;DATABASE=") + database);
    EXPECT_EQ(control.database(), database);
    EXPECT_EQ(control.userName(), QStringLiteral("Corvat"));
    // Rows are inserted through the fixture's path, not through the control. Finding them in the
    // PDF proves that the control opened the database named in the connect text.
    stage({{{"Rep_Campo01", "dati"}}});
    const auto pages = toPdf(QStringLiteral("band detail 5\nfield 0 0 50 5 Rep_Campo01\n"));
    EXPECT_EQ(pages.at(0), QStringList{"dati"});
}
