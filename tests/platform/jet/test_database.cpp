// Opening database files, Execute, the open-database lookup, transactions and locks.

#include "jetfixture.h"

#include "platform/jet/libpq.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

#include <sys/stat.h>

namespace velmo::jet::testing {

using DatabaseTest = JetTest;

TEST_F(DatabaseTest, OpenFailuresCarryTheEngineNumbers)
{
    test::writeFile(dir.file(QStringLiteral("testo.db")), "this is no database, just some text long enough");
    struct Case {
        const char* name;
        QString path;
        int error;
    };
    // A missing folder and a missing file must be told apart by number, and so must an existing
    // path that is a folder and an existing file with other contents.
    const Case cases[] = {
        {"folder missing", dir.file(QStringLiteral("nessuna/cartella/p.db")), errnum::InvalidPath},
        {"file missing", dir.file(QStringLiteral("manca.db")), errnum::FileNotFound},
        {"a folder", dir.path(), errnum::CannotOpenFile},
        {"not a database", dir.file(QStringLiteral("testo.db")), errnum::NotADatabase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf([&] { ws->openDatabase(c.path); }), c.error);
    }
    // A failed open must not leave a half-open entry in the workspace's list.
    EXPECT_TRUE(ws->databases().empty());
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("manca.db")))); // nothing created
}

TEST_F(DatabaseTest, ServerWithoutItsClientLibraryFailsAsAnUnreachableServer)
{
    // The server's client library is opened on the first connection; when it cannot be,
    // a server path fails with the number of a server that does not answer, files still open.
    setLibpqName("libvelmo-manca.so.0");
    QString why;
    // Asking directly first gives the reason as text, which has to name the library that could not
    // be loaded.
    EXPECT_FALSE(libpqPronta(&why));
    EXPECT_TRUE(why.contains(QLatin1String("libvelmo-manca"))) << why.toStdString();
    // A path in the form of a libpq connection string is taken for a server, not for a file name.
    EXPECT_EQ(errorOf([&] { ws->openDatabase(QStringLiteral("host=/nessuna/cartella dbname=velmo")); }),
              errnum::CannotOpenFile);
    EXPECT_TRUE(ws->databases().empty());
    EXPECT_NO_THROW(ws->openDatabase(protocolFile()));
    // The name is set through a free function and would outlast this test, so it is put back to
    // the default. The check after it needs the real client library on the machine.
    setLibpqName({});
    EXPECT_TRUE(libpqPronta());
}

TEST_F(DatabaseTest, ReadOnlyOpensChangeNothingOnDisk)
{
    // The file as another program keeps it (rollback journal), and an empty file.
    const QString journal = protocolFile(QStringLiteral("journal.db"), fiveTypes());
    // The journal mode is stored in the file itself, so an open that switched it would change
    // bytes on disk and not just behaviour in memory.
    test::execSql(journal, QStringLiteral("PRAGMA journal_mode=DELETE"));
    const QString empty = dir.file(QStringLiteral("vuoto.db"));
    test::writeFile(empty, QByteArray());
    // Maps each file name to its full contents, hidden files included, so one comparison catches a
    // changed byte as well as a new journal or log file.
    const auto disk = [&] {
        std::map<QString, QByteArray> files;
        for (const QFileInfo& f : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Hidden))
            files[f.fileName()] = test::readFile(f.filePath());
        return files;
    };
    const auto before = disk();
    {
        auto db = ws->openDatabase(journal, false, true);
        EXPECT_EQ(db->openRecordset(QStringLiteral("Tab_TipoDocumento"))->recordCount(), 5);
        EXPECT_EQ(errorOf([&] { db->execute(QStringLiteral("DELETE FROM Tab_TipoDocumento")); }), errnum::ReadOnly);
        // SQLite accepts a file of zero bytes as an empty database; the read-only open must leave
        // it at zero bytes.
        auto nothing = ws->openDatabase(empty, false, true);
        EXPECT_FALSE(nothing->updatable());
        // Closing comes before the second look at the folder, so whatever closing might write is
        // compared too.
        ws->close();
    }
    EXPECT_EQ(disk(), before) << "no byte changed, no journal or log file beside them";
    // Asked after the folder was compared, because this query opens the file itself.
    EXPECT_EQ(test::querySql(journal, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
}

TEST_F(DatabaseTest, ADamagedDatabaseIsNamedInItsMessage)
{
    const QString path = dir.file(QStringLiteral("danneggiato.db"));
    // 2000 rows of 500 characters make about a million bytes, so the offset overwritten below,
    // 4096 * 50 = 204800, falls well inside the rows and far from the schema at the start of the
    // file.
    test::createDatabase(path, {}, QStringLiteral("CREATE TABLE t (x TEXT);"
                                                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                                  "INSERT INTO t SELECT printf('%0500d', i) FROM n;"));
    // The schema page stays sound; a page of rows further on is overwritten.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(4096 * 50);
    f.write(QByteArray(4096, '\x5a'));
    f.close();

    auto db = ws->openDatabase(path, false, true);
    try {
        // The open itself succeeds because the schema is readable. The condition on x makes SQLite
        // read the rows, and so reach the damaged page; whether the error comes on opening the
        // recordset or on moving, it is caught below.
        db->openRecordset(QStringLiteral("SELECT COUNT(*) FROM t WHERE x <> ''"))->moveLast();
        FAIL() << "read a damaged page";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errnum::NotADatabase);
        // The message must give the path between single quotes, so that the user can tell which of
        // several open files is damaged.
        EXPECT_TRUE(e.description().contains(QLatin1Char('\'') + path + QLatin1Char('\''))) << e.description().toStdString();
    }
}

