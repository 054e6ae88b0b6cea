// The engine layer on the PostgreSQL server against libpq itself on the same server: a
// whole query read as the dispatcher reads it, and one row by key. The server is the one
// of the connection text in VELMO_PG_BENCH (for example a cluster started with
// scripts/pgcluster); each run works in a schema of its own, dropped at the end.
//
//   VELMO_PG_BENCH="host=... dbname=velmo user=velmo" bench/jet/bench_jet_server

#include "platform/jet/jet.h"

#include <QUuid>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <vector>

using namespace velmo;

namespace {

QString base()
{
    return QString::fromUtf8(qgetenv("VELMO_PG_BENCH"));
}

void run(PGconn* pg, const QByteArray& sql)
{
    PGresult* r = PQexec(pg, sql.constData());
    PQclear(r);
}

// A schema with `rows` rows of text, date, whole-number and Boolean columns, made as the
// program makes its databases; answers the connection text that opens it.
struct Schema {
    explicit Schema(int rows)
    {
        name = QStringLiteral("bench_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        admin = PQconnectdb(base().toUtf8().constData());
        run(admin, "CREATE SCHEMA " + name.toUtf8());
        connection = base() + QStringLiteral(" options='-c search_path=%1'").arg(name);
        jet::loadServerScript(connection, QStringLiteral(
            "CREATE TABLE Righe (Id INTEGER PRIMARY KEY, Codice VARCHAR(10) COLLATE ITALIANO, "
            "Oggetto TEXT COLLATE ITALIANO, Data DATETIME, Numero INTEGER, Privato BOOLEAN);"));
        run(admin, "INSERT INTO " + name.toUtf8() + ".righe (codice, oggetto, data, numero, privato) "
                   "SELECT i::text, 'Oggetto della registrazione numero ' || i, '2026-05-17 10:30:00', 20260000 + i, "
                   "CASE WHEN i % 2 = 1 THEN -1 ELSE 0 END FROM generate_series(0, " + QByteArray::number(rows - 1) + ") AS i");
        run(admin, "ANALYZE " + name.toUtf8() + ".righe");
    }
    ~Schema()
    {
        run(admin, "DROP SCHEMA " + name.toUtf8() + " CASCADE");
        PQfinish(admin);
    }
    QString name;
    QString connection;
    PGconn* admin = nullptr;
};

// Reads a whole statement as the dispatcher does: MoveLast, MoveFirst, RecordCount, GetRows.
void readAsDispatcher(const jet::DatabasePtr& db, const QString& statement)
{
    auto rs = db->openRecordset(statement, jet::RecordsetType::Snapshot);
    rs->moveLast();
    rs->moveFirst();
    Variant data = rs->getRows(static_cast<int>(rs->recordCount()));
    benchmark::DoNotOptimize(data);
    rs->close();
}

// The same statement straight through libpq, each value kept as a Qt value.
void readDirect(PGconn* pg, const char* statement, size_t expectedRows)
{
    PGresult* r = PQexecParams(pg, statement, 0, nullptr, nullptr, nullptr, nullptr, 0);
    std::vector<QString> texts;
    std::vector<qint64> numbers;
    texts.reserve(expectedRows * 3);
    numbers.reserve(expectedRows * 2);
    const int rows = PQntuples(r);
    for (int i = 0; i < rows; ++i) {
        for (int c = 0; c < 3; ++c)
            texts.push_back(QString::fromUtf8(PQgetvalue(r, i, c), PQgetlength(r, i, c)));
        numbers.push_back(std::atoll(PQgetvalue(r, i, 3)));
        numbers.push_back(std::atoll(PQgetvalue(r, i, 4)));
    }
    benchmark::DoNotOptimize(texts);
    benchmark::DoNotOptimize(numbers);
    PQclear(r);
}

bool available(benchmark::State& state)
{
    if (!base().isEmpty())
        return true;
    state.SkipWithError("VELMO_PG_BENCH is not set");
    return false;
}

} // namespace

// A whole query read through the engine on a database kept open, as the servers keep theirs.
static void BM_ServerGetRowsOnOpenDatabase(benchmark::State& state)
{
    if (!available(state))
        return;
    const int rows = static_cast<int>(state.range(0));
    Schema schema(rows);
    auto ws = jet::Engine::instance().createWorkspace(QStringLiteral("bench"), QStringLiteral("admin"), QString());
    auto db = ws->openDatabase(schema.connection, false, true);
    for (auto _ : state)
        readAsDispatcher(db, QStringLiteral("SELECT Codice, Oggetto, Data, Numero, Privato FROM Righe ORDER BY Id"));
    ws->close();
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ServerGetRowsOnOpenDatabase)->Arg(10000)->Unit(benchmark::kMillisecond);

// Its baseline: the same statement through libpq on a connection kept open.
static void BM_ServerDirectLibpqRead(benchmark::State& state)
{
    if (!available(state))
        return;
    const int rows = static_cast<int>(state.range(0));
    Schema schema(rows);
    PGconn* pg = PQconnectdb(schema.connection.toUtf8().constData());
    for (auto _ : state)
        readDirect(pg, "SELECT codice, oggetto, data, numero, privato FROM righe ORDER BY id", static_cast<size_t>(rows));
    PQfinish(pg);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ServerDirectLibpqRead)->Arg(10000)->Unit(benchmark::kMillisecond);

// One row by key, read as the dispatcher reads a whole query.
static void BM_ServerSmallQuery(benchmark::State& state)
{
    if (!available(state))
        return;
    Schema schema(1000);
    auto ws = jet::Engine::instance().createWorkspace(QStringLiteral("bench"), QStringLiteral("admin"), QString());
    auto db = ws->openDatabase(schema.connection, false, true);
    for (auto _ : state)
        readAsDispatcher(db, QStringLiteral("SELECT Codice, Oggetto, Data, Numero, Privato FROM Righe WHERE Id = 500"));
    ws->close();
}
BENCHMARK(BM_ServerSmallQuery)->Unit(benchmark::kMicrosecond);

// The same row straight through libpq.
static void BM_ServerDirectSmallQuery(benchmark::State& state)
{
    if (!available(state))
        return;
    Schema schema(1000);
    PGconn* pg = PQconnectdb(schema.connection.toUtf8().constData());
    for (auto _ : state)
        readDirect(pg, "SELECT codice, oggetto, data, numero, privato FROM righe WHERE id = 500", 1);
    PQfinish(pg);
}
BENCHMARK(BM_ServerDirectSmallQuery)->Unit(benchmark::kMicrosecond);
