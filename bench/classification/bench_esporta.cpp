// The export of 10,000 listed registrations to an .xlsx workbook: from the browser (one
// iter read per registration through the generic data server, then the sheet), and the
// sheet alone through the spreadsheet layer, against the same cells written by a bare
// libxlsxwriter loop and the same iter statements run bare through the engine layer.
#include "../registro/registro.h"

#include "classification/frmriepfascicoli.h"
#include "classification/registrazioni.h"
#include "classification/riepfascicoli_regole.h"
#include "core/caricadati.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/jet/jet.h"
#include "platform/jet/sql/translator.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/system/system.h"
#include "platform/ui/forms/mdihost.h"
#include "platform/ui/service_scripted.h"
#include "servers/generic/servergenerale.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QTemporaryDir>

#include <map>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

using namespace velmo;

namespace bench_esporta {

constexpr int kRighe = 10000;

// Creates the folder on first use and shares it among the databases, the log and the workbooks; it
// is deleted at exit.
QTemporaryDir& cartella()
{
    static QTemporaryDir c;
    return c;
}

// The demo database with 10,000 registrations filed in dossier 1 of class 02.01.01, each
// with a transmission to two offices (so three sheet lines every third one: the latest
// movement's recipients) or no iter at all.
QString generaDatabase(const QString& p, int righe)
{
    {
        sqlite3* db = bench::nuovoDatabase(p, QStringLiteral(VELMO_SOURCE_DIR), {"protocollo.sql", "demo/protocollo.sql"});
        // The municipalities' postal code, read by the listing, on a schema without it.
        sqlite3_exec(db, "ALTER TABLE Tab_Comuni ADD COLUMN Com_CAP TEXT(5) COLLATE ITALIANO", nullptr, nullptr, nullptr);
        // The single arg call fills %1 with the row count and leaves printf's %07d alone. For i =
        // 42 the row gets type E, number 20240000042, date 2024-02-12 and privacy S, as 42 is a
        // multiple of 7. The substr from position 5 turns the number back into 42, a multiple of
        // 3, so it also gets a movement with two recipients, RAG and PERS. The subject carries
        // quotation marks and an apostrophe.
        const QByteArray testo = QStringLiteral(R"(
BEGIN;
UPDATE Tab_Comuni SET Com_CAP = '09100' WHERE Com_Codcom = 'L000';
INSERT INTO Tab_Fascicoli (Tab_Ente, Tab_Titolo, Tab_Categoria, Tab_Classe, Tab_CodiceFascicolo, Tab_Descrizione, Tab_Apertura)
VALUES ('001', '02', '01', '01', 1, 'RICOVERI PROGRAMMATI', '2025-01-02 00:00:00');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_SedeRicezione,
    Tab_CodiceOpeReg, Tab_UfficioRegistrazione, Tab_Oggetto, Tab_Tipologia, Tab_Intestatario, Tab_SoggPrivacy, Tab_StatoProtocollo)
SELECT '001', CASE WHEN i % 2 = 0 THEN 'E' ELSE 'U' END, printf('2024%07d', i), date('2024-01-01', '+' || (i % 300) || ' days') || ' 00:00:00',
    'PROT', 'OPER9', 'UPROT', 'RICHIESTA "' || i || '" DI RICOVERO DELL''ASSISTITO', 'LET', 1 + i % 3,
    CASE WHEN i % 7 = 0 THEN 'S' ELSE 'N' END, 'A' FROM n;
INSERT INTO Tab_ProFascicoli (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Titolo, Tab_Categoria, Tab_Classe,
    Tab_CodiceFascicolo, Tab_Provenienza)
SELECT Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, '02', '01', '01', 1, 'P' FROM Tab_Protocollo
WHERE Tab_NumeroProtocollo LIKE '2024%';
INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, Tab_TipoMovimento,
    Tab_Ufficio, Tab_CodiceOpe)
SELECT Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, '20240601100000', 2, 'UPROT', 'OPER9' FROM Tab_Protocollo
WHERE Tab_NumeroProtocollo LIKE '2024%' AND CAST(substr(Tab_NumeroProtocollo, 5) AS INTEGER) % 3 = 0;
INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_UfficioDestinatario, Tab_Componente, Tab_DataEffettivaAssegnazione)
SELECT Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, u.c, 0, '2024-06-01 00:00:00'
FROM Tab_Iter_Documento, (SELECT 'RAG' AS c UNION ALL SELECT 'PERS') u WHERE Tab_NumeroProtocollo LIKE '2024%';
COMMIT;
)").arg(righe).toUtf8();
        char* errore = nullptr;
        // sqlite3_exec stops at the first statement that fails; qFatal then ends the program, so
        // nothing is measured on a half-filled register.
        if (sqlite3_exec(db, testo.constData(), nullptr, nullptr, &errore) != SQLITE_OK)
            qFatal("bench database: %s", errore);
        sqlite3_close(db);
    }
    return p;
}

