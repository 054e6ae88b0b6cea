/*
 * Gives each test a fresh in-memory database filled from kSchema and runs program statements on it
 * in two steps: a Translator makes SQLite's SQL, and query() runs that and answers each row as one
 * text. The typed translator asks declaredKind() for column kinds, which reads them back from the
 * same database through query() and kindOfDeclared(). The untyped one has no such lookup, so a
 * test can check that both lead to the same rows. The database must be open, with its functions
 * registered and its schema loaded, before a statement is translated and run.
 */
#pragma once
// An in-memory SQLite database with the translator's functions and a small register:
// statements are translated, run, and their rows compared as texts.

#include "platform/jet/sql/translator.h"
#include "platform/variant/variant.h"
#include "platform/variant/vb.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QStringList>

namespace velmo::jet::sql::testing {

// The rows hold the edge cases the tests rely on: Tab_Attivo is true both as -1 and as 1, entries
// 4 and 5 differ only in "_" against "X", and C99 and XXX match no row in the tables they refer
// to. Changing a row changes expected answers in the tests.
inline const char* kSchema = R"(
CREATE TABLE Tab_Comuni (Com_Codcom TEXT COLLATE ITALIANO PRIMARY KEY, Com_Comune TEXT COLLATE ITALIANO);
CREATE TABLE Tab_Rubrica (
    Tab_EnteRubrica TEXT COLLATE ITALIANO, Tab_Identificativo INTEGER, Tab_Denominazione TEXT COLLATE ITALIANO,
    Tab_Domicilio TEXT COLLATE ITALIANO, Tab_NumeroCivico TEXT COLLATE ITALIANO, Tab_ComuneUbicazione TEXT COLLATE ITALIANO,
    Tab_Attivo BOOLEAN, Tab_Cessazione DATETIME);
CREATE TABLE Tab_TipoDocumento (Tab_Codice TEXT COLLATE ITALIANO PRIMARY KEY, Tab_Descrizione TEXT COLLATE ITALIANO);
CREATE TABLE Tab_Protocollo (
    Tab_Ente TEXT COLLATE ITALIANO, Tab_TipoProtocollo TEXT COLLATE ITALIANO, Tab_NumeroProtocollo TEXT COLLATE ITALIANO,
    Tab_DataProtocollo DATETIME, Tab_Oggetto TEXT COLLATE ITALIANO, Tab_Intestatario INTEGER,
    Tab_Tipologia TEXT COLLATE ITALIANO, Tab_StatoProtocollo TEXT COLLATE ITALIANO, Tab_NumeroDocumenti INTEGER);
CREATE TABLE Tab_Regioni (Reg_Codreg TEXT COLLATE ITALIANO, Reg_Descrizione TEXT COLLATE ITALIANO);
CREATE TABLE Tab_Enti (Ente_Codice TEXT COLLATE ITALIANO, Ente_Denominazione TEXT COLLATE ITALIANO,
    Ente_Codice_Regione TEXT COLLATE ITALIANO);
CREATE TABLE Tab_Report (Rep_Campo01 TEXT COLLATE ITALIANO, Rep_Campo09 TEXT COLLATE ITALIANO, Rep_Data DATETIME);

INSERT INTO Tab_Comuni VALUES ('C01', 'Arcola'), ('C02', 'Bardi');
INSERT INTO Tab_Rubrica VALUES
    ('999', 1, 'Rossi Mario', 'Via Roma', '12', 'C01', -1, NULL),
    ('999', 2, 'BIANCHI LUCA', 'Via Po', NULL, 'C02', 1, NULL),
    ('999', 3, 'Èlite srl', NULL, '5', 'C01', 0, '2025-12-31 00:00:00'),
    ('999', 4, 'Verdi_Anna', 'Piazza 100%', '7', 'C99', -1, NULL),
    ('999', 5, 'VerdiXAnna', 'Via Roma', '9', 'C02', -1, NULL);
INSERT INTO Tab_TipoDocumento VALUES ('001', 'Lettera'), ('002', 'Delibera');
INSERT INTO Tab_Protocollo VALUES
    ('999', 'E', '20260000001', '2026-01-10 00:00:00', 'Richiesta contributo', 1, '001', 'A', 2),
    ('999', 'U', '20260000002', '2026-01-15 10:30:00', 'Risposta richiesta', 2, '002', 'A', 1),
    ('999', 'E', '20260000003', '2026-01-20 00:00:00', 'Esposto rumori', 1, '001', 'C', NULL),
    ('999', 'E', '20260000004', '2026-02-13 00:00:00', 'ricorso TAR', 3, 'XXX', 'A', 3);
INSERT INTO Tab_Regioni VALUES ('07', 'Liguria');
INSERT INTO Tab_Enti VALUES ('999', 'Ente di prova', '07'), ('998', 'Ente senza regione', NULL);
INSERT INTO Tab_Report (Rep_Campo01) VALUES ('a'), ('b');
)";

