/*
 * Exercises GestioneDB, a single entry point that takes an operation code and its operands and
 * returns an EsitoDB with the outcome, the error and any database, recordset or data. Codes 1 and
 * 2 open and close a database, 3 and 4 a recordset; 5 to 8 add, edit, update and delete a row; 9
 * to 11 commit, roll back and begin; 12 executes SQL and 13 reads a whole query. Lock errors are
 * retried until gAttesaBlocco seconds have passed, so those tests hold a Blocco on the file and
 * move a pinned clock instead of really waiting.
 */
#include "dbcore_fixture.h"

#include "core/gestionedb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <unistd.h>

using namespace velmo;
using namespace velmo::core;
using velmo::test::DbCoreFixture;

using Dispatcher = DbCoreFixture;

namespace gestionedb_test {

const QString CR = QStringLiteral("\r");

// Builds the text given for errors that have no wording of their own. Its lines are parted by a
// bare CR, not CR LF, so comparisons must use the same separator.
QString messaggioDiSistema(const QString& descrizione)
{
    return QStringLiteral("Errore di Sistema in Gestione Archivi") + CR + CR + descrizione + CR + CR
        + QStringLiteral("       Consultare il Sistemista");
}

// A window that records the clicks and keys it receives and counts its paintings.
class Finestra : public QWidget {
public:
    QStringList ricevuti;
    std::function<void()> ricevendo;
    int dipinti = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ricevi(QStringLiteral("clic")); }
    void keyPressEvent(QKeyEvent*) override { ricevi(QStringLiteral("tasto")); }
    void paintEvent(QPaintEvent*) override { ++dipinti; }

private:
    // The event is stored before the callback runs, so a callback that looks at the size of
    // ricevuti already counts the current event.
    void ricevi(const QString& cosa)
    {
        ricevuti << cosa;
        if (ricevendo)
            ricevendo();
    }
};

} // namespace gestionedb_test

using gestionedb_test::CR;

TEST_F(Dispatcher, OpenAndCloseADatabase)
{
    const QString path = creaProtocollo();
    const EsitoDB aperto = GestioneDB(1, path);
    ASSERT_EQ(aperto.Esito, 1);
    ASSERT_TRUE(aperto.Db);
    EXPECT_TRUE(aperto.Db->updatable());
    EXPECT_EQ(aperto.CodErrore, 0);
    EXPECT_EQ(aperto.MsgErrore, QString());

    // Closing acts on the shared database object itself, so the handle held in aperto reports
    // closed too, and a lookup by path no longer finds it.
    const EsitoDB chiuso = GestioneDB(2, aperto.Db);
    EXPECT_EQ(chiuso.Esito, 1);
    EXPECT_FALSE(aperto.Db->isOpen());
    jet::DatabasePtr trovato;
    EXPECT_FALSE(DatabaseAperto(path, trovato));
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(Dispatcher, AnOpenDatabaseIsSharedWhenItServesTheRequest)
{
    const QString path = creaProtocollo();
    // After the path come the exclusive flag and the read-only flag. This first open is shared and
    // writable, so it can serve both kinds of request that follow.
    const EsitoDB primo = GestioneDB(1, path, false, false);
    ASSERT_EQ(primo.Esito, 1);

    for (const bool solaLettura : {false, true}) {
        SCOPED_TRACE(solaLettura);
        const EsitoDB secondo = GestioneDB(1, path, false, solaLettura);
        // Esito -1 means that the database was already open and the same object is handed back. A
        // caller that accepts only 1 would treat this as a failure, and one that closes the result
        // closes it for the first holder as well.
        EXPECT_EQ(secondo.Esito, -1);
        EXPECT_EQ(secondo.Db, primo.Db);
    }
    EXPECT_EQ(gWorkspace->databases().size(), 1u) << "no second open";

    jet::DatabasePtr trovato;
    ASSERT_TRUE(DatabaseAperto(path.toUpper(), trovato)) << "names compare without regard to case";
    EXPECT_EQ(trovato, primo.Db);
}

TEST_F(Dispatcher, AReadOnlyDatabaseOpenedForUpdatingIsOpenedAgain)
{
    const QString path = creaProtocollo();
    const EsitoDB lettura = GestioneDB(1, path, false, true);
    ASSERT_EQ(lettura.Esito, 1);
    EXPECT_FALSE(lettura.Db->updatable());

    // The read-only object cannot serve an update, so a second one is opened and the first is left
    // as it is.
    const EsitoDB scrittura = GestioneDB(1, path, false, false);
    EXPECT_EQ(scrittura.Esito, 1);
    ASSERT_TRUE(scrittura.Db);
    EXPECT_NE(scrittura.Db, lettura.Db);
    EXPECT_TRUE(scrittura.Db->updatable());
    // The message is filled in although Esito is 1. Callers must judge success by Esito, not by an
    // empty MsgErrore.
    EXPECT_EQ(scrittura.MsgErrore,
              QStringLiteral("Archivio ") + path + QStringLiteral(" Già Aperto Con altra Modalità Scrittura. Consultare Sistemista"));
}

TEST_F(Dispatcher, AMissingDatabaseIsASystemError)
{
    const QString path = work.file(QStringLiteral("manca.db"));
    const EsitoDB e = GestioneDB(1, path, false, true);
    EXPECT_EQ(e.Esito, 0);
    EXPECT_EQ(e.CodErrore, jet::errnum::FileNotFound);
    const QString descrizione = jet::describe(jet::errnum::FileNotFound, path);
    EXPECT_TRUE(e.MsgErrore.startsWith(QStringLiteral("Errore di Sistema in Gestione Archivi") + CR + CR)) << e.MsgErrore.toStdString();
    EXPECT_TRUE(e.MsgErrore.endsWith(CR + CR + QStringLiteral("       Consultare il Sistemista")));
    const QStringList log = logLines();
    // One failure leaves two lines: the data access error with its number, then the dispatcher's
    // own line naming the operation and the path.
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].contains(QStringLiteral("PC01...GestioneDB:Errore di accesso dati: 3024 - "))) << log[0].toStdString();
    EXPECT_TRUE(log[1].contains(QStringLiteral("Errore in GestioneDB: Apertura Database ") + path + QStringLiteral(" - Errore 3024 - ")))
        << log[1].toStdString();
}

