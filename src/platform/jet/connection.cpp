// One SQLite connection: schema cache, statements, pending readers and the transaction
// levels it has joined.

#include "platform/jet/internal.h"

#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace velmo::jet::detail {

// Finalizing a null handle is a no-op in SQLite, so an empty or moved-from Statement can be
// destroyed like any other.
Statement::~Statement()
{
    sqlite3_finalize(st_);
}

// Frees the statement held so far, then takes over the other's handle and leaves it null, so
// exactly one object finalizes it. Without the self check, a self-move would finalize the
// statement and end up holding null.
Statement& Statement::operator=(Statement&& o) noexcept
{
    if (this != &o) {
        sqlite3_finalize(st_);
        st_ = o.st_;
        o.st_ = nullptr;
    }
    return *this;
}

// Destroys the statement, unlike sqlite3_reset, which rewinds it for another run. The handle
// becomes null so that the destructor does not finalize it twice.
void Statement::reset()
{
    sqlite3_finalize(st_);
    st_ = nullptr;
}

// Doubles every inner quote and wraps the result, so the name stays one identifier whatever it
// contains: a"b becomes "a""b".
QString quoteIdentifier(const QString& name)
{
    QString out = name;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Looks the name up without regard to case. byName holds positions rather than pointers because
// loadSchema fills it while the vector is still growing. The pointer returned lives as long as
// this TableInfo; null means there is no such column.
const ColumnInfo* TableInfo::column(const QString& name) const
{
    const auto it = byName.constFind(name.toLower());
    return it == byName.constEnd() ? nullptr : &columns[size_t(*it)];
}

Connection::~Connection()
{
    close();
}

void Connection::requireOpen() const
{
    if (!isOpen())
        raise(errnum::ObjectClosed);
}

// Answers -1 when the version cannot be read. Callers compare the result with schemaVersion to
// decide whether loadSchema must run again.
int Connection::currentSchemaVersion()
{
    requireOpen();
    if (pg)
        return pgSchemaVersion(*this);
    // Autocommit is off while a transaction is open. Its snapshot keeps other connections' changes
    // out, so one read serves the whole transaction; the connection's own changes are covered by
    // forgetVersion, which beforeRun calls.
    const bool inTransaction = !sqlite3_get_autocommit(db);
    if (inTransaction && versionInTransaction >= 0)
        return versionInTransaction;
    if (!versionQuery) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &st, nullptr) != SQLITE_OK)
            return -1;
        versionQuery = Statement(st);
    }
    const int rc = sqlite3_step(versionQuery.get());
    const int version = rc == SQLITE_ROW ? sqlite3_column_int(versionQuery.get(), 0) : -1;
    // The query is rewound on success and failure alike: left on its row outside a transaction, it
    // would keep a read lock on the file.
    sqlite3_reset(versionQuery.get());
    // A deferred transaction's snapshot begins with this read at the latest.
    versionInTransaction = inTransaction ? version : -1;
    return version;
}

