/*
 * Runs a server program and turns each call or property access into one request and one reply over
 * its standard streams. start() launches the process and has it create the object; afterwards
 * exchange() writes a framed message and awaitReply() blocks until a reply has arrived. Replies
 * are matched to requests by order alone, so one request is open at a time. Failures while waiting
 * therefore go through fail(), which kills the process before raising: a late reply could
 * otherwise pass for the answer to the next request.
 */
#include "remote.h"
#include "registry.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <algorithm>
#include <new>

namespace velmo::automation {

namespace remotedetail {

// Time a released server gets to end on its own before it is killed.
constexpr std::chrono::milliseconds kReleaseGrace { 10000 };

} // namespace remotedetail

using namespace remotedetail;

RemoteObject::RemoteObject(const QString& progId, std::chrono::milliseconds timeout)
    : progId_(progId)
    , timeout_(timeout)
    , process_(std::make_unique<QProcess>())
{
}

std::shared_ptr<RemoteObject> RemoteObject::start(
    const QString& progId, const QString& program, std::chrono::milliseconds timeout)
{
    // The constructor is private, out of reach of std::make_shared. With the object owned from
    // here on, an error below runs the destructor, which ends a process that is still running.
    std::shared_ptr<RemoteObject> object(new RemoteObject(progId, timeout));
    QProcess& process = *object->process_;
    process.setProgram(program);
    process.setArguments({ QString::fromLatin1(kServeArgument) });
    // The server's own messages reach our standard error; its output is the channel.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(static_cast<int>(timeout.count())))
        raiseCannotCreate(progId, QStringLiteral("il programma %1 non si avvia (%2)").arg(program, process.errorString()));

    wire::Message reply;
    // A timeout or crash during creation also reaches the caller as errors::CannotCreateObject,
    // with its own description kept as the reason.
    try {
        reply = object->exchange(wire::Message::create(progId));
    } catch (const RuntimeError& e) {
        raiseCannotCreate(progId, e.description());
    }
    if (reply.kind == wire::Kind::Error)
        raiseCannotCreate(progId, reply.description);
    if (reply.value != Variant::lng(wire::kProtocolVersion)) {
        // Kills the program at once, so the destructor does not send a release in a protocol just
        // found to differ.
        object->stop();
        raiseCannotCreate(progId, QStringLiteral("il programma %1 parla un protocollo diverso").arg(program));
    }
    return object;
}

RemoteObject::~RemoteObject()
{
    if (process_->state() == QProcess::NotRunning)
        return;
    // Limit for each of the two waits below: a call timeout of 120 seconds gives 10, one of 2
    // seconds gives 2.
    const int grace = static_cast<int>(std::min(timeout_, kReleaseGrace).count());
    process_->write(wire::frame(wire::encodeMessage(wire::Message::release())));
    process_->waitForBytesWritten(grace);
    // End of input also ends the server, should the release itself go astray.
    process_->closeWriteChannel();
    if (!process_->waitForFinished(grace))
        stop();
}

qint64 RemoteObject::processId() const
{
    return process_->state() == QProcess::NotRunning ? 0 : process_->processId();
}

Variant RemoteObject::call(const Variant& code, Variant& params)
{
    const wire::Message reply = exchange(wire::Message::callRequest(code, params));
    if (reply.kind == wire::Kind::Error)
        throw RuntimeError(reply.number, reply.description, reply.source);
    // The reply carries parameters when the server changed them. Without them, or after an error,
    // the caller's value stays untouched.
    if (reply.params)
        params = *reply.params;
    return reply.value;
}

// Asks the server each time and does not consult the property table of the base class, so "Errore"
// is the server's own value.
Variant RemoteObject::property(const QString& name)
{
    const wire::Message reply = exchange(wire::Message::getProperty(name));
    if (reply.kind == wire::Kind::Error)
        throw RuntimeError(reply.number, reply.description, reply.source);
    return reply.value;
}

void RemoteObject::setProperty(const QString& name, const Variant& value)
{
    const wire::Message reply = exchange(wire::Message::setProperty(name, value));
    if (reply.kind == wire::Kind::Error)
        throw RuntimeError(reply.number, reply.description, reply.source);
}

wire::Message RemoteObject::exchange(const wire::Message& request)
{
    // Requests made after fail() has stopped the program end here too, since the object does not
    // restart it.
    if (process_->state() != QProcess::Running)
        throw RuntimeError(errors::ServerUnavailable,
            QStringLiteral("Il server %1 non è disponibile").arg(progId_), progId_);
    // Encoding may refuse a value: nothing has been sent then, the server stays usable.
    try {
        process_->write(wire::frame(wire::encodeMessage(request)));
    } catch (const std::bad_alloc&) {
        throw RuntimeError(err::OutOfMemory, QStringLiteral("Memoria esaurita"), progId_);
    }

    try {
        return awaitReply();
    } catch (const std::bad_alloc&) {
        // Nothing of the reply can be trusted any more: the server goes with it.
        fail(err::OutOfMemory, QStringLiteral("Memoria esaurita"));
    }
}

wire::Message RemoteObject::awaitReply()
{
    const QDeadlineTimer deadline(timeout_);
    // The notice shows once the call is late, and goes whatever way the call ends.
    QDeadlineTimer noticeAt(pendingNoticeDelay());
    bool noticeShown = false;
    struct HideNotice {
        bool& shown;
        ~HideNotice()
        {
            if (shown)
                detail::showPendingNotice(false);
        }
    } hideNotice { noticeShown };
    for (;;) {
        // Output is taken before the process state is checked, so a reply sent just before the
        // server ended still counts.
        reader_.append(process_->readAllStandardOutput());
        if (const auto payload = reader_.next()) {
            auto reply = wire::decodeMessage(*payload);
            if (!reply || (reply->kind != wire::Kind::Ok && reply->kind != wire::Kind::Error))
                fail(errors::CallFailed, QStringLiteral("Risposta non valida dal server %1").arg(progId_));
            return std::move(*reply);
        }
        if (reader_.broken())
            fail(errors::CallFailed, QStringLiteral("Risposta non valida dal server %1").arg(progId_));
        if (process_->state() != QProcess::Running)
            fail(errors::CallFailed,
                QStringLiteral("Il server %1 è terminato durante la chiamata").arg(progId_));
        // A call that runs out of time was late too: the notice comes before the error.
        if (!noticeShown && noticeAt.hasExpired()) {
            // Set before the handler runs, so the notice is hidden even if the handler throws.
            noticeShown = true;
            detail::showPendingNotice(true);
        }
        if (deadline.hasExpired())
            fail(errors::Timeout,
                QStringLiteral("Il server %1 non ha risposto entro %2 secondi")
                    .arg(progId_)
                    .arg(static_cast<double>(timeout_.count()) / 1000.0));
        // Sleeps until the nearer of the two deadlines. With a timeout of 120 seconds and a notice
        // delay of 5, the first wait lasts at most 5 seconds; then the notice shows and about 115
        // remain. If the timeout is shorter than the delay, the call fails without a notice.
        qint64 left = deadline.remainingTime();
        if (!noticeShown)
            left = std::min(left, noticeAt.remainingTime());
        // At least 1 ms, because QProcess takes -1 as a wait without limit and 0 would make the
        // loop spin.
        const int wait = static_cast<int>(std::max<qint64>(1, left));
        // Request bytes still queued go out first: the server cannot answer a request it has not
        // fully received.
        if (process_->bytesToWrite() > 0)
            process_->waitForBytesWritten(wait);
        else
            process_->waitForReadyRead(wait);
    }
}

void RemoteObject::fail(int number, const QString& description)
{
    stop();
    throw RuntimeError(number, description, progId_);
}

void RemoteObject::stop()
{
    if (process_->state() == QProcess::NotRunning)
        return;
    process_->kill();
    // Waiting lets QProcess notice the end, so that state() reads NotRunning for the next request
    // and for the destructor.
    process_->waitForFinished(static_cast<int>(kReleaseGrace.count()));
}

} // namespace velmo::automation
