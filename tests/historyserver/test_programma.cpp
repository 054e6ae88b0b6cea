// Cronaro as Velmo meets it: a program registered in the automation registry, started by
// the client's CreaOggettoOle, spoken to through Elabora, ended when released.

#include "storico_fixture.h"

#include "core/caricadati.h"
#include "historyserver/fileimmagine.h"
#include "platform/automation/remote.h"
#include "servers/letture/letture.h"

#include <QDeadlineTimer>
#include <QThread>

#include <csignal>
#include <map>

using namespace velmo;
using namespace velmo::core;
using velmo::test::StoricoFixture;
using velmo::test::querySql;

namespace programma_test {

// Drives the real program through the calls a client makes and compares its answers with the
// archive and image files on disk. Tests install a copy in the fixture's own registry, let
// CreaOggettoOle or the query functions start it, and send numbered requests through the object in
// gSrvStorico. Releasing that object ends the process, so log lines and unchanged files are
// checked after the reset. Two tests kill one side with a signal and look at what the other does.
// The byte array built here is the expected content of an image, indexed from 0.
Variant byteDelFile(const QString& path)
{
    const QByteArray b = velmo::test::readFile(path);
    Variant v = Variant::array1(0, static_cast<int>(b.size()) - 1);
    for (qsizetype i = 0; i < b.size(); ++i)
        v(static_cast<int>(i)) = Variant::byte(static_cast<uint8_t>(b.at(i)));
    return v;
}

} // namespace programma_test

class CronaroProgram : public StoricoFixture {
protected:
    // Needs a live object in gSrvStorico.Oggetto, so CreaOggettoOle must have succeeded. Elabora
    // wants a variable it can change, hence the named list; changes to it are dropped. The code
    // travels as a 16-bit integer, and the largest used here, 30000, fits below 32767.
    Variant elabora(int codice, std::initializer_list<Variant> parametri)
    {
        Variant p = Variant::list(parametri);
        return gSrvStorico.Oggetto->Elabora(Variant::integer(static_cast<int16_t>(codice)), p);
    }
};

