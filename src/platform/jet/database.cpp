// An open database: properties, Execute and Close.

#include "platform/jet/internal.h"
#include "platform/jet/libpq.h"

#include "platform/jet/sql/collation.h"

#include <QSet>

#include <sqlite3.h>

namespace velmo::jet::databasedetail {

// SELECT ... INTO: a new table with each source column's declaration (type, size and text
// order as the source declares them; an expression gets the declaration of its kind),
// filled by the SELECT. Answers the rows written.
long long selectInto(detail::Connection& c, const sql::Translation& t)
{
    // Checked before anything is prepared, so an existing table gives the engine's own error with
    // the table's name.
    if (c.table(t.intoTable))
        raise(errnum::TableExists, t.intoTable);
    // Prepared only to describe the result columns; it is never stepped.
    detail::Statement source = c.prepare(t.sql, detail::Phase::Execute);
    sqlite3_stmt* st = source.get();
    QStringList columns;
    QSet<QString> names;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
        QString name = QString::fromUtf8(sqlite3_column_name(st, i));
        const char* table = sqlite3_column_table_name(st, i);
        const char* origin = sqlite3_column_origin_name(st, i);
        // The same name from two tables: each field is named after its table, as Jet does.
        if (names.contains(name.toLower()) && table)
            name = QString::fromUtf8(table) + u'.' + name;
        // The last resort is a number after the plain name. If id comes once from table a and
        // twice from table b, the fields are id, b.id and id1. Names are compared in lower case
        // because SQLite treats id and ID as the same column.
        for (int n = 1; names.contains(name.toLower()); ++n)
            name = QString::fromUtf8(sqlite3_column_name(st, i)) + QString::number(n);
        names.insert(name.toLower());
        QString declared;
        const char* type = nullptr;
        const char* collation = nullptr;
        // An expression has no source table or column, so it takes the else branch, as does a
        // column whose metadata cannot be read.
        if (table && origin
            && sqlite3_table_column_metadata(c.db, sqlite3_column_database_name(st, i), table, origin, &type, &collation,
                                             nullptr, nullptr, nullptr) == SQLITE_OK) {
            declared = QString::fromUtf8(type ? type : "");
            // BINARY is what SQLite reports for a column that declares no order
            if (collation && qstricmp(collation, "BINARY") != 0)
                declared += QStringLiteral(" COLLATE ") + QString::fromUtf8(collation);
        } else {
            // The translation may list fewer kinds than the statement has columns; the rest count
            // as Unknown and are declared without a type.
            const sql::ColumnKind kind = i < t.columns.size() ? t.columns[i] : sql::ColumnKind::Unknown;
            switch (kind) {
            case sql::ColumnKind::Text:
                declared = QStringLiteral("TEXT COLLATE ") + QLatin1String(sql::kTextCollation);
                break;
            case sql::ColumnKind::Number: declared = QStringLiteral("DOUBLE"); break;
            case sql::ColumnKind::Date: declared = QStringLiteral("DATETIME"); break;
            case sql::ColumnKind::Boolean: declared = QStringLiteral("BOOLEAN"); break;
            case sql::ColumnKind::Unknown: break;
            }
        }
        columns << detail::quoteIdentifier(name) + (declared.isEmpty() ? QString() : u' ' + declared);
    }
    // Finalizes the statement before the schema changes. From here st and the strings it owned are
    // gone; what is still needed was copied into columns.
    source.reset();
    const QString target = detail::quoteIdentifier(t.intoTable);
    c.run((QStringLiteral("CREATE TABLE ") + target + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + u')')
              .toUtf8()
              .constData(),
          detail::Phase::Execute);
    c.run((QStringLiteral("INSERT INTO ") + target + u' ' + t.sql).toUtf8().constData(), detail::Phase::Execute);
    // Counts the most recent INSERT, UPDATE or DELETE on the connection, so it has to be read
    // before anything else writes.
    return sqlite3_changes64(c.db);
}

} // namespace velmo::jet::databasedetail

