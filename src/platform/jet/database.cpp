// An open database: properties, Execute and Close.

#include "platform/jet/internal.h"

#include <sqlite3.h>

namespace velmo::jet {

Database::Database() = default;

Database::~Database()
{
    if (c_)
        c_->close();
}

QString Database::name() const
{
    return c_->name;
}

QString Database::connect() const
{
    return c_->connect;
}

bool Database::updatable() const
{
    return c_->isOpen() && c_->updatable;
}

bool Database::exclusive() const
{
    return c_->exclusive;
}

bool Database::isOpen() const
{
    return c_->isOpen();
}

WorkspacePtr Database::workspace() const
{
    return c_->workspace.lock();
}

void Database::execute(const QString& statement, int options)
{
    Q_UNUSED(options); // a statement is atomic on its own; pass-through still translates
    auto& c = *c_;
    c.requireOpen();
    const sql::Translation t = c.translate(statement); // a copy: the translator's cache moves on
    if (t.kind == sql::Translation::Select)
        raise(errnum::CannotExecuteSelect);
    c.finishReaders();
    c.joinTransaction();
    detail::Statement st = c.prepare(t.sql, detail::Phase::Execute);
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        detail::raiseSqlite(c.db, rc, detail::Phase::Execute);
    c.recordsAffected = sqlite3_changes64(c.db);
}

long long Database::recordsAffected() const
{
    return c_->recordsAffected;
}

void Database::close()
{
    if (!c_->isOpen())
        return;
    const auto self = shared_from_this(); // the workspace may hold the last reference
    if (auto ws = c_->workspace.lock())
        std::erase_if(ws->d_->databases, [this](const DatabasePtr& db) { return db.get() == this; });
    c_->close();
}

} // namespace velmo::jet
