// The definitive print of a year of 200,000 registrations (a third outgoing with two
// recipients), from "Avvia Stampa Definitiva" to the preview's first page (the register
// through the protocol server, staged row by row in Tab_Report, the report run), and its
// export to CD with a 50,000-row address book (four files written, code 9 marking the
// year), each against a bare insert of the same rows in one transaction on SQLite.
//
// The register is generated once per run in a temporary folder.
#include "../registro/registro.h"

#include "core/caricadati.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/automation/registry.h"
#include "platform/jet/jet.h"
#include "platform/jet/sql/translator.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/ui/service_scripted.h"
#include "platform/variant/vb.h"
#include "reports/frmstampe.h"
#include "reports/frmstamparegistro.h"
#include "reports/registro.h"
#include "servers/generic/servergenerale.h"
#include "servers/protocollo/serverprotocollo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace velmo;

namespace bench_registro_generale {

constexpr int kRegistrazioni = 200000;
constexpr int kRubrica = 50000;
const QString kGenerale = QStringLiteral("Bench.Generale");
const QString kProtocollo = QStringLiteral("Bench.Protocollo");

QTemporaryDir& cartella()
{
    static QTemporaryDir c;
    if (qEnvironmentVariableIsSet("VELMO_TIENI_REGISTRO"))
        c.setAutoRemove(false);
    return c;
}

using bench::esegui;

QByteArray file(const char* nome)
{
    return bench::fileDb(QStringLiteral(VELMO_SOURCE_DIR), nome);
}

sqlite3* apri(const QString& p)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(p).constData(), &db);
    jet::sql::registerFunctions(db); // the schema declares the engine's text order
    return db;
}

QString crea(const QString& nome, const char* schema, const QByteArray& righe)
{
    const QString p = cartella().filePath(nome);
    QFile::remove(p);
    sqlite3* db = apri(p);
    esegui(db, "PRAGMA journal_mode=WAL");
    esegui(db, file(schema));
    if (!righe.isEmpty())
        esegui(db, righe);
    sqlite3_close(db);
    return p;
}

int conta(const QString& p, const char* sql)
{
    sqlite3* db = apri(p);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_step(st);
    const int n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

const QString& protocollo()
{
    static const QString p = crea(QStringLiteral("protocollo.db"), "protocollo.sql", file("demo/protocollo.sql") + QStringLiteral(R"sql(
BEGIN;
WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %2)
INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Domicilio, Tab_NumeroCivico,
    Tab_ComuneUbicazione, Tab_CodOper, Tab_DatOper)
SELECT 1000 + i, '001', 'CORRISPONDENTE NUMERO ' || i, 'VIA DEL CORSO', CAST(i % 200 AS TEXT), 'L000', 'OPER9',
    '2024-01-02 00:00:00' FROM s;
WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1)
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataRegistrazione,
    Tab_DataProtocollo, Tab_DataRicezione, Tab_SedeRicezione, Tab_CodiceOpeReg, Tab_UfficioRegistrazione, Tab_Oggetto,
    Tab_Tipologia, Tab_Intestatario, Tab_StatoProtocollo, Tab_SoggPrivacy, Tab_Stampato, Tab_CodOper, Tab_DatOper)
SELECT '001', CASE WHEN i % 3 = 0 THEN 'U' ELSE 'E' END, printf('2024%07d', i),
    date('2024-01-01', '+' || (i * 365 / (%1 + 1)) || ' days') || ' 00:00:00',
    date('2024-01-01', '+' || (i * 365 / (%1 + 1)) || ' days') || ' 00:00:00',
    CASE WHEN i % 3 = 0 THEN NULL ELSE date('2024-01-01', '+' || (i * 365 / (%1 + 1)) || ' days') || ' 00:00:00' END,
    'PROT', 'OPER9', 'UPROT', 'OGGETTO DEL DOCUMENTO NUMERO ' || i, 'LET', 1001 + i % %2, 'A', 'N', 'N', 'OPER9',
    '2024-06-01 10:15:00' FROM s;
INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest, Tab_principale)
SELECT Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Intestatario, 'S' FROM Tab_Protocollo
WHERE Tab_NumeroProtocollo LIKE '2024%';
INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest, Tab_principale)
SELECT Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, 1000 + (Tab_Intestatario + 7) % %2 + 1, 'N' FROM Tab_Protocollo
WHERE Tab_NumeroProtocollo LIKE '2024%' AND Tab_TipoProtocollo = 'U';
UPDATE Tab_Protocollo SET Tab_Stampato = 'N' WHERE Tab_Stampato = 'M';
COMMIT;
ANALYZE;
)sql").arg(kRegistrazioni).arg(kRubrica).toUtf8());
    return p;
}

