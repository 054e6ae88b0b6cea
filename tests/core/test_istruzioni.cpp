/*
 * Checks how a table of field names and values becomes an SQL statement and how that statement is
 * run. istruzioneInsert and istruzioneUpdate return the text, with a ? for each value, and the
 * values in the same order; a value that no column can hold gives no statement and fills a
 * CampoErrato instead. Insert_Sql, Update_SQL and Delete_SQL execute against a database and return
 * an array of status, message and an empty third element. Status 0 means no error.
 */
#include "dbcore_fixture.h"

#include "core/istruzioni.h"

using namespace velmo;
using namespace velmo::core;
using velmo::test::campiTabella;
using velmo::test::DbCoreFixture;


TEST(RaddoppiaApici, DoublesEveryQuoteAndDropsNone)
{
    // Each quote becomes two, wherever it stands: "''x'" has three quotes and comes back with six.
    // RaddoppiaApici and TestoLetterale must agree on every case.
    struct Caso {
        const char* name;
        QString in, out;
    } casi[] = {
        {"plain", "abc", "abc"},
        {"inner quote", "l'acqua", "l''acqua"},
        {"leading quote kept", "'abc", "''abc"},
        {"leading quotes kept, later doubled", "''x'", "''''x''"},
        {"only quotes", "'''", "''''''"},
        {"a quote alone", "'", "''"},
        {"injection attempt stays inside the literal", "x'; DROP TABLE T; --", "x''; DROP TABLE T; --"},
        {"empty", "", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RaddoppiaApici(c.in), c.out);
        EXPECT_EQ(TestoLetterale(c.in), c.out);
    }
}

