// The iter search ("Ricerca in iter documento") on a register of 1,000,000 registrations
// with their iter: the first page (150 rows) of the window's statement read through the
// generic data server, as the window reads it, against the same statement translated,
// prepared and stepped bare on SQLite with each cell read into a Qt value.
//
// The register is the search benchmarks' one (generated on first use into the temporary
// folder and kept; VELMO_REGISTRO names another file made by genera_registro).
#include "../registro/registro.h"

#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/letture.h"
#include "core/serverremoto.h"
#include "platform/automation/registry.h"
#include "servers/generic/servergenerale.h"
#include "workflow/riepiloghi_regole.h"

#include <QCoreApplication>

#include <cstdio>

#include <benchmark/benchmark.h>

using namespace velmo;

namespace bench_riepiloghi {

constexpr int kRighe = 1000000;
const QString kProgId = QStringLiteral("Bench.Riepiloghi");

QString registro()
{
    static const QString percorso = bench::registroScelto(kRighe, QStringLiteral(VELMO_SOURCE_DIR));
    return percorso;
}

// The searches: the whole area (level 9), an office's (level 7), a department's (level 8),
// and the whole area's documents sent to one department.
struct Caso {
    const char* nome;
    int16_t livello;
    const char* dipartimentoA;
};
const Caso kCasi[] = {{"livello 9", 9, ""}, {"livello 7", 7, ""}, {"livello 8", 8, ""}, {"livello 9, inviati a SAN", 9, "SAN"}};

QString istruzione(int quale)
{
    core::DatiOperatore o;
    o.Codice = QStringLiteral("OPER9");
    o.Ente = QStringLiteral("001");
    o.Dipartimento = QStringLiteral("AMM");
    o.Ufficio = QStringLiteral("RAG");
    o.Livello = kCasi[quale].livello;
    workflow::FiltroRiepiloghi f;
    f.entrata = f.uscita = true;
    f.dipartimentoA = QString::fromLatin1(kCasi[quale].dipartimentoA);
    return workflow::istruzioneRiepiloghiIter(o, f, QString());
}

void prepara()
{
    static bool fatto = false;
    if (fatto)
        return;
    fatto = true;
    bench::serverGeneraleSu(registro(), kProgId);
}

} // namespace bench_riepiloghi

// As the window reads its list: the statement through code 110 of the generic data server
// in process (translation cached after the first run, as in a working session).
static void BM_RiepiloghiIter(benchmark::State& state)
{
    bench_riepiloghi::prepara();
    const QString sql = bench_riepiloghi::istruzione(int(state.range(0)));
    int righe = 0;
    for (auto _ : state) {
        const Variant r = core::leggiRighe(sql);
        righe = core::haRighe(r) ? r.count(2) : 0;
        benchmark::DoNotOptimize(r);
    }
    if (righe == 0)
        state.SkipWithError("no row: the register has no iter (generate it again with genera_registro)");
    state.SetLabel(std::string(bench_riepiloghi::kCasi[state.range(0)].nome) + ", rows " + std::to_string(righe));
}
BENCHMARK(BM_RiepiloghiIter)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Bare SQLite: the same translated statement on a read-only connection.
static void BM_RiepiloghiNudo(benchmark::State& state)
{
    bench_riepiloghi::prepara();
    const QByteArray tradotta = bench::traduciPer(bench_riepiloghi::registro(), bench_riepiloghi::istruzione(int(state.range(0))));
    if (qEnvironmentVariableIsSet("VELMO_STAMPA_SQL"))
        std::fprintf(stderr, "%s;\n", tradotta.constData());
    const int righe = bench::misuraNuda(state, bench_riepiloghi::registro(), tradotta);
    state.SetLabel(std::string(bench_riepiloghi::kCasi[state.range(0)].nome) + ", rows " + std::to_string(righe));
}
BENCHMARK(BM_RiepiloghiNudo)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
