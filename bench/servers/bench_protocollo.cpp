// Registrations per second through the protocol server (code 10) with 1 and with 8
// processes registering at once on one database file, against baselines measured in the
// same run: the same rows (counter, register row, principal correspondent) written by the
// SQLite C API into the same schema (the subject's word index included) in one BEGIN
// IMMEDIATE transaction per registration (SQLite's own busy handler waiting for the lock),
// by 1 and by 8 processes, which take turns between the two ways in blocks. Also the size
// of the write-ahead log: the largest seen while the 8 server processes register, and
// what is left once they have ended.
//
//   bench_protocollo [registrations]        (default 800; run by the target bench_protocollo_run)
//
// Every registration commits with the file's default synchronous setting, so the disk's
// sync time bounds every figure; read them as ratios.
//
// With VELMO_PG_BENCH set to a connection text of a PostgreSQL server (a cluster started
// with scripts/pgcluster, say), the same figures with the central register there: the
// server's processes against the same rows written bare through libpq, one transaction
// each, the counter row locked by its UPDATE.

#include "core/caricadati.h"
#include "platform/automation/registry.h"
#include "platform/system/system.h"
#include "servers/protocollo/serverprotocollo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/jet/jet.h"
#include "platform/jet/sql/translator.h"

#include <QUuid>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <optional>
#include <stdexcept>

using velmo::Variant;

