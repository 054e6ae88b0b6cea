// What the translator answers besides rows: errors, the cache, the statement's kind,
// tables and column kinds.

#include "sqlfixture.h"

#include "platform/jet/sql/likepattern.h"

namespace velmo::jet::sql::testing {

// One refused statement. The name labels the case in test output, the statement is Jet SQL held as
// UTF-8, and number is the error number that translating it must raise.
struct ErrorCase {
    const char* name;
    const char* statement;
    int number;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ErrorCase; without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class Refused : public SqlFixture, public ::testing::WithParamInterface<ErrorCase> { };

// The error must carry the expected number and quote the statement. The same translator is then
// used once more, which shows that a refusal leaves no half-parsed state behind.
TEST_P(Refused, WithJetsNumberAndTheStatement)
{
    const ErrorCase& c = GetParam();
    const QString statement = QString::fromUtf8(c.statement);
    try {
        const Translation& t = translator.translate(statement);
        // Reached when nothing was thrown. FAIL() returns from the test, so the row check at the
        // end is skipped in that case.
        FAIL() << "translated into " << t.sql.toStdString();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), c.number) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(statement)) << e.description().toStdString();
    }
    // Nothing of the refused statement stays behind: the next one translates and runs.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Tab_Comuni")), QStringList({ "2" }));
}

// The number tells where parsing stopped. 3075 covers faults inside an expression: a missing
// value, a wrong argument count, an unterminated text, an unknown date part. #31/31/2026# belongs
// there too, since neither 31 can be a month. Two columns with one value give 3134, the same
// number as a broken column list.
INSTANTIATE_TEST_SUITE_P(Statements, Refused, ::testing::Values(
    ErrorCase { "missing value in a condition", "SELECT * FROM Tab_Rubrica WHERE Tab_Identificativo= and Tab_EnteRubrica='999'", 3075 },
    ErrorCase { "not a statement", "SELEC * FROM Tab_Rubrica", 3129 },
    ErrorCase { "empty FROM", "SELECT * FROM WHERE Tab_Identificativo = 1", 3131 },
    ErrorCase { "join without ON", "SELECT * FROM Tab_Rubrica INNER JOIN Tab_Comuni WHERE Tab_Attivo = 1", 3135 },
    ErrorCase { "ORDER BY without terms", "SELECT * FROM Tab_Rubrica ORDER BY", 3138 },
    ErrorCase { "words after the end", "SELECT * FROM Tab_Rubrica r extra", 3142 },
    ErrorCase { "broken INSERT", "INSERT INTO Tab_Comuni (Com_Codcom VALUES ('x')", 3134 },
    ErrorCase { "values not matching the columns", "INSERT INTO Tab_Comuni (Com_Codcom, Com_Comune) VALUES ('x')", 3134 },
    ErrorCase { "UPDATE without SET", "UPDATE Tab_Comuni Com_Comune = 'x'", 3144 },
    ErrorCase { "DELETE without a table", "DELETE FROM WHERE Com_Codcom = 'x'", 3128 },
    ErrorCase { "unknown function", "SELECT Frobnica(Tab_Denominazione) FROM Tab_Rubrica", 3085 },
    ErrorCase { "wrong number of arguments", "SELECT Mid(Tab_Denominazione) FROM Tab_Rubrica", 3075 },
    ErrorCase { "impossible date", "SELECT * FROM Tab_Protocollo WHERE Tab_DataProtocollo > #31/31/2026#", 3075 },
    ErrorCase { "unterminated text", "SELECT * FROM Tab_Rubrica WHERE Tab_Denominazione = 'Rossi", 3075 },
    ErrorCase { "unknown date part", "SELECT DATEADD(fortnight, 1, GETDATE())", 3075 },
    ErrorCase { "empty statement", "", 3129 }));

