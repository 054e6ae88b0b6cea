/*
 * Parses short inline report definitions and compares the resulting title, page, bands, items and
 * text segments, or the fault given in place of a definition. Accepted input is covered first,
 * then a table of rejected texts, each with the line and message it must produce. The last test
 * parses definitions from the source tree, so the parser and those files have to change together.
 * parseDefinition returns an empty optional on failure and fills a DefinitionError if it is given
 * one.
 */
#include "platform/report/definition.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace velmo::report;

TEST(ReportDefinition, ReadsPageBandsItemsAndPlaceholders)
{
    const auto d = parseDefinition(QStringLiteral(
                                       "# a comment\n"
                                       "report \"Registro \"\"mensile\"\"\"\n"
                                       "page A4 landscape\r\n"
                                       "margins 10 12 10 8\n"
                                       "font \"DejaVu Serif\" 9\n"
                                       "printer \"DYMO\"\n"
                                       "band groupheader 6 Rep_Campo05 newpage\n"
                                       "band detail 5   # trailing comment\n"
                                       "field 0 0 40 5 Rep_Campo01 format \"dd/mm/yyyy\" align right bold\n"
                                       "text 40 0 100 5 \"N. {Rep_Campo02} {{x}} p. {page}/{pages} {count} {today}\" wrap grow\n"
                                       "line 0 5 270 5 width 0.1\n"
                                       "box 0 0 270 5\n"),
                                   nullptr);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title, QStringLiteral("Registro \"mensile\""));
    EXPECT_EQ(d->paperSize().toSize(), QSize(297, 210));
    EXPECT_EQ(d->margins, QMarginsF(10, 12, 10, 8));
    EXPECT_EQ(d->printer, QStringLiteral("DYMO"));
    ASSERT_EQ(d->bands.size(), 2u);
    EXPECT_TRUE(d->bands[0].newPage);
    EXPECT_EQ(d->bands[0].groupField, QStringLiteral("Rep_Campo05"));

    // Items belong to the band declared last before them, so the four land here and none in the
    // group header.
    const Band& detail = d->bands[1];
    ASSERT_EQ(detail.items.size(), 4u);
    const Item& field = detail.items[0];
    ASSERT_EQ(field.segments.size(), 1u);
    EXPECT_EQ(field.segments[0].kind, Segment::Kind::Field);
    EXPECT_EQ(field.segments[0].format, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(field.style.family, QStringLiteral("DejaVu Serif")) << "the default font applies";
    EXPECT_TRUE(field.style.bold);
    EXPECT_EQ(field.style.align, Qt::AlignRight | Qt::AlignTop);

    std::vector<Segment::Kind> kinds;
    QString literals;
    for (const Segment& s : detail.items[1].segments) {
        kinds.push_back(s.kind);
        if (s.kind == Segment::Kind::Literal)
            literals += s.text + QLatin1Char('|');
    }
    using K = Segment::Kind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Literal, K::Field, K::Literal, K::Page, K::Literal, K::Pages, K::Literal,
                                     K::Count, K::Literal, K::Today}));
    // A bar closes each literal to make its blanks visible. A doubled opening brace gives one
    // brace, while closing braces outside a placeholder are kept as they are: {{x}} becomes {x}}.
    EXPECT_EQ(literals, QStringLiteral("N. | {x}} p. |/| | |"));
    EXPECT_TRUE(detail.items[1].style.grow && detail.items[1].style.wrap);

    std::vector<QString> fields;
    for (const FieldUse& f : d->fields)
        fields.push_back(f.name + QLatin1Char('@') + QString::number(f.line));
    // Fields come in order of appearance, whether named by a group band, a field item or a
    // placeholder inside a text. The page, count and today placeholders are not fields and stay
    // out.
    EXPECT_EQ(fields, (std::vector<QString>{"Rep_Campo05@7", "Rep_Campo01@9", "Rep_Campo02@10"}));
}

TEST(ReportDefinition, CustomPaperKeepsItsSize)
{
    // The width exceeds the height without the word landscape, and the two must not be swapped.
    const auto d = parseDefinition(QStringLiteral("page 62x29\nmargins 1 1 1 1\nband detail 20\n"), nullptr);
    ASSERT_TRUE(d);
    EXPECT_NEAR(d->paperSize().width(), 62, 0.01);
    EXPECT_NEAR(d->paperSize().height(), 29, 0.01);
}

TEST(ReportDefinition, FaultsNameTheirLine)
{
    const struct {
        const char* name;
        const char* text;
        // Counted from 1; 0 marks a fault of the definition as a whole, not of a single line.
        int line;
        const char* message;
    } cases[] = {
        {"unknown keyword", "band detail 5\ncolour red\n", 2, "parola chiave sconosciuta: colour"},
        {"item outside a band", "text 0 0 10 5 \"x\"\n", 1, "elemento fuori da una banda"},
        {"unclosed quote", "band detail 5\ntext 0 0 10 5 \"abc\n", 2, "testo senza virgolette di chiusura"},
        {"coordinate not a number", "band detail 5\ntext 0 zero 10 5 \"x\"\n", 2, "la y non è un numero: zero"},
        {"missing text", "band detail 5\ntext 0 0 10 5\n", 2, "manca il testo tra virgolette"},
        {"unknown band", "band middle 5\n", 1, "banda sconosciuta: middle"},
        {"repeated band", "band detail 5\nband detail 6\n", 2, "banda ripetuta: detail"},
        {"group band without field", "band groupheader 5\n", 1, "manca il campo del gruppo"},
        {"unknown option", "band detail 5\ntext 0 0 10 5 \"x\" blink\n", 2, "opzione sconosciuta: blink"},
        {"unknown alignment", "band detail 5\ntext 0 0 10 5 \"x\" align middle\n", 2, "allineamento sconosciuto: middle"},
        {"unclosed placeholder", "band detail 5\ntext 0 0 10 5 \"{Rep_Campo01\"\n", 2,
         "segnaposto senza } di chiusura: {Rep_Campo01"},
        {"unknown paper", "page B7\nband detail 5\n", 1, "formato della pagina sconosciuto: B7"},
        {"margins eat the page", "page 20x20\nmargins 10 1 10 1\nband detail 5\n", 0,
         "i margini non lasciano spazio sulla pagina"},
        {"no band", "report \"x\"\n", 0, "nessuna banda"},
    };
    // In the margins case left and right take 10 + 10 of a width of 20 and leave 0, which is
    // refused although 18 of the height remain.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DefinitionError e;
        EXPECT_FALSE(parseDefinition(QString::fromUtf8(c.text), &e));
        EXPECT_EQ(e.line, c.line);
        EXPECT_EQ(e.message, QString::fromUtf8(c.message));
    }
}

TEST(ReportDefinition, TheShippedDefinitionsAreValid)
{
    // The list is fixed: a definition added to the folder is checked by this test only once its
    // name is added here.
    for (const char* name : {"dorvimalenquistabe.rpt", "EtichettaProtocollo.rpt"}) {
        SCOPED_TRACE(name);
        DefinitionError e;
        const auto d = parseDefinition(
            QString::fromUtf8(velmo::test::readFile(velmo::test::sourceDir() + QStringLiteral("/reports/") + name)), &e);
        EXPECT_TRUE(d) << e.line << ": " << e.message.toStdString();
    }
}
