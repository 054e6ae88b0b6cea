// Start-up to the login window: each iteration starts the program as a process, on the demo
// databases and settings scripts/run prepares, and times it until it reports its login
// window painted (`--esci-dopo-login`). The baseline starts a bare Qt Widgets window the same
// way; a second one, the same window holding one label, has the font set-up that any text
// needs. All run on the offscreen platform. BM_AvvioATurni starts the three in turns within
// each iteration, so a change of the machine's load hits all; its counters: `rapporto` the
// program's time over the bare window's, `rapporto_etichetta` over the labelled window's,
// `etichetta_su_nuda` the labelled window's over the bare one's.
//
//   bench/shell/bench_avvio --benchmark_repetitions=3

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

const QString kSorgenti = QStringLiteral(VELMO_SORGENTI);

QByteArray leggi(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A demo database as scripts/run builds it: the schema, the demo rows and their further files.
bool creaDatabase(const QString& file, const QString& schema, const QString& demo)
{
    QByteArray testo = leggi(kSorgenti + QStringLiteral("/db/") + schema);
    const QDir cartellaDemo(kSorgenti + QStringLiteral("/db/demo"));
    testo += leggi(cartellaDemo.filePath(demo));
    const QString base = demo.chopped(4);
    for (const QString& altro : cartellaDemo.entryList({base + QStringLiteral("_*.sql")}, QDir::Files, QDir::Name))
        testo += leggi(cartellaDemo.filePath(altro));
    QProcess sql;
    sql.start(QStringLiteral(VELMO_SQL), {file});
    sql.write(testo);
    sql.closeWriteChannel();
    return sql.waitForFinished(-1) && sql.exitStatus() == QProcess::NormalExit && sql.exitCode() == 0;
}

// The program's folder: a link to the built program, its settings and the demo databases.
struct Installazione {
    QTemporaryDir cartella;
    QString programma;
    QString errore;

    Installazione()
    {
        const QDir d(cartella.path());
        d.mkpath(QStringLiteral("dati"));
        d.mkpath(QStringLiteral("temp"));
        programma = d.filePath(QStringLiteral("velmo"));
        std::error_code ec;
        // The program reads its settings beside its own file: a hard link, or a copy.
        std::filesystem::create_hard_link(VELMO_PROGRAMMA, programma.toStdString(), ec);
        if (ec)
            std::filesystem::copy_file(VELMO_PROGRAMMA, programma.toStdString(), ec);
        if (ec) {
            errore = QStringLiteral("cannot place the program");
            return;
        }
        // Its modules (opened on first use) beside it, as the build leaves them.
        const std::filesystem::path costruito = std::filesystem::path(VELMO_PROGRAMMA).parent_path();
        for (const auto& voce : std::filesystem::directory_iterator(costruito, ec)) {
            const std::string nome = voce.path().filename().string();
            if (nome.starts_with("velmo_") && voce.path().extension() == ".so") {
                const std::filesystem::path copia = std::filesystem::path(cartella.path().toStdString()) / nome;
                std::filesystem::create_hard_link(voce.path(), copia, ec);
                if (ec)
                    std::filesystem::copy_file(voce.path(), copia, ec);
            }
        }
        ec.clear();
        const QString dati = d.filePath(QStringLiteral("dati")) + u'/';
        if (!creaDatabase(dati + QStringLiteral("protocollo.db"), QStringLiteral("protocollo.sql"),
                          QStringLiteral("protocollo.sql"))
            || !creaDatabase(dati + QStringLiteral("tablocal.db"), QStringLiteral("tablocal.sql"),
                             QStringLiteral("tablocal.sql"))) {
            errore = QStringLiteral("cannot build the demo databases");
            return;
        }
        QFile ini(d.filePath(QStringLiteral("velmo.ini")));
        if (!ini.open(QIODevice::WriteOnly)) {
            errore = QStringLiteral("cannot write the settings");
            return;
        }
        ini.write(QStringLiteral("    PATHDB=%1\n"
                                 "    PROTOCOLLO=protocollo.db\n"
                                 "    TABLOCAL=tablocal.db\n"
                                 "    APPLTEMP=\\temp\\\n"
                                 "    LOG=ON\n"
                                 "    APPLTRACE=OFF\n"
                                 "    REPORT=%2/reports/\n"
                                 "    AUSL=Azienda Sanitaria Locale di Valdoria\n"
                                 "    SCADENZA-PASSWORD=3650\n"
                                 "    PORTA-COM=1\n"
                                 "    SERVERIMG=SERVER\n"
                                 "    COMPRESSO=0\n"
                                 "    VANTORO=Vantoro.Generale\n"
                                 "    TARVEN=Tarven.Protocollo\n"
                                 "    PELDRA=Peldra.Immagini\n"
                                 "    FENVOL=Fenvol.Posta\n"
                                 "    CRONARO=Cronaro.CronaroP\n")
                      .arg(dati, kSorgenti)
                      .toUtf8());
    }
};

Installazione& installazione()
{
    static Installazione i;
    return i;
}

// Starts the program and returns the seconds until its line appears on standard output, or
// a negative number when it ended without it.
double avviaFinoA(const QString& programma, const QStringList& argomenti, const QByteArray& riga)
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    const auto inizio = std::chrono::steady_clock::now();
    p.start(programma, argomenti);
    QByteArray uscita;
    double secondi = -1;
    while (p.waitForReadyRead(-1)) {
        uscita += p.readAllStandardOutput();
        if (uscita.contains(riga)) {
            secondi = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
            break;
        }
    }
    p.waitForFinished(-1);
    return secondi;
}

