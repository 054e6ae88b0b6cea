// Registrations per second through the protocol server (code 10) with 1 and with 8
// processes registering at once on one database file, against a baseline measured in
// the same run: the same rows (counter, register row, principal correspondent) written by
// the SQLite C API in one BEGIN IMMEDIATE transaction per registration, one process.
//
//   bench_protocollo [registrations]        (default 800; run by the target bench_protocollo_run)
//
// Every registration commits with the file's default synchronous setting, so the disk's
// sync time bounds all three figures; read them as ratios.

#include "core/caricadati.h"
#include "platform/automation/registry.h"
#include "platform/system/system.h"
#include "servers/protocollo/serverprotocollo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/jet/sql/translator.h"

#include <sqlite3.h>

#include <cstdio>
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
    return percorso;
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

// A registering process: prints the wall-clock milliseconds of its first and last call.
int figlio(const QString& percorso, int quanti, const QString& tipi)
{
    velmo::core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
    velmo::core::TabellaSet(0, 1) = percorso;
    const QString progId = QStringLiteral("Bench.Protocollo");
    velmo::servers::registraServerProtocollo(progId);
    const qint64 inizio = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < quanti; ++i) {
        const QString tipo = tipi.at(i % tipi.size());
        Variant p = Variant::list({QStringLiteral("A"),
                                   QStringLiteral("Tab_Ente='001' and Tab_TipoProtocollo='") + tipo
                                       + QStringLiteral("' and Tab_NumeroProtocollo=''"),
                                   record(tipo, i), QStringLiteral("OPER9"), Variant(QDate::currentDate()), Variant(),
                                   QStringLiteral("SI")});
        const Variant r = velmo::automation::createObject(progId)->Elabora(Variant::integer(10), p);
        if (r.at(0).number() != 0) {
            std::fprintf(stderr, "errore %s %s\n", qPrintable(r.at(0).text()), qPrintable(r.at(1).text()));
            return 1;
        }
    }
    std::printf("%lld %lld\n", static_cast<long long>(inizio), static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    return 0;
}

// Registrations per second of `processi` processes sharing `totale` registrations.
double conProcessi(const QTemporaryDir& dir, int processi, int totale)
{
    const QString percorso = nuovoArchivio(dir, QStringLiteral("processi%1.db").arg(processi));
    std::vector<std::unique_ptr<QProcess>> figli;
    for (int i = 0; i < processi; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--figlio"), percorso, QString::number(totale / processi),
                  i % 2 ? QStringLiteral("EU") : QStringLiteral("UE")});
        figli.push_back(std::move(p));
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
    const int attesi = totale / processi * processi;
    if (distinti != attesi || massimo != attesi)
        throw std::runtime_error("numerazione con doppioni o buchi");
    return attesi * 1000.0 / static_cast<double>(std::max(1LL, fine - inizio));
}

// The same rows through the C API, one transaction each.
double base(const QTemporaryDir& dir, int totale)
{
    const QString percorso = nuovoArchivio(dir, QStringLiteral("base.db"));
    sqlite3* db = nullptr;
    sqlite3_open(percorso.toUtf8().constData(), &db);
    velmo::jet::sql::registerFunctions(db); // the schema declares the engine's text order
    sqlite3_busy_timeout(db, 1000);
    sql(db, "INSERT INTO TAB_STARTPROTOCOLLO VALUES ('001', 2026, 0)");
    sqlite3_stmt *contatore, *massimo, *aggiorna, *protocollo, *destinatario;
    sqlite3_prepare_v2(db, "SELECT Tab_ProtocolloEntrata FROM TAB_STARTPROTOCOLLO WHERE Tab_CodiceEnte='001' "
                           "AND Tab_AnnoProtocollo=2026", -1, &contatore, nullptr);
    sqlite3_prepare_v2(db, "SELECT Max(Tab_NumeroProtocollo) FROM Tab_Protocollo WHERE Tab_Ente='001' AND "
                           "Tab_NumeroProtocollo>='20260000000' AND Tab_NumeroProtocollo<='20269999999'", -1, &massimo, nullptr);
    sqlite3_prepare_v2(db, "UPDATE TAB_STARTPROTOCOLLO SET Tab_ProtocolloEntrata=?1 WHERE Tab_CodiceEnte='001' "
                           "AND Tab_AnnoProtocollo=2026", -1, &aggiorna, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                           "Tab_DataRegistrazione, Tab_DataProtocollo, Tab_SedeRicezione, Tab_CodiceOpeReg, "
                           "Tab_UfficioRegistrazione, Tab_Oggetto, Tab_Tipologia, Tab_Intestatario, Tab_StatoProtocollo, "
                           "Tab_CodOper, Tab_SoggPrivacy, Tab_Stampato, Tab_OraProtocollo) VALUES ('001', ?1, ?2, "
                           "'2026-12-12 00:00:00', '2026-12-12 00:00:00', 'PROT', 'OPER9', 'UPROT', ?3, 'LET', 7, 'A', "
                           "'OPER9', 'N', 'N', '10:00:00')", -1, &protocollo, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO Tab_ProtocolloDestinatari VALUES ('001', ?1, ?2, 7, 'S', 'OPER9', "
                           "'2026-12-12 00:00:00')", -1, &destinatario, nullptr);
    const qint64 inizio = QDateTime::currentMSecsSinceEpoch();
    for (int i = 1; i <= totale; ++i) {
        const QByteArray numero = QStringLiteral("2026%1").arg(i, 7, 10, QLatin1Char('0')).toLatin1();
        const QByteArray oggetto = QStringLiteral("DOCUMENTO %1").arg(i).toLatin1();
        const char* tipo = i % 2 ? "E" : "U";
        sql(db, "BEGIN IMMEDIATE");
        for (sqlite3_stmt* s : {contatore, massimo}) {
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_bind_int(aggiorna, 1, i);
        sqlite3_step(aggiorna);
        sqlite3_reset(aggiorna);
        sqlite3_bind_text(protocollo, 1, tipo, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(protocollo, 2, numero.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(protocollo, 3, oggetto.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(protocollo) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(protocollo);
        sqlite3_bind_text(destinatario, 1, tipo, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(destinatario, 2, numero.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(destinatario);
        sqlite3_reset(destinatario);
        sql(db, "COMMIT");
    }
    const qint64 fine = QDateTime::currentMSecsSinceEpoch();
    for (sqlite3_stmt* s : {contatore, massimo, aggiorna, protocollo, destinatario})
        sqlite3_finalize(s);
    sqlite3_close(db);
    return totale * 1000.0 / static_cast<double>(std::max<qint64>(1, fine - inizio));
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
        const int totale = args.size() >= 2 ? std::max(8, args.at(1).toInt()) : 800;
        QTemporaryDir dir;
        const double b = base(dir, totale);
        const double uno = conProcessi(dir, 1, totale);
        const double otto = conProcessi(dir, 8, totale);
        std::printf("registrazioni: %d\n", totale);
        std::printf("base SQLite (1 processo):   %7.1f /s\n", b);
        std::printf("server, 1 processo:         %7.1f /s  (%.2f x base)\n", uno, uno / b);
        std::printf("server, 8 processi insieme: %7.1f /s  (%.2f x base)\n", otto, otto / b);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_protocollo: %s\n", e.what());
        return 1;
    }
}