ui::ScriptedService* scripted = nullptr;

void sessione()
{
    static bool fatto = false;
    if (fatto)
        return;
    fatto = true;
    clock::pin(QDateTime(QDate(2025, 6, 10), QTime(9, 30, 15)));
    auto s = std::make_unique<ui::ScriptedService>();
    scripted = s.get();
    ui::installService(std::move(s));
    system::setProgramFolder(cartella().path());
    QDir().mkpath(cartella().filePath(QStringLiteral("documenti/appoggio")));
    core::gOperatore.Codice = QStringLiteral("OPER9");
    core::gOperatore.Ente = QStringLiteral("001");
    core::gOperatore.Livello = 9;
    core::gOperatore.AbilPrivacy = QStringLiteral("S");
    core::gSessione.DenominazioneEnte = QStringLiteral("AZIENDA SANITARIA DI VALDORIA");
    core::gConfig.Report = QStringLiteral(VELMO_SOURCE_DIR "/reports/");
    core::gConfig.PathTabLocal = crea(QStringLiteral("tablocal.db"), "tablocal.sql", {});
    bench::serverGeneraleSu(protocollo(), kGenerale);
    servers::registraServerProtocollo(kProtocollo);
    core::gSrvProtocollo.ProgID = kProtocollo;
}

reports::FrmStampaRegistro& form()
{
    static auto f = [] {
        sessione();
        auto f = ui::makeForm<reports::FrmStampaRegistro>();
        f->setParametriForm();
        f->AvviaRicerca_Click();
        return f;
    }();
    return *f;
}

void azzeraMarche(const char* marca)
{
    sqlite3* db = apri(protocollo());
    esegui(db, QByteArray("UPDATE Tab_Protocollo SET Tab_Stampato = '") + marca + "' WHERE Tab_NumeroProtocollo LIKE '2024%'");
    sqlite3_close(db);
}

// A bare copy of `tabelle` from `da` into a fresh database of `schema`, in one transaction.
void copiaNuda(const QString& da, const char* schema, const std::vector<QByteArray>& istruzioni)
{
    const QString p = crea(QStringLiteral("nuda.db"), schema, {});
    sqlite3* db = apri(p);
    esegui(db, "ATTACH DATABASE '" + QFile::encodeName(da) + "' AS da");
    esegui(db, "BEGIN");
    for (const QByteArray& i : istruzioni)
        esegui(db, i);
    esegui(db, "COMMIT");
    sqlite3_close(db);
}

} // namespace bench_registro_generale

using namespace bench_registro_generale;

// "Avvia Stampa Definitiva" over the listed year: code 503, the staging pass, the report
// run to its preview (pages painted), the 'S' marking through the generic data server.
static void BM_StampaDefinitiva(benchmark::State& state)
{
    auto& f = form();
    for (auto _ : state) {
        scripted->reset();
        scripted->queueModal([](QWidget&) {});
        f.btnStampa_Click();
        if (f.Label4->text() != reports::ListaStampata)
            state.SkipWithError(("not marked printed: " + scripted->messageTexts().join(u'|')).toStdString().c_str());
    }
    const int righe = conta(core::gConfig.PathTabLocal, "SELECT count(*) FROM Tab_Report");
    state.SetLabel(("staged rows " + QString::number(righe) + ", pages " + QString::number(f.CrReport.pageCount())
                    + ", listed " + QString::number(f.LwProtocolli->listItems().count()) + ", " + f.Label4->text())
                       .toStdString());
}
BENCHMARK(BM_StampaDefinitiva)->Unit(benchmark::kMillisecond)->Iterations(2);

// The part of it that is the register's pass alone: code 503 and the staging (one
// prepared insert per set of columns, values bound).
static void BM_PassoRegistro(benchmark::State& state)
{
    auto& f = form();
    for (auto _ : state) {
        if (!reports::CaricaRegistro(reports::richiestaDefinitiva(QDate(2004, 1, 1), QDate(2025, 6, 9), f.lblNumInizio->text()),
                                     f.LblDataInizio->text(), f.DataFine->value(), core::gSessione.DenominazioneEnte))
            state.SkipWithError("pass failed");
    }
}
BENCHMARK(BM_PassoRegistro)->Unit(benchmark::kMillisecond)->Iterations(2);

