#include "dbcore_fixture.h"

#include "core/istruzioni.h"

using namespace velmo;
using namespace velmo::core;
using velmo::test::campiTabella;
using velmo::test::DbCoreFixture;


TEST(RaddoppiaApici, DoublesQuotesAndDropsLeadingOnes)
{
    struct Caso {
        const char* name;
        QString in, out;
    } casi[] = {
        {"plain", "abc", "abc"},
        {"inner quote", "l'acqua", "l''acqua"},
        {"leading quote dropped", "'abc", "abc"},
        {"leading quotes dropped, later doubled", "''x'", "x''"},
        {"only quotes", "'''", ""},
        {"injection attempt stays inside the literal", "x'; DROP TABLE T; --", "x''; DROP TABLE T; --"},
        {"empty", "", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RaddoppiaApici(c.in), c.out);
    }
}

TEST(SembraData, SameSeparatorAtThirdAndSixthCharacter)
{
    struct Caso {
        const char* name;
        Variant v;
        bool atteso;
    } casi[] = {
        {"slashes", "01/02/2026", true},
        {"dashes", "01-02-2026", true},
        {"dots", "01.02.2026", true},
        {"time", "10:20:30", true},
        {"mixed separators", "01/02-2026", false},
        {"short day", "1/2/2026", false},
        {"digits", "12345", false},
        {"too short", "01/02", false},
        {"null", Variant::null(), false},
        {"empty", Variant(), false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SembraData(c.v), c.atteso);
    }
}

TEST(ValoreSQL, RendersEachVariantType)
{
    const auto saved = regional();
    regional() = Regional{}; // Italian: decimal comma, day first
    struct Caso {
        const char* name;
        Variant v;
        std::optional<QString> atteso;
    } casi[] = {
        {"empty", Variant(), "Null"},
        {"null", Variant::null(), "Null"},
        {"integer", Variant::integer(-3), "-3"},
        {"long", Variant::lng(70000), "70000"},
        {"double with decimal comma workstation", Variant(1.5), "1.5"},
        {"single", Variant(2.25f), "2.25"},
        {"currency", Variant::currency(12.5), "12.5"},
        {"byte", Variant::byte(7), "7"},
        {"boolean true", Variant(true), "True"},
        {"boolean false", Variant(false), "False"},
        {"date at midnight", Variant::date(2026, 12, 31), "#12/31/2026#"},
        {"date and time", Variant::date(2026, 2, 1, 9, 5, 7), "#02/01/2026 09:05:07#"},
        {"date text kept as typed", "01/02/2026", "#01/02/2026#"},
        {"dotted date the workstation accepts", "01.02.2026", "#01.02.2026#"},
        {"not a date text is quoted", "1/2/2026", "'1/2/2026'"},
        {"digits are quoted text", "12345", "'12345'"},
        {"invalid date shape is quoted", "99/99/9999", "'99/99/9999'"},
        {"text with quote", "l'acqua", "'l''acqua'"},
        {"text with leading quote", "'abc", "'abc'"},
        {"decimal non negative gets a blank", Variant::decimal(2.5), " 2.5"},
        {"decimal negative", Variant::decimal(-2.5), "-2.5"},
        {"array cannot be written", Variant::array1(0, 1), std::nullopt},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(valoreSQL(c.v), c.atteso);
    }
    regional() = saved;
}