namespace velmo::jet {

namespace databasedetail {
// A static inside the function is created on first use, and the reference lets setExecuteFault
// replace it. The one hook serves all databases in the process.
ExecuteFault& executeFault()
{
    static ExecuteFault fault;
    return fault;
}
} // namespace databasedetail

void setExecuteFault(ExecuteFault fault)
{
    databasedetail::executeFault() = std::move(fault);
}

Database::Database() = default;

// Closes the connection directly instead of through close(), which calls shared_from_this(): that
// throws once the last reference is gone. After an earlier close() this does nothing.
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

// False once closed, even if the connection had been opened for writing.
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

// Negative values count as 0. On a server, -5 therefore sends lock_timeout = 1 while busyWaitMs
// stores 0. The setting is sent only when it changes, and stored after the send, so a failed
// attempt is repeated by the next call.
void Database::setBusyTimeout(int milliseconds)
{
    const int wait = std::max(0, milliseconds);
    if (c_->onServer() && wait != c_->busyWaitMs) {
        // the server waits for its locks itself (0 would mean for ever there)
        const QByteArray set = "SET lock_timeout = " + QByteArray::number(std::max(1, wait));
        c_->run(set.constData(), detail::Phase::Any);
    }
    c_->busyWaitMs = wait;
}

// Null when the workspace no longer exists, because the connection refers to it only weakly.
WorkspacePtr Database::workspace() const
{
    return c_->workspace.lock();
}

void Database::execute(const QString& statement, int options)
{
    execute(statement, {}, options);
}

// Runs one statement that returns no records, with one value for each parameter in order. Joining
// comes first, then translation, then the checks; only after that are pending readers finished and
// the statement sent.
void Database::execute(const QString& statement, const std::vector<Variant>& values, int options)
{
    Q_UNUSED(options); // a statement is atomic on its own; pass-through still translates
    auto& c = *c_;
    c.requireOpen();
    // A hook answering 0 lets the statement go on; any other number is raised as if the engine had
    // failed, before a transaction is joined.
    if (const ExecuteFault& fault = databasedetail::executeFault(); fault)
        if (const int number = fault(statement))
            raise(number);
    // Joined first, so that the schema is checked inside the transaction: once there.
    c.joinTransaction();
    const auto translation = c.translate(statement);
    const sql::Translation& t = *translation;
    if (t.kind == sql::Translation::Select)
        raise(errnum::CannotExecuteSelect);
    if (values.size() != size_t(t.parameters.size()))
        raise(errnum::UnknownName, QString::number(t.parameters.size()));
    // Readers still pending finish before the write, because SQLite does not define whether an
    // open SELECT sees rows changed on its own connection.
    c.finishReaders();
    // Any other kind may alter the schema, so the remembered version is dropped and the next check
    // asks the database again.
    if (t.kind != sql::Translation::Insert && t.kind != sql::Translation::Update && t.kind != sql::Translation::Delete) {
        c.forgetVersion();
        c.schemaAsk = true;
    }
    if (c.onServer()) {
        if (!t.intoTable.isEmpty() && values.empty()) {
            if (c.table(t.intoTable))
                raise(errnum::TableExists, t.intoTable);
            const detail::PgResult r = detail::pgExec(
                c, (QStringLiteral("CREATE TABLE ") + sql::serverIdentifier(t.intoTable) + QStringLiteral(" AS ") + t.sql).toUtf8(),
                {}, detail::Phase::Execute);
            // PQcmdTuples gives the count as text, empty for commands that have none, which
            // becomes 0.
            c.recordsAffected = QByteArray(pq().PQcmdTuples(r.get())).toLongLong();
            return;
        }
        std::vector<detail::PgParam> params;
        params.reserve(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            params.push_back(detail::pgParameter(values[i], t.parameters.at(qsizetype(i))));
        const QByteArray numbered = detail::pgNumberedParameters(t.sql);
        // When the write was only sent, recordsAffected is not yet up to date; recordsAffected()
        // flushes before it answers.
        if (detail::pgSendWrite(c, numbered, params))
            return; // its count comes with its answer
        const detail::PgResult r = detail::pgExec(c, numbered, params, detail::Phase::Execute);
        c.recordsAffected = QByteArray(pq().PQcmdTuples(r.get())).toLongLong();
        return;
    }
    if (!t.intoTable.isEmpty() && values.empty()) {
        // Creating and filling the table are two statements, so they go through writeAtomically
        // together.
        c.writeAtomically([&] { c.recordsAffected = databasedetail::selectInto(c, t); });
        return;
    }
    detail::Statement st = c.takeAction(t.sql);
    // SQLite numbers its parameters from 1, the vector from 0.
    for (size_t i = 0; i < values.size(); ++i)
        detail::bindParameter(st.get(), int(i) + 1, values[i], t.parameters.at(qsizetype(i)));
    int rc;
    // Steps to the end and ignores any rows, since a statement that returns rows may not have
    // finished its work at the first one.
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        detail::raiseSqlite(c.db, rc, detail::Phase::Execute);
    c.recordsAffected = sqlite3_changes64(c.db);
    // Reached only on success. After an error st is finalized as the exception leaves, so no
    // failed statement gets into the list.
    c.keepAction(t.sql, std::move(st));
}

long long Database::recordsAffected() const
{
    if (c_->pipelined)
        detail::pgFlush(*c_);
    return c_->recordsAffected;
}

void Database::close()
{
    if (!c_->isOpen())
        return;
    // Erasing the entry from the workspace may drop the last other reference; without self this
    // object would be destroyed before c_->close() below.
    const auto self = shared_from_this(); // the workspace may hold the last reference
    if (auto ws = c_->workspace.lock())
        std::erase_if(ws->d_->databases, [this](const DatabasePtr& db) { return db.get() == this; });
    c_->close();
}

} // namespace velmo::jet
