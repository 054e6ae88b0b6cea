/*
 * Builds, changes and reads SQLite files for tests through SQLite's C API. Each entry point opens
 * its own connection, does its work in a callback and closes before it returns, so calls share
 * nothing but the file on disk. Errors leave the callback as exceptions and pass through the one
 * helper that closes the connection.
 */
#include "support/dbfixture.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/jet/sql/translator.h"

#include <sqlite3.h>

#include <stdexcept>

namespace velmo::test {

namespace dbfixture {

// Opens the file, runs fn(db) and closes it; SQLite failures become runtime_error.
template <class Fn> void withDatabase(const QString& path, bool create, Fn&& fn)
{
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed;
        // the text is copied first because closing frees it.
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path.toStdString() + ": " + message);
    }
    // The schema files declare the engine's text order and may call its functions.
    jet::sql::registerFunctions(db);
    try {
        fn(db);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

void run(sqlite3* db, const QByteArray& sql, const QString& what)
{
    char* message = nullptr;
    // Runs every statement in the text but stops at the first error; earlier ones keep their
    // effect unless the script opened a transaction.
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(what.toStdString() + ": " + text);
    }
}

} // namespace dbfixture

QString createDatabase(const QString& path, const QStringList& files, const QString& extraSql)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The empty suffix removes the database itself; a leftover -wal could otherwise be taken for
    // the new file's log.
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    dbfixture::withDatabase(path, true, [&](sqlite3* db) {
        // WAL mode is stored in the file and holds for later connections, whereas synchronous
        // lasts only for this one.
        dbfixture::run(db, "PRAGMA journal_mode=WAL", path);
        // A fresh file: no need to wait for the disk after each of its many statements.
        dbfixture::run(db, "PRAGMA synchronous=OFF", path);
        for (const QString& name : files) {
            const QString file = QFileInfo(name).isAbsolute() ? name : sourceDir() + QStringLiteral("/db/") + name;
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly))
                throw std::runtime_error("missing schema file " + file.toStdString());
            dbfixture::run(db, f.readAll(), file);
        }
        if (!extraSql.isEmpty())
            dbfixture::run(db, extraSql.toUtf8(), QStringLiteral("extra statements"));
    });
    return path;
}

void execSql(const QString& path, const QString& sql)
{
    dbfixture::withDatabase(path, false, [&](sqlite3* db) { dbfixture::run(db, sql.toUtf8(), sql); });
}

QString querySql(const QString& path, const QString& sql)
{
    QString answer;
    dbfixture::withDatabase(path, false, [&](sqlite3* db) {
        sqlite3_stmt* st = nullptr;
        // Only the first statement in the text is compiled; anything after it is ignored.
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql.toStdString() + ": " + sqlite3_errmsg(db));
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            answer = sqlite3_column_type(st, 0) == SQLITE_NULL
                ? QStringLiteral("<null>")
                : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        // Finalized before the throw below, since sqlite3_close refuses a connection with a live
        // statement; the answer is already copied.
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw std::runtime_error(sql.toStdString() + ": " + sqlite3_errmsg(db));
    });
    return answer;
}

} // namespace velmo::test
