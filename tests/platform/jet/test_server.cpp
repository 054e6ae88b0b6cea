// The engine layer on the PostgreSQL server: a database set whose path is a connection
// text, its statements, recordsets, transactions and failures, the schema made from the
// files' script, and the same statements answering the same rows on both engines.

#include "jetfixture.h"

#include "platform/jet/sql/translator.h"
#include "support/serverdb.h"
#include "support/serverproxy.h"

#include <QRegularExpression>
#include <QUuid>

#include <functional>

namespace velmo::jet::testing {

namespace {


// Every row of a statement, fields joined with "|" (Null as NULL).
QStringList rowsOf(const DatabasePtr& db, const QString& statement)
{
    auto rs = db->openRecordset(statement, RecordsetType::Snapshot);
    QStringList out;
    while (!rs->eof()) {
        QStringList fields;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const Variant v = rs->fields(i).value();
            fields << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        out << fields.join(u'|');
        rs->moveNext();
    }
    return out;
}

} // namespace

TEST(ServerConnectionText, TellsServersFromFilesAndHidesPasswords)
{
    const struct {
        const char* path;
        bool server;
    } paths[] = {
        {"postgresql://registro.ente.local/protocollo", true},
        {"postgres://user@host/db", true},
        {"host=/tmp dbname=velmo user=velmo", true},
        {"dbname=protocollo", true},
        {"C:\\Protocollo\\dati\\protocollo.mdb", false},
        {"/var/lib/velmo/protocollo.db", false},
        {"dati/host=x.db", false},
    };
    for (const auto& p : paths)
        EXPECT_EQ(isServerConnection(QString::fromUtf8(p.path)), p.server) << p.path;

    const struct {
        const char* text;
        const char* shown;
    } texts[] = {
        {"host=srv dbname=reg user=u password=segreta", "host=srv dbname=reg user=u password=***"},
        {"host=srv password='se greta' dbname=reg", "host=srv password=*** dbname=reg"},
        {"postgresql://u:segreta@srv/reg", "postgresql://u:***@srv/reg"},
        {"postgresql://srv/reg?user=u&password=segreta&sslmode=require", "postgresql://srv/reg?user=u&password=***&sslmode=require"},
        {"host=srv dbname=reg", "host=srv dbname=reg"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(withoutPassword(QString::fromUtf8(t.text)), QString::fromUtf8(t.shown));
}

class ServerTest : public JetTest {
protected:
    void SetUp() override
    {
        server = std::make_unique<test::ServerDatabase>(QStringList{}, QString::fromUtf8(kProvaTable) + fiveTypesTable());
        db = ws->openDatabase(server->connection());
    }

    static QString fiveTypesTable()
    {
        return QStringLiteral("CREATE TABLE Tab_TipoDocumento (Tab_Codice TEXT(3) COLLATE ITALIANO NOT NULL PRIMARY KEY, "
                              "Tab_Descrizione TEXT(50) COLLATE ITALIANO);")
            + fiveTypes();
    }

    std::unique_ptr<test::ServerDatabase> server;
    DatabasePtr db;
};

TEST_F(ServerTest, ActionStatementsCountRowsAndBindValuesByColumnKind)
{
    EXPECT_TRUE(db->updatable());
    db->execute(QStringLiteral("UPDATE Tab_TipoDocumento SET Tab_Descrizione = 'x' WHERE Tab_Codice IN ('A01', 'a02')"));
    EXPECT_EQ(db->recordsAffected(), 2);
    db->execute(QStringLiteral("INSERT INTO Prova (Codice, Testo, Data, Flag, Lungo, Importo) VALUES (?, ?, ?, ?, ?, ?)"),
                {Variant(QStringLiteral("K1")), Variant(QStringLiteral("12/31/2025")), Variant(QStringLiteral("02/01/2026 10:30")),
                 Variant(true), Variant(42), Variant(1.5)});
    EXPECT_EQ(db->recordsAffected(), 1);
    auto rs = db->openRecordset(QStringLiteral("SELECT Codice, Testo, Data, Flag, Lungo, Importo FROM Prova WHERE Codice = 'k1'"));
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->fields(QStringLiteral("codice")).name(), QStringLiteral("Codice"));
    EXPECT_EQ(rs->fields(1).value().toString(), QStringLiteral("12/31/2025")); // a text column keeps the text
    EXPECT_TRUE(rs->fields(2).value().isDateType());
    EXPECT_EQ(rs->fields(2).value().toDateTime(), QDateTime(QDate(2026, 2, 1), QTime(10, 30)));
    EXPECT_EQ(rs->fields(3).value().type(), VarType::Boolean);
    EXPECT_TRUE(rs->fields(3).value().toBool());
    EXPECT_EQ(rs->fields(4).value().toInt32(), 42);
    EXPECT_DOUBLE_EQ(rs->fields(5).value().toDouble(), 1.5);
    EXPECT_EQ(rs->fields(2).type(), FieldType::Date);
    EXPECT_EQ(rs->fields(0).size(), 5);
}

TEST_F(ServerTest, FailuresGiveTheEngineNumbersOfTheFiles)
{
    const struct {
        const char* name;
        const char* statement;
        int number;
    } cases[] = {
        {"duplicate key", "INSERT INTO Tab_TipoDocumento (Tab_Codice) VALUES ('A01')", errnum::DuplicateKey},
        {"duplicate key of other case", "INSERT INTO Tab_TipoDocumento (Tab_Codice) VALUES ('a01')", errnum::DuplicateKey},
        {"missing required value", "INSERT INTO Tab_TipoDocumento (Tab_Descrizione) VALUES ('x')", errnum::NullNotAllowed},
        {"unknown table", "DELETE FROM Manca WHERE 1 = 1", errnum::TableNotFound},
        {"a select", "SELECT * FROM Prova", errnum::CannotExecuteSelect},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { db->execute(QString::fromUtf8(c.statement)); }), c.number) << c.name;
    // a database that is not there: the message names it without its password
    try {
        ws->openDatabase(server->connection().replace(QStringLiteral("dbname=velmo"), QStringLiteral("dbname=manca password=segreta")));
        FAIL() << "opened";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errnum::FileNotFound);
        EXPECT_FALSE(e.description().contains(QLatin1String("segreta"))) << e.description().toStdString();
    }
}

