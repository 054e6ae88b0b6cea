// The engine, its workspaces, opening database files and workspace transactions.

#include "platform/jet/internal.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <thread>

namespace velmo::jet {

namespace jetworkspace {

constexpr int kMaxTransactionLevels = 5;

// Opens the SQLite handle; throws the engine number. immutable: the file is read as one
// that nobody changes (no locks, no shared-memory file).
void openHandle(detail::Connection& c, int flags, bool immutable)
{
    QByteArray target = QFile::encodeName(c.file);
    if (immutable) {
        target = QUrl::fromLocalFile(QFileInfo(c.file).absoluteFilePath()).toEncoded() + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    const int rc = sqlite3_open_v2(target.constData(), &c.db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3* failed = c.db;
        c.db = nullptr;
        const QString message = QString::fromUtf8(failed ? sqlite3_errmsg(failed) : sqlite3_errstr(rc));
        const int code = failed ? sqlite3_extended_errcode(failed) : rc;
        sqlite3_close_v2(failed);
        QString arg = c.name;
        const int number = detail::engineNumber(code, message, detail::Phase::OpenShared, &arg);
        raise(number, number == errnum::Reserved ? message : c.name);
    }
}

// The busy handler: waits for the lock until the connection's wait has passed, in sleeps
// that double from 100 us to 20 ms (never past the wait). Waiters that tried every 100 us
// took the lock from each other at every commit: each try costs file locks on the log's
// shared memory, each winner reads again the pages the last one wrote, and the tries take
// the processor from the writer that holds the lock (8 writers: about 50 tries a
// registration, half the bare rate). Waiters that back off leave a writer that has just
// committed free to go on, as SQLite's own handler does.
constexpr auto kFirstLockSleep = std::chrono::microseconds(100);
constexpr auto kLongestLockSleep = std::chrono::microseconds(20000);
int waitForLock(void* context, int count)
{
    auto* c = static_cast<detail::Connection*>(context);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) {
        c->busySince = now;
        c->busyInterruptions = detail::interruptions().load();
    }
    const auto end = c->busySince + std::chrono::milliseconds(c->busyWaitMs);
    if (now >= end || detail::interruptions().load() != c->busyInterruptions)
        return 0;
    const auto step = count < 8 ? kFirstLockSleep * (1 << count) : kLongestLockSleep;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>({step, kLongestLockSleep, end - now}));
    return 1;
}

// After each commit of a write handle: once the log holds more than kCheckpointPages, the
// pages go back into the file and, when no reader still needs the log, the next commit
// writes it again from its start. A log of the usual size keeps its length, so commits
// overwrite blocks it already has: a sync of a log that grows must also write its new
// size, which costs each commit about as much again. A log well past the usual size (a
// reader held it, or one transaction wrote much) restarts at zero bytes. The others'
// locks are waited for briefly only; a checkpoint that cannot finish now is tried again
// at a later commit.
constexpr int kCheckpointPages = 1000;
constexpr int kTruncatePages = kCheckpointPages + kCheckpointPages / 4;
constexpr int kCheckpointWaitMs = 20;
int afterCommit(void* context, sqlite3* db, const char* schema, int pages)
{
    if (pages < kCheckpointPages)
        return SQLITE_OK;
    auto* c = static_cast<detail::Connection*>(context);
    const int wait = c->busyWaitMs;
    c->busyWaitMs = std::min(wait, kCheckpointWaitMs);
    sqlite3_wal_checkpoint_v2(db, schema, pages > kTruncatePages ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_RESTART,
                              nullptr, nullptr);
    c->busyWaitMs = wait;
    return SQLITE_OK;
}

// The most bytes a log is left holding once it restarts.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=8388608";

// Sets the handle up and reads the schema, which proves the file is a database and not
// held by someone else.
void prepareHandle(detail::Connection& c, int busyTimeout, bool writeHandle)
{
    using detail::Phase;
    sqlite3_extended_result_codes(c.db, 1);
    c.busyWaitMs = busyTimeout;
    sqlite3_busy_handler(c.db, waitForLock, &c);
    const Phase phase = c.exclusive ? Phase::OpenExclusive : Phase::OpenShared;
    if (c.exclusive)
        c.run("PRAGMA locking_mode=EXCLUSIVE", phase);
    if (writeHandle && !c.readOnly) {
        c.run("PRAGMA journal_mode=WAL", phase);
        c.run(kJournalSizeLimit, phase);
        sqlite3_wal_hook(c.db, afterCommit, &c);
    }
    c.run("SELECT count(*) FROM sqlite_master", phase);
    if (c.exclusive && writeHandle) {
        c.run("BEGIN EXCLUSIVE", phase);
        c.run("COMMIT", phase);
    }
    if (c.readOnly)
        c.run("PRAGMA query_only=1", phase);
}

// A file in write-ahead-log mode (both version bytes of its header 2).
bool inWalMode(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = f.read(20);
    return header.size() == 20 && header.at(18) == 2 && header.at(19) == 2;
}

void closeHandle(detail::Connection& c)
{
    sqlite3_close_v2(c.db);
    c.db = nullptr;
}

// Opens the SQLite connection and checks the file can be read; throws the engine number.
void describeSchema(detail::Connection& c);

void openConnection(detail::Connection& c, int busyTimeout)
{
    const QFileInfo info(c.file);
    if (c.file.trimmed().isEmpty() || !info.absoluteDir().exists())
        raise(errnum::InvalidPath, c.name);
    if (!info.exists())
        raise(errnum::FileNotFound, c.name);
    // Only a regular file (or a link to one): opening a pipe or a device would wait on
    // it for as long as nobody writes.
    if (!info.isFile())
        raise(errnum::CannotOpenFile, c.name);

    // A read-only open takes a read-only handle and leaves the file as it is (journal
    // mode included), so a database on read-only media or one another program keeps in
    // rollback-journal mode reads unchanged. Only an exclusive one needs a writable
    // handle, to hold the lock that keeps writers out; it still writes nothing.
    const bool writeHandle = info.isWritable() && (!c.readOnly || c.exclusive);
    const int flags = writeHandle ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    openHandle(c, flags, false);
    try {
        prepareHandle(c, busyTimeout, writeHandle);
    } catch (const RuntimeError& e) {
        closeHandle(c);
        // A write-ahead-log file whose shared-memory file is missing and cannot be made
        // beside it: read-only media, where no writer can be either. It reads as a file
        // that does not change.
        const bool readOnlyMedia = !writeHandle
            && (e.number() == errnum::ReadOnly || e.number() == errnum::CannotOpenFile)
            && !QFileInfo::exists(c.file + QStringLiteral("-shm")) && inWalMode(c.file);
        if (!readOnlyMedia)
            raise(e.number(), e.number() == errnum::Reserved ? e.description() : c.name);
        openHandle(c, flags, true);
        try {
            prepareHandle(c, busyTimeout, writeHandle);
        } catch (const RuntimeError& again) {
            closeHandle(c);
            raise(again.number(), again.number() == errnum::Reserved ? again.description() : c.name);
        }
    }
    c.updatable = !c.readOnly && sqlite3_db_readonly(c.db, "main") == 0;
    detail::trackOpen(c.db, c.name);
    sql::registerFunctions(c.db);
    if (c.updatable) {
        detail::adoptTextOrder(c);
        detail::adoptWordIndexes(c);
    }
    describeSchema(c);
}

// What the translator asks about the database, answered from the connection's schema.
void describeSchema(detail::Connection& c)
{
    c.schemaLookup.postgres = c.onServer();
    detail::Connection* self = &c;
    c.schemaLookup.columnKind = [self](const QString& table, const QString& column) {
        return self->columnKind(table, column);
    };
    c.schemaLookup.wordIndex = [self](const QString& table, const QString& column) {
        return self->wordIndex(table, column);
    };
    c.schemaLookup.isTable = [self](const QString& table) {
        try {
            const detail::TableInfo* t = self->table(table);
            return t && !t->isView;
        } catch (const RuntimeError&) {
            return false;
        }
    };
}

} // namespace jetworkspace