TEST_F(Dispatcher, AFileThatCannotBeWrittenOpenedForUpdatingIs900002)
{
    // Permission bits do not stop the superuser, so under that account the open would succeed and
    // the case would prove nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes any file";
    const QString path = creaProtocollo();
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // The file can be read but not written. The dispatcher reports its own code 900002 and hands
    // back no database, rather than quietly giving a read-only one to a caller that asked to
    // write.
    const EsitoDB e = GestioneDB(1, path, false, false);
    EXPECT_EQ(e.Esito, 0);
    EXPECT_EQ(e.CodErrore, ApertoSolaLettura);
    EXPECT_EQ(e.MsgErrore, QStringLiteral("Archivio ") + path + QStringLiteral(" Aperto Con Modalità Errata. Consultare Sistemista"));
    EXPECT_FALSE(e.Db);
    EXPECT_TRUE(logLines().last().endsWith(QStringLiteral("Err: 900002 - ") + e.MsgErrore));
}

TEST_F(Dispatcher, RecordsetsAddEditUpdateAndDeleteRows)
{
    jet::DatabasePtr db = apri(creaProtocollo());
    EsitoDB rs = GestioneDB(3, db, QStringLiteral("Tab_Prova"));
    ASSERT_EQ(rs.Esito, 1);
    ASSERT_TRUE(rs.Rs);

    // Code 5 starts a new row and 7 stores it; the field values must be set between the two calls.
    // Edits are locked from the start of the change, as lockEdits shows.
    ASSERT_EQ(GestioneDB(5, rs.Rs).Esito, 1);
    EXPECT_TRUE(rs.Rs->lockEdits());
    rs.Rs->fields(QStringLiteral("Id")) = Variant::lng(1);
    rs.Rs->fields(QStringLiteral("Testo")) = QStringLiteral("uno");
    ASSERT_EQ(GestioneDB(7, rs.Rs).Esito, 1);

    // The recordset is placed on the stored row before it is edited, since code 6 works on the
    // current record.
    rs.Rs->moveFirst();
    ASSERT_EQ(GestioneDB(6, rs.Rs).Esito, 1);
    rs.Rs->fields(QStringLiteral("Testo")) = QStringLiteral("UNO");
    ASSERT_EQ(GestioneDB(7, rs.Rs).Esito, 1);
    EXPECT_EQ(leggi(db, "SELECT Testo FROM Tab_Prova").at(0, 0).text(), QStringLiteral("UNO"));

    rs.Rs->moveFirst();
    ASSERT_EQ(GestioneDB(8, rs.Rs).Esito, 1);
    // A query that finds no rows gives a value that is not an array, which is how the tests in
    // this suite recognise an empty table.
    EXPECT_FALSE(leggi(db, "SELECT Testo FROM Tab_Prova").isArray());

    EXPECT_EQ(GestioneDB(4, rs.Rs).Esito, 1);
    EXPECT_FALSE(rs.Rs->isOpen());
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(Dispatcher, DuplicateKeyOnUpdateIsNotRetried)
{
    jet::DatabasePtr db = apri(creaProtocollo());
    esegui(db, "INSERT INTO Tab_Prova (Id) VALUES (1)");
    const EsitoDB rs = GestioneDB(3, db, QStringLiteral("Tab_Prova"));
    ASSERT_EQ(GestioneDB(5, rs.Rs).Esito, 1);
    rs.Rs->fields(QStringLiteral("Id")) = Variant::lng(1);

    // Counts the passes of the lock wait. Error 3022 cannot clear by waiting, so the count must
    // stay at zero and the failure must come back at once.
    int passi = 0;
    orologioSimulato([&] { ++passi; });
    const EsitoDB e = GestioneDB(7, rs.Rs);
    EXPECT_EQ(e.Esito, 0);
    EXPECT_EQ(e.CodErrore, 3022);
    EXPECT_EQ(e.MsgErrore, QStringLiteral("Informazione Già Presente In Archivio (Parte Chiave) "));
    EXPECT_EQ(passi, 0);
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("Errore in GestioneDB: GestioneDB - Update Record Sulla Tabella Tab_Prova - Errore 3022 - ")))
        << log[0].toStdString();
}

