// CronaroP in process: start-up from its settings, the day's log and trace files, the
// lock deadline, and the image files it will and will not hand out.

#include "storico_fixture.h"

#include "historyserver/fileimmagine.h"
#include "historyserver/impostazioni.h"
#include "servers/letture/letture.h"

#include <sys/stat.h>

using namespace velmo;
using namespace velmo::historyserver;
using velmo::test::StoricoFixture;

// Runs the server class inside the test process and checks its settings, day files, error answers,
// kept connections and image reader. The fixture takes the shared archive, image folder and
// cronaro.ini and points the program folder at them. A test that needs other settings rewrites the
// ini before it constructs a CronaroP, which starts from that file. Requests go in through
// Elabora; the returned array holds the status at 0, the message at 1 and the data from 2 on, and
// several tests then read the log and trace files as well.
class CronaroStartUp : public StoricoFixture {
protected:
    void SetUp() override
    {
        StoricoFixture::SetUp();
        // Comes after the base SetUp, which gives cartellaProgramma its value; the base TearDown
        // sets the program folder back to empty.
        system::setProgramFolder(cartellaProgramma);
    }
    QString ini() const { return cartellaProgramma + QStringLiteral("/cronaro.ini"); }
    QString lavoro(const QString& nome) const { return cartellaProgramma + QStringLiteral("/lavoro/") + nome; }
};

TEST_F(CronaroStartUp, SettingsAndTheirDefaults)
{
    struct Caso {
        const char* nome;
        QByteArray testo;
        QString cartella;
        bool trace;
        int attesa;
    };
    const QString bin = cartellaProgramma;
    // The keys that take effect have four arbitrary characters before them, as in 1234APPLTEMP.
    // LOCKTIMEOUT with none before it, or after the five of the quote, blank and three dots,
    // leaves the default of 30 seconds. The value on works in lower case, SI does not switch the
    // trace on, and a wait of 0 or of letters falls back to 30. A null text means no ini file at
    // all.
    const Caso casi[] = {
        {"senza_file", QByteArray(), bin + QStringLiteral("\\Temp\\"), false, 30},
        {"completo", "1234APPLTEMP=\\lavoro\\\r\nxxxxAPPLTRACE=on\r\n    LOCKTIMEOUT=7\r\n", bin + QStringLiteral("\\lavoro\\"),
         true, 7},
        {"lock_zero", "....LOCKTIMEOUT=0\r\n....APPLTRACE=SI\r\n", bin + QStringLiteral("\\Temp\\"), false, 30},
        {"lock_non_numero", "....locktimeout=tanti\r\n", bin + QStringLiteral("\\Temp\\"), false, 30},
        {"chiave_senza_guida", "LOCKTIMEOUT=9\r\n' ...LOCKTIMEOUT=8\r\n", bin + QStringLiteral("\\Temp\\"), false, 30},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // The base SetUp has already written an ini, and the first case must find none.
        QFile::remove(ini());
        if (!c.testo.isNull())
            velmo::test::writeFile(ini(), c.testo);
        const ImpostazioniCronaro imp = LeggiImpostazioni(ini(), cartellaProgramma);
        EXPECT_EQ(imp.FileLetto, !c.testo.isNull());
        EXPECT_EQ(imp.CartellaLavoro, c.cartella);
        EXPECT_EQ(imp.Trace, c.trace);
        EXPECT_EQ(attesaBlocco(imp), c.attesa);
    }
}