// The register shared by the benchmarks that go through the window, generated once. BM_LetturaIter
// makes its own files instead.
QString database()
{
    static const QString path = generaDatabase(cartella().filePath(QStringLiteral("protocollo.db")), kRighe);
    return path;
}

// Installs the scripted dialogs once. installService takes ownership, so the plain pointer is
// taken before the move and stays usable only while that service remains installed.
ui::ScriptedService& dialoghi()
{
    static ui::ScriptedService* s = [] {
        auto nuovo = std::make_unique<ui::ScriptedService>();
        ui::ScriptedService* p = nuovo.get();
        ui::installService(std::move(nuovo));
        return p;
    }();
    return *s;
}

// Prepares the globals that the window and the data server work with. It has to run before the
// first browser() call, because opening the window and listing the class already read the
// database. Repeated calls set the same values again.
void sessione()
{
    core::gOperatore.Codice = QStringLiteral("OPER9");
    core::gOperatore.Ente = QStringLiteral("001");
    core::gOperatore.Dipartimento = QStringLiteral("PROT");
    core::gOperatore.Ufficio = QStringLiteral("UPROT");
    core::gOperatore.Livello = 9;
    core::gOperatore.AbilPrivacy = QStringLiteral("N");
    core::gConfig.CartellaLavoro = cartella().path() + QLatin1Char('/');
    core::gLog.FileLog = cartella().filePath(QStringLiteral("LogVelmo.D01"));
    // The second index selects the entry: 0 holds the database name, 1 its file. The name must
    // match the one passed to core::Caricadati further down.
    core::TabellaSet = Variant::array2(0, 8, 0, 1);
    core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
    core::TabellaSet(0, 1) = database();
    core::gSrvGenerale.ProgID = QStringLiteral("Bench.Generale");
    servers::registraServerGenerale(core::gSrvGenerale.ProgID);
    dialoghi();
}

// The browser with the class listed, kept for every benchmark of the run.
classification::FrmRiepFascicoli& browser()
{
    // Never destroyed: the window must not outlive the application object at exit.
    static QMdiArea* area = new QMdiArea;
    static ui::MdiHost* host = new ui::MdiHost(area);
    static classification::FrmRiepFascicoli* f = [] {
        // The forms must be registered first, since openChild finds the window by its name.
        classification::registraFormClassificazione();
        auto* form = dynamic_cast<classification::FrmRiepFascicoli*>(host->openChild(classification::NomeFrmRiepFascicoli));
        // The key joins title, category and class with bars, the same 02, 01, 01 under which
        // generaDatabase files its registrations.
        ui::TreeNode* n = form->TrwAlbero->nodes().item(QStringLiteral("02|01|01"));
        form->TrwAlbero->setSelectedItem(n);
        // Selecting the node from code is followed by a direct call of the click handler, which
        // fills LwNomi.
        form->TrwAlbero_NodeClick(n);
        return form;
    }();
    return *f;
}

// Copies the listed rows out of the window, so that the benchmarks without the window work on the
// same registrations. Needs sessione() to have run, as it may be the first to open the browser.
std::vector<classification::VoceElenco> voci()
{
    auto& f = browser();
    std::vector<classification::VoceElenco> out;
    // List items are numbered from 1 to count() inclusive.
    for (int i = 1; i <= f.LwNomi->listItems().count(); ++i) {
        const ui::ListItem* it = f.LwNomi->listItems().item(i);
        // The values are matched to VoceElenco's members by position, so a change in the list's
        // columns or in the order of those members must be repeated here.
        out.push_back({it->text(), it->subItem(1), it->subItem(2), it->subItem(3), it->subItem(4), it->subItem(5)});
    }
    return out;
}

} // namespace bench_esporta