TEST_F(CronaroProgram, RegistersAndUnregistersItself)
{
    const QString programma = installa();
    // The lookup ignores case: the identifier is all lower case here, unlike the registered one.
    EXPECT_EQ(automation::registeredProgram(QStringLiteral("cronaro.cronarop")), QFileInfo(programma).absoluteFilePath());
    // esegui hands the child the test's registry file through its environment, so this removes the
    // entry that installa made there.
    EXPECT_EQ(esegui(programma, {QStringLiteral("--unregister")}), 0);
    EXPECT_TRUE(automation::registeredProgram(historyserver::ProgIdCronaro).isEmpty());
    EXPECT_FALSE(CreaOggettoOle(historyserver::ProgIdCronaro, gSrvStorico.Oggetto));
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(CronaroProgram, AnswersTheClientFromStartToRelease)
{
    installa();
    ASSERT_TRUE(CreaOggettoOle(gSrvStorico.ProgID, gSrvStorico.Oggetto));
    auto* remoto = dynamic_cast<automation::RemoteObject*>(gSrvStorico.Oggetto.get());
    ASSERT_NE(remoto, nullptr) << "a program of its own, not an object in the client";
    // Noted now, because the object that knows it is gone when the process is checked.
    const qint64 pid = remoto->processId();
    ASSERT_GT(pid, 0);

    Variant r = elabora(2, {"PC01"});
    EXPECT_EQ(r.at(0).number(), 0);

    const QString tutti = QStringLiteral("SELECT Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_Oggetto FROM Tab_Protocollo "
                                         "ORDER BY Tab_NumeroProtocollo");
    // Request 110 indexes its data by field and then by row, both from 0: 1, 0 is the date of the
    // first row and 2, 2 the subject of the third.
    r = elabora(110, {archivio, tutti});
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(r.at(2).ubound(2), 2);
    EXPECT_EQ(r.at(2).at(1, 0), Variant(QDateTime(QDate(2003, 2, 14), QTime(0, 0))));
    EXPECT_EQ(r.at(2).at(2, 2).text(), QStringLiteral("Fattura n. 12 dell'anno 2003"));

    r = elabora(100, {archivio, "SELECT Tab_Oggetto, Tab_SoggPrivacy FROM Tab_Protocollo WHERE Tab_NumeroProtocollo "
                                "= '20030000004' AND Tab_TipoProtocollo = 'u'"});
    ASSERT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(r.at(2), Variant::list({"Risposta alla richiesta di autorizzazione", "S"}));
    r = elabora(100, {archivio, "SELECT Tab_Oggetto FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '19990000001'"});
    EXPECT_EQ(r.at(0).number(), servers::NessunaRiga);

    // Request 101 returns two arrays, the field names at 2 and the values at 3, and its values are
    // laid out differently from those of request 110: position 1, 0 held a date there and holds a
    // protocol number here.
    r = elabora(101, {archivio, tutti});
    ASSERT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(r.at(2).at(2, 0).text(), QStringLiteral("Tab_Oggetto"));
    EXPECT_EQ(r.at(3).at(1, 0).text(), QStringLiteral("20030000003"));

    // The condition 1=0 yields no row, so the three descriptions must come from the statement
    // itself. For a field, position 0 is the name, 2 the type and 3 the name with its table, which
    // shows the source in a join.
    r = elabora(102, {archivio, "SELECT Tab_Protocollo.Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_Pagina FROM Tab_Protocollo "
                                "INNER JOIN Tab_Immagini ON Tab_Immagini.Tab_NumeroProtocollo = "
                                "Tab_Protocollo.Tab_NumeroProtocollo WHERE 1=0"});
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    const Variant& campi = r.at(2);
    ASSERT_EQ(campi.ubound(1), 2) << "a description per field, even without rows";
    EXPECT_EQ(campi.at(0, 0).text(), QStringLiteral("Tab_NumeroProtocollo"));
    EXPECT_EQ(campi.at(0, 1), Variant::lng(11));
    EXPECT_EQ(campi.at(1, 2), Variant::lng(static_cast<int>(jet::FieldType::Date)));
    EXPECT_EQ(campi.at(2, 2), Variant::lng(static_cast<int>(jet::FieldType::Integer)));
    EXPECT_EQ(campi.at(2, 3).text().toLower(), QStringLiteral("tab_immagini.tab_pagina"));

    r = elabora(30000, {"2003\\00120030000003_2.tif"});
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(r.at(2), programma_test::byteDelFile(immagini + QStringLiteral("/2003/00120030000003_2.tif")));

    r = elabora(30000, {"../riservato.txt"});
    EXPECT_EQ(r.at(0).number(), historyserver::NomeNonAmmesso);
    EXPECT_TRUE(r.at(2).isEmpty());

    r = elabora(120, {Variant(), Variant(), "Tab_Protocollo", "C", "Tab_Ente = '001'", Variant(), true, archivio});
    EXPECT_EQ(r.at(0).number(), servers::CodiceNonGestito);
    // Read straight from the archive, around the server, to show that the refused request had no
    // effect either.
    EXPECT_EQ(querySql(archivio, QStringLiteral("SELECT COUNT(*) FROM Tab_Protocollo")), QStringLiteral("3"));

    gSrvStorico.Oggetto.reset();
    // Signal 0 delivers nothing and just tests whether the process exists. A child that has ended
    // but was not waited for still counts as existing, so the release must collect it too.
    EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0) << "the program ends with its object";

    // The server is another process and goes by the real date, not by the test's clock. The local
    // name hides the method, hence this->.
    const QString giorno = this->giorno(QDate::currentDate());
    const QStringList log = righeLavoro(QStringLiteral("LogStorico.D") + giorno);
    ASSERT_GE(log.size(), 3) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.at(0).endsWith(QStringLiteral("  PC01.Connessione.Connessione al processo n. ") + QString::number(pid)))
        << log.at(0).toStdString();
    EXPECT_TRUE(log.filter(QStringLiteral("PC01.Elabora.Richiesta 30000 - Errore 75 - Nome di file non ammesso")).size() == 1)
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.filter(QStringLiteral("PC01.Elabora.Richiesta 120 - Errore 438")).size() == 1);
    EXPECT_TRUE(log.filter(QStringLiteral("Richiesta 100 - Errore")).isEmpty()) << "no row is not a failure";

    const QStringList trace = righeLavoro(QStringLiteral("TrcStorico.D") + giorno);
    ASSERT_FALSE(trace.isEmpty());
    EXPECT_TRUE(trace.at(0).contains(QStringLiteral("  .Class_Initialize.Avvio del server, processo n. ")))
        << "before the connection the identity is empty";
    EXPECT_EQ(trace.filter(QStringLiteral("  PC01.Elabora.Richiesta 110")).size(), 1);
    // The same statement went out twice, with requests 110 and 101.
    EXPECT_EQ(trace.filter(QStringLiteral("  PC01.Elabora.") + archivio + QStringLiteral(" : ") + tutti).size(), 2);
    EXPECT_EQ(trace.filter(QStringLiteral("  PC01.Elabora.fine 30000 esito 75")).size(), 1);
}