TEST_F(CronaroStartUp, NamesTheDayFilesAndEmptiesLastMonths)
{
    // File dates are the real ones, so the clock reads the real day here.
    const QDateTime adesso = QDateTime::currentDateTime();
    clock::pin(adesso);
    // The name carries just the day of the month in two digits, so LogStorico.D05 comes round
    // again a month later, and the file's date has to tell old content from today's.
    const QString log = QStringLiteral("LogStorico.D") + giorno(adesso.date());
    const QString trc = QStringLiteral("TrcStorico.D") + giorno(adesso.date());
    QDir().mkpath(cartellaProgramma + QStringLiteral("/lavoro"));
    for (const QString& nome : {log, trc}) {
        velmo::test::writeFile(lavoro(nome), "riga del mese scorso\r\n");
        QFile f(lavoro(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Set after the write, which would otherwise stamp the file with today's date.
        f.setFileTime(adesso.addMonths(-1), QFileDevice::FileModificationTime);
    }
    CronaroP server(ini());
    EXPECT_EQ(server.errore(), Variant::lng(0));
    EXPECT_EQ(server.fileLog(), cartellaProgramma + QStringLiteral("\\lavoro\\") + log);
    EXPECT_EQ(server.fileTrace(), cartellaProgramma + QStringLiteral("\\lavoro\\") + trc);
    // The start removed last month's log and had nothing to put in a new one. The trace was
    // emptied too, but already holds its start-up line.
    EXPECT_FALSE(QFile::exists(lavoro(log)));
    EXPECT_EQ(righeLavoro(trc).size(), 1) << "only the start-up line of today";

    // A second start on the same day keeps what the first wrote.
    Variant p = Variant::list({"PC07"});
    // Request 2 announces the workstation and puts one line in the log. In the trace, the two
    // start-up lines and three from this request make the five expected below.
    server.Elabora(Variant::integer(2), p);
    CronaroP secondo(ini());
    EXPECT_EQ(righeLavoro(log).size(), 1);
    EXPECT_EQ(righeLavoro(trc).size(), 5) << righeLavoro(trc).join(QLatin1Char('\n')).toStdString();
}

TEST_F(CronaroStartUp, TheIdentityTakesTheModulesPlace)
{
    CronaroP server(ini());
    // The blanks around the name matter: the log keeps them, so two separating blanks and two
    // leading ones give the four before POSTAZIONE-3, while the trace shows the name trimmed.
    Variant p = Variant::list({"  POSTAZIONE-3 "});
    server.Elabora(Variant::integer(2), p);
    p = Variant::list({archivio, "SELECT Nessuna FROM Tab_Protocollo"});
    const Variant r = server.Elabora(Variant::integer(110), p);
    EXPECT_NE(r.at(0).number(), 0);

    const QStringList log = righeLavoro(QStringLiteral("LogStorico.D12"));
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.at(0), stamp + QStringLiteral("    POSTAZIONE-3 .Connessione.Connessione al processo n. ")
                             + QString::number(system::processId()));
    EXPECT_EQ(log.filter(QStringLiteral("POSTAZIONE-3 ..Errore in GestioneDB: GestioneDB - Apertura Tabella ")).size(), 1)
        << log.join(QLatin1Char('\n')).toStdString();
    const QStringList trace = righeLavoro(QStringLiteral("TrcStorico.D12"));
    EXPECT_TRUE(trace.contains(stamp + QStringLiteral("  POSTAZIONE-3.Elabora.Richiesta 110")))
        << trace.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CronaroStartUp, AWorkFolderThatCannotBeMadeRefusesTheObject)
{
    // cronaro.ini is a regular file, so no folder can be created below it. scriviIni writes its
    // own APPLTEMP line ahead of this one, and the test relies on the later line winning.
    scriviIni(QStringLiteral("APPLTEMP=\\cronaro.ini\\lavoro\\"));
    automation::ScopedFactory fabbrica(QStringLiteral("CRONARO.PROVA"), [this] { return std::make_shared<CronaroP>(ini()); });
    automation::ObjectPtr oggetto;
    EXPECT_FALSE(core::CreaOggettoOle(QStringLiteral("CRONARO.PROVA"), oggetto));
    EXPECT_FALSE(oggetto);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().at(0).text, QStringLiteral("Errore Nella Creazione dell'Oggetto CRONARO.PROVA"));
}

TEST_F(CronaroStartUp, CodesItDoesNotAnswer)
{
    CronaroP server(ini());
    for (const Variant& codice : {Variant::integer(120), Variant::integer(0), Variant::lng(30002), Variant("testo")}) {
        SCOPED_TRACE(codice.text().toStdString());
        Variant p = Variant::list({archivio, "SELECT * FROM Tab_Protocollo"});
        const Variant r = server.Elabora(codice, p);
        EXPECT_EQ(r.at(0).number(), servers::CodiceNonGestito);
        // Elabora receives the parameters as a variable it can change, so a refused request must
        // also leave them as they were.
        EXPECT_EQ(p, Variant::list({archivio, "SELECT * FROM Tab_Protocollo"}));
    }
}

using ImageFiles = StoricoFixture;