// The kind of a column from its declared type, as the engine layer reads it.
inline ColumnKind kindOfDeclared(const QString& declared)
{
    // Prefixes are compared, so a length does not matter: VARCHAR(5) is a text.
    const QString t = declared.toUpper();
    if (t.startsWith(QLatin1String("DATETIME")))
        return ColumnKind::Date;
    if (t.startsWith(QLatin1String("BOOLEAN")) || t.startsWith(QLatin1String("BIT")))
        return ColumnKind::Boolean;
    if (t.startsWith(QLatin1String("TEXT")) || t.startsWith(QLatin1String("VARCHAR")) || t.startsWith(QLatin1String("MEMO")))
        return ColumnKind::Text;
    // A column declared without a type has an empty text here and must not fall through to Number.
    if (t.isEmpty())
        return ColumnKind::Unknown;
    // Whatever is left counts as a number: INTEGER, but also a type not listed above.
    return ColumnKind::Number;
}

class SqlFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        // Must come before the schema, whose columns name the ITALIANO collation; SQLite refuses a
        // table with a collation it does not know.
        registerFunctions(db);
        run(kSchema);
        // Fixes today at 20 January 2026, 09:00, so that answers built on Now() or Date() stay the
        // same on any day the tests run.
        clock::pin(QDateTime(QDate(2026, 1, 20), QTime(9, 0)));
    }

    void TearDown() override
    {
        clock::unpin();
        sqlite3_close(db);
    }

    // Runs SQLite's own text (the schema and the rows above).
    void run(const char* sql)
    {
        char* error = nullptr;
        // A failed ASSERT leaves run() only: the caller goes on, with the test already marked as
        // failed.
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }

    // Declared kinds, read from the database like the engine layer does.
    ColumnKind declaredKind(const QString& table, const QString& column)
    {
        // Without a table name the tables are searched in the order of sqlite_master, and the
        // first one holding the column decides its kind.
        QStringList tables;
        if (table.isEmpty()) {
            for (const QString& row : query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
                tables << row;
        } else {
            tables << table;
        }
        for (const QString& t : tables) {
            for (const QString& row : query(QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(t))) {
                const QStringList f = row.split(QLatin1Char('|'));
                if (f[0].compare(column, Qt::CaseInsensitive) == 0)
                    return kindOfDeclared(f[1]);
            }
        }
        return ColumnKind::Unknown;
    }

    // Rows of a SQLite statement, fields joined with "|", Null written NULL.
    QStringList query(const QString& sql)
    {
        QStringList rows;
        sqlite3_stmt* st = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        // Only the first statement of the text is compiled; what follows its semicolon is ignored.
        if (sqlite3_prepare_v2(db, utf8.constData(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "prepare: " << sqlite3_errmsg(db) << "\n" << utf8.constData();
            return rows;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList fields;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // Null has to be told apart before the text is read, because sqlite3_column_text
                // answers a null pointer for it. An empty text stays an empty field, as in "snc|".
                if (sqlite3_column_type(st, i) == SQLITE_NULL)
                    fields << QStringLiteral("NULL");
                else
                    fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            }
            rows << fields.join(QLatin1Char('|'));
        }
        // The loop also ends on an error; rows read before it are still returned, but the test
        // fails.
        if (rc != SQLITE_DONE)
            ADD_FAILURE() << "step: " << sqlite3_errmsg(db) << "\n" << utf8.constData();
        // sqlite3_close refuses to close a connection that still has an open statement.
        sqlite3_finalize(st);
        return rows;
    }

    // Translates a program statement and runs it.
    QStringList rows(const QString& statement) { return query(translator.translate(statement).sql); }
    QStringList rowsUntyped(const QString& statement) { return query(untyped.translate(statement).sql); }

    sqlite3* db = nullptr;
    // The lookup uses db as it is when called. The translator is built before SetUp opens the
    // database, so translate() has to wait until then.
    Translator translator { [this](const QString& t, const QString& c) { return declaredKind(t, c); } };
    Translator untyped; // no column kinds: every decision falls to the registered functions
};

} // namespace velmo::jet::sql::testing
