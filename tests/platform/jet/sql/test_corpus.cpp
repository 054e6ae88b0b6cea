// Every statement the program writes translates, and SQLite accepts and runs the translation on a
// database with the tables and columns the statements name.

#include "sqlfixture.h"

#include <QFile>
#include <QRegularExpression>

#include <cstring>

namespace velmo::jet::sql::testing {

class Corpus : public SqlFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        registerFunctions(db);
        // The databases as db/ declares them, then what the statements name beyond it.
        for (const char* file : { "protocollo.sql", "tablocal.sql" })
            run(test::readFile(test::sourceDir() + QStringLiteral("/db/") + QLatin1String(file)).constData());
        runLacking(readFixture(QStringLiteral("corpus_schema.sql")));
    }

    // Runs each statement, except an added column the table already has.
    void runLacking(const QByteArray& sql)
    {
        static const QRegularExpression addColumn(QStringLiteral("^(?:\\s|--[^\\n]*\\n)*ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+COLUMN\\s+(\\w+)"),
                                                  QRegularExpression::CaseInsensitiveOption);
        const char* next = sql.constData();
        while (*next) {
            sqlite3_stmt* st = nullptr;
            const char* start = next;
            const auto m = addColumn.match(QString::fromUtf8(start));
            const bool present = m.hasMatch()
                && !query(QStringLiteral("SELECT 1 FROM pragma_table_info('%1') WHERE name = '%2' COLLATE NOCASE")
                              .arg(m.captured(1), m.captured(2)))
                        .isEmpty();
            if (present) {
                // SQLite refuses a column the table has already when preparing it.
                const char* fine = std::strchr(start, ';');
                next = fine ? fine + 1 : start + std::strlen(start);
                continue;
            }
            ASSERT_EQ(sqlite3_prepare_v2(db, start, -1, &st, &next), SQLITE_OK) << sqlite3_errmsg(db) << "\n" << start;
            if (!st)
                continue;
            if (!present) {
                EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db) << "\n" << start;
            }
            sqlite3_finalize(st);
        }
    }

    static QByteArray readFixture(const QString& name)
    {
        QFile f(test::sourceDir() + QStringLiteral("/tests/platform/jet/sql/") + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }

    static QStringList statements()
    {
        QStringList out;
        for (const QString& line : QString::fromUtf8(readFixture(QStringLiteral("corpus.sql"))).split(QLatin1Char('\n'))) {
            const QString s = line.trimmed();
            if (!s.isEmpty() && !s.startsWith(QLatin1String("--")))
                out << s;
        }
        return out;
    }
};

TEST_F(Corpus, EveryStatementTranslatesAndPrepares)
{
    const QStringList all = statements();
    ASSERT_GT(all.size(), 300);
    for (const QString& statement : all) {
        SCOPED_TRACE(statement.toStdString());
        try {
            const QByteArray sql = translator.translate(statement).sql.toUtf8();
            sqlite3_stmt* st = nullptr;
            EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK)
                << sqlite3_errmsg(db) << "\n" << sql.constData();
            sqlite3_finalize(st);
        } catch (const RuntimeError& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
    }
}

// The statements run to their end, not just prepare: with one row in every table, whose
// texts, numbers and dates are the values the statements compare with, the functions of
// their columns and conditions are called on real values.
TEST_F(Corpus, EveryStatementRunsOnOneRowPerTable)
{
    for (const QString& tabella : query(QStringLiteral(
             "SELECT name FROM sqlite_master m WHERE type = 'table' AND name NOT LIKE 'sqlite%' AND sql NOT LIKE 'CREATE VIRTUAL%' "
             "AND NOT EXISTS (SELECT 1 FROM sqlite_master v WHERE v.sql LIKE 'CREATE VIRTUAL%' AND m.name LIKE v.name || '\\_%' ESCAPE '\\')"))) {
        QStringList colonne, valori;
        for (const QString& riga : query(QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(tabella))) {
            const QStringList f = riga.split(QLatin1Char('|'));
            colonne << f[0];
            switch (kindOfDeclared(f[1])) {
            case ColumnKind::Date: valori << QStringLiteral("'2026-01-10 00:00:00'"); break;
            case ColumnKind::Text: valori << QStringLiteral("'X01'"); break;
            case ColumnKind::Boolean: valori << QStringLiteral("-1"); break;
            default: valori << QStringLiteral("1"); break;
            }
        }
        // OR REPLACE: a trigger of an earlier table may have written this table's row already.
        run(QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)").arg(tabella, colonne.join(u','), valori.join(u',')).toUtf8().constData());
    }

    int conRighe = 0;
    for (const QString& statement : statements()) {
        SCOPED_TRACE(statement.toStdString());
        run("SAVEPOINT prova");
        try {
            const QString sql = translator.translate(statement).sql;
            sqlite3_stmt* st = nullptr;
            const QByteArray utf8 = sql.toUtf8();
            ASSERT_EQ(sqlite3_prepare_v2(db, utf8.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            int rc = SQLITE_ROW, righe = -1;
            while (rc == SQLITE_ROW) {
                rc = sqlite3_step(st);
                ++righe;
            }
            EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db) << "\n" << utf8.constData();
            conRighe += righe > 0 ? 1 : 0;
            sqlite3_finalize(st);
        } catch (const RuntimeError& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
        run("ROLLBACK TO prova; RELEASE prova");
    }
    EXPECT_GT(conRighe, 150) << "most statements find the row they look for";
}

TEST_F(Corpus, DateTextsFacingDateColumnsBecomeTheStoredForm)
{
    // Quoted month-first dates of the SQL Server dialect and #..# literals of Jet's.
    const QString sql = translator.translate(QStringLiteral(
        "SELECT Tab_Protocollo.Tab_NumeroProtocollo FROM Tab_Protocollo INNER JOIN Tab_Iter_Documento ON "
        "Tab_Protocollo.Tab_NumeroProtocollo = Tab_Iter_Documento.Tab_NumeroProtocollo WHERE "
        "(Tab_Iter_Documento.Tab_DataChiusuraProcedimento >='01/02/2026' And Tab_Protocollo.Tab_DataProtocollo<=#01/31/2026#)"))
        .sql;
    EXPECT_TRUE(sql.contains(QLatin1String("'2026-01-02 00:00:00'"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QLatin1String("'2026-01-31 00:00:00'"))) << sql.toStdString();
}

} // namespace velmo::jet::sql::testing