TEST_F(DatabaseTest, BackslashesInThePathAreFolderSeparators)
{
    const QString path = protocolFile();
    QString windowsStyle = path;
    windowsStyle.replace(QLatin1Char('/'), QLatin1Char('\\'));
    auto db = ws->openDatabase(windowsStyle);
    // The name stays as the caller wrote it; the separators are changed just for reaching the
    // file.
    EXPECT_EQ(db->name(), windowsStyle);
    EXPECT_TRUE(db->updatable());
}

TEST_F(DatabaseTest, FindDatabaseComparesNamesWithoutCase)
{
    const QString path = protocolFile();
    auto db = ws->openDatabase(path);
    // The lookup goes by name and returns the very object that was opened. It does not need a file
    // to exist under the upper-case path.
    EXPECT_EQ(ws->findDatabase(path.toUpper()), db);
    EXPECT_EQ(ws->findDatabase(path + QStringLiteral("x")), nullptr);
    // Closing takes the database out of the lookup and out of the list, although db still holds
    // the object; that is why a second close is possible and must do nothing.
    db->close();
    EXPECT_EQ(ws->findDatabase(path), nullptr);
    EXPECT_TRUE(ws->databases().empty());
    db->close(); // twice is allowed
}

TEST_F(DatabaseTest, ReadOnlyOpenRefusesEveryWrite)
{
    const QString path = protocolFile(QStringLiteral("protocollo.db"), fiveTypes());
    auto db = ws->openDatabase(path, false, true);
    EXPECT_FALSE(db->updatable());
    EXPECT_EQ(errorOf([&] { db->execute(QStringLiteral("DELETE FROM Tab_TipoDocumento")); }), errnum::ReadOnly);
    auto rs = db->openRecordset(QStringLiteral("Tab_TipoDocumento"));
    EXPECT_FALSE(rs->updatable());
    // The refusal comes at addNew, before anything is typed into a new row, not as late as update.
    EXPECT_EQ(errorOf([&] { rs->addNew(); }), errnum::ReadOnly);
    // A recordset opened on a table name knows its full count at once; one opened on a SELECT
    // counts the rows visited so far.
    EXPECT_EQ(rs->recordCount(), 5);

    // The same file opened for writing next to it works.
    auto writable = ws->openDatabase(path);
    // Being read-only belongs to the one opened database, not to the path: a second open of the
    // same file may write while the first is still there.
    writable->execute(QStringLiteral("DELETE FROM Tab_TipoDocumento WHERE Tab_Codice = 'A01'"));
    EXPECT_EQ(writable->recordsAffected(), 1);
}