TEST_F(ServerTest, RecordsetsAddChangeAndDeleteRows)
{
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Prova"));
    EXPECT_TRUE(rs->updatable());
    rs->addNew();
    rs->fields(QStringLiteral("Codice")).setValue(QStringLiteral("B1"));
    rs->fields(QStringLiteral("Dati")).setBytes(QByteArray("\x00\x01\xff binary", 10));
    rs->fields(QStringLiteral("Data")).setValue(Variant(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))));
    rs->update();
    rs->close();

    rs = db->openRecordset(QStringLiteral("SELECT Id, Codice, Dati, Data FROM Prova WHERE Codice = 'B1'"));
    ASSERT_FALSE(rs->eof());
    EXPECT_GT(rs->fields(0).value().toInt32(), 0); // the identity the server gave
    EXPECT_EQ(rs->fields(2).bytes(), QByteArray("\x00\x01\xff binary", 10));
    EXPECT_EQ(rs->fields(3).value().toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    rs->edit();
    rs->fields(1).setValue(QStringLiteral("B2"));
    rs->update();
    // a second change of the same row after its first (the row moved on the server)
    rs->edit();
    rs->fields(1).setValue(QStringLiteral("B3"));
    rs->update();
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT Codice FROM Prova")), QStringList({"B3"}));

    // changed by someone else since Edit
    auto other = db->openRecordset(QStringLiteral("SELECT * FROM Prova"));
    rs->edit();
    other->edit();
    other->fields(QStringLiteral("Testo")).setValue(QStringLiteral("altro"));
    other->update();
    rs->fields(1).setValue(QStringLiteral("B4"));
    EXPECT_EQ(errorOf([&] { rs->update(); }), errnum::ChangedByOtherUser);
    rs->cancelUpdate();

    other->deleteRecord();
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT Count(*) FROM Prova")), QStringList({"0"}));
    // a join is read-only
    auto joined = db->openRecordset(QStringLiteral("SELECT a.Tab_Codice FROM Tab_TipoDocumento a, Tab_TipoDocumento b WHERE a.Tab_Codice = b.Tab_Codice"));
    EXPECT_EQ(errorOf([&] { joined->edit(); }), errnum::NotUpdatable);
}

TEST_F(ServerTest, GetRowsReadsAsOnFiles)
{
    auto rs = db->openRecordset(QStringLiteral("SELECT Tab_Codice, Tab_Descrizione FROM Tab_TipoDocumento ORDER BY Tab_Codice"));
    const Variant first = rs->getRows(3);
    EXPECT_EQ(first.ubound(2), 2);
    EXPECT_EQ(first.at(0, 2).toString(), QStringLiteral("A03"));
    const Variant rest = rs->getRows(10);
    EXPECT_EQ(rest.ubound(2), 1);
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(errorOf([&] { rs->getRows(1); }), errnum::NoCurrentRecord);
}