TEST_F(ImageFiles, OnlyFilesInsideTheImageFolder)
{
    // One link leads to a file outside, one to the whole work folder and one to an image inside.
    // The first two give an ordinary relative name a target outside, so checking the text of the
    // name alone would not be enough.
    QFile::link(work.file(QStringLiteral("riservato.txt")), immagini + QStringLiteral("/2003/fuga.tif"));
    QFile::link(work.path(), immagini + QStringLiteral("/su"));
    QFile::link(immagini + QStringLiteral("/2003/00120030000003_1.tif"), immagini + QStringLiteral("/copia.tif"));
    // Opening a pipe for reading normally blocks until a writer comes, so the kind of file has to
    // be known before the open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(immagini + QStringLiteral("/tubo.tif")).constData(), 0600), 0);
    struct Caso {
        const char* nome;
        QString file;
        int stato;
    };
    // Relative names that end up inside the folder succeed, with either slash and through a link.
    // Absolute names are refused even when they point inside. The missing image has an acceptable
    // name and gets FileNonTrovato instead of a refusal.
    const Caso casi[] = {
        {"barra_rovescia", QStringLiteral("2003\\00120030000003_1.tif"), 0},
        {"barra", QStringLiteral("./2003//00120030000003_1.tif"), 0},
        {"collegamento_interno", QStringLiteral("copia.tif"), 0},
        {"risale", QStringLiteral("../riservato.txt"), NomeNonAmmesso},
        {"risale_rovescia", QStringLiteral("..\\riservato.txt"), NomeNonAmmesso},
        {"risale_a_meta", QStringLiteral("2003/../../riservato.txt"), NomeNonAmmesso},
        {"assoluto", work.file(QStringLiteral("riservato.txt")), NomeNonAmmesso},
        {"assoluto_interno", immagini + QStringLiteral("/2003/00120030000003_1.tif"), NomeNonAmmesso},
        {"unita", QStringLiteral("C:\\immagini\\2003\\00120030000003_1.tif"), NomeNonAmmesso},
        {"collegamento_esterno", QStringLiteral("2003/fuga.tif"), NomeNonAmmesso},
        {"cartella_collegata", QStringLiteral("su/riservato.txt"), NomeNonAmmesso},
        {"cartella", QStringLiteral("2003"), NomeNonAmmesso},
        {"tubo_con_nome", QStringLiteral("tubo.tif"), NomeNonAmmesso},
        {"vuoto", QStringLiteral("  "), NomeNonAmmesso},
        {"mancante", QStringLiteral("2003/00120030000009_1.tif"), FileNonTrovato},
    };
    const QByteArray atteso = velmo::test::readFile(immagini + QStringLiteral("/2003/00120030000003_1.tif"));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const Variant r = LeggiFileImmagine(immagini, c.file);
        EXPECT_EQ(r.at(0).number(), c.stato) << r.at(1).text().toStdString();
        if (c.stato == 0) {
            // Stops the test on a wrong length, because the next lines index the first and last
            // elements.
            ASSERT_EQ(r.at(2).count(), atteso.size());
            EXPECT_EQ(r.at(2).at(0), Variant::byte('I'));
            EXPECT_EQ(r.at(2).at(static_cast<int>(atteso.size()) - 1), Variant::byte(static_cast<uint8_t>(atteso.back())));
        } else {
            EXPECT_TRUE(r.at(2).isEmpty());
            EXPECT_FALSE(r.at(1).text().isEmpty());
        }
    }
}

TEST_F(ImageFiles, NoFolderNoFiles)
{
    // An unset folder and one that does not exist give the same status, though the name asked for
    // is a good one.
    for (const QString& cartella : {QString(), work.file(QStringLiteral("nessuna"))}) {
        const Variant r = LeggiFileImmagine(cartella, QStringLiteral("2003/00120030000003_1.tif"));
        EXPECT_EQ(r.at(0).number(), CartellaNonDisponibile);
    }
}

TEST_F(ImageFiles, AnEmptyFileIsAnEmptyArray)
{
    velmo::test::writeFile(immagini + QStringLiteral("/vuoto.tif"), QByteArray());
    const Variant r = LeggiFileImmagine(immagini, QStringLiteral("vuoto.tif"));
    EXPECT_EQ(r.at(0).number(), 0);
    // An empty file is a success with an array of no elements, which a caller can tell from the
    // Empty value that comes with a refusal.
    EXPECT_TRUE(r.at(2).isArray());
    EXPECT_EQ(r.at(2).count(), 0);
}

