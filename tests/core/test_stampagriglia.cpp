/*
 * Prints grids and lists to PDF files and reads them back as text, to check what a person would
 * see on paper. Each listing test fills a control, calls one of the print functions with a
 * QPrinter that writes into the work folder, and passes the result through pdftotext or pdfinfo. A
 * counter that runs on across the pages shows that no row is lost or repeated at a page break. The
 * scripted user interface records messages and mouse pointers, so failures and the return to the
 * default pointer can be checked as well. The two external programs must be installed for the
 * tests to pass.
 */
#include "core_fixture.h"

#include "core/stampagriglia.h"
#include "core/stampante.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>

#include <functional>

using namespace velmo;
using namespace velmo::core;
using velmo::test::CoreFixture;

namespace stampagriglia_test {

// The text of a PDF, page by page, as pdftotext lays it out.
QStringList pagine(const QString& pdf)
{
    // The final "-" sends the text to standard output, and -layout keeps the columns side by side.
    // A timeout or a non-zero exit gives an empty list, which the size assertions of the callers
    // then report.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, so "a\fb\f" splits into "a", "b" and an empty
    // piece. That last piece is not a page and would upset the page counts.
    QStringList l = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!l.isEmpty() && l.last().trimmed().isEmpty())
        l.removeLast();
    return l;
}

// The lines of a page with the blanks at their ends removed and empty lines dropped.
QStringList righe(const QString& pagina)
{
    QStringList l;
    for (const QString& r : pagina.split(QLatin1Char('\n'))) {
        // Trimming also loses the left margin, so comparisons made through this function say
        // nothing about where a line starts; the centring of titles has its own test on
        // colonnaTitolo.
        const QString t = r.trimmed();
        if (!t.isEmpty())
            l << t;
    }
    return l;
}

} // namespace stampagriglia_test

class Listings : public CoreFixture {
protected:
    // Gives a printer that writes an A4 PDF into the work folder. Nothing is created at this
    // point, so a name inside a missing folder is a way to make the later print fail.
    std::unique_ptr<QPrinter> pdf(const QString& nome)
    {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setOutputFileName(work.file(nome));
        return p;
    }

    // Parent handed to the grids and lists. They are locals of the tests and so are destroyed
    // before it.
    QWidget form;
};

// The column is half of the width less the title's length, never below 0. 16 characters on 70 give
// (70 - 16) / 2 = 27, and 80 on 70 would give -5, which becomes 0. Halves go to the even
// neighbour: 11 on 100 is 44.5 and gives 44, 11 on 70 is 29.5 and gives 30. With finoACapo the
// carriage return itself is counted: ten digits and the return make 11, hence 44 and not 45.
// Without it the whole text counts: 17 on 70 is 26.5, so 26.
TEST(ColonnaTitolo, CentredOnTheTitleWidth)
{
    const struct {
        const char* name;
        QString titolo;
        int larghezza;
        bool finoACapo;
        int colonna;
    } casi[] = {
        {"16 characters on 70", QString(16, 'x'), 70, false, 27},
        {"80 characters start at the margin", QString(80, 'x'), 70, false, 0},
        {"halves go to even", QString(11, 'x'), 100, false, 44},
        {"halves go to even upwards", QString(11, 'x'), 70, false, 30},
        {"up to the first carriage return", QStringLiteral("0123456789\rsecond line"), 100, true, 44},
        {"the grid counts every character", QStringLiteral("0123456789\rsecond"), 70, false, 26},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(colonnaTitolo(c.titolo, c.larghezza, c.finoACapo), c.colonna);
    }
}