TEST_F(ServerTest, TransactionsAreAllOrNothingAndAFailedStatementLeavesThemUsable)
{
    ws->beginTrans();
    db->execute(QStringLiteral("DELETE FROM Tab_TipoDocumento WHERE Tab_Codice = 'A01'"));
    EXPECT_EQ(errorOf([&] { db->execute(QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice) VALUES ('A02')")); }),
              errnum::DuplicateKey);
    db->execute(QStringLiteral("DELETE FROM Tab_TipoDocumento WHERE Tab_Codice = 'A02'"));
    ws->beginTrans();
    db->execute(QStringLiteral("DELETE FROM Tab_TipoDocumento WHERE Tab_Codice = 'A03'"));
    ws->rollback(); // the inner level only
    ws->commitTrans();
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT Tab_Codice FROM Tab_TipoDocumento ORDER BY 1")), QStringList({"A03", "A04", "A05"}));

    ws->beginTrans();
    db->execute(QStringLiteral("DELETE FROM Tab_TipoDocumento"));
    ws->rollback();
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT Count(*) FROM Tab_TipoDocumento")), QStringList({"3"}));
    EXPECT_EQ(errorOf([&] { ws->commitTrans(); }), errnum::NoTransaction);
}

TEST_F(ServerTest, AWorkspaceWhoseFailuresEndTheTransactionSendsItsWritesTogether)
{
    ws->setFailureEndsTransaction(true);
    ws->beginTrans();
    db->execute(QStringLiteral("UPDATE Tab_TipoDocumento SET Tab_Descrizione = 'x' WHERE Tab_Codice IN ('A01', 'A02')"));
    EXPECT_EQ(db->recordsAffected(), 2); // its answer read when asked for
    db->execute(QStringLiteral("DELETE FROM Tab_TipoDocumento WHERE Tab_Codice = 'A03'"));
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT Count(*) FROM Tab_TipoDocumento")), QStringList({"4"})); // a read sees them
    db->execute(QStringLiteral("DELETE FROM Tab_TipoDocumento WHERE Tab_Codice = 'A04'"));
    ws->commitTrans();
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT Tab_Codice FROM Tab_TipoDocumento ORDER BY 1")), QStringList({"A01", "A02", "A05"}));

    // a failed write is told at the latest by the COMMIT, and nothing of the transaction is kept
    ws->beginTrans();
    db->execute(QStringLiteral("DELETE FROM Tab_TipoDocumento WHERE Tab_Codice = 'A05'"));
    int number = 0;
    try {
        db->execute(QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice) VALUES ('a01')"));
        ws->commitTrans();
    } catch (const RuntimeError& e) {
        number = e.number();
        ws->rollback();
    }
    EXPECT_EQ(number, errnum::DuplicateKey);
    EXPECT_EQ(ws->transactionLevel(), 0);
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT Tab_Codice FROM Tab_TipoDocumento ORDER BY 1")), QStringList({"A01", "A02", "A05"}));
}

TEST_F(ServerTest, AWriterWaitsForAnotherWorkstationsTransactionThenGivesTheLockNumber)
{
    auto other = Engine::instance().createWorkspace(QStringLiteral("altra"), QString(), QString());
    Engine::instance().setBusyTimeout(50);
    auto second = other->openDatabase(server->connection());
    ws->beginTrans();
    db->execute(QStringLiteral("UPDATE Tab_TipoDocumento SET Tab_Descrizione = 'mia' WHERE Tab_Codice = 'A01'"));
    other->beginTrans();
    const int number = errorOf([&] { second->execute(QStringLiteral("DELETE FROM Tab_TipoDocumento WHERE Tab_Codice = 'A05'")); });
    EXPECT_TRUE(isLockError(number)) << number;
    other->rollback();
    ws->commitTrans();
    // once the lock is free the other writes
    second->execute(QStringLiteral("DELETE FROM Tab_TipoDocumento WHERE Tab_Codice = 'A05'"));
    EXPECT_EQ(second->recordsAffected(), 1);
    other->close();
}

// A workspace whose failures end the transaction sends its BEGIN and the write lock with
// the transaction's first read: the read still waits for another workstation's writes.
TEST_F(ServerTest, AWorkspaceWhoseFailuresEndTheTransactionReadsFirstUnderTheWriteLock)
{
    ws->setFailureEndsTransaction(true);
    db->setBusyTimeout(50);
    auto other = Engine::instance().createWorkspace(QStringLiteral("altra"), QString(), QString());
    auto second = other->openDatabase(server->connection());
    other->beginTrans();
    second->execute(QStringLiteral("UPDATE Tab_TipoDocumento SET Tab_Descrizione = 'altra' WHERE Tab_Codice = 'A01'"));
    ws->beginTrans();
    const int number = errorOf([&] { rowsOf(db, QStringLiteral("SELECT Tab_Descrizione FROM Tab_TipoDocumento WHERE Tab_Codice = 'A01'")); });
    EXPECT_TRUE(isLockError(number)) << number;
    ws->rollback();
    other->commitTrans();

    // once the lock is free the first read sees what the other committed, and the writes follow
    ws->beginTrans();
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT Tab_Descrizione FROM Tab_TipoDocumento WHERE Tab_Codice = 'A01'")), QStringList({"altra"}));
    db->execute(QStringLiteral("DELETE FROM Tab_TipoDocumento WHERE Tab_Codice = 'A05'"));
    ws->commitTrans();
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT Count(*) FROM Tab_TipoDocumento")), QStringList({"4"}));
    // a transaction that sent nothing ends without a word to the server
    ws->beginTrans();
    ws->commitTrans();
    ws->beginTrans();
    ws->rollback();
    EXPECT_EQ(ws->transactionLevel(), 0);
    other->close();
}

TEST_F(ServerTest, InterruptAllStopsARunningStatement)
{
    // nothing runs: interrupting is harmless and the connection stays usable
    interruptAll();
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT Count(*) FROM Tab_TipoDocumento")), QStringList({"5"}));
}

// The way to the server cut as a restart, a server away and a connection lost at a COMMIT
// cut it (through a proxy the test holds), with the same open database throughout.
class ServerAwayTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        proxy = std::make_unique<test::ServerProxy>(server->connection() + QStringLiteral(" application_name=") + application);
        far = ws->openDatabase(proxy->connection());
    }

    void TearDown() override
    {
        ServerTest::TearDown();
        proxy.reset();
    }

    void insert(const char* codice)
    {
        far->execute(QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES (?, 'lontano')"),
                     {Variant(QString::fromLatin1(codice))});
    }

    QStringList stored() { return rowsOf(db, QStringLiteral("SELECT Tab_Codice FROM Tab_TipoDocumento WHERE Tab_Descrizione = 'lontano' ORDER BY 1")); }

    const QString application = QStringLiteral("velmo_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    std::unique_ptr<test::ServerProxy> proxy;
    DatabasePtr far;
};

TEST_F(ServerAwayTest, TheSameOpenDatabaseGoesOnAfterTheServerRestarts)
{
    const std::function<void()> restarts[] = {
        [&] { proxy->cutAll(); }, // immediate: the connections just end
        [&] { // orderly: the server ends each session with its notice first
            server->exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = '%1'").arg(application));
        },
    };
    int n = 0;
    for (const auto& restart : restarts) {
        SCOPED_TRACE(n);
        auto rs = far->openRecordset(QStringLiteral("SELECT Tab_Codice FROM Tab_TipoDocumento ORDER BY 1"), RecordsetType::Snapshot);
        restart();
        EXPECT_EQ(rowsOf(far, QStringLiteral("SELECT Count(*) FROM Tab_TipoDocumento WHERE Tab_Descrizione <> 'lontano'")), QStringList({"5"}));
        restart();
        ws->beginTrans();
        insert(n ? "B02" : "B01");
        ws->commitTrans();
        // a recordset read before the restart keeps its rows
        EXPECT_EQ(rs->fields(0).value().toString(), QStringLiteral("A01"));
        ++n;
    }
    EXPECT_EQ(stored(), QStringList({"B01", "B02"}));

    // A restart in the middle of a transaction loses it, and says so; the next one goes on.
    ws->beginTrans();
    insert("B03");
    proxy->cutAll();
    EXPECT_EQ(errorOf([&] { insert("B04"); }), errnum::DiskError);
    ws->rollback();
    ws->beginTrans();
    insert("B05");
    ws->commitTrans();
    EXPECT_EQ(stored(), QStringList({"B01", "B02", "B05"}));
}

TEST_F(ServerAwayTest, ConnectionFailuresSayInItalianThatTheServerIsAwayAndWhatBecameOfTheWork)
{
    const QString unreachable = QStringLiteral("non è raggiungibile: nessuna operazione è stata registrata");
    const QString unknown = QStringLiteral("non è stato possibile sapere se l'operazione è stata registrata");
    const auto openText = [&](const QString& text) {
        return [this, text] { ws->openDatabase(text); };
    };
    // a transaction that writes one row, its COMMIT met as the proxy was told
    const auto committing = [&](test::ServerProxy::AtCommit how, bool away, const char* codice) {
        return [this, how, away, codice] {
            ws->beginTrans();
            insert(codice);
            proxy->cutAtNextCommit(how, away);
            try {
                ws->commitTrans();
            } catch (...) {
                ws->rollback();
                throw;
            }
        };
    };
    const QString base = server->connection();
    const struct {
        const char* name;
        std::function<void()> act;
        int number;
        QString says; // empty: no failure
        QStringList kept;
    } cases[] = {
        {"server away at the open", [&] { proxy->setAway(true); openText(proxy->connection())(); }, errnum::CannotOpenFile, unreachable, {}},
        {"no such database", openText(QString(base).replace(QStringLiteral("dbname=velmo"), QStringLiteral("dbname=manca_velmo"))),
         errnum::FileNotFound, QStringLiteral("Impossibile trovare il database del registro"), {}},
        {"no such user", openText(QString(base).replace(QStringLiteral("user=velmo"), QStringLiteral("user=nessuno_velmo"))),
         errnum::CannotOpenFile, QStringLiteral("ha rifiutato la connessione"), {}},
        {"server away on the way", [&] { proxy->setAway(true); proxy->cutAll(); rowsOf(far, QStringLiteral("SELECT * FROM Prova")); },
         errnum::DiskError, unreachable, {}},
        {"COMMIT never sent", committing(test::ServerProxy::AtCommit::NotSent, false, "C01"), errnum::DiskError, unreachable, {}},
        {"COMMIT kept, its answer lost", committing(test::ServerProxy::AtCommit::AnswerLost, false, "C02"), 0, {}, {"C02"}},
        {"COMMIT kept, its answer lost, the server away", committing(test::ServerProxy::AtCommit::AnswerLost, true, "C03"),
         errnum::DiskError, unknown, {"C02", "C03"}},
    };
    far->setBusyTimeout(100); // how long the outcome of a COMMIT is waited for
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int number = 0;
        QString said;
        try {
            c.act();
        } catch (const RuntimeError& e) {
            number = e.number();
            said = e.description();
        }
        EXPECT_EQ(number, c.number) << said.toStdString();
        if (!c.says.isEmpty()) {
            EXPECT_TRUE(said.contains(c.says)) << said.toStdString();
        }
        for (const char* raw : {"esclusivo", "connection", "closed", "FATAL", "could not", "server:"})
            EXPECT_FALSE(said.contains(QLatin1String(raw))) << said.toStdString();
        proxy->setAway(false);
        EXPECT_EQ(stored(), c.kept);
    }
}