namespace {

struct WordIndexDeclaration {
    QString name;
    QString table;
    QStringList columns;
};

// An FTS5 table that indexes columns of another table by trigrams, folding case, on that
// table's rowid: "CREATE VIRTUAL TABLE n USING fts5(c1, c2, content='T', tokenize='trigram')".
std::optional<WordIndexDeclaration> wordIndexDeclaration(const QString& sql)
{
    // Compiled once. Capture 1 is the index name, with or without quotes or brackets; capture 2 is
    // everything between the outer parentheses, line breaks included.
    static const QRegularExpression form(
        QStringLiteral("^\\s*CREATE\\s+VIRTUAL\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?[\"\\[`]?(\\w+)[\"\\]`]?\\s+"
                       "USING\\s+fts5\\s*\\((.*)\\)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(sql);
    if (!m.hasMatch())
        return std::nullopt;
    WordIndexDeclaration d;
    d.name = m.captured(1);
    QString rowid, tokenize;
    // Parts without '=' are columns, the others are options. For fts5(title, notes,
    // content='Docs', tokenize='trigram') this gives the columns title and notes, the table Docs
    // and the tokenizer trigram.
    for (const QString& part : m.captured(2).split(QLatin1Char(','))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        const auto unquoted = [](QString v) {
            v = v.trimmed();
            // At least two characters are required, so that a lone quote is not taken for both the
            // opening and the closing one.
            if (v.size() >= 2 && (v.front() == u'\'' || v.front() == u'"') && v.back() == v.front())
                v = v.mid(1, v.size() - 2);
            return v;
        };
        if (eq < 0) {
            d.columns << unquoted(part.trimmed().section(QLatin1Char(' '), 0, 0));
            continue;
        }
        const QString key = part.left(eq).trimmed().toLower();
        const QString value = unquoted(part.mid(eq + 1));
        if (key == u"content")
            d.table = value;
        else if (key == u"content_rowid")
            rowid = value;
        else if (key == u"tokenize")
            tokenize = value.simplified().toLower();
        else
            return std::nullopt;
    }
    // The index is usable only if its row numbers are the table's own rowids and it folds case. So
    // a content_rowid naming another column is refused, and so is "trigram case_sensitive 1";
    // extra spaces and capitals were already levelled by simplified() and toLower().
    if (d.table.isEmpty() || (!rowid.isEmpty() && rowid.compare(u"rowid", Qt::CaseInsensitive) != 0)
        || (tokenize != u"trigram" && tokenize != u"trigram case_sensitive 0"))
        return std::nullopt;
    return d;
}

} // namespace

// Rebuilds the cached schema from nothing. Every TableInfo pointer handed out earlier by table()
// is invalid afterwards, which is why tableBySpelling, a map of such pointers, is emptied first.
void Connection::loadSchema()
{
    tableBySpelling.clear();
    if (pg) {
        pgLoadSchema(*this);
        return;
    }
    tables.clear();
    kindByColumn.clear();
    wordIndexes.clear();
    // The version is read before the contents. If another connection changes the schema in
    // between, the older number is stored, the next comparison differs and the schema is loaded
    // again; the other order could hide the change.
    schemaVersion = currentSchemaVersion();
    // Virtual tables and their shadow tables are the engine's business, not statements'.
    QSet<QString> hidden;
    {
        // Databases built by the same schema text share their translations.
        Statement all = prepare(QByteArray("SELECT type, name, sql FROM sqlite_master ORDER BY rowid"), Phase::Read);
        QByteArray definition;
        int rc;
        while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
            for (int i = 0; i < 3; ++i) {
                definition += reinterpret_cast<const char*>(sqlite3_column_text(all.get(), i));
                definition += '\n';
            }
            const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 2)));
            if (!sql.startsWith(QLatin1String("CREATE VIRTUAL TABLE"), Qt::CaseInsensitive))
                continue;
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 1))).toLower();
            hidden << name;
            // An index called ix hides ix, ix_data, ix_idx, ix_content, ix_docsize and ix_config,
            // whether or not each of them exists.
            for (const char* shadow : {"_data", "_idx", "_content", "_docsize", "_config"})
                hidden << name + QLatin1String(shadow);
            // The key is table, newline, column, both in lower case; wordIndex() must build it in
            // exactly the same way.
            if (const auto index = wordIndexDeclaration(sql))
                for (const QString& column : index->columns)
                    wordIndexes.insert(index->table.toLower() + u'\n' + column.toLower(), index->name);
        }
        // Anything but SQLITE_DONE means the list was cut short, by a lock for example. Raising
        // here keeps a partial list from being hashed into schemaKey.
        if (rc != SQLITE_DONE)
            raiseSqlite(db, rc, Phase::Read);
        schemaKey = sql::Translator::schemaKey(definition);
    }
    std::vector<std::pair<QString, bool>> names;
    {
        // In LIKE an underscore matches any character, so it is escaped: sqlite_sequence is left
        // out, but a table named sqlitedata stays in. The names are collected first, and this
        // statement is finalized before the per-table queries start.
        Statement list = prepare(QByteArray("SELECT name, type FROM sqlite_master WHERE type IN ('table','view') "
                                            "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
                                 Phase::Read);
        int rc;
        while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
            names.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0))),
                               qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 1)), "view") == 0);
        }
        if (rc != SQLITE_DONE)
            raiseSqlite(db, rc, Phase::Read);
    }
    for (const auto& [tableName, isView] : names) {
        if (hidden.contains(tableName.toLower()))
            continue;
        TableInfo t;
        t.name = tableName;
        t.isView = isView;
        // In the rows of table_info, column 1 is the name, 2 the declared type and 3 the NOT NULL
        // flag.
        Statement info = prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(tableName)), Phase::Read);
        int rc;
        while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
            ColumnInfo c;
            c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
            c.type = typeFromDeclaration(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2))));
            c.notNull = sqlite3_column_int(info.get(), 3) != 0;
            // Taken before the push_back below, so size() is the position this column is about to
            // get.
            t.byName.insert(c.name.toLower(), int(t.columns.size()));
            const QString key = c.name.toLower();
            const sql::ColumnKind kind = kindOf(c.type);
            const auto known = kindByColumn.constFind(key);
            // kindByColumn answers for a column whose table is not known. If id is a Number in one
            // table and Text in another, it becomes Unknown and stays so, because a later Number
            // differs from Unknown too.
            if (known == kindByColumn.constEnd())
                kindByColumn.insert(key, kind);
            else if (*known != kind)
                kindByColumn.insert(key, sql::ColumnKind::Unknown);
            t.columns.push_back(std::move(c));
        }
        if (rc != SQLITE_DONE)
            raiseSqlite(db, rc, Phase::Read);
        tables.emplace(tableName.toLower(), std::move(t));
    }
}

