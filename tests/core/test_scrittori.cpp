/*
 * Checks the functions that write the log, trace, message and error files, and those of them that
 * also show a message box. The free functions take their folder and switches from gConfig and an
 * already open trace file from gLog, so tests steer them by changing these globals. Most tests
 * make a call, then compare the file lines and the recorded boxes exactly. A second fixture runs
 * the same kind of checks on a Scrittore object set up with the history rules, which has its own
 * files, switch and identity.
 */
#include "core_fixture.h"

#include "core/scrittori.h"

using namespace velmo;
using namespace velmo::core;
using velmo::test::CoreFixture;

using Writers = CoreFixture;

TEST_F(Writers, ScriviLogWithoutArgumentsWritesAndShowsNothing)
{
    ScriviLog();
    // Arguments made only of blanks count as missing, so this call is as silent as the one without
    // arguments.
    ScriviLog(QStringLiteral("   "), QStringLiteral(" "), {});
    EXPECT_FALSE(QFile::exists(local(QStringLiteral("LogVelmo.D12"))));
    EXPECT_FALSE(QFile::exists(local(QStringLiteral("TrcVelmo.D12"))));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Writers, ScriviLogWithOnlyAMessageKeepsTheSeparatorsShowsAndTraces)
{
    // Module and routine are missing, but their dots and arrows stay, so a line keeps its shape.
    // Both files get the trimmed message, while the box shows it with its blanks.
    ScriviLog(QStringLiteral("  Errore Apertura 'x.mdb'  "));
    EXPECT_EQ(logLines(), QStringList{">>>> " + stamp + " .--> -->Errore Apertura 'x.mdb'"});
    EXPECT_EQ(traceLines(), QStringList{">> " + stamp + "  .. Errore Apertura 'x.mdb'"});
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("  Errore Apertura 'x.mdb'  "));
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Errore di Programma"));
    EXPECT_EQ(ui.messages()[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(ui.pointers().back(), ui::Pointer::Default);
}

TEST_F(Writers, ScriviLogWithNamesAndNoBox)
{
    // The last argument turns off the box only; the log line is still written.
    ScriviLog(QStringLiteral("msg"), QStringLiteral("Update_Tabella"), QStringLiteral("Funzioni_Com_1"), false);
    EXPECT_EQ(logLines(), QStringList{">>>> " + stamp + " Funzioni_Com_1.Update_Tabella--> -->msg"});
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Writers, LinesAreCutAtTheirLimit)
{
    // Longer than the highest limit, 800, so each of the files below has to cut it.
    const QString longText(900, QLatin1Char('x'));
    ScriviLog(longText, {}, {}, false);
    ScriviTrace(longText, QStringLiteral("r"), QStringLiteral("m"));
    MostraMessaggio(longText);
    ErroreProgramma(longText, QStringLiteral("r"), QStringLiteral("m"));

    struct Case {
        const char* file;
        int line;
        int length;
    };
    // The limit covers the whole line, stamp and names included. A line that still ends in x lost
    // its tail and not its head.
    const Case cases[] = {
        {"LogVelmo.D12", 0, 800},
        {"TrcVelmo.D12", 1, 200}, // line 0 is the marked trace of ScriviLog
        {"messaggi.dat", 0, 200},
        {"errore.dat", 0, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QStringList l = lines(QString::fromLatin1(c.file));
        ASSERT_GT(l.size(), c.line);
        EXPECT_EQ(l[c.line].size(), c.length);
        EXPECT_TRUE(l[c.line].endsWith(QLatin1Char('x')));
    }
}

TEST_F(Writers, TraceForms)
{
    struct Case {
        const char* name;
        QString message;
        bool traceOn;
        QStringList expected;
    };
    const QString head = stamp + "  Frm.Proc";
    // Two leading > signs mark a message: the mark moves to the start of the line and the rest is
    // trimmed, so ">>  apertura  " gives ">> ", the head and ". apertura". A plain text follows
    // the dot without a blank.
    const Case cases[] = {
        {"marked with empty text", ">>", true, {">> " + head + "."}},
        {"marked text trimmed", ">>  apertura  ", true, {">> " + head + ". apertura"}},
        {"one character is plain", "x", true, {head + ".x"}},
        {"plain text trimmed", "  init ", true, {head + ".init"}},
        {"blank writes nothing", "   ", true, {}},
        {"tracing off writes nothing", "init", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines are appended, so the file is removed before each case to make its content the
        // result of that case alone.
        QFile::remove(local(QStringLiteral("TrcVelmo.D12")));
        gConfig.Trace = c.traceOn;
        // The names are passed with blanks around them, yet the expected head is "Frm.Proc": they
        // are trimmed too.
        ScriviTrace(c.message, QStringLiteral(" Proc "), QStringLiteral(" Frm "));
        EXPECT_EQ(traceLines(), c.expected);
    }
}

TEST_F(Writers, LinesAreAppendedWithCrLf)
{
    ScriviTrace(QStringLiteral("init"), QStringLiteral("Form_Load"), QStringLiteral("Frm"));
    ScriviTrace(QStringLiteral("fine"), QStringLiteral("Form_Load"), QStringLiteral("Frm"));
    // Raw bytes are compared because a list of lines would not show which line end was written.
    EXPECT_EQ(bytes(QStringLiteral("TrcVelmo.D12")),
              (stamp + "  Frm.Form_Load.init\r\n" + stamp + "  Frm.Form_Load.fine\r\n").toLatin1());
}

// Every log is UTF-8, as the system's tools read it: accented letters and characters
// the workstation's code page lacks arrive as they were written.
TEST_F(Writers, EveryLogIsWrittenInUtf8)
{
    const QString testo = QStringLiteral("perché è già Ω");
    gConfig.Trace = true;
    ScriviLog(testo, {}, {}, false);
    MostraMessaggio(testo);
    ErroreProgramma(testo, QStringLiteral("r"), QStringLiteral("m"));
    for (const char* file : {"LogVelmo.D12", "TrcVelmo.D12", "messaggi.dat", "errore.dat"}) {
        SCOPED_TRACE(file);
        const QByteArray b = bytes(QString::fromLatin1(file));
        EXPECT_TRUE(b.contains(testo.toUtf8())) << b.toStdString();
    }
    // The same text goes once more through a trace file that is already open, the other way a
    // trace line can be written. Truncating removes the earlier line, so a match can only come
    // from this call.
    gLog.NumeroFileTrace = std::make_unique<QFile>(local(QStringLiteral("TrcVelmo.D12")));
    ASSERT_TRUE(gLog.NumeroFileTrace->open(QIODevice::WriteOnly | QIODevice::Truncate));
    ScriviTrace(testo, QStringLiteral("r"), QStringLiteral("m"));
    // Destroying the file object closes and flushes it; before that, the bytes might not yet be on
    // disk.
    gLog.NumeroFileTrace.reset();
    EXPECT_TRUE(bytes(QStringLiteral("TrcVelmo.D12")).endsWith((testo + QStringLiteral("\r\n")).toUtf8()));
}

TEST_F(Writers, OpenTraceFileIsWrittenAndLeftOpen)
{
    gLog.NumeroFileTrace = std::make_unique<QFile>(local(QStringLiteral("TrcVelmo.D12")));
    ASSERT_TRUE(gLog.NumeroFileTrace->open(QIODevice::WriteOnly | QIODevice::Append));
    ScriviTrace(QStringLiteral("chiusura"), QStringLiteral("ChiudiApplicazione"), QStringLiteral("MAIN"));
    // The file belongs to gLog, so a writer may use it but must neither close nor release it.
    ASSERT_TRUE(gLog.NumeroFileTrace);
    EXPECT_TRUE(gLog.NumeroFileTrace->isOpen());
    gLog.NumeroFileTrace.reset();
    EXPECT_EQ(traceLines(), QStringList{stamp + "  MAIN.ChiudiApplicazione.chiusura"});
}

TEST_F(Writers, MostraMessaggioLogsShowsAndBlanksTheArgument)
{
    QString msg = QStringLiteral(" Codice inesistente ");
    MostraMessaggio(msg);
    // The variable comes back as a single blank. Passing it again would therefore show and log
    // nothing, since a blank message is ignored.
    EXPECT_EQ(msg, QStringLiteral(" "));
    EXPECT_EQ(lines(QStringLiteral("messaggi.dat")), QStringList{stamp + "   Codice inesistente"});
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral(" Codice inesistente "));
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Messaggio di Errore"));
    EXPECT_EQ(ui.pointers(), std::vector<ui::Pointer>{ui::Pointer::Default});

    // A temporary has nothing to hand back to the caller, but it is shown all the same.
    MostraMessaggio(QStringLiteral("letterale"));
    EXPECT_EQ(ui.messages().size(), 2u);
}

TEST_F(Writers, MostraMessaggioOfBlanksDoesNothing)
{
    QString msg = QStringLiteral("   ");
    MostraMessaggio(msg);
    // An ignored message is left as it was: three blanks, not the single one that follows a shown
    // message.
    EXPECT_EQ(msg, QStringLiteral("   "));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(QFile::exists(local(QStringLiteral("messaggi.dat"))));
}

TEST_F(Writers, ErroreProgrammaWithoutMessageWritesTheErrorBeingHandled)
{
    gConfig.Trace = false;
    try {
        throw RuntimeError(err::TypeMismatch, QStringLiteral("Tipo non corrispondente"));
    } catch (...) {
        // With an empty message the text comes from the exception in flight, as number, dash and
        // description. The call therefore has to be made inside the catch block.
        ErroreProgramma({}, QStringLiteral("Proc"), QStringLiteral("Frm"));
    }
    EXPECT_EQ(lines(QStringLiteral("errore.dat")),
              QStringList{stamp + "  Frm.Proc.  -->13-Tipo non corrispondente"});
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(QFile::exists(local(QStringLiteral("TrcVelmo.D12"))));
}

TEST_F(Writers, ErroreProgrammaDashWithoutNamesWritesNothing)
{
    // With no names, a lone dash counts as an empty message and leaves no file. One name is enough
    // to get the line written, as the last call shows; the missing module leaves just its dot.
    ErroreProgramma(QStringLiteral(" - "));
    ErroreProgramma(QStringLiteral(""));
    EXPECT_FALSE(QFile::exists(local(QStringLiteral("errore.dat"))));
    ErroreProgramma(QStringLiteral("-"), QStringLiteral("Proc"));
    EXPECT_EQ(lines(QStringLiteral("errore.dat")), QStringList{stamp + "  .Proc.  -->-"});
}

TEST_F(Writers, ErroreProgrammaShownAndTraced)
{
    // The final true asks for the box, which shows the complete file line, stamp included. The
    // trace then puts its own stamp and names before that line, so both appear twice in it.
    ErroreProgramma(RuntimeError(3024, QStringLiteral("File non trovato")), QStringLiteral("Main"),
                    QStringLiteral("MAIN"), true);
    const QString line = stamp + "  MAIN.Main.  -->3024-File non trovato";
    EXPECT_EQ(lines(QStringLiteral("errore.dat")), QStringList{line});
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, line);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Errore di Programma"));
    EXPECT_EQ(traceLines(), QStringList{stamp + "  MAIN.Main." + line});
}

TEST_F(Writers, TracciaErroreWritesTheLogWhateverTheSwitches)
{
    // Both switches are off, yet the two calls below reach the log; only the trace file obeys its
    // switch. The log lines also carry the machine name PC01 before the module, which the trace
    // line leaves out.
    gConfig.Trace = false;
    gConfig.Log = false;
    TracciaErrore(QStringLiteral("Archivio di Sistema non trovato:"), QStringLiteral("Main"),
                  QStringLiteral("MAIN"));
    try {
        throw RuntimeError(3051, QStringLiteral("Impossibile aprire il file"));
    } catch (...) {
        // With no message, the number and text are taken from the exception being handled, so this
        // call too depends on being inside the catch.
        TracciaErrore({}, QStringLiteral("GestioneDB"), QStringLiteral("DB"));
    }
    EXPECT_EQ(logLines(),
              (QStringList{stamp + "  PC01.MAIN.Main.Archivio di Sistema non trovato:",
                           stamp + "  PC01.DB.GestioneDB. >> n. errore=3051: Impossibile aprire il file"}));
    EXPECT_FALSE(QFile::exists(local(QStringLiteral("TrcVelmo.D12"))));

    gConfig.Trace = true;
    TracciaErrore(QStringLiteral("x"), QStringLiteral("r"), QStringLiteral("m"));
    EXPECT_EQ(traceLines(), QStringList{stamp + "  m.r.x"});
}

TEST_F(Writers, MissingWorkFolderRaisesToTheCaller)
{
    // The folder is joined directly to the file name, so it must end with a separator.
    gConfig.CartellaLavoro = work.path() + QStringLiteral("manca\\");
    try {
        MostraMessaggio(QStringLiteral("x"));
        // Reached only if nothing was thrown; without it, a swallowed error would let the test
        // pass.
        FAIL() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::PathNotFound);
    }
}

