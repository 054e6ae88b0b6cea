#pragma once
// Pieces shared by the engine's source files; not part of the engine's interface.

#include "platform/jet/jet.h"
#include "platform/jet/sql/translator.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace velmo::jet::detail {

// What was being done when SQLite failed: the same result code means a different engine
// number in each (a busy file at open is "in use", during an update "locked").
enum class Phase { Any, OpenShared, OpenExclusive, Read, Execute, RecordWrite, Transaction };

// Throws the engine error for an SQLite result code (extended codes are on). The argument
// names the object (path, table) when SQLite's message does not.
[[noreturn]] void raiseSqlite(sqlite3* db, int rc, Phase phase, const QString& argument = {});
int engineNumber(int extendedCode, const QString& sqliteMessage, Phase phase, QString* argument);
// The same for a failure of the database server, by its SQLSTATE.
int serverNumber(const QString& sqlstate, const QString& message, Phase phase, QString* argument);

// The database server out of reach: at the open (unreachable, refused, no such database),
// or on the way (lost: nothing of the operation was kept; outcome unknown: the connection
// went while a write was being kept and what became of it could not be learnt).
enum class ServerAway { Unreachable, Lost, Refused, NoDatabase, OutcomeUnknown };
[[noreturn]] void raiseServerAway(ServerAway why, const QString& name);

// Open handles by the database name the caller gave (openhandles.cpp). A handle is
// tracked from a successful open until just before it closes.
void trackOpen(sqlite3* db, const QString& name);
void untrackOpen(sqlite3* db);
QString openName(sqlite3* db); // empty for a handle not tracked
// How many times interruptAll ran: a lock wait under way ends when it changes.
std::atomic<unsigned>& interruptions();

// ---- declared types and values (values.cpp) ----

struct TypeInfo {
    std::optional<FieldType> type; // empty: decided by the stored value
    int size = 0;                  // characters of a sized text (0: unlimited), bytes otherwise
};
TypeInfo typeFromDeclaration(const QString& declared);
sql::ColumnKind kindOf(const TypeInfo& t);

// 'yyyy-mm-dd hh:nn:ss', the stored form of every date.
QByteArray storedDate(double serial);
// The serial number (days since 30/12/1899) of a stored date text, or nullopt.
std::optional<double> storedDateSerial(const char* text, int length, bool strict);

// How a column's stored values become values, decided once from its field type (empty:
// typed by each stored value).
enum class CellKind : unsigned char { Untyped, Boolean, Byte, Integer, Long, Currency, Single, Double, Decimal, Date, Bytes, Text };
CellKind cellKind(const std::optional<FieldType>& type);

// The value of column col of the current row; blob bytes go to *bytes and the answer is
// then an Empty variant (Null when the column is NULL).
Variant readCell(sqlite3_stmt* st, int col, CellKind kind, QByteArray* bytes);
// Binds a value (already coerced to the column's type when that is known).
void bindCell(sqlite3_stmt* st, int index, const Variant& v, const QByteArray* bytes);
// The value converted to the column's type, as an assignment to a field does it:
// 3421 when it cannot be converted, 3163 when a text is longer than its column.
Variant coerce(const Variant& v, const TypeInfo& t);
// Binds a value of a statement written into a column of the given kind, as the same
// value written as a literal would be stored.
void bindParameter(sqlite3_stmt* st, int index, const Variant& v, sql::ColumnKind kind);
// A byte string as an array of Bytes (lower bound 0), and back.
Variant byteArrayVariant(const QByteArray& bytes);
std::optional<QByteArray> bytesOfVariant(const Variant& v);

// ---- the database server (postgres.cpp) ----