TEST(SembraData, SameSeparatorAtThirdAndSixthCharacter)
{
    // The test looks at positions, not at meaning. "10:20:30" passes because its third and sixth
    // characters are both colons, while "1/2/2026" fails although it is a date. A true result is
    // therefore no proof that the text can be converted.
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

TEST(IstruzioneUpdate, JoinsAssignmentsAndLeavesTheSpareRowOut)
{
    // campiTabella adds a spare last row unless told otherwise, and istruzioneUpdate leaves the
    // last row out whatever it holds. With false as the second argument the row for B is itself
    // the last one, so only A is assigned.
    struct Caso {
        const char* name;
        Variant campi;
        QString testo;
        std::vector<Variant> valori;
    } casi[] = {
        {"example", campiTabella({{"A", "l'acqua"}, {"B", Variant::lng(3)}}), "UPDATE Tab_X SET A = ?,B = ? WHERE Id = 7",
         {"l'acqua", Variant::lng(3)}},
        {"filled last row is not read", campiTabella({{"A", "x"}, {"B", "y"}}, false), "UPDATE Tab_X SET A = ? WHERE Id = 7", {"x"}},
        {"nameless first row", campiTabella({{"", "x"}, {"B", Variant::null()}}), "UPDATE Tab_X SET B = ? WHERE Id = 7",
         {Variant::null()}},
        {"null name skipped", campiTabella({{Variant::null(), "x"}, {"B", true}}), "UPDATE Tab_X SET B = ? WHERE Id = 7", {true}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        const auto i = istruzioneUpdate("Tab_X", c.campi, "Id = 7");
        // The result is optional, so it has to be tested before its text and values are used.
        ASSERT_TRUE(i);
        EXPECT_EQ(i->testo, c.testo);
        // One value for each ?, in the order of the assignments. A skipped row must drop both its
        // name and its value, or the later values would go to the wrong columns.
        ASSERT_EQ(i->valori.size(), c.valori.size());
        for (size_t k = 0; k < c.valori.size(); ++k)
            EXPECT_TRUE(i->valori[k].identical(c.valori[k])) << k;
    }
}

TEST(IstruzioneInsert, ReadsEveryRowSkipsNamelessOnesAndRefusesWhatNoColumnHolds)
{
    // The nameless middle row leaves neither a comma nor a value behind: three rows give two
    // columns, two placeholders and two values, the date being the second.
    const auto i = istruzioneInsert("Tab_X", campiTabella({{"A", "x"}, {"", "y"}, {"B", Variant::date(2026, 12, 31)}}));
    ASSERT_TRUE(i);
    EXPECT_EQ(i->testo, QStringLiteral("INSERT INTO Tab_X ( A,B) VALUES (?,?);"));
    ASSERT_EQ(i->valori.size(), 2u);
    EXPECT_TRUE(i->valori[1].identical(Variant::date(2026, 12, 31)));

    struct Caso {
        const char* name;
        Variant valore;
        bool nul;
        const char* messaggio;
    } casi[] = {
        {"array", Variant::array1(0, 0), false, "Insert_Sql:Tipo Dato errato 8204 C"},
        {"text with a NUL", QStringLiteral("ab") + QChar(0) + QStringLiteral("c"), true,
         "Insert_Sql:Il campo C contiene un carattere nullo (NUL), che non si può registrare"},
        {"text with a lone surrogate", QString(QChar(0xD800)) + QStringLiteral("x"), false,
         "Insert_Sql:Il campo C contiene un carattere incompleto (surrogato isolato), che non si può registrare"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        const Variant campi = campiTabella({{"A", "x"}, {"B", "y"}, {"C", c.valore}});
        CampoErrato errato;
        EXPECT_FALSE(istruzioneInsert("Tab_X", campi, &errato));
        // Rows are counted from zero, so C, the third field, is row 2. messaggioCampoErrato needs
        // the same table again to turn that number into the field's name.
        EXPECT_EQ(errato.riga, 2);
        // Set for the NUL character alone; an array or a lone surrogate is refused as well, but
        // with the flag off and a wording of its own.
        EXPECT_EQ(errato.nul, c.nul);
        EXPECT_EQ(messaggioCampoErrato(QStringLiteral("Insert_Sql"), campi, errato), QString::fromUtf8(c.messaggio));
    }
}

using Builders = DbCoreFixture;

TEST_F(Builders, WriteInsertUpdateAndDeleteRows)
{
    jet::DatabasePtr db = apri(creaProtocollo());
    Variant r = Insert_Sql(db, "Tab_Prova", campiTabella({{"Id", Variant::lng(1)}, {"Testo", "l'acqua"},
                                                    {"Data", "12/31/2026"}, {"Importo", Variant(1.5)}}));
    // The returned array has three elements, 0 to 2: the status, the message and one left empty.
    // This layout is the same for a success and a failure.
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(r.at(1).text(), QString());
    EXPECT_TRUE(r.at(2).isEmpty());
    EXPECT_EQ(r.ubound(1), 2);

    // The condition is copied into the statement as it is written, unlike the field values, which
    // travel as parameters.
    r = Update_SQL(db, "Tab_Prova", campiTabella({{"Testo", "'Ndrangheta's"}}), "Id = 1");
    EXPECT_EQ(r.at(0).number(), 0);
    const Variant righe = leggi(db, "SELECT Testo, Data, Importo FROM Tab_Prova WHERE Id = 1");
    EXPECT_EQ(righe.at(0, 0).text(), QStringLiteral("'Ndrangheta's"));
    // The text "12/31/2026" was read month first on its way into the date column, and comes back
    // as midnight on 31 December.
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
    // The status is the engine's own error number, not a plain 1, and the message is the
    // dispatcher's wording for it.
    EXPECT_EQ(dup.at(0).number(), 3022);
    EXPECT_EQ(dup.at(1).text(), QStringLiteral("Informazione Già Presente In Archivio (Parte Chiave) "));
    ASSERT_FALSE(logLines().isEmpty());
    // The logged statement shows ? in place of the value, so what the user typed does not appear
    // in this line.
    EXPECT_TRUE(logLines().last().endsWith(
        QStringLiteral("Informazione Già Presente In Archivio (Parte Chiave)  Errore ExecuteSQL :INSERT INTO Tab_Prova ( Id) VALUES (?);")))
        << logLines().last().toStdString();

    // An empty condition must not turn into a delete of the whole table: the engine refuses the
    // statement, and the row is still there at the end.
    const Variant vuota = Delete_SQL(db, "Tab_Prova", "");
    EXPECT_NE(vuota.at(0).number(), 0) << "an empty condition is refused by the engine";
    EXPECT_TRUE(logLines().last().endsWith(QLatin1Char('.') + vuota.at(1).text()))
        << "the delete logs the message alone: " << logLines().last().toStdString();
    EXPECT_EQ(leggi(db, "SELECT Id FROM Tab_Prova").count(2), 1);
}

TEST_F(Builders, UnwritableTypeExecutesNothing)
{
    jet::DatabasePtr db = apri(creaProtocollo());
    // The first two fields could be written, but the array in the third stops the whole statement.
    // Status 1 marks a refusal made before the engine is called, as against an engine error
    // number.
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
    // A value that is not a table gives status 0 with nothing done and nothing logged. Callers
    // cannot take 0 as proof that a row was written.
    EXPECT_EQ(Insert_Sql(db, "Tab_Prova", Variant()).at(0).number(), 0);
    EXPECT_EQ(Update_SQL(db, "Tab_Prova", QStringLiteral("x"), "Id = 1").at(0).number(), 0);
    EXPECT_FALSE(leggi(db, "SELECT Id FROM Tab_Prova").isArray());
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(Builders, TypedTextStaysAValueWhateverItHolds)
{
    jet::DatabasePtr db = apri(creaProtocollo());
    // Texts with a special meaning in SQL or the look of a date must come back character for
    // character. They would be altered, or run as code, if a value were ever pasted into the
    // statement instead of being bound.
    struct Caso {
        const char* name;
        QString digitato;
    } casi[] = {
        {"closing the literal", "x'); DELETE FROM Tab_Prova; --"},
        {"always true condition", "a' OR '1'='1"},
        {"leading quote then a condition", "' OR '1'='1"},
        {"a quote alone", "'"},
        {"leading quote then a statement", "'; DROP TABLE Tab_Prova; --"},
        {"backslash before a quote", "fine\\' riga"},
        {"date literal inside a text", "#01/02/2026#"},
        {"date-looking text", "12/03/2024"},
        {"date-looking text with a blank", "12/03/2024 "},
        {"date and time looking text", "12/03/2024 10:20:30"},
        {"date-looking text with a condition", "01/02/2026' OR 'x'='x"},
        {"names, joins, wildcards and a placeholder", "[Testo] & \"doppi\" + 100% * ?"},
        {"comments and lines", "a /* b */ -- c\r\nd"},
        {"a tab", "a\tb"},
        {"accented and typographic", "perch\u00e9 citt\u00e0 \u2019x\u2018 \u20ac"},
        {"5,000 quotes", QString(5000, QLatin1Char('\''))},
    };
    int id = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        ++id;
        Variant r = Insert_Sql(db, "Tab_Prova", campiTabella({{"Id", Variant::lng(id)}, {"Testo", c.digitato}}));
        ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
        const QString riga = QStringLiteral("SELECT Testo FROM Tab_Prova WHERE Id = %1").arg(id);
        EXPECT_EQ(leggi(db, riga).at(0, 0).text(), c.digitato);

        // The added "v" makes the new text differ from the one just inserted, so an update that
        // did nothing would be noticed.
        r = Update_SQL(db, "Tab_Prova", campiTabella({{"Testo", QStringLiteral("v") + c.digitato}}),
                       QStringLiteral("Id = %1").arg(id));
        ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
        EXPECT_EQ(leggi(db, riga).at(0, 0).text(), QStringLiteral("v") + c.digitato);
    }
    // The count equals the number of cases: no text removed the earlier rows, dropped the table or
    // added one of its own.
    EXPECT_EQ(leggi(db, "SELECT COUNT(*) FROM Tab_Prova").at(0, 0).number(), id) << "every row there, no other";
}

TEST_F(Builders, EachValueIsStoredByItsColumnsType)
{
    jet::DatabasePtr db = apri(creaProtocollo());
    // The column decides the form of what is stored. "03/12/2024" goes into a date column as 12
    // March, month first, while a date put into a text column is written day first, so 12 March
    // 2024 becomes "12/03/2024". The number 1.5 becomes "1,5" in a text column.
    struct Caso {
        const char* name;
        const char* colonna;
        Variant valore;
        Variant letto;
    } casi[] = {
        {"a date into a date column", "Data", Variant::date(2024, 3, 12, 9, 5, 0), Variant::date(2024, 3, 12, 9, 5, 0)},
        {"a month-first text into a date column", "Data", "03/12/2024", Variant::date(2024, 3, 12)},
        {"a time alone into a date column", "Data", Variant::date(1899, 12, 30, 10, 20, 30), Variant::date(1899, 12, 30, 10, 20, 30)},
        {"a date-looking text into a text column", "Testo", "12/03/2024", "12/03/2024"},
        {"a date into a text column, in its regional form", "Testo", Variant::date(2024, 3, 12), "12/03/2024"},
        {"a number into a text column, in its regional form", "Testo", Variant(1.5), "1,5"},
        {"a number", "Importo", Variant(-2.25), Variant(-2.25)},
        {"Null", "Data", Variant::null(), Variant::null()},
    };
    int id = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        ++id;
        // A column name cannot be bound as a parameter, so it is placed in the query text; it
        // comes from the fixed list above.
        const QString colonna = QString::fromLatin1(c.colonna);
        const Variant r = Insert_Sql(db, "Tab_Prova", campiTabella({{"Id", Variant::lng(id)}, {colonna, c.valore}}));
        ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
        const Variant letto = leggi(db, QStringLiteral("SELECT %1 FROM Tab_Prova WHERE Id = %2").arg(colonna).arg(id)).at(0, 0);
        EXPECT_TRUE(letto.identical(c.letto)) << letto.text().toStdString();
    }
}

TEST_F(Builders, ATextWithANulIsRefusedNamingItsField)
{
    jet::DatabasePtr db = apri(creaProtocollo());
    // A QString keeps its length apart from its content, so the NUL stays inside the text and
    // "dopo" is not cut off before the check sees it.
    const QString testo = QStringLiteral("prima") + QChar(0) + QStringLiteral("dopo");
    const Variant i = Insert_Sql(db, "Tab_Prova", campiTabella({{"Id", Variant::lng(1)}, {"Testo", testo}}));
    // Refused with status 1 before anything is executed, and the message begins with the name of
    // the function that was called and then names the field, so the operator knows which one to
    // correct.
    EXPECT_EQ(i.at(0).number(), 1);
    EXPECT_EQ(i.at(1).text(), QStringLiteral("Insert_Sql:Il campo Testo contiene un carattere nullo (NUL), che non si può registrare"));
    const Variant u = Update_SQL(db, "Tab_Prova", campiTabella({{"Testo", testo}}), "Id = 1");
    EXPECT_TRUE(u.at(1).text().startsWith(QStringLiteral("Update_SQL:Il campo Testo ")));
    EXPECT_FALSE(leggi(db, "SELECT Id FROM Tab_Prova").isArray());
}