// translate returns a reference into its cache, so the test compares addresses: an equal address
// means that the entry was reused, where equal SQL alone could also come from a second
// translation.
TEST_F(SqlFixture, CachesByStatementText)
{
    const QString s = QStringLiteral("SELECT Tab_Denominazione FROM Tab_Rubrica WHERE Tab_Denominazione LIKE 'r*'");
    const Translation& first = translator.translate(s);
    EXPECT_EQ(&translator.translate(s), &first);
    // The key is the text as written. One trailing space changes nothing in the meaning but makes
    // a separate entry.
    EXPECT_NE(&translator.translate(s + u' '), &first);

    // A full generation of other statements later the entry is still there and the same.
    for (int i = 0; i < Translator::cacheSize; ++i)
        translator.translate(QStringLiteral("SELECT %1").arg(i));
    // The reference taken at the start is read again here, so the entry must have outlived the
    // statements translated in between; the address check that follows shows it was not rebuilt.
    EXPECT_EQ(first.sql, translator.translate(s).sql);
    EXPECT_EQ(&translator.translate(s), &first);
}

TEST_F(SqlFixture, TellsKindTablesAndColumnKinds)
{
    const Translation& t = translator.translate(QStringLiteral(
        "SELECT p.Tab_DataProtocollo, Tab_Rubrica.Tab_Denominazione, Count(*) AS N, Now(), Format(Now(), 'yyyy'), "
        "Tab_Attivo FROM Tab_Protocollo p INNER JOIN Tab_Rubrica ON p.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo "
        "WHERE p.Tab_Tipologia IN (SELECT Tab_Codice FROM Tab_TipoDocumento) GROUP BY p.Tab_DataProtocollo, "
        "Tab_Rubrica.Tab_Denominazione, Tab_Attivo"));
    EXPECT_EQ(t.kind, Translation::Select);
    // Tables come in order of appearance and under their own names: p is reported as
    // Tab_Protocollo, and Tab_TipoDocumento is found although it stands in the IN subquery.
    EXPECT_EQ(t.tables, QStringList({ "Tab_Protocollo", "Tab_Rubrica", "Tab_TipoDocumento" }));
    // One kind for each select term, in order. Plain columns take their declared kind, also the
    // unqualified Tab_Attivo, while functions take the kind of their result: Count gives a number,
    // Now a date, and Format a text even when its argument is a date.
    EXPECT_EQ(t.columns, QList<ColumnKind>({ ColumnKind::Date, ColumnKind::Text, ColumnKind::Number, ColumnKind::Date,
                             ColumnKind::Text, ColumnKind::Boolean }));

    // A * leaves the list empty, so an empty list does not mean that the statement has no columns.
    EXPECT_EQ(translator.translate(QStringLiteral("SELECT * FROM Tab_Comuni")).columns, QList<ColumnKind>());
    EXPECT_EQ(translator.translate(QStringLiteral("INSERT INTO Tab_Comuni VALUES ('C03', 'Bosco')")).kind, Translation::Insert);
    EXPECT_EQ(translator.translate(QStringLiteral("UPDATE Tab_Comuni SET Com_Comune = 'x'")).kind, Translation::Update);
    EXPECT_EQ(translator.translate(QStringLiteral("DELETE FROM Tab_Comuni")).kind, Translation::Delete);
    // SELECT INTO begins like a query but makes a table and returns no rows, so it must not be
    // reported as Select.
    EXPECT_EQ(translator.translate(QStringLiteral("SELECT * INTO Tab_X FROM Tab_Comuni")).kind, Translation::Other);
}

// Numbering counts the unnamed columns, not the positions: COUNT(*) gets Expr1000, the named
// second column uses up no number, and Max in third place gets Expr1001. Preparing the statement
// is enough to read the names; it is not stepped.
TEST_F(SqlFixture, NamesUnnamedColumnsAsJetDoes)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = translator.translate(QStringLiteral("SELECT COUNT(*), Tab_Denominazione, Max(Tab_Identificativo) FROM Tab_Rubrica")).sql.toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK);
    EXPECT_STREQ(sqlite3_column_name(st, 0), "Expr1000");
    EXPECT_STREQ(sqlite3_column_name(st, 1), "Tab_Denominazione");
    EXPECT_STREQ(sqlite3_column_name(st, 2), "Expr1001");
    // The name pointers belong to the statement and die with it, so finalizing comes after the
    // comparisons.
    sqlite3_finalize(st);
}

