/*
 * Checks the spreadsheet writer by saving workbooks to a temporary folder and reading the files
 * back with a separate test reader. Cells are set either by address, such as A1, or by zero-based
 * row and column, and the address test fixes how the two correspond. saveAs returns an empty text
 * on success and an explanation on failure. The remaining tests deal with the limits of the sheet
 * and with what a save leaves on disk.
 */
#include "platform/spreadsheet/workbook.h"
#include "support/testsupport.h"
#include "support/xlsxreader.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::spreadsheet;
using velmo::test::leggiXlsx;

TEST(Spreadsheet, AddressesBothWays)
{
    struct Caso {
        const char* name;
        QString indirizzo;
        // The pair is row first, then column, both from zero, the reverse of the written order:
        // K12 is (11, 10). For AA3 the column is 1 * 26 + 1 = 27, index 26.
        std::optional<std::pair<int, int>> cella;
    } casi[] = {
        {"first cell", "A1", std::make_pair(0, 0)},
        {"lower case", "k12", std::make_pair(11, 10)},
        {"two letters", "AA3", std::make_pair(2, 26)},
        {"last column", "XFD1", std::make_pair(0, MaxColumns - 1)},
        {"last row", "A1048576", std::make_pair(MaxRows - 1, 0)},
        {"beyond the columns", "XFE1", std::nullopt},
        {"beyond the rows", "A1048577", std::nullopt},
        {"row zero", "A0", std::nullopt},
        {"no row", "B", std::nullopt},
        {"no column", "12", std::nullopt},
        {"garbage after", "A1x", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseAddress(c.indirizzo), c.cella);
        if (c.cella) {
            // Addresses are written in capitals, so the lower-case input comes back as K12.
            EXPECT_EQ(cellAddress(c.cella->first, c.cella->second), c.indirizzo.toUpper());
        }
    }
}

// What a clerk's spreadsheet program finds in the file: texts exactly as set (quotes,
// markup characters, leading zeros, a leading "=", accents), dates as date cells, and
// nothing at all where nothing was set or an empty text was.
TEST(Spreadsheet, CellsReadBackFromTheFile)
{
    test::WorkDir dir;
    Workbook wb;
    wb.setText(QStringLiteral("A1"), QStringLiteral("Documenti inseriti nel fascicolo:"));
    wb.setText(QStringLiteral("A2"), QStringLiteral("3.2.1 - CONTRATTI \"QUADRO\" dell'ente"));
    // Row index 4 is row 5 of the sheet, so these calls fill A5 to G5, which are read back
    // together below.
    wb.setText(4, 0, QStringLiteral("E"));
    wb.setText(4, 1, QStringLiteral("20250000012"));
    wb.setDate(4, 2, QDate(2005, 3, 31));
    wb.setText(4, 3, QStringLiteral("Lavori <urgenti> & \"varianti\" a 'Forlì'"));
    wb.setText(4, 4, QStringLiteral("=SOMMA(A1:A2)"));
    wb.setText(4, 5, QString());
    wb.setText(4, 6, QStringLiteral("  spazi  "));
    wb.setText(5, 10, QStringLiteral("UFFICIO TECNICO"));
    // Setting an empty text over an existing one must remove the cell, not leave a blank one.
    wb.setText(6, 0, QStringLiteral("cancellata"));
    wb.setText(6, 0, QString());
    wb.setDate(7, 2, QDate());
    const QString percorso = dir.file("Protocolli Classificati.xlsx");
    ASSERT_EQ(wb.saveAs(percorso), QString());

    const auto f = leggiXlsx(percorso);
    ASSERT_TRUE(f.letto) << f.errore.toStdString();
    EXPECT_EQ(f.nomeFoglio, "Foglio1");
    EXPECT_EQ(f.testo("A1"), "Documenti inseriti nel fascicolo:");
    EXPECT_EQ(f.testo("A2"), "3.2.1 - CONTRATTI \"QUADRO\" dell'ente");
    // The third value is compared with itself only to fill its place; the date in C5 has its own
    // checks below.
    EXPECT_EQ(f.riga(5, 7), (QStringList{"E", "20250000012", f.testo("C5"),
                                          "Lavori <urgenti> & \"varianti\" a 'Forlì'", "=SOMMA(A1:A2)", "",
                                          "  spazi  "}));
    // In the file format, type s marks a shared string, so a spreadsheet program neither turns the
    // digits into a number nor evaluates the text after the equals sign.
    EXPECT_EQ(f.cella("B5")->tipo, "s") << "a number stays text, with its zeros";
    EXPECT_EQ(f.cella("E5")->tipo, "s") << "never a formula";
    EXPECT_EQ(f.cella("C5")->data(), QDate(2005, 3, 31));
    EXPECT_EQ(f.cella("C5")->formato, "dd/mm/yyyy");
    EXPECT_FALSE(f.cella("F5")) << "an empty text leaves no cell";
    EXPECT_EQ(f.testo("K6"), "UFFICIO TECNICO");
    EXPECT_FALSE(f.cella("A7")) << "a cell emptied again";
    EXPECT_FALSE(f.cella("C8")) << "an invalid date";
    EXPECT_FALSE(f.cella("A3"));
    // Rows 7 and 8 were touched but ended up with no cell, so the last row is that of K6.
    EXPECT_EQ(f.ultimaRiga(), 6);
}

TEST(Spreadsheet, LongTextIsCutToWhatACellHolds)
{
    test::WorkDir dir;
    Workbook wb;
    wb.setText(0, 0, QString(MaxCellText + 10, QLatin1Char('x')));
    // Valid rows run from 0 to MaxRows - 1, so this call is one past the end and must be ignored
    // without an error; the row count stays at 1.
    wb.setText(MaxRows, 0, QStringLiteral("beyond the sheet"));
    wb.setText(0, MaxColumns, QStringLiteral("beyond the sheet"));
    EXPECT_EQ(wb.rowCount(), 1);
    const QString percorso = dir.file("lungo.xlsx");
    ASSERT_EQ(wb.saveAs(percorso), QString());
    EXPECT_EQ(leggiXlsx(percorso).testo("A1").size(), MaxCellText);
}

// A file already there is replaced whole; a save that cannot complete leaves it as it
// was and no temporary file behind.
TEST(Spreadsheet, SaveReplacesWholeOrNothing)
{
    test::WorkDir dir;
    const QString percorso = dir.file("elenco.xlsx");
    Workbook primo;
    primo.setText(0, 0, QStringLiteral("prima"));
    primo.setText(9, 0, QStringLiteral("riga 10"));
    ASSERT_EQ(primo.saveAs(percorso), QString());
    Workbook secondo;
    secondo.setText(0, 0, QStringLiteral("dopo"));
    ASSERT_EQ(secondo.saveAs(percorso), QString());
    const auto f = leggiXlsx(percorso);
    EXPECT_EQ(f.testo("A1"), "dopo");
    // The first workbook reached row 10; any of its rows surviving the second save would show
    // here.
    EXPECT_EQ(f.ultimaRiga(), 1);
    // Temporary files are commonly readable by their owner alone, and the finished file must not
    // keep such a restriction.
    EXPECT_TRUE(QFile::permissions(percorso) & QFileDevice::ReadOther);

    EXPECT_NE(secondo.saveAs(dir.file("manca/elenco.xlsx")), QString()) << "a folder that is not there";
    EXPECT_NE(secondo.saveAs(dir.path()), QString()) << "a folder, not a file";
    // Hidden files are listed as well, so a leftover temporary with a leading dot would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"elenco.xlsx"});
}
