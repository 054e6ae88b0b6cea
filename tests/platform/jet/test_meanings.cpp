// Statements whose meaning differs between a plain SQLite reading and the original
// engines, run through the engine layer on rows that show the difference: text order,
// TOP with ties, DISTINCTROW, quoted dates, the server dialect's blanks, SELECT INTO and
// translations after a schema change.

#include "jetfixture.h"

#include "platform/jet/sql/collation.h"

namespace velmo::jet::testing {

// Expected rows in the tests below are tied to the rows of kMeaningsSchema, so changing a row
// there means going through each table of cases again. GoogleTest builds a new fixture object and
// runs SetUp for each test.
class Meanings : public JetTest {
protected:
    void SetUp() override
    {
        // The script passes through fromUtf8 because it holds accented names, which the tests on
        // text order depend on. The returned path is kept because some tests reach the file
        // without the engine or open it from a second workspace.
        path = test::createDatabase(dir.file(QStringLiteral("significati.db")), {}, QString::fromUtf8(kMeaningsSchema));
        db = ws->openDatabase(path);
    }

    // Every row of a statement, fields joined with "|" (Null as NULL).
    QStringList rows(const QString& statement, DatabasePtr on = {})
    {
        // An empty handle falls back to db, whose workspace speaks the Jet dialect; the dialect
        // test passes its own database here to run the same statement under the other one.
        auto rs = (on ? on : db)->openRecordset(statement, RecordsetType::Snapshot);
        QStringList out;
        // A statement without rows skips the loop and gives an empty list, which differs from one
        // row holding an empty text, given as a list of one empty string.
        while (!rs->eof()) {
            QStringList fields;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const Variant v = rs->fields(i).value();
                // Values are compared as text, which is why expected ids are written in quotes. A
                // Null and the text NULL print alike, so a case must not rely on telling them
                // apart.
                fields << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            }
            out << fields.join(u'|');
            rs->moveNext();
        }
        return out;
    }

    QString path;
    DatabasePtr db;
};

// One row of a test table: name is shown when the case fails, statement is UTF-8 and must be
// decoded with fromUtf8, and expected holds the rows in the form rows() gives them.
struct Case {
    const char* name;
    const char* statement;
    QStringList expected;
};

// Ids 1 and 2 are spellings of forlì that differ only in case, and 7 is the unaccented Forli.
// SQLite's NOCASE folds only the letters A to Z, so it would not find Ì equal to ì.
TEST_F(Meanings, TextOrderAndEqualityIgnoreCaseOfEveryLetter)
{
    // The range case shows the order at work: ÉQUIPE lies between Epoca and Erba because É counts
    // as E and then q falls between p and r. By bytes É would come after every plain letter,
    // outside the range from E to F.
    const Case cases[] = {
        {"accented capitals equal their small letters", "SELECT Id FROM Comuni WHERE Nome = 'forlì' ORDER BY Id", {"1", "2"}},
        {"an accent still tells texts apart", "SELECT Id FROM Comuni WHERE Nome = 'Forli'", {"7"}},
        {"accented letters sort among their base letter",
         "SELECT Nome FROM Comuni WHERE Provincia <> 'FC' ORDER BY Nome",
         {"àncora", "Epoca", "ÉQUIPE", "Erba", "Zibello"}},
        {"plain before accented, case apart", "SELECT Id FROM Comuni WHERE Nome LIKE 'forl*' ORDER BY Nome, Id",
         {"7", "1", "2"}},
        {"comparison of two expressions", "SELECT Id FROM Comuni WHERE UCase(Nome) = LCase('FORLÌ') ORDER BY Id", {"1", "2"}},
        {"IN list of texts", "SELECT Id FROM Comuni WHERE Nome IN ('FORLì', 'erba') ORDER BY Id", {"1", "2", "6"}},
        {"ranges over the index", "SELECT Nome FROM Comuni WHERE Nome > 'E' AND Nome < 'F' ORDER BY Nome",
         {"Epoca", "ÉQUIPE", "Erba"}},
    };
    for (const Case& c : cases) {
        // The trace adds the case name to a failure message, and EXPECT lets the remaining cases
        // run after one fails.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows(QString::fromUtf8(c.statement)), c.expected);
    }
}