TEST_F(SqlFixture, PrefixPatternsUseSQLitesOwnLike)
{
    // An index on a NOCASE column serves SQLite's LIKE; the matcher function is kept for
    // what SQLite's LIKE cannot do.
    EXPECT_TRUE(translator.translate(QStringLiteral("SELECT * FROM Tab_Rubrica WHERE Tab_Denominazione LIKE 'ros*'"))
                    .sql.contains(QLatin1String("LIKE 'ros%'")));
    // SQLite's built-in LIKE folds case for ASCII letters alone. With 'è*' it would miss a text
    // that starts with 'È', so this pattern has to go to the matcher function even though it is a
    // plain prefix.
    EXPECT_TRUE(translator.translate(QStringLiteral("SELECT * FROM Tab_Rubrica WHERE Tab_Denominazione LIKE 'è*'"))
                    .sql.contains(QLatin1String("jet_like(")));
}

TEST_F(SqlFixture, RuntimeErrorsOfFunctionsFailTheStatement)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = translator.translate(QStringLiteral("SELECT CInt('abc')")).sql.toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK);
    // Translating and preparing succeed because the call is well formed. 'abc' is converted when
    // the row is computed, so the failure shows up in the first step.
    EXPECT_EQ(sqlite3_step(st), SQLITE_ERROR);
    sqlite3_finalize(st);
}

// A RIGHT JOIN under named columns is printed as the LEFT JOIN with its sides swapped
// (SQLite's own reads the whole left side first); under a * it keeps its column order.
TEST_F(SqlFixture, RightJoinPrintedAsTheSwappedLeftJoinUnderNamedColumns)
{
    // The select list names its columns, so exchanging the two tables cannot change the order of
    // the output.
    const QString nominate = QStringLiteral(
        "SELECT Tab_Enti.Ente_Codice, Tab_Regioni.Reg_Descrizione FROM Tab_Regioni RIGHT JOIN Tab_Enti ON "
        "Tab_Regioni.Reg_Codreg = Tab_Enti.Ente_Codice_Regione ORDER BY 1");
    EXPECT_TRUE(translator.translate(nominate).sql.contains(u"FROM Tab_Enti LEFT JOIN Tab_Regioni ON"))
        << translator.translate(nominate).sql.toStdString();
    // Tab_Enti is the side that is kept. Ente 998 has no matching region and still appears, with
    // NULL, while 999 finds Liguria; ORDER BY 1 fixes the order of the two rows.
    EXPECT_EQ(rows(nominate), QStringList({"998|NULL", "999|Liguria"}));
    const QString tutte = QStringLiteral(
        "SELECT * FROM Tab_Regioni RIGHT JOIN Tab_Enti ON Tab_Regioni.Reg_Codreg = Tab_Enti.Ente_Codice_Regione");
    EXPECT_TRUE(translator.translate(tutte).sql.contains(u"FROM Tab_Regioni RIGHT JOIN Tab_Enti"))
        << translator.translate(tutte).sql.toStdString();
}


// An outer join whose null side is an inner join of two tables (the iter read of a
// registration: recipients joined to their offices) is printed flat, so SQLite reaches
// the recipients through their index instead of building the inner join whole; the rows
// are those of SQLite's own nested form.
struct NestedJoinCase {
    const char* name;
    const char* rows; // SQLite text filling Doc, Dest and Uff
};

void PrintTo(const NestedJoinCase& c, std::ostream* os) { *os << c.name; }

class NestedJoinOnTheOuterSide : public SqlFixture, public ::testing::WithParamInterface<NestedJoinCase> { };

