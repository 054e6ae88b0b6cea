// velmo-sql FILE < script.sql: runs an SQLite script on a database file (created when
// missing, in WAL mode) with the engine's text order and functions registered, so that
// schema files that declare TEXT COLLATE ITALIANO and their indexes can be built outside
// the program (the demo databases of scripts/run). Stops at the first failing statement.
// With a connection text of the database server in place of FILE, the same script builds
// the database there (jet::loadServerScript).

#include "platform/jet/jet.h"
#include "platform/jet/sql/translator.h"

#include <QCoreApplication>

#include <QFile>

#include <sqlite3.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmo-sql FILE < script.sql\n");
        return 2;
    }
    const std::string script((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    const QString target = QString::fromLocal8Bit(argv[1]);
    if (velmo::jet::isServerConnection(target)) {
        QCoreApplication app(argc, argv);
        try {
            velmo::jet::loadServerScript(target, QString::fromStdString(script));
        } catch (const velmo::RuntimeError& e) {
            std::fprintf(stderr, "velmo-sql: %s: %s\n", qPrintable(velmo::jet::withoutPassword(target)), qPrintable(e.description()));
            return 1;
        }
        return 0;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "velmo-sql: %s: %s\n", argv[1], db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return 1;
    }
    velmo::jet::sql::registerFunctions(db);
    char* message = nullptr;
    int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK)
        std::fprintf(stderr, "velmo-sql: %s: %s\n", argv[1], message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    sqlite3_close(db);
    return rc == SQLITE_OK ? 0 : 1;
}