// The button "Esporta in Excel" on the listed class: save dialog answered, one iter read
// per registration through the generic data server, the sheet filled and saved.
static void BM_EsportaDalBrowser(benchmark::State& state)
{
    using namespace bench_esporta;
    sessione();
    auto& f = browser();
    // After an error the benchmark library skips the timed loop, so a list of the wrong length
    // gives no figure.
    if (f.LwNomi->listItems().count() != kRighe)
        state.SkipWithError("class not listed");
    const QString file = cartella().filePath(QStringLiteral("browser.xlsx"));
    for (auto _ : state) {
        dialoghi().reset();
        // The answer must be queued before the click, because the handler opens the dialog modally
        // and does not return until it is closed.
        dialoghi().queueModal([&](QWidget& w) {
            auto& d = dynamic_cast<QFileDialog&>(w);
            d.selectFile(file);
            // accept is protected in QFileDialog, so it is called by name through the meta-object
            // system.
            QMetaObject::invokeMethod(&d, "accept");
        });
        f.CmdEsporta_Click();
        // Exactly one message, the completion one, counts as success; a different or additional
        // message marks the run as failed.
        if (dialoghi().messageTexts() != QStringList{classification::riepfascicoli::MsgCompletato})
            state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_EsportaDalBrowser)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same 10,000 iter statements run through the engine layer on a database opened once.
static void BM_LettureIterNude(benchmark::State& state)
{
    using namespace bench_esporta;
    sessione();
    // The list is read before the loop, so opening the window and filling it are not timed.
    const auto v = voci();
    jet::WorkspacePtr ws = jet::Engine::instance().createWorkspace(QStringLiteral("bench"), {}, {});
    jet::DatabasePtr db = ws->openDatabase(database(), false, true);
    for (auto _ : state) {
        for (const auto& voce : v) {
            jet::RecordsetPtr rs = db->openRecordset(classification::istruzioneIter(QStringLiteral("001"), voce.numero),
                                                     jet::RecordsetType::Snapshot);
            // Registrations whose number is not a multiple of 3 were given no movement, so an
            // empty recordset is normal here and its rows are not asked for.
            if (!rs->eof())
                benchmark::DoNotOptimize(rs->getRows(1000));
        }
    }
}
BENCHMARK(BM_LettureIterNude)->Unit(benchmark::kMillisecond)->Iterations(1);

// One iter read on an open database, on registers of 2,500, 10,000 and 40,000
// registrations: its cost must not grow with the register.
static void BM_LetturaIter(benchmark::State& state)
{
    using namespace bench_esporta;
    const int righe = static_cast<int>(state.range(0));
    // The library may call this function several times while it settles the iteration count;
    // keeping the path by size avoids generating the register again at each call.
    static std::map<int, QString> generati;
    QString& percorso = generati[righe];
    if (percorso.isEmpty())
        percorso = generaDatabase(cartella().filePath(QStringLiteral("registro%1.db").arg(righe)), righe);
    jet::WorkspacePtr ws = jet::Engine::instance().createWorkspace(QStringLiteral("bench"), {}, {});
    jet::DatabasePtr db = ws->openDatabase(percorso, false, true);
    // Steps through the groups of three in jumps of 7919. With 10,000 registrations, i = 0 reads
    // number 3; i = 1 gives 7919 % 3333 = 1253, so n = 3 * 1254 = 3762 and the number read is
    // 20240003762.
    int i = 0;
    for (auto _ : state) {
        // Every third registration has an iter: numbers spread over the whole register.
        const int n = 3 * (1 + (i++ * 7919) % (righe / 3));
        jet::RecordsetPtr rs = db->openRecordset(
            classification::istruzioneIter(QStringLiteral("001"), QStringLiteral("2024%1").arg(n, 7, 10, QLatin1Char('0'))),
            jet::RecordsetType::Snapshot);
        // Only multiples of 3 are asked for, and each of those was given an iter, so an empty
        // answer here is an error, unlike in BM_LettureIterNude.
        if (rs->eof())
            state.SkipWithError("no iter read");
        else
            benchmark::DoNotOptimize(rs->getRows(1000));
    }
    db->close();
}
BENCHMARK(BM_LetturaIter)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);

// The sheet alone through the spreadsheet layer: the list's items and their iter answers
// (read once beforehand) filled in and saved.
static void BM_FoglioDelLivello(benchmark::State& state)
{
    using namespace bench_esporta;
    sessione();
    const auto v = voci();
    std::map<QString, Variant> iter;
    // The answers are fetched through the data server ahead of the loop, so the timed part holds
    // no database work.
    for (const auto& voce : v)
        iter[voce.numero] = core::Caricadati(QStringLiteral("PROTOCOLLO"), classification::istruzioneIter(QStringLiteral("001"), voce.numero),
                                             core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto, 2);
    const QString file = cartella().filePath(QStringLiteral("livello.xlsx"));
    int righe = 0;
    for (auto _ : state) {
        spreadsheet::Workbook wb;
        // The function that answers each iter looks it up with at(), which throws for an unknown
        // number; the map was filled from the same v, so the listed numbers are there.
        classification::riempiFoglio(wb, QStringLiteral("Documenti appartenenti alla classe:"), QStringLiteral("02.01.01 - RICOVERI"), v,
                                     [&](const QString& n) { return iter.at(n); });
        righe = wb.rowCount();
        // saveAs answers a text, and one that is not empty is taken as a failure.
        if (!wb.saveAs(file).isEmpty())
            state.SkipWithError("save failed");
    }
    state.counters["righe"] = righe;
}
BENCHMARK(BM_FoglioDelLivello)->Unit(benchmark::kMillisecond);