// Finds a table or view by name, ignoring case, outer spaces and one pair of brackets: " [Orders]
// " and "orders" give the same entry. The pointer is good until the next loadSchema(); null means
// the table does not exist.
const TableInfo* Connection::table(const QString& name)
{
    requireOpen();
    // The same few names are asked for again and again, spelt the same way each time.
    if (schemaVersion >= 0)
        if (const auto known = tableBySpelling.constFind(name); known != tableBySpelling.constEnd())
            return *known;
    QString key = name.trimmed();
    if (key.startsWith(QLatin1Char('[')) && key.endsWith(QLatin1Char(']')))
        key = key.mid(1, key.size() - 2);
    key = key.toLower();
    if (schemaVersion < 0)
        loadSchema();
    auto it = tables.find(key);
    // A miss may only mean that the cache is old. The version is asked once more: if it is
    // unchanged the table really is missing, otherwise the schema is reloaded and searched a
    // second time.
    if (it == tables.end()) {
        beforeStatement();
        schemaAsk = true; // a table made since by another connection: asked, not waited for
        if (currentSchemaVersion() == schemaVersion)
            return nullptr;
        loadSchema();
        it = tables.find(key);
        if (it == tables.end())
            return nullptr;
    }
    // The spelling cache is simply emptied at 256 entries, and refills as names are asked for.
    // Misses are not stored, since a remembered null would hide a table created later.
    if (tableBySpelling.size() >= 256)
        tableBySpelling.clear();
    tableBySpelling.insert(name, &it->second);
    return &it->second;
}

// With a table name the answer comes from that table alone. Without one it comes from
// kindByColumn, which knows a kind only where all tables having that column agree.
sql::ColumnKind Connection::columnKind(const QString& tableName, const QString& column)
{
    if (!isOpen())
        return sql::ColumnKind::Unknown;
    try {
        if (!tableName.isEmpty()) {
            if (const TableInfo* t = table(tableName)) {
                const ColumnInfo* c = t->column(column);
                return c ? kindOf(c->type) : sql::ColumnKind::Unknown;
            }
            return sql::ColumnKind::Unknown;
        }
        if (schemaVersion < 0)
            loadSchema();
        return kindByColumn.value(column.toLower(), sql::ColumnKind::Unknown);
    } catch (const RuntimeError&) {
        // The translator asks while translating; a schema that cannot be read now only
        // costs the statement its type knowledge, and the statement itself reports the lock.
        return sql::ColumnKind::Unknown;
    }
}

// Gives the name of the trigram index over a column, or an empty string when there is none or the
// schema cannot be read. A connection without a SQLite handle has no such indexes.
QString Connection::wordIndex(const QString& tableName, const QString& column)
{
    if (!db)
        return {};
    try {
        // the table's lookup reloads a schema that changed
        if (!table(tableName))
            return {};
        return wordIndexes.value(tableName.trimmed().toLower() + u'\n' + column.toLower());
    } catch (const RuntimeError&) {
        return {};
    }
}

Statement Connection::prepare(const QByteArray& utf8, Phase phase)
{
    requireOpen();
    beforeStatement();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &st, &tail);
    // Owned before any check, so that each raise below still finalizes the statement.
    Statement owned(st);
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc, phase);
    // SQLite reports success with a null statement when the text is empty or holds only a comment.
    if (!st)
        raise(errnum::InvalidStatement);
    const char* end = utf8.constData() + utf8.size();
    // SQLite compiles just the first statement and points tail at the rest. "DELETE FROM a; "
    // passes, while "DELETE FROM a; DELETE FROM b" raises TrailingText instead of silently
    // dropping the second half.
    for (const char* p = tail; p && p < end; ++p) {
        if (*p != ';' && !QChar::isSpace(uchar(*p)))
            raise(errnum::TrailingText);
    }
    return owned;
}

