// Every form reads its lists through the engine into row arrays: opening a file and
// reading a whole query must stay cheap, and so must adding rows one by one.
#include "platform/jet/jet.h"
#include "platform/system/system.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>

using namespace velmo;

namespace {

// The zone loaded once, as the program does first thing.
const bool zonaFissata = (system::pinLocalTimeZone(), true);

// A file with `rows` rows of text, date, whole-number and Boolean columns.
QString makeFile(const QTemporaryDir& dir, int rows)
{
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    QFile::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL;"
                 "CREATE TABLE Righe (Id INTEGER PRIMARY KEY, Codice VARCHAR(10) COLLATE NOCASE,"
                 " Oggetto TEXT COLLATE NOCASE, Data DATETIME, Numero INTEGER, Privato BOOLEAN);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Righe (Codice, Oggetto, Data, Numero, Privato) VALUES (?,?,?,?,?)", -1, &st,
                       nullptr);
    for (int i = 0; i < rows; ++i) {
        const QByteArray code = QByteArray::number(i);
        const QByteArray subject = "Oggetto della registrazione numero " + code;
        sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, subject.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, "2026-05-17 10:30:00", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 4, 20260000 + i);
        sqlite3_bind_int(st, 5, i % 2 ? -1 : 0);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

// Reads a whole statement as the dispatcher does: MoveLast, MoveFirst, RecordCount, GetRows;
// `handOver` lets the recordset give up its rows as GetRows hands them over, as the generic
// data server reads.
void readAsDispatcher(const jet::DatabasePtr& db, const QString& statement, bool handOver = false)
{
    auto rs = db->openRecordset(statement, jet::RecordsetType::Snapshot);
    rs->moveLast();
    rs->moveFirst();
    if (handOver)
        rs->releaseRowsHandedOver();
    Variant data = rs->getRows(static_cast<int>(rs->recordCount()));
    benchmark::DoNotOptimize(data);
    rs->close();
}

// Reads a statement's rows straight through the C API, each value kept as a Qt value.
void readDirect(sqlite3* db, const char* statement, size_t expectedRows)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, statement, -1, &st, nullptr);
    std::vector<QString> texts;
    std::vector<qint64> numbers;
    texts.reserve(expectedRows * 3);
    numbers.reserve(expectedRows * 2);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 3; ++c)
            texts.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                              sqlite3_column_bytes(st, c)));
        numbers.push_back(sqlite3_column_int64(st, 3));
        numbers.push_back(sqlite3_column_int64(st, 4));
    }
    benchmark::DoNotOptimize(texts);
    benchmark::DoNotOptimize(numbers);
    sqlite3_finalize(st);
}

// Reads a statement of any shape through the C API, each value kept as a Qt value.
void readDirectAny(sqlite3* db, const char* statement)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, statement, -1, &st, nullptr);
    std::vector<QVariant> cells;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_INTEGER)
                cells.emplace_back(qlonglong(sqlite3_column_int64(st, c)));
            else
                cells.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                     sqlite3_column_bytes(st, c)));
        }
    }
    benchmark::DoNotOptimize(cells);
    sqlite3_finalize(st);
}

// The reads a server makes between two reads of the whole list: other shapes, other sizes.
const char* const kOtherReads[] = {
    "SELECT * FROM Righe ORDER BY Oggetto",
    "SELECT Oggetto FROM Righe",
    "SELECT Id, Oggetto FROM Righe WHERE Id <= 3000 ORDER BY Id",
    "SELECT Codice, Oggetto, Data, Numero, Privato FROM Righe WHERE Id = 500",
    "SELECT Privato, Count(*) AS Quante FROM Righe GROUP BY Privato",
    "SELECT Oggetto, Numero, Codice FROM Righe WHERE Id > 7000 ORDER BY Id DESC",
};

long minorFaults()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// Times `read` alone (the other reads between two of them are not counted) and counts the
// page faults it takes.
template <typename Read, typename Others>
void timeInterleaved(benchmark::State& state, Read read, Others others)
{
    long faults = 0;
    for (auto _ : state) {
        const long before = minorFaults();
        const auto start = std::chrono::steady_clock::now();
        read();
        const auto end = std::chrono::steady_clock::now();
        faults += minorFaults() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        others();
    }
    state.counters["faults/read"] = benchmark::Counter(double(faults) / double(std::max<benchmark::IterationCount>(state.iterations(), 1)));
}

} // namespace

