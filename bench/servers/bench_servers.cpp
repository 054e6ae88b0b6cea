// Round trips of a small Elabora: to the in-process generic data server and to Cronaro,
// the history server program spoken to over its standard input and output. Each server
// is measured on an object kept across calls and on an object created and released for
// every call, as the client's loaders do.

#include "core/caricadati.h"
#include "historyserver/cronarop.h"
#include "platform/automation/registry.h"
#include "servers/generic/servergenerale.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

const QString Generale = QStringLiteral("BENCH.GENERALE");
const QString Istruzione = QStringLiteral("SELECT Tab_Descrizione FROM Tab_TipoDocumento WHERE Tab_Codice = 'LET'");

void sql(const QString& file, const char* testo)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK
        || sqlite3_exec(db, testo, nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string errore = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(errore);
    }
    sqlite3_close(db);
}

// A database with one small table, the generic server registered on it, and a copy of
// Cronaro with its settings registered in a registry file of its own.
struct Ambiente {
    Ambiente()
    {
        static int argc = 1;
        static char nome[] = "bench_servers";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            app = std::make_unique<QCoreApplication>(argc, argv);

        archivio = dir.filePath(QStringLiteral("archivio.db"));
        sql(archivio, "PRAGMA journal_mode=WAL;"
                      "CREATE TABLE Tab_TipoDocumento (Tab_Codice TEXT COLLATE NOCASE PRIMARY KEY, "
                      "Tab_Descrizione TEXT COLLATE NOCASE);"
                      "INSERT INTO Tab_TipoDocumento VALUES ('DEL', 'Delibera'), ('FAT', 'Fattura'), "
                      "('LET', 'Lettera');");
        velmo::core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
        velmo::core::TabellaSet(0, 1) = archivio;
        velmo::servers::registraServerGenerale(Generale);

        const QString bin = dir.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        const QString programma = bin + QStringLiteral("/cronaro");
        QFile::copy(QStringLiteral(VELMO_CRONARO), programma);
        QFile::setPermissions(programma, QFile::permissions(programma) | QFileDevice::ExeOwner);
        QFile ini(bin + QStringLiteral("/cronaro.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("....APPLTEMP=\\lavoro\\\r\n....APPLTRACE=OFF\r\n");
        ini.close();
        velmo::automation::setRegistryFile(dir.filePath(QStringLiteral("automation.reg")));
        QString errore;
        if (!velmo::automation::registerServer(velmo::historyserver::ProgIdCronaro, programma, &errore))
            throw std::runtime_error(errore.toStdString());
    }

    std::unique_ptr<QCoreApplication> app;
    QTemporaryDir dir;
    QString archivio;
};

Ambiente& ambiente()
{
    static Ambiente a;
    return a;
}

void controlla(benchmark::State& state, const velmo::Variant& r)
{
    if (r.at(0).number() != 0 || r.at(2).at(0).text() != QLatin1String("Lettera"))
        state.SkipWithError("risposta inattesa");
}

void elaboraSuOggetto(benchmark::State& state, const QString& progId, const QString& archivio)
{
    ambiente();
    velmo::automation::ObjectPtr oggetto = velmo::automation::createObject(progId);
    const velmo::Variant parametri = velmo::Variant::list({archivio, Istruzione});
    for (auto _ : state) {
        const velmo::Variant r = oggetto->Elabora(velmo::Variant::integer(100), parametri);
        controlla(state, r);
    }
    state.SetItemsProcessed(state.iterations());
}

void creaElaboraRilascia(benchmark::State& state, const QString& progId, const QString& archivio)
{
    ambiente();
    const velmo::Variant parametri = velmo::Variant::list({archivio, Istruzione});
    for (auto _ : state) {
        velmo::automation::ObjectPtr oggetto = velmo::automation::createObject(progId);
        const velmo::Variant r = oggetto->Elabora(velmo::Variant::integer(100), parametri);
        oggetto.reset();
        controlla(state, r);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Generale_Elabora100(benchmark::State& state)
{
    elaboraSuOggetto(state, Generale, QStringLiteral("PROTOCOLLO"));
}
BENCHMARK(BM_Generale_Elabora100)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Generale_CreaElaboraRilascia100(benchmark::State& state)
{
    creaElaboraRilascia(state, Generale, QStringLiteral("PROTOCOLLO"));
}
BENCHMARK(BM_Generale_CreaElaboraRilascia100)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Cronaro_Elabora100(benchmark::State& state)
{
    elaboraSuOggetto(state, velmo::historyserver::ProgIdCronaro, ambiente().archivio);
}
BENCHMARK(BM_Cronaro_Elabora100)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The bare channel: reading the property "Errore" touches no database and no file.
void BM_Cronaro_LetturaProprieta(benchmark::State& state)
{
    ambiente();
    velmo::automation::ObjectPtr oggetto = velmo::automation::createObject(velmo::historyserver::ProgIdCronaro);
    for (auto _ : state) {
        if (oggetto->errore().number() != 0)
            state.SkipWithError("risposta inattesa");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Cronaro_LetturaProprieta)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Cronaro_CreaElaboraRilascia100(benchmark::State& state)
{
    creaElaboraRilascia(state, velmo::historyserver::ProgIdCronaro, ambiente().archivio);
}
BENCHMARK(BM_Cronaro_CreaElaboraRilascia100)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