// The same cells written by a bare libxlsxwriter loop: texts already in UTF-8, the
// dates already split, one format for the dates.
static void BM_LibxlsxwriterNudo(benchmark::State& state)
{
    using namespace bench_esporta;
    sessione();
    const auto v = voci();
    // A cell holds either a text or a date; the writing loop tests the date first.
    struct Cella {
        int riga, colonna;
        std::string testo;
        QDate data;
    };
    std::vector<Cella> celle;
    {
        std::map<QString, Variant> iter;
        for (const auto& voce : v)
            iter[voce.numero] = core::Caricadati(QStringLiteral("PROTOCOLLO"), classification::istruzioneIter(QStringLiteral("001"), voce.numero),
                                                 core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto, 2);
        celle.push_back({0, 0, "Documenti appartenenti alla classe:", {}});
        celle.push_back({1, 0, "02.01.01 - RICOVERI", {}});
        const QStringList titoli = classification::intestazioniFoglio();
        for (int c = 0; c < titoli.size(); ++c)
            celle.push_back({3, c, titoli.at(c).toStdString(), {}});
        // The two heading lines take rows 0 and 1, row 2 stays blank and the column titles are in
        // row 3, so registrations start at row 4.
        int r = 4;
        for (const auto& voce : v) {
            // The type decides the side of the sheet: for E the correspondent goes to columns 4
            // and 5 and the sender of the movement to 6; otherwise the correspondent goes to 6 and
            // 7 and the movement to 4.
            const bool e = voce.tipo == u"E";
            celle.push_back({r, 0, voce.tipo.toStdString(), {}});
            celle.push_back({r, 1, voce.numero.toStdString(), {}});
            celle.push_back({r, 2, {}, QDate::fromString(voce.data, QStringLiteral("dd/MM/yyyy"))});
            celle.push_back({r, 3, voce.oggetto.toStdString(), {}});
            celle.push_back({r, e ? 4 : 6, voce.corrispondente.toStdString(), {}});
            celle.push_back({r, e ? 5 : 7, voce.indirizzo.toStdString(), {}});
            const Variant& it = iter.at(voce.numero);
            // An answer that is not an array means no iter: the registration keeps its single
            // line, without the movement's columns.
            if (it.isArray()) {
                const int p = it.lbound(2);
                celle.push_back({r, e ? 6 : 4, (it.at(0, p).text() + QStringLiteral(" - ") + it.at(1, p).text()).toStdString(), {}});
                celle.push_back({r, 8, it.at(2, p).text().toStdString(), {}});
                celle.push_back({r, 9, it.at(3, p).text().toStdString(), {}});
                for (int j = p; j <= it.ubound(2); ++j) {
                    // The first recipient shares the registration's line and each further one
                    // opens a new line. Two recipients from row 4 fill rows 4 and 5, and the
                    // increment after the block puts the next registration on row 6.
                    if (j > p)
                        ++r;
                    celle.push_back({r, 10, it.at(4, j).text().toStdString(), {}});
                }
            }
            ++r;
        }
    }
    const QByteArray file = QFile::encodeName(cartella().filePath(QStringLiteral("nudo.xlsx")));
    for (auto _ : state) {
        // The workbook owns its sheet and format, and workbook_close frees them, so all three are
        // made anew in each pass.
        lxw_workbook* wb = workbook_new(file.constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Foglio1");
        lxw_format* fd = workbook_add_format(wb);
        format_set_num_format(fd, "dd/mm/yyyy");
        for (const Cella& c : celle) {
            if (c.data.isValid()) {
                lxw_datetime d{c.data.year(), c.data.month(), c.data.day(), 0, 0, 0};
                worksheet_write_datetime(ws, c.riga, c.colonna, &d, fd);
            } else if (!c.testo.empty()) {
                worksheet_write_string(ws, c.riga, c.colonna, c.testo.c_str(), nullptr);
            }
        }
        // libxlsxwriter assembles and writes the file in workbook_close, so the call belongs
        // inside the timed loop.
        if (workbook_close(wb) != LXW_NO_ERROR)
            state.SkipWithError("save failed");
    }
    // Counts the prepared cells, including those with an empty text, which the loop passes over.
    state.counters["celle"] = double(celle.size());
}
BENCHMARK(BM_LibxlsxwriterNudo)->Unit(benchmark::kMillisecond);