TEST_F(DatabaseTest, ExecuteRunsOneActionStatement)
{
    auto db = ws->openDatabase(protocolFile(QStringLiteral("protocollo.db"), fiveTypes()));
    db->execute(QStringLiteral("UPDATE Tab_TipoDocumento SET Tab_Descrizione = 'Uguale' WHERE Tab_Codice > 'A02'"),
                option::FailOnError);
    // The comparison is strict: of the five codes A01 to A05 it takes A03, A04 and A05.
    EXPECT_EQ(db->recordsAffected(), 3);
    EXPECT_EQ(errorOf([&] { db->execute(QStringLiteral("SELECT * FROM Tab_TipoDocumento")); }),
              errnum::CannotExecuteSelect);
    EXPECT_EQ(errorOf([&] { db->execute(QStringLiteral("DELETE FROM Tab_Nessuna")); }), errnum::TableNotFound);
    EXPECT_EQ(errorOf([&] { db->openRecordset(QStringLiteral("Tab_Nessuna")); }), errnum::TableNotFound);
    // The Table type needs the name of a table; a SELECT is refused even when it reads just one
    // table.
    EXPECT_EQ(errorOf([&] { db->openRecordset(QStringLiteral("SELECT * FROM Tab_TipoDocumento"), RecordsetType::Table); }),
              errnum::InvalidOperation);
}

