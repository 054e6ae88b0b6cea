// The protocol server with the central register on the PostgreSQL server: workstations
// as separate processes, each with its own connection, register at once; a workstation
// killed while it registers; two workstations taking the same delivery in charge; two
// workstations transmitting one registration in the same second; two e-mail desks
// registering the same message.

#include "../iter_fixture.h"

#include "servers/generic/servergenerale.h"
#include "support/serverdb.h"
#include "support/serverproxy.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>

namespace velmo::test {

// Sends the inherited requests to a PostgreSQL schema of its own instead of the file. The file is
// still created by the base fixture but receives nothing from these tests, so results are checked
// through server->query and not through valore or conta.
class ProtocolloSuServer : public ProtocolloFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it writes the path of the local file into the set table;
        // run later, it would overwrite the connection stored here.
        ProtocolloFixture::SetUp();
        server = std::make_unique<ServerDatabase>(QStringList{QStringLiteral("protocollo.sql")}, QString::fromUtf8(Righe));
        core::TabellaSet(0, 1) = server->connection();
    }

    void TearDown() override
    {
        ProtocolloFixture::TearDown(); // closes the server's connection before the schema goes
        server.reset();
    }

    // Starts a registering workstation on the same database and hands its ownership to the caller.
    // Destroying a QProcess kills a program that is still running, so the pointer must be kept
    // until its output has been read.
    std::unique_ptr<QProcess> avvia(int quanti, const QString& tipi)
    {
        auto p = std::make_unique<QProcess>();
        p->setProgram(QStringLiteral(VELMO_REGISTRATORE));
        p->setArguments({server->connection(), QString::number(quanti), tipi});
        // Standard error stays apart so that diagnostics cannot mix with the numbers read from
        // standard output.
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start();
        EXPECT_TRUE(p->waitForStarted(60000));
        return p;
    }

    // The numbers of the register (year of today), sorted.
    std::vector<long long> sequenze(const QString& tipo = QStringLiteral("%"))
    {
        // The default "%" makes the first comparison '%' = '%', true for every row; with "E" it
        // becomes 'E' = '%', false, and the type decides. The order is that of text, which matches
        // the numeric one as long as the numbers have the same length.
        const QStringList numeri = server->query(QStringLiteral("SELECT string_agg(tab_numeroprotocollo, ',' ORDER BY tab_numeroprotocollo) "
                                                                "FROM tab_protocollo WHERE '%1' = '%' OR tab_tipoprotocollo = '%1'").arg(tipo))
                                       .split(QLatin1Char(','), Qt::SkipEmptyParts);
        std::vector<long long> out;
        for (const QString& n : numeri) {
            // A number is the four digits of the year followed by the sequence: 2026 and then
            // 0000012 adds 12 to the result.
            EXPECT_EQ(n.left(4).toInt(), QDate::currentDate().year()) << n.toStdString();
            out.push_back(n.mid(4).toLongLong());
        }
        return out;
    }

    // Expects sorted input starting from 1. {1, 2, 3} passes; {1, 3} and {1, 1} both stop at
    // position 1, where 2 is expected, so one check finds gaps and duplicates. An empty vector
    // passes, which is why the number of rows has to be checked separately where it matters.
    static void senzaBuchi(const std::vector<long long>& s)
    {
        for (size_t i = 0; i < s.size(); ++i)
            ASSERT_EQ(s[i], static_cast<long long>(i + 1)) << "posizione " << i;
    }

    std::unique_ptr<ServerDatabase> server;
};