TEST_F(CronaroStartUp, ADatabaseHeldExclusivelyTimesOutAfterItsOwnDeadline)
{
    // The server waits on the real clock, as it does in production.
    clock::unpin();
    // scriviIni rewrites the whole file, so the 5 seconds from SetUp give way to 1.
    scriviIni(QStringLiteral("LOCKTIMEOUT=1"));
    jet::WorkspacePtr altro = jet::Engine::instance().createWorkspace(QStringLiteral("altro"), {}, {});
    // Held through a second workspace of this same process until after the request, so that the
    // server meets the lock for its whole wait.
    jet::DatabasePtr esclusivo = altro->openDatabase(archivio, true);

    CronaroP server(ini());
    EXPECT_EQ(attesaBlocco(server.impostazioni()), 1);
    Variant p = Variant::list({archivio, "SELECT * FROM Tab_Protocollo"});
    const Variant r = server.Elabora(Variant::integer(110), p);
    EXPECT_EQ(r.at(0).number(), jet::errnum::UpdateLockedByUser) << r.at(1).text().toStdString();
    EXPECT_EQ(r.at(1).text().left(38), QStringLiteral("Archivio o Informazione usata da Altro"));
    altro->close();

    // fileLog gives a path with backslashes; the part after the last one is the bare name that
    // righeLavoro wants. The day is the real one here, so the name cannot be written out.
    const QStringList log = righeLavoro(server.fileLog().section(QLatin1Char('\\'), -1));
    EXPECT_EQ(log.filter(QStringLiteral("Warning in GestioneDB: Uscita per time out  - Apertura Database ")).size(), 1)
        << log.join(QLatin1Char('\n')).toStdString();
}

namespace {

// Descriptors this process holds on `file` itself (not its -wal or -shm companions).
int descrittoriSu(const QString& file)
{
    // The links under /proc/self/fd show resolved paths, so the name is resolved too before the
    // comparison.
    const QString bersaglio = QFileInfo(file).canonicalFilePath();
    int n = 0;
    QDirIterator it(QStringLiteral("/proc/self/fd"), QDir::System | QDir::Files);
    while (it.hasNext())
        if (QFileInfo(it.next()).symLinkTarget() == bersaglio)
            ++n;
    return n;
}

QString oggettoDi(CronaroP& server, const QString& archivio, const char* numero)
{
    // Request 100 returns one row as a flat list, so the subject is element 0 of the data. A
    // failure becomes text beginning with errore, so callers can compare either outcome as a
    // string. The number goes between the SQL quotes as it is and must hold no quote itself.
    Variant p = Variant::list({archivio, QStringLiteral("SELECT Tab_Oggetto FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '")
                                             + QLatin1String(numero) + QLatin1Char('\'')});
    const Variant r = server.Elabora(Variant::integer(100), p);
    return r.at(0).number() == 0 ? r.at(2).at(0).text() : QStringLiteral("errore ") + r.at(1).text();
}

} // namespace

TEST_F(CronaroStartUp, KeepsAnArchiveOpenAcrossCallsAndClosesItOnRelease)
{
    ASSERT_EQ(descrittoriSu(archivio), 0);
    {
        CronaroP server(ini());
        // Four different requests on one path share a connection: the server's list and the
        // process's descriptors both stay at 1.
        for (int codice : {100, 101, 102, 110}) {
            Variant p = Variant::list({archivio, "SELECT * FROM Tab_Protocollo"});
            EXPECT_EQ(server.Elabora(Variant::integer(codice), p).at(0).number(), 0) << codice;
            EXPECT_EQ(server.archivi().quanti(), 1);
            EXPECT_EQ(descrittoriSu(archivio), 1) << "one connection, kept";
        }
        // A path that cannot be opened is reported and not kept.
        EXPECT_TRUE(oggettoDi(server, work.file(QStringLiteral("archivi/manca.mdb")), "1").startsWith(u"errore "));
        EXPECT_EQ(server.archivi().quanti(), 1);
    }
    EXPECT_EQ(descrittoriSu(archivio), 0) << "released with the object";
}

TEST_F(CronaroStartUp, AnArchiveReplacedOnDiskIsOpenedAgain)
{
    CronaroP server(ini());
    EXPECT_EQ(oggettoDi(server, archivio, "20030000005"), QStringLiteral("Fattura n. 12 dell'anno 2003"));

    // A new copy moved over the old name, as a restore does.
    const QString copia = work.file(QStringLiteral("archivi/copia.mdb"));
    velmo::test::createDatabase(copia, {QStringLiteral("storico.sql"), velmo::test::fixture(QStringLiteral("storico/righe.sql"))},
                   QStringLiteral("UPDATE Tab_Protocollo SET Tab_Oggetto = 'Ripristinato'"));
    // QFile::rename does not overwrite an existing file, so the old name has to be freed first.
    ASSERT_TRUE(QFile::remove(archivio));
    ASSERT_TRUE(QFile::rename(copia, archivio));
    // Same server and same path: the new subject shows that the kept connection gave way to a
    // fresh open.
    EXPECT_EQ(oggettoDi(server, archivio, "20030000005"), QStringLiteral("Ripristinato"));
    EXPECT_EQ(descrittoriSu(archivio), 1);

    // Removed: the read fails as an open would, and nothing stale is kept.
    ASSERT_TRUE(QFile::remove(archivio));
    EXPECT_TRUE(oggettoDi(server, archivio, "20030000005").startsWith(u"errore "));
    EXPECT_EQ(server.archivi().quanti(), 0);
}