TEST_F(Dispatcher, WritesRefusedByAReadOnlyDatabase)
{
    const QString path = creaProtocollo();
    jet::DatabasePtr db = apri(path, true);
    // The refusal comes from the way the database was opened, not from the file. It has its own
    // message for the operator, and the log line names the operation and the path.
    const EsitoDB e = GestioneDB(12, db, QStringLiteral("INSERT INTO Tab_Prova (Id) VALUES (1)"));
    EXPECT_EQ(e.Esito, 0);
    EXPECT_EQ(e.CodErrore, jet::errnum::ReadOnly);
    EXPECT_EQ(e.MsgErrore, QStringLiteral("Archivio Non Aggiornabile, Consultare Sistemista"));
    EXPECT_TRUE(logLines().last().contains(QStringLiteral("Errore in GestioneDB: GestioneDB - Istruzione SQL ") + path));
}

TEST_F(Dispatcher, TransactionsCommitAndRollBack)
{
    jet::DatabasePtr db = apri(creaProtocollo());
    // Begin and roll back are called without a workspace here and with gWorkspace below; both
    // forms must act on the workspace that holds db.
    ASSERT_EQ(GestioneDB(11).Esito, 1);
    ASSERT_EQ(GestioneDB(12, db, QStringLiteral("INSERT INTO Tab_Prova (Id) VALUES (1)")).Esito, 1);
    ASSERT_EQ(GestioneDB(10).Esito, 1);
    // Row 1 was inserted inside the transaction and must be gone after the rollback. Row 2,
    // inserted in the next one, survives its commit.
    EXPECT_FALSE(leggi(db, "SELECT Id FROM Tab_Prova").isArray());

    ASSERT_EQ(GestioneDB(11, gWorkspace).Esito, 1);
    ASSERT_EQ(GestioneDB(12, db, QStringLiteral("INSERT INTO Tab_Prova (Id) VALUES (2)"), 128).Esito, 1);
    ASSERT_EQ(GestioneDB(9, gWorkspace).Esito, 1);
    EXPECT_EQ(leggi(db, "SELECT Id FROM Tab_Prova").at(0, 0).number(), 2);

    // The transaction above is already closed, so this commit has nothing to act on and fails with
    // error 3034 instead of passing silently.
    const EsitoDB senza = GestioneDB(9);
    EXPECT_EQ(senza.Esito, 0);
    EXPECT_EQ(senza.CodErrore, jet::errnum::NoTransaction);
    EXPECT_EQ(senza.MsgErrore, gestionedb_test::messaggioDiSistema(jet::describe(jet::errnum::NoTransaction)));
    EXPECT_TRUE(logLines().last().contains(QStringLiteral("Errore in GestioneDB: GestioneDB - Commit Sul workspace - Errore 3034")));
}