TEST_F(Writers, FileDiOggi)
{
    const QString name = QStringLiteral("LogVelmo.D11");
    const QString stored = gConfig.CartellaLavoro + name;
    const QDate today(2026, 12, 12);
    // The file does not exist yet, and a missing file counts as one of today.
    EXPECT_TRUE(FileDiOggi(stored, QDateTime(today, QTime(13, 0))));

    ASSERT_TRUE(velmo::test::writeFile(local(name), "x\r\n"));
    // Sets the modification time through an open handle. A failed assertion in here leaves only
    // the lambda, and the loop goes on with the next case.
    auto touch = [&](const QDateTime& when) {
        QFile f(local(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    };
    struct Case {
        const char* name;
        QDateTime written;
        QDateTime day;
        bool expected;
    };
    // Calendar days are compared, not elapsed time: yesterday at 23:59:59 is one second from
    // midnight and still not today, while 00:01 and 23:59 of one day match. The file a month old
    // has the same day number, 12, so comparing that number alone would be wrong.
    const Case cases[] = {
        {"today, early file and late day", QDateTime(today, QTime(0, 1)), QDateTime(today, QTime(23, 59)), true},
        {"today, late file and early day", QDateTime(today, QTime(23, 59)), QDateTime(today, QTime(0, 0)), true},
        {"yesterday late, today at midnight", QDateTime(today.addDays(-1), QTime(23, 59, 59)), QDateTime(today, QTime(0, 0)), false},
        {"yesterday early, today late", QDateTime(today.addDays(-1), QTime(0, 0, 1)), QDateTime(today, QTime(23, 59)), false},
        {"a month ago", QDateTime(today.addMonths(-1), QTime(10, 0)), QDateTime(today, QTime(10, 0)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touch(c.written);
        EXPECT_EQ(FileDiOggi(stored, c.day), c.expected);
    }
}

// The history server's writer: its own files, switch and connection identity.
class HistoryWriter : public CoreFixture {
protected:
    void SetUp() override
    {
        // The base comes first because the two paths are built from the work folder in gConfig.
        CoreFixture::SetUp();
        fileLog = gConfig.CartellaLavoro + QStringLiteral("LogStorico.D12");
        fileTrace = gConfig.CartellaLavoro + QStringLiteral("TrcStorico.D12");
    }
    QString fileLog;
    QString fileTrace;
    bool trace = true;
    QString identita = QStringLiteral(" CONN1 ");
    // Built before SetUp fills the paths, yet it writes to them: it refers to these fields and
    // does not copy them. It is declared last so that they are constructed before it and destroyed
    // after it.
    Scrittore storico{Scrittore::Regole::Storico, fileLog, fileTrace, trace, identita};
};

TEST_F(HistoryWriter, IdentityTakesTheModulePlace)
{
    // One call writes both files. The module argument is dropped in favour of the identity, which
    // keeps its blanks in the log and loses them in the trace.
    storico.TracciaErrore(QStringLiteral("Database non trovato"), QStringLiteral("Elabora"),
                          QStringLiteral("ignorato"));
    EXPECT_EQ(lines(QStringLiteral("LogStorico.D12")),
              QStringList{stamp + "   CONN1 .Elabora.Database non trovato"});
    EXPECT_EQ(lines(QStringLiteral("TrcStorico.D12")),
              QStringList{stamp + "  CONN1.Elabora.Database non trovato"});
    EXPECT_FALSE(QFile::exists(local(QStringLiteral("LogVelmo.D12"))));
}

TEST_F(HistoryWriter, EveryCallTracesWithoutLimit)
{
    const QString longText(300, QLatin1Char('y'));
    // 300 characters pass the 200 at which the ordinary trace is cut, and arrive whole. Under
    // these rules a blank message still gives a line, ending at the dot.
    storico.ScriviTrace(longText, QStringLiteral("Carica"));
    storico.ScriviTrace(QStringLiteral("  "), QStringLiteral("Carica"));
    storico.ScriviTrace(QStringLiteral(">>x"), QStringLiteral("Carica"));
    EXPECT_EQ(lines(QStringLiteral("TrcStorico.D12")),
              (QStringList{stamp + "  CONN1.Carica." + longText, stamp + "  CONN1.Carica.",
                           ">> " + stamp + "  CONN1.Carica. x"}));
    // The switch is read at each call, so changing the field is enough to stop the existing
    // object; the count stays at three.
    trace = false;
    storico.ScriviTrace(QStringLiteral("spento"), QStringLiteral("Carica"));
    EXPECT_EQ(lines(QStringLiteral("TrcStorico.D12")).size(), 3);
}

TEST(Records, InitialValues)
{
    const Configurazione c;
    EXPECT_EQ(c.ScadenzaPassword, 60);
    EXPECT_TRUE(c.Log);
    EXPECT_FALSE(c.Trace);
    EXPECT_EQ(c.Compresso, 0);
    const DatiOperatore o;
    // 30 December 1899 is day zero of the Automation date type, so this is the value of a date
    // never set.
    EXPECT_EQ(o.DataPassword, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(o.Livello, 0);
    const ParametriEnte p;
    EXPECT_FALSE(p.UtenteTipo9);
    EXPECT_TRUE(DatiSessione().DipUffAbilitati.isEmpty());
    EXPECT_FALSE(gLog.NumeroFileTrace);
}

TEST_F(Writers, OutsideTextCannotForgeALine)
{
    // A name as a client could send it: its line ends would start a forged line.
    const QString forged = QStringLiteral("a.tif\r\n") + stamp + QStringLiteral("  PC99.Login.Accesso di OPER9\x01\x7f\xe2\x80\xa8");
    gConfig.Trace = true;
    ScriviLog(forged, QStringLiteral("Leggi"), QStringLiteral("Mod"), false);
    TracciaErrore(forged, QStringLiteral("Leggi"), QStringLiteral("Mod"));
    // A separate variable is passed because the call overwrites it with a blank, and forged is
    // needed again below.
    QString messaggio = forged;
    MostraMessaggio(messaggio);
    ErroreProgramma(forged, QStringLiteral("Leggi"), QStringLiteral("Mod"));
    // Each line end turns into a visible backslash and letter, and other control characters into
    // \x and two hex digits, so the text stays readable on one line.
    const QString escaped = QStringLiteral("a.tif\\r\\n") + stamp + QStringLiteral("  PC99.Login.Accesso di OPER9\\x01\\x7f");
    // The counts follow from the four calls: ScriviLog and TracciaErrore write the log, and these
    // two and ErroreProgramma the trace. The message and error files get one line each.
    const struct {
        const char* file;
        int lines;
    } files[] = {{"LogVelmo.D12", 2}, {"TrcVelmo.D12", 3}, {"messaggi.dat", 1}, {"errore.dat", 1}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const QStringList l = lines(QString::fromLatin1(f.file));
        ASSERT_EQ(l.size(), f.lines) << "one line per call";
        for (const QString& riga : l) {
            EXPECT_FALSE(riga.contains(QLatin1Char('\n')) || riga.contains(QLatin1Char('\r')));
            // The first 40 characters already hold the escaped line end, and comparing only these
            // leaves the tail out of the check.
            EXPECT_TRUE(riga.contains(escaped.left(40))) << riga.toStdString();
        }
    }
    // A tab is no line end: it stays.
    TracciaErrore(QStringLiteral("campo\tvalore"), QStringLiteral("Leggi"), QStringLiteral("Mod"));
    EXPECT_TRUE(logLines().last().endsWith(QStringLiteral("campo\tvalore")));
}