// The group name on the server: blanks only trimmed, a NUL refused by name, as on the file.
TEST_F(ProtocolloSuServer, NomeDelGruppoSulServer)
{
    const auto gruppo = [](const QString& nome) {
        return Variant::list({QStringLiteral("001"), nome, QStringLiteral("OPER9"), QStringLiteral("D01"),
                              Variant::list({QStringLiteral("7"), Variant()}), QString(), Variant::integer(0), Variant()});
    };
    // The outer blanks go but the tab stays, as it is not a blank to be trimmed: " \tSCUOLE " is
    // stored as "\tSCUOLE".
    Variant r = elabora(12, gruppo(QStringLiteral(" \tSCUOLE ")));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(server->query(QStringLiteral("SELECT tab_raggruppamento FROM tab_rubricagruppi")), QStringLiteral("\tSCUOLE"));
    // The NUL sits in the middle of the name, where trimming cannot remove it. The call must
    // answer status 1 with the field's name in the message, and the count below stays at 1, the
    // group of the first call.
    r = elabora(12, gruppo(QStringLiteral("SCU") + QChar(0) + QStringLiteral("OLE")));
    EXPECT_EQ(r.at(0).number(), 1);
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Il campo Tab_Raggruppamento contiene un carattere nullo (NUL), che non si può registrare"));
    EXPECT_EQ(server->query(QStringLiteral("SELECT count(*) FROM tab_rubricagruppi")), QStringLiteral("1"));
}

// The simplest path, in one process: an empty register gives sequence 1, the row is found under
// the number answered, and the counter in tab_startprotocollo holds the last number given.
TEST_F(ProtocolloSuServer, UnaRegistrazioneInProcessoScriveSulServer)
{
    const Variant r = elabora(10, Variant::list({QStringLiteral("A"), chiave(QStringLiteral("E")), record(QStringLiteral("E"), QStringLiteral("PRIMA")),
                                                 QStringLiteral("OPER9"), Variant(QDate::currentDate()), Variant(), QStringLiteral("SI")}));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    const QString numero = r.at(2).text();
    EXPECT_EQ(numero.mid(4).toLongLong(), 1);
    EXPECT_EQ(server->query(QStringLiteral("SELECT tab_oggetto FROM tab_protocollo WHERE tab_numeroprotocollo = '%1'").arg(numero)),
              QStringLiteral("PRIMA"));
    EXPECT_EQ(server->query(QStringLiteral("SELECT tab_protocolloentrata FROM tab_startprotocollo")), QStringLiteral("1"));
}