// A result of the server, freed when it goes.
class PgResult {
public:
    PgResult() = default;
    explicit PgResult(PGresult* r) : r_(r) {}
    ~PgResult();
    PgResult(PgResult&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
    PgResult& operator=(PgResult&& o) noexcept;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    PGresult* get() const { return r_; }
    int rows() const;
    int columns() const;

private:
    PGresult* r_ = nullptr;
};

// One value sent with a statement: text, or bytes sent as they are.
struct PgParam {
    QByteArray value;
    bool null = false;
    bool binary = false;
};

struct Connection;
// Opens the connection text of c.name; throws the engine number.
void pgOpen(Connection& c, int busyTimeout);
// Runs one statement with its values; a failure throws its engine number. Inside a
// transaction the statement runs under a savepoint of its own, so that a failed statement
// leaves the transaction usable, as on a file; not in a workspace whose failures end the
// transaction, unless the statement is tentative (its caller goes on when it fails).
// Outside a transaction a connection the server closed is made again before the statement
// is sent, and a read that lost its connection is made once more on a new one.
PgResult pgExec(Connection& c, const QByteArray& sql, const std::vector<PgParam>& params, Phase phase,
                bool tentative = false);
[[noreturn]] void raisePostgres(Connection& c, const PGresult* r, Phase phase);
// An action statement sent without waiting for its answer when its transaction ends at any
// failure (see Connection::pipelined); false when it cannot be (it was not sent).
bool pgSendWrite(Connection& c, const QByteArray& sql, const std::vector<PgParam>& params);
// Reads the answers of the statements sent without waiting; throws the first failure.
void pgFlush(Connection& c);
void pgLoadSchema(Connection& c);
int pgSchemaVersion(Connection& c);
void pgClose(Connection& c);
// Runs transaction control (BEGIN, SAVEPOINT, COMMIT ...); "BEGIN IMMEDIATE" begins and
// takes the database's write lock, in a workspace whose failures end the transaction with
// the transaction's first statement (Connection::beginPending).
void pgRun(Connection& c, const char* sql, Phase phase, bool quietly);
void pgInterruptAll();
// Tells the server the program's clock when tests pinned it (jet_now follows it there).
void pgFollowClock(Connection& c);
// True when the schema was already checked inside the server transaction under way (a
// transaction sees one schema: the check is made once per transaction, not per statement).
bool pgCheckedInThisTransaction(Connection& c);
// The value of a cell, as readCell does for a file.
Variant pgCell(const PGresult* r, int row, int col, CellKind kind, QByteArray* bytes);
// A value as sent to the server (as bindCell / bindParameter bind it on a file).
PgParam pgValue(const Variant& v, const QByteArray* bytes);
PgParam pgParameter(const Variant& v, sql::ColumnKind kind);
// A row identity of the server's (block, line) as one number, and back as its text.
qint64 pgRowid(const char* tid);
QByteArray pgTid(qint64 rowid);
// The "?" of a statement as the server's $1, $2 ... (literals, names and comments kept).
QByteArray pgNumberedParameters(const QString& sql);

// ---- statements ----

// Owns one prepared statement.
class Statement {
public:
    Statement() = default;
    explicit Statement(sqlite3_stmt* st) : st_(st) {}
    ~Statement();
    Statement(Statement&& o) noexcept : st_(o.st_) { o.st_ = nullptr; }
    Statement& operator=(Statement&& o) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return st_; }
    explicit operator bool() const { return st_ != nullptr; }
    void reset();

private:
    sqlite3_stmt* st_ = nullptr;
};

// ---- schema ----

struct ColumnInfo {
    QString name;
    TypeInfo type;
    bool notNull = false;
};

struct TableInfo {
    QString name; // as the schema spells it
    bool isView = false;
    std::vector<ColumnInfo> columns;
    QHash<QString, int> byName; // lower-case name -> index
    const ColumnInfo* column(const QString& name) const;
};

// ---- connection ----

// What a read statement's columns make of a recordset's fields (recordset.cpp): kept with
// the statement, so that a recordset opened on it again copies its fields.
struct FieldsDescription;

// A recordset whose statement is still reading: it must finish before the connection
// writes or changes its transaction state.
class PendingReader {
public:
    virtual ~PendingReader() = default;
    virtual void finishReading() = 0;
};

struct Connection {
    ~Connection();

    sqlite3* db = nullptr;
    PGconn* pg = nullptr; // a database on the server instead of a file
    QString name;    // as given by the caller (a connection text without its password)
    QByteArray serverText; // the connection text as given, password included: never shown
    QString file;    // with folder separators
    QString connect; // kept, not used
    bool exclusive = false;
    bool readOnly = false;  // asked by the caller
    bool updatable = false;
    std::weak_ptr<Workspace> workspace;
    WorkspaceState* wsState = nullptr; // valid while workspace is alive
    sql::Dialect dialect = sql::Dialect::Jet;
    sql::Schema schemaLookup; // what the translator asks, answered from the schema cache

