#pragma once
// Turns the program's statements (written in the Jet dialect or in the SQL Server one)
// into SQLite statements: a parser into a syntax tree, printed back in SQLite's dialect.
// The printed statements call functions that registerFunctions() puts on the connection.

#include <QByteArray>
#include <QString>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

struct sqlite3;

namespace velmo::jet::sql {

enum class ColumnKind { Unknown, Text, Number, Date, Boolean };

// Answers the declared kind of a column; table may be empty when the statement does not
// qualify it (the translator first asks for each table the statement reads, with aliases
// resolved). Called from inside translate(), on the caller's thread, only on a cache miss.
// Without it, quoted dates compared with date columns stay texts and + always goes to
// the registered decider.
using ColumnKindLookup = std::function<ColumnKind(const QString& table, const QString& column)>;
// Whether a name is a table with row identities (a view has none); DISTINCTROW over
// joins needs them. Without it every source counts as a table.
using TableLookup = std::function<bool(const QString& table)>;
// The trigram word index kept over a text column (an external-content FTS5 table on the
// table's rowid, with the trigram tokenizer folding case); empty when there is none. A
// filter "column LIKE '*words*'" then first looks its literal runs up there.
using WordIndexLookup = std::function<QString(const QString& table, const QString& column)>;

// The two statement dialects differ in meaning where both accept the same text: TOP n
// (the Jet dialect keeps the rows tied with the n-th on the ORDER BY terms) and text
// = and <> (the server dialect ignores trailing blanks). A statement whose syntax belongs
// to one dialect only (#dates#, & or IIf against GETDATE(), CONVERT or a DATEADD word) is
// read in that dialect; any other statement in the dialect of the connection.
enum class Dialect { Jet, Server };

// What the translator asks about the database while translating (on a cache miss, on the
// caller's thread).
struct Schema {
    ColumnKindLookup columnKind;
    TableLookup isTable;
    // The statement is printed for the PostgreSQL server instead of SQLite.
    bool postgres = false;
    WordIndexLookup wordIndex;
};

struct Translation {
    QString sql;
    enum Kind { Select, Insert, Update, Delete, Other } kind = Other;
    QStringList tables; // tables the statement names, in order of appearance, no repeats
    // Select: the kind of each result column as far as the statement tells (a declared
    // column, or an expression such as Now() or Format(...)); empty when the select list
    // has a *. Date values arrive as 'yyyy-mm-dd hh:nn:ss' texts.
    QList<ColumnKind> columns;
    // Select: the name of each result column as the statement writes it (its alias, or the
    // column's name); empty when the select list has a *.
    QStringList names;
    // SELECT ... INTO: the table to create; sql is then the SELECT that fills it.
    QString intoTable;
    // The "?" of an action statement, in order of writing: the kind of the column each
    // one is written into (Unknown where it is not a value written to a column).
    QList<ColumnKind> parameters;
};

// Jet's error numbers for a statement it does not understand.
namespace syntaxerr {
constexpr int Expression = 3075;         // syntax error in a query expression
constexpr int UndefinedFunction = 3085;  // a function we do not know
constexpr int InvalidStatement = 3129;   // not SELECT, INSERT, UPDATE or DELETE
constexpr int FromClause = 3131;         // in the FROM clause
constexpr int InsertInto = 3134;         // in INSERT INTO
constexpr int Join = 3135;               // in a JOIN
constexpr int OrderBy = 3138;            // in ORDER BY
constexpr int TrailingText = 3142;       // characters after the end of the statement
constexpr int Update = 3144;             // in UPDATE
constexpr int Delete = 3128;             // in DELETE
constexpr int UnstorableText = 3001;     // a text no column can hold (a NUL, a lone surrogate)
} // namespace syntaxerr

class Translator {
public:
    explicit Translator(ColumnKindLookup lookup = {}, Dialect dialect = Dialect::Jet);
    ~Translator();
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    // Throws velmo::RuntimeError (a Jet syntax-error number, message naming the statement)
    // when the statement is not understood; nothing is half-translated. The result is cached
    // by statement text; the reference stays valid until `cacheSize` further distinct
    // statements have been translated (the cache keeps two generations of that size, so
    // its memory stays bounded) and never beyond the Translator: use it at once or copy
    // it. Safe to call from several threads.
    const Translation& translate(const QString& statement);

    static constexpr int cacheSize = 2048;

    // The cache of the whole process, which outlives connections: a translation depends
    // only on the statement, the dialect and the schema, so it is kept under a key of the
    // schema (a digest of its definition, see schemaKey). Every connection to a database
    // with that schema shares it, and none finds it again once its schema has changed.
    static std::shared_ptr<const Translation> shared(const QString& statement, quint64 schemaKey, Dialect dialect,
                                                     const Schema& schema);
    // The digest of a schema's definition text (the sql column of sqlite_master, in order).
    static quint64 schemaKey(const QByteArray& definition);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// A table or column name as the server reads it: between double quotes, in small letters
// (the server's schema is created with the names folded so).
QString serverIdentifier(const QString& name);

// Registers on the connection the functions the translated statements call (once per
// connection, before the first translated statement runs).
void registerFunctions(sqlite3* db);

} // namespace velmo::jet::sql