TEST_F(Dispatcher, ReadAWholeQuery)
{
    jet::DatabasePtr db = apri(creaProtocollo());
    for (int i = 1; i <= 3; ++i)
        esegui(db, QStringLiteral("INSERT INTO Tab_Prova (Id, Testo) VALUES (%1, 't%1')").arg(i));

    const EsitoDB tutte = GestioneDB(13, db, QStringLiteral("SELECT Id, Testo FROM Tab_Prova ORDER BY Id"));
    ASSERT_EQ(tutte.Esito, 1);
    // Dati is indexed by field first and row second, both from zero. Two fields and three rows
    // give upper bounds 1 and 2, so at(1, 2) is the Testo of the third row, "t3".
    EXPECT_EQ(tutte.Dati.ubound(1), 1);
    EXPECT_EQ(tutte.Dati.ubound(2), 2);
    EXPECT_EQ(tutte.Dati.at(1, 2).text(), QStringLiteral("t3"));
    EXPECT_TRUE(tutte.Rs && tutte.Rs->isOpen()) << "the recordset stays open for the caller";

    // The last argument limits the rows read: with 2 the upper bound of the row dimension is 1,
    // although the table holds three.
    const EsitoDB due = GestioneDB(13, db, QStringLiteral("SELECT Id FROM Tab_Prova ORDER BY Id"), 2);
    ASSERT_EQ(due.Esito, 1);
    EXPECT_EQ(due.Dati.ubound(2), 1);

    // An empty result is reported as a failure with NoCurrentRecord, not as a success with no
    // data, so callers have to tell this code apart from real errors.
    const EsitoDB vuota = GestioneDB(13, db, QStringLiteral("SELECT Id FROM Tab_Prova WHERE Id = 99"));
    EXPECT_EQ(vuota.Esito, 0);
    EXPECT_EQ(vuota.CodErrore, jet::errnum::NoCurrentRecord);
    EXPECT_TRUE(vuota.MsgErrore.startsWith(QStringLiteral("Errore di Sistema in Gestione Archivi")));
}