// Open read-only, read the whole query as the dispatcher does (MoveLast, MoveFirst,
// RecordCount, GetRows), close.
static void BM_OpenAndGetRows(benchmark::State& state)
{
    QTemporaryDir dir;
    const int rows = static_cast<int>(state.range(0));
    const QString path = makeFile(dir, rows);
    auto ws = jet::Engine::instance().createWorkspace(QStringLiteral("bench"), QStringLiteral("admin"), QString());
    for (auto _ : state) {
        auto db = ws->openDatabase(path, false, true);
        readAsDispatcher(db, QStringLiteral("SELECT Codice, Oggetto, Data, Numero, Privato FROM Righe ORDER BY Id"));
        db->close();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_OpenAndGetRows)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same read on a database opened once, as the servers keep theirs.
static void BM_GetRowsOnOpenDatabase(benchmark::State& state)
{
    QTemporaryDir dir;
    const int rows = static_cast<int>(state.range(0));
    const QString path = makeFile(dir, rows);
    auto ws = jet::Engine::instance().createWorkspace(QStringLiteral("bench"), QStringLiteral("admin"), QString());
    auto db = ws->openDatabase(path, false, true);
    for (auto _ : state)
        readAsDispatcher(db, QStringLiteral("SELECT Codice, Oggetto, Data, Numero, Privato FROM Righe ORDER BY Id"));
    db->close();
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_GetRowsOnOpenDatabase)->Arg(10000)->Unit(benchmark::kMillisecond);

// Its baseline: the same read through the C API on a connection opened once.
static void BM_DirectSqliteReadOnOpenDatabase(benchmark::State& state)
{
    QTemporaryDir dir;
    const int rows = static_cast<int>(state.range(0));
    const QString path = makeFile(dir, rows);
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state)
        readDirect(db, "SELECT Codice, Oggetto, Data, Numero, Privato FROM Righe ORDER BY Id", static_cast<size_t>(rows));
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_DirectSqliteReadOnOpenDatabase)->Arg(10000)->Unit(benchmark::kMillisecond);

// The read of the whole list on a database kept open, alternated with reads of other shapes
// as a server serves its clients; only the list's read is timed.
static void BM_GetRowsInterleaved(benchmark::State& state)
{
    QTemporaryDir dir;
    const int rows = static_cast<int>(state.range(0));
    const QString path = makeFile(dir, rows);
    auto ws = jet::Engine::instance().createWorkspace(QStringLiteral("bench"), QStringLiteral("admin"), QString());
    auto db = ws->openDatabase(path, false, true);
    timeInterleaved(
        state,
        [&] { readAsDispatcher(db, QStringLiteral("SELECT Codice, Oggetto, Data, Numero, Privato FROM Righe ORDER BY Id"), true); },
        [&] {
            for (const char* other : kOtherReads)
                readAsDispatcher(db, QString::fromLatin1(other), true);
        });
    db->close();
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_GetRowsInterleaved)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Its baseline: the same reads through the C API on a connection kept open.
static void BM_DirectSqliteReadInterleaved(benchmark::State& state)
{
    QTemporaryDir dir;
    const int rows = static_cast<int>(state.range(0));
    const QString path = makeFile(dir, rows);
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    timeInterleaved(
        state,
        [&] { readDirect(db, "SELECT Codice, Oggetto, Data, Numero, Privato FROM Righe ORDER BY Id", static_cast<size_t>(rows)); },
        [&] {
            for (const char* other : kOtherReads)
                readDirectAny(db, other);
        });
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_DirectSqliteReadInterleaved)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// AddNew / Update of rows inside one transaction, as the report fillers stage their rows.
static void BM_AddNewInTransaction(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = makeFile(dir, 0);
    auto ws = jet::Engine::instance().createWorkspace(QStringLiteral("bench"), QStringLiteral("admin"), QString());
    auto db = ws->openDatabase(path);
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ws->beginTrans();
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Righe"));
        for (int i = 0; i < rows; ++i) {
            rs->addNew();
            rs->fields(QStringLiteral("Codice")) = Variant(i);
            rs->fields(QStringLiteral("Oggetto")) = Variant("Oggetto");
            rs->fields(QStringLiteral("Data")) = Variant::date(2026, 5, 17);
            rs->update();
        }
        ws->rollback();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_AddNewInTransaction)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same read straight through the SQLite C API, each value kept as a Qt value: the
// baseline the engine layer is measured against.
static void BM_DirectSqliteRead(benchmark::State& state)
{
    QTemporaryDir dir;
    const int rows = static_cast<int>(state.range(0));
    const QString path = makeFile(dir, rows);
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        readDirect(db, "SELECT Codice, Oggetto, Data, Numero, Privato FROM Righe ORDER BY Id", static_cast<size_t>(rows));
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_DirectSqliteRead)->Arg(10000)->Unit(benchmark::kMillisecond);

// One row by key from a file kept open, read as the dispatcher reads a whole query: what
// every statement pays besides its rows, once its translation is cached.
static void BM_SmallQueryOnOpenDatabase(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = makeFile(dir, 1000);
    auto ws = jet::Engine::instance().createWorkspace(QStringLiteral("bench"), QStringLiteral("admin"), QString());
    auto db = ws->openDatabase(path, false, true);
    for (auto _ : state)
        readAsDispatcher(db, QStringLiteral("SELECT Codice, Oggetto, Data, Numero, Privato FROM Righe WHERE Id = 500"));
}
BENCHMARK(BM_SmallQueryOnOpenDatabase)->Unit(benchmark::kMicrosecond);

// The same row straight through the SQLite C API on a handle kept open.
static void BM_DirectSmallQuery(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = makeFile(dir, 1000);
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state)
        readDirect(db, "SELECT Codice, Oggetto, Data, Numero, Privato FROM Righe WHERE Id = 500", 1);
    sqlite3_close(db);
}
BENCHMARK(BM_DirectSmallQuery)->Unit(benchmark::kMicrosecond);