// SQLite gives the result of a function or of a joining no collation, so left alone it would
// compare these expressions byte by byte even though the columns below them ignore case. The order
// has to be supplied for the expression itself.
TEST_F(Meanings, TextExpressionsSortGroupAndDropDuplicatesWithoutCase)
{
    // The + case also shows that the sign joins texts: SQLite's own + would turn each of these
    // texts into 0, all sort keys would be equal and the order 5, 3, 6 would rest on chance.
    const Case ordered[] = {
        {"ORDER BY a joined text", "SELECT Nome & '/' & Provincia FROM Comuni WHERE Id IN (3, 5, 6) ORDER BY Nome & '/' & Provincia",
         {"Epoca/EP", "ÉQUIPE/EQ", "Erba/CO"}},
        {"ORDER BY a + of texts (server dialect)", "SELECT Id FROM Comuni WHERE Id IN (3, 5, 6) ORDER BY UPPER(Nome) + 'x'",
         {"5", "3", "6"}},
        {"ORDER BY position of a function", "SELECT LCase(Nome) FROM Comuni WHERE Id IN (3, 4, 5) ORDER BY 1",
         {"epoca", "équipe", "zibello"}},
    };
    for (const Case& c : ordered) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows(QString::fromUtf8(c.statement)), c.expected);
    }
    // Which spelling stands for a group of equal texts is not fixed: compare in small letters.
    const Case merged[] = {
        {"GROUP BY a function", "SELECT Mid(Nome, 1, 5), Count(*) FROM Comuni WHERE Provincia = 'FC' GROUP BY Mid(Nome, 1, 5) ORDER BY 2",
         {"forli|1", "forlì|2"}},
        {"DISTINCT over an expression", "SELECT DISTINCT Provincia & '' FROM Comuni WHERE Id IN (1, 2, 7)", {"fc"}},
        {"UNION drops duplicates of other case",
         "SELECT Provincia & '' FROM Comuni WHERE Id = 1 UNION SELECT Provincia & '' FROM Comuni WHERE Id = 2", {"fc"}},
    };
    for (const Case& c : merged) {
        SCOPED_TRACE(c.name);
        // The rows are joined, lowered and split again in one go, which works because no value
        // holds a line break. An empty result would come out here as one empty string, not as an
        // empty list.
        EXPECT_EQ(rows(QString::fromUtf8(c.statement)).join(u'\n').toLower().split(u'\n'), c.expected);
    }
}

