// Loading a large query into the grid and the list view must stay within a few times
// the cost of reading the same rows straight from SQLite (5 columns, one of them a date),
// in time at 100,000 rows and in memory held at 1,000,000 rows.
#include "core/caricagriglia.h"
#include "core/caricalista.h"
#include "platform/jet/jet.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

using namespace velmo;

namespace bench_caricamenti {

constexpr char kIstruzione[] = "SELECT Id, Codice, Oggetto, Data, Numero FROM Righe ORDER BY Id";

// A file with `righe` rows of number, code, subject, date and number columns.
QString creaFile(const QTemporaryDir& cartella, int righe)
{
    const QString path = cartella.filePath(QStringLiteral("righe_%1.db").arg(righe));
    if (QFile::exists(path))
        return path;
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL;"
                 "CREATE TABLE Righe (Id INTEGER PRIMARY KEY, Codice VARCHAR(10) COLLATE NOCASE,"
                 " Oggetto TEXT COLLATE NOCASE, Data DATETIME, Numero INTEGER);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Righe (Codice, Oggetto, Data, Numero) VALUES (?,?,?,?)", -1, &st, nullptr);
    for (int i = 0; i < righe; ++i) {
        const QByteArray codice = QByteArray::number(i);
        const QByteArray oggetto = "Oggetto della registrazione numero " + codice;
        sqlite3_bind_text(st, 1, codice.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, oggetto.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, "2026-05-17 10:30:00", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 4, 20260000 + i);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

QTemporaryDir& cartella()
{
    static QTemporaryDir d;
    return d;
}

jet::DatabasePtr apri(int righe)
{
    static jet::WorkspacePtr ws = jet::Engine::instance().createWorkspace(QStringLiteral("bench"), {}, {});
    return ws->openDatabase(creaFile(cartella(), righe), false, true);
}

// The rows read with SQLite's own interface, each cell turned into a text.
std::vector<QString> letturaNuda(const QString& path, int righe)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kIstruzione, -1, &st, nullptr);
    std::vector<QString> celle;
    celle.reserve(static_cast<size_t>(righe) * 5);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 5; ++c)
            celle.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                              sqlite3_column_bytes(st, c)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return celle;
}

// Bytes of the heap in use (small blocks and mapped ones).
double heapInUso()
{
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

// The peak resident size is restarted from the current one (Linux: clear_refs 5), so
// that picco() - the resident size now answers the peak of what follows.
double residenteDa(const char* voce)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith(voce))
            return riga.mid(int(qstrlen(voce))).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

double ripartiPicco()
{
    malloc_trim(0); // what an earlier load freed leaves the resident size

    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
    return residenteDa("VmRSS:");
}

double picco() { return residenteDa("VmHWM:"); }

} // namespace bench_caricamenti

static void BM_LetturaSQLite(benchmark::State& state)
{
    const int righe = static_cast<int>(state.range(0));
    const QString path = bench_caricamenti::creaFile(bench_caricamenti::cartella(), righe);
    for (auto _ : state) {
        std::vector<QString> celle = bench_caricamenti::letturaNuda(path, righe);
        benchmark::DoNotOptimize(celle.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LetturaSQLite)->Arg(100000)->Unit(benchmark::kMillisecond);

// Loads the 100,000 rows with a loader into a control made once; `righe` answers the
// rows the control shows afterwards.
template <class Controllo, class Carica, class Righe>
void caricaLocale(benchmark::State& state, const QString& nome, Carica carica, Righe righe)
{
    jet::DatabasePtr db = bench_caricamenti::apri(static_cast<int>(state.range(0)));
    Controllo controllo(nome);
    automation::ObjectPtr nessuno;
    for (auto _ : state) {
        Variant intestazioni;
        Variant larghezze;
        const Variant esito = carica(controllo, db, QString::fromLatin1(bench_caricamenti::kIstruzione), Variant(),
                                     false, intestazioni, larghezze, QString(), int16_t(0), QString(), nessuno);
        if (righe(controllo) != state.range(0) || esito.at(0).number() != 0)
            state.SkipWithError("load failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

static void BM_CaricaGrigliaLocale(benchmark::State& state)
{
    caricaLocale<ui::FlexGrid>(state, QStringLiteral("flxBench"), core::CaricaGrigliaDaQuery,
                               [](const ui::FlexGrid& g) { return g.rows() - 1; });
}
BENCHMARK(BM_CaricaGrigliaLocale)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_CaricaListaLocale(benchmark::State& state)
{
    caricaLocale<ui::ListView>(state, QStringLiteral("LwBench"), core::CaricaLWDaQuery,
                               [](const ui::ListView& l) { return l.listItems().count(); });
}
BENCHMARK(BM_CaricaListaLocale)->Arg(100000)->Unit(benchmark::kMillisecond);

// Memory held by the loaded rows at 1,000,000 rows, as heap bytes per row that stay in use
// while the result lives (counter byte_per_riga), and the peak of the resident size while
// loading, per row (picco_per_riga): the bare read's cells, then the list view and the
// grid after a load.
static void BM_Memoria_LetturaSQLite(benchmark::State& state)
{
    const int righe = static_cast<int>(state.range(0));
    const QString path = bench_caricamenti::creaFile(bench_caricamenti::cartella(), righe);
    double byte = 0, punta = 0;
    for (auto _ : state) {
        const double prima = bench_caricamenti::heapInUso();
        const double residente = bench_caricamenti::ripartiPicco();
        std::vector<QString> celle = bench_caricamenti::letturaNuda(path, righe);
        byte = bench_caricamenti::heapInUso() - prima;
        punta = bench_caricamenti::picco() - residente;
        benchmark::DoNotOptimize(celle.data());
    }
    state.counters["byte_per_riga"] = byte / righe;
    state.counters["picco_per_riga"] = punta / righe;
}
BENCHMARK(BM_Memoria_LetturaSQLite)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

template <class Controllo, class Carica>
void memoriaCaricamento(benchmark::State& state, const QString& nome, Carica carica)
{
    const int righe = static_cast<int>(state.range(0));
    jet::DatabasePtr db = bench_caricamenti::apri(righe);
    automation::ObjectPtr nessuno;
    double byte = 0, punta = 0;
    for (auto _ : state) {
        const double prima = bench_caricamenti::heapInUso();
        const double residente = bench_caricamenti::ripartiPicco();
        auto controllo = std::make_unique<Controllo>(nome);
        Variant intestazioni;
        Variant larghezze;
        carica(*controllo, db, QString::fromLatin1(bench_caricamenti::kIstruzione), Variant(), false, intestazioni,
               larghezze, QString(), int16_t(0), QString(), nessuno);
        byte = bench_caricamenti::heapInUso() - prima;
        punta = bench_caricamenti::picco() - residente;
    }
    state.counters["byte_per_riga"] = byte / righe;
    state.counters["picco_per_riga"] = punta / righe;
}

static void BM_Memoria_Lista(benchmark::State& state)
{
    memoriaCaricamento<ui::ListView>(state, QStringLiteral("LwBench"), core::CaricaLWDaQuery);
}
BENCHMARK(BM_Memoria_Lista)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_Memoria_Griglia(benchmark::State& state)
{
    memoriaCaricamento<ui::FlexGrid>(state, QStringLiteral("flxBench"), core::CaricaGrigliaDaQuery);
}
BENCHMARK(BM_Memoria_Griglia)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
