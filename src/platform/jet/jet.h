#pragma once
// The database engine the program drives: an engine with workspaces, databases opened in
// them, recordsets over tables and statements, their fields, transactions, statement
// execution and row arrays. The files are SQLite databases in WAL mode; statements keep
// the program's dialect and go through sql::Translator before they reach SQLite.
//
// Values are velmo::Variant: NULL is Null, DATETIME columns give Date values (stored as
// 'yyyy-mm-dd hh:nn:ss' text), BOOLEAN/BIT columns give Booleans (stored as -1 and 0),
// integer columns give Integer/Long per declared type, text columns give Strings.
//
// Every failure throws velmo::RuntimeError carrying the engine error number the program
// tests (see errors.h): 3022 duplicate key, 3260 and friends for locks, 3021 no current
// record, ... Locks never block for long: a short busy wait, then the lock number, which
// the caller retries.
//
// Workgroup security has no SQLite counterpart: the system database, a workspace's user
// name and password, and the password of a connect text are accepted and otherwise
// ignored; every workspace may open every file the process may open.
//
// Not thread-safe: one thread drives a workspace and everything opened in it.

#include "platform/jet/errors.h"
#include "platform/jet/sql/translator.h"
#include "platform/variant/variant.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmo::jet {

class Workspace;
class Database;
class Recordset;
using WorkspacePtr = std::shared_ptr<Workspace>;
using DatabasePtr = std::shared_ptr<Database>;
using RecordsetPtr = std::shared_ptr<Recordset>;

namespace detail {
struct Connection;
struct RecordsetState;
struct WorkspaceState;
} // namespace detail

// Recordset types, with the numbers callers pass.
enum class RecordsetType : int {
    Table = 1,       // a whole local table, updatable
    Dynaset = 2,     // updatable when it reads one table (no join, grouping or DISTINCT)
    Snapshot = 4,    // a read-only copy
    ForwardOnly = 8, // a read-only copy read forwards only
    Dynamic = 16,    // not offered by this engine: refused with 3219
};

// Options of OpenRecordset and Execute (bit flags, as callers pass them).
namespace option {
constexpr int DenyWrite = 1;       // accepted, no effect
constexpr int DenyRead = 2;        // accepted, no effect
constexpr int ReadOnly = 4;        // the recordset refuses changes
constexpr int AppendOnly = 8;      // no existing row is read; only AddNew
constexpr int Inconsistent = 16;   // accepted, no effect
constexpr int Consistent = 32;     // accepted, no effect
constexpr int SQLPassThrough = 64; // accepted: statements always go through the translator
constexpr int FailOnError = 128;   // every statement is atomic anyway
constexpr int ForwardOnly = 256;   // MoveFirst / MovePrevious refused with 3251
constexpr int SeeChanges = 512;    // accepted, no effect
} // namespace option

// Option of Idle: release the read locks held by this process.
constexpr int FreeLocks = 1;

// Field types, with the engine's numbers (Field::type, column descriptions).
enum class FieldType : int {
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Binary = 9,
    Text = 10,
    LongBinary = 11,
    Memo = 12,
    GUID = 15,
    BigInt = 16,
    Decimal = 20,
};

enum class EditMode : int { None = 0, InProgress = 1, Add = 2 };

// The process-wide engine: the default workspace, the workspaces created by name,
// Idle and the busy wait.
class Engine {
public:
    static Engine& instance();

    // Workgroup system database: kept and otherwise ignored.
    void setSystemDB(const QString& path);
    QString systemDB() const;

    // The workspace used when no system database is set; created on first use.
    WorkspacePtr defaultWorkspace();
    // A new workspace; user name and password are kept for display and otherwise ignored.
    WorkspacePtr createWorkspace(const QString& name, const QString& userName,
                                 const QString& password);

    // Lets pending reads finish so that no read lock of this process stays held
    // (every open recordset reads the rest of its rows). Options: 0 or FreeLocks.
    void idle(int options = 0);