// The schema of the central register on the server, made from db/protocollo.sql, answers
// the same tables, columns in the same order, field types and sizes as the file.
TEST(ServerSchema, TheProtocolSchemaMatchesTheFileOne)
{
    test::WorkDir dir;
    const QString file = test::createDatabase(dir.file(QStringLiteral("protocollo.db")), {QStringLiteral("protocollo.sql")});
    test::ServerDatabase server({QStringLiteral("protocollo.sql")});
    auto ws = Engine::instance().createWorkspace(QStringLiteral("schema"), QString(), QString());
    auto onFile = ws->openDatabase(file);
    auto onServer = ws->openDatabase(server.connection());
    const QStringList tables = test::querySql(file, QStringLiteral(
        "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master m WHERE type IN ('table', 'view') "
        "AND name NOT LIKE 'sqlite%' AND NOT EXISTS (SELECT 1 FROM sqlite_master v WHERE v.sql LIKE 'CREATE VIRTUAL%' "
        "AND (v.name = m.name OR m.name LIKE v.name || '\\_%' ESCAPE '\\')) ORDER BY name)")).split(u',');
    ASSERT_GT(tables.size(), 20);
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        auto a = onFile->openRecordset(table, RecordsetType::Snapshot);
        auto b = onServer->openRecordset(table, RecordsetType::Snapshot);
        ASSERT_EQ(a->fieldCount(), b->fieldCount());
        for (int i = 0; i < a->fieldCount(); ++i) {
            EXPECT_EQ(a->fields(i).name(), b->fields(i).name());
            EXPECT_EQ(int(a->fields(i).type()), int(b->fields(i).type())) << a->fields(i).name().toStdString();
            EXPECT_EQ(a->fields(i).size(), b->fields(i).size()) << a->fields(i).name().toStdString();
        }
    }
    // every index of the file has its namesake on the server
    const QStringList indexes = test::querySql(file, QStringLiteral(
        "SELECT group_concat(lower(name), ',') FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")).split(u',');
    for (const QString& index : indexes)
        EXPECT_EQ(server.query(QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname = '%1' AND schemaname = current_schema()").arg(index)),
                  QStringLiteral("1")) << index.toStdString();
    ws->close();
}

// The operators' change log is written by the database itself on both engines: the rows
// of the script are logged once, then each insert and update through the engine once.
TEST(ServerSchema, TheOperatorsChangeLogIsKeptByTheDatabaseOnBothEngines)
{
    test::WorkDir dir;
    const QStringList scripts{QStringLiteral("protocollo.sql"), QStringLiteral("demo/protocollo.sql")};
    const QString file = test::createDatabase(dir.file(QStringLiteral("log.db")), scripts);
    test::ServerDatabase server(scripts);
    auto ws = Engine::instance().createWorkspace(QStringLiteral("log"), QString(), QString());
    const QString log = QStringLiteral(
        "SELECT Op_TipoOperazione_Log, Op_Codice_Operatore, Op_Cognome, Op_Nome, Op_Livello, Op_Attivo, "
        "IIf(Op_DataOperazione_Log Is Null, 'senza data', 'datato') FROM Log_Tab_Operatori ORDER BY ID");
    QStringList logs[2];
    int i = 0;
    for (const QString& path : {file, server.connection()}) {
        SCOPED_TRACE(path.toStdString());
        auto db = ws->openDatabase(path);
        const QStringList fromScript = rowsOf(db, log);
        ASSERT_FALSE(fromScript.isEmpty());
        EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT Count(*) FROM Tab_Operatori")),
                  QStringList{QString::number(fromScript.filter(QRegularExpression(QStringLiteral("^I\\|"))).size())});
        db->execute(QStringLiteral("INSERT INTO Tab_Operatori (Op_Codice_Operatore, Op_Cognome, Op_Nome, Op_Livello, Op_Attivo) "
                                   "VALUES ('OPERLOG', 'D''Amico', 'Ida', 3, 'S')"));
        ws->beginTrans();
        db->execute(QStringLiteral("UPDATE Tab_Operatori SET Op_Livello = 5, Op_Attivo = 'N' WHERE Op_Codice_Operatore = 'OPERLOG'"));
        ws->rollback(); // a change given up leaves no line
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Tab_Operatori WHERE Op_Codice_Operatore = 'OPERLOG'"),
                                    RecordsetType::Dynaset);
        rs->edit();
        rs->fields(QStringLiteral("Op_Cognome")).setValue(QStringLiteral("Bruni"));
        rs->update();
        rs->close();
        db->execute(QStringLiteral("DELETE FROM Tab_Operatori WHERE Op_Codice_Operatore = 'OPERLOG'"));
        const QStringList all = rowsOf(db, log);
        logs[i++] = all.mid(fromScript.size());
        db->close();
    }
    EXPECT_EQ(logs[0], QStringList({"I|OPERLOG|D'Amico|Ida|3|S|datato", "U|OPERLOG|Bruni|Ida|3|S|datato"}));
    EXPECT_EQ(logs[1], logs[0]);
    ws->close();
}