// The staged rows of the print inserted bare into a fresh staging table in one transaction.
static void BM_StampaNuda(benchmark::State& state)
{
    form();
    for (auto _ : state)
        copiaNuda(core::gConfig.PathTabLocal, "tablocal.sql",
                  {"INSERT INTO Tab_Report (Rep_Campo01, Rep_Campo02, Rep_Campo03, Rep_Campo04, Rep_Campo05, Rep_Campo06, "
                   "Rep_Campo07, Rep_Campo08, Rep_Campo09, Rep_Campo10, Rep_Campo11, Rep_Campo12, Rep_Campo13, Rep_Campo14, "
                   "Rep_Campo15) SELECT Rep_Campo01, Rep_Campo02, Rep_Campo03, Rep_Campo04, Rep_Campo05, Rep_Campo06, "
                   "Rep_Campo07, Rep_Campo08, Rep_Campo09, Rep_Campo10, Rep_Campo11, Rep_Campo12, Rep_Campo13, Rep_Campo14, "
                   "Rep_Campo15 FROM da.Tab_Report"});
}
BENCHMARK(BM_StampaNuda)->Unit(benchmark::kMillisecond)->Iterations(2);

// The floor of the pass as plain SQLite work, in two parts. The reads of code 503 (the
// year's registrations, the recipients, the address book), every cell taken as the text a
// Qt program holds, and the staging as a bare loop: one prepared insert of the staged
// rows' fifteen columns per row, texts bound, in one transaction on a fresh table.
static void BM_LetturaNuda503(benchmark::State& state)
{
    form();
    const char* letture[] = {
        "SELECT Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_DataRicezione, Tab_Oggetto, "
        "Tab_SoggPrivacy, Tab_StatoProtocollo, Tab_Intestatario, Tab_Tipologia, Tab_SedeRicezione, "
        "Tab_UfficioRegistrazione FROM Tab_Protocollo WHERE Tab_Ente = '001' AND (Tab_Stampato IS NULL OR "
        "Tab_Stampato IN ('N', 'S')) AND Tab_NumeroProtocollo > '20040000000' AND Tab_DataProtocollo < '2025-06-10' "
        "ORDER BY Tab_NumeroProtocollo, Tab_TipoProtocollo",
        "SELECT Tab_NumeroProtocollo, Tab_MittDest FROM Tab_ProtocolloDestinatari WHERE Tab_TipoProtocollo = 'U' AND "
        "Tab_Ente = '001' AND Tab_NumeroProtocollo > '20040000000' ORDER BY Tab_NumeroProtocollo, Tab_principale DESC, "
        "Tab_MittDest",
        "SELECT Tab_Identificativo, Tab_Denominazione, Tab_Domicilio, Tab_NumeroCivico, Tab_ComuneUbicazione FROM "
        "Tab_Rubrica WHERE Tab_EnteRubrica = '001'"};
    for (auto _ : state) {
        sqlite3* db = apri(protocollo());
        size_t celle = 0;
        for (const char* sql : letture) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            std::vector<QString> righe;
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const auto* t = static_cast<const char16_t*>(sqlite3_column_text16(st, c));
                    righe.emplace_back(reinterpret_cast<const QChar*>(t), sqlite3_column_bytes16(st, c) / 2);
                }
            }
            sqlite3_finalize(st);
            celle += righe.size();
        }
        sqlite3_close(db);
        state.counters["celle"] = static_cast<double>(celle);
    }
}
BENCHMARK(BM_LetturaNuda503)->Unit(benchmark::kMillisecond)->Iterations(2);

