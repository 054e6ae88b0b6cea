/*
 * Runs the server side of one object: serveStdio() reads a framed request, dispatch() carries it
 * out, and the reply goes back before the next request is read. Channel takes over the standard
 * streams for this traffic. ClientWatch polls the same descriptors on a second thread while a call
 * runs and shares its flags with the main loop, to notice a client that has gone. serverMain()
 * chooses between serving and registering from the command line. The interrupt handler and the
 * grace time have no lock, so they must be set before serving starts.
 */
#include "server.h"

#include "registry.h"
#include "remote.h"
#include "wire.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace velmo::automation {

namespace serverdetail {

// End means the input stopped before the first byte of a header, the normal close between frames.
// Broken means a frame cut short or a length that was refused, after which the next frame boundary
// is unknown.
enum class ReadResult { Frame, End, Broken };

// The request channel: private copies of the standard input and output, so that
// nothing else in the program can read requests or write into replies.
class Channel {
public:
    Channel()
    {
        // The copies get numbers from 3 up, so they cannot land on a standard stream even if one
        // was closed. Close-on-exec keeps programs started by the object from holding the channel
        // open after this one ends.
        in_ = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
        out_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        // Code that reads the standard input from now on meets end of input at once instead of
        // taking bytes of a request.
        const int devnull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (devnull >= 0) {
            ::dup2(devnull, STDIN_FILENO);
            ::close(devnull);
        }
        // A client that went away shows up as a failed write, not as a signal.
        std::signal(SIGPIPE, SIG_IGN);
    }
    ~Channel()
    {
        if (in_ >= 0)
            ::close(in_);
        if (out_ >= 0)
            ::close(out_);
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    bool valid() const { return in_ >= 0 && out_ >= 0; }

    ReadResult readFrame(QByteArray& payload)
    {
        char header[4];
        const qsizetype got = readFully(header, sizeof header);
        if (got == 0)
            return ReadResult::End;
        if (got != sizeof header)
            return ReadResult::Broken;
        const auto length = wire::frameLength(QByteArrayView(header, sizeof header));
        if (!length)
            return ReadResult::Broken;
        // The buffer grows with the bytes that really arrive, so a header alone cannot
        // make the server reserve the largest frame.
        constexpr qsizetype kChunk = 1 << 20;
        const qsizetype total = static_cast<qsizetype>(*length);
        payload.clear();
        // Grows by at most 1 MiB a step: a payload of 2.5 MiB is read as 1 MiB, 1 MiB and 0.5 MiB.
        // resize() may throw std::bad_alloc midway, which leaves the rest of the frame unread;
        // serveStdio() handles that case.
        while (payload.size() < total) {
            const qsizetype done = payload.size();
            const qsizetype step = std::min(kChunk, total - done);
            payload.resize(done + step);
            if (readFully(payload.data() + done, step) != step)
                return ReadResult::Broken;
        }
        return ReadResult::Frame;
    }

    int inputFd() const { return in_; }
    int outputFd() const { return out_; }

    bool write(const QByteArray& bytes)
    {
        // A pipe may take part of the bytes, so the loop goes on from where the last write
        // stopped. A signal that interrupts the write is no failure; a closed reader is, and gives
        // false.
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(out_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }

private:
    // Bytes read before the end of input or an error.
    qsizetype readFully(char* buffer, qsizetype size)
    {
        // A pipe may deliver a block in pieces, so a single read is not enough. A count below size
        // tells the caller that the input ended or failed.
        qsizetype done = 0;
        while (done < size) {
            const ssize_t n = ::read(in_, buffer + done, static_cast<size_t>(size - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
        }
        return done;
    }

    int in_ = -1;
    int out_ = -1;
};

wire::Message failure(int number, const QString& description)
{
    return wire::Message::error(number, description);
}

wire::Message outOfMemory()
{
    return failure(err::OutOfMemory, QStringLiteral("Memoria esaurita"));
}

// Called on the watching thread, not on the one that runs the call.
std::function<void()>& interruptHook()
{
    static std::function<void()> hook;
    return hook;
}

// Time the object gets, once its client has gone, to give up the call it is running
// before the program ends without it.
std::chrono::milliseconds& goneGrace()
{
    static std::chrono::milliseconds grace { 300 };
    return grace;
}

// Watches the channel while a call runs: when the client goes away (its end of the
// requests closed, or nobody left to read the reply, as when it died) the running work
// is interrupted and, should it not stop within goneGrace(), the program ends.
class ClientWatch {
public:
    ClientWatch(int in, int out) : in_(in), out_(out), wake_(::eventfd(0, EFD_CLOEXEC))
    {
        // Started in the body, when the mutex, the condition and the flags already exist. Without
        // an event descriptor no thread starts, and calls run unwatched.
        if (wake_ >= 0)
            thread_ = std::thread([this] { run(); });
    }
    ~ClientWatch()
    {
        if (!thread_.joinable())
            return;
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
        }
        // The thread may be sleeping on the condition or inside poll(), and each needs its own
        // wake-up. The event descriptor is closed after the join, since the thread polls it until
        // then.
        changed_.notify_all();
        poke();
        thread_.join();
        ::close(wake_);
    }
    ClientWatch(const ClientWatch&) = delete;
    ClientWatch& operator=(const ClientWatch&) = delete;

    void callBegins()
    {
        const std::lock_guard lock(mutex_);
        inCall_ = true;
        changed_.notify_all();
        // The thread may still be in the poll() of an earlier call; this sends it round its loop
        // to start afresh with the new one.
        poke();
    }
    void callEnds()
    {
        // Waits while the interrupt handler runs, as run() holds the mutex then. Once this
        // returns, the handler is not started for the finished call.
        const std::lock_guard lock(mutex_);
        inCall_ = false;
        changed_.notify_all();
    }

private:
    void poke() const
    {
        const uint64_t one = 1;
        (void)!::write(wake_, &one, sizeof one);
    }

    // Sleeps until a call begins, then polls until the channel hangs up or wake_ is written. A
    // hang-up seen between calls leads back to the wait, where it costs nothing until the next
    // call. After one interruption the thread just waits for quit_.
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return quit_ || inCall_; });
            if (quit_)
                return;
            // Unlocked while polling, or callBegins() and callEnds() would block the main loop for
            // as long as the client stays connected.
            lock.unlock();
            // No events asked on the channel: only its hang-up (input) or error (output).
            pollfd fds[3] = { { in_, 0, 0 }, { out_, 0, 0 }, { wake_, POLLIN, 0 } };
            while (::poll(fds, 3, -1) < 0 && errno == EINTR) { }
            // poll() reports hang-up and error even when no events are asked for, so a nonzero
            // field here means that one end has gone.
            const bool gone = (fds[0].revents | fds[1].revents) != 0;
            if (fds[2].revents) {
                // Reading resets the event counter; left as it is, it would make the following
                // poll() return at once.
                uint64_t count;
                (void)!::read(wake_, &count, sizeof count);
            }
            lock.lock();
            // The call may have ended while the lock was free; then there is nothing to interrupt.
            if (!gone || !inCall_)
                continue;
            // Runs with the mutex held, so the handler should just signal the work to stop and
            // return: callEnds() cannot finish before it does. An exception leaving it would end
            // the program, as nothing on this thread catches it.
            if (interruptHook())
                interruptHook()();
            // With the default of 300 ms, a call that ends after 100 ms lets the main loop close
            // down normally; one still running after 300 ms ends the process. _exit() skips
            // destructors and exit handlers, which could otherwise run while the main thread is
            // still using the object.
            if (!changed_.wait_for(lock, goneGrace(), [this] { return quit_ || !inCall_; }))
                ::_exit(1);
            // The call gave up; the main loop finds the channel closed and ends.
            while (!quit_)
                changed_.wait(lock);
            return;
        }
    }