// Eight workstations compete for the same counter, 400 registrations in all. Even ones start with
// "U" and odd ones with "E", so both types are requested from the beginning.
TEST_F(ProtocolloSuServer, OttoProcessiRegistranoInsiemeSenzaDoppioniNeBuchi)
{
    constexpr int Processi = 8;
    constexpr int Ciascuno = 50;
    std::vector<std::unique_ptr<QProcess>> processi;
    for (int i = 0; i < Processi; ++i)
        processi.push_back(avvia(Ciascuno, i % 2 ? QStringLiteral("EU") : QStringLiteral("UE")));

    QSet<QString> risposte;
    for (auto& p : processi) {
        ASSERT_TRUE(p->waitForFinished(240000));
        const QString uscita = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << uscita.right(500).toStdString() << p->readAllStandardError().toStdString();
        // A line such as "E 20260000012" loses its type here. In a set, a number answered twice
        // counts once, so the size falls below 400 if two workstations get the same one.
        for (const QString& riga : uscita.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            risposte.insert(riga.section(QLatin1Char(' '), 1));
    }

    EXPECT_EQ(risposte.size(), Processi * Ciascuno);
    const auto tutte = sequenze();
    EXPECT_EQ(tutte.size(), static_cast<size_t>(Processi * Ciascuno));
    senzaBuchi(tutte);
    for (const QString& n : risposte)
        ASSERT_EQ(server->query(QStringLiteral("SELECT count(*) FROM tab_protocollo WHERE tab_numeroprotocollo = '%1'").arg(n)), QStringLiteral("1"))
            << n.toStdString();
    // Incoming and outgoing documents share a single sequence: taken together they make up the
    // whole register, and the counter below reaches 400 although its column is named after the
    // incoming ones.
    EXPECT_EQ(sequenze(QStringLiteral("E")).size() + sequenze(QStringLiteral("U")).size(), tutte.size());
    EXPECT_EQ(server->query(QStringLiteral("SELECT tab_protocolloentrata FROM tab_startprotocollo")), QString::number(Processi * Ciascuno));
    // One recipient row for each registration: the detail rows are written along with the main
    // one.
    EXPECT_EQ(server->query(QStringLiteral("SELECT count(*) FROM tab_protocollodestinatari")), QString::number(Processi * Ciascuno));
}

// Checks a promise in one direction: a number that was printed must be in the register. The
// reverse is not required, since a workstation can be killed after its commit and before its
// answer is read.
TEST_F(ProtocolloSuServer, ProcessiUccisiEDRiavviatiNonLascianoBuchiNeNumeriPersi)
{
    QStringList risposte;
    // three workstations killed one after the other while they register, then one more
    for (int giro = 0; giro < 3; ++giro) {
        // The count is far beyond what is read before the kill, so that the program is still
        // registering when it is stopped.
        auto p = avvia(100000, QStringLiteral("EU"));
        int lette = 0;
        // The rounds ask for at least 20, 27 and 34 answers, 81 in all, so the kills fall at
        // different points. The loop also ends when the program stops or stays silent for a
        // minute; the check for 60 answers then notices if too few came.
        while (lette < 20 + giro * 7 && p->state() == QProcess::Running) {
            if (!p->canReadLine() && !p->waitForReadyRead(60000))
                break;
            while (p->canReadLine()) {
                risposte << QString::fromUtf8(p->readLine()).trimmed().section(QLatin1Char(' '), 1);
                ++lette;
            }
        }
        p->kill(); // SIGKILL: its connection drops with its transaction open
        ASSERT_TRUE(p->waitForFinished(60000));
        // Lines already written when the program died are still in the pipe. They were answered
        // like the others, so they are held to the same check.
        while (p->canReadLine())
            risposte << QString::fromUtf8(p->readLine()).trimmed().section(QLatin1Char(' '), 1);
    }
    ASSERT_GE(risposte.size(), 60);
    for (const QString& n : risposte)
        EXPECT_EQ(server->query(QStringLiteral("SELECT count(*) FROM tab_protocollo WHERE tab_numeroprotocollo = '%1'").arg(n)), QStringLiteral("1"))
            << n.toStdString();
    // The comparison is with the rows stored, not with the answers read, because the register may
    // hold a few more. Even so there must be no gap, and the counter must agree with the rows: a
    // transaction cut short gives back its number.
    const auto tutte = sequenze();
    senzaBuchi(tutte);
    EXPECT_EQ(server->query(QStringLiteral("SELECT tab_protocolloentrata FROM tab_startprotocollo")), QString::number(tutte.size()));

    // the next workstation goes on from there, without waiting for the killed ones' locks
    auto dopo = avvia(1, QStringLiteral("U"));
    ASSERT_TRUE(dopo->waitForFinished(60000));
    // Skips "U " (2 characters) and the year (4), leaving the sequence.
    EXPECT_EQ(QString::fromUtf8(dopo->readAllStandardOutput()).trimmed().mid(2 + 4).toLongLong(),
              static_cast<long long>(tutte.size() + 1));
}

// The way to the server cut under an open workstation (through a proxy the test holds): the
// protocol server and the generic data server keep their connections between calls.
class ProtocolloServerLontano : public ProtocolloSuServer {
protected:
    // The set table now points to the proxy, so calls made through the set go through it, while
    // server->query keeps its direct way and can check the register even when the proxy is cut.
    void SetUp() override
    {
        ProtocolloSuServer::SetUp();
        proxy = std::make_unique<ServerProxy>(server->connection());
        core::TabellaSet(0, 1) = proxy->connection();
        servers::registraServerGenerale(QStringLiteral("Prova.Generale"));
    }

    void TearDown() override
    {
        // The generic server's kept connections also pass through the proxy and reach the schema,
        // so they are closed before the base drops it. The proxy goes last, after everything that
        // may be using it.
        servers::chiudiLettureTenute();
        ProtocolloSuServer::TearDown();
        proxy.reset();
    }

    // Hides the registra of the base fixture and returns the whole reply without any expectation,
    // because these tests also look at refusals and their messages.
    Variant registra(const QString& oggetto)
    {
        return elabora(10, Variant::list({QStringLiteral("A"), chiave(QStringLiteral("E")), record(QStringLiteral("E"), oggetto),
                                          QStringLiteral("OPER9"), Variant(QDate::currentDate()), Variant(), QStringLiteral("SI")}));
    }

    // The subjects of the register through the generic data server (code 110).
    QStringList oggetti()
    {
        Variant p = Variant::list({QStringLiteral("PROTOCOLLO"), QStringLiteral("SELECT Tab_Oggetto FROM Tab_Protocollo ORDER BY 1")});
        const Variant r = automation::createObject(QStringLiteral("Prova.Generale"))->Elabora(Variant::integer(110), p);
        // An error comes back as a list with the message as its single element, so a caller can
        // compare subjects or look for the error text in the same way.
        if (r.at(0).number() != 0)
            return {r.at(1).text()};
        QStringList out;
        // The result is indexed by column first and row second; ubound(2) is the last row, hence
        // the <=.
        for (int i = 0; i <= r.at(2).ubound(2); ++i)
            out << r.at(2).at(0, i).text();
        return out;
    }

    // Asks the server directly, not through the proxy, to learn what was really stored whatever
    // the clerk was told.
    QString conservati(const QString& oggetto)
    {
        return server->query(QStringLiteral("SELECT count(*) FROM tab_protocollo WHERE tab_oggetto = '%1'").arg(oggetto));
    }

    std::unique_ptr<ServerProxy> proxy;
};

// First a short cut, which callers must not notice, then an absence, which they must be told
// about. Both the registering and the reading connection are tried at each stage.
TEST_F(ProtocolloServerLontano, DopoUnRiavvioDelServerSiRegistraESiLeggeSenzaRiavviareIlProgramma)
{
    // This registration and the reading after it leave connections open, which gives the cut below
    // something to break.
    ASSERT_EQ(registra(QStringLiteral("PRIMA")).at(0).number(), 0);
    EXPECT_EQ(oggetti(), QStringList({QStringLiteral("PRIMA")}));

    proxy->cutAll(); // the server restarts
    // A single call has to succeed on the broken connection, and the sequence must be 2:
    // recovering must neither skip a number nor register twice.
    Variant r = registra(QStringLiteral("SECONDA"));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(r.at(2).text().mid(4).toLongLong(), 2);
    EXPECT_EQ(oggetti(), QStringList({QStringLiteral("PRIMA"), QStringLiteral("SECONDA")}));

    // while the server is away the clerk is told so, and that nothing was registered
    proxy->setAway(true);
    // The absence is set before the cut, so that an attempt to connect again straight after it
    // already finds the server away.
    proxy->cutAll();
    r = registra(QStringLiteral("ASSENTE"));
    EXPECT_EQ(r.at(0).number(), jet::errnum::DiskError);
    EXPECT_TRUE(r.at(1).text().contains(QStringLiteral("non è raggiungibile: nessuna operazione è stata registrata"))) << r.at(1).text().toStdString();
    EXPECT_TRUE(oggetti().front().contains(QStringLiteral("non è raggiungibile")));
    proxy->setAway(false);
    r = registra(QStringLiteral("TERZA"));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    // TERZA gets 3, right after SECONDA: the attempt made during the absence used up no number and
    // left no row.
    EXPECT_EQ(r.at(2).text().mid(4).toLongLong(), 3);
    EXPECT_EQ(conservati(QStringLiteral("ASSENTE")), QStringLiteral("0"));
    senzaBuchi(sequenze());
}

// The commit is the one moment when a lost connection leaves the outcome in doubt. The cases
// separate a commit that never left from one that was carried out with its answer lost, and check
// that the reply matches what the register holds.
TEST_F(ProtocolloServerLontano, UnaConnessioneTagliataAlCommitNonLasciaRegistrazioniSenzaRisposta)
{
    // A null message means that the number must be answered. With the answer lost and the server
    // back at once, the outcome can still be found out; if the server stays away it cannot, and
    // the message has to say so.
    const struct {
        const char* oggetto;
        ServerProxy::AtCommit come;
        bool via; // the server stays away after the cut
        // what the clerk is told: the number, or a message that says it plainly
        const char* messaggio;
    } casi[] = {
        {"RISPOSTA PERSA", ServerProxy::AtCommit::AnswerLost, false, nullptr},
        {"COMMIT PERSO", ServerProxy::AtCommit::NotSent, false, "nessuna operazione è stata registrata"},
        {"ESITO IGNOTO", ServerProxy::AtCommit::AnswerLost, true, "non è stato possibile sapere se l'operazione è stata registrata"},
        {"DOPO", ServerProxy::AtCommit::NotSent, false, "nessuna operazione è stata registrata"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.oggetto);
        const QString oggetto = QString::fromLatin1(c.oggetto);
        // Armed just before the call, since it acts on the next commit that passes through the
        // proxy.
        proxy->cutAtNextCommit(c.come, c.via);
        const Variant r = registra(oggetto);
        // Without this check a case could pass although no cut ever took place.
        EXPECT_TRUE(proxy->commitCut());
        // Brings the server back after the case that leaves it away; otherwise the following cases
        // could not register.
        proxy->setAway(false);
        if (!c.messaggio) {
            ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
            EXPECT_EQ(server->query(QStringLiteral("SELECT tab_oggetto FROM tab_protocollo WHERE tab_numeroprotocollo = '%1'").arg(r.at(2).text())),
                      oggetto);
        } else {
            // Both refused outcomes, not registered and unknown, carry the same status, so the
            // text is what tells the clerk which one it is.
            EXPECT_EQ(r.at(0).number(), jet::errnum::DiskError);
            EXPECT_TRUE(r.at(1).text().contains(QString::fromUtf8(c.messaggio))) << r.at(1).text().toStdString();
            // stored only when the clerk was told it might be
            EXPECT_EQ(conservati(oggetto), c.via ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
    // the next registration takes the next number: none lost, none twice
    const Variant r = registra(QStringLiteral("ULTIMA"));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    // Of the four cases two were stored, RISPOSTA PERSA and ESITO IGNOTO, with sequences 1 and 2.
    // The two whose commit was not sent took no number, so ULTIMA gets 3.
    EXPECT_EQ(r.at(2).text().mid(4).toLongLong(), 3);
    senzaBuchi(sequenze());
}

// Movements of every iter code made in one second, on the server.
class IterSuServer : public IterFixture<ProtocolloSuServer> {};

TEST_F(IterSuServer, MovimentiNelloStessoSecondo)
{
    // The steps are inherited from IterFixture; with ProtocolloSuServer as its parameter they run
    // on the server's database.
    movimentiNelloStessoSecondo();
}

// Two workstations transmit one registration 20 times each, every time with the key of the
// same second: every transmission is recorded, each under a key of its own, its delivery
// with it.
TEST_F(ProtocolloSuServer, DueWorkstationTrasmettonoNelloStessoSecondo)
{
    constexpr int Quante = 20;
    // This is the base fixture's registra, which answers an empty string when refused; without a
    // number there would be nothing to transmit.
    const QString numero = registra(QStringLiteral("E"));
    ASSERT_FALSE(numero.isEmpty());
    QStringList richieste{QStringLiteral("--trasmetti"), server->connection()};
    // Twenty identical requests, type, number and key: the two programs receive the same list, so
    // 40 transmissions ask for one and the same key.
    for (int i = 0; i < Quante; ++i)
        richieste << QStringLiteral("E:") + numero + QStringLiteral(":20261212100000");
    std::vector<std::unique_ptr<QProcess>> processi;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProgram(QStringLiteral(VELMO_INCARICATORE));
        p->setArguments(richieste);
        p->start();
        ASSERT_TRUE(p->waitForStarted(10000));
        processi.push_back(std::move(p));
    }
    // The line is sent once both programs have started, so that neither gets ahead by the time the
    // other needs to start.
    for (auto& p : processi) {
        p->write("via\n");
        p->closeWriteChannel();
    }
    QSet<QString> chiavi;
    for (auto& p : processi) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QString& l : QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            ASSERT_TRUE(l.startsWith(QLatin1String("OK "))) << l.toStdString();
            // Drops "OK " and keeps the key actually used; the set would shrink if two
            // transmissions had been given the same one.
            chiavi.insert(l.mid(3));
        }
    }
    EXPECT_EQ(chiavi.size(), 2 * Quante);
    // The first transmission keeps the key it asked for and the others move on to free ones: 40
    // keys starting from second 00 reach second 39.
    EXPECT_TRUE(chiavi.contains(QStringLiteral("20261212100000")));
    EXPECT_TRUE(chiavi.contains(QStringLiteral("20261212100039")));
    // Counts the transmissions that have a movement of type 2 with the same number and key. With
    // EXISTS a transmission counts once at most, so 40 means that none was left without its
    // movement.
    EXPECT_EQ(server->query(QStringLiteral("SELECT count(*) FROM tab_iter_trasmissioni AS t WHERE EXISTS (SELECT * FROM "
                                           "tab_iter_documento AS m WHERE m.tab_numeroprotocollo = t.tab_numeroprotocollo "
                                           "AND m.tab_dataserialemov = t.tab_dataserialemov AND m.tab_tipomovimento = 2)")),
              QString::number(2 * Quante));
}

// Two workstations take the same 30 deliveries in charge at once, one from each end:
// every delivery is taken once, the other workstation is told it is gone.
TEST(PresaInCaricoSuServer, DueWorkstationSulleStesseConsegne)
{
    constexpr int Quante = 30;
    ServerDatabase demo({QStringLiteral("protocollo.sql"), QStringLiteral("demo/protocollo.sql")});
    // Creates deliveries 1001 to 1030 for the numbers 20250090001 to 20250090030. The high
    // progressives and the prefix 2025009 let the checks at the end pick out these rows from the
    // demo data.
    demo.exec(QStringLiteral("INSERT INTO tab_iter_trasmissioni (tab_progressivo, tab_ente, tab_tipoprotocollo, tab_numeroprotocollo, "
                             "tab_dataserialemov, tab_ufficiodestinatario, tab_componente) "
                             "SELECT 1000 + i, '001', 'E', '2025009' || lpad(i::text, 4, '0'), '20250601000000', 'UPROT', 0 "
                             "FROM generate_series(1, %1) AS i").arg(Quante));
    QStringList avanti;
    for (int i = 1; i <= Quante; ++i)
        avanti << QStringLiteral("E:2025009%1:%2").arg(i, 4, 10, QLatin1Char('0')).arg(1000 + i);
    // The second program works from the last delivery to the first, so each has a stretch of its
    // own before they meet and contend for the same ones.
    QStringList indietro = avanti;
    std::reverse(indietro.begin(), indietro.end());
    const auto avvia = [&](const QStringList& consegne) {
        auto p = std::make_unique<QProcess>();
        p->setProgram(QStringLiteral(VELMO_INCARICATORE));
        p->setArguments(QStringList{demo.connection()} + consegne);
        p->start();
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    };
    // Both are started before either receives its line, which brings their work as close together
    // as possible.
    auto a = avvia(avanti);
    auto b = avvia(indietro);
    a->write("via\n");
    b->write("via\n");
    a->closeWriteChannel();
    b->closeWriteChannel();
    ASSERT_TRUE(a->waitForFinished(120000));
    ASSERT_TRUE(b->waitForFinished(120000));
    // Counts the successes of each delivery over both programs, to tell a delivery taken twice
    // from one never taken.
    std::map<QString, int> riuscite;
    for (auto* p : {a.get(), b.get()}) {
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QString& l : QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList c = l.split(u' ');
            if (c.at(0) == u"OK") {
                ++riuscite[c.at(1)];
                continue;
            }
            ASSERT_EQ(c.at(0), QStringLiteral("ERR")) << l.toStdString();
            // The third word is the status: 991 is the one refusal accepted, for a delivery the
            // other workstation has already taken. Another error fails the test even if the totals
            // agree.
            EXPECT_EQ(c.at(2), QStringLiteral("991")) << l.toStdString();
        }
    }
    // Thirty different progressives, each with a count of 1: none was missed and none was taken by
    // both.
    EXPECT_EQ(riuscite.size(), static_cast<size_t>(Quante));
    for (const auto& [progr, volte] : riuscite)
        EXPECT_EQ(volte, 1) << progr.toStdString();
    // The database must tell the same story as the answers: one movement of type 3 for each
    // delivery, and below, none of the deliveries left waiting.
    EXPECT_EQ(demo.query(QStringLiteral("SELECT count(*) FROM tab_iter_documento WHERE tab_tipomovimento = 3 "
                                        "AND left(tab_numeroprotocollo, 7) = '2025009'")),
              QString::number(Quante));
    EXPECT_EQ(demo.query(QStringLiteral("SELECT count(*) FROM tab_iter_trasmissioni WHERE tab_progressivo > 1000")), QStringLiteral("0"));
}