// Runs two ways of writing the same join, RIGHT OUTER JOIN with the inner join first and LEFT JOIN
// with it in parentheses, over the rows of the case. The answer of the translated statement is
// compared with that of a nested form given straight to SQLite.
TEST_P(NestedJoinOnTheOuterSide, GivesTheRowsOfTheNestedForm)
{
    // No table has a key or NOT NULL constraint, so the cases can store an office twice or leave
    // part of a key Null. Dest_Chiave covers the four columns the outer join compares, and the
    // plan check below looks for it by name.
    run("CREATE TABLE Doc (Ente TEXT, Tipo TEXT, Numero TEXT, Mov INTEGER, Stato TEXT);"
        "CREATE TABLE Dest (Ente TEXT, Tipo TEXT, Numero TEXT, Mov INTEGER, UffDest TEXT);"
        "CREATE TABLE Uff (Ente TEXT, Ufficio TEXT, Descr TEXT);"
        "CREATE TABLE Stati (Codice TEXT, Descr TEXT);"
        "CREATE INDEX Dest_Chiave ON Dest (Ente, Tipo, Numero, Mov);"
        "INSERT INTO Stati VALUES ('A', 'Assegnato'), ('T', 'Trasmesso');");
    run(GetParam().rows);
    const QString destUff = QStringLiteral(
        "Uff Uff2 INNER JOIN Dest ON Uff2.Ente = Dest.Ente AND Uff2.Ufficio = Dest.UffDest");
    // All four parts are compared with =, so a Null in one of them matches nothing, not even
    // another Null.
    const QString chiave = QStringLiteral(
        "Dest.Ente = Doc.Ente AND Dest.Tipo = Doc.Tipo AND Dest.Numero = Doc.Numero AND Dest.Mov = Doc.Mov");
    const QString colonne = QStringLiteral("SELECT Doc.Numero, Doc.Mov, Stati.Descr, Dest.UffDest, Uff2.Descr ");
    const QString docStati = QStringLiteral("Doc INNER JOIN Stati ON Doc.Stato = Stati.Codice");
    // The statement as the program writes it, and SQLite's own nested form of it.
    const std::vector<std::pair<QString, QString>> forme = {
        {colonne + QStringLiteral("FROM ") + destUff + QStringLiteral(" RIGHT OUTER JOIN ") + docStati + QStringLiteral(" ON ") + chiave,
         colonne + QStringLiteral("FROM ") + docStati + QStringLiteral(" LEFT JOIN (Uff AS Uff2 INNER JOIN Dest ON Uff2.Ente = Dest.Ente AND "
             "Uff2.Ufficio = Dest.UffDest) ON ") + chiave},
        {colonne + QStringLiteral("FROM (") + docStati + QStringLiteral(") LEFT JOIN (Dest INNER JOIN Uff Uff2 ON Uff2.Ente = Dest.Ente AND "
             "Uff2.Ufficio = Dest.UffDest) ON ") + chiave + QStringLiteral(" WHERE Doc.Numero = 'N1'"),
         colonne + QStringLiteral("FROM ") + docStati + QStringLiteral(" LEFT JOIN (Dest INNER JOIN Uff AS Uff2 ON Uff2.Ente = Dest.Ente AND "
             "Uff2.Ufficio = Dest.UffDest) ON ") + chiave + QStringLiteral(" WHERE Doc.Numero = 'N1'")},
    };
    for (const auto& [programma, annidata] : forme) {
        SCOPED_TRACE(programma.toStdString());
        const QString sql = translator.translate(programma).sql;
        // EXISTS marks the flat form. A simple chain of LEFT JOINs would differ for a recipient
        // whose office is missing: it would show UffDest 'UX' beside a Null description, where the
        // nested form gives Null for both because the inner join has no row.
        EXPECT_TRUE(sql.contains(QLatin1String("EXISTS"))) << sql.toStdString();
        QStringList attese = query(annidata);
        QStringList avute = rows(programma);
        // Neither statement has an ORDER BY and the two plans may visit the tables differently, so
        // both lists are sorted. Duplicates survive the sorting, so a row returned once too often
        // still fails.
        attese.sort();
        avute.sort();
        EXPECT_EQ(avute, attese);
        // Two empty lists would compare equal and prove nothing. Each case stores at least one
        // 'N1' document with a known state, which the outer join keeps in both forms.
        EXPECT_FALSE(attese.isEmpty());
        // UffDest is not part of the index, so SQLite has to visit the table as well and the plan
        // reads USING INDEX rather than USING COVERING INDEX.
        EXPECT_TRUE(query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql).join(QLatin1Char('\n')).contains(QLatin1String("USING INDEX Dest_Chiave")))
            << query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql).join(QLatin1Char('\n')).toStdString();
    }
}