TEST_F(CronaroProgram, TheClientsSetQueriesTakeAPathInPlaceOfTheSet)
{
    installa();
    // No CreaOggettoOle comes first: the function creates the object from the ProgID, and the
    // pointer is empty again afterwards.
    const Variant r = Caricadati(archivio, QStringLiteral("SELECT Tab_Pagina, Tab_NomeFile FROM Tab_Immagini ORDER BY Tab_Pagina"),
                                 gSrvStorico.ProgID, gSrvStorico.Oggetto, 2);
    ASSERT_TRUE(r.isArray()) << r.text().toStdString();
    EXPECT_EQ(r.at(1, 1).text(), QStringLiteral("2003\\00120030000003_2.tif"));
    EXPECT_FALSE(gSrvStorico.Oggetto);

    const Variant v = CaricaVettore(archivio, QStringLiteral("SELECT Tab_Ente, Tab_Oggetto FROM Tab_Protocollo WHERE "
                                                             "Tab_Oggetto Like '*Fattura*'"),
                                    0, 2, archivio, gSrvStorico.ProgID, gSrvStorico.Oggetto);
    EXPECT_EQ(v, Variant::list({"001", "Fattura n. 12 dell'anno 2003"}));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CronaroProgram, ItsDatabasesAreOpenedReadOnly)
{
    installa();
    ASSERT_TRUE(CreaOggettoOle(gSrvStorico.ProgID, gSrvStorico.Oggetto));
    for (const char* sql : {"DELETE FROM Tab_Protocollo", "UPDATE Tab_Protocollo SET Tab_Oggetto = 'x'"}) {
        SCOPED_TRACE(sql);
        for (int codice : {100, 101, 102, 110})
            EXPECT_NE(elabora(codice, {archivio, sql}).at(0).number(), 0);
    }
    gSrvStorico.Oggetto.reset();
    // One count covers both statements: a delete would lower it, and an update to x would take
    // rows out of the condition.
    EXPECT_EQ(querySql(archivio, QStringLiteral("SELECT COUNT(*) FROM Tab_Protocollo WHERE Tab_Oggetto <> 'x'")),
              QStringLiteral("3"));
}

TEST_F(CronaroProgram, AKilledServerIsAnErrorForTheCaller)
{
    installa();
    ASSERT_TRUE(CreaOggettoOle(gSrvStorico.ProgID, gSrvStorico.Oggetto));
    const qint64 pid = dynamic_cast<automation::RemoteObject&>(*gSrvStorico.Oggetto).processId();
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);

    // The client finds the object it holds and calls it, as after any creation.
    const Variant r = Caricadati(archivio, QStringLiteral("SELECT * FROM Tab_Protocollo"), gSrvStorico.ProgID,
                                 gSrvStorico.Oggetto, 2);
    // The failed call costs the client its object: false comes back, the pointer is emptied and
    // two messages appear. With the pointer empty, the next call can start a new program.
    EXPECT_EQ(r, Variant(false));
    EXPECT_FALSE(gSrvStorico.Oggetto);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_TRUE(ui.messages().at(0).text.startsWith(QStringLiteral("Server Ole Cronaro.CronaroP, Errore :")));

    // The next call starts a new server.
    ui.reset();
    EXPECT_TRUE(Caricadati(archivio, QStringLiteral("SELECT * FROM Tab_Protocollo"), gSrvStorico.ProgID,
                           gSrvStorico.Oggetto, 2)
                    .isArray());
}