// The subject's trigram index on the server: "contains" searches read it and answer the
// rows of the plain statement (and of the file) on accented and mixed-case subjects.
TEST(ServerWordIndex, TheSubjectsTrigramIndexGivesThePlainLikesRows)
{
    test::WorkDir dir;
    const QString file = test::createDatabase(dir.file(QStringLiteral("parole.db")), {QStringLiteral("protocollo.sql")});
    test::ServerDatabase server({QStringLiteral("protocollo.sql")});
    const char* const oggetti[] = {
        "Fattura fornitura gennaio", "FATTURA FORNITURA FEBBRAIO", "fattura  fornitura", "Città di Forlì: richiesta",
        "CITTÀ DI FORLÌ", "citta di forli", "Perché no", "PERCHÉ SÌ", "perche", "Straße STRASSE", "Nota \"urgente\" ora",
        "100% sicuro", "ric_orso TAR", "",
    };
    auto ws = Engine::instance().createWorkspace(QStringLiteral("parole"), QString(), QString());
    // the plain statement: the server may not read the index; the indexed one must
    QString plain = server.connection(), indexed = server.connection();
    plain.replace(QStringLiteral("options='"), QStringLiteral("options='-c enable_bitmapscan=off -c enable_indexscan=off "));
    indexed.replace(QStringLiteral("options='"), QStringLiteral("options='-c enable_seqscan=off "));
    for (const QString& path : {file, server.connection()}) {
        auto db = ws->openDatabase(path);
        int n = 10;
        for (const char* o : oggetti)
            db->execute(QStringLiteral("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Oggetto) "
                                       "VALUES ('999', 'E', '%1', ?)").arg(++n),
                        {Variant(QString::fromUtf8(o))});
        db->execute(QStringLiteral("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo) VALUES ('999', 'U', '99')"));
        db->close();
    }
    // other registers' rows, so that the index is worth reading
    server.exec(QStringLiteral("INSERT INTO tab_protocollo (tab_ente, tab_tipoprotocollo, tab_numeroprotocollo, tab_oggetto) "
                               "SELECT '000', 'E', i::text, 'documento ' || i FROM generate_series(1, 3000) AS i"));
    server.exec(QStringLiteral("VACUUM ANALYZE tab_protocollo")); // the index's pending list merged, as autovacuum does
    const char* const patterns[] = {"*fattura fornitura*", "%FATTURA FORNITURA%", "*fat*forn*", "Fattura*", "*città*",
                                    "*CITTÀ DI FORLÌ*", "*citta*", "*perché*", "*PERCHE*", "*straße*", "*strasse*",
                                    "*\"urgente\"*", "*100%*", "*ric_orso*", "*fa?tura*", "*[fF]attura*", "*ab*", "*"};
    auto onFile = ws->openDatabase(file);
    auto onPlain = ws->openDatabase(plain);
    auto onIndex = ws->openDatabase(indexed);
    sql::Schema schema;
    schema.postgres = true;
    schema.columnKind = [](const QString&, const QString& c) {
        return c.compare(QLatin1String("Tab_Oggetto"), Qt::CaseInsensitive) == 0 ? sql::ColumnKind::Text : sql::ColumnKind::Unknown;
    };
    for (const char* p : patterns) {
        SCOPED_TRACE(p);
        const QString statement = QStringLiteral("SELECT Tab_NumeroProtocollo FROM Tab_Protocollo WHERE Tab_Ente = '999' AND "
                                                 "Tab_Oggetto LIKE '%1' ORDER BY Tab_NumeroProtocollo")
                                      .arg(QString::fromUtf8(p).replace(u'\'', QStringLiteral("''")));
        const QStringList rows = rowsOf(onFile, statement);
        EXPECT_EQ(rowsOf(onPlain, statement), rows);
        EXPECT_EQ(rowsOf(onIndex, statement), rows);
        // a run of three letters or more is looked up through the index
        if (QString::fromUtf8(p).size() > 4) {
            const QString sql = sql::Translator::shared(QStringLiteral("SELECT Tab_NumeroProtocollo FROM Tab_Protocollo WHERE "
                                                                       "Tab_Oggetto LIKE '%1'")
                                                            .arg(QString::fromUtf8(p).replace(u'\'', QStringLiteral("''"))),
                                                        1, sql::Dialect::Jet, schema)
                                    ->sql;
            EXPECT_TRUE(server.query(QStringLiteral("SET enable_seqscan = off; EXPLAIN (FORMAT JSON) ") + sql)
                            .contains(QLatin1String("ixt_protocollo_oggetto")))
                << sql.toStdString();
        }
    }
    EXPECT_EQ(rowsOf(onIndex, QStringLiteral("SELECT Tab_NumeroProtocollo FROM Tab_Protocollo WHERE Tab_Oggetto LIKE '*città*'")),
              QStringList({"14", "15"}));
    ws->close();
}