static void BM_StagingNudo(benchmark::State& state)
{
    form();
    std::vector<QString> valori;
    int righe = 0;
    {
        sqlite3* db = apri(core::gConfig.PathTabLocal);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT Rep_Campo01, Rep_Campo02, Rep_Campo03, Rep_Campo04, Rep_Campo05, Rep_Campo06, "
                           "Rep_Campo07, Rep_Campo08, Rep_Campo09, Rep_Campo10, Rep_Campo11, Rep_Campo12, Rep_Campo13, "
                           "Rep_Campo14, Rep_Campo15 FROM Tab_Report ORDER BY ID",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 15; ++c)
                valori.emplace_back(reinterpret_cast<const QChar*>(sqlite3_column_text16(st, c)),
                                    sqlite3_column_bytes16(st, c) / 2);
            ++righe;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    for (auto _ : state) {
        const QString p = crea(QStringLiteral("nuda.db"), "tablocal.sql", {});
        sqlite3* db = apri(p);
        esegui(db, "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO Tab_Report (Rep_Campo01, Rep_Campo02, Rep_Campo03, Rep_Campo04, Rep_Campo05, "
                           "Rep_Campo06, Rep_Campo07, Rep_Campo08, Rep_Campo09, Rep_Campo10, Rep_Campo11, Rep_Campo12, "
                           "Rep_Campo13, Rep_Campo14, Rep_Campo15) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                           -1, &st, nullptr);
        for (int r = 0; r < righe; ++r) {
            for (int c = 0; c < 15; ++c) {
                const QByteArray t = valori[size_t(r) * 15 + size_t(c)].toUtf8();
                sqlite3_bind_text(st, c + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        esegui(db, "COMMIT");
        sqlite3_close(db);
    }
    state.counters["righe"] = righe;
}
BENCHMARK(BM_StagingNudo)->Unit(benchmark::kMillisecond)->Iterations(2);

// "Avvia Stampa" of the periodic prints with the general register chosen: the annual
// register of 2024 through the protocol server, staged, run to its preview.
static void BM_RegistroAnnuale(benchmark::State& state)
{
    form();
    static auto f = [] {
        auto f = ui::makeForm<reports::FrmStampe>();
        f->optRegGen->setValue(true);
        f->DataInizio->setValue(Variant(QDateTime(QDate(2024, 3, 1), QTime(0, 0))));
        f->DataFine->setValue(Variant(QDateTime(QDate(2024, 3, 31), QTime(0, 0))));
        return f;
    }();
    for (auto _ : state) {
        scripted->reset();
        scripted->queueModal([](QWidget&) {});
        f->Inoltra_Click();
        if (!scripted->messageTexts().isEmpty())
            state.SkipWithError(scripted->messageTexts().join(u'|').toStdString().c_str());
    }
    const int righe = conta(core::gConfig.PathTabLocal, "SELECT count(*) FROM Tab_Report");
    state.SetLabel(("staged rows " + QString::number(righe) + ", pages " + QString::number(f->CrReport.pageCount())).toStdString());
}
BENCHMARK(BM_RegistroAnnuale)->Unit(benchmark::kMillisecond)->Iterations(2);

// "Scarica dati su CD" after the print: the four files and the 'M' marking of the year.
static void BM_ScaricoCD(benchmark::State& state)
{
    auto& f = form();
    for (auto _ : state) {
        state.PauseTiming();
        azzeraMarche("S");
        f.lblNumInizio->setText(QStringLiteral("20040000000"));
        f.Label4->setText(reports::ListaStampata);
        scripted->reset();
        state.ResumeTiming();
        f.btnMasterizz_Click();
    }
    state.SetLabel(f.lblStato->text().toStdString());
}
BENCHMARK(BM_ScaricoCD)->Unit(benchmark::kMillisecond)->Iterations(2);

// The exported rows (registrations, address book, recipients) inserted bare into a fresh
// register in one transaction.
static void BM_ScaricoNudo(benchmark::State& state)
{
    form();
    for (auto _ : state)
        copiaNuda(protocollo(), "protocollo.sql",
                  {"INSERT INTO Tab_Protocollo SELECT * FROM da.Tab_Protocollo",
                   "INSERT INTO Tab_Rubrica SELECT * FROM da.Tab_Rubrica WHERE Tab_EnteRubrica = '001'",
                   "INSERT INTO Tab_ProtocolloDestinatari SELECT * FROM da.Tab_ProtocolloDestinatari"});
}
BENCHMARK(BM_ScaricoNudo)->Unit(benchmark::kMillisecond)->Iterations(2);

// The protocol server's part of the pass alone: code 503 answering the year's rows.
static void BM_Codice503(benchmark::State& state)
{
    auto& f = form();
    for (auto _ : state) {
        auto server = automation::createObject(core::gSrvProtocollo.ProgID);
        Variant parametri =
            reports::richiestaDefinitiva(QDate(2004, 1, 1), QDate(2025, 6, 9), f.lblNumInizio->text()).parametri();
        benchmark::DoNotOptimize(server->Elabora(Variant::integer(reports::OP_LEGGI_REGISTRO), parametri));
    }
}
BENCHMARK(BM_Codice503)->Unit(benchmark::kMillisecond)->Iterations(2);
