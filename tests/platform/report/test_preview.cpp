// A report's pages painted one at a time, as the preview paints them, against the same
// report painted whole.

#include "platform/report/definition.h"
#include "platform/report/render.h"

#include "support/testsupport.h"

#include "platform/system/system.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::report;

namespace test_preview {

// Groups with counts and sums, items printed when a field is filled or empty, text that
// grows, a page header and footer with "page N of M".
const char* const Sommario = "report \"Sommario\"\n"
                             "page 100x100\nmargins 5 5 5 5\nfont \"DejaVu Sans\" 9\n"
                             "band reportheader 8\ntext 0 0 90 6 \"ELENCO DEI DOCUMENTI\" bold\n"
                             "band pageheader 8\ntext 0 0 90 6 \"Ufficio {Rep_Campo01}\"\nline 0 7 90 7\n"
                             "band groupheader 7 Rep_Campo01\ntext 0 0 90 6 \"{Rep_Campo01}\" bold\n"
                             "band detail 6\n"
                             "text 0 0 12 5 \"{Rep_Campo03}\" align right\n"
                             "text 15 0 55 5 \"{Rep_Campo02}\" wrap grow\n"
                             "text 72 0 18 5 \"ANNULLATO\" when Rep_Campo04\n"
                             "text 72 0 18 5 \"{Rep_Campo05|0.00}\" unless Rep_Campo04 align right\n"
                             "band groupfooter 7 Rep_Campo01\n"
                             "text 0 0 90 6 \"Totale {count} documenti, {sum:Rep_Campo03}\" align right shrink\n"
                             "band reportfooter 8\ntext 0 0 90 6 \"Documenti {count}, somma {sum:Rep_Campo03}\"\n"
                             "band pagefooter 7\ntext 0 0 90 6 \"Pagina {page} di {pages}\" align right\n";

// Seventy rows whose office changes every 18, because (i - 1) / 18 is a whole-number division:
// rows 1 to 18 give 0, rows 55 to 70 give 3. The groups are therefore contiguous, 18, 18, 18 and
// 16 rows long. More than 72 rows would index past the four offices.
ReportData sommarioData()
{
    ReportData data;
    // Names are padded to two digits to match the definition, Rep_Campo01 to Rep_Campo05, and pair
    // by position with the five values of each row.
    for (int c = 1; c <= 5; ++c)
        data.columns << QStringLiteral("Rep_Campo%1").arg(c, 2, 10, QLatin1Char('0'));
    const QStringList uffici{"AFFARI GENERALI", "RAGIONERIA", "URBANISTICA", "PROTOCOLLO"};
    for (int i = 1; i <= 70; ++i) {
        QString oggetto = QStringLiteral("Documento %1").arg(i);
        if (i % 7 == 0)
            oggetto += QStringLiteral(" con un oggetto lungo che va a capo almeno una volta nella sua casella");
        // The fourth value is the flag that when and unless test: it is filled on every fifth row,
        // where ANNULLATO prints in place of the amount.
        data.rows.push_back({Variant(uffici.at((i - 1) / 18)), Variant(oggetto), Variant(QString::number(i * 3)),
                             Variant(i % 5 == 0 ? QStringLiteral("S") : QString()), Variant(QString::number(i * 1.25))});
    }
    return data;
}

// The general register over continuation rows, cancelled ones and long subjects.
ReportData registroData()
{
    ReportData data;
    for (int c = 1; c <= 15; ++c)
        data.columns << QStringLiteral("Rep_Campo%1").arg(c, 2, 10, QLatin1Char('0'));
    for (int i = 1; i <= 160; ++i) {
        // Starting from empty texts gives each row its 15 values, one per column, even where
        // nothing is assigned below. Index 0 is Rep_Campo01 and index 14 is Rep_Campo15.
        std::vector<Variant> row(15, Variant(QString()));
        const bool uscita = i % 3 == 0;
        row[0] = Variant(QString(uscita ? "U" : "E"));
        row[1] = Variant(QStringLiteral("2024%1").arg(i, 7, 10, QLatin1Char('0')));
        row[2] = Variant(QStringLiteral("03/%1/2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        row[3] = Variant(uscita ? QStringLiteral("Affari Generali - Segreteria") : QStringLiteral("ROSSI MARIO %1").arg(i));
        row[5] = Variant(i % 4 == 0 ? QStringLiteral("Richiesta di accesso agli atti del procedimento numero %1 "
                                                     "relativo alla concessione edilizia in via dei Mille")
                                          .arg(i)
                                    : QStringLiteral("Oggetto %1").arg(i));
        row[7] = Variant(QStringLiteral("Lettera"));
        row[8] = Variant(uscita ? QStringLiteral("BIANCHI ANNA,Via Roma 1") : QStringLiteral("Protocollo - Ufficio"));
        // This marks entries 50, 100 and 150; the last is also a multiple of three, so a cancelled
        // entry followed by a continuation row occurs too.
        row[11] = Variant(i % 50 == 0 ? QStringLiteral("ANNULLATO") : QString());
        row[12] = Variant(QStringLiteral("01/01/2024"));
        row[13] = Variant(QStringLiteral("31/12/2024"));
        row[14] = Variant(QStringLiteral("COMUNE DI VALDORIA"));
        data.rows.push_back(row);
        if (uscita) {
            // The continuation repeats the number and the last three values of its entry and
            // brings another ninth value; the rest stays empty, the first column included. With 53
            // of these the 160 entries make 213 rows.
            std::vector<Variant> seguito(15, Variant(QString()));
            seguito[1] = row[1];
            seguito[8] = Variant(QStringLiteral("VERDI GIUSEPPE,Piazza Duomo 3"));
            seguito[12] = row[12];
            seguito[13] = row[13];
            seguito[14] = row[14];
            data.rows.push_back(seguito);
        }
    }
    return data;
}

// Paints the same definition and data whole or page by page, and turns the PDFs into images to
// compare. Both ways go through prepare, because a difference in page layout or resolution could
// move the breaks. The clock is pinned during each test, so renderings made at different moments
// see the same time.
class LazyPages : public ::testing::Test {
protected:
    void SetUp() override { clock::pin(QDateTime(QDate(2026, 12, 17), QTime(9, 30))); }
    void TearDown() override { clock::unpin(); }

    // Has to run before a painter begins on the writer, so that the layout holds from the first
    // page.
    static void prepare(QPdfWriter& w, const Definition& d)
    {
        w.setResolution(1200);
        w.setPageLayout(pageLayout(d));
    }

    // Every page painted in one go, as a print does.
    int whole(const Definition& d, const ReportData& data, const QString& pdf)
    {
        // The painter is declared after the writer and so destroyed first, which finishes the PDF
        // before the caller reads it.
        QPdfWriter w(pdf);
        prepare(w, d);
        QPainter p(&w);
        return paintReport(d, data, w, p);
    }

    // The chosen pages painted one by one from a layout, on the layout device or, with
    // `other`, on a second device of the same resolution (as a preview's view paints).
    int chosen(const Definition& d, const ReportData& data, const std::vector<int>& pages, const QString& pdf,
               bool other = false)
    {
        // With other set, the layout device gets a file name of its own, since pdf then belongs to
        // the second device. The painter begins on just one of the two.
        QPdfWriter layoutDevice(other ? work.file(QStringLiteral("layout.pdf")) : pdf);
        prepare(layoutDevice, d);
        // The pagination covers the whole report whatever pages were asked for, so its count can
        // be checked against the whole print.
        const Pagination pagination(d, data, layoutDevice);
        QPdfWriter second(pdf);
        prepare(second, d);
        QPainter p;
        p.begin(other ? static_cast<QPagedPaintDevice*>(&second) : &layoutDevice);
        for (size_t i = 0; i < pages.size(); ++i) {
            // begin has already opened the first page; a newPage before it would leave a blank one
            // in front and shift the images by one.
            if (i > 0)
                (other ? second : layoutDevice).newPage();
            pagination.paintPage(p, pages[i]);
        }
        p.end();
        return pagination.pageCount();
    }

    // The pages of a PDF as images.
    std::vector<QImage> images(const QString& pdf)
    {
        // The counter gives each call its own prefix. The PDF names are reused for the second
        // report, and images left from a longer first one would otherwise be picked up again:
        // tutto.pdf yields tutto1 the first time and tutto3 the second.
        const QString prefix = work.file(QFileInfo(pdf).completeBaseName() + QString::number(++rasters_));
        QProcess pdftoppm;
        pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdf, prefix});
        EXPECT_TRUE(pdftoppm.waitForFinished(120000));
        std::vector<QImage> out;
        const QFileInfo info(prefix);
        // pdftoppm pads page numbers to equal width, so order by name is page order, with page 10
        // after page 09.
        QStringList files = QDir(info.path()).entryList({info.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
        for (const QString& f : files)
            out.push_back(QImage(info.path() + QLatin1Char('/') + f).convertToFormat(QImage::Format_RGB32));
        return out;
    }

    static Definition parse(const QString& text)
    {
        // ASSERT macros need a function returning void, so a fault is recorded as a failure and an
        // empty Definition handed back, rather than reading an optional that holds nothing.
        DefinitionError e;
        const std::optional<Definition> d = parseDefinition(text, &e);
        EXPECT_TRUE(d.has_value()) << e.line << " " << e.message.toStdString();
        return d.value_or(Definition{});
    }

    test::WorkDir work;
    int rasters_ = 0;
};

} // namespace test_preview

using namespace test_preview;

TEST_F(LazyPages, APagePaintedAloneEqualsThePageOfTheWholePrint)
{
    const struct {
        const char* name;
        Definition definition;
        ReportData data;
    } reports[] = {
        {"groups, sums, when/unless", parse(QString::fromLatin1(Sommario)), sommarioData()},
        {"general register",
         parse(QString::fromUtf8(test::readFile(test::sourceDir() + QStringLiteral("/reports/RegistroGenerale.rpt")))),
         registroData()},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.name);
        const QString tutto = work.file(QStringLiteral("tutto.pdf"));
        const int pages = whole(r.definition, r.data, tutto);
        const std::vector<QImage> expected = images(tutto);
        // At least five pages make the last, first and middle ones distinct: 5 pages give indexes
        // 4, 0 and 2.
        ASSERT_GE(pages, 5);
        ASSERT_EQ(static_cast<int>(expected.size()), pages) << "the count is the pages printed";
        const QStringList testi = test::pdfPages(tutto);
        ASSERT_EQ(testi.size(), pages);
        // A single arg call fills both %1 marks, so the last page must show its own number as the
        // total.
        EXPECT_TRUE(test::nonEmptyLines(testi.last()).last().endsWith(QStringLiteral("Pagina %1 di %1").arg(pages)));

        // Last first: nothing a page shows may depend on the pages painted before it.
        const std::vector<int> chosenPages{pages - 1, 0, pages / 2};
        const QString scelte = work.file(QStringLiteral("scelte.pdf"));
        EXPECT_EQ(chosen(r.definition, r.data, chosenPages, scelte), pages);
        const std::vector<QImage> got = images(scelte);
        ASSERT_EQ(got.size(), chosenPages.size());
        // Position i of the output holds report page chosenPages[i]: with 9 pages, got[0] is
        // compared with expected[8] and got[2] with expected[4].
        for (size_t i = 0; i < chosenPages.size(); ++i) {
            SCOPED_TRACE(chosenPages[i]);
            EXPECT_TRUE(got[i] == expected[static_cast<size_t>(chosenPages[i])]);
        }

        // On another device, as the preview's view paints, the page reads the same.
        const QString altro = work.file(QStringLiteral("altro.pdf"));
        EXPECT_EQ(chosen(r.definition, r.data, chosenPages, altro, true), pages);
        // This comparison is by text lines, not by pixels as above.
        const QStringList letti = test::pdfPages(altro);
        ASSERT_EQ(letti.size(), static_cast<qsizetype>(chosenPages.size()));
        for (size_t i = 0; i < chosenPages.size(); ++i)
            EXPECT_EQ(test::nonEmptyLines(letti.at(static_cast<qsizetype>(i))),
                      test::nonEmptyLines(testi.at(chosenPages[i])));
    }
}