// Each case aims at one way the flat form could go wrong. With recipients U1 and UX on movement 1
// and no office UX, movement 1 gives a single row, Ragioneria, not a second one with Nulls. An
// office stored twice gives two rows. Among the recipients of other movements, just document 'U'
// finds its office: the other Dest rows differ in movement or in Ente. The Null cases must end as
// documents without a recipient.
INSTANTIATE_TEST_SUITE_P(Cases, NestedJoinOnTheOuterSide, ::testing::Values(
    NestedJoinCase { "no recipients", "INSERT INTO Doc VALUES ('9', 'E', 'N1', 1, 'A'), ('9', 'E', 'N1', 2, 'T');" },
    NestedJoinCase { "recipient with its office",
        "INSERT INTO Doc VALUES ('9', 'E', 'N1', 1, 'A'); INSERT INTO Dest VALUES ('9', 'E', 'N1', 1, 'U1');"
        "INSERT INTO Uff VALUES ('9', 'U1', 'Ragioneria');" },
    NestedJoinCase { "recipient whose office is missing",
        "INSERT INTO Doc VALUES ('9', 'E', 'N1', 1, 'A'); INSERT INTO Dest VALUES ('9', 'E', 'N1', 1, 'UX');"
        "INSERT INTO Uff VALUES ('9', 'U1', 'Ragioneria');" },
    NestedJoinCase { "recipient with a Null office",
        "INSERT INTO Doc VALUES ('9', 'E', 'N1', 1, 'A'); INSERT INTO Dest VALUES ('9', 'E', 'N1', 1, NULL);"
        "INSERT INTO Uff VALUES ('9', NULL, 'Senza codice');" },
    NestedJoinCase { "two recipients, one office missing",
        "INSERT INTO Doc VALUES ('9', 'E', 'N1', 1, 'T'), ('9', 'E', 'N1', 2, 'A');"
        "INSERT INTO Dest VALUES ('9', 'E', 'N1', 1, 'U1'), ('9', 'E', 'N1', 1, 'UX'), ('9', 'E', 'N1', 2, 'U2');"
        "INSERT INTO Uff VALUES ('9', 'U1', 'Ragioneria'), ('9', 'U2', 'Tributi');" },
    NestedJoinCase { "an office stored twice",
        "INSERT INTO Doc VALUES ('9', 'E', 'N1', 1, 'A'); INSERT INTO Dest VALUES ('9', 'E', 'N1', 1, 'U1');"
        "INSERT INTO Uff VALUES ('9', 'U1', 'Ragioneria'), ('9', 'U1', 'Ragioneria bis');" },
    NestedJoinCase { "recipients of other movements and registrations",
        "INSERT INTO Doc VALUES ('9', 'E', 'N1', 1, 'A'), ('9', 'U', 'N1', 1, 'A'), ('9', 'E', 'N2', 1, 'T');"
        "INSERT INTO Dest VALUES ('9', 'E', 'N1', 2, 'U1'), ('9', 'U', 'N1', 1, 'U1'), ('8', 'E', 'N1', 1, 'U1');"
        "INSERT INTO Uff VALUES ('9', 'U1', 'Ragioneria'), ('8', 'U1', 'Altro ente');" },
    NestedJoinCase { "a movement with a Null key",
        "INSERT INTO Doc VALUES ('9', 'E', 'N1', NULL, 'A'); INSERT INTO Dest VALUES ('9', 'E', 'N1', NULL, 'U1');"
        "INSERT INTO Uff VALUES ('9', 'U1', 'Ragioneria');" }));

} // namespace velmo::jet::sql::testing