TEST_F(CronaroStartUp, ReadsAnArchiveOnReadOnlyMedia)
{
    // The archive as the fixture leaves it (write-ahead log mode), on a folder and in a
    // file nobody may write.
    const QString cartella = QFileInfo(archivio).absolutePath();
    // Takes names and bytes, hidden files included, so that a companion file left beside the
    // archive shows up as a difference.
    const auto contenuto = [&] {
        std::map<QString, QByteArray> file;
        for (const QFileInfo& f : QDir(cartella).entryInfoList(QDir::Files | QDir::Hidden))
            file[f.fileName()] = velmo::test::readFile(f.filePath());
        return file;
    };
    const auto prima = contenuto();
    ASSERT_EQ(prima.size(), 1u);
    QFile::setPermissions(archivio, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                        | QFileDevice::ExeOther);
    Variant r;
    {
        // Permission bits do not hold back the superuser, so that privilege is set aside while the
        // server lives.
        velmo::test::PermissionsApply comeUnUtente;
        if (!comeUnUtente.active())
            GTEST_SKIP() << "the superuser's override of permissions cannot be set aside here";
        CronaroP server(ini());
        Variant p = Variant::list({archivio, QStringLiteral("SELECT Tab_Oggetto FROM Tab_Protocollo ORDER BY 1")});
        r = server.Elabora(Variant::integer(110), p);
    }
    // Given back before the assertions on the result, since a failed ASSERT leaves the test at
    // once and the folder would stay unwritable.
    QFile::setPermissions(cartella, QFile::permissions(cartella) | QFileDevice::WriteOwner);
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(r.at(2).ubound(2), 2);
    EXPECT_EQ(contenuto(), prima);
}

TEST_F(CronaroStartUp, AnArchiveThatIsNoRegularFileIsRefusedAtOnce)
{
    // A named pipe would hold the open until someone wrote into it.
    const QString tubo = work.file(QStringLiteral("tubo.mdb"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
    CronaroP server(ini());
    // This archivio hides the fixture's member of the same name. Reading /dev/zero never reaches
    // an end, so it too must be turned away by its kind.
    for (const QString& archivio : {tubo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(archivio.toStdString());
        Variant p = Variant::list({archivio, "SELECT * FROM Tab_Protocollo"});
        const Variant r = server.Elabora(Variant::integer(110), p);
        EXPECT_EQ(r.at(0).number(), jet::errnum::CannotOpenFile) << r.at(1).text().toStdString();
        EXPECT_EQ(server.archivi().quanti(), 0);
    }
}

TEST_F(CronaroStartUp, LineEndsInTheNamesItIsSentAreEscapedInItsLog)
{
    CronaroP server(ini());
    // A lone carriage return survives the split of righeLavoro at CR LF, so an unescaped one would
    // stay visible inside a line.
    const QString nome = work.file(QStringLiteral("a")) + QChar(u'\r') + QStringLiteral("b.mdb");
    Variant p = Variant::list({nome, QStringLiteral("SELECT *\rFROM Tab_Protocollo")});
    // The request fails because no such file exists, which brings the name to the log as well as
    // the trace.
    EXPECT_NE(server.Elabora(Variant::integer(110), p).at(0).number(), 0);
    for (const char* file : {"LogStorico.D12", "TrcStorico.D12"}) {
        SCOPED_TRACE(file);
        for (const QString& riga : righeLavoro(QString::fromLatin1(file)))
            EXPECT_FALSE(riga.contains(QLatin1Char('\r'))) << riga.toStdString();
    }
    const QStringList trace = righeLavoro(QStringLiteral("TrcStorico.D12"));
    // In the file the escape is two characters, a backslash and an r, in the path and in the SQL
    // alike.
    EXPECT_FALSE(trace.filter(QStringLiteral("a\\rb.mdb : SELECT *\\rFROM")).isEmpty()) << trace.join(u'|').toStdString();
}