TEST_F(Listings, GridPrintsEveryRowInOrderWithTheHeaderOnEveryPage)
{
    ui::FlexGrid griglia(QStringLiteral("flxAccessi"), &form);
    // Enough rows to fill at least three pages, so that a middle page is checked besides the first
    // and the last.
    const int righe = 150;
    griglia.setCols(4);
    // One row more than the data, because row 0 holds the headings.
    griglia.setRows(righe + 1);
    const QStringList testate = {"Operatore", "Chiave", "Documento", "Data"};
    for (int c = 0; c < 4; ++c)
        griglia.setTextMatrix(0, c, testate.at(c));
    // The widths come to 120 units a character: 1200 / 120 = 10 and 1440 / 120 = 12.
    griglia.setColWidth(0, 1200); // 10 characters
    griglia.setColWidth(1, 0);    // a hidden key column
    griglia.setColWidth(2, 1440); // 12
    griglia.setColWidth(3, 1260); // 10.5: 10
    for (int r = 1; r <= righe; ++r) {
        griglia.setTextMatrix(r, 0, QStringLiteral("OP%1").arg(r, 3, 10, QLatin1Char('0')));
        griglia.setTextMatrix(r, 1, QStringLiteral("KEY%1").arg(r));
        // 16 characters for a column of 12: "2026-0000001XYZW" must print as "2026-0000001".
        griglia.setTextMatrix(r, 2, QStringLiteral("2026-%1XYZW").arg(r, 7, 10, QLatin1Char('0')));
        griglia.setTextMatrix(r, 3, QStringLiteral("12/12/2026"));
    }
    auto stampante = pdf(QStringLiteral("griglia.pdf"));

    StampaFlexGrid(griglia, QStringLiteral("Accessi agli allegati"), 1, *stampante);

    EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().join('\n').toStdString();
    const QStringList pagine = stampagriglia_test::pagine(work.file(QStringLiteral("griglia.pdf")));
    ASSERT_GE(pagine.size(), 3);
    const QString intestazione = QStringLiteral("Operatore Documento Data");
    int attesa = 1;
    for (qsizetype p = 0; p < pagine.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList righeStampate = stampagriglia_test::righe(pagine.at(p));
        ASSERT_GE(righeStampate.size(), 2);
        // The title stands on the first page alone, so the headings are the second line there and
        // the first line on later pages.
        const qsizetype inizio = p == 0 ? 1 : 0;
        EXPECT_EQ(righeStampate.at(inizio).simplified(), intestazione) << "the header heads every page";
        // attesa is not reset between pages, so a row dropped or printed twice at a page break
        // makes each later comparison fail.
        for (qsizetype i = inizio + 1; i < righeStampate.size(); ++i) {
            // Cells cut to their column: the document number loses its last characters.
            const QString riga = QStringLiteral("OP%1 2026-%2 12/12/2026")
                                     .arg(attesa, 3, 10, QLatin1Char('0'))
                                     .arg(attesa, 7, 10, QLatin1Char('0'));
            // simplified() shrinks the gap left by the hidden column to one blank; the check for
            // "KEY" below is what proves that its content stays off the paper.
            EXPECT_EQ(righeStampate.at(i).simplified(), riga);
            ++attesa;
        }
        EXPECT_FALSE(pagine.at(p).contains(QStringLiteral("Pagina n."))) << "the grid has no page numbers";
        EXPECT_FALSE(pagine.at(p).contains(QStringLiteral("KEY"))) << "a hidden column prints as blanks";
    }
    EXPECT_EQ(attesa, righe + 1) << "every row once, in order";
    EXPECT_EQ(stampagriglia_test::righe(pagine.at(0)).at(0), QStringLiteral("Accessi agli allegati"));
    // The cells are read through the current cell, which stays on the last one read.
    EXPECT_EQ(griglia.row(), righe);
    EXPECT_EQ(griglia.col(), 3);
    // The last pointer set must be the default one, so the operator is not left with the waiting
    // pointer once the print is over.
    EXPECT_EQ(ui.pointers().back(), ui::Pointer::Default);
}