TEST_F(Dispatcher, ClosingFailuresReturnAtOnceWithoutALogLine)
{
    // The database operand is left out here, and below a string stands where a recordset is
    // expected. Each close has a fixed message, and neither failure reaches the log.
    const EsitoDB db = GestioneDB(2);
    EXPECT_EQ(db.Esito, 0);
    EXPECT_EQ(db.MsgErrore, QStringLiteral("Archivi Bloccati,") + CR + QStringLiteral("Impossibile Accedere."));
    const EsitoDB rs = GestioneDB(4, QStringLiteral("non un recordset"));
    EXPECT_EQ(rs.Esito, 0);
    EXPECT_EQ(rs.MsgErrore, QStringLiteral("L'Archivio E' in Uso."));
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(Dispatcher, UnknownOperationCodes)
{
    // Valid codes run from 1 to 13, so 0 and 14 lie just outside each end. A new operation code
    // has to be taken out of this list.
    for (const int codice : {0, 14, -1}) {
        SCOPED_TRACE(codice);
        const EsitoDB e = GestioneDB(codice);
        EXPECT_EQ(e.Esito, 0);
        EXPECT_EQ(e.CodErrore, 900003);
        EXPECT_EQ(e.MsgErrore, QStringLiteral("Accesso Archivi Errato, Consultare Sistemista"));
        EXPECT_TRUE(logLines().last().endsWith(QStringLiteral(".Err: 900003 - Errore In GestioneDB - Tipo Gestione Errato")))
            << logLines().last().toStdString();
    }
}

TEST_F(Dispatcher, ALockThatClearsIsRetriedUntilItSucceeds)
{
    const QString path = creaProtocollo();
    jet::DatabasePtr db = apri(path);
    Blocco blocco(path);
    gAttesaBlocco = 10;
    const QDateTime inizio = velmo::clock::now();
    bool eventoEseguito = false;
    // Queued before the call, so it can run only once something processes events. The clock
    // callback then looks at the flag while the wait is still going on, which rules out the event
    // having run after the return.
    QMetaObject::invokeMethod(qApp, [&] { eventoEseguito = true; }, Qt::QueuedConnection);
    bool eventoDuranteAttesa = false;
    orologioSimulato([&] {
        eventoDuranteAttesa = eventoDuranteAttesa || eventoEseguito;
        // The lock is let go three simulated seconds in, well before the ten second deadline, so a
        // later retry can succeed.
        if (velmo::clock::now() >= inizio.addSecs(3))
            blocco.rilascia();
    });

    const EsitoDB e = GestioneDB(12, db, QStringLiteral("INSERT INTO Tab_Prova (Id) VALUES (1)"));
    // Esito is 1 while CodErrore and MsgErrore still describe the first refusal; reading the error
    // fields alone would turn this success into a failure.
    EXPECT_EQ(e.Esito, 1);
    EXPECT_EQ(e.CodErrore, jet::errnum::UpdateLocked) << "the first failure stays in the record";
    EXPECT_EQ(e.MsgErrore, QStringLiteral("Informazione Momentaneamente Non Aggiornabile."));
    EXPECT_TRUE(eventoDuranteAttesa) << "window events run during the wait";
    EXPECT_GE(velmo::clock::now(), inizio.addSecs(3));
    EXPECT_LT(velmo::clock::now(), inizio.addSecs(10));
    EXPECT_EQ(leggi(db, "SELECT Id FROM Tab_Prova").at(0, 0).number(), 1);
    EXPECT_TRUE(logLines().isEmpty()) << "a retry that succeeds logs nothing";
}

TEST_F(Dispatcher, ALockThatLastsEndsAtTheDeadline)
{
    const QString path = creaProtocollo();
    jet::DatabasePtr db = apri(path);
    Blocco blocco(path);
    gAttesaBlocco = 4;
    const QDateTime inizio = velmo::clock::now();
    orologioSimulato();

    const EsitoDB e = GestioneDB(12, db, QStringLiteral("INSERT INTO Tab_Prova (Id) VALUES (1)"));
    EXPECT_EQ(e.Esito, 0);
    // The caller gets 3260 for the expired wait, while the log keeps 3218, the error the engine
    // gave. The time out warning is written before the error line.
    EXPECT_EQ(e.CodErrore, 3260);
    EXPECT_EQ(e.MsgErrore, QStringLiteral("Archivio o Informazione Usata da Altro Utente, Rileggere e Riprovare"));
    EXPECT_EQ(velmo::clock::now(), inizio.addSecs(4)) << "retried about once a second up to the deadline";
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].endsWith(QStringLiteral("Warning in GestioneDB: Uscita per time out  - GestioneDB - Istruzione SQL ") + path))
        << log[0].toStdString();
    EXPECT_TRUE(log[1].contains(QStringLiteral("Errore in GestioneDB: GestioneDB - Istruzione SQL ") + path
                                + QStringLiteral(" - Errore 3218 - ")))
        << log[1].toStdString();
}

TEST_F(Dispatcher, ZeroDeadlineBecomesThirtySeconds)
{
    const QString path = creaProtocollo();
    Blocco blocco(path);
    // Zero does not mean giving up at once: it is replaced by 30, and the new value is stored back
    // in gAttesaBlocco, where later calls will find it.
    gAttesaBlocco = 0;
    const QDateTime inizio = velmo::clock::now();
    orologioSimulato();

    // The file is locked by someone else and an exclusive open needs it alone, so here the open
    // itself is what gets retried.
    const EsitoDB e = GestioneDB(1, path, true, false);
    EXPECT_EQ(e.Esito, 0);
    EXPECT_EQ(e.CodErrore, 3260);
    EXPECT_EQ(e.MsgErrore, QStringLiteral("Archivio o Informazione usata da Altro Utente, Rileggere e Riprovare"))
        << "the exclusive-open group says \"usata\"";
    EXPECT_EQ(gAttesaBlocco, 30);
    EXPECT_EQ(velmo::clock::now(), inizio.addSecs(30));
}