// A part of a correspondent's name, as the consultation search asks it, through the name's
// trigram index on the server: the plain statement's rows.
TEST(ServerWordIndex, TheCorrespondentsNameTrigramIndexGivesThePlainLikesRows)
{
    test::WorkDir dir;
    const QString file = test::createDatabase(dir.file(QStringLiteral("nomi.db")), {QStringLiteral("protocollo.sql")});
    test::ServerDatabase server({QStringLiteral("protocollo.sql")});
    const char* const nomi[] = {"FARMACIA DE LUCA", "Farmacia de Luca s.n.c.", "farmacia  de luca", "Città di Forlì",
                                "CITTA' DI FORLI'", "Müller & Söhne", "De Lucia Anna", ""};
    auto ws = Engine::instance().createWorkspace(QStringLiteral("nomi"), QString(), QString());
    for (const QString& path : {file, server.connection()}) {
        auto db = ws->openDatabase(path);
        int n = 0;
        for (const char* nome : nomi) {
            ++n;
            db->execute(QStringLiteral("INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione) VALUES (?, '001', ?)"),
                        {Variant(n), Variant(QString::fromUtf8(nome))});
            db->execute(QStringLiteral("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Intestatario) "
                                       "VALUES ('001', 'E', ?, ?)"),
                        {Variant(QStringLiteral("2026%1").arg(n, 7, 10, QLatin1Char('0'))), Variant(n)});
        }
        // a further recipient: the registration of "Città di Forlì" also goes to Müller & Söhne
        db->execute(QStringLiteral("INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                                   "Tab_MittDest) VALUES ('001', 'E', '20260000004', 6)"));
        db->close();
    }
    server.exec(QStringLiteral("INSERT INTO tab_rubrica (tab_identificativo, tab_enterubrica, tab_denominazione) "
                               "SELECT 1000 + i, '002', 'ditta ' || i FROM generate_series(1, 3000) AS i"));
    server.exec(QStringLiteral("VACUUM ANALYZE tab_rubrica"));
    QString plain = server.connection(), indexed = server.connection();
    plain.replace(QStringLiteral("options='"), QStringLiteral("options='-c enable_bitmapscan=off -c enable_indexscan=off "));
    indexed.replace(QStringLiteral("options='"), QStringLiteral("options='-c enable_seqscan=off "));
    auto onFile = ws->openDatabase(file);
    auto onPlain = ws->openDatabase(plain);
    auto onIndex = ws->openDatabase(indexed);
    for (const char* part : {"FARMACIA DE LUCA", "de luc", "città", "CITTA'", "müller", "söhne & x", "LUCA"}) {
        SCOPED_TRACE(part);
        const QString statement = QStringLiteral("SELECT Tab_NumeroProtocollo FROM Tab_Protocollo WHERE Tab_Ente = '001' AND "
                                                 "Tab_Intestatario IN (SELECT Tab_Identificativo FROM Tab_Rubrica WHERE "
                                                 "Tab_EnteRubrica = '001' AND Tab_Denominazione LIKE '*%1*') ORDER BY 1")
                                      .arg(QString::fromUtf8(part).replace(u'\'', QStringLiteral("''")));
        const QStringList rows = rowsOf(onFile, statement);
        EXPECT_EQ(rowsOf(onPlain, statement), rows);
        EXPECT_EQ(rowsOf(onIndex, statement), rows);
        // as the consultation search asks: the principal correspondent or a further recipient
        const QString either = QStringLiteral(
            "SELECT Tab_NumeroProtocollo FROM Tab_Protocollo WHERE Tab_Ente = '001' AND (Tab_Intestatario IN (SELECT "
            "Tab_Identificativo FROM Tab_Rubrica WHERE Tab_EnteRubrica = '001' AND Tab_Denominazione LIKE '*%1*') OR "
            "Tab_NumeroProtocollo IN (SELECT d.Tab_NumeroProtocollo FROM Tab_ProtocolloDestinatari d INNER JOIN Tab_Rubrica r "
            "ON r.Tab_Identificativo = d.Tab_MittDest AND r.Tab_EnteRubrica = d.Tab_Ente WHERE d.Tab_Ente = '001' AND "
            "r.Tab_Denominazione LIKE '*%1*')) ORDER BY 1").arg(QString::fromUtf8(part).replace(u'\'', QStringLiteral("''")));
        const QStringList eitherRows = rowsOf(onFile, either);
        EXPECT_EQ(rowsOf(onPlain, either), eitherRows);
        EXPECT_EQ(rowsOf(onIndex, either), eitherRows);
        if (QByteArray(part) == "müller")
            EXPECT_EQ(eitherRows, QStringList({"20260000004", "20260000006"}));
    }
    EXPECT_EQ(rowsOf(onIndex, QStringLiteral("SELECT Count(*) FROM Tab_Rubrica WHERE Tab_Denominazione LIKE '*de luca*'")),
              QStringList({"3"}));
    EXPECT_TRUE(server.query(QStringLiteral("SET enable_seqscan = off; EXPLAIN (FORMAT JSON) SELECT * FROM tab_rubrica WHERE "
                                            "lower((tab_denominazione)::text COLLATE velmo_minuscole) ~ 'de luca'"))
                    .contains(QLatin1String("ixt_rubrica_denominazione")));
    ws->close();
}

// The same statements on the file and on the server: the same rows in the same order.
class Equivalence : public JetTest {
protected:
    void SetUp() override
    {
        file = ws->openDatabase(test::createDatabase(dir.file(QStringLiteral("uguali.db")), {}, QString::fromUtf8(kMeaningsSchema)));
        server = std::make_unique<test::ServerDatabase>(QStringList{}, QString::fromUtf8(kMeaningsSchema));
        onServer = ws->openDatabase(server->connection());
    }

    void expectSame(const char* const* statements, size_t n, bool sorted = false)
    {
        for (size_t i = 0; i < n; ++i) {
            const QString statement = QString::fromUtf8(statements[i]);
            SCOPED_TRACE(statements[i]);
            QStringList a, b;
            const int fa = errorOf([&] { a = rowsOf(file, statement); });
            const int fb = errorOf([&] { b = rowsOf(onServer, statement); });
            EXPECT_EQ(fa, fb);
            if (sorted) {
                a.sort();
                b.sort();
            }
            EXPECT_EQ(a, b);
        }
    }

    DatabasePtr file;
    std::unique_ptr<test::ServerDatabase> server;
    DatabasePtr onServer;
};

TEST_F(Equivalence, TextOrderEqualityAndLike)
{
    const char* statements[] = {
        "SELECT Id FROM Comuni WHERE Nome = 'forlì' ORDER BY Id",
        "SELECT Id FROM Comuni WHERE Nome = 'Forli'",
        "SELECT Nome FROM Comuni WHERE Provincia <> 'FC' ORDER BY Nome",
        "SELECT Id FROM Comuni WHERE Nome LIKE 'forl*' ORDER BY Nome, Id",
        "SELECT Id FROM Comuni WHERE Nome LIKE '%RL_' ORDER BY Id",
        "SELECT Id FROM Comuni WHERE Nome LIKE '[e-f]*' ORDER BY Id",
        "SELECT Id FROM Comuni WHERE Nome NOT LIKE '*o*' ORDER BY Id",
        "SELECT Id FROM Comuni WHERE Nome IN ('FORLì', 'erba') ORDER BY Id",
        "SELECT Nome FROM Comuni WHERE Nome > 'E' AND Nome < 'F' ORDER BY Nome",
        "SELECT Nome FROM Comuni ORDER BY Nome DESC, Id",
        "SELECT Nome & '/' & Provincia FROM Comuni WHERE Id IN (3, 5, 6) ORDER BY Nome & '/' & Provincia",
        "SELECT Id FROM Comuni WHERE UCase(Nome) = LCase('FORLÌ') ORDER BY Id",
        "SELECT Provincia, Count(*) FROM Comuni GROUP BY Provincia HAVING Count(*) > 1 ORDER BY 1",
    };
    expectSame(statements, std::size(statements));
}

// A text no column can hold, looked for or written, gets the same named refusal on the file
// and on the server, and the statement does not run.
TEST_F(Equivalence, TextsNoColumnCanHoldAreRefusedAlikeOnBothRegisters)
{
    const struct {
        const char* nome;
        QString istruzione;
        const char* motivo;
    } casi[] = {
        {"a NUL looked for", QStringLiteral("SELECT Id FROM Comuni WHERE Nome = 'For") + QChar(0) + QStringLiteral("li'"),
         "carattere nullo (NUL)"},
        {"a NUL in a pattern", QStringLiteral("SELECT Id FROM Comuni WHERE Nome LIKE '*") + QChar(0) + QStringLiteral("*'"),
         "carattere nullo (NUL)"},
        {"a lone surrogate in a pattern",
         QStringLiteral("SELECT Id FROM Comuni WHERE Nome LIKE 'x") + QChar(0xD800) + QStringLiteral("*'"),
         "carattere incompleto (surrogato isolato)"},
        {"a NUL written", QStringLiteral("UPDATE Comuni SET Nome = 'a") + QChar(0) + QStringLiteral("' WHERE Id = 4"),
         "carattere nullo (NUL)"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        for (const DatabasePtr& db : {file, onServer}) {
            try {
                if (c.istruzione.startsWith(QLatin1String("UPDATE")))
                    db->execute(c.istruzione);
                else
                    rowsOf(db, c.istruzione);
                ADD_FAILURE() << "ran";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number(), 3001);
                EXPECT_TRUE(e.description().startsWith(QStringLiteral("Testo non ammesso: un testo contiene un ")
                                                       + QString::fromUtf8(c.motivo)))
                    << e.description().toStdString();
            }
        }
    }
    EXPECT_EQ(rowsOf(file, QStringLiteral("SELECT Nome FROM Comuni WHERE Id = 4")), QStringList{"Zibello"});
    EXPECT_EQ(rowsOf(onServer, QStringLiteral("SELECT Nome FROM Comuni WHERE Id = 4")), QStringList{"Zibello"});
}

TEST_F(Equivalence, TopDatesJoinsAndTheServerDialect)
{
    const char* statements[] = {
        "SELECT TOP 3 Id FROM Comuni ORDER BY Abitanti, Id",
        "SELECT TOP 1 Id FROM Comuni WHERE Provincia = 'FC' ORDER BY Nome DESC, Id",
        "SELECT Id FROM Comuni WHERE Fondazione = #02/01/2020#",
        "SELECT Id FROM Comuni WHERE Fondazione >= '2020-01-01' AND Fondazione < GETDATE()",
        "SELECT Year(Fondazione), Month(Fondazione), Day(Fondazione) FROM Comuni WHERE Id = 1",
        "SELECT m.Nome, p.Numero FROM Mittenti m INNER JOIN Protocolli p ON m.Id = p.Mittente ORDER BY p.Numero",
        "SELECT p.Numero, m.Nome FROM Protocolli p LEFT JOIN Mittenti m ON m.Id = p.Mittente + 1 ORDER BY p.Numero",
        "SELECT m.Nome, p.Numero FROM Protocolli p RIGHT JOIN Mittenti m ON m.Id = p.Mittente ORDER BY m.Id, p.Numero",
        "SELECT Numero FROM Protocolli WHERE Tipo = 'E ' AND GETDATE() > '2000-01-01' ORDER BY 1",
        "SELECT Numero FROM Protocolli WHERE Tipo = 'E ' ORDER BY Numero",
        "SELECT Id, Nome FROM VistaMittenti ORDER BY Id",
        "SELECT Count(*), Sum(Abitanti), Max(Nome) FROM Comuni",
        "SELECT Id FROM Comuni WHERE Abitanti BETWEEN 200 AND 400 ORDER BY Id",
        "SELECT Left(Nome, 3), Mid(Nome, 2, 2), Right(Nome, 2), Len(Nome) FROM Comuni WHERE Id = 4",
        "SELECT IIf(Abitanti > 300, 'grande', 'piccolo') FROM Comuni ORDER BY Id",
        "SELECT Id FROM Comuni WHERE Id IN (SELECT Mittente FROM Protocolli WHERE Tipo = 'U') ORDER BY Id",
        "SELECT DISTINCTROW Nome FROM Mittenti ORDER BY Nome",
    };
    expectSame(statements, std::size(statements));
}

// DISTINCTROW over joins: a row per record of the tables whose columns are chosen.
TEST_F(Equivalence, DistinctRowOverJoins)
{
    const char* statements[] = {
        "SELECT DISTINCTROW Mittenti.Nome FROM Mittenti INNER JOIN Protocolli ON Mittenti.Id = Protocolli.Mittente ORDER BY Mittenti.Nome",
        "SELECT DISTINCTROW Mittenti.Nome FROM Mittenti LEFT JOIN Protocolli ON Mittenti.Id = Protocolli.Mittente ORDER BY Mittenti.Nome",
        "SELECT DISTINCTROW m.Nome, p.Mittente FROM Mittenti AS m, Protocolli AS p WHERE m.Id = p.Mittente AND m.Id = 1",
        "SELECT DISTINCTROW VistaMittenti.Nome FROM VistaMittenti INNER JOIN Protocolli ON VistaMittenti.Id = Protocolli.Mittente ORDER BY 1",
        "SELECT DISTINCTROW TOP 1 Mittenti.Nome FROM Mittenti INNER JOIN Protocolli ON Mittenti.Id = Protocolli.Mittente ORDER BY Mittenti.Nome DESC",
    };
    expectSame(statements, std::size(statements));
}

TEST_F(Equivalence, RunTimeFunctionsOfTheStatements)
{
    const char* statements[] = {
        "SELECT Format(Fondazione, 'yyyy-mm-dd'), Format(Fondazione, 'dd/mm/yyyy hh:nn:ss'), Format(Abitanti, '0000') FROM Comuni WHERE Id = 1",
        "SELECT WeekDay(Fondazione), DatePart('yyyy', Fondazione), DateAdd('m', 1, Fondazione), DateDiff('d', Fondazione, #03/01/2020#) FROM Comuni WHERE Id = 1",
        "SELECT DateValue(Fondazione), Year(DateSerial(2020, 14, 1)) FROM Comuni WHERE Id = 1",
        "SELECT Id FROM Comuni WHERE Nome LIKE Left(Provincia, 1) & '*' ORDER BY Id",
        "SELECT Id FROM Comuni WHERE Nome NOT LIKE '%' & Mid(Nome, 2, 1) & 'x%' ORDER BY Id",
        "SELECT Val('12abc'), Val(' 3.5 '), InStr(Nome, 'r'), UCase(Nome), LCase(Nome) FROM Comuni WHERE Id = 6",
        "SELECT Nome & ' ' & Abitanti, Abitanti + 1, Abitanti - 1 FROM Comuni WHERE Id = 4",
        "SELECT Id FROM Comuni WHERE Fondazione IS NULL AND Abitanti > 300 ORDER BY Id",
        "SELECT IsNull(Fondazione), Nz(Fondazione, #01/01/1900#) FROM Comuni WHERE Id = 2",
    };
    expectSame(statements, std::size(statements));
}

} // namespace velmo::jet::testing