TEST_F(Listings, ListNumbersEveryPageAndLeavesOutNarrowColumns)
{
    // Here a character takes 99 units: 1188 / 99 = 12, 990 / 99 = 10 and 396 / 99 = 4, while 49 /
    // 99 is below one half and rounds to 0.
    ui::ListView lista(QStringLiteral("LwProtocolli"), &form);
    lista.columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Numero"), 1188);   // 12 characters
    lista.columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Chiave"), 49);     // rounds to 0: left out
    lista.columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Oggetto"), 990);   // 10
    lista.columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Tipo"), 396);      // 4
    const int voci = 90;
    for (int n = 1; n <= voci; ++n) {
        // The item's own text fills the first column and sub-items 1 to 3 fill the following ones,
        // so the text at index 1 belongs to the column that is left out.
        ui::ListItem* voce = lista.listItems().add(QString(), QStringLiteral("2026%1").arg(n, 7, 10, QLatin1Char('0')));
        voce->setSubItem(1, QStringLiteral("NASCOSTA"));
        // Cut to ten characters this is "Richiesta" and a blank, which is why the expected line
        // holds just that word.
        voce->setSubItem(2, QStringLiteral("Richiesta di accesso agli atti"));
        voce->setSubItem(3, n % 2 ? QStringLiteral("E") : QStringLiteral("U"));
    }
    auto stampante = pdf(QStringLiteral("lista.pdf"));

    StampaListView(lista, QStringLiteral("Stampa Elenco Documenti Protocollati"), 2, *stampante);

    EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().join('\n').toStdString();
    // The 2 passed above asks for landscape, and StampaListView leaves the printer set that way,
    // whereas StampaGriglia restores it.
    EXPECT_EQ(stampante->pageLayout().orientation(), QPageLayout::Landscape);
    const QStringList pagine = stampagriglia_test::pagine(work.file(QStringLiteral("lista.pdf")));
    ASSERT_GE(pagine.size(), 2);
    int attesa = 1;
    for (qsizetype p = 0; p < pagine.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList r = stampagriglia_test::righe(pagine.at(p));
        // Title, headings and page number are the least a page can hold; the fixed positions read
        // below rely on it.
        ASSERT_GE(r.size(), 3);
        EXPECT_EQ(r.first(), QStringLiteral("Stampa Elenco Documenti Protocollati")) << "the title heads every page";
        EXPECT_EQ(r.at(1).simplified(), QStringLiteral("Numero Oggetto Tipo"));
        EXPECT_EQ(r.last(), QStringLiteral("Pagina n. ") + QString::number(p + 1));
        // Starts after the title and the headings and stops before the page number, which is the
        // last line.
        for (qsizetype i = 2; i < r.size() - 1; ++i) {
            const QString riga = QStringLiteral("2026%1 Richiesta %2")
                                     .arg(attesa, 7, 10, QLatin1Char('0'))
                                     .arg(attesa % 2 ? QStringLiteral("E") : QStringLiteral("U"));
            EXPECT_EQ(r.at(i).simplified(), riga);
            ++attesa;
        }
        EXPECT_FALSE(pagine.at(p).contains(QStringLiteral("NASCOSTA")));
    }
    EXPECT_EQ(attesa, voci + 1) << "every item once, in order";
}

TEST_F(Listings, EmptyListPrintsTitleHeaderAndPageOne)
{
    ui::ListView lista(QStringLiteral("LwVuota"), &form);
    lista.columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Numero"), 1188);
    lista.columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Oggetto"), 990);
    // The listings go to the installed printer: here a PDF file.
    const QString file = work.file(QStringLiteral("vuota.pdf"));
    // This call to StampaListView passes no printer, so the listing asks this function for one. It
    // holds file by reference and must not outlive the test.
    impostaStampanteListati([&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(file);
        return p;
    });

    // The carriage return breaks the title, which therefore comes out as two lines.
    StampaListView(lista, QStringLiteral("Elenco\rdal 01/12/2026 al 12/12/2026"), 1);
    // Takes the function away again, so later listings do not call it with a file name that no
    // longer exists.
    impostaStampanteListati({});

    const QStringList pagine = stampagriglia_test::pagine(file);
    ASSERT_EQ(pagine.size(), 1);
    // Compared without simplified(), so the blanks between the two headings count too. An empty
    // list still gets its page and its number.
    EXPECT_EQ(stampagriglia_test::righe(pagine.at(0)),
              QStringList({"Elenco", "dal 01/12/2026 al 12/12/2026", "Numero        Oggetto", "Pagina n. 1"}));
}

TEST_F(Listings, PrinterFailureIsShownAndNothingRaised)
{
    ui::FlexGrid griglia(QStringLiteral("flxAccessi"), &form);
    // The folder "manca" does not exist, so the PDF cannot be started and the print fails.
    auto stampante = pdf(QStringLiteral("manca/griglia.pdf"));
    EXPECT_NO_THROW(StampaFlexGrid(griglia, QStringLiteral("Accessi"), Variant(), *stampante));
    // The error ends inside StampaFlexGrid as a single message with an Ok button, and the caller
    // gets no exception.
    EXPECT_EQ(ui.messageTexts(), QStringList({"Errore di Stampa: 482 - Errore della stampante"}));
    EXPECT_EQ(ui.messages().at(0).buttons, ui::Buttons::Ok);
    EXPECT_EQ(ui.pointers().back(), ui::Pointer::Default);
}

