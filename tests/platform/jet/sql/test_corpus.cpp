// Every statement the program writes translates, and SQLite accepts the translation on a
// database with the tables and columns the statements name.

#include "sqlfixture.h"

#include <QFile>

namespace velmo::jet::sql::testing {

class Corpus : public SqlFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        registerFunctions(db);
        run(readFixture(QStringLiteral("corpus_schema.sql")).constData());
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