    // schema cache
    std::map<QString, TableInfo> tables; // lower-case name -> table
    QHash<QString, const TableInfo*> tableBySpelling; // names as callers spelt them, found in tables
    QHash<QString, sql::ColumnKind> kindByColumn; // lower-case column -> kind, Unknown when tables disagree
    QHash<QString, QString> wordIndexes; // "table\ncolumn" (lower case) -> its trigram word index
    int schemaVersion = -1;
    quint64 schemaKey = 0; // digest of the schema's definition: the key of its translations
    Statement versionQuery; // PRAGMA schema_version, kept prepared: asked before every translation
    // The version read inside the transaction under way, -1 when none: no other connection
    // can change the schema a transaction sees, and this one forgets it before any
    // statement of its own that could (see forgetVersion).
    int versionInTransaction = -1;
    // Action statements kept prepared after their run, by translated text, the most
    // recently used last: a server writes the same few statements with other values.
    std::vector<std::pair<QString, Statement>> keptActions;
    static constexpr size_t kKeptActions = 16;
    // Read statements kept prepared once their rows are read, by translated text, with the
    // schema version they were prepared under: their columns describe that schema only.
    struct KeptRead {
        QString sql;
        Statement st;
        qint64 version; // see readVersion()
        std::shared_ptr<const FieldsDescription> fields;
    };
    std::vector<KeptRead> keptReads;
    static constexpr size_t kKeptReads = 16;
    // Transaction control (BEGIN, COMMIT, SAVEPOINT...) kept prepared by its text: a row
    // added inside a transaction runs two of them.
    std::vector<std::pair<std::string, Statement>> keptControls;
    static constexpr size_t kKeptControls = 16;

    // Whether a statement computes aggregates, by its text (kept for the last few hundred).
    QHash<QString, bool> aggregating;
    static constexpr qsizetype kAggregatingKept = 512;

    int applied = 0; // transaction levels begun on this connection
    // How long a statement waits for a lock held by another connection (the busy handler).
    int busyWaitMs = 250;
    std::chrono::steady_clock::time_point busySince;
    unsigned busyInterruptions = 0;
    std::vector<PendingReader*> readers;
    std::vector<std::weak_ptr<Recordset>> recordsets; // closed with the connection
    size_t recordsetsPruneAt = 64;
    // Tracks an open recordset; those already gone are dropped as the list grows, so that a
    // server opening a few recordsets per request does not grow it without end.
    void trackRecordset(const std::shared_ptr<Recordset>& rs)
    {
        if (recordsets.size() >= recordsetsPruneAt) {
            std::erase_if(recordsets, [](const std::weak_ptr<Recordset>& w) { return w.expired(); });
            recordsetsPruneAt = std::max<size_t>(64, recordsets.size() * 2);
        }
        recordsets.push_back(rs);
    }
    long long recordsAffected = 0;

    // The table of a server result column by the server's number of the table.
    QHash<unsigned, QString> tableByOid;
    qint64 writeLockKey = 0; // the server lock every write transaction takes first
    QByteArray clockSent;    // the pinned time the server was last told ("" for its own clock)
    unsigned serverTransactions = 0; // transactions begun on the server
    // A transaction begun on the server and not yet ended: a connection lost meanwhile is
    // never made again silently under it (its work went with the connection).
    bool serverTransaction = false;
    QByteArray serverXact; // the server's number of that transaction (write transactions)
    // The server tells of every change of a schema in the database (its event trigger and
    // a notification): the schema version is asked again only after one arrived, or after a
    // statement of this connection that may have changed it. Without the trigger (made only
    // by a superuser) it is asked before each statement outside a transaction.
    // Action statements of a transaction whose failures end it, sent without waiting for
    // their answers (libpq's pipeline mode): the answers are read, and a failure among them
    // thrown, before anything else is sent, with the COMMIT when that comes first.
    int pipelined = 0;
    // A write transaction of a workspace whose failures end it: its BEGIN, the write lock and
    // the transaction's number are sent with its first statement (one round trip less while
    // the lock is held), or alone before its first write sent without waiting.
    bool beginPending = false;
    bool schemaNotices = false;
    bool schemaAsk = true;
    int schemaSeen = -1; // the version last read on the server
    unsigned schemaCheckedIn = ~0u;  // the transaction whose schema was checked

