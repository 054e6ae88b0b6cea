#pragma once
// A database of the test cluster of PostgreSQL for one test: a schema of its own in the
// cluster's database, made empty at the start and dropped at the end. The cluster is the
// one the test run started (ctest's fixture, in the build folder's pgtest, or the folder
// in VELMO_PG_DIR) or the connection text in VELMO_PG_TEST.

#include <QString>
#include <QStringList>

namespace velmo::test {

// The connection text of the test cluster; a test fails when there is none.
QString serverConnection();

// The first column of the first row of a query on any database of the cluster, as text
// ("" without a row, "<null>" for NULL); throws std::runtime_error.
QString queryServer(const QString& connection, const QString& sql);

class ServerDatabase {
public:
    // A new empty schema; with files, the schema scripts of db/ loaded into it, then extraSql.
    explicit ServerDatabase(const QStringList& files = {}, const QString& extraSql = {});
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    // The connection text that opens it (search_path set to the schema).
    QString connection() const { return connection_; }
    // Runs statements straight on it, outside the engine layer; throws std::runtime_error.
    void exec(const QString& sql) const;
    // The first column of the first row, as text ("" without a row, "<null>" for NULL).
    QString query(const QString& sql) const;

private:
    QString schema_;
    QString connection_;
};

} // namespace velmo::test
