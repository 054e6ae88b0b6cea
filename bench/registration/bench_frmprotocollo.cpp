// Opening the registration form and showing a stored registration, against the same
// reads made bare through the engine layer on an open database: what the form, its
// controls and the generic data server add to the three reads it needs.
#include "../registro/registro.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/automation/registry.h"
#include "platform/jet/jet.h"
#include "platform/jet/sql/translator.h"
#include "platform/system/system.h"
#include "platform/ui/forms/mdihost.h"
#include "registration/frmprotocollo.h"
#include "registration/registrazioni.h"
#include "servers/generic/servergenerale.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace velmo;

namespace bench_frmprotocollo {

const QString kNumero = QStringLiteral("20250020879");

// The demo protocol database in a temporary folder, made once.
QString database()
{
    static QTemporaryDir cartella;
    static const QString path = [] {
        const QString p = cartella.filePath(QStringLiteral("protocollo.db"));
        sqlite3* db = bench::nuovoDatabase(p, QStringLiteral(VELMO_SOURCE_DIR), {"protocollo.sql", "demo/protocollo.sql"});
        sqlite3_close(db);
        return p;
    }();
    return path;
}

void sessione()
{
    core::gOperatore.Codice = QStringLiteral("OPER9");
    core::gOperatore.Ente = QStringLiteral("001");
    core::gOperatore.Dipartimento = QStringLiteral("PROT");
    core::gOperatore.Ufficio = QStringLiteral("UPROT");
    core::gOperatore.Livello = 9;
    core::gOperatore.Abilitazioni = QStringLiteral("0");
    core::gOperatore.AbilPrivacy = QStringLiteral("S");
    core::TabellaSet = Variant::array2(0, 8, 0, 1);
    core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
    core::TabellaSet(0, 1) = database();
    core::gSrvGenerale.ProgID = QStringLiteral("Bench.Generale");
    servers::registraServerGenerale(core::gSrvGenerale.ProgID);
}

void apriEMostra(ui::MdiHost& host, benchmark::State& state)
{
    auto* f = dynamic_cast<registration::FrmProtocollo*>(host.openChild(registration::NomeFrmProtocollo));
    ui::ListItem* it = f->LwProtocolli->listItems().add(QStringLiteral("K1"), QStringLiteral("E"));
    it->setSubItem(1, kNumero);
    f->LwProtocolli->setSelectedItem(it);
    f->LwProtocolli_DblClick();
    if (f->txtNumeroProtocollo->text() != kNumero)
        state.SkipWithError("registration not shown");
    // What the event loop does once the registration is shown; without it the events
    // posted by each opening pile up, and every later one scans them all.
    QCoreApplication::processEvents();
    f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace bench_frmprotocollo

// The form built, loaded and activated in an MDI area as the menu opens it, a stored
// registration opened from the result list, the form closed.
static void BM_ApriFormEMostraProtocollo(benchmark::State& state)
{
    bench_frmprotocollo::sessione();
    registration::registraFormRegistrazione();
    QMdiArea area;
    area.resize(1260, 700);
    ui::MdiHost host(&area);
    for (auto _ : state)
        bench_frmprotocollo::apriEMostra(host, state);
}
BENCHMARK(BM_ApriFormEMostraProtocollo)->Unit(benchmark::kMillisecond);

// The reads the form makes for the same work (recorded once from the generic data
// server's requests), made through the engine layer on a database opened once.
static void BM_StesseLettureNudeSulMotore(benchmark::State& state)
{
    bench_frmprotocollo::sessione();
    registration::registraFormRegistrazione();
    auto istruzioni = std::make_shared<QStringList>();
    const QString registratore = QStringLiteral("Bench.Registratore");
    automation::ScopedFactory fabbrica(registratore, [istruzioni] {
        auto reale = std::make_shared<servers::ServerGenerale>();
        return std::make_shared<automation::FunctionObject>([istruzioni, reale](const Variant& codice, Variant& p) {
            istruzioni->append(p.at(p.lbound() + 1).text());
            return reale->Elabora(codice, p);
        });
    });
    core::gSrvGenerale.ProgID = registratore;
    {
        QMdiArea area;
        ui::MdiHost host(&area);
        bench_frmprotocollo::apriEMostra(host, state);
        host.closeAll();
    }
    jet::WorkspacePtr ws = jet::Engine::instance().createWorkspace(QStringLiteral("bench"), {}, {});
    jet::DatabasePtr db = ws->openDatabase(bench_frmprotocollo::database(), false, true);
    for (auto _ : state) {
        for (const QString& s : *istruzioni) {
            jet::RecordsetPtr rs = db->openRecordset(s, jet::RecordsetType::Snapshot);
            if (!rs->eof())
                benchmark::DoNotOptimize(rs->getRows(1000));
        }
    }
    state.counters["letture"] = static_cast<double>(istruzioni->size());
}
BENCHMARK(BM_StesseLettureNudeSulMotore)->Unit(benchmark::kMillisecond);