// ---------------------------------------------------------------- Engine

struct Engine::Impl {
    QString systemDB;
    int busyTimeout = 250;
    WorkspacePtr defaultWorkspace;
    std::vector<std::weak_ptr<Workspace>> workspaces;
};

Engine::Engine() : d_(std::make_unique<Impl>()) {}

Engine& Engine::instance()
{
    static Engine engine;
    return engine;
}

void Engine::setSystemDB(const QString& path)
{
    d_->systemDB = path;
}

QString Engine::systemDB() const
{
    return d_->systemDB;
}

WorkspacePtr Engine::defaultWorkspace()
{
    if (!d_->defaultWorkspace) {
        d_->defaultWorkspace = WorkspacePtr(new Workspace(QStringLiteral("#Default Workspace#"), QStringLiteral("admin")));
        d_->workspaces.push_back(d_->defaultWorkspace);
    }
    return d_->defaultWorkspace;
}

WorkspacePtr Engine::createWorkspace(const QString& name, const QString& userName, const QString& password)
{
    Q_UNUSED(password); // workgroup security has no counterpart; the password is not kept
    auto ws = WorkspacePtr(new Workspace(name, userName));
    std::erase_if(d_->workspaces, [](const auto& w) { return w.expired(); });
    d_->workspaces.push_back(ws);
    return ws;
}

