// The consultation search of the registration form on a register of 1,000,000
// registrations: the time to the first 1000 rows through the engine (the statement as the
// form sends it to the generic data server, translated, run and read into a row array)
// against the same translated statement run bare on SQLite, rows read into Qt values.
//
// The register is generated on first use into the temporary folder and kept; set
// VELMO_REGISTRO to a file made by genera_registro to use another one.
//
// With VELMO_PG_BENCH set to a PostgreSQL connection text (for example a cluster started
// with scripts/pgcluster), the same register is copied once per run into a schema of that
// server and the same searches run there: through the engine, and bare through libpq.
#include "registro.h"

#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/serverremoto.h"
#include "platform/automation/registry.h"
#include "platform/jet/sql/translator.h"
#include "registration/ricercaprotocolli.h"
#include "servers/generic/servergenerale.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

using namespace velmo;
using namespace velmo::registration;

namespace bench_ricerca {

constexpr int kRighe = 1000000;
const QString kProgId = QStringLiteral("VELMO.BENCHRICERCA");

QString registro()
{
    static const QString percorso = bench::registroScelto(kRighe, QStringLiteral(VELMO_SOURCE_DIR));
    return percorso;
}

VisibilitaRicerca area()
{
    VisibilitaRicerca v;
    v.codice = QStringLiteral("OPER9");
    v.livello = 9;
    v.ente = QStringLiteral("001");
    v.dipartimento = QStringLiteral("PROT");
    v.ufficio = QStringLiteral("UPROT");
    v.abilPrivacy = QStringLiteral("S");
    return v;
}

// The usual criteria, each alone on the whole register (both types, every state).
CriteriRicerca criterio(int quale)
{
    CriteriRicerca c;
    c.entrata = c.uscita = true;
    switch (quale) {
    case 0: // a number
        c.anno = QStringLiteral("2024");
        c.numero = QStringLiteral("54321");
        break;
    case 1: // a week, as the panel proposes it
        c.dataInizio = QDate(2025, 5, 12);
        c.dataFine = QDate(2025, 5, 19);
        break;
    case 2: // two words of the subject
        c.oggetto = QStringLiteral("fattura fornitura");
        break;
    case 3: // part of a correspondent's name
        c.mittDest = QStringLiteral("FARMACIA DE LUCA");
        break;
    }
    return c;
}

const char* const kNomi[] = {"numero", "settimana", "oggetto", "corrispondente"};

void prepara()
{
    static bool fatto = false;
    if (fatto)
        return;
    fatto = true;
    bench::serverGeneraleSu(registro(), kProgId);
}

// The register on the server: set "PROTOSERVER"; empty when VELMO_PG_BENCH is not set.
QString suServer()
{
    static const QString connessione = [] {
        const QString base = QString::fromUtf8(qgetenv("VELMO_PG_BENCH"));
        if (base.isEmpty())
            return QString();
        prepara();
        QString errore;
        const QString c = bench::registroSuServer(registro(), base, QStringLiteral("bench_registro"),
                                                  QStringLiteral(VELMO_SOURCE_DIR), &errore);
        if (c.isEmpty())
            qFatal("register on the server: %s", qPrintable(errore));
        core::TabellaSet(1, 0) = QStringLiteral("PROTOSERVER");
        core::TabellaSet(1, 1) = c;
        return c;
    }();
    return connessione;
}

} // namespace bench_ricerca

// Through the engine: the statement as the form builds it, code 110 of the generic data
// server in process (translation cached after the first run, as in a working session).
static void BM_RicercaMotore(benchmark::State& state)
{
    bench_ricerca::prepara();
    const QString sql = costruisciRicerca(bench_ricerca::criterio(int(state.range(0))), bench_ricerca::area()).istruzione;
    int righe = 0;
    for (auto _ : state) {
        automation::ObjectPtr oggetto;
        const Variant r = core::Caricadati(QStringLiteral("PROTOCOLLO"), sql, bench_ricerca::kProgId, oggetto, 2);
        righe = r.isArray() ? r.count(2) : 0;
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(std::string(bench_ricerca::kNomi[state.range(0)]) + ", rows " + std::to_string(righe));
}
BENCHMARK(BM_RicercaMotore)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Bare SQLite: the same translated statement prepared and stepped on a read-only
// connection, each cell read into a Qt value.
static void BM_RicercaSQLite(benchmark::State& state)
{
    bench_ricerca::prepara();
    const QString sql = costruisciRicerca(bench_ricerca::criterio(int(state.range(0))), bench_ricerca::area()).istruzione;
    const QByteArray tradotta = bench::traduciPer(bench_ricerca::registro(), sql);
    if (qEnvironmentVariableIsSet("VELMO_STAMPA_SQL"))
        std::fprintf(stderr, "%s;\n", tradotta.constData());
    int righe = 0;
    for (auto _ : state) {
        QString errore;
        righe = bench::eseguiNudo(bench_ricerca::registro(), tradotta, &errore);
        if (righe < 0) {
            state.SkipWithError(errore.toStdString().c_str());
            break;
        }
    }
    state.SetLabel(std::string(bench_ricerca::kNomi[state.range(0)]) + ", rows " + std::to_string(righe));
}
BENCHMARK(BM_RicercaSQLite)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The same searches with the register on the server, through the engine.
static void BM_RicercaServer(benchmark::State& state)
{
    if (bench_ricerca::suServer().isEmpty()) {
        state.SkipWithError("VELMO_PG_BENCH is not set");
        return;
    }
    const QString sql = costruisciRicerca(bench_ricerca::criterio(int(state.range(0))), bench_ricerca::area()).istruzione;
    int righe = 0;
    for (auto _ : state) {
        automation::ObjectPtr oggetto;
        const Variant r = core::Caricadati(QStringLiteral("PROTOSERVER"), sql, bench_ricerca::kProgId, oggetto, 2);
        righe = r.isArray() ? r.count(2) : 0;
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(std::string(bench_ricerca::kNomi[state.range(0)]) + ", rows " + std::to_string(righe));
}
BENCHMARK(BM_RicercaServer)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Bare libpq: the statement as the engine translates it for the server, on a connection
// kept open, each cell read into a Qt value.
static void BM_RicercaLibpq(benchmark::State& state)
{
    if (bench_ricerca::suServer().isEmpty()) {
        state.SkipWithError("VELMO_PG_BENCH is not set");
        return;
    }
    const QString sql = costruisciRicerca(bench_ricerca::criterio(int(state.range(0))), bench_ricerca::area()).istruzione;
    const QByteArray tradotta = bench::traduciPerServer(bench_ricerca::registro(), sql);
    if (qEnvironmentVariableIsSet("VELMO_STAMPA_SQL"))
        std::fprintf(stderr, "%s;\n", tradotta.constData());
    PGconn* c = PQconnectdb(bench_ricerca::suServer().toUtf8().constData());
    int righe = 0;
    for (auto _ : state) {
        QString errore;
        righe = bench::eseguiNudoServer(c, tradotta, &errore);
        if (righe < 0) {
            state.SkipWithError(errore.toStdString().c_str());
            break;
        }
    }
    PQfinish(c);
    state.SetLabel(std::string(bench_ricerca::kNomi[state.range(0)]) + ", rows " + std::to_string(righe));
}
BENCHMARK(BM_RicercaLibpq)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