namespace stampagriglia_test {

// The page size of a PDF's first page as pdfinfo tells it: width and height in points.
QSizeF formato(const QString& pdf)
{
    // A failed run or a missing line returns a default QSizeF, whose width and height are both -1.
    // Being equal, they fail the portrait check as well as the landscape one.
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    for (const QString& riga : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!riga.startsWith(QStringLiteral("Page size:")))
            continue;
        // The text after the ten characters of "Page size:" reads like "595 x 842 pts", so part 0
        // is the width, part 1 the "x" and part 2 the height.
        const QStringList parti = riga.mid(10).simplified().split(QLatin1Char(' '));
        if (parti.size() >= 3)
            return {parti.at(0).toDouble(), parti.at(2).toDouble()};
    }
    return {};
}

// Sizes the grid and fills it: headings in row 0, then cella(r, c) for the data rows, with r
// counted from 1. With righe 0 cella is not called, so an empty function may be passed.
void riempi(ui::FlexGrid& g, const QStringList& testate, int righe, const std::function<QString(int, int)>& cella)
{
    g.setCols(static_cast<int>(testate.size()));
    g.setRows(righe + 1);
    for (int c = 0; c < testate.size(); ++c)
        g.setTextMatrix(0, c, testate.at(c));
    for (int r = 1; r <= righe; ++r)
        for (int c = 0; c < testate.size(); ++c)
            g.setTextMatrix(r, c, cella(r, c));
}

} // namespace stampagriglia_test

TEST_F(Listings, CodeGridNumbersEveryPageButTheLastAndRepeatsItsHeader)
{
    ui::FlexGrid griglia(QStringLiteral("flxCodici"), &form);
    const int righe = 130;
    // Code and description both carry the row number, so a line made of cells from two different
    // rows would be noticed.
    stampagriglia_test::riempi(griglia, {"Codice", "Descrizione", "Sigla"}, righe, [](int r, int c) {
        return c == 0 ? QStringLiteral("C%1").arg(r, 3, 10, QLatin1Char('0'))
                      : c == 1 ? QStringLiteral("PROVINCIA NUMERO %1").arg(r) : QStringLiteral("X");
    });
    auto stampante = pdf(QStringLiteral("codici.pdf"));

    StampaGriglia(griglia, QStringLiteral("Elenco codici della tabella 'Province'"), QStringLiteral("Sottotitolo"), 1,
                  *stampante);

    EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().join('\n').toStdString();
    EXPECT_EQ(ui.pointers().back(), ui::Pointer::Default);
    EXPECT_EQ(stampante->pageLayout().orientation(), QPageLayout::Portrait);
    // The orientation is read from the file as well as from the printer, because StampaGriglia may
    // turn the page for the print and then set the printer back.
    const QSizeF formato = stampagriglia_test::formato(work.file(QStringLiteral("codici.pdf")));
    EXPECT_LT(formato.width(), formato.height()) << "portrait: the columns fit";
    const QStringList pagine = stampagriglia_test::pagine(work.file(QStringLiteral("codici.pdf")));
    ASSERT_GE(pagine.size(), 2);
    int attesa = 1;
    for (qsizetype p = 0; p < pagine.size(); ++p) {
        SCOPED_TRACE(p + 1);
        QStringList r = stampagriglia_test::righe(pagine.at(p));
        // Title, subtitle, headings and at least one line more. The lines checked are taken off
        // the list, so that what remains is data.
        ASSERT_GE(r.size(), 4);
        EXPECT_EQ(r.takeFirst(), QStringLiteral("Elenco codici della tabella 'Province'"));
        EXPECT_EQ(r.takeFirst(), QStringLiteral("Sottotitolo"));
        EXPECT_EQ(r.takeFirst().simplified(), QStringLiteral("Codice Descrizione Sigla"));
        const bool ultima = p == pagine.size() - 1;
        // The page number is expected on all pages but the last, and has to be removed before the
        // data lines are compared.
        if (!ultima) {
            EXPECT_EQ(r.takeLast(), QStringLiteral("Pag. ") + QString::number(p + 1));
        }
        for (const QString& riga : r) {
            EXPECT_EQ(riga.simplified(), QStringLiteral("C%1 PROVINCIA NUMERO %2 X")
                                             .arg(attesa, 3, 10, QLatin1Char('0'))
                                             .arg(attesa));
            ++attesa;
        }
        // Looks at the whole page text, so a number printed on the last page would be caught
        // wherever it stood.
        EXPECT_EQ(pagine.at(p).contains(QStringLiteral("Pag.")), !ultima);
    }
    EXPECT_EQ(attesa, righe + 1) << "every row once, in order";
}

