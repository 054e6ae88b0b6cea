// Databases built before the engine had a text order of its own declare NOCASE, which
// folds ASCII letters only ("FORLÌ" <> "forlì"). On the first writable open their text
// columns move to the engine's order and every index over them is rebuilt, all in one
// transaction: an index read under an order other than the one it was built with would
// answer wrong rows without any error. When the new order finds two keys of a unique index
// equal, or anything else fails, nothing changes and the file keeps NOCASE (consistent
// with itself; the next writable open tries again).

#include "platform/jet/internal.h"
#include "platform/jet/sql/collation.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace velmo::jet::detail {

void adoptTextOrder(Connection& c)
{
    static const QRegularExpression nocase(QStringLiteral("\\bCOLLATE\\s+NOCASE\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    struct Entry {
        QByteArray type, name, sql;
    };
    std::vector<Entry> entries;
    int version = 0;
    try {
        Statement list = c.prepare(QByteArray("SELECT type, name, sql FROM sqlite_master WHERE sql LIKE '%NOCASE%'"),
                                   Phase::Read);
        while (sqlite3_step(list.get()) == SQLITE_ROW) {
            const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 2)));
            if (!sql.contains(nocase))
                continue;
            QString changed = sql;
            changed.replace(nocase, QStringLiteral("COLLATE ") + QLatin1String(sql::kTextCollation));
            entries.push_back({QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0))),
                               QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 1))),
                               changed.toUtf8()});
        }
        if (entries.empty())
            return;
        version = c.currentSchemaVersion();
        if (version < 0)
            return;
        c.run("BEGIN IMMEDIATE", Phase::Execute);
    } catch (const RuntimeError&) {
        return; // busy or unreadable: the next writable open tries again
    }
    try {
        c.run("PRAGMA writable_schema=ON", Phase::Execute);
        Statement update = c.prepare(QByteArray("UPDATE sqlite_master SET sql = ?1 WHERE type = ?2 AND name = ?3"),
                                     Phase::Execute);
        for (const Entry& e : entries) {
            sqlite3_bind_text(update.get(), 1, e.sql.constData(), int(e.sql.size()), SQLITE_STATIC);
            sqlite3_bind_text(update.get(), 2, e.type.constData(), int(e.type.size()), SQLITE_STATIC);
            sqlite3_bind_text(update.get(), 3, e.name.constData(), int(e.name.size()), SQLITE_STATIC);
            if (sqlite3_step(update.get()) != SQLITE_DONE)
                raiseSqlite(c.db, sqlite3_errcode(c.db), Phase::Execute);
            sqlite3_reset(update.get());
        }
        update.reset();
        // a new schema version makes every connection read the changed declarations
        c.run(QStringLiteral("PRAGMA schema_version=%1").arg(version + 1).toUtf8().constData(), Phase::Execute);
        // the connection reads the changed declarations before the indexes are rebuilt
        c.run("PRAGMA writable_schema=RESET", Phase::Execute);
        c.run("SELECT 1 FROM sqlite_master LIMIT 1", Phase::Execute);
        c.run((QByteArray("REINDEX ") + sql::kTextCollation).constData(), Phase::Execute);
        Statement check = c.prepare(QByteArray("PRAGMA integrity_check(1)"), Phase::Execute);
        const bool ok = sqlite3_step(check.get()) == SQLITE_ROW
            && qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)), "ok") == 0;
        check.reset();
        if (!ok)
            raise(errnum::Reserved, QStringLiteral("text order"));
        c.run("COMMIT", Phase::Execute);
    } catch (const RuntimeError&) {
        c.runQuietly("PRAGMA writable_schema=OFF");
        c.runQuietly("ROLLBACK");
    }
    c.schemaVersion = -1; // read the schema again
}

} // namespace velmo::jet::detail
