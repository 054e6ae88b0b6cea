// The engine, its workspaces, opening database files and workspace transactions.

#include "platform/jet/internal.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace velmo::jet {

namespace jetworkspace {

constexpr int kMaxTransactionLevels = 5;

// Opens the SQLite connection and checks the file can be read; throws the engine number.
void openConnection(detail::Connection& c, int busyTimeout)
{
    using detail::Phase;
    const QFileInfo info(c.file);
    if (c.file.trimmed().isEmpty() || !info.absoluteDir().exists())
        raise(errnum::InvalidPath, c.name);
    if (!info.exists())
        raise(errnum::FileNotFound, c.name);
    if (info.isDir())
        raise(errnum::CannotOpenFile, c.name);

    // Read-only opens use a read-write handle with query_only, so that WAL files behave
    // the same and an exclusive read-only open can still hold the file; only a file that
    // cannot be written gets a read-only handle.
    const bool writableFile = info.isWritable();
    const int flags = (writableFile ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
    const int rc = sqlite3_open_v2(QFile::encodeName(c.file).constData(), &c.db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3* failed = c.db;
        c.db = nullptr;
        const QString message = QString::fromUtf8(failed ? sqlite3_errmsg(failed) : sqlite3_errstr(rc));
        const int code = failed ? sqlite3_extended_errcode(failed) : rc;
        sqlite3_close_v2(failed);
        QString arg = c.name;
        const int number = detail::engineNumber(code, message, Phase::OpenShared, &arg);
        raise(number, number == errnum::Reserved ? message : c.name);
    }
    sqlite3_extended_result_codes(c.db, 1);
    sqlite3_busy_timeout(c.db, busyTimeout);

    const Phase phase = c.exclusive ? Phase::OpenExclusive : Phase::OpenShared;
    try {
        if (c.exclusive)
            c.run("PRAGMA locking_mode=EXCLUSIVE", phase);
        if (writableFile)
            c.run("PRAGMA journal_mode=WAL", phase);
        // Reading the schema proves the file is a database and not held by someone else.
        c.run("SELECT count(*) FROM sqlite_master", phase);
        if (c.exclusive && writableFile) {
            c.run("BEGIN EXCLUSIVE", phase);
            c.run("COMMIT", phase);
        }
        if (c.readOnly)
            c.run("PRAGMA query_only=1", phase);
    } catch (const RuntimeError& e) {
        sqlite3_close_v2(c.db);
        c.db = nullptr;
        raise(e.number(), e.number() == errnum::Reserved ? e.description() : c.name);
    }
    c.updatable = !c.readOnly && sqlite3_db_readonly(c.db, "main") == 0;
    sql::registerFunctions(c.db);
    detail::Connection* self = &c;
    c.translator = std::make_unique<sql::Translator>(
        [self](const QString& table, const QString& column) { return self->columnKind(table, column); });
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
    jetworkspace::openConnection(*c, Engine::instance().busyTimeout());
    c->workspace = weak_from_this();
    c->wsState = d_.get();
    db->c_ = std::move(c);
    d_->databases.push_back(db);
    return db;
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

void Workspace::close()
{
    for (const auto& db : d_->databases)
        db->c_->close();
    d_->databases.clear();
    d_->level = 0;
}

} // namespace velmo::jet