    bool isOpen() const { return db != nullptr || pg != nullptr; }
    bool onServer() const { return pg != nullptr; }
    void requireOpen() const; // 3420 when closed

    // The table by name without regard to case, reloading the schema once when it changed.
    const TableInfo* table(const QString& name);
    sql::ColumnKind columnKind(const QString& table, const QString& column);
    QString wordIndex(const QString& table, const QString& column);
    void loadSchema();

    // An action statement kept prepared, else prepared now; keepAction() gives it back
    // once it has run (reset, its values cleared).
    Statement takeAction(const QString& sql);
    void keepAction(const QString& sql, Statement st);
    // A read statement kept prepared under the current schema, else prepared now;
    // `version` is set to the schema version it belongs to and `fields` to the description
    // kept with it (null when prepared now). keepRead() gives it back once its rows are
    // read (reset); nothing is kept on a closed connection.
    Statement takeRead(const QString& sql, qint64& version, std::shared_ptr<const FieldsDescription>& fields);
    void keepRead(const QString& sql, Statement st, qint64 version, std::shared_ptr<const FieldsDescription> fields);
    // The schema version and how many times the schema was undone: a rolled-back change
    // may leave the schema with a version number it had before, with other tables.
    qint64 readVersion();
    unsigned schemaUndone = 0;
    bool schemaChangedInTransaction = false; // a statement that may change it ran in this transaction
    // Before run() and runQuietly() run sql: what it means for what is known of the schema.
    void beforeRun(const char* sql);
    // Prepares exactly one statement (3142 when text follows it).
    Statement prepare(const QString& sql, Phase phase);
    Statement prepare(const QByteArray& utf8, Phase phase);
    // Runs a statement without rows (transaction control, pragmas).
    void run(const char* sql, Phase phase);
    // For undoing after a failure: errors are ignored, the first failure is what counts.
    void runQuietly(const char* sql);
    // The statement's translation for the schema as it is now (reloaded when it changed).
    std::shared_ptr<const sql::Translation> translate(const QString& statement);
    int currentSchemaVersion();
    // Before a statement that may change the schema or end the transaction.
    void forgetVersion() { versionInTransaction = -1; }

    // Every reading recordset reads its remaining rows, so no statement stays active.
    void finishReaders();
    // Before a statement starts outside a transaction: a recordset still reading would make
    // it see the file as it was when that recordset was opened, so it finishes first.
    void beforeStatement()
    {
        if (applied == 0 && !readers.empty())
            finishReaders();
    }
    // Begins on this connection the transaction levels of its workspace not yet begun.
    void joinTransaction();
    int workspaceLevel() const;
    // Runs fn inside a write transaction: a savepoint within the workspace's transaction,
    // or BEGIN IMMEDIATE .. COMMIT on its own; rolled back when fn throws.
    template <class Fn> void writeAtomically(Fn&& fn);

    void close();
};

struct WorkspaceState {
    QString name;
    QString userName;
    sql::Dialect dialect = sql::Dialect::Jet;
    int level = 0;
    std::vector<DatabasePtr> databases;
    // A failed statement ends the whole transaction (its caller rolls back any failure):
    // no statement needs undoing alone, which costs the server two more round trips each.
    bool failureEndsTransaction = false;
};

template <class Fn> void Connection::writeAtomically(Fn&& fn)
{
    finishReaders();
    joinTransaction();
    const bool nested = applied > 0;
    run(nested ? "SAVEPOINT velmo_write" : "BEGIN IMMEDIATE", Phase::RecordWrite);
    try {
        fn();
        run(nested ? "RELEASE velmo_write" : "COMMIT", Phase::RecordWrite);
    } catch (...) {
        if (nested) {
            runQuietly("ROLLBACK TO velmo_write");
            runQuietly("RELEASE velmo_write");
        } else {
            runQuietly("ROLLBACK");
        }
        throw;
    }
}

QString quoteIdentifier(const QString& name);

// A database whose text columns still declare NOCASE moves them to the engine's text
// order and rebuilds their indexes (textorder.cpp); on any failure it stays as it was.
void adoptTextOrder(Connection& c);
// A file with the register and without the subject's word index gets it (writable opens).
void adoptWordIndexes(Connection& c);

} // namespace velmo::jet::detail