TEST_F(Dispatcher, ADeadlinePastMidnightIsElapsedTime)
{
    const QString path = creaProtocollo();
    jet::DatabasePtr db = apri(path);
    Blocco blocco(path);
    // Starting at 23:59:58, a four second wait ends at 00:00:02 on the next day. A deadline kept
    // as seconds since midnight would never be reached or would pass too early.
    velmo::clock::pin(QDateTime(QDate(2026, 12, 12), QTime(23, 59, 58)));
    gAttesaBlocco = 4;
    orologioSimulato();
    const EsitoDB e = GestioneDB(12, db, QStringLiteral("INSERT INTO Tab_Prova (Id) VALUES (1)"));
    EXPECT_EQ(e.CodErrore, 3260);
    EXPECT_EQ(velmo::clock::now(), QDateTime(QDate(2026, 12, 13), QTime(0, 0, 2)));
}

TEST_F(Dispatcher, AnotherProgramsDispatcherUsesItsOwnDeadlineAndWriter)
{
    const QString path = creaProtocollo();
    jet::WorkspacePtr ws = jet::Engine::instance().createWorkspace(QStringLiteral("storico"), {}, {});
    QStringList righe;
    int lockTimeout = 0; // "LOCKTIMEOUT" missing: 30 seconds
    // The settings are functions asked when needed, not values copied at the start, so raising
    // lockTimeout later changes the deadline of this same object. They refer to local variables,
    // which must outlive storico.
    GestoreDB storico({
        .attesa = [&] { return lockTimeout > 0 ? lockTimeout : 30; },
        .traccia = [&](const QString& riga) { righe << riga; },
        .workspace = [&] { return ws; },
        .adesso = {},
        .passoAttesa = [] { velmo::clock::pin(velmo::clock::now().addMSecs(250)); },
    });
    gAttesaBlocco = 10;

    const EsitoDB aperto = storico.GestioneDB(1, path, false, true);
    ASSERT_EQ(aperto.Esito, 1);
    EXPECT_EQ(ws->databases().size(), 1u);
    jet::DatabasePtr nelClient;
    // DatabaseAperto searches the client's workspace, so it must not find a database opened
    // through another one.
    EXPECT_FALSE(DatabaseAperto(path, nelClient)) << "opened in its own workspace";

    Blocco blocco(path);
    // The lock held by Blocco does not prevent a shared open; it is the write below that is
    // refused.
    jet::DatabasePtr scrittura = storico.GestioneDB(1, path).Db;
    ASSERT_TRUE(scrittura);
    lockTimeout = 2;
    const QDateTime inizio = velmo::clock::now();
    const EsitoDB e = storico.GestioneDB(12, scrittura, QStringLiteral("INSERT INTO Tab_Prova (Id) VALUES (1)"));
    EXPECT_EQ(e.CodErrore, 3260);
    EXPECT_EQ(velmo::clock::now(), inizio.addSecs(2));
    ASSERT_EQ(righe.size(), 2);
    EXPECT_TRUE(righe[0].startsWith(QStringLiteral("Warning in GestioneDB: Uscita per time out  - ")));
    EXPECT_TRUE(logLines().isEmpty()) << "nothing reaches the client's log";
    // The client's deadline was set to 10 and must be unchanged, which together with the two
    // second wait shows that the two dispatchers share no deadline.
    EXPECT_EQ(gAttesaBlocco, 10);
    ws->close();
}