namespace velmo::jet::sql::testing {

// A subject's words sought with Like are first looked up in the trigram word index; the
// rows stay those of the plain Like: case folded for every letter, accents kept apart.
class WordIndex : public SqlFixture {
protected:
    void SetUp() override
    {
        // The base goes first: the trigger and the index below refer to Tab_Protocollo, which must
        // already exist.
        SqlFixture::SetUp();
        // With content= the index keeps no copy of the text and is not filled by itself. The
        // trigger feeds it for rows inserted from now on; updates and deletes are not followed,
        // and the tests on this fixture make none. The trigram tokenizer indexes sequences of
        // three characters, so a shorter piece of text cannot be looked up.
        run("CREATE VIRTUAL TABLE Parole USING fts5(Tab_Oggetto, content='Tab_Protocollo', tokenize='trigram');"
            "CREATE TRIGGER Parole_Nuove AFTER INSERT ON Tab_Protocollo BEGIN "
            "INSERT INTO Parole (rowid, Tab_Oggetto) VALUES (new.rowid, new.Tab_Oggetto); END;");
        // Near twins that a wrong folding would mix up or separate: the same words in both cases,
        // with and without accents, with a sharp s or ss, with the Kelvin sign or a plain k.
        // Quotes, % and _ are there because they mean something in a pattern or a phrase.
        const char* const oggetti[] = {
            "Fattura fornitura gennaio", "FATTURA FORNITURA FEBBRAIO", "fattura  fornitura", "Città di Forlì: richiesta",
            "CITTÀ DI FORLÌ", "citta di forli", "Perché no", "PERCHÉ SÌ", "perche", "Straße \u1E9EE", "STRASSE",
            "ΜΕΓΑΛΗ μεγάλη", "Kelvin \u212A", "kelvin k", "Nota \"urgente\" ora", "100% sicuro", "ric_orso TAR", "",
        };
        int n = 10;
        for (const char* o : oggetti) {
            // The counter is raised before use, so the first text gets number 11 and the three
            // Forlì texts get 14, 15 and 16, which a test below names. The text is put in by the
            // last arg(), so a % inside it is not taken for a placeholder, and its single quotes
            // are doubled for the SQL literal.
            query(QStringLiteral("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Oggetto) "
                                 "VALUES ('999', 'E', '%1', '%2')")
                      .arg(++n)
                      .arg(QString::fromUtf8(o).replace(u'\'', QStringLiteral("''"))));
        }
        // Leaves Tab_Oggetto Null, a row that no Like may return.
        query(QStringLiteral("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo) VALUES ('999', 'U', '99')"));
        // Indexes by hand the rows that were there before the trigger. The filter on 2026 leaves
        // out the rows just added, numbered 11 to 28 and 99, which the trigger has already
        // entered.
        run("INSERT INTO Parole (rowid, Tab_Oggetto) SELECT rowid, Tab_Oggetto FROM Tab_Protocollo WHERE Tab_Ente = '999' "
            "AND Tab_NumeroProtocollo LIKE '2026%'");
        schema.columnKind = [this](const QString& t, const QString& c) { return declaredKind(t, c); };
        // Names the index for one column of one table; the empty string means that a column has
        // none. Names are compared without case, as SQL identifiers are.
        schema.wordIndex = [](const QString& t, const QString& c) {
            return t.compare(u"Tab_Protocollo", Qt::CaseInsensitive) == 0 && c.compare(u"Tab_Oggetto", Qt::CaseInsensitive) == 0
                ? QStringLiteral("Parole")
                : QString();
        };
    }

    // The tests run this SQL with query() and compare the result with rows() of the same
    // statement, which does not go through this schema.
    QString indexed(const QString& statement)
    {
        return Translator::shared(statement, 0x9a201e, Dialect::Jet, schema)->sql;
    }