// Hands over a kept statement with the same text, or prepares a new one. It leaves the list while
// in use, so two users can never step the same handle; keepAction puts it back after success.
Statement Connection::takeAction(const QString& sql)
{
    for (auto it = keptActions.begin(); it != keptActions.end(); ++it) {
        if (it->first == sql) {
            beforeStatement();
            Statement st = std::move(it->second);
            keptActions.erase(it);
            return st;
        }
    }
    return prepare(sql, Phase::Execute);
}

// Bindings are cleared so that old values are neither held in memory nor seen by the next run.
// Statements return at the end and leave from the front, so the one dropped is the least recently
// used.
void Connection::keepAction(const QString& sql, Statement st)
{
    sqlite3_reset(st.get());
    sqlite3_clear_bindings(st.get());
    if (keptActions.size() >= kKeptActions)
        keptActions.erase(keptActions.begin());
    keptActions.emplace_back(sql, std::move(st));
}

// Puts the count of undone schema changes above the 32-bit version: 2 undone and version 7 give
// 8589934599. A rollback takes the version back, and a different change may then reach the same
// number; the count tells the two apart.
qint64 Connection::readVersion()
{
    const int version = currentSchemaVersion();
    return version < 0 ? -1 : (qint64(schemaUndone) << 32) | version;
}

Statement Connection::takeRead(const QString& sql, qint64& version, std::shared_ptr<const FieldsDescription>& fields)
{
    requireOpen();
    beforeStatement(); // finishing other readers may give statements back: before the search
    version = readVersion();
    fields.reset();
    for (auto it = keptReads.begin(); it != keptReads.end(); ++it) {
        if (it->sql == sql) {
            Statement st = std::move(it->st);
            // An unreadable version (-1) never counts as current. A stale statement is dropped and
            // prepared anew, and the caller gets no fields, so it has to describe the columns
            // again.
            const bool current = version >= 0 && it->version == version;
            if (current)
                fields = std::move(it->fields);
            keptReads.erase(it);
            if (current)
                return st;
            break;
        }
    }
    return prepare(sql, Phase::Read);
}

// The version must be the one takeRead reported, since fields describes the columns as of that
// version. If the connection has closed meanwhile, the statement is finalized on return instead of
// kept.
void Connection::keepRead(const QString& sql, Statement st, qint64 version, std::shared_ptr<const FieldsDescription> fields)
{
    if (!isOpen() || !st)
        return;
    sqlite3_reset(st.get());
    if (keptReads.size() >= kKeptReads)
        keptReads.erase(keptReads.begin());
    keptReads.push_back({sql, std::move(st), version, std::move(fields)});
}

Statement Connection::prepare(const QString& sql, Phase phase)
{
    return prepare(sql.toUtf8(), phase);
}

namespace {
// Matches by prefix and exact case, so callers must write these words in capitals at the very
// start of the text.
bool isTransactionControl(const char* sql)
{
    for (const char* word : {"BEGIN", "COMMIT", "SAVEPOINT ", "RELEASE ", "ROLLBACK"}) {
        if (std::strncmp(sql, word, std::strlen(word)) == 0)
            return true;
    }
    return false;
}
} // namespace

// Has to be called before the statement runs, while autocommit still shows whether a transaction
// is open. Any statement other than transaction control run inside one counts as a possible schema
// change.
void Connection::beforeRun(const char* sql)
{
    forgetVersion();
    if (!db)
        return;
    if (!isTransactionControl(sql)) {
        if (!sqlite3_get_autocommit(db))
            schemaChangedInTransaction = true;
        return;
    }
    // Covers ROLLBACK TO a savepoint as well. The flag is cleared only at a full COMMIT or
    // ROLLBACK or a new BEGIN, since after a partial rollback earlier changes may still be undone.
    if (schemaChangedInTransaction && std::strncmp(sql, "ROLLBACK", 8) == 0) {
        schemaVersion = -1; // read the schema again
        ++schemaUndone;
        keptReads.clear();
    }
    if (std::strcmp(sql, "COMMIT") == 0 || std::strcmp(sql, "ROLLBACK") == 0 || std::strncmp(sql, "BEGIN", 5) == 0)
        schemaChangedInTransaction = false;
}