TEST(IstruzioneUpdate, JoinsAssignmentsAndLeavesTheSpareRowOut)
{
    struct Caso {
        const char* name;
        Variant campi;
        QString atteso;
    } casi[] = {
        {"example", campiTabella({{"A", "l'acqua"}, {"B", Variant::lng(3)}}),
         "UPDATE Tab_X SET A = 'l''acqua',B = 3 WHERE Id = 7"},
        {"filled last row is not read", campiTabella({{"A", "x"}, {"B", "y"}}, false), "UPDATE Tab_X SET A = 'x' WHERE Id = 7"},
        {"nameless first row", campiTabella({{"", "x"}, {"B", Variant::null()}}), "UPDATE Tab_X SET B = Null WHERE Id = 7"},
        {"null name skipped", campiTabella({{Variant::null(), "x"}, {"B", true}}), "UPDATE Tab_X SET B = True WHERE Id = 7"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(istruzioneUpdate("Tab_X", c.campi, "Id = 7"), c.atteso);
    }
}

TEST(IstruzioneInsert, ReadsEveryRowAndSkipsNamelessOnes)
{
    EXPECT_EQ(istruzioneInsert("Tab_X", campiTabella({{"A", "x"}, {"B", Variant::date(2026, 12, 31)}})),
              QStringLiteral("INSERT INTO Tab_X ( A,B) VALUES ('x',#12/31/2026#);"));
    EXPECT_EQ(istruzioneInsert("Tab_X", campiTabella({{"A", "x"}, {"B", "y"}}, false)),
              QStringLiteral("INSERT INTO Tab_X ( A,B) VALUES ('x','y');"));
    EXPECT_EQ(istruzioneInsert("Tab_X", campiTabella({{"", "x"}, {"B", Variant::integer(1)}})),
              QStringLiteral("INSERT INTO Tab_X ( B) VALUES (1);"));
    int riga = -1;
    EXPECT_EQ(istruzioneInsert("Tab_X", campiTabella({{"A", "x"}, {"B", "y"}, {"C", Variant::array1(0, 0)}}), &riga),
              std::nullopt);
    EXPECT_EQ(riga, 2);
}

using Builders = DbCoreFixture;

TEST_F(Builders, WriteInsertUpdateAndDeleteRows)
{
    jet::DatabasePtr db = apri(creaProtocollo());
    Variant r = Insert_Sql(db, "Tab_Prova", campiTabella({{"Id", Variant::lng(1)}, {"Testo", "l'acqua"},
                                                    {"Data", "12/31/2026"}, {"Importo", Variant(1.5)}}));
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(r.at(1).text(), QString());
    EXPECT_TRUE(r.at(2).isEmpty());
    EXPECT_EQ(r.ubound(1), 2);

    r = Update_SQL(db, "Tab_Prova", campiTabella({{"Testo", "'Ndrangheta's"}}), "Id = 1");
    EXPECT_EQ(r.at(0).number(), 0);
    const Variant righe = leggi(db, "SELECT Testo, Data, Importo FROM Tab_Prova WHERE Id = 1");
    EXPECT_EQ(righe.at(0, 0).text(), QStringLiteral("Ndrangheta's"));
    EXPECT_EQ(righe.at(1, 0).toDateTime(), QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
    EXPECT_EQ(righe.at(2, 0).toDouble(), 1.5);

    r = Delete_SQL(db, "Tab_Prova", "Id = 99");
    EXPECT_EQ(r.at(0).number(), 0) << "a condition matching no row is no failure";
    r = Delete_SQL(db, "Tab_Prova", "Id = 1");
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_FALSE(leggi(db, "SELECT Id FROM Tab_Prova").isArray());
}

TEST_F(Builders, EngineFailuresComeBackAsStatusAndMessage)
{
    jet::DatabasePtr db = apri(creaProtocollo());
    ASSERT_EQ(Insert_Sql(db, "Tab_Prova", campiTabella({{"Id", Variant::lng(1)}})).at(0).number(), 0);

    const Variant dup = Insert_Sql(db, "Tab_Prova", campiTabella({{"Id", Variant::lng(1)}}));
    EXPECT_EQ(dup.at(0).number(), 3022);
    EXPECT_EQ(dup.at(1).text(), QStringLiteral("Informazione Già Presente In Archivio (Parte Chiave) "));
    ASSERT_FALSE(logLines().isEmpty());
    EXPECT_TRUE(logLines().last().endsWith(
        QStringLiteral("Informazione Già Presente In Archivio (Parte Chiave)  Errore ExecuteSQL :INSERT INTO Tab_Prova ( Id) VALUES (1);")))
        << logLines().last().toStdString();

    const Variant vuota = Delete_SQL(db, "Tab_Prova", "");
    EXPECT_NE(vuota.at(0).number(), 0) << "an empty condition is refused by the engine";
    EXPECT_TRUE(logLines().last().endsWith(QLatin1Char('.') + vuota.at(1).text()))
        << "the delete logs the message alone: " << logLines().last().toStdString();
    EXPECT_EQ(leggi(db, "SELECT Id FROM Tab_Prova").count(2), 1);
}

TEST_F(Builders, UnwritableTypeExecutesNothing)
{
    jet::DatabasePtr db = apri(creaProtocollo());
    const Variant r = Update_SQL(db, "Tab_Prova",
                                 campiTabella({{"Testo", "a"}, {"Importo", Variant::lng(2)}, {"Data", Variant::array1(0, 1)}}), "Id = 1");
    EXPECT_EQ(r.at(0).number(), 1);
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Update_SQL:Tipo Dato errato 8204 Data"));
    EXPECT_TRUE(logLines().last().endsWith(QStringLiteral("Tipo Dato errato 8204 Data")));

    const Variant i = Insert_Sql(db, "Tab_Prova", campiTabella({{"Id", Variant::array1(0, 1)}}));
    EXPECT_EQ(i.at(1).text(), QStringLiteral("Insert_Sql:Tipo Dato errato 8204 Id"));
    EXPECT_FALSE(leggi(db, "SELECT Id FROM Tab_Prova").isArray());
}

TEST_F(Builders, NotAnArrayIsDoneWithNothingExecuted)
{
    jet::DatabasePtr db = apri(creaProtocollo());
    EXPECT_EQ(Insert_Sql(db, "Tab_Prova", Variant()).at(0).number(), 0);
    EXPECT_EQ(Update_SQL(db, "Tab_Prova", QStringLiteral("x"), "Id = 1").at(0).number(), 0);
    EXPECT_FALSE(leggi(db, "SELECT Id FROM Tab_Prova").isArray());
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(Builders, TypedTextStaysAValueWhateverItHolds)
{
    jet::DatabasePtr db = apri(creaProtocollo());
    struct Caso {
        const char* name;
        QString digitato;
        QString salvato; // leading quotes are dropped, as stored rows have them
    } casi[] = {
        {"closing the literal", "x'); DELETE FROM Tab_Prova; --", "x'); DELETE FROM Tab_Prova; --"},
        {"always true condition", "a' OR '1'='1", "a' OR '1'='1"},
        {"leading quote then a statement", "'; DROP TABLE Tab_Prova; --", "; DROP TABLE Tab_Prova; --"},
        {"backslash before a quote", "fine\\' riga", "fine\\' riga"},
        {"date literal inside a text", "#01/02/2026#", "#01/02/2026#"},
        {"date-looking text with a condition", "01/02/2026' OR 'x'='x", "01/02/2026' OR 'x'='x"},
        {"names, joins and wildcards", "[Testo] & \"doppi\" + 100% * ?", "[Testo] & \"doppi\" + 100% * ?"},
        {"comments and lines", "a /* b */ -- c\r\nd", "a /* b */ -- c\r\nd"},
        {"typographic apostrophes", "perch\u00e9 \u2019x\u2018", "perch\u00e9 \u2019x\u2018"},
    };
    int id = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        ++id;
        Variant r = Insert_Sql(db, "Tab_Prova", campiTabella({{"Id", Variant::lng(id)}, {"Testo", c.digitato}}));
        ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
        const QString riga = QStringLiteral("SELECT Testo FROM Tab_Prova WHERE Id = %1").arg(id);
        EXPECT_EQ(leggi(db, riga).at(0, 0).text(), c.salvato);

        r = Update_SQL(db, "Tab_Prova", campiTabella({{"Testo", QStringLiteral("v") + c.digitato}}),
                       QStringLiteral("Id = %1").arg(id));
        ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
        EXPECT_EQ(leggi(db, riga).at(0, 0).text(), QStringLiteral("v") + c.digitato);
    }
    EXPECT_EQ(leggi(db, "SELECT COUNT(*) FROM Tab_Prova").at(0, 0).number(), id) << "every row there, no other";
}