    Schema schema;
};

TEST_F(WordIndex, GivesThePlainLikesRowsForAccentsCaseAndWildcards)
{
    struct Pattern {
        const char* like;
        bool looksUp; // the literal runs are long enough and trusted
    };
    // A lookup needs a literal run of at least three characters. '*fat*forn*' offers two,
    // '*[fF]attura*' still has 'attura' after the bracket, and '*ab*' has none. Length is not
    // enough, though: '*μεγάλη*' is long but holds letters that are not trusted to fold alike.
    const Pattern patterns[] = {
        {"*fattura fornitura*", true}, {"%FATTURA FORNITURA%", true}, {"*fat*forn*", true}, {"Fattura*", true},
        {"*città*", true}, {"*CITTÀ DI FORLÌ*", true}, {"*citta*", true}, {"*CITTA DI FORLI*", true},
        {"*perché*", true}, {"*PERCHE*", true}, {"*strasse*", true}, {"*straße*", true}, {"*e \u1E9Ee*", true},
        {"*kelvin \u212A*", true}, {"*vin k*", true}, {"*\"urgente\"*", true}, {"*100%*", true}, {"*ric_orso*", true},
        {"*fa?tura*", true}, {"*[fF]attura*", true}, {"*#0%*", false}, {"*μεγάλη*", false}, {"*ab*", false},
        {"*", false}, {"*ΜΕΓ*LHI*", true},
    };
    for (const Pattern& p : patterns) {
        const QString like = QString::fromUtf8(p.like);
        SCOPED_TRACE(like.toStdString());
        const QString statement = QStringLiteral("SELECT Tab_NumeroProtocollo FROM Tab_Protocollo WHERE Tab_Ente = '999' AND "
                                                 "Tab_Oggetto LIKE '%1' ORDER BY Tab_NumeroProtocollo")
                                      .arg(QString(like).replace(u'\'', QStringLiteral("''")));
        const QString sql = indexed(statement);
        EXPECT_EQ(sql.contains(QLatin1String(" MATCH ")), p.looksUp) << sql.toStdString();
        // Patterns without a lookup are compared too. The ORDER BY in the statement makes both
        // lists comparable as they stand.
        EXPECT_EQ(query(sql), rows(statement)) << sql.toStdString();
    }
    // the rows that show accents and case apart
    EXPECT_EQ(query(indexed(QStringLiteral("SELECT Tab_NumeroProtocollo FROM Tab_Protocollo WHERE Tab_Oggetto LIKE '*città*'"))),
              QStringList({"14", "15"}));
    EXPECT_EQ(query(indexed(QStringLiteral("SELECT Tab_NumeroProtocollo FROM Tab_Protocollo WHERE Tab_Oggetto LIKE '*citta*'"))),
              QStringList({"16"}));
}

// The lookup may narrow the rows just where the Like is a condition that each returned row has to
// meet, joined to others with AND, in the main query or in a subquery. An alias or an unqualified
// column must still lead to the right table.
TEST_F(WordIndex, ServesOnlyAFilterOfItsOwnTableAndColumn)
{
    // In the OR case a row with Tab_Ente 'x' belongs to the answer without containing the word, so
    // narrowing by the index would lose it. NOT wants precisely the rows the index does not give,
    // and IIf computes a value for each row without filtering. Tab_Tipologia is in the right table
    // but is not the indexed column.
    const struct {
        const char* statement;
        bool looksUp;
    } cases[] = {
        {"SELECT P.Tab_NumeroProtocollo FROM Tab_Protocollo AS P WHERE P.Tab_Oggetto LIKE '*fattura*' AND P.Tab_Ente = '999'", true},
        {"SELECT Tab_Protocollo.Tab_NumeroProtocollo FROM Tab_Protocollo LEFT JOIN Tab_Rubrica ON Tab_Rubrica.Tab_Identificativo = "
         "Tab_Protocollo.Tab_Intestatario WHERE Tab_Oggetto LIKE '*fattura*'", true},
        {"SELECT Tab_NumeroProtocollo FROM Tab_Protocollo WHERE Tab_Oggetto NOT LIKE '*fattura*'", false},
        {"SELECT Tab_NumeroProtocollo FROM Tab_Protocollo WHERE NOT (Tab_Oggetto LIKE '*fattura*')", false},
        {"SELECT Tab_NumeroProtocollo FROM Tab_Protocollo WHERE Tab_Oggetto LIKE '*fattura*' OR Tab_Ente = 'x'", false},
        {"SELECT IIf(Tab_Oggetto LIKE '*fattura*', 1, 0) FROM Tab_Protocollo", false},
        {"SELECT Tab_NumeroProtocollo FROM Tab_Protocollo WHERE Tab_Tipologia LIKE '*fattura*'", false},
        {"SELECT Tab_Identificativo FROM Tab_Rubrica WHERE Tab_Denominazione LIKE '*rossi*'", false},
        {"SELECT Tab_Identificativo FROM Tab_Rubrica WHERE Tab_Identificativo IN (SELECT Tab_Intestatario FROM Tab_Protocollo "
         "WHERE Tab_Oggetto LIKE '*fattura*')", true},
    };
    for (const auto& c : cases) {
        const QString statement = QString::fromUtf8(c.statement);
        SCOPED_TRACE(c.statement);
        const QString sql = indexed(statement);
        EXPECT_EQ(sql.contains(QLatin1String(" MATCH ")), c.looksUp) << sql.toStdString();
        // No ORDER BY here: going through the index may bring the rows in another order than
        // reading the table.
        QStringList a = query(sql), b = rows(statement);
        a.sort();
        b.sort();
        EXPECT_EQ(a, b);
    }
    // The register is reached through the index, not read whole.
    const QString plan = query(QStringLiteral("EXPLAIN QUERY PLAN ")
                                   + indexed(QStringLiteral("SELECT Tab_NumeroProtocollo FROM Tab_Protocollo WHERE "
                                                            "Tab_Oggetto LIKE '*fattura fornitura*'")))
                             .join(u'\n');
    // This is how SQLite's plan names a read through a virtual table such as the FTS5 index. Rows
    // of Tab_Protocollo may then be fetched one by one, but a SCAN of it would mean that the index
    // saved nothing.
    EXPECT_TRUE(plan.contains(QLatin1String("VIRTUAL TABLE INDEX"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QLatin1String("SCAN Tab_Protocollo"))) << plan.toStdString();
}

// The characters a run may hold are those whose every case variant the tokenizer folds
// to one and the same character, as the matcher does.
TEST_F(WordIndex, TrustedCharactersFoldAlikeInTheTokenizer)
{
    run("CREATE VIRTUAL TABLE Segni USING fts5(t, tokenize='trigram')");
    QList<char16_t> trusted;
    // The counter is wider than char16_t on purpose: a 16-bit one would wrap to 0 after 0xFFFF and
    // never end the loop. It starts at 1 because a NUL would end the text.
    for (char32_t u = 1; u < 0x10000; ++u) {
        if (!foldsAlikeInWordIndex(char16_t(u)))
            continue;
        trusted << char16_t(u);
        // The code point serves as rowid, so a result names the characters found. Between x and y
        // each character makes exactly one trigram, and char() spares quoting it in the SQL.
        query(QStringLiteral("INSERT INTO Segni (rowid, t) VALUES (%1, 'x' || char(%1) || 'y')").arg(u));
    }
    // If the predicate refused nearly everything, the loop below would have little to check and
    // pass.
    EXPECT_GT(trusted.size(), 400);
    for (const char16_t c : trusted) {
        QStringList expected;
        // A search for one trusted character must find each trusted character with the same
        // folding: if 'a' and 'A' are both trusted, looking up either has to give rows 65 and 97.
        for (const char16_t t : trusted)
            if (QChar(t).toCaseFolded() == QChar(c).toCaseFolded())
                expected << QString::number(t);
        // The phrase is quoted twice, from the inside out: double quotes are doubled for the FTS5
        // string, then single quotes for the SQL literal around it.
        QString phrase = QStringLiteral("x") + QChar(c) + QStringLiteral("y");
        phrase.replace(u'"', QStringLiteral("\"\""));
        QStringList found = query(QStringLiteral("SELECT rowid FROM Segni WHERE Segni MATCH %1 ORDER BY rowid")
                                      .arg(QStringLiteral("'\"") + QString(phrase).replace(u'\'', QStringLiteral("''")) + QStringLiteral("\"'")));
        // Only missing rows fail the test, since a row the lookup misses would be lost from the
        // answer. Extra rows found are not checked.
        for (const QString& e : expected)
            EXPECT_TRUE(found.contains(e)) << "U+" << std::hex << int(c) << " misses U+" << e.toInt();
    }
}

} // namespace velmo::jet::sql::testing