// Two e-mail desks, each a workstation with its own connection, press "Protocolla" on the
// same provisional message at once: one registration, the other desk gets no number.
TEST(ProtocolloEmailSuServer, DueScrivanieSulloStessoMessaggio)
{
    ServerDatabase demo({QStringLiteral("protocollo.sql"), QStringLiteral("demo/protocollo.sql"),
                         QStringLiteral("demo/protocollo_email.sql")});
    // Holds a separate folder for each desk, postazione0 and postazione1, so that the two do not
    // share local files; it is removed when the test ends.
    const QTemporaryDir cartelle;
    ASSERT_TRUE(cartelle.isValid());
    // Repeated because the outcome depends on timing; three rounds give the two desks more chances
    // to collide.
    for (int giro = 0; giro < 3; ++giro) {
        // message 2 goes back to the desks each round
        demo.exec(QStringLiteral("UPDATE tab_protocemailprovvis SET tab_statoprotocollo = 'A', tab_protocollogenerale = NULL "
                                 "WHERE tab_ente = '001' AND tab_numeroprotocolloprovv = 2"));
        std::vector<std::unique_ptr<QProcess>> scrivanie;
        for (int i = 0; i < 2; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProgram(QStringLiteral(VELMO_SCRIVANIA_EMAIL));
            p->setArguments({demo.connection(), cartelle.filePath(QStringLiteral("postazione%1").arg(i)), QStringLiteral("2"),
                             QStringLiteral("2")});
            p->start();
            ASSERT_TRUE(p->waitForStarted(60000));
            scrivanie.push_back(std::move(p));
        }
        for (auto& p : scrivanie) {
            // The waiting is done in the condition, so the body is empty. It ends when a whole
            // line has arrived, or when a minute passes or the program stops, and the check below
            // then fails.
            while (!p->canReadLine() && p->waitForReadyRead(60000)) {
            }
            ASSERT_EQ(p->readLine().trimmed(), "pronta") << p->readAllStandardError().toStdString();
        }
        // Sent after both desks have said "pronta": their start-up is over, and what remains is
        // the contention for the message.
        for (auto& p : scrivanie)
            p->write("via\n");
        QStringList numeri;
        for (auto& p : scrivanie) {
            p->closeWriteChannel();
            ASSERT_TRUE(p->waitForFinished(120000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
            numeri << QString::fromLatin1(p->readAllStandardOutput()).trimmed();
        }
        // The desk that lost prints no number and leaves an empty string. Once those are removed
        // exactly one must remain: two would mean a double registration, none that both gave way.
        numeri.removeAll(QString());
        ASSERT_EQ(numeri.size(), 1) << "giro " << giro << ": " << numeri.join(u'|').toStdString();
        // Registrations of earlier rounds stay, since only the provisional message is reset: 1 is
        // expected after the first round, 2 after the second, 3 after the third.
        EXPECT_EQ(demo.query(QStringLiteral("SELECT count(*) FROM tab_protocollo WHERE tab_protocollotemporaneo = '2'")),
                  QString::number(giro + 1));
        // The message must carry the number given to the winning desk. Its state is "A" both after
        // the reset and here, so the number is what shows that it was registered.
        EXPECT_EQ(demo.query(QStringLiteral("SELECT tab_protocollogenerale || '|' || tab_statoprotocollo FROM tab_protocemailprovvis "
                                            "WHERE tab_ente = '001' AND tab_numeroprotocolloprovv = 2")),
                  numeri[0] + QStringLiteral("|A"));
    }
}

} // namespace velmo::test
