/*
 * Gives a test a schema of its own in a shared PostgreSQL database and runs SQL on it. The direct
 * statements go through one helper that connects, executes and disconnects, so session state such
 * as a temporary table does not last from one call to the next. What ties the calls together is
 * the connection text, whose search_path each new connection applies again.
 */
#include "support/serverdb.h"

#include "support/testsupport.h"

#include "platform/jet/jet.h"

#include <QFile>
#include <QUuid>

#include <libpq-fe.h>

#include <stdexcept>

namespace velmo::test {

namespace serverdb {

QString run(const QString& connection, const QString& sql, bool wantValue)
{
    PGconn* pg = PQconnectdb(connection.toUtf8().constData());
    if (PQstatus(pg) != CONNECTION_OK) {
        // Copied first, because the text belongs to the connection that PQfinish frees.
        const std::string message = PQerrorMessage(pg);
        PQfinish(pg);
        throw std::runtime_error("cannot reach the test cluster: " + message);
    }
    // Without this libpq prints notices to stderr, such as those of a DROP ... CASCADE.
    PQsetNoticeProcessor(pg, [](void*, const char*) {}, nullptr);
    // Several statements may be given at once; PQexec returns the result of the last one run.
    PGresult* r = PQexec(pg, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const std::string message = PQresultErrorMessage(r);
        PQclear(r);
        PQfinish(pg);
        throw std::runtime_error(sql.left(200).toStdString() + ": " + message);
    }
    QString value;
    if (wantValue && PQntuples(r) > 0 && PQnfields(r) > 0)
        value = PQgetisnull(r, 0, 0) ? QStringLiteral("<null>") : QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    PQfinish(pg);
    return value;
}

} // namespace serverdb

QString queryServer(const QString& connection, const QString& sql)
{
    return serverdb::run(connection, sql, true);
}

QString serverConnection()
{
    const QByteArray given = qgetenv("VELMO_PG_TEST");
    // A variable set to nothing counts as unset.
    if (!given.isEmpty())
        return QString::fromUtf8(given);
    // the cluster the test run started in the build folder (ctest's fixture)
    QByteArray dir = qgetenv("VELMO_PG_DIR");
    if (dir.isEmpty())
        dir = VELMO_PG_DIR_DEFAULT;
    QFile where(QString::fromUtf8(dir) + QStringLiteral("/where"));
    if (!where.open(QIODevice::ReadOnly))
        throw std::runtime_error("no PostgreSQL test cluster: neither VELMO_PG_TEST nor a started cluster in VELMO_PG_DIR");
    return QStringLiteral("host=%1 dbname=velmo user=velmo").arg(QString::fromUtf8(where.readAll().trimmed()));
}

ServerDatabase::ServerDatabase(const QStringList& files, const QString& extraSql)
{
    const QString base = serverConnection();
    // Sixteen hex digits after `t_` make an 18-character name that is valid SQL without quotes.
    schema_ = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    serverdb::run(base, QStringLiteral("CREATE SCHEMA %1").arg(schema_), false);
    // The quotes keep the blank after `-c` inside the value. The text is appended, so the base
    // must be in keyword=value form.
    connection_ = base + QStringLiteral(" options='-c search_path=%1'").arg(schema_);
    QString script;
    for (const QString& file : files) {
        QFile f(sourceDir() + QStringLiteral("/db/") + file);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("missing schema file " + file.toStdString());
        // The newline keeps a file ending in a `--` comment from swallowing the next file's first
        // line.
        script += QString::fromUtf8(f.readAll()) + u'\n';
    }
    script += extraSql;
    jet::loadServerScript(connection_, script);
}

ServerDatabase::~ServerDatabase()
{
    // An exception leaving a destructor would end the whole test program.
    try {
        serverdb::run(serverConnection(), QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema_), false);
    } catch (const std::exception&) {
        // the cluster went away: nothing left to drop
    }
}

void ServerDatabase::exec(const QString& sql) const
{
    serverdb::run(connection_, sql, false);
}

QString ServerDatabase::query(const QString& sql) const
{
    return serverdb::run(connection_, sql, true);
}

} // namespace velmo::test
