// Round trips of a small Elabora: to the in-process generic data server and to Cronaro,
// the history server program spoken to over its standard input and output. Each server
// is measured on an object kept across calls and on an object created and released for
// every call, as the client's loaders do.
//
// Baselines, measured in the same run: `bench_eco` (bench/servers/bench_eco.cpp), a program linking
// Qt Core only, served over the same automation channel with the same reply and no work;
// and a bare pipe ping-pong with `bench_eco --tubo` of frames of the same sizes as Cronaro's
// request and reply, with plain read and write calls on both sides.

#include "core/caricadati.h"
#include "historyserver/cronarop.h"
#include "platform/automation/registry.h"
#include "platform/automation/wire.h"
#include "servers/generic/servergenerale.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const QString Generale = QStringLiteral("BENCH.GENERALE");
const QString Eco = QStringLiteral("Bench.Eco");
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
        if (!velmo::automation::registerServer(velmo::historyserver::ProgIdCronaro, programma, &errore)
            || !velmo::automation::registerServer(Eco, QStringLiteral(VELMO_ECO), &errore))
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

// The server's own work without the channel: the same call on a CronaroP in this process.
void BM_CronaroP_InProcesso_Elabora100(benchmark::State& state)
{
    ambiente();
    velmo::historyserver::CronaroP server(ambiente().dir.filePath(QStringLiteral("bin/cronaro.ini")));
    velmo::Variant parametri = velmo::Variant::list({ambiente().archivio, Istruzione});
    for (auto _ : state) {
        const velmo::Variant r = server.Elabora(velmo::Variant::integer(100), parametri);
        controlla(state, r);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CronaroP_InProcesso_Elabora100)->Unit(benchmark::kMicrosecond)->UseRealTime();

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

// Baseline of the two above: a Qt Core program on the same channel, answering at once.
void BM_Eco_Elabora100(benchmark::State& state)
{
    elaboraSuOggetto(state, Eco, ambiente().archivio);
}
BENCHMARK(BM_Eco_Elabora100)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Eco_CreaElaboraRilascia100(benchmark::State& state)
{
    creaElaboraRilascia(state, Eco, ambiente().archivio);
}
BENCHMARK(BM_Eco_CreaElaboraRilascia100)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline of the kept object: the frames of Cronaro's call and reply through two pipes
// to a child process, and nothing else.
struct Tubo {
    explicit Tubo(uint32_t risposta)
    {
        int verso[2];
        int ritorno[2];
        if (::pipe(verso) != 0 || ::pipe(ritorno) != 0)
            throw std::runtime_error("pipe");
        posix_spawn_file_actions_t azioni;
        posix_spawn_file_actions_init(&azioni);
        posix_spawn_file_actions_adddup2(&azioni, verso[0], 0);
        posix_spawn_file_actions_adddup2(&azioni, ritorno[1], 1);
        posix_spawn_file_actions_addclose(&azioni, verso[1]);
        posix_spawn_file_actions_addclose(&azioni, ritorno[0]);
        const std::string dimensione = std::to_string(risposta);
        char* argv[] = {const_cast<char*>(VELMO_ECO), const_cast<char*>("--tubo"),
                        const_cast<char*>(dimensione.c_str()), nullptr};
        if (posix_spawn(&figlio, VELMO_ECO, &azioni, nullptr, argv, environ) != 0)
            throw std::runtime_error("posix_spawn");
        posix_spawn_file_actions_destroy(&azioni);
        ::close(verso[0]);
        ::close(ritorno[1]);
        scrivi = verso[1];
        leggi = ritorno[0];
    }
    ~Tubo()
    {
        ::close(scrivi);
        ::close(leggi);
        waitpid(figlio, nullptr, 0);
    }
    bool giro(const QByteArray& richiesta, QByteArray& risposta)
    {
        if (::write(scrivi, richiesta.constData(), static_cast<size_t>(richiesta.size())) != richiesta.size())
            return false;
        qsizetype letti = 0;
        while (letti < risposta.size()) {
            const ssize_t n = ::read(leggi, risposta.data() + letti, static_cast<size_t>(risposta.size() - letti));
            if (n <= 0)
                return false;
            letti += n;
        }
        return true;
    }
    pid_t figlio = 0;
    int scrivi = -1;
    int leggi = -1;
};

void BM_Tubo_PingPong(benchmark::State& state)
{
    using namespace velmo;
    // The frames Cronaro's call of code 100 sends and receives.
    automation::ObjectPtr cronaro = automation::createObject(historyserver::ProgIdCronaro);
    const Variant parametri = Variant::list({ambiente().archivio, Istruzione});
    const Variant r = cronaro->Elabora(Variant::integer(100), parametri);
    cronaro.reset();
    const QByteArray richiesta = automation::wire::frame(
        automation::wire::encodeMessage(automation::wire::Message::callRequest(Variant::integer(100), parametri)));
    const QByteArray rispostaCronaro = automation::wire::frame(
        automation::wire::encodeMessage(automation::wire::Message::ok(r)));
    Tubo tubo(static_cast<uint32_t>(rispostaCronaro.size() - 4));
    QByteArray risposta(rispostaCronaro.size(), Qt::Uninitialized);
    for (auto _ : state) {
        if (!tubo.giro(richiesta, risposta))
            state.SkipWithError("tubo rotto");
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["byte_richiesta"] = static_cast<double>(richiesta.size());
    state.counters["byte_risposta"] = static_cast<double>(risposta.size());
}
BENCHMARK(BM_Tubo_PingPong)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