    // How long one SQLite call waits for a lock before the lock number is thrown
    // (milliseconds, default 250). The caller's retry loop does the long waiting.
    void setBusyTimeout(int milliseconds);
    int busyTimeout() const;

private:
    Engine();
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Whether a database path is a connection text of the database server (a
// "postgresql://host/db" address, or key=value pairs naming host or dbname) rather than
// a file.
bool isServerConnection(const QString& path);
// The connection text with its password masked, as it may be shown or logged.
QString withoutPassword(const QString& text);

// Builds on a database of the server what a schema script of the files builds (tables,
// indexes, views, rows), with the text order and the functions translated statements
// call. Throws the engine number of the first statement that fails.
void loadServerScript(const QString& connection, const QString& script);

// Stops the statements running on every database open in this process: each fails
// with the engine's "interrupted" error. Safe from any thread (a server whose client
// went away calls it from its watcher).
void interruptAll();

// For tests only: a fault put in front of every action statement that execute() runs.
// The function sees the statement as the program wrote it; a non-zero answer makes that
// statement fail with that engine error number, as if the engine had raised it, before
// anything is written. An empty function removes the fault.
using ExecuteFault = std::function<int(const QString& statement)>;
void setExecuteFault(ExecuteFault fault);

// Holds the databases opened in it and runs transactions across all of them. The
// databases stay open until closed, or until the last reference to the workspace goes.
class Workspace : public std::enable_shared_from_this<Workspace> {
public:
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    QString name() const;
    QString userName() const;

    // The statement dialect of the databases opened from now on (see sql::Dialect): the
    // Jet one, unless the workspace stands for a data server of the server dialect.
    void setDialect(sql::Dialect dialect);
    sql::Dialect dialect() const;

    // Opens a database file. exclusive: no other connection may open it while this one
    // is open. readOnly: writes are refused with 3027. connect: accepted and ignored.
    // A "\" in the path is a folder separator. Errors: 3044 the folder does not exist,
    // 3024 the file does not exist, 3045 / 3356 the file is held exclusively elsewhere,
    // 3049 not a database, 3051 cannot be opened. A file that cannot be written opens
    // with updatable() false. Opening the same path twice gives two connections.
    DatabasePtr openDatabase(const QString& path, bool exclusive = false, bool readOnly = false,
                             const QString& connect = {});

    // The open databases, in order of opening.
    std::vector<DatabasePtr> databases() const;
    // The first open database whose name equals the given one without regard to case,
    // or null.
    DatabasePtr findDatabase(const QString& name) const;

    // Transactions cover every database open in the workspace, also those opened after
    // BeginTrans; they nest up to 5 levels (the 6th raises 3003). CommitTrans and
    // Rollback without a transaction raise 3034. A database takes part only from its
    // first use inside the transaction; its write lock is held from then to the end.
    // A commit that fails on one database leaves the level open: calling CommitTrans
    // again commits the databases still pending.
    void beginTrans();
    void commitTrans();
    void rollback();
    int transactionLevel() const;
    // Whether a failed statement ends the transaction its caller then rolls back whole
    // (false, the default: a failed statement is undone alone and the transaction goes on).
    // On the database server, statements undone alone cost two more round trips each.
    void setFailureEndsTransaction(bool ends);

    // Rolls back open transactions and closes every database.
    void close();

private:
    friend class Engine;
    friend class Database;
    Workspace(const QString& name, const QString& userName);
    std::unique_ptr<detail::WorkspaceState> d_;
};

// An open database file.
class Database : public std::enable_shared_from_this<Database> {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The path as it was given to openDatabase.
    QString name() const;
    QString connect() const;
    bool updatable() const;
    bool exclusive() const;
    bool isOpen() const;
    WorkspacePtr workspace() const;

    // Runs one action statement (INSERT, UPDATE, DELETE) of the program's dialect.
    // A SELECT raises 3065; more than one statement raises 3142; a statement the
    // translator does not understand raises its syntax number. Options: see option::.
    void execute(const QString& statement, int options = 0);
    // The same with a value bound to each "?" of the statement, in order of writing. A
    // value written into a column takes that column's kind as a literal would (a text
    // into a date column read month first, a date or a number into a text column in its
    // regional form); any other text is stored as it is, to the character. A count of
    // values other than the statement's "?" raises 3061.
    void execute(const QString& statement, const std::vector<Variant>& values, int options = 0);
    // Rows touched by the last execute().
    long long recordsAffected() const;

    // Opens a recordset on a statement or a table name. Without a type: Table for a
    // table name, Dynaset otherwise. Table on a statement raises 3219, Dynamic 3219,
    // a name that is neither a table nor a statement 3078.
    RecordsetPtr openRecordset(const QString& source, std::optional<RecordsetType> type = {},
                               int options = 0);

    // How long this database's statements wait for a lock another connection holds before
    // the lock number is thrown (milliseconds; set at open from the engine's busy wait).
    void setBusyTimeout(int milliseconds);

    // Closes the database and its recordsets; work of an open transaction that has not
    // been committed is rolled back. Closing twice is allowed.
    void close();

private:
    friend class Workspace;
    friend class Recordset;
    friend class Engine;
    friend void loadServerScript(const QString& connection, const QString& script);
    Database();
    std::shared_ptr<detail::Connection> c_;
};

class Field;

// Rows of a statement or a table, with a current record.
//
// Rows are read as the cursor moves; RecordCount answers the rows reached so far (after
// MoveLast, the full count; a table recordset always knows its count). Updates go to the
// table by row identity with bound values, so no value can change a statement.
class Recordset : public std::enable_shared_from_this<Recordset> {
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // The statement or table name it was opened on.
    QString name() const;
    RecordsetType type() const;
    bool updatable() const;
    bool isOpen() const;

    // Pessimistic locking is accepted and kept; changes are checked at Update time:
    // a row changed by someone else since Edit raises 3197.
    bool lockEdits() const;
    void setLockEdits(bool on);
    EditMode editMode() const;

    bool bof() const;
    bool eof() const;
    long long recordCount() const;

    int fieldCount() const;
    // Index from 0; out of range raises 3265.
    Field fields(int index);
    // By name without regard to case; an unknown name raises 3265.
    Field fields(const QString& name);

    // Errors: 3021 when there is no row to move to (empty recordset, MoveNext at EOF,
    // MovePrevious at BOF); 3251 for moving back on a forward-only recordset.
    // Moving while a change is pending drops the change.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    // Up to `rows` rows from the current record as a two-dimensional array: first index
    // the field, second the row, both from 0. The current record moves past the last row
    // read (EOF when all are read). Raises 3021 at EOF or BOF, 3001 when rows < 1.
    Variant getRows(int rows);

    // From now on the rows GetRows hands over are not kept: a caller that reads a large
    // result once, in blocks, holds each row once. The recordset then moves forwards only
    // (MoveFirst and MovePrevious raise 3251; MoveLast never lands on a row handed over,
    // raising 3251 when no later row is left). RecordCount, the current row and its
    // changes, and the fields' types stay as they were.
    void releaseRowsHandedOver();

    // AddNew and Edit raise 3027 on a snapshot or a read-only database, 3326 on a
    // statement over more than one table or with grouping; Edit and Delete raise 3021
    // without a current record, 3167 on a deleted one. Update raises 3020 without
    // AddNew or Edit, 3022 on a duplicate key, 3197 when the row was changed by another
    // user since Edit, and a lock number when the file is locked; after a failed Update
    // the change stays pending so it can be retried or cancelled.
    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void deleteRecord();

    // Further calls on a closed recordset raise 3420. Closing twice is allowed.
    void close();

private:
    friend class Database;
    friend class Field;
    Recordset();
    std::unique_ptr<detail::RecordsetState> d_;
};

// One column of a recordset: a light handle, valid while its recordset is open.
class Field {
public:
    QString name() const;
    FieldType type() const;
    // Declared size: characters of a text column, bytes of a number column.
    int size() const;
    // Table and column it reads, empty for an expression.
    QString sourceTable() const;
    QString sourceField() const;

    // The value of the current record (or of the pending AddNew/Edit). Raises 3021 without
    // a current record, 3167 on a deleted one. A binary column answers an array of Bytes.
    Variant value() const;
    // Only during AddNew/Edit (else 3020); an expression column raises 3164; a value that
    // cannot be converted to the column's type raises 3421, a text longer than its column 3163.
    void setValue(const Variant& v);
    Field& operator=(const Variant& v)
    {
        setValue(v);
        return *this;
    }

    // Binary and memo columns: size in bytes of the current value, a slice of it, the value
    // whole, and appending during AddNew/Edit.
    long long fieldSize() const;
    QByteArray getChunk(long long offset, long long bytes) const;
    QByteArray bytes() const;
    void setBytes(const QByteArray& bytes);
    void appendChunk(const QByteArray& bytes);

private:
    friend class Recordset;
    Field(Recordset* rs, int index) : rs_(rs), index_(index) {}
    Recordset* rs_;
    int index_;
};

} // namespace velmo::jet
