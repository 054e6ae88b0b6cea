// The in-tray filled from 100,000 pending deliveries: the window's "Esegui Ricerca" (its
// statement through the generic data server, 2000 lines added with their subject mask
// and key display) against the same statement translated, prepared and stepped bare on
// SQLite with each cell read into a Qt value.
//
// The register is generated once per run in a temporary folder: the demo organisation,
// 100,000 registrations of 2025, each assigned (movement 4) to one office of the area
// as a whole or to one of its components, none taken in charge yet.
#include "../registro/registro.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/automation/registry.h"
#include "platform/jet/jet.h"
#include "platform/jet/sql/translator.h"
#include "platform/system/system.h"
#include "platform/variant/vb.h"
#include "servers/generic/servergenerale.h"
#include "workflow/frmincarico.h"
#include "workflow/incarico_regole.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace velmo;

namespace bench_incarico {

constexpr int kConsegne = 100000;
const QString kProgId = QStringLiteral("Bench.Generale");

using bench::esegui;

QString database()
{
    static QTemporaryDir cartella;
    static const QString percorso = [] {
        const QString p = cartella.filePath(QStringLiteral("protocollo.db"));
        sqlite3* db = bench::nuovoDatabase(p, QStringLiteral(VELMO_SOURCE_DIR), {"protocollo.sql", "demo/protocollo.sql"});
        // Movement keys spread over the 30 days up to 10 June 2025; offices and components
        // in turn, so a third of the deliveries goes to the protocol department.
        const QByteArray genera = QStringLiteral(R"sql(
BEGIN;
CREATE TEMP TABLE dest (n INTEGER PRIMARY KEY, ufficio TEXT, componente INTEGER);
INSERT INTO dest VALUES (0, 'UPROT', 0), (1, 'RAG', 0), (2, 'PERS', 0), (3, 'IGIEN', 0), (4, 'UPROT', 2), (5, 'RAG', 1);
WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1)
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_Oggetto,
    Tab_Intestatario, Tab_StatoProtocollo, Tab_SoggPrivacy)
SELECT '001', CASE WHEN i % 3 = 0 THEN 'U' ELSE 'E' END, printf('2025%07d', 100000 + i), '2025-05-01 00:00:00',
    'OGGETTO DEL DOCUMENTO NUMERO ' || i, 1 + i % 3, 'A', CASE WHEN i % 10 = 0 THEN 'S' ELSE 'N' END FROM s;
INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_Annotazioni, Tab_InCarico)
SELECT Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    strftime('%Y%m%d%H%M%S', '2025-05-11 08:00:00', '+' || (CAST(substr(Tab_NumeroProtocollo, 5) AS INTEGER) % 2592000) || ' seconds'),
    4, 'PERS', 'OPER8', 'Assegnazione', 'N'
FROM Tab_Protocollo WHERE Tab_NumeroProtocollo > '20250100000';
INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione, Tab_DataEffettivaAssegnazione)
SELECT i.Tab_Ente, i.Tab_TipoProtocollo, i.Tab_NumeroProtocollo, i.Tab_DataSerialeMov, d.ufficio, d.componente,
    1 + CAST(substr(i.Tab_NumeroProtocollo, 5) AS INTEGER) % 2, '2025-06-01 00:00:00'
FROM Tab_Iter_Documento AS i INNER JOIN dest AS d ON d.n = CAST(substr(i.Tab_NumeroProtocollo, 5) AS INTEGER) % 6
WHERE i.Tab_NumeroProtocollo > '20250100000';
INSERT INTO Tab_Iter_Trasmissioni (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_UfficioDestinatario, Tab_Componente)
SELECT Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente
FROM Tab_Iter_Destinatari WHERE Tab_NumeroProtocollo > '20250100000';
COMMIT;
ANALYZE;
)sql").arg(kConsegne).toUtf8();
        esegui(db, genera);
        sqlite3_close(db);
        return p;
    }();
    return percorso;
}

void sessione()
{
    clock::pin(QDateTime(QDate(2025, 6, 10), QTime(9, 30, 15)));
    core::gOperatore.Codice = QStringLiteral("OPER9");
    core::gOperatore.Ente = QStringLiteral("001");
    core::gOperatore.Dipartimento = QStringLiteral("PROT");
    core::gOperatore.Ufficio = QStringLiteral("UPROT");
    core::gOperatore.Livello = 9;
    core::gOperatore.AbilPrivacy = QStringLiteral("N");
    bench::serverGeneraleSu(database(), kProgId);
}

} // namespace bench_incarico

// "Esegui Ricerca" of the in-tray of a level-9 operator: the list of the 2000 highest
// numbers among the department's deliveries of the last 30 days.
static void BM_RiempiInCarico(benchmark::State& state)
{
    bench_incarico::sessione();
    auto f = ui::makeForm<workflow::FrmInCarico>();
    f->TxtDI->setText(QStringLiteral("11/05/2025"));
    f->TxtDF->setText(QStringLiteral("10/06/2025"));
    f->ChkProto->setValue(true);
    for (auto _ : state)
        f->Command1_Click();
    state.SetLabel("lines " + std::to_string(f->lswArrivo->listItems().count()));
}
BENCHMARK(BM_RiempiInCarico)->Unit(benchmark::kMillisecond);

// Bare SQLite: the same statement, translated once, prepared and stepped on a read-only
// connection opened for each run (as the data server opens the set for each call).
static void BM_IstruzioneNuda(benchmark::State& state)
{
    bench_incarico::sessione();
    const QString istruzione = workflow::istruzioneInCarico(core::gOperatore, true, QStringLiteral("20250511"),
                                                            QStringLiteral("20250610"));
    const QByteArray tradotta = bench::traduciPer(bench_incarico::database(), istruzione);
    if (qEnvironmentVariableIsSet("VELMO_STAMPA_SQL"))
        std::fprintf(stderr, "%s;\n", tradotta.constData());
    const int righe = bench::misuraNuda(state, bench_incarico::database(), tradotta);
    state.SetLabel("rows " + std::to_string(righe));
}
BENCHMARK(BM_IstruzioneNuda)->Unit(benchmark::kMillisecond);