void misura(benchmark::State& state, const QString& programma, const QStringList& argomenti, const QByteArray& riga)
{
    for (auto _ : state) {
        const double secondi = avviaFinoA(programma, argomenti, riga);
        if (secondi < 0) {
            state.SkipWithError("the program ended without showing its window");
            return;
        }
        state.SetIterationTime(secondi);
    }
}

const QStringList kFinoAlLogin{QStringLiteral("--esci-dopo-login")};

// The program's folder, started once untimed; null (the benchmark skipped) when it fails.
Installazione* pronta(benchmark::State& state)
{
    Installazione& i = installazione();
    if (!i.errore.isEmpty()) {
        state.SkipWithError(qPrintable(i.errore));
        return nullptr;
    }
    // The first start makes what a first open of the register makes once (its word index).
    if (avviaFinoA(i.programma, kFinoAlLogin, "login window shown") < 0) {
        state.SkipWithError("the program ended without showing its login window");
        return nullptr;
    }
    return &i;
}

void BM_AvvioFinoAlLogin(benchmark::State& state)
{
    if (Installazione* i = pronta(state))
        misura(state, i->programma, kFinoAlLogin, "login window shown");
}
BENCHMARK(BM_AvvioFinoAlLogin)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_FinestraNuda(benchmark::State& state)
{
    misura(state, QStringLiteral(VELMO_FINESTRA_NUDA), {}, "window shown");
}
BENCHMARK(BM_FinestraNuda)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

const QStringList kConEtichetta{QStringLiteral("--etichetta")};

void BM_FinestraConEtichetta(benchmark::State& state)
{
    misura(state, QStringLiteral(VELMO_FINESTRA_NUDA), kConEtichetta, "window shown");
}
BENCHMARK(BM_FinestraConEtichetta)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The program and the two baselines in turns: the time is the program's, `nuda_ms` and
// `etichetta_ms` the baselines' means, the ratios of their sums as counters.
void BM_AvvioATurni(benchmark::State& state)
{
    Installazione* i = pronta(state);
    if (!i)
        return;
    double programma = 0, nuda = 0, etichetta = 0;
    for (auto _ : state) {
        const double n = avviaFinoA(QStringLiteral(VELMO_FINESTRA_NUDA), {}, "window shown");
        const double e = avviaFinoA(QStringLiteral(VELMO_FINESTRA_NUDA), kConEtichetta, "window shown");
        const double v = avviaFinoA(i->programma, kFinoAlLogin, "login window shown");
        if (n < 0 || e < 0 || v < 0) {
            state.SkipWithError("a program ended without showing its window");
            return;
        }
        nuda += n;
        etichetta += e;
        programma += v;
        state.SetIterationTime(v);
    }
    if (nuda > 0 && etichetta > 0) {
        const double volte = double(state.iterations());
        state.counters["nuda_ms"] = nuda * 1000.0 / volte;
        state.counters["etichetta_ms"] = etichetta * 1000.0 / volte;
        state.counters["rapporto"] = programma / nuda;
        state.counters["rapporto_etichetta"] = programma / etichetta;
        state.counters["etichetta_su_nuda"] = etichetta / nuda;
    }
}
BENCHMARK(BM_AvvioATurni)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
