#pragma once
// Fresh database files for tests, built from the schema files of db/.

#include <QString>
#include <QStringList>

namespace velmo::test {

// Creates (or replaces) the SQLite file at path in WAL mode and runs the given files on it
// in order: names relative to db/ ("protocollo.sql", "demo/protocollo.sql") or absolute
// paths, then extraSql. Answers path. Throws std::runtime_error naming the file and the
// SQLite message when a file is missing or a statement fails.
QString createDatabase(const QString& path, const QStringList& files, const QString& extraSql = {});

// Runs statements straight on a file, outside the engine layer (to prepare or inspect rows
// behind the engine's back). Throws std::runtime_error on failure.
void execSql(const QString& path, const QString& sql);

// The first column of the first row of a query run straight on a file, as text ("" when
// there is no row, "<null>" for NULL).
QString querySql(const QString& path, const QString& sql);

} // namespace velmo::test
