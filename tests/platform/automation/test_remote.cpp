/*
 * Runs objects that live in a separate server program and checks what crosses the process
 * boundary: values, errors, timeouts and the end of either side. Tests create the object through
 * the registry file, which SetUp fills beforehand, and call it through its client side; the test
 * server picks its behaviour by the code it gets, such as "modify", "crash" or "hang". Where the
 * protocol itself matters, RawServer starts the program and exchanges single frames with it.
 * Timeouts and the pending notice are settings of the whole process, so they have to be put back
 * after a test.
 */
#include "automation_testing.h"

#include "platform/automation/remote.h"
#include "platform/automation/wire.h"

#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <csignal>

using namespace velmo;
using namespace velmo::automation;
using velmo::automation::testkit::raised;

namespace remotetest {

// The path comes from the build, which has to define VELMO_TEST_SERVER as a string literal.
const QString kServer = QStringLiteral(VELMO_TEST_SERVER);
const QString kId = QStringLiteral("Velmo.TestServer");

// Signal 0 sends nothing and only asks about the process. An error other than ESRCH, such as a
// missing permission, still means that it exists. A process that has ended but was not yet waited
// for counts as existing too, so false also says that its parent has collected it.
bool processExists(qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

class OutOfProcess : public testkit::RegistryTest {
protected:
    void SetUp() override
    {
        // The base class first points the registry to the test's own file; registering before that
        // would write to another one.
        RegistryTest::SetUp();
        // Long enough for a loaded machine; only the hang test shortens it.
        setCallTimeout(std::chrono::seconds(60));
        QString error;
        ASSERT_TRUE(registerServer(kId, kServer, &error)) << error.toStdString();
    }
    // The spelling differs from kId on purpose: identifiers are looked up without regard to case.
    ObjectPtr create() { return createObject(QStringLiteral("velmo.testserver")); }
    // The server is asked for its own id in a call, independently of what
    // RemoteObject::processId() says.
    qint64 pidOf(const ObjectPtr& object) { return object->Elabora(Variant("pid"), Variant()).toInt32(); }
};

// Talks to the server program directly, frame by frame.
class RawServer {
public:
    // goneGraceMs: the time an interrupted call gets to stop (the program's own when 0).
    explicit RawServer(int goneGraceMs = 0)
    {
        // Only the standard output carries frames. The error output is passed on to that of the
        // test, where messages of the server can be read.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (goneGraceMs > 0) {
            // The given environment replaces the inherited one as a whole, so the new variable is
            // added to a copy of the current one.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("VELMO_TEST_GONE_GRACE_MS"), QString::number(goneGraceMs));
            process.setProcessEnvironment(env);
        }
        process.start(kServer, { QString::fromLatin1(kServeArgument) });
    }
    void send(const QByteArray& bytes)
    {
        process.write(bytes);
        process.waitForBytesWritten(30000);
    }
    std::optional<wire::Message> reply()
    {
        // Output arrives in pieces of any size. A frame already complete in the reader is taken
        // before waiting, since one read may bring more than one frame and no further bytes might
        // follow. The result is empty when 30 seconds pass without output or the program has
        // ended; the limit holds for each wait, not for the whole reply.
        for (;;) {
            if (const auto payload = reader.next())
                return wire::decodeMessage(*payload);
            if (!process.waitForReadyRead(30000))
                return std::nullopt;
            reader.append(process.readAllStandardOutput());
        }
    }
    int exitCode()
    {
        process.waitForFinished(30000);
        // A crash gives -1, which keeps it apart from the exit codes 0 and 1 that the tests
        // expect.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QProcess process;
    wire::FrameReader reader;
};

QByteArray framed(const wire::Message& m) { return wire::frame(wire::encodeMessage(m)); }

} // namespace remotetest

using namespace remotetest;

TEST_F(OutOfProcess, ElaboraCarriesValuesBothWays)
{
    ObjectPtr object = create();
    // Makes sure that the object is the client side of a server program and not one made in this
    // process.
    ASSERT_TRUE(std::dynamic_pointer_cast<RemoteObject>(object));

    // Rows 0 to 2 and columns 0 to 1 give six cells, of which three are set. The others stay empty
    // and have to come back so, inside an array that is itself an element of another.
    Variant rows = Variant::array2(0, 2, 0, 1);
    rows(0, 0) = Variant::null();
    rows(1, 0) = Variant::date(1999, 12, 31, 23, 59, 59);
    rows(2, 1) = Variant::currency(-12.3456);
    const Variant params = Variant::list({ "PROTOCOLLO", "", Variant(), rows });
    const Variant echo = object->Elabora(Variant::integer(110), params);
    ASSERT_TRUE(echo.isArray());
    // The server answers "echo" and plain numbers with a list of the code and the parameters it
    // received.
    EXPECT_TRUE(echo.at(0).identical(Variant::integer(110)));
    EXPECT_TRUE(echo.at(1).identical(params));

    // By reference the change comes back; by value it does not.
    Variant byRef = Variant::list({ "prima", 2 });
    // The server changes the first element only; the second has to return as it was.
    EXPECT_TRUE(object->Elabora(Variant("modify"), byRef).toBool());
    EXPECT_EQ(byRef.at(0).text(), QStringLiteral("cambiato"));
    EXPECT_EQ(byRef.at(1).toInt32(), 2);
    const Variant byValue = Variant::list({ "prima" });
    object->Elabora(Variant("modify"), byValue);
    EXPECT_EQ(byValue.at(0).text(), QStringLiteral("prima"));
}

TEST_F(OutOfProcess, PropertiesTravelByNameWithoutRegardToCase)
{
    ObjectPtr object = create();
    EXPECT_TRUE(object->errore().identical(Variant(0)));
    object->setProperty(QStringLiteral("ERRORE"), Variant(5));
    EXPECT_TRUE(object->property(QStringLiteral("errore")).identical(Variant(5)));
    const auto e = raised([&] { object->property(QStringLiteral("Nessuna")); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number(), errors::NotSupported);
    // The name in the text shows which property was asked for, even though the error arose in the
    // other process.
    EXPECT_TRUE(e->description().contains(QStringLiteral("Nessuna")));
}

TEST_F(OutOfProcess, ErrorsOfTheServerReachTheCallerAndTheServerGoesOn)
{
    ObjectPtr object = create();
    struct Case {
        const char* name;
        Variant code;
        Variant params;
        int number;
        QString description;
    };
    // "raise" takes the number and text of the error from its parameters. An exception of another
    // type is reported as an automation error with its own text, and a result that cannot be sent
    // becomes a type mismatch for the caller.
    const Case cases[] = {
        { "run-time error", Variant("raise"), Variant::list({ 91, "Variabile oggetto non impostata" }), 91,
            QStringLiteral("Variabile oggetto non impostata") },
        { "other exception", Variant("throw"), Variant(), errors::AutomationError, QStringLiteral("boom") },
        { "result that cannot travel", Variant("object"), Variant(), err::TypeMismatch, QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto e = raised([&] { object->Elabora(c.code, c.params); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->number(), c.number);
        EXPECT_TRUE(e->description().contains(c.description));
        // An error ends the call and not the server, so the same object has to answer again after
        // each case.
        EXPECT_EQ(object->Elabora(Variant(1), Variant("ancora")).at(1).text(), QStringLiteral("ancora"));
    }
}

TEST_F(OutOfProcess, OutputOfTheServerDoesNotCorruptTheChannel)
{
    ObjectPtr object = create();
    EXPECT_EQ(object->Elabora(Variant("noise"), Variant()).text(), QStringLiteral("quiet"));
    // The second call matters most: stray bytes left in the channel would be taken for the start
    // of this reply.
    EXPECT_EQ(object->Elabora(Variant(2), Variant("dopo")).at(1).text(), QStringLiteral("dopo"));
}

TEST_F(OutOfProcess, ReleaseEndsTheProgramAndEachCreationStartsOne)
{
    ObjectPtr first = create();
    ObjectPtr second = create();
    const qint64 a = pidOf(first);
    const qint64 b = pidOf(second);
    EXPECT_NE(a, b);
    // The id known to the client has to be the one the server reports about itself.
    EXPECT_EQ(std::dynamic_pointer_cast<RemoteObject>(first)->processId(), a);
    first.reset();
    // Checked without waiting: dropping the last reference returns only after the program has
    // ended and been collected.
    EXPECT_FALSE(processExists(a));
    EXPECT_TRUE(processExists(b));
    second.reset();
    EXPECT_FALSE(processExists(b));
}

TEST_F(OutOfProcess, CrashBecomesAnErrorAndTheObjectIsDeadAfterwards)
{
    ObjectPtr object = create();
    // Asked before the crash, since nobody can answer afterwards.
    const qint64 pid = pidOf(object);
    const auto crash = raised([&] { object->Elabora(Variant("crash"), Variant()); });
    ASSERT_TRUE(crash);
    // The call that was under way gets CallFailed; calls made after it get ServerUnavailable, as
    // no new program is started for the old object.
    EXPECT_EQ(crash->number(), errors::CallFailed);
    EXPECT_FALSE(processExists(pid));
    const auto after = raised([&] { object->Elabora(Variant("echo"), Variant()); });
    ASSERT_TRUE(after);
    EXPECT_EQ(after->number(), errors::ServerUnavailable);
    EXPECT_EQ(raised([&] { object->errore(); })->number(), errors::ServerUnavailable);
    // Releasing an object whose program is already gone must work as well.
    object.reset();
}

TEST_F(OutOfProcess, HangIsStoppedAfterTheCallTimeout)
{
    // The program starts under the long timeout; only the hanging call has the short one.
    ObjectPtr object = create();
    const qint64 pid = pidOf(object);
    // This limit belongs to the one object, and it is set after pidOf() so that neither the start
    // nor that call can run into it.
    std::dynamic_pointer_cast<RemoteObject>(object)->setTimeout(std::chrono::milliseconds(300));
    const auto hang = raised([&] { object->Elabora(Variant("hang"), Variant()); });
    ASSERT_TRUE(hang);
    EXPECT_EQ(hang->number(), errors::Timeout);
    // The client ends a program that overruns its time and does not leave it running.
    EXPECT_FALSE(processExists(pid));
    EXPECT_EQ(raised([&] { object->Elabora(Variant("echo"), Variant()); })->number(), errors::ServerUnavailable);
}

// The notice of a late call shows once with the texts the sender set, and goes when the
// call ends, answered or timed out; a prompt call never shows it. No case races the clock:
// the prompt call has a delay far longer than any call, the late one cannot answer before
// the notice is up (the notice releases it), the hanging one never answers.
TEST_F(OutOfProcess, ALateCallShowsThePendingNoticeUntilItEnds)
{
    struct Case {
        const char* op;
        bool late;
        bool timesOut;
    };
    const Case cases[] = { { "echo", false, false }, { "await", true, false }, { "hang", true, true } };
    std::vector<std::pair<bool, PendingNotice>> seen;
    qint64 server = 0;
    // The handler reads server at the time of the notice, so each case signals its own program.
    // The test for a positive id matters, because kill() with 0 would signal the whole process
    // group of the test.
    setPendingNoticeHandler([&](bool show, const PendingNotice& n) {
        seen.emplace_back(show, n);
        if (show && server > 0)
            ::kill(static_cast<pid_t>(server), SIGUSR1);
    });
    setPendingNotice(QStringLiteral("Attendere.Scrittura su remoto in corso"), QStringLiteral("OLE - Prova"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // Creation and pidOf() run under the long delay, so that they show no notice. Only once
        // server is known may the delay drop to 0, otherwise the signal that releases the late
        // call would have no target.
        setPendingNoticeDelay(std::chrono::seconds(60));
        ObjectPtr object = create();
        server = pidOf(object);
        if (c.timesOut)
            std::dynamic_pointer_cast<RemoteObject>(object)->setTimeout(std::chrono::milliseconds(300));
        setPendingNoticeDelay(c.late ? std::chrono::milliseconds(0) : std::chrono::seconds(60));
        seen.clear();
        const auto error = raised([&] { object->Elabora(Variant(c.op), Variant()); });
        EXPECT_EQ(error.has_value(), c.timesOut);
        if (!c.late) {
            EXPECT_TRUE(seen.empty());
            continue;
        }
        // A first entry for showing and a second for hiding. The test stops on any other number,
        // as the lines below read both.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_TRUE(seen[0].first);
        EXPECT_FALSE(seen[1].first);
        EXPECT_EQ(seen[0].second.text, QStringLiteral("Attendere.Scrittura su remoto in corso"));
        EXPECT_EQ(seen[0].second.title, QStringLiteral("OLE - Prova"));
    }
    // The handler refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    setPendingNoticeHandler({});
    setPendingNoticeDelay(std::chrono::seconds(5));
}

TEST_F(OutOfProcess, ProgramsThatCannotServeTheObjectRaise429)
{
    // Set after the registration in SetUp; it bounds the wait for the programs that never send a
    // reply.
    setCallTimeout(std::chrono::milliseconds(500));
    // The test server serves only its own identifier; the scripts do not speak the protocol.
    const struct {
        const char* id;
        QString program;
    } cases[] = {
        { "Velmo.Other", kServer },
        { "Ends.AtOnce", script(QStringLiteral("ends"), "exit 0") },
        { "Echoes.TheRequest", script(QStringLiteral("echoes"), "exec cat") },
        { "Prints.Text", script(QStringLiteral("prints"), "echo hello; exec sleep 30") },
        { "Never.Answers", script(QStringLiteral("silent"), "exec sleep 30") },
    };
    // The scripts use exec, so sleep or cat takes the place of the shell and ending the registered
    // program leaves no child behind. "exec cat" sends the client's own request back: well-formed
    // frames that are not an answer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        QString error;
        // Registration succeeds for each of them, since it does not find out whether the program
        // speaks the protocol; that shows only on creation.
        ASSERT_TRUE(registerServer(id, c.program, &error)) << error.toStdString();
        const auto e = raised([&] { createObject(id); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->number(), errors::CannotCreateObject);
        EXPECT_TRUE(e->description().contains(id));
    }
}

TEST_F(OutOfProcess, ProgramRegistersAndUnregistersItself)
{
    // Removes the entry made by SetUp, so that only the program's own registration can make the
    // creation below succeed.
    ASSERT_TRUE(unregisterServer(kId));
    const QString file = dir.file(QStringLiteral("from-environment.reg"));
    const auto run = [&](const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child learns of the file through its environment, which leaves the environment of
        // the test itself unchanged.
        env.insert(QStringLiteral("VELMO_AUTOMATION_REGISTRY"), file);
        p.setProcessEnvironment(env);
        p.start(kServer, args);
        p.waitForFinished(30000);
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };

    EXPECT_EQ(run({ QStringLiteral("--register") }), 0);
    setRegistryFile(file);
    // Both paths are resolved before comparing, because the program may have written its location
    // in another form, for example without a symbolic link.
    EXPECT_EQ(QFileInfo(registeredProgram(QStringLiteral("VELMO.TESTSERVER"))).canonicalFilePath(),
        QFileInfo(kServer).canonicalFilePath());
    EXPECT_TRUE(create()->errore().identical(Variant(0)));

    EXPECT_EQ(run({ QStringLiteral("--unregister") }), 0);
    EXPECT_TRUE(registeredProgram(kId).isEmpty());
    EXPECT_EQ(raised([&] { create(); })->number(), errors::CannotCreateObject);

    // Starting it without an argument or with an unknown one is a usage error, with exit code 2.
    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(run({ QStringLiteral("--sconosciuto") }), 2);
}

TEST_F(OutOfProcess, ServerLoopAnswersMalformedRequestsAndEndsWithItsInput)
{
    RawServer server;
    // A frame whose payload is no message, and a call before the object exists.
    server.send(wire::frame("\x7fgarbage"));
    auto reply = server.reply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->kind, wire::Kind::Error);
    EXPECT_EQ(reply->number, errors::AutomationError);
    // The frame is valid this time, but no object has been created on this connection yet.
    server.send(framed(wire::Message::callRequest(Variant("echo"), Variant())));
    reply = server.reply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->kind, wire::Kind::Error);

    wire::Message oldClient = wire::Message::create(kId);
    // A version the server does not know is refused as a failed creation. The connection stays
    // usable: the same server accepts the next request.
    oldClient.version = 99;
    server.send(framed(oldClient));
    reply = server.reply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->kind, wire::Kind::Error);
    EXPECT_EQ(reply->number, errors::CannotCreateObject);

    server.send(framed(wire::Message::create(kId)));
    reply = server.reply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->kind, wire::Kind::Ok);
    // The answer to a creation carries the server's protocol version, as a Long.
    EXPECT_TRUE(reply->value.identical(Variant::lng(wire::kProtocolVersion)));

    // A client that goes away closes the input: the server ends on its own.
    server.process.closeWriteChannel();
    EXPECT_EQ(server.exitCode(), 0);

    // Needs a new program, as the first has ended. A bad payload in a proper frame got an error
    // reply above, while these bytes upset the framing itself and end the program with 1.
    RawServer broken;
    QByteArray oversized(4, '\xff');
    broken.send(oversized);
    EXPECT_EQ(broken.exitCode(), 1);
}

TEST_F(OutOfProcess, AClientThatGoesAwayStopsTheRunningCall)
{
    {
        SCOPED_TRACE("input closed during a call that heeds the interruption");
        // A grace far longer than the call needs to stop, however busy the machine.
        RawServer server(60000);
        server.send(framed(wire::Message::create(kId)));
        ASSERT_TRUE(server.reply());
        server.send(framed(wire::Message::callRequest(Variant("spin"), Variant())));
        // Only the server's input is closed. Its output stays readable, which is how the error of
        // the interrupted call still gets here.
        server.process.closeWriteChannel();
        const auto reply = server.reply();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->kind, wire::Kind::Error);
        EXPECT_EQ(reply->number, 3059);
        // The call stopped within its grace, so the program ends in the regular way.
        EXPECT_EQ(server.exitCode(), 0);
    }
    {
        SCOPED_TRACE("input closed during a call deaf to it: the program ends without it");
        RawServer server;
        server.send(framed(wire::Message::create(kId)));
        ASSERT_TRUE(server.reply());
        server.send(framed(wire::Message::callRequest(Variant("hang"), Variant())));
        server.process.closeWriteChannel();
        // The exit code 1 tells this end from the regular one: the grace ran out with the call
        // still running.
        EXPECT_EQ(server.exitCode(), 1);
    }
    {
        SCOPED_TRACE("client killed");
        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The separate client has to find the entry of kId that SetUp wrote to the test's own
        // file.
        env.insert(QStringLiteral("VELMO_AUTOMATION_REGISTRY"), registry());
        client.setProcessEnvironment(env);
        client.start(QStringLiteral(VELMO_TEST_CLIENT), { kId, QStringLiteral("hang") });
        ASSERT_TRUE(client.waitForReadyRead(30000));
        // The client writes the server's id before it starts the hanging call, so the line can be
        // read while that call never returns. An id of 0 would mean that the object was not a
        // remote one.
        const qint64 server = client.readLine().trimmed().toLongLong();
        ASSERT_GT(server, 0);
        // A killed client cannot clean up after itself; the server has to notice the loss on its
        // own.
        client.kill();
        client.waitForFinished(30000);
        // Bounded only so that a server that never ends fails the test.
        EXPECT_TRUE(test::processEndsWithin(server, 60000));
    }
}

TEST_F(OutOfProcess, MemoryThatRunsOutInTheServerIsAnErrorForTheCall)
{
    ObjectPtr object = create();
    // The limit has to be in place before the large array is sent, otherwise the server might
    // simply hold it.
    ASSERT_EQ(object->Elabora(Variant("limit"), Variant::list({ Variant(64) })), Variant(true));
    // Eight million elements: 8 MB on the wire, 256 MB once decoded.
    const Variant big = Variant::array1(0, 8 * 1024 * 1024 - 1);
    // The array has 8 * 1024 * 1024 = 8388608 elements; at 32 bytes each they take 268435456 bytes
    // in memory, but a single byte each in the frame. The request therefore gets through and the
    // memory runs out only on decoding.
    const auto error = raised([&] { object->Elabora(Variant("echo"), big); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), err::OutOfMemory);
    // The server goes on serving.
    EXPECT_EQ(object->Elabora(Variant("echo"), Variant("x")), Variant::list({ Variant("echo"), Variant("x") }));
}