TEST_F(DatabaseTest, TransactionsSpanTheDatabasesOfTheWorkspace)
{
    const QString pathA = protocolFile(QStringLiteral("a.db"));
    const QString pathB = test::createDatabase(dir.file(QStringLiteral("b.db")), {QStringLiteral("tablocal.sql")});
    auto a = ws->openDatabase(pathA);
    auto b = ws->openDatabase(pathB);
    // The counts are taken by path, through a connection of their own, so they see what has been
    // committed and not what is pending in the workspace.
    auto countA = [&] { return test::querySql(pathA, QStringLiteral("SELECT count(*) FROM Tab_TipoDocumento")); };
    auto countB = [&] { return test::querySql(pathB, QStringLiteral("SELECT count(*) FROM Tab_Report")); };

    ws->beginTrans();
    a->execute(QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('X1','uno')"));
    auto rs = b->openRecordset(QStringLiteral("SELECT * FROM Tab_Report"));
    // In this round b is written through a recordset, so the rollback is tested for rows added
    // that way as well as for execute.
    rs->addNew();
    rs->fields(QStringLiteral("Rep_Campo01")) = Variant("riga");
    rs->update();
    ws->rollback();
    EXPECT_EQ(countA(), QStringLiteral("0"));
    EXPECT_EQ(countB(), QStringLiteral("0"));

    ws->beginTrans();
    a->execute(QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('X1','uno')"));
    b->execute(QStringLiteral("INSERT INTO Tab_Report (Rep_Campo01) VALUES ('riga')"));
    ws->commitTrans();
    EXPECT_EQ(countA(), QStringLiteral("1"));
    EXPECT_EQ(countB(), QStringLiteral("1"));
    EXPECT_EQ(ws->transactionLevel(), 0);
    // After the commit the level is 0, and ending a transaction that was never begun is an error,
    // not a silent no-op.
    EXPECT_EQ(errorOf([&] { ws->commitTrans(); }), errnum::NoTransaction);
    EXPECT_EQ(errorOf([&] { ws->rollback(); }), errnum::NoTransaction);
}

TEST_F(DatabaseTest, NestedTransactionsRollBackOnlyTheirOwnLevel)
{
    const QString path = protocolFile();
    auto db = ws->openDatabase(path);
    ws->beginTrans();
    db->execute(QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('E1','esterna')"));
    ws->beginTrans();
    db->execute(QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('I1','interna')"));
    EXPECT_EQ(ws->transactionLevel(), 2);
    // Ends level 2 only: I1 goes, E1 stays pending in level 1. The commit below then writes E1
    // together with the row of the database opened in the meantime.
    ws->rollback();
    // A database opened inside the transaction joins it.
    auto late = ws->openDatabase(protocolFile(QStringLiteral("tardi.db")));
    late->execute(QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('T1','tardi')"));
    ws->commitTrans();
    // group_concat lists the codes found, so the exact text E1 shows both that the outer row was
    // kept and that the inner one is gone.
    EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT group_concat(Tab_Codice) FROM Tab_TipoDocumento")),
              QStringLiteral("E1"));
    EXPECT_EQ(test::querySql(dir.file(QStringLiteral("tardi.db")), QStringLiteral("SELECT count(*) FROM Tab_TipoDocumento")),
              QStringLiteral("1"));

    for (int i = 0; i < 5; ++i)
        ws->beginTrans();
    // Five nested levels are the limit; the sixth call is refused.
    EXPECT_EQ(errorOf([&] { ws->beginTrans(); }), errnum::TooManyTransactions);
    for (int i = 0; i < 5; ++i)
        ws->rollback();
}

TEST_F(DatabaseTest, ClosingADatabaseRollsBackItsOpenTransaction)
{
    const QString path = protocolFile();
    auto db = ws->openDatabase(path);
    ws->beginTrans();
    db->execute(QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('C1','chiuso')"));
    // The pending insert is dropped here, with the database, not at the commit. The workspace's
    // transaction itself stays open, so commitTrans below still succeeds, with nothing left to
    // write.
    db->close();
    ws->commitTrans();
    EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT count(*) FROM Tab_TipoDocumento")), QStringLiteral("0"));
}

TEST_F(DatabaseTest, ALockedFileSurfacesARetriedLockNumberAndClearsAfterCommit)
{
    // Kept short so that the conflicts below fail quickly instead of waiting for a lock that this
    // same thread holds.
    Engine::instance().setBusyTimeout(20);
    const QString path = protocolFile(QStringLiteral("protocollo.db"), fiveTypes());
    // A second workspace has connections of its own and so plays the part of another user within
    // one process.
    auto other = Engine::instance().createWorkspace(QStringLiteral("altro"), QStringLiteral("admin"), QString());
    auto mine = ws->openDatabase(path);
    auto theirs = other->openDatabase(path);

    ws->beginTrans();
    mine->execute(QStringLiteral("UPDATE Tab_TipoDocumento SET Tab_Descrizione = 'mia' WHERE Tab_Codice = 'A01'"));

    // Reads go on while the write lock is held.
    auto rs = theirs->openRecordset(QStringLiteral("SELECT * FROM Tab_TipoDocumento ORDER BY Tab_Codice"));
    // The other side still reads the committed 'Tipo 1', not the pending 'mia'.
    EXPECT_EQ(rs->fields(1).value(), Variant("Tipo 1"));

    // The same conflict carries two numbers: UpdateLocked from execute and UpdateLockedByUser from
    // a recordset's update. isLockError must recognise both, so that a caller can retry on either.
    const int onExecute = errorOf([&] { theirs->execute(QStringLiteral("DELETE FROM Tab_TipoDocumento")); });
    EXPECT_EQ(onExecute, errnum::UpdateLocked);
    EXPECT_TRUE(isLockError(onExecute));
    rs->edit();
    rs->fields(1) = Variant("loro");
    const int onUpdate = errorOf([&] { rs->update(); });
    EXPECT_EQ(onUpdate, errnum::UpdateLockedByUser);
    EXPECT_TRUE(isLockError(onUpdate));
    // A locked update keeps the edit and its new value, so the caller can simply call update
    // again.
    EXPECT_EQ(rs->editMode(), EditMode::InProgress);

    ws->commitTrans();
    // The pending change now meets the committed one: the row changed since Edit.
    EXPECT_EQ(errorOf([&] { rs->update(); }), errnum::ChangedByOtherUser);
    // The pending edit can no longer succeed, since the row is now 'mia' and no longer what Edit
    // read, so it is dropped before the file is used again.
    rs->cancelUpdate();
    theirs->execute(QStringLiteral("DELETE FROM Tab_TipoDocumento"));
    EXPECT_EQ(theirs->recordsAffected(), 5);
    other->close();
}

TEST_F(DatabaseTest, ExclusiveOpenKeepsOthersOut)
{
    Engine::instance().setBusyTimeout(20);
    const QString path = protocolFile();
    auto other = Engine::instance().createWorkspace(QStringLiteral("altro"), QStringLiteral("admin"), QString());
    // The second argument asks for exclusive use. Other workspaces are then refused with a lock
    // number until this one closes.
    auto held = ws->openDatabase(path, true);
    EXPECT_TRUE(held->exclusive());
    const int shared = errorOf([&] { other->openDatabase(path); });
    EXPECT_TRUE(isLockError(shared)) << shared;
    held->close();
    // Stays open on purpose: it is the user that stands in the way of the exclusive open below.
    auto reopened = other->openDatabase(path);

    // Asking for exclusive use while someone has it open fails the same way.
    const int exclusive = errorOf([&] { ws->openDatabase(path, true); });
    EXPECT_TRUE(isLockError(exclusive)) << exclusive;
    other->close();
}

TEST_F(DatabaseTest, ARecordsetStillReadingNeitherBlocksNorFailsLaterWrites)
{
    Engine::instance().setBusyTimeout(20);
    const QString path = protocolFile(QStringLiteral("protocollo.db"), fiveTypes());
    auto other = Engine::instance().createWorkspace(QStringLiteral("altro"), QStringLiteral("admin"), QString());
    auto mine = ws->openDatabase(path);
    auto theirs = other->openDatabase(path);

    // Left unfinished, so it still holds its snapshot while both sides write.
    auto reading = mine->openRecordset(QStringLiteral("SELECT * FROM Tab_TipoDocumento ORDER BY Tab_Codice"));
    // Makes that snapshot out of date. In WAL mode SQLite refuses to turn a read on an older
    // snapshot into a write and reports busy at once, which is what the next write of the same
    // database has to get around.
    theirs->execute(QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('Z1','loro')"));
    // The write meets the newer commit of the other workspace; it must not fail for the
    // snapshot the open recordset reads.
    mine->execute(QStringLiteral("UPDATE Tab_TipoDocumento SET Tab_Descrizione = 'mia' WHERE Tab_Codice = 'Z1'"));
    // One row affected means that the update saw Z1, a row newer than the open recordset.
    EXPECT_EQ(mine->recordsAffected(), 1);
    reading->moveLast();
    EXPECT_EQ(reading->recordCount(), 5); // the rows as they were when it was opened
    other->close();
}

TEST_F(DatabaseTest, IdleLetsPendingReadsFinish)
{
    const QString path = protocolFile(QStringLiteral("protocollo.db"), fiveTypes());
    auto db = ws->openDatabase(path);
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Tab_TipoDocumento ORDER BY Tab_Codice"));
    // One row has been visited, so the count is 1 although the query has five.
    EXPECT_EQ(rs->recordCount(), 1);
    // Fetches the remaining rows in the background so that the read can end; the cursor does not
    // move.
    Engine::instance().idle(FreeLocks);
    // The rows are all read now, but the count still follows the cursor.
    EXPECT_EQ(rs->recordCount(), 1);
    rs->moveLast();
    EXPECT_EQ(rs->recordCount(), 5);
}

TEST_F(DatabaseTest, WorkgroupSecurityIsAcceptedAndIgnored)
{
    Engine::instance().setSystemDB(dir.file(QStringLiteral("system.mdw")));
    auto secured = Engine::instance().createWorkspace(QStringLiteral("test"), QStringLiteral("utente"), QStringLiteral("segreto"));
    EXPECT_EQ(secured->userName(), QStringLiteral("utente"));
    // The password string is neither checked nor applied. It is kept and given back by connect(),
    // and the database opens for writing as usual.
    auto db = secured->openDatabase(protocolFile(), false, false, QStringLiteral(";PWD=altro"));
    EXPECT_TRUE(db->updatable());
    EXPECT_EQ(db->connect(), QStringLiteral(";PWD=altro"));
    secured->close();
    // The engine is a single shared instance, so the setting is cleared for the tests that follow.
    Engine::instance().setSystemDB(QString());
}

TEST_F(DatabaseTest, AFaultPutInFrontOfAStatementFailsItBeforeItWrites)
{
    const QString path = protocolFile();
    auto db = ws->openDatabase(path);
    QStringList viste;
    // The hook gets the text of each statement before it runs: 0 lets it go on, another number is
    // raised in its place. It writes to viste, a local of this test, so it has to be removed
    // before the test returns.
    setExecuteFault([&](const QString& istruzione) {
        viste << istruzione;
        return istruzione.contains(QStringLiteral("'X2'")) ? errnum::DiskError : 0;
    });
    ws->beginTrans();
    db->execute(QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('X1','uno')"));
    EXPECT_EQ(errorOf([&] { db->execute(QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('X2','due')")); }),
              errnum::DiskError);
    ws->rollback();
    setExecuteFault({});
    // Two calls for two inserts, the failed one included: beginning and rolling back the
    // transaction do not pass through the hook.
    EXPECT_EQ(viste.size(), 2);
    // Neither row is there: X1 was written and rolled back, X2 was stopped before it was written.
    EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT count(*) FROM Tab_TipoDocumento WHERE Tab_Codice LIKE 'X%'")),
              QStringLiteral("0"));
    // Removed: nothing stands in front of the statements any more.
    db->execute(QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('X2','due')"));
    EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT count(*) FROM Tab_TipoDocumento WHERE Tab_Codice = 'X2'")),
              QStringLiteral("1"));
}

TEST_F(DatabaseTest, BoundValuesTakeTheirColumnsKindAndNeverTheStatements)
{
    const QString path = protocolFile();
    auto db = ws->openDatabase(path);
    // The second value contains quotes and SQL words. Being bound and not pasted into the
    // statement, it is stored as plain text.
    db->execute(QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES (?, ?)"),
                {Variant(QStringLiteral("Q1")), Variant(QStringLiteral("12/03/2024' OR '1'='1"))});
    // SET values come before the filter's in the statement; each "?" keeps its own.
    db->execute(QStringLiteral("UPDATE Tab_TipoDocumento SET Tab_Descrizione = ? WHERE Tab_Codice = ?"),
                {Variant(QStringLiteral("12/03/2024")), Variant(QStringLiteral("Q1"))});
    // The column is a text column, so a value that looks like a date comes back character for
    // character.
    EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT Tab_Descrizione FROM Tab_TipoDocumento WHERE Tab_Codice = 'Q1'")),
              QStringLiteral("12/03/2024"));
    EXPECT_EQ(errorOf([&] {
                  db->execute(QStringLiteral("DELETE FROM Tab_TipoDocumento WHERE Tab_Codice = ?"), {});
              }),
              errnum::UnknownName)
        << "fewer values than placeholders";
    EXPECT_EQ(errorOf([&] {
                  db->execute(QStringLiteral("DELETE FROM Tab_TipoDocumento WHERE Tab_Codice = 'Q1'"), {Variant(1)});
              }),
              errnum::UnknownName)
        << "more values than placeholders";
    // Both deletes were refused before running. The second one had a valid filter that matches Q1,
    // so the remaining row shows that the count of values is checked first.
    EXPECT_EQ(test::querySql(path, QStringLiteral("SELECT count(*) FROM Tab_TipoDocumento WHERE Tab_Codice = 'Q1'")),
              QStringLiteral("1"));
}

TEST_F(DatabaseTest, APipeOrADeviceIsNoDatabase)
{
    const QString tubo = dir.file(QStringLiteral("tubo.mdb"));
    // Opening a pipe for reading normally waits until somebody writes to it, so the kind of file
    // has to be looked at before the open; otherwise this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
    for (const QString& p : {tubo, QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_EQ(errorOf([&] { ws->openDatabase(p, false, true); }), errnum::CannotOpenFile);
    }
}

} // namespace velmo::jet::testing

namespace velmo::jet::testing {

// A log that grew while a reader kept an old snapshot is folded back and restarted at
// zero bytes by a later commit, once no reader needs it.
TEST_F(DatabaseTest, TheLogRestartsOnceNoReaderNeedsIt)
{
    const QString path = protocolFile();
    // SQLite keeps the write-ahead log beside the database under this name.
    const QString log = path + QStringLiteral("-wal");
    DatabasePtr db = ws->openDatabase(path);
    // With three rows the reader below still has some to fetch after its first one.
    for (int i = 0; i < 3; ++i)
        db->execute(QStringLiteral("INSERT INTO Prova (Codice) VALUES ('R%1')").arg(i));
    WorkspacePtr altro = Engine::instance().createWorkspace(QStringLiteral("lettore"), {}, {});
    DatabasePtr lettore = altro->openDatabase(path, false, true);
    RecordsetPtr rs = lettore->openRecordset(QStringLiteral("SELECT Codice FROM Prova"), RecordsetType::Snapshot);
    ASSERT_FALSE(rs->eof()); // still reading: it holds its snapshot

    const QString testo(3000, QLatin1Char('x'));
    ws->beginTrans();
    // 1500 rows of 3000 characters are 4.5 million bytes, above the 4 MiB (4194304 bytes) checked
    // below. The open reader forbids starting the log over, so it all has to be appended.
    for (int i = 0; i < 1500; ++i)
        db->execute(QStringLiteral("INSERT INTO Prova (Testo) VALUES ('%1')").arg(testo));
    ws->commitTrans();
    EXPECT_GT(QFileInfo(log).size(), 4 * 1024 * 1024) << "the reader kept the log from restarting";

    // Gives up the old snapshot. The log does not shrink yet at this point; it is the next commit
    // that finds it free, folds it back and cuts it to zero bytes.
    rs->close();
    db->execute(QStringLiteral("INSERT INTO Prova (Codice) VALUES ('FINE')"));
    EXPECT_EQ(QFileInfo(log).size(), 0);
    lettore->close();
    altro->close();
}

// A log of the usual size, once folded back, is written again from its start: later
// commits overwrite it in place (it neither grows nor shrinks), and every row they wrote
// is in the file once it is reopened.
TEST_F(DatabaseTest, AFoldedBackLogIsWrittenAgainFromItsStart)
{
    const QString path = protocolFile();
    const QString log = path + QStringLiteral("-wal");
    DatabasePtr db = ws->openDatabase(path);
    const QString testo(3000, QLatin1Char('y')); // a page a row
    int riga = 0;
    // riga runs on from one call to the next, so the codes stay unique and its final value is the
    // number of rows that must be in the file.
    const auto commit = [&](int n) {
        ws->beginTrans();
        for (int i = 0; i < n; ++i)
            db->execute(QStringLiteral("INSERT INTO Prova (Codice, Testo) VALUES ('L%1', '%2')").arg(riga++).arg(testo));
        ws->commitTrans();
    };
    // Each commit adds 50 pages to the log until one finds it folded back.
    qint64 prima = -1, dopo = 0;
    // Starts from -1 and 0 so that the first round runs. It stops at the first commit that leaves
    // the log no longer than before, the sign that it wrote over old pages; 60 rounds bound the
    // wait.
    for (int i = 0; i < 60 && dopo > prima; ++i) {
        prima = dopo;
        commit(50);
        dopo = QFileInfo(log).size();
    }
    ASSERT_GT(prima, 0);
    // Fails in both wrong cases: dopo is larger if the log was still growing after 60 commits, and
    // smaller if it was truncated.
    EXPECT_EQ(dopo, prima) << "the log was never folded back, or it was cut short";
    for (int i = 0; i < 5; ++i) {
        commit(50);
        EXPECT_EQ(QFileInfo(log).size(), prima) << "commit " << i << " did not write over the log's start";
    }
    // The reopened database must count every row, including those whose pages were written over
    // the start of the log, so an overwritten page that had not been folded back would show here.
    db->close();
    const int righe = riga;
    db = ws->openDatabase(path);
    EXPECT_EQ(db->openRecordset(QStringLiteral("SELECT Count(*) FROM Prova WHERE Codice LIKE 'L*'"))->fields(0).value().number(),
              righe);
}

// A read runs again on the statement it left prepared, yet each opening sees the rows
// written since and the table as it is now, changed by another connection too, even while
// a recordset of the same read was still open when it changed.
TEST_F(DatabaseTest, AReadAskedAgainSeesTheRowsAndColumnsOfNow)
{
    const QString path = protocolFile();
    DatabasePtr db = ws->openDatabase(path);
    const QString select = QStringLiteral("SELECT * FROM Prova WHERE Codice LIKE 'K*' ORDER BY Codice");
    // Reads a recordset to its end, closes it and gives the last column's name with the codes:
    // "Dati:K1,K2" stands for two rows of a table whose last column is Dati. A new column changes
    // the first part, a new row the second.
    const auto leggi = [&](RecordsetPtr rs) {
        QStringList righe;
        for (; !rs->eof(); rs->moveNext())
            righe << rs->fields(QStringLiteral("Codice")).value().text();
        QStringList campi;
        for (int i = 0; i < rs->fieldCount(); ++i)
            campi << rs->fields(i).name();
        rs->close();
        return campi.last() + QLatin1Char(':') + righe.join(QLatin1Char(','));
    };
    const auto apri = [&] { return db->openRecordset(select, RecordsetType::Snapshot); };
    db->execute(QStringLiteral("INSERT INTO Prova (Codice) VALUES ('K1')"));
    EXPECT_EQ(leggi(apri()), QStringLiteral("Dati:K1"));
    db->execute(QStringLiteral("INSERT INTO Prova (Codice) VALUES ('K2')"));
    EXPECT_EQ(leggi(apri()), QStringLiteral("Dati:K1,K2"));

    // A prepared statement has one position, so two open recordsets of the same text cannot share
    // it. Reading the second to its end must not move the first.
    RecordsetPtr primo = apri(), secondo = apri(); // two at once read apart
    EXPECT_EQ(leggi(secondo), QStringLiteral("Dati:K1,K2"));
    EXPECT_EQ(leggi(primo), QStringLiteral("Dati:K1,K2"));

    // Done by path on another connection, so db is not told: the prepared SELECT * has to notice
    // that the table has a column more.
    test::execSql(path, QStringLiteral("ALTER TABLE Prova ADD COLUMN Extra TEXT"));
    EXPECT_EQ(leggi(apri()), QStringLiteral("Extra:K1,K2"));

    RecordsetPtr aperto = apri(); // on its first row when the table changes
    ASSERT_FALSE(aperto->eof());
    test::execSql(path, QStringLiteral("ALTER TABLE Prova ADD COLUMN Altro TEXT"));
    db->execute(QStringLiteral("INSERT INTO Prova (Codice, Altro) VALUES ('K3', 'x')"));
    EXPECT_EQ(leggi(apri()), QStringLiteral("Altro:K1,K2,K3"));
    // Closing hands back a statement prepared before Altro existed. The reading after it must not
    // pick that one up with its old columns.
    aperto->close();
    EXPECT_EQ(leggi(apri()), QStringLiteral("Altro:K1,K2,K3"));
}

// Inside a transaction the schema is read once, yet a table this connection makes or
// undoes there is seen by the reads after it, a read asked again included; once the
// transaction has ended, a change by another connection is seen again.
TEST_F(DatabaseTest, ATableMadeOrUndoneInsideATransactionIsSeenByTheReadsAfterIt)
{
    const QString path = protocolFile();
    DatabasePtr db = ws->openDatabase(path);
    db->execute(QStringLiteral("INSERT INTO Prova (Codice, Testo, Lungo) VALUES ('K1', 'uno', 1)"));
    const QString nuova = QStringLiteral("SELECT * FROM Nuova");
    // Gives each column as name=value from the first row, so one text shows both the shape of the
    // table and its contents.
    const auto campi = [&](const QString& select) {
        RecordsetPtr rs = db->openRecordset(select, RecordsetType::Snapshot);
        QStringList nomi;
        for (int i = 0; i < rs->fieldCount(); ++i)
            nomi << rs->fields(i).name() + QLatin1Char('=') + rs->fields(i).value().text();
        rs->close();
        return nomi.join(QLatin1Char(','));
    };
    ws->beginTrans();
    EXPECT_EQ(campi(QStringLiteral("SELECT Codice FROM Prova")), QStringLiteral("Codice=K1"));
    db->execute(QStringLiteral("SELECT Codice INTO Nuova FROM Prova"));
    EXPECT_EQ(campi(nuova), QStringLiteral("Codice=K1"));

    ws->beginTrans();
    db->execute(QStringLiteral("SELECT Testo INTO Altra FROM Prova"));
    EXPECT_EQ(campi(QStringLiteral("SELECT * FROM Altra")), QStringLiteral("Testo=uno"));
    // Undoes the inner level alone: Altra is gone for the reads that follow, while Nuova, made one
    // level further out, is still there.
    ws->rollback();
    EXPECT_EQ(errorOf([&] { campi(QStringLiteral("SELECT * FROM Altra")); }), errnum::TableNotFound);

    ws->beginTrans(); // the same read of a table made again with other columns
    // The text SELECT * FROM Altra is asked again for a table made anew with two columns, then
    // with a different one. What was remembered for the earlier table, from before a rollback,
    // must not be used.
    db->execute(QStringLiteral("SELECT Testo, Lungo INTO Altra FROM Prova"));
    EXPECT_EQ(campi(QStringLiteral("SELECT * FROM Altra")), QStringLiteral("Testo=uno,Lungo=1"));
    ws->rollback();
    ws->beginTrans();
    db->execute(QStringLiteral("SELECT Codice INTO Altra FROM Prova"));
    EXPECT_EQ(campi(QStringLiteral("SELECT * FROM Altra")), QStringLiteral("Codice=K1"));
    ws->rollback();
    // The rollback above ended the inner level; this one ends the outer one and takes Nuova with
    // it.
    ws->rollback();
    EXPECT_EQ(errorOf([&] { campi(nuova); }), errnum::TableNotFound);

    // A transaction that just reads, so that the schema is noted while Nuova does not exist. Once
    // it ends that knowledge must be dropped.
    ws->beginTrans();
    EXPECT_EQ(campi(QStringLiteral("SELECT Codice FROM Prova")), QStringLiteral("Codice=K1"));
    ws->commitTrans();
    // Another connection creates Nuova with a different column. Altro=x below is possible only if
    // the schema is read afresh in the new transaction.
    test::execSql(path, QStringLiteral("CREATE TABLE Nuova (Altro TEXT); INSERT INTO Nuova VALUES ('x')"));
    ws->beginTrans();
    EXPECT_EQ(campi(nuova), QStringLiteral("Altro=x"));
    ws->commitTrans();
}

} // namespace velmo::jet::testing