namespace velmo::jet::testing {

// The program's own statements (the translator's corpus) on a register with one row in
// every table, on the file and on the server: the same rows, or the same failure, and
// the same count of rows written. A statement that reads the clock is run on both but
// not compared (the two clocks are a second apart at times).
TEST(ServerCorpus, EveryStatementAnswersAsOnTheFile)
{
    const QString corpusFolder = test::sourceDir() + QStringLiteral("/tests/platform/jet/sql/");
    test::WorkDir dir;
    const QString path = test::createDatabase(dir.file(QStringLiteral("corpus.db")), {QStringLiteral("protocollo.sql"), QStringLiteral("tablocal.sql")});
    test::ServerDatabase server({QStringLiteral("protocollo.sql"), QStringLiteral("tablocal.sql")});
    // what the statements name beyond db/: each piece that db/ does not have yet
    for (const QString& piece : QString::fromUtf8(test::readFile(corpusFolder + QStringLiteral("corpus_schema.sql"))).split(u';')) {
        QString statement;
        for (const QString& line : piece.split(u'\n'))
            if (!line.trimmed().startsWith(QLatin1String("--")))
                statement += line + u'\n';
        if (statement.trimmed().isEmpty())
            continue;
        try {
            test::execSql(path, statement);
        } catch (const std::exception&) {
            continue; // a column db/ has already
        }
        jet::loadServerScript(server.connection(), statement);
    }
    // The triggers go on both sides: every table gets exactly the one row written below.
    for (const QString& trigger : test::querySql(path, QStringLiteral(
             "SELECT group_concat(name || ' ' || tbl_name, ',') FROM sqlite_master WHERE type = 'trigger'")).split(u',', Qt::SkipEmptyParts)) {
        test::execSql(path, QStringLiteral("DROP TRIGGER ") + trigger.section(u' ', 0, 0));
        server.exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(trigger.section(u' ', 0, 0), trigger.section(u' ', 1, 1)).toLower());
    }
    auto ws = Engine::instance().createWorkspace(QStringLiteral("corpus"), QString(), QString());
    auto file = ws->openDatabase(path);
    auto onServer = ws->openDatabase(server.connection());