void Connection::run(const char* sql, Phase phase)
{
    requireOpen();
    beforeRun(sql);
    if (pg) {
        pgRun(*this, sql, phase, false);
        return;
    }
    if (!isTransactionControl(sql)) {
        char* message = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
        // The message copy is not needed: raiseSqlite reads the text from the connection.
        sqlite3_free(message);
        if (rc != SQLITE_OK)
            raiseSqlite(db, rc, phase);
        return;
    }
    auto kept = std::find_if(keptControls.begin(), keptControls.end(), [&](const auto& k) { return k.first == sql; });
    if (kept == keptControls.end()) {
        sqlite3_stmt* fresh = nullptr;
        const int prc = sqlite3_prepare_v2(db, sql, -1, &fresh, nullptr);
        Statement owned(fresh);
        if (prc != SQLITE_OK)
            raiseSqlite(db, prc, phase);
        if (keptControls.size() >= kKeptControls)
            keptControls.erase(keptControls.begin());
        keptControls.emplace_back(sql, std::move(owned));
        kept = keptControls.end() - 1;
    }
    sqlite3_stmt* st = kept->second.get();
    const int rc = sqlite3_step(st);
    // Rewound before the result is checked, so that a control statement that failed, on a busy
    // file for instance, can be stepped again from the list.
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        raiseSqlite(db, rc, phase);
}

// Ignores every SQLite failure and does not require an open connection, so it suits cleanup where
// raising would hide an earlier error.
void Connection::runQuietly(const char* sql)
{
    beforeRun(sql);
    if (pg)
        pgRun(*this, sql, Phase::Any, true);
    if (db)
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::shared_ptr<const sql::Translation> Connection::translate(const QString& statement)
{
    requireOpen();
    beforeStatement();
    if (pg)
        pgFollowClock(*this);
    const bool checked = pg && schemaVersion >= 0 && pgCheckedInThisTransaction(*this);
    // Reloads when no schema is loaded or its version has moved, since the translation depends on
    // the column kinds.
    if (!checked && (schemaVersion < 0 || currentSchemaVersion() != schemaVersion)) {
        try {
            loadSchema();
        } catch (const RuntimeError&) {
            // A schema that cannot be read now (a lock) only costs the statement its type
            // knowledge here; the statement itself reports the lock when it runs.
            schemaVersion = -1;
            sql::Schema bare;
            bare.postgres = onServer();
            return sql::Translator::shared(statement, bare.postgres ? 1 : 0, dialect, bare);
        }
    }
    return sql::Translator::shared(statement, schemaKey, dialect, schemaLookup);
}

void Connection::finishReaders()
{
    // finishReading() unregisters the reader, so work on a copy.
    const auto pending = readers;
    for (PendingReader* r : pending)
        r->finishReading();
}

// A connection that outlives its workspace counts as level 0, so it joins no transaction.
int Connection::workspaceLevel() const
{
    return workspace.expired() || !wsState ? 0 : wsState->level;
}

// Brings this connection up to the workspace's level. From 0 to 2 an updatable one runs BEGIN
// IMMEDIATE, then SAVEPOINT velmo_tx2. applied rises only after each success, so after a failure
// the next call resumes at the level that is missing.
void Connection::joinTransaction()
{
    const int level = workspaceLevel();
    if (applied >= level)
        return;
    finishReaders();
    while (applied < level) {
        if (applied == 0) {
            // The write lock is taken at once: a transaction that read first and wrote later
            // could otherwise meet a newer commit and fail for good instead of waiting.
            run(updatable ? "BEGIN IMMEDIATE" : "BEGIN", Phase::Transaction);
        } else {
            run(QStringLiteral("SAVEPOINT velmo_tx%1").arg(applied + 1).toUtf8().constData(), Phase::Transaction);
        }
        ++applied;
    }
}

void Connection::close()
{
    if (!isOpen())
        return;
    // Recordsets and readers go first, while the handle they use still exists. The list holds weak
    // references, so recordsets already destroyed are skipped.
    for (const auto& weak : recordsets) {
        if (auto rs = weak.lock())
            rs->close();
    }
    recordsets.clear();
    finishReaders();
    versionQuery.reset();
    forgetVersion();
    schemaChangedInTransaction = false;
    // With statements still alive, sqlite3_close_v2 would only postpone the real close and the
    // file would stay open, so the kept ones are finalized here.
    keptActions.clear();
    keptReads.clear();
    keptControls.clear();
    if (pg) {
        pgClose(*this);
    } else {
        untrackOpen(db);
        sqlite3_close_v2(db); // an open transaction is rolled back
        db = nullptr;
    }
    applied = 0;
}

} // namespace velmo::jet::detail