namespace programma_test {

// Contents of every file of a folder, by name.
std::map<QString, QByteArray> istantanea(const QString& cartella)
{
    std::map<QString, QByteArray> file;
    for (const QFileInfo& f : QDir(cartella).entryInfoList(QDir::Files | QDir::Hidden))
        file[f.fileName()] = velmo::test::readFile(f.filePath());
    return file;
}

} // namespace programma_test

TEST_F(CronaroProgram, ReadingAnArchiveLeavesItAsItWas)
{
    // An archive kept by another program in rollback-journal mode.
    velmo::test::execSql(archivio, QStringLiteral("PRAGMA journal_mode=DELETE"));
    // The archive has a folder to itself; the server's log and trace go under the program folder
    // and do not disturb the comparison.
    const QString cartella = QFileInfo(archivio).absolutePath();
    const auto prima = programma_test::istantanea(cartella);
    ASSERT_EQ(prima.size(), 1u);

    installa();
    ASSERT_TRUE(CreaOggettoOle(gSrvStorico.ProgID, gSrvStorico.Oggetto));
    const QString tutti = QStringLiteral("SELECT * FROM Tab_Protocollo");
    for (int codice : {100, 101, 102, 110})
        EXPECT_EQ(elabora(codice, {archivio, tutti}).at(0).number(), 0) << codice;
    EXPECT_NE(elabora(110, {archivio, "DELETE FROM Tab_Protocollo"}).at(0).number(), 0);
    // Released first, so that whatever closing the archive does to the folder has happened before
    // the comparison.
    gSrvStorico.Oggetto.reset();

    EXPECT_EQ(programma_test::istantanea(cartella), prima) << "no byte changed, no file beside it";
    // This query opens the archive itself, so it comes after the snapshot.
    EXPECT_EQ(querySql(archivio, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
}

TEST_F(CronaroProgram, AKilledClientTakesItsServerWithItEvenMidStatement)
{
    installa();
    // Three rows joined with themselves twenty times: billions of rows to count.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Tab_Protocollo AS t0");
    // Nineteen more aliases make twenty tables of three rows with no join condition: 3 to the 20th
    // power is 3486784401 combinations.
    for (int k = 1; k < 20; ++k)
        sql += QStringLiteral(", Tab_Protocollo AS t%1").arg(k);
    QProcess cliente;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMO_AUTOMATION_REGISTRY"), automation::registryFile());
    cliente.setProcessEnvironment(env);
    cliente.start(QStringLiteral(VELMO_TEST_CLIENT), {historyserver::ProgIdCronaro, QStringLiteral("110"), archivio, sql});
    ASSERT_TRUE(cliente.waitForReadyRead(30000));
    // The client's first line is the server's process number. Text that is no number gives 0,
    // which the next check rejects.
    const qint64 server = cliente.readLine().trimmed().toLongLong();
    ASSERT_GT(server, 0);

    // Wait (bounded) until the statement runs: the server leaves its wait for a request.
    const QDeadlineTimer entro(30000);
    QByteArray stato;
    while (!entro.hasExpired()) {
        const QByteArray stat = velmo::test::readFile(QStringLiteral("/proc/%1/stat").arg(server));
        // The state letter follows the program name in parentheses. That name may itself hold
        // blanks or parentheses, so the last closing one is the mark: in 812 (cronaro) S 1 the
        // letter two positions after it is S. R means running.
        stato = stat.mid(stat.lastIndexOf(')') + 2, 1);
        if (stato == "R")
            break;
        QThread::msleep(5);
    }
    ASSERT_EQ(stato, "R");
    // If the client had already finished, the kill below would prove nothing.
    ASSERT_EQ(cliente.state(), QProcess::Running) << cliente.readAllStandardError().toStdString();

    // A forced kill gives the client no chance to release its object, so the server has to notice
    // the loss by itself.
    cliente.kill();
    cliente.waitForFinished(30000);
    // Bounded only so that a server that never ends fails the test.
    const bool finito = velmo::test::processEndsWithin(server, 60000);
    EXPECT_TRUE(finito) << "Cronaro still runs a minute after its client died";
    // Keeps the long count from running on after a failed test.
    if (!finito)
        ::kill(static_cast<pid_t>(server), SIGKILL);
}