void Engine::idle(int options)
{
    Q_UNUSED(options); // both forms let pending reads finish
    for (const auto& weak : d_->workspaces) {
        if (auto ws = weak.lock()) {
            for (const auto& db : ws->databases()) {
                if (db->c_->isOpen())
                    db->c_->finishReaders();
            }
        }
    }
}

void Engine::setBusyTimeout(int milliseconds)
{
    d_->busyTimeout = std::max(0, milliseconds);
}

int Engine::busyTimeout() const
{
    return d_->busyTimeout;
}

// ---------------------------------------------------------------- Workspace

Workspace::Workspace(const QString& name, const QString& userName) : d_(std::make_unique<detail::WorkspaceState>())
{
    d_->name = name;
    d_->userName = userName;
}

Workspace::~Workspace()
{
    close();
}

QString Workspace::name() const
{
    return d_->name;
}

QString Workspace::userName() const
{
    return d_->userName;
}

DatabasePtr Workspace::openDatabase(const QString& path, bool exclusive, bool readOnly, const QString& connect)
{
    auto db = DatabasePtr(new Database);
    auto c = std::make_shared<detail::Connection>();
    c->name = path;
    c->file = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    c->connect = connect;
    c->exclusive = exclusive;
    c->readOnly = readOnly;
    c->dialect = d_->dialect;
    if (isServerConnection(path)) {
        c->serverText = path.toUtf8();
        c->name = withoutPassword(path);
        c->file = c->name;
        detail::pgOpen(*c, Engine::instance().busyTimeout());
        jetworkspace::describeSchema(*c);
    } else {
        jetworkspace::openConnection(*c, Engine::instance().busyTimeout());
    }
    c->workspace = weak_from_this();
    c->wsState = d_.get();
    db->c_ = std::move(c);
    d_->databases.push_back(db);
    return db;
}

void Workspace::setDialect(sql::Dialect dialect)
{
    d_->dialect = dialect;
}

sql::Dialect Workspace::dialect() const
{
    return d_->dialect;
}

std::vector<DatabasePtr> Workspace::databases() const
{
    return d_->databases;
}

DatabasePtr Workspace::findDatabase(const QString& name) const
{
    for (const auto& db : d_->databases) {
        if (db->name().compare(name, Qt::CaseInsensitive) == 0)
            return db;
    }
    return nullptr;
}

void Workspace::beginTrans()
{
    if (d_->level >= jetworkspace::kMaxTransactionLevels)
        raise(errnum::TooManyTransactions);
    // Each database joins at its first use inside the transaction (Connection::joinTransaction).
    ++d_->level;
}

void Workspace::commitTrans()
{
    if (d_->level == 0)
        raise(errnum::NoTransaction);
    const int level = d_->level;
    for (const auto& db : d_->databases) {
        auto& c = *db->c_;
        if (!c.isOpen() || c.applied < level)
            continue;
        c.finishReaders();
        c.run(level == 1 ? QByteArray("COMMIT").constData()
                         : QStringLiteral("RELEASE velmo_tx%1").arg(level).toUtf8().constData(),
              detail::Phase::Transaction);
        --c.applied;
    }
    --d_->level;
}

void Workspace::rollback()
{
    if (d_->level == 0)
        raise(errnum::NoTransaction);
    const int level = d_->level;
    std::optional<RuntimeError> failure;
    for (const auto& db : d_->databases) {
        auto& c = *db->c_;
        if (!c.isOpen() || c.applied < level)
            continue;
        c.finishReaders();
        try {
            if (level == 1) {
                c.run("ROLLBACK", detail::Phase::Transaction);
            } else {
                const QByteArray name = QStringLiteral("velmo_tx%1").arg(level).toUtf8();
                c.run(("ROLLBACK TO " + name).constData(), detail::Phase::Transaction);
                c.run(("RELEASE " + name).constData(), detail::Phase::Transaction);
            }
        } catch (const RuntimeError& e) {
            if (!failure)
                failure = e;
        }
        --c.applied;
    }
    --d_->level;
    if (failure)
        throw *failure;
}

int Workspace::transactionLevel() const
{
    return d_->level;
}

void Workspace::setFailureEndsTransaction(bool ends)
{
    d_->failureEndsTransaction = ends;
}

void Workspace::close()
{
    for (const auto& db : d_->databases)
        db->c_->close();
    d_->databases.clear();
    d_->level = 0;
}

} // namespace velmo::jet