// Three columns of 41 characters do not fit across an upright page, so the print must turn to
// landscape although 1 is passed.
TEST_F(Listings, CodeGridTooWideForPortraitTurnsToLandscapeAndBack)
{
    ui::FlexGrid griglia(QStringLiteral("flxCodici"), &form);
    stampagriglia_test::riempi(griglia, {"Uno", "Due", "Tre"}, 3,
                               [](int r, int c) { return QString(40, QLatin1Char('A' + c)) + QString::number(r); });
    auto stampante = pdf(QStringLiteral("larga.pdf"));

    StampaGriglia(griglia, QString(80, QLatin1Char('T')), QStringLiteral("   "), 1, *stampante);

    EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().join('\n').toStdString();
    const QSizeF formato = stampagriglia_test::formato(work.file(QStringLiteral("larga.pdf")));
    EXPECT_GT(formato.width(), formato.height()) << "landscape, whatever was asked";
    EXPECT_EQ(stampante->pageLayout().orientation(), QPageLayout::Portrait) << "the printer's own is put back";
    // value(0) gives an empty string when no page could be read; the size assertion then fails
    // instead of an index out of range.
    const QStringList r =
        stampagriglia_test::righe(stampagriglia_test::pagine(work.file(QStringLiteral("larga.pdf"))).value(0));
    // The five lines are the title, the headings and three rows. A subtitle of blanks counts as
    // none.
    ASSERT_EQ(r.size(), 5) << "no subtitle line for a blank subtitle";
    EXPECT_EQ(r.at(0), QString(80, QLatin1Char('T')));
    // Row 1 at its full width: 40 letters and the row number in each column, with nothing cut.
    EXPECT_EQ(r.at(2).simplified(), QString(40, 'A') + u'1' + u' ' + QString(40, 'B') + u'1' + u' ' + QString(40, 'C') + u'1');
    EXPECT_EQ(griglia.row(), 3) << "the current cell stays on the last cell read";
    EXPECT_EQ(griglia.col(), 2);
}

TEST_F(Listings, CodeGridWithTheHeadingOnlyAndAFailingPrinter)
{
    ui::FlexGrid griglia(QStringLiteral("flxCodici"), &form);
    // With no data rows the cell function is not called, so an empty one is enough.
    stampagriglia_test::riempi(griglia, {"Codice", "Descrizione"}, 0, {});
    auto stampante = pdf(QStringLiteral("vuota.pdf"));
    StampaGriglia(griglia, QStringLiteral("Vuota"), QString(), Variant(), *stampante);
    const QStringList pagine = stampagriglia_test::pagine(work.file(QStringLiteral("vuota.pdf")));
    ASSERT_EQ(pagine.size(), 1);
    const QStringList r = stampagriglia_test::righe(pagine.at(0));
    // There is no page number either, since the one page is also the last.
    ASSERT_EQ(r.size(), 2) << "the header and no data line";
    EXPECT_EQ(r.at(0), QStringLiteral("Vuota"));
    EXPECT_EQ(r.at(1).simplified(), QStringLiteral("Codice Descrizione"));
    // The headings are read through the current cell as well, so it ends on row 0 at the last
    // column.
    EXPECT_EQ(griglia.row(), 0);
    EXPECT_EQ(griglia.col(), 1);

    auto rotta = pdf(QStringLiteral("manca/griglia.pdf"));
    // Set to landscape beforehand, because a new printer is portrait and its restoration would not
    // show.
    rotta->setPageOrientation(QPageLayout::Landscape);
    EXPECT_NO_THROW(StampaGriglia(griglia, QStringLiteral("Vuota"), QString(), 1, *rotta));
    // Exactly one message in the whole test, so the heading-only print before it gave none.
    EXPECT_EQ(ui.messageTexts(), QStringList({"Errore di Stampa: 482 - Errore della stampante"}));
    EXPECT_EQ(ui.pointers().back(), ui::Pointer::Default);
    EXPECT_EQ(rotta->pageLayout().orientation(), QPageLayout::Landscape) << "put back after the failure too";
    EXPECT_FALSE(QFile::exists(work.file(QStringLiteral("manca/griglia.pdf"))));
}