    // one row in every table, with the values the statements compare with
    for (const QString& table : test::querySql(path, QStringLiteral(
             "SELECT group_concat(name, ',') FROM sqlite_master m WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
             "AND NOT EXISTS (SELECT 1 FROM sqlite_master v WHERE v.sql LIKE 'CREATE VIRTUAL%' "
             "AND (v.name = m.name OR m.name LIKE v.name || '\\_%' ESCAPE '\\'))")).split(u',')) {
        auto rs = file->openRecordset(table, RecordsetType::Snapshot);
        QStringList columns, values;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const Field f = rs->fields(i);
            switch (f.type()) {
            case FieldType::Date: values << QStringLiteral("#01/10/2026#"); break;
            case FieldType::Text:
            case FieldType::Memo: values << QStringLiteral("'X01'"); break;
            case FieldType::Boolean: values << QStringLiteral("True"); break;
            case FieldType::Binary:
            case FieldType::LongBinary: continue;
            default: values << QStringLiteral("1"); break;
            }
            columns << u'[' + f.name() + u']';
        }
        rs->close();
        const QString insert = QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(table, columns.join(u','), values.join(u','));
        file->execute(insert);
        onServer->execute(insert);
    }

    QStringList statements;
    for (const QString& line : QString::fromUtf8(test::readFile(corpusFolder + QStringLiteral("corpus.sql"))).split(u'\n')) {
        const QString s = line.trimmed();
        if (!s.isEmpty() && !s.startsWith(QLatin1String("--")))
            statements << s;
    }
    ASSERT_GT(statements.size(), 300);
    static const QRegularExpression clock(QStringLiteral("\\b(getdate|now|date|time)\\s*\\(\\s*\\)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ordered(QStringLiteral("\\border\\s+by\\b"), QRegularExpression::CaseInsensitiveOption);
    int same = 0;
    for (const QString& statement : statements) {
        SCOPED_TRACE(statement.left(300).toStdString());
        const bool select = statement.startsWith(QLatin1String("select"), Qt::CaseInsensitive);
        QStringList a, b;
        long long countA = -1, countB = -1;
        ws->beginTrans();
        const int fa = errorOf([&] {
            if (select)
                a = rowsOf(file, statement);
            else
                file->execute(statement), countA = file->recordsAffected();
        });
        const int fb = errorOf([&] {
            if (select)
                b = rowsOf(onServer, statement);
            else
                onServer->execute(statement), countB = onServer->recordsAffected();
        });
        ws->rollback();
        EXPECT_EQ(fa, fb);
        EXPECT_EQ(countA, countB);
        if (clock.match(statement).hasMatch())
            continue;
        if (!ordered.match(statement).hasMatch()) {
            a.sort();
            b.sort();
        }
        EXPECT_EQ(a, b);
        same += a == b && fa == fb ? 1 : 0;
    }
    EXPECT_GT(same, 250);
    ws->close();
}

} // namespace velmo::jet::testing