// TOP 3 by Abitanti gives four ids because 3 and 4 share the third place; adding Id DESC breaks
// the tie and leaves 1, 2 and 4. The cases show ids 1 to 8, so 30 percent is 2.4 rows, taken as
// three, and the tie at the third brings the fourth.
TEST_F(Meanings, TopKeepsTiesInTheJetDialectOnly)
{
    // Rows tied on the ORDER BY terms come in no fixed order among themselves: compare sets.
    const Case cases[] = {
        {"ties with the n-th row come along", "SELECT TOP 3 Id FROM Comuni ORDER BY Abitanti", {"1", "2", "3", "4"}},
        {"the n-th row without ties", "SELECT TOP 3 Id FROM Comuni ORDER BY Abitanti, Id DESC", {"1", "2", "4"}},
        {"descending, ties on a text", "SELECT TOP 1 Id FROM Comuni WHERE Provincia = 'FC' ORDER BY Nome DESC", {"1", "2"}},
        {"ties after grouping", "SELECT TOP 1 Abitanti, Count(*) FROM Comuni GROUP BY Abitanti ORDER BY Count(*) DESC",
         {"300|2", "400|2", "500|2"}},
        {"PERCENT keeps ties too", "SELECT TOP 30 PERCENT Id FROM Comuni ORDER BY Abitanti DESC", {"5", "6", "7", "8"}},
        {"TOP in a sub-select", "SELECT Count(*) FROM Comuni WHERE Id IN (SELECT TOP 1 Id FROM Comuni ORDER BY Abitanti DESC)", {"2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList got = rows(QString::fromUtf8(c.statement));
        // This is a plain text sort, so expected lists must be written in that order, where "10"
        // would come before "2". It also means these cases check which rows come back, not their
        // sequence.
        got.sort();
        EXPECT_EQ(got, c.expected);
    }
    // Without ORDER BY, and in the server dialect, TOP n answers n rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT TOP 2 Id FROM Comuni")).size(), 2);
    // GETDATE() marks the statement as server dialect, and Id > 0 lets the rows through whatever
    // their date. The same ordering gave four rows above, so three here shows that ties are left
    // out.
    EXPECT_EQ(rows(QStringLiteral("SELECT TOP 3 Id FROM Comuni WHERE Fondazione < GETDATE() OR Id > 0 ORDER BY Abitanti")).size(), 3);
}

TEST_F(Meanings, DistinctRowDropsDuplicateRecordsNotDuplicateValues)
{
    // Sender 1 has two entries in Protocolli, so the join repeats its record. With columns of
    // Mittenti alone the repeats collapse to one row per record, while two different records with
    // the same Nome both stay; DISTINCT compares the values and merges those as well.
    const Case cases[] = {
        {"one table: every record", "SELECT DISTINCTROW Nome FROM Mittenti ORDER BY Nome", {"Bianchi", "Rossi", "Rossi"}},
        {"join selecting one table: a row per record of it",
         "SELECT DISTINCTROW Mittenti.Nome FROM Mittenti INNER JOIN Protocolli ON Mittenti.Id = Protocolli.Mittente ORDER BY Mittenti.Nome",
         {"Bianchi", "Rossi", "Rossi"}},
        {"plain DISTINCT joins the two Rossi",
         "SELECT DISTINCT Mittenti.Nome FROM Mittenti INNER JOIN Protocolli ON Mittenti.Id = Protocolli.Mittente ORDER BY Mittenti.Nome",
         {"Bianchi", "Rossi"}},
        {"columns of every table: every joined row",
         "SELECT DISTINCTROW m.Nome, p.Mittente FROM Mittenti AS m, Protocolli AS p WHERE m.Id = p.Mittente AND m.Id = 1",
         {"Rossi|1", "Rossi|1"}},
        {"a view has no records of its own: its values count",
         "SELECT DISTINCTROW VistaMittenti.Nome FROM VistaMittenti INNER JOIN Protocolli ON VistaMittenti.Id = Protocolli.Mittente ORDER BY 1",
         {"Bianchi", "Rossi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows(QString::fromUtf8(c.statement)), c.expected);
    }
}

TEST_F(Meanings, QuotedDatesOfCDateAndDateValueAreReadDayFirst)
{
    // Each date has a day and a month that could be swapped, so a month-first reading gives
    // another result: 01/02/2026 must be 1 February. In the last case Mid cuts the x off at run
    // time, so the text is not there as a literal when the statement is translated.
    const Case cases[] = {
        {"CDate of a day-first text", "SELECT Format(CDate('01/02/2026'), 'yyyy-mm-dd')", {"2026-02-01"}},
        {"DateValue drops the time", "SELECT Format(DateValue('03/04/2026 10:30'), 'yyyy-mm-dd hh:nn')", {"2026-04-03 00:00"}},
        {"a quoted text against a date column", "SELECT Id FROM Comuni WHERE Fondazione = CDate('01/02/2020')", {"1"}},
        {"the same reading for a text computed at run time", "SELECT Format(CDate(Mid('x01/02/2026', 2)), 'yyyy-mm-dd')",
         {"2026-02-01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows(QString::fromUtf8(c.statement)), c.expected);
    }
    // a text that is no date fails when it runs, as the engines' conversion does
    EXPECT_NE(errorOf([&] { rows(QStringLiteral("SELECT CDate('domani')")); }), 0);
}

TEST_F(Meanings, TheServerDialectIgnoresTrailingBlanksInTextEquality)
{
    auto server = Engine::instance().createWorkspace(QStringLiteral("server"), QString(), QString());
    // The dialect is set on the workspace before its database is opened. The fixture's db belongs
    // to another workspace and stays in the Jet dialect, so both can query the same file side by
    // side.
    server->setDialect(sql::Dialect::Server);
    auto sdb = server->openDatabase(path);
    // Entry 2 stores its Tipo with a trailing blank, while 1 and 5 store the letter without one;
    // entry 4 holds only blanks. The rule has to work in both directions, whether the extra blank
    // is in the literal or in the column, and for <>, IN and joined columns too.
    const Case cases[] = {
        {"a blank more in the text", "SELECT Numero FROM Protocolli WHERE Tipo = 'E ' ORDER BY Numero", {"1", "2", "5"}},
        {"a blank more in the column", "SELECT Numero FROM Protocolli WHERE Tipo = 'e' ORDER BY Numero", {"1", "2", "5"}},
        {"one blank is an empty field", "SELECT Numero FROM Protocolli WHERE Tipo = ''", {"4"}},
        {"different", "SELECT Numero FROM Protocolli WHERE Tipo <> 'E' ORDER BY Numero", {"3", "4"}},
        {"two columns", "SELECT p.Numero FROM Protocolli p, Protocolli q WHERE p.Tipo = q.Tipo AND q.Numero = '2' ORDER BY 1",
         {"1", "2", "5"}},
        {"in a list", "SELECT Numero FROM Protocolli WHERE Tipo IN ('U ', ' ') ORDER BY Numero", {"3", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows(QString::fromUtf8(c.statement), sdb), c.expected);
    }
    // The Jet dialect compares exactly, on the same statements.
    EXPECT_EQ(rows(QStringLiteral("SELECT Numero FROM Protocolli WHERE Tipo = 'E ' ORDER BY Numero")), QStringList({"2"}));
    // Entry 4 is not found because its Tipo is a blank, not an empty text; the server dialect
    // found it with the same condition.
    EXPECT_EQ(rows(QStringLiteral("SELECT Numero FROM Protocolli WHERE Tipo = '' ORDER BY Numero")), QStringList());
    // The syntax of a statement tells its dialect on any connection.
    EXPECT_EQ(rows(QStringLiteral("SELECT Numero FROM Protocolli WHERE Tipo = 'E ' AND GETDATE() > '2000-01-01' ORDER BY 1")),
              QStringList({"1", "2", "5"}));
    // Now() and the # date mark this as Jet even though the connection is set to the server
    // dialect, so only entry 2 matches. The date conditions here and above hold on any clock past
    // 2000, leaving the dialect to decide the result.
    EXPECT_EQ(rows(QStringLiteral("SELECT Numero FROM Protocolli WHERE Tipo = 'E ' AND Now() > #01/01/2000# ORDER BY 1"), sdb),
              QStringList({"2"}));
    server->close();
}

TEST_F(Meanings, SelectIntoKeepsTheSourceDeclarationsAndCountsItsRows)
{
    db->execute(QStringLiteral(
        "SELECT Nome, Provincia, Abitanti, Fondazione, Nome & '!' AS Detto INTO Copia FROM Comuni WHERE Abitanti < 400"));
    // Ids 1 to 4 lie below 400, so the count is that of the rows copied, read before another
    // execute can replace it.
    EXPECT_EQ(db->recordsAffected(), 4);
    // The declaration is read from sqlite_master because a copy with lost types would still show
    // the same values; the loss would appear only in later comparisons.
    const QString declared = test::querySql(path, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Copia'"));
    // The comma after DATETIME checks that no collation follows the date type. Detto is an
    // expression without a source column to copy from, yet it must still get the text collation.
    for (const char* column : {"\"Nome\" TEXT COLLATE ITALIANO", "\"Provincia\" TEXT(2) COLLATE ITALIANO",
                               "\"Abitanti\" INTEGER", "\"Fondazione\" DATETIME,", "\"Detto\" TEXT COLLATE ITALIANO"})
        EXPECT_TRUE(declared.contains(QLatin1String(column))) << column << " in " << declared.toStdString();
    // the copy answers as the source does: dates as dates, texts without case
    EXPECT_EQ(rows(QStringLiteral("SELECT Id FROM Comuni WHERE Fondazione = (SELECT Fondazione FROM Copia WHERE Nome = 'FORLÌ' AND Fondazione IS NOT NULL)")),
              QStringList({"1"}));
    // Both spellings of Forlì were copied with an added "!", so a count of 2 shows that the
    // collation declared for the computed column is really in force.
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM Copia WHERE Detto = 'forlì!'")), QStringList({"2"}));
    // a table of that name already there
    EXPECT_EQ(errorOf([&] { db->execute(QStringLiteral("SELECT Nome INTO Copia FROM Comuni")); }), errnum::TableExists);
}

TEST_F(Meanings, TranslationsFollowTheSchemaAndOutliveTheConnection)
{
    // The text of the statement stays the same throughout, so a translation kept by text alone,
    // without regard to the schema, would go on giving an old answer.
    const QString statement = QStringLiteral("SELECT Count(*) FROM Tardiva WHERE Quando = '01/02/2026'");
    db->execute(QStringLiteral("INSERT INTO Comuni (Id, Nome) VALUES (9, 'x')")); // the schema is read
    // execSql works on the file by its path, not through db, so the open connection gets no direct
    // word of the new table and has to notice the change by itself.
    test::execSql(path, QStringLiteral("CREATE TABLE Tardiva (Quando TEXT COLLATE ITALIANO);"
                                       "INSERT INTO Tardiva VALUES ('2026-01-02 00:00:00');"));
    EXPECT_EQ(rows(statement), QStringList({"0"})); // a text column: the texts differ
    // Behind the engine's back the column becomes a date column: the quoted date is a date now.
    test::execSql(path, QStringLiteral("DROP TABLE Tardiva; CREATE TABLE Tardiva (Quando DATETIME);"
                                       "INSERT INTO Tardiva VALUES ('2026-01-02 00:00:00');"));
    // Without CDate the quoted text is read month first: 01/02/2026 becomes 2 January and matches
    // the stored 2026-01-02. The CDate cases above read the same text as 1 February.
    EXPECT_EQ(rows(statement), QStringList({"1"}));
    // and so through a statement of the engine's own
    db->execute(QStringLiteral("DELETE FROM Tardiva"));
    test::execSql(path, QStringLiteral("DROP TABLE Tardiva; CREATE TABLE Tardiva (Quando TEXT);"
                                       "INSERT INTO Tardiva VALUES ('2026-01-02 00:00:00');"));
    // The column is text again, so 01/02/2026 is compared letter by letter with 2026-01-02
    // 00:00:00 and nothing matches. A leftover date translation would give 1.
    EXPECT_EQ(rows(statement), QStringList({"0"}));
}

TEST_F(JetTest, ADatabaseBuiltWithNocaseMovesToTheTextOrderOnItsFirstWritableOpen)
{
    // The collation is written once in capitals and once in small letters, so the conversion must
    // recognise both. Under NOCASE Forlì and FORLÌ are different texts because of the accented
    // letter; in the new order they are equal.
    const char* nocase = "CREATE TABLE Comuni (Nome TEXT COLLATE NOCASE, Sigla TEXT COLLATE nocase);"
                         "CREATE INDEX ixNome ON Comuni (Nome);"
                         "INSERT INTO Comuni VALUES ('Forlì', 'FC'), ('FORLÌ', 'FC'), ('Èlite', 'EL'), ('Zeta', 'ZZ');";
    const QString changed = test::createDatabase(dir.file(QStringLiteral("vecchio.db")), {}, QString::fromUtf8(nocase));
    // The unique index can be built here because NOCASE still tells the two spellings apart.
    const QString unique = test::createDatabase(dir.file(QStringLiteral("unico.db")), {},
                                                QString::fromUtf8(nocase) + QStringLiteral("CREATE UNIQUE INDEX ixUnico ON Comuni (Nome);"));
    const QString schema = QStringLiteral("SELECT group_concat(sql, ';') FROM sqlite_master");
    // This count shows which collation is in force: NOCASE matches only Forlì and gives 1, the new
    // order matches FORLÌ too and gives 2.
    const QString count = QStringLiteral("SELECT Count(*) FROM Comuni WHERE Nome = 'forlì'");

    // read-only: left as it is
    ws->openDatabase(changed, false, true)->close();
    EXPECT_FALSE(test::querySql(changed, schema).contains(QLatin1String("ITALIANO")));

    auto db = ws->openDatabase(changed);
    const QString now = test::querySql(changed, schema);
    EXPECT_FALSE(now.contains(QLatin1String("NOCASE"), Qt::CaseInsensitive)) << now.toStdString();
    EXPECT_EQ(db->openRecordset(count)->fields(0).value().toInt32(), 2);
    // Under NOCASE this would find no row, since the bytes of È come after F.
    EXPECT_EQ(db->openRecordset(QStringLiteral("SELECT Nome FROM Comuni WHERE Nome < 'F' ORDER BY Nome"))->fields(0).value().toString(),
              QStringLiteral("Èlite"));
    // An index is stored in the order of its collation. Changing the declaration without
    // rebuilding ixNome could leave its entries out of order, and this check would report it.
    EXPECT_EQ(test::querySql(changed, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    db->close();

    // Forlì and FORLÌ would be one key of the unique index: the file keeps NOCASE, whole
    auto kept = ws->openDatabase(unique);
    EXPECT_TRUE(test::querySql(unique, schema).contains(QLatin1String("Nome TEXT COLLATE NOCASE")));
    EXPECT_EQ(kept->openRecordset(count)->fields(0).value().toInt32(), 1);
    EXPECT_EQ(test::querySql(unique, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

// No database is needed: the key is made from the schema text, and the two schemas differ only in
// the type of one column.
TEST(TranslationCache, IsSharedBySchemaAndDialect)
{
    using sql::Translator;
    const QString s = QStringLiteral("SELECT TOP 1 a FROM t ORDER BY a");
    const quint64 one = Translator::schemaKey("CREATE TABLE t (a TEXT)");
    const quint64 other = Translator::schemaKey("CREATE TABLE t (a DATETIME)");
    const auto first = Translator::shared(s, one, sql::Dialect::Jet, {});
    // The handles themselves are compared, so this asks for the same shared translation, not
    // merely for equal SQL.
    EXPECT_EQ(Translator::shared(s, one, sql::Dialect::Jet, {}), first); // another connection, the same schema
    EXPECT_NE(Translator::shared(s, other, sql::Dialect::Jet, {}), first);
    // Here the SQL is compared, because TOP 1 with ORDER BY must bring ties along in Jet and stop
    // at one row in the server dialect.
    EXPECT_NE(Translator::shared(s, one, sql::Dialect::Server, {})->sql, first->sql); // TOP means another thing
}

TEST(TextCollation, OrdersLettersByTheirBaseThenAccentAndIgnoresCase)
{
    using sql::compareText;
    EXPECT_EQ(compareText(QStringLiteral("FORLÌ"), QStringLiteral("forlì")), 0);
    // The accent decides only when the base letters are all equal, so Forli comes before forlì. In
    // the next check i against o settles the order first, and the accent no longer matters.
    EXPECT_LT(compareText(QStringLiteral("Forli"), QStringLiteral("forlì")), 0);
    EXPECT_LT(compareText(QStringLiteral("forlì"), QStringLiteral("Forlo")), 0);
    EXPECT_LT(compareText(QStringLiteral("ÉQUIPE"), QStringLiteral("ERBA")), 0);
    EXPECT_GT(compareText(QStringLiteral("ÉQUIPE"), QStringLiteral("epoca")), 0);
    EXPECT_LT(compareText(QStringLiteral("Ab"), QStringLiteral("abc")), 0);
    EXPECT_LT(compareText(QStringLiteral("zz"), QStringLiteral("Ωmega")), 0); // other scripts after Latin
    EXPECT_EQ(compareText(QStringLiteral("ΩMEGA"), QStringLiteral("ωmega")), 0);
    // a malformed byte has a place of its own and the order stays antisymmetric
    const char bad[] = "a\xC3";
    // \xC3 opens a two-byte UTF-8 letter whose second byte is absent. This overload takes bytes
    // with their lengths, so the closing zero is not part of the text.
    EXPECT_GT(sql::compareText(bad, 2, "a", 1), 0);
    // Swapping the arguments must give the exact opposite value, not just another sign. SQLite
    // relies on a collation being consistent in this way to keep its indexes searchable.
    EXPECT_EQ(sql::compareText(bad, 2, "b", 1), -sql::compareText("b", 1, bad, 2));
}

} // namespace velmo::jet::testing

namespace velmo::jet::testing {

// A register without the subject's word index gets it, with the rows it holds, on its
// first writable open (a read-only open changes nothing); then the index follows every
// write of the register (new, changed, renumbered by a type change, deleted), so a words
// search through it finds what the plain reading of the subjects finds.
TEST_F(JetTest, TheSubjectsWordIndexFollowsEveryWriteOfTheRegister)
{
    const QString path = protocolFile();
    // The row is written before the engine opens the file, so the index has to be filled from
    // existing rows and not only from later writes.
    test::execSql(path, QStringLiteral("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                                       "Tab_Oggetto) VALUES ('999', 'U', '0', 'Vecchia FORNITURA città')"));
    const QString indice = QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'IXT_Protocollo_Oggetto'");
    ws->openDatabase(path, false, true)->close();
    EXPECT_EQ(test::querySql(path, indice), QStringLiteral("0"));
    DatabasePtr db = ws->openDatabase(path);
    EXPECT_EQ(test::querySql(path, indice), QStringLiteral("1"));
    // This insert is a command to SQLite's full-text table and adds no row: it compares the index
    // with its content and fails if they disagree.
    EXPECT_NO_THROW(test::execSql(path, QStringLiteral("INSERT INTO IXT_Protocollo_Oggetto (IXT_Protocollo_Oggetto) "
                                                       "VALUES ('integrity-check')")));
    // The old subject would match the search below, so it is removed first to leave only the rows
    // added from here on.
    db->execute(QStringLiteral("DELETE FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '0'"));
    // Returns type and number joined, such as E1, in the order of the number. Each call also
    // checks the index, so every group of writes below is tested both by searching and by
    // consistency.
    const auto trovati = [&] {
        auto rs = db->openRecordset(QStringLiteral("SELECT Tab_TipoProtocollo, Tab_NumeroProtocollo FROM Tab_Protocollo "
                                                   "WHERE Tab_Ente = '999' AND Tab_Oggetto LIKE '*fornitura città*' ORDER BY 2"),
                                    RecordsetType::Snapshot);
        QStringList out;
        for (; !rs->eof(); rs->moveNext())
            out << rs->fields(0).value().toString() + rs->fields(1).value().toString();
        // the index holds exactly the subjects the register holds
        EXPECT_NO_THROW(test::execSql(path, QStringLiteral("INSERT INTO IXT_Protocollo_Oggetto (IXT_Protocollo_Oggetto) "
                                                           "VALUES ('integrity-check')")));
        return out;
    };
    // The markers are filled by chained arg calls, lowest number first, so a value must not itself
    // contain % followed by a digit, nor a single quote, which would end the SQL text.
    const QString nuovo = QStringLiteral("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                                         "Tab_Oggetto) VALUES ('999', '%1', '%2', '%3')");
    db->execute(nuovo.arg(QStringLiteral("E")).arg(1).arg(QStringLiteral("Fornitura CITTÀ di Forlì")));
    db->execute(nuovo.arg(QStringLiteral("E")).arg(2).arg(QStringLiteral("fornitura citta")));
    db->execute(nuovo.arg(QStringLiteral("U")).arg(3).arg(QStringLiteral("altro")));
    db->execute(QStringLiteral("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo) VALUES ('999', 'U', '4')"));
    // Only entry 1 matches: case is ignored but the accent counts, so citta in entry 2 is left
    // out. Entry 3 has another subject and entry 4 has none.
    EXPECT_EQ(trovati(), QStringList({"E1"}));

    db->execute(QStringLiteral("UPDATE Tab_Protocollo SET Tab_Oggetto = 'Seconda FORNITURA CITTÀ' WHERE Tab_NumeroProtocollo = '3'"));
    db->execute(QStringLiteral("UPDATE Tab_Protocollo SET Tab_Oggetto = 'fornitura città' WHERE Tab_NumeroProtocollo = '4'"));
    db->execute(QStringLiteral("UPDATE Tab_Protocollo SET Tab_Oggetto = NULL WHERE Tab_NumeroProtocollo = '1'"));
    // The three updates cover another text becoming a match, Null becoming a match, and a match
    // becoming Null.
    EXPECT_EQ(trovati(), QStringList({"U3", "U4"}));

    // The subject stays the same while the type changes, so the search must now give E3, with no
    // trace of U3.
    db->execute(QStringLiteral("UPDATE Tab_Protocollo SET Tab_TipoProtocollo = 'E' WHERE Tab_NumeroProtocollo = '3'"));
    db->execute(QStringLiteral("DELETE FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '4'"));
    // The insert is undone, so neither the row nor its words may remain; otherwise E5 would appear
    // or the index check would fail.
    ws->beginTrans();
    db->execute(nuovo.arg(QStringLiteral("E")).arg(5).arg(QStringLiteral("fornitura città annullata")));
    ws->rollback();
    EXPECT_EQ(trovati(), QStringList({"E3"}));
}

} // namespace velmo::jet::testing