namespace {

void sql(sqlite3* db, const QByteArray& testo)
{
    if (sqlite3_exec(db, testo.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

QString nuovoArchivio(const QTemporaryDir& dir, const QString& nome)
{
    const QString percorso = dir.filePath(nome);
    QFile schema(QStringLiteral(VELMO_SCHEMA_PROTOCOLLO));
    if (!schema.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema mancante");
    sqlite3* db = nullptr;
    sqlite3_open(percorso.toUtf8().constData(), &db);
    velmo::jet::sql::registerFunctions(db); // the schema declares the engine's text order
    sql(db, "PRAGMA journal_mode=WAL;");
    sql(db, schema.readAll());
    sql(db, "INSERT INTO Tab_Enti (Ente_Codice) VALUES ('001');");
    sqlite3_close(db);
    // Opened once through the engine as the program's first writable open does (the
    // subject's word index and its triggers): the bare writers write into the same schema.
    auto ws = velmo::jet::Engine::instance().createWorkspace(QStringLiteral("bench"), {}, {});
    ws->openDatabase(percorso)->close();
    ws->close();
    return percorso;
}

// A schema of its own on the server with the protocol schema and one area; answers the
// connection text that opens it.
QString nuovoArchivioServer()
{
    const QString base = QString::fromUtf8(qgetenv("VELMO_PG_BENCH"));
    const QString nome = QStringLiteral("bench_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    PGconn* pg = PQconnectdb(base.toUtf8().constData());
    PQclear(PQexec(pg, ("CREATE SCHEMA " + nome).toUtf8().constData()));
    PQfinish(pg);
    QFile schema(QStringLiteral(VELMO_SCHEMA_PROTOCOLLO));
    if (!schema.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema mancante");
    const QString connessione = base + QStringLiteral(" options='-c search_path=%1'").arg(nome);
    velmo::jet::loadServerScript(connessione, QString::fromUtf8(schema.readAll()) + QStringLiteral(";INSERT INTO Tab_Enti (Ente_Codice) VALUES ('001');"));
    return connessione;
}

Variant record(const QString& tipo, int i)
{
    Variant r = Variant::array2(0, 32, 0, 1);
    const auto riga = [&](int n, const char* nome, const Variant& v) {
        r(n, 0) = QString::fromLatin1(nome);
        r(n, 1) = v;
    };
    riga(0, "Tab_TipoProtocollo", tipo);
    riga(2, "Tab_DataRegistrazione", QStringLiteral("12/12/2026"));
    riga(5, "Tab_SedeRicezione", QStringLiteral("PROT"));
    riga(6, "Tab_CodiceOpeReg", QStringLiteral("OPER9"));
    riga(7, "Tab_UfficioRegistrazione", QStringLiteral("UPROT"));
    riga(8, "Tab_Oggetto", QStringLiteral("DOCUMENTO %1").arg(i));
    riga(9, "Tab_Tipologia", QStringLiteral("LET"));
    riga(10, "Tab_Intestatario", 7);
    riga(23, "Tab_Ente", QStringLiteral("001"));
    riga(24, "Tab_CodOper", QStringLiteral("OPER9"));
    riga(28, "Tab_SoggPrivacy", QStringLiteral("N"));
    riga(32, "Tab_Stampato", QStringLiteral("N"));
    return r;
}

// One registration of type `tipo` through the server `progId` (code 10): the number it got
// in its year, or 0, with the reply on stderr, when it is refused.
int registraUna(const QString& progId, const QString& tipo, int i)
{
    Variant p = Variant::list({QStringLiteral("A"),
                               QStringLiteral("Tab_Ente='001' and Tab_TipoProtocollo='") + tipo
                                   + QStringLiteral("' and Tab_NumeroProtocollo=''"),
                               record(tipo, i), QStringLiteral("OPER9"), Variant(QDate::currentDate()), Variant(),
                               QStringLiteral("SI")});
    const Variant r = velmo::automation::createObject(progId)->Elabora(Variant::integer(10), p);
    if (r.at(0).number() != 0) {
        std::fprintf(stderr, "errore %s %s\n", qPrintable(r.at(0).text()), qPrintable(r.at(1).text()));
        return 0;
    }
    return r.at(2).text().mid(4).toInt();
}

// A process started by conProcessiServer tells it is ready, then waits for its parent's
// word: all the processes start registering together, none while others still start up.
void attendiIlVia()
{
    std::printf("pronto\n");
    std::fflush(stdout);
    char riga[16];
    if (!std::fgets(riga, sizeof riga, stdin))
        throw std::runtime_error("nessun via");
}

// A registering process: prints the wall-clock milliseconds of its first and last call.
int figlio(const QString& percorso, int quanti, const QString& tipi)
{
    velmo::core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
    velmo::core::TabellaSet(0, 1) = percorso;
    const QString progId = QStringLiteral("Bench.Protocollo");
    velmo::servers::registraServerProtocollo(progId);
    attendiIlVia();
    const qint64 inizio = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < quanti; ++i) {
        if (!registraUna(progId, tipi.at(i % tipi.size()), i))
            return 1;
    }
    const qint64 fine = QDateTime::currentMSecsSinceEpoch();
    velmo::servers::protocollo::chiudiArchivio(); // as the program does when it ends
    std::printf("%lld %lld\n", static_cast<long long>(inizio), static_cast<long long>(fine));
    return 0;
}

int figlioNudo(const QString& percorso, int quanti, int primo);

// Throws unless the file holds `attesi` registrations numbered 1 to `attesi`.
void controllaNumerazione(const QString& percorso, int attesi)
{
    sqlite3* db = nullptr;
    sqlite3_open(percorso.toUtf8().constData(), &db);
    velmo::jet::sql::registerFunctions(db); // the schema declares the engine's text order
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT Count(DISTINCT Tab_NumeroProtocollo), Max(substr(Tab_NumeroProtocollo, 5) + 0) "
                           "FROM Tab_Protocollo", -1, &s, nullptr);
    sqlite3_step(s);
    const int distinti = sqlite3_column_int(s, 0), massimo = sqlite3_column_int(s, 1);
    sqlite3_finalize(s);
    sqlite3_close(db);
    if (distinti != attesi || massimo != attesi)
        throw std::runtime_error("numerazione con doppioni o buchi");
}

struct Misura {
    double alSecondo = 0;
    qint64 logMassimo = 0; // bytes
    qint64 logFinale = 0;
    long long registrazioni = 0;
    long long millisecondi = 0;
};

int figlioOttoATurno(const QString& nudo, const QString& server);

// `processi` processes registering at once, bare and through the server, each on its own
// file: every process keeps both open and the processes take turns together between the
// two in windows of `finestra` milliseconds (bare then server, then server then bare, ...),
// so that the disk's sync time, which changes several-fold within a minute here, weighs
// on both alike, until each way has made `totale` registrations. A window counts the
// registrations committed before its end, with all the processes contending for the lock
// throughout: counting a fixed number each instead would time the last ones running alone
// while the lock waits for a sleeping writer. Each way times its own opens. Answers
// {bare, server}; the log sizes are those of each way's file (largest while its windows
// run, left once the processes end).
std::pair<Misura, Misura> conProcessiATurno(const QTemporaryDir& dir, int processi, int totale, int finestra)
{
    const QString file[2] = {nuovoArchivio(dir, QStringLiteral("nudi%1.db").arg(processi)),
                             nuovoArchivio(dir, QStringLiteral("processi%1.db").arg(processi))};
    std::vector<std::unique_ptr<QProcess>> figli;
    for (int i = 0; i < processi; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--otto-a-turno"), file[0], file[1]});
        figli.push_back(std::move(p));
    }
    const auto fallito = [](QProcess& p) {
        return std::runtime_error("processo fallito: " + p.readAllStandardError().toStdString());
    };
    Misura m[2]; // bare, server
    long long registrate[2] = {0, 0}; // registrations in each file: its last number
    for (int turno = 0; m[0].registrazioni < totale || m[1].registrazioni < totale; ++turno) {
        for (int k = 0; k < 2; ++k) {
            const int via = (k == 0) == (turno % 2 == 0) ? 0 : 1;
            const QString log = file[via] + QStringLiteral("-wal");
            const qint64 inizio = QDateTime::currentMSecsSinceEpoch();
            for (auto& p : figli)
                p->write(QStringLiteral("%1 %2\n").arg(via).arg(inizio + finestra).toUtf8());
            for (auto& p : figli) {
                while (!p->canReadLine()) {
                    if (p->state() == QProcess::NotRunning)
                        throw fallito(*p);
                    p->waitForReadyRead(20);
                    m[via].logMassimo = std::max(m[via].logMassimo, QFileInfo(log).size());
                }
                const QList<QByteArray> risposta = p->readLine().trimmed().split(' ');
                if (risposta.size() != 3 || risposta.at(0) != "ok")
                    throw fallito(*p);
                m[via].registrazioni += risposta.at(1).toLongLong();
                registrate[via] = std::max(registrate[via], risposta.at(2).toLongLong());
            }
            m[via].millisecondi += finestra;
        }
    }
    for (auto& p : figli) {
        p->closeWriteChannel();
        p->waitForFinished(-1);
        if (p->exitCode() != 0)
            throw fallito(*p);
    }
    for (int via = 0; via < 2; ++via) {
        controllaNumerazione(file[via], static_cast<int>(registrate[via]));
        m[via].logFinale = QFileInfo(file[via] + QStringLiteral("-wal")).size();
        m[via].alSecondo = m[via].registrazioni * 1000.0 / static_cast<double>(std::max(1LL, m[via].millisecondi));
    }
    return {m[0], m[1]};
}

// Registrations per second of one process, through the server and bare, each on its own
// file: one process takes turns between the two in blocks of `blocco` registrations (bare
// then server, then server then bare, ...), so that the disk's changing latency hits both
// alike; each keeps its file open throughout and times its own open. Answers {bare, server}.
std::pair<double, double> unProcessoATurno(const QTemporaryDir& dir, int totale, int blocco)
{
    const QString nudo = nuovoArchivio(dir, QStringLiteral("nudo1.db")), server = nuovoArchivio(dir, QStringLiteral("processi1.db"));
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--a-turno"), nudo, server, QString::number(totale), QString::number(blocco)});
    p.waitForFinished(-1);
    const QStringList t = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    if (p.exitCode() != 0 || t.size() != 2)
        throw std::runtime_error(p.readAllStandardError().toStdString());
    controllaNumerazione(nudo, totale);
    controllaNumerazione(server, totale);
    return {totale * 1e9 / t.at(0).toDouble(), totale * 1e9 / t.at(1).toDouble()};
}

int figlioATurno(const QString& nudo, const QString& server, int quanti, int blocco);

// The same rows through the C API, one BEGIN IMMEDIATE transaction each, numbered from
// the counter as the server does.
class ScrittoreNudo {
public:
    explicit ScrittoreNudo(const QString& percorso)
    {
        sqlite3_open(percorso.toUtf8().constData(), &db_);
        velmo::jet::sql::registerFunctions(db_); // the schema declares the engine's text order
        sqlite3_busy_timeout(db_, 30000);
        sql(db_, "INSERT OR IGNORE INTO TAB_STARTPROTOCOLLO VALUES ('001', 2026, 0)");
        const auto prepara = [&](const char* testo) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db_, testo, -1, &s, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db_));
            return s;
        };
        contatore_ = prepara("SELECT Tab_ProtocolloEntrata FROM TAB_STARTPROTOCOLLO WHERE Tab_CodiceEnte='001' "
                             "AND Tab_AnnoProtocollo=2026");
        massimo_ = prepara("SELECT Max(Tab_NumeroProtocollo) FROM Tab_Protocollo WHERE Tab_Ente='001' AND "
                           "Tab_NumeroProtocollo>='20260000000' AND Tab_NumeroProtocollo<='20269999999'");
        aggiorna_ = prepara("UPDATE TAB_STARTPROTOCOLLO SET Tab_ProtocolloEntrata=?1 WHERE Tab_CodiceEnte='001' "
                            "AND Tab_AnnoProtocollo=2026");
        protocollo_ = prepara("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                              "Tab_DataRegistrazione, Tab_DataProtocollo, Tab_SedeRicezione, Tab_CodiceOpeReg, "
                              "Tab_UfficioRegistrazione, Tab_Oggetto, Tab_Tipologia, Tab_Intestatario, Tab_StatoProtocollo, "
                              "Tab_CodOper, Tab_SoggPrivacy, Tab_Stampato, Tab_OraProtocollo) VALUES ('001', ?1, ?2, "
                              "'2026-12-12 00:00:00', '2026-12-12 00:00:00', 'PROT', 'OPER9', 'UPROT', ?3, 'LET', 7, 'A', "
                              "'OPER9', 'N', 'N', '10:00:00')");
        destinatario_ = prepara("INSERT INTO Tab_ProtocolloDestinatari VALUES ('001', ?1, ?2, 7, 'S', 'OPER9', "
                                "'2026-12-12 00:00:00')");
    }
    ~ScrittoreNudo()
    {
        for (sqlite3_stmt* s : {contatore_, massimo_, aggiorna_, protocollo_, destinatario_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    // Answers the number the registration got.
    int registra(int i)
    {
        const QByteArray oggetto = QStringLiteral("DOCUMENTO %1").arg(i).toLatin1();
        const char* tipo = i % 2 ? "E" : "U";
        sql(db_, "BEGIN IMMEDIATE");
        sqlite3_step(contatore_);
        const int numero = sqlite3_column_int(contatore_, 0) + 1;
        sqlite3_reset(contatore_);
        sqlite3_step(massimo_);
        sqlite3_reset(massimo_);
        const QByteArray testo = QStringLiteral("2026%1").arg(numero, 7, 10, QLatin1Char('0')).toLatin1();
        sqlite3_bind_int(aggiorna_, 1, numero);
        sqlite3_step(aggiorna_);
        sqlite3_reset(aggiorna_);
        sqlite3_bind_text(protocollo_, 1, tipo, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(protocollo_, 2, testo.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(protocollo_, 3, oggetto.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(protocollo_) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(protocollo_);
        sqlite3_bind_text(destinatario_, 1, tipo, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(destinatario_, 2, testo.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(destinatario_);
        sqlite3_reset(destinatario_);
        sql(db_, "COMMIT");
        return numero;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt *contatore_ = nullptr, *massimo_ = nullptr, *aggiorna_ = nullptr, *protocollo_ = nullptr,
                 *destinatario_ = nullptr;
};

// The same rows through libpq, one transaction each: the counter row raised by an UPDATE
// that locks it, the register row and its principal correspondent. In two round trips, as
// the protocol server makes them: BEGIN with the counter and the register's highest number
// (libpq's pipeline mode), then the writes with the COMMIT.
class ScrittoreNudoServer {
public:
    explicit ScrittoreNudoServer(const QString& connessione) : pg_(PQconnectdb(connessione.toUtf8().constData()))
    {
        if (PQstatus(pg_) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(pg_));
        PQclear(PQexec(pg_, "INSERT INTO tab_startprotocollo (tab_codiceente, tab_annoprotocollo, tab_protocolloentrata) "
                            "VALUES ('001', 2026, 0) ON CONFLICT DO NOTHING"));
    }
    ~ScrittoreNudoServer() { PQfinish(pg_); }

    void registra(int i)
    {
        const QByteArray oggetto = QStringLiteral("DOCUMENTO %1").arg(i).toLatin1();
        const QByteArray tipo = i % 2 ? "E" : "U";
        invia("BEGIN", {});
        invia("UPDATE tab_startprotocollo SET tab_protocolloentrata = tab_protocolloentrata + 1 "
              "WHERE tab_codiceente = '001' AND tab_annoprotocollo = 2026 RETURNING tab_protocolloentrata", {});
        invia("SELECT max(tab_numeroprotocollo) FROM tab_protocollo WHERE tab_ente = '001' AND "
              "tab_numeroprotocollo >= '20260000000' AND tab_numeroprotocollo <= '20269999999'", {});
        const std::vector<QByteArray> prime = risposte();
        const int numero = prime.at(1).toInt();
        const QByteArray testo = QStringLiteral("2026%1").arg(numero, 7, 10, QLatin1Char('0')).toLatin1();
        invia("INSERT INTO tab_protocollo (tab_ente, tab_tipoprotocollo, tab_numeroprotocollo, tab_dataregistrazione, "
              "tab_dataprotocollo, tab_sedericezione, tab_codiceopereg, tab_ufficioregistrazione, tab_oggetto, tab_tipologia, "
              "tab_intestatario, tab_statoprotocollo, tab_codoper, tab_soggprivacy, tab_stampato, tab_oraprotocollo) VALUES "
              "('001', $1, $2, '2026-12-12 00:00:00', '2026-12-12 00:00:00', 'PROT', 'OPER9', 'UPROT', $3, 'LET', 7, 'A', "
              "'OPER9', 'N', 'N', '10:00:00')", {tipo, testo, oggetto});
        invia("INSERT INTO tab_protocollodestinatari VALUES ('001', $1, $2, 7, 'S', 'OPER9', '2026-12-12 00:00:00')", {tipo, testo});
        invia("COMMIT", {});
        risposte();
    }

private:
    // A statement sent without waiting for its answer.
    void invia(const char* testo, const std::vector<QByteArray>& valori)
    {
        if (!PQenterPipelineMode(pg_))
            throw std::runtime_error(PQerrorMessage(pg_));
        std::vector<const char*> v;
        for (const QByteArray& b : valori)
            v.push_back(b.constData());
        if (!PQsendQueryParams(pg_, testo, int(v.size()), nullptr, v.data(), nullptr, nullptr, 0))
            throw std::runtime_error(PQerrorMessage(pg_));
    }

    // The answers of the statements sent: the first value of each (empty when it has none);
    // throws the first failure.
    std::vector<QByteArray> risposte()
    {
        PQpipelineSync(pg_);
        std::vector<QByteArray> valori;
        std::string errore;
        for (;;) {
            PGresult* r = PQgetResult(pg_);
            if (!r) {
                if (PQstatus(pg_) != CONNECTION_OK)
                    throw std::runtime_error(PQerrorMessage(pg_));
                continue; // the end of one statement's answers
            }
            const ExecStatusType s = PQresultStatus(r);
            if (s == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                break;
            }
            if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && errore.empty())
                errore = PQresultErrorMessage(r);
            valori.push_back(s == PGRES_TUPLES_OK && PQntuples(r) > 0 ? QByteArray(PQgetvalue(r, 0, 0)) : QByteArray());
            PQclear(r);
        }
        PQexitPipelineMode(pg_);
        if (!errore.empty())
            throw std::runtime_error(errore);
        return valori;
    }

    PGconn* pg_;
};

int figlioNudoServer(const QString& connessione, int quanti, int primo)
{
    attendiIlVia();
    const qint64 inizio = QDateTime::currentMSecsSinceEpoch(); // its connection timed, as the server's first call opens its own
    ScrittoreNudoServer s(connessione);
    for (int i = 0; i < quanti; ++i)
        s.registra(primo + i);
    std::printf("%lld %lld\n", static_cast<long long>(inizio), static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    return 0;
}

// Registrations per second on the server, through the protocol server or bare: the
// processes start up, then register together from their parent's word on.
double conProcessiServer(int processi, int totale, bool nudi)
{
    const QString connessione = nuovoArchivioServer();
    std::vector<std::unique_ptr<QProcess>> figli;
    for (int i = 0; i < processi; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QCoreApplication::applicationFilePath(),
                 {nudi ? QStringLiteral("--nudo-server") : QStringLiteral("--figlio"), connessione, QString::number(totale / processi),
                  nudi ? QString::number(i * (totale / processi)) : i % 2 ? QStringLiteral("EU") : QStringLiteral("UE")});
        figli.push_back(std::move(p));
    }
    for (auto& p : figli) {
        while (!p->canReadLine() && p->state() != QProcess::NotRunning)
            p->waitForReadyRead(100);
        if (p->readLine().trimmed() != "pronto")
            throw std::runtime_error("processo fallito: " + p->readAllStandardError().toStdString());
    }
    for (auto& p : figli) {
        p->write("via\n");
        p->closeWriteChannel();
    }
    long long inizio = -1, fine = 0;
    for (auto& p : figli) {
        p->waitForFinished(-1);
        const QStringList t = QString::fromUtf8(p->readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        if (p->exitCode() != 0 || t.size() != 2)
            throw std::runtime_error(p->readAllStandardError().toStdString());
        inizio = inizio < 0 ? t.at(0).toLongLong() : std::min(inizio, t.at(0).toLongLong());
        fine = std::max(fine, t.at(1).toLongLong());
    }
    PGconn* pg = PQconnectdb(connessione.toUtf8().constData());
    PQsetNoticeProcessor(pg, [](void*, const char*) {}, nullptr);
    PGresult* r = PQexec(pg, "SELECT count(DISTINCT tab_numeroprotocollo), max(substr(tab_numeroprotocollo, 5)::int) FROM tab_protocollo");
    const int distinti = std::atoi(PQgetvalue(r, 0, 0)), massimo = std::atoi(PQgetvalue(r, 0, 1));
    PQclear(r);
    PQclear(PQexec(pg, "DROP SCHEMA " + QByteArray(connessione.section(QStringLiteral("search_path="), 1).chopped(1).toUtf8()) + " CASCADE"));
    PQfinish(pg);
    const int attesi = totale / processi * processi;
    if (distinti != attesi || massimo != attesi)
        throw std::runtime_error("numerazione con doppioni o buchi sul server");
    return attesi * 1000.0 / static_cast<double>(std::max(1LL, fine - inizio));
}

// A bare registering process: prints the wall-clock milliseconds of its first and last one.
int figlioNudo(const QString& percorso, int quanti, int primo)
{
    const qint64 inizio = QDateTime::currentMSecsSinceEpoch(); // its open timed, as the server's first call is
    ScrittoreNudo s(percorso);
    for (int i = 0; i < quanti; ++i)
        s.registra(primo + i);
    std::printf("%lld %lld\n", static_cast<long long>(inizio), static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    return 0;
}

// The child of unProcessoATurno: prints the nanoseconds spent bare and through the server.
int figlioATurno(const QString& nudo, const QString& server, int quanti, int blocco)
{
    velmo::core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
    velmo::core::TabellaSet(0, 1) = server;
    const QString progId = QStringLiteral("Bench.Protocollo");
    velmo::servers::registraServerProtocollo(progId);
    std::optional<ScrittoreNudo> scrittore;
    qint64 tempo[2] = {0, 0}; // bare, server
    for (int primo = 0, turno = 0; primo < quanti; primo += blocco, ++turno) {
        const int fine = std::min(quanti, primo + blocco);
        for (int k = 0; k < 2; ++k) {
            const bool bare = (k == 0) == (turno % 2 == 0);
            QElapsedTimer t;
            t.start();
            for (int i = primo; i < fine; ++i) {
                if (bare) {
                    if (!scrittore)
                        scrittore.emplace(nudo);
                    scrittore->registra(i);
                } else if (!registraUna(progId, i % 2 ? QStringLiteral("E") : QStringLiteral("U"), i)) {
                    return 1;
                }
            }
            tempo[bare ? 0 : 1] += t.nsecsElapsed();
        }
    }
    velmo::servers::protocollo::chiudiArchivio();
    std::printf("%lld %lld\n", static_cast<long long>(tempo[0]), static_cast<long long>(tempo[1]));
    return 0;
}

// A process of conProcessiATurno: for each line "way end" from its parent (way 0 bare, 1 the
// server, end in milliseconds since the epoch) it registers that way until the end has
// passed, then answers "ok", how many of its registrations committed before the end and
// the last number it got.
int figlioOttoATurno(const QString& nudo, const QString& server)
{
    velmo::core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
    velmo::core::TabellaSet(0, 1) = server;
    const QString progId = QStringLiteral("Bench.Protocollo");
    velmo::servers::registraServerProtocollo(progId);
    std::optional<ScrittoreNudo> scrittore;
    char riga[128];
    int via = 0, i = 0;
    long long fine = 0, ultimo[2] = {0, 0}; // the last number of each file
    while (std::fgets(riga, sizeof riga, stdin) && std::sscanf(riga, "%d %lld", &via, &fine) == 2) {
        long long entro = 0;
        while (QDateTime::currentMSecsSinceEpoch() < fine) {
            if (via == 0) {
                if (!scrittore)
                    scrittore.emplace(nudo);
                ultimo[0] = std::max<long long>(ultimo[0], scrittore->registra(i));
            } else {
                const int numero = registraUna(progId, i % 2 ? QStringLiteral("E") : QStringLiteral("U"), i);
                if (numero == 0)
                    return 1;
                ultimo[1] = std::max<long long>(ultimo[1], numero);
            }
            ++i;
            if (QDateTime::currentMSecsSinceEpoch() < fine)
                ++entro;
        }
        std::printf("ok %lld %lld\n", entro, ultimo[via == 0 ? 0 : 1]);
        std::fflush(stdout);
    }
    scrittore.reset();
    velmo::servers::protocollo::chiudiArchivio();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    velmo::system::pinLocalTimeZone();
    const QStringList args = app.arguments();
    try {
        if (args.size() >= 5 && args.at(1) == QLatin1String("--figlio"))
            return figlio(args.at(2), args.at(3).toInt(), args.at(4));
        if (args.size() >= 6 && args.at(1) == QLatin1String("--a-turno"))
            return figlioATurno(args.at(2), args.at(3), args.at(4).toInt(), args.at(5).toInt());
        if (args.size() >= 4 && args.at(1) == QLatin1String("--otto-a-turno"))
            return figlioOttoATurno(args.at(2), args.at(3));
        if (args.size() >= 5 && args.at(1) == QLatin1String("--nudo"))
            return figlioNudo(args.at(2), args.at(3).toInt(), args.at(4).toInt());
        if (args.size() >= 5 && args.at(1) == QLatin1String("--nudo-server"))
            return figlioNudoServer(args.at(2), args.at(3).toInt(), args.at(4).toInt());
        const int totale = args.size() >= 2 ? std::max(8, args.at(1).toInt()) : 800;
        QTemporaryDir dir;
        if (args.size() >= 3 && args.at(1) == QLatin1String("--archivio")) { // an empty archive to profile a child on
            QFile::copy(nuovoArchivio(dir, QStringLiteral("archivio.db")), args.at(2));
            return 0;
        }
        const auto [nudo1, uno] = unProcessoATurno(dir, totale, 50);
        const auto [nudi8, otto] = conProcessiATurno(dir, 8, totale, 500);
        std::printf("registrazioni: %d\n", totale);
        std::printf("nudo, 1 processo:           %7.1f /s\n", nudo1);
        std::printf("server, 1 processo:         %7.1f /s  (%.2f x nudo)\n", uno, uno / nudo1);
        std::printf("nudo, 8 processi insieme:   %7.1f /s\n", nudi8.alSecondo);
        std::printf("server, 8 processi insieme: %7.1f /s  (%.2f x nudo)\n", otto.alSecondo, otto.alSecondo / nudi8.alSecondo);
        std::printf("log, 8 processi del server: %.1f MB al massimo, %.1f MB alla fine (nudi: %.1f / %.1f MB)\n",
                    otto.logMassimo / 1048576.0, otto.logFinale / 1048576.0, nudi8.logMassimo / 1048576.0,
                    nudi8.logFinale / 1048576.0);
        if (!qgetenv("VELMO_PG_BENCH").isEmpty()) {
            const double sNudo1 = conProcessiServer(1, totale, true);
            const double sUno = conProcessiServer(1, totale, false);
            const double sNudi8 = conProcessiServer(8, totale, true);
            const double sOtto = conProcessiServer(8, totale, false);
            std::printf("PostgreSQL, nudo, 1 processo:           %7.1f /s\n", sNudo1);
            std::printf("PostgreSQL, server, 1 processo:         %7.1f /s  (%.2f x nudo)\n", sUno, sUno / sNudo1);
            std::printf("PostgreSQL, nudo, 8 processi insieme:   %7.1f /s\n", sNudi8);
            std::printf("PostgreSQL, server, 8 processi insieme: %7.1f /s  (%.2f x nudo)\n", sOtto, sOtto / sNudi8);
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_protocollo: %s\n", e.what());
        return 1;
    }
}