    const int in_;
    const int out_;
    const int wake_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool inCall_ = false;
    bool quit_ = false;
    std::thread thread_;
};

// Runs one request on the object; every error becomes an Error reply.
wire::Message dispatch(const wire::Message& request, ObjectPtr& object, const ServerFactory& factory)
{
    try {
        switch (request.kind) {
        case wire::Kind::Create: {
            // Checked before the factory runs, so a client with another protocol version never
            // causes an object to be made.
            if (request.version != wire::kProtocolVersion)
                return failure(errors::CannotCreateObject,
                    QStringLiteral("versione del protocollo %1 non supportata").arg(request.version));
            // A process serves one object; a second Create is refused and the first object stays
            // in use.
            if (object)
                return failure(errors::AutomationError, QStringLiteral("Oggetto già creato"));
            // If the factory throws, object stays empty and the client gets the error as its
            // reply.
            object = factory(request.name);
            if (!object)
                return failure(errors::CannotCreateObject,
                    QStringLiteral("il programma non serve %1").arg(request.name));
            return wire::Message::ok(Variant::lng(wire::kProtocolVersion));
        }
        case wire::Kind::Release:
            object.reset();
            return wire::Message::ok();
        // These three need an existing object and share the check after the switch.
        case wire::Kind::Call:
        case wire::Kind::GetProperty:
        case wire::Kind::SetProperty:
            break;
        default:
            return failure(errors::AutomationError, QStringLiteral("Richiesta non valida"));
        }
        if (!object)
            return failure(errors::AutomationError, QStringLiteral("Oggetto non creato"));
        if (request.kind == wire::Kind::GetProperty)
            return wire::Message::ok(object->property(request.name));
        if (request.kind == wire::Kind::SetProperty) {
            object->setProperty(request.name, request.value);
            return wire::Message::ok();
        }
        // Works on a copy, so that the request still holds the original value to compare with
        // after the call.
        Variant params = request.value;
        Variant result = object->Elabora(request.code, params);
        std::optional<Variant> changed;
        // Parameters travel back just when the call altered them; otherwise the field stays empty
        // and the client keeps its own value.
        if (params != request.value)
            changed = std::move(params);
        return wire::Message::ok(result, std::move(changed));
    } catch (const RuntimeError& e) {
        // Number and source pass through, so the client raises the same error as if the object ran
        // in its own process.
        return wire::Message::error(e.number(), e.description(), e.source());
    } catch (const std::bad_alloc&) {
        return outOfMemory();
    } catch (const std::exception& e) {
        return failure(errors::AutomationError, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return failure(errors::AutomationError, QStringLiteral("Errore di automazione"));
    }
}

// By now the call has been carried out, so its effects on the object stand even when the client
// receives an encoding error in place of the result.
QByteArray encodeReply(const wire::Message& reply)
{
    try {
        return wire::frame(wire::encodeMessage(reply));
    } catch (const RuntimeError& e) {
        // A result that cannot travel (or is too large) is the call's error.
        return wire::frame(wire::encodeMessage(wire::Message::error(e.number(), e.description())));
    } catch (const std::bad_alloc&) {
        return wire::frame(wire::encodeMessage(outOfMemory()));
    }
}

QString ownProgramPath(const QStringList& arguments)
{
    // Qt needs an application instance to tell the program's path; without one, the first argument
    // is resolved against the current directory.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(arguments.value(0)).absoluteFilePath();
}

void say(std::FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

} // namespace serverdetail

using namespace serverdetail;

// Returns 0 after a Release or when the input closes between frames, and 1 when the channel cannot
// be set up, breaks or refuses a reply.
int serveStdio(const ServerFactory& factory)
{
    Channel channel;
    if (!channel.valid())
        return 1;
    // Declared after the channel and so destroyed before it: the watching thread is joined while
    // the descriptors it polls are still open.
    ClientWatch watch(channel.inputFd(), channel.outputFd());
    ObjectPtr object;
    for (;;) {
        QByteArray payload;
        ReadResult read;
        try {
            read = channel.readFrame(payload);
        } catch (const std::bad_alloc&) {
            // The rest of the frame cannot be skipped: the channel is lost.
            channel.write(encodeReply(outOfMemory()));
            read = ReadResult::Broken;
        }
        if (read != ReadResult::Frame) {
            object.reset();
            return read == ReadResult::End ? 0 : 1;
        }
        std::optional<wire::Message> request;
        wire::Message reply;
        try {
            request = wire::decodeMessage(payload);
            // Frees the raw bytes before the call, so a large request is not held twice while the
            // object works.
            payload = QByteArray();
            if (request) {
                watch.callBegins();
                reply = dispatch(*request, object, factory);
                watch.callEnds();
            } else {
                // The frame was read whole, so the next one starts where expected and serving can
                // go on after the error reply.
                reply = failure(errors::AutomationError, QStringLiteral("Richiesta non valida"));
            }
        } catch (const std::bad_alloc&) {
            // Does no harm when decoding failed before callBegins(): the flag was already false.
            watch.callEnds();
            reply = outOfMemory();
        }
        if (!channel.write(encodeReply(reply))) {
            object.reset();
            return 1;
        }
        // Tested after the write, so the client receives the answer to its Release before the
        // program ends.
        if (request && request->kind == wire::Kind::Release)
            return 0;
    }
}

void setInterruptHandler(std::function<void()> handler)
{
    interruptHook() = std::move(handler);
}

void setGoneGrace(std::chrono::milliseconds grace)
{
    goneGrace() = grace;
}

// Exit codes: 0 when done, 1 when the action failed, 2 for a missing or unknown action. A missing
// argument reads as an empty text and leads to the usage message.
int serverMain(const QStringList& arguments, const QString& progId, const std::function<ObjectPtr()>& factory)
{
    const QString action = arguments.value(1);
    if (action == QLatin1String(kServeArgument)) {
        return serveStdio([&](const QString& requested) {
            // An identifier other than progId, compared without regard to case, gives an empty
            // pointer, which dispatch() reports as an object this program does not serve.
            return requested.compare(progId, Qt::CaseInsensitive) == 0 ? factory() : ObjectPtr();
        });
    }
    QString error;
    if (action == QLatin1String("--register")) {
        const QString program = ownProgramPath(arguments);
        if (!registerServer(progId, program, &error)) {
            say(stderr, error);
            return 1;
        }
        say(stdout, QStringLiteral("%1 registrato: %2 (%3)").arg(progId, program, registryFile()));
        return 0;
    }
    if (action == QLatin1String("--unregister")) {
        if (!unregisterServer(progId, &error)) {
            say(stderr, error);
            return 1;
        }
        say(stdout, QStringLiteral("%1 rimosso da %2").arg(progId, registryFile()));
        return 0;
    }
    say(stderr,
        QStringLiteral("Uso: %1 --register | --unregister | %2")
            .arg(QFileInfo(arguments.value(0)).fileName(), QLatin1String(kServeArgument)));
    return 2;
}

} // namespace velmo::automation
