// The structure tree of a large body (3 areas, 60 departments, 3,000 offices, 30,000
// components): the window's rebuild (the structure read through the generic data
// server, the node list, the tree filled) against the same statement, translated,
// prepared and stepped bare on SQLite with each cell read into a Qt value.
#include "../registro/registro.h"

#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/automation/registry.h"
#include "platform/jet/jet.h"
#include "platform/jet/sql/translator.h"
#include "platform/system/system.h"
#include "platform/ui/forms/form.h"
#include "servers/generic/servergenerale.h"
#include "structure/frmtreestruttura.h"
#include "structure/regole.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace velmo;

namespace bench_albero {

const QString kProgId = QStringLiteral("Bench.Generale");
constexpr int kAree = 3, kDipartimenti = 20, kUffici = 50, kComponenti = 10;

void esegui(sqlite3* db, const QString& sql)
{
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

QString database()
{
    static QTemporaryDir cartella;
    static const QString percorso = [] {
        const QString p = cartella.filePath(QStringLiteral("protocollo.db"));
        sqlite3* db = bench::nuovoDatabase(p, QStringLiteral(VELMO_SOURCE_DIR), {"protocollo.sql"});
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int a = 1; a <= kAree; ++a) {
            const QString area = QStringLiteral("%1").arg(a, 3, 10, QChar('0'));
            esegui(db, QStringLiteral("INSERT INTO Tab_Enti (Ente_Codice, Ente_Denominazione) VALUES ('%1', 'AREA %1')").arg(area));
            for (int d = 1; d <= kDipartimenti; ++d) {
                const QString dip = QStringLiteral("D%1").arg(d, 2, 10, QChar('0'));
                esegui(db, QStringLiteral("INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, "
                                          "Dipa_Denominazione) VALUES ('%1', '%2', 'DIPARTIMENTO %2')")
                               .arg(area, dip));
                for (int u = 1; u <= kUffici; ++u) {
                    const QString uff = QStringLiteral("U%1").arg((d - 1) * kUffici + u, 4, 10, QChar('0'));
                    esegui(db, QStringLiteral("INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, "
                                              "Tab_Descrizione) VALUES ('%1', '%2', '%3', 'UFFICIO %3')")
                                   .arg(area, dip, uff));
                    for (int c = 1; c <= kComponenti; ++c)
                        esegui(db, QStringLiteral("INSERT INTO Tab_UfficiComponenti (Tab_Ente, Tab_Dipartimento, "
                                                  "Tab_Ufficio, Tab_Progressivo, Tab_Componente) VALUES ('%1', '%2', "
                                                  "'%3', %4, 'COMPONENTE %5')")
                                       .arg(area, dip, uff)
                                       .arg(c)
                                       .arg((c * 7919) % 1000, 3, 10, QChar('0')));
                }
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return p;
    }();
    return percorso;
}

void sessione()
{
    core::gOperatore.Codice = QStringLiteral("OPER9");
    core::gOperatore.Ente = QStringLiteral("001");
    core::gConfig.PathProtocollo = database();
    bench::serverGeneraleSu(database(), kProgId);
}

} // namespace bench_albero

// The window's rebuild: read through the generic data server (code 110), node list, tree.
static void BM_AlberoStruttura(benchmark::State& state)
{
    bench_albero::sessione();
    auto f = ui::makeForm<structure::FrmTreeStruttura>();
    for (auto _ : state)
        f->CaricaAlberoStruttura();
    state.SetLabel("nodes " + std::to_string(f->TrwAlbero->nodes().count()));
}
BENCHMARK(BM_AlberoStruttura)->Unit(benchmark::kMillisecond);

// The read alone through the generic data server, as the window asks for it.
static void BM_LetturaServer(benchmark::State& state)
{
    bench_albero::sessione();
    for (auto _ : state) {
        const Variant r = core::Caricadati(QStringLiteral("PROTOCOLLO"), structure::istruzioneAlbero(),
                                           core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto, 2);
        benchmark::DoNotOptimize(r.isArray());
    }
}
BENCHMARK(BM_LetturaServer)->Unit(benchmark::kMillisecond);

// Bare SQLite: the same statement, translated once, stepped on a fresh read-only
// connection, every cell read into a Qt value.
static void BM_LetturaNuda(benchmark::State& state)
{
    bench_albero::sessione();
    const QByteArray tradotta = bench::traduciPer(bench_albero::database(), structure::istruzioneAlbero());
    const int righe = bench::misuraNuda(state, bench_albero::database(), tradotta);
    state.SetLabel("rows " + std::to_string(righe));
}
BENCHMARK(BM_LetturaNuda)->Unit(benchmark::kMillisecond);