TEST_F(Dispatcher, ALockWaitPaintsAndRunsTimersButHoldsBackClicksAndKeys)
{
    const QString path = creaProtocollo();
    jet::DatabasePtr db = apri(path);
    Blocco blocco(path);
    gAttesaBlocco = 10;

    gestionedb_test::Finestra finestra;
    finestra.resize(80, 30);
    finestra.show();
    QWindow* w = finestra.windowHandle();
    ASSERT_NE(w, nullptr);
    // A window is not painted until it is exposed, and that takes a few passes of the event loop.
    // The count is bounded so that a platform which never exposes it fails the assertion below
    // instead of hanging.
    for (int i = 0; i < 1000 && !w->isExposed(); ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(w->isExposed());
    QCoreApplication::processEvents();

    // In the first pass of the wait the operator clicks and types, as the window system
    // delivers it, and the program repaints and starts a timer. The clock stands still
    // until the timer and the painting have run, so they need no real time of their own.
    bool inviato = false, timerEseguito = false;
    int dipintiPrima = 0;
    QStringList ricevutiInAttesa;
    QElapsedTimer limite;
    limite.start();
    core::gestoreDBClient().impostazioni().passoAttesa = [&] {
        if (!inviato) {
            inviato = true;
            const QPointF punto(40, 15);
            using Consegna = QWindowSystemInterface::AsynchronousDelivery;
            // Asynchronous delivery only queues the input, so a handler can run only when events
            // are next processed. That lets the test see whether the wait lets it through.
            QWindowSystemInterface::handleMouseEvent<Consegna>(w, punto, w->mapToGlobal(punto), Qt::LeftButton,
                                                               Qt::LeftButton, QEvent::MouseButtonPress);
            QWindowSystemInterface::handleMouseEvent<Consegna>(w, punto, w->mapToGlobal(punto), Qt::NoButton,
                                                               Qt::LeftButton, QEvent::MouseButtonRelease);
            QWindowSystemInterface::handleKeyEvent<Consegna>(w, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier,
                                                             QStringLiteral("a"));
            QTimer::singleShot(0, [&] { timerEseguito = true; });
            // The count is taken before update(), which merely schedules a painting; any higher
            // count seen later was painted during the wait.
            dipintiPrima = finestra.dipinti;
            finestra.update();
            return;
        }
        // Whatever arrived since the last pass is moved aside, so ricevutiInAttesa collects input
        // let through during the wait and finestra.ricevuti holds only what came after it.
        ricevutiInAttesa << finestra.ricevuti;
        finestra.ricevuti.clear();
        // The sixty second limit is in real time. If the timer or the painting never happens, the
        // clock is moved on anyway and the expectations below fail, rather than the test looping
        // for ever.
        if ((!timerEseguito || finestra.dipinti == dipintiPrima) && limite.elapsed() < 60000) {
            QThread::msleep(1);
            return;
        }
        velmo::clock::pin(velmo::clock::now().addMSecs(250));
        // Released only after both have been seen, so the next retry succeeds and ends the wait.
        blocco.rilascia();
    };

    const EsitoDB e = GestioneDB(12, db, QStringLiteral("INSERT INTO Tab_Prova (Id) VALUES (1)"));
    EXPECT_EQ(e.Esito, 1);
    EXPECT_TRUE(timerEseguito) << "timers run during the wait";
    EXPECT_GT(finestra.dipinti, dipintiPrima) << "the window is painted during the wait";
    EXPECT_TRUE(ricevutiInAttesa.isEmpty()) << ricevutiInAttesa.join(u' ').toStdString();
    EXPECT_TRUE(finestra.ricevuti.isEmpty()) << "nothing reaches a handler before the call returns";

    // Back in the event loop the held-back input arrives, in its order (the timer only
    // stops a loop that would otherwise wait for ever).
    QEventLoop ciclo;
    finestra.ricevendo = [&] {
        // Two entries are enough: the click and the key. The mouse release is delivered too, but
        // Finestra does not record it.
        if (finestra.ricevuti.size() == 2)
            ciclo.quit();
    };
    QTimer::singleShot(60000, &ciclo, &QEventLoop::quit);
    // If input had already slipped through, the second entry might never come, and the loop would
    // sit out its full minute.
    if (ricevutiInAttesa.isEmpty())
        ciclo.exec();
    EXPECT_EQ(finestra.ricevuti, (QStringList{QStringLiteral("clic"), QStringLiteral("tasto")}));
}
