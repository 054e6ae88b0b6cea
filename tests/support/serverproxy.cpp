/*
 * Relays PostgreSQL connections between a Unix socket of its own and the cluster's, and cuts them
 * on request. One thread does the relaying in a poll loop; once it runs, it alone touches `pairs`
 * and the listener. Callers leave a command under the mutex, wake the loop through a pipe and, for
 * cutAll and setAway, wait until the loop clears the command. Client bytes are gathered into whole
 * protocol messages so that a COMMIT is recognised before it is forwarded, while server bytes pass
 * as they come.
 */
#include "support/serverproxy.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace velmo::test {

namespace serverproxy {

// The name libpq looks for inside a `host=` folder, ending in the port, so the connection text
// must keep the default port.
constexpr const char* kSocketName = "/.s.PGSQL.5432";

sockaddr_un address(const QByteArray& path)
{
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    // `>=` leaves room for the terminating zero: with Linux's 108 bytes, the longest path accepted
    // is 107.
    if (size_t(path.size()) >= sizeof a.sun_path)
        throw std::runtime_error("socket path too long: " + path.toStdString());
    std::memcpy(a.sun_path, path.constData(), size_t(path.size()));
    return a;
}

bool sendAll(int fd, const char* data, size_t n)
{
    while (n > 0) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would kill the test program.
        const ssize_t w = ::send(fd, data, n, MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        data += w;
        n -= size_t(w);
    }
    return true;
}

// A COMMIT, sent as a simple query or parsed as a statement of the extended protocol
// (a pipeline's).
bool isCommit(const QByteArray& message)
{
    // One type byte and four length bytes come before the text. The match is case-sensitive and
    // allows no leading blank.
    if (message.at(0) == 'Q')
        return message.mid(5).startsWith("COMMIT");
    if (message.at(0) == 'P') {
        // An unnamed statement has its zero at 5, so its SQL starts at 6.
        const qsizetype name = message.indexOf('\0', 5); // the statement's name
        return name > 0 && message.mid(name + 1).startsWith("COMMIT");
    }
    return false;
}

// One connection passed through: the client's side, the cluster's side, and the client's
// bytes not yet forming a whole message.
struct Pair {
    // A negative client marks a closed pair until the loop erases it.
    int client = -1;
    int server = -1;
    bool started = false;   // the start-up message has passed
    QByteArray pending;     // the client's bytes of an unfinished message
    bool dropAnswer = false; // the answer to a passed COMMIT is dropped, then both sides closed
};

} // namespace serverproxy

struct ServerProxy::Impl {
    QTemporaryDir folder{QStringLiteral("/tmp/velmo-proxy.XXXXXX")};
    QString target;     // the cluster's socket
    QString text;       // the connection text through the proxy
    int listener = -1;
    int wake[2] = {-1, -1};
    std::thread loop;
    std::mutex mutex;
    std::condition_variable done;
    // commands for the loop, answered by clearing them
    bool cutAllAsked = false;
    int awayAsked = -1; // -1 none, 0 back, 1 away
    bool stop = false;
    // the armed cut at a COMMIT
    bool armed = false;
    AtCommit how = AtCommit::AnswerLost;
    bool awayAfterCut = false;
    bool cut = false;
    std::vector<serverproxy::Pair> pairs;

    void listen()
    {
        const QByteArray path = QFile::encodeName(folder.path()) + serverproxy::kSocketName;
        ::unlink(path.constData());
        listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un a = serverproxy::address(path);
        if (::bind(listener, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || ::listen(listener, 64) != 0)
            throw std::runtime_error("the proxy cannot listen");
    }

    // Stops new connections only; pairs already accepted go on being relayed. Calling it twice
    // does no harm.
    void goAway()
    {
        if (listener >= 0) {
            ::close(listener);
            listener = -1;
        }
        ::unlink((QFile::encodeName(folder.path()) + serverproxy::kSocketName).constData());
    }

    // Marks the pair and leaves it in the vector, since the loop is still matching pairs to poll
    // entries by position.
    void closePair(serverproxy::Pair& p)
    {
        if (p.client >= 0)
            ::close(p.client);
        if (p.server >= 0)
            ::close(p.server);
        p.client = p.server = -1;
    }

    void accept()
    {
        const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un a = serverproxy::address(QFile::encodeName(target));
        // When the cluster does not answer, the client sees its connection closed instead of
        // waiting.
        if (::connect(server, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
            ::close(server);
            ::close(client);
            return;
        }
        serverproxy::Pair p;
        p.client = client;
        p.server = server;
        pairs.push_back(std::move(p));
    }

    // The client's bytes, passed on message by message; a COMMIT meets the armed cut.
    void fromClient(serverproxy::Pair& p, const char* data, size_t n)
    {
        p.pending.append(data, qsizetype(n));
        for (;;) {
            // The start-up message has no type byte, only the four length bytes; later messages
            // have both.
            const qsizetype head = p.started ? 5 : 4;
            if (p.pending.size() < head)
                return;
            const auto* b = reinterpret_cast<const unsigned char*>(p.pending.constData() + (p.started ? 1 : 0));
            // The length is big-endian and counts itself but not the type byte. A simple query
            // `COMMIT;` with its zero has length 4 + 8 = 12, so 13 bytes in all.
            const qsizetype length = (qsizetype(b[0]) << 24) | (qsizetype(b[1]) << 16) | (qsizetype(b[2]) << 8) | b[3];
            const qsizetype whole = length + (p.started ? 1 : 0);
            if (p.pending.size() < whole)
                return;
            const QByteArray message = p.pending.left(whole);
            p.pending.remove(0, whole);
            if (!p.started) {
                // a request for encryption is followed by the real start-up message
                const qsizetype code = length >= 8 ? ((qsizetype(b[4]) << 24) | (qsizetype(b[5]) << 16) | (qsizetype(b[6]) << 8) | b[7]) : 0;
                // After either code `started` stays false, so the next message is again read
                // without a type byte.
                p.started = code != 80877103 && code != 80877104;
            } else {
                std::lock_guard lock(mutex);
                if (armed && serverproxy::isCommit(message)) {
                    // Disarmed at the first match, so later COMMITs pass until the cut is armed
                    // again.
                    armed = false;
                    if (how == AtCommit::NotSent) {
                        closePair(p);
                        cutDone();
                        return;
                    }
                    // The message is still forwarded below; the cut comes when the server side
                    // next has something to read.
                    p.dropAnswer = true;
                }
            }
            if (!serverproxy::sendAll(p.server, message.constData(), size_t(message.size()))) {
                closePair(p);
                return;
            }
        }
    }

    // (under the mutex)
    void cutDone()
    {
        // Both callers close the pair first, so once commitCut says true the connection is already
        // closed.
        cut = true;
        if (awayAfterCut)
            goAway();
        done.notify_all();
    }

    void run()
    {
        char buffer[65536];
        for (;;) {
            {
                // Commands are served before the poll list is built, so it reflects them. Clearing
                // each one under the mutex is what lets the waiting caller go on.
                std::unique_lock lock(mutex);
                if (stop)
                    break;
                if (cutAllAsked) {
                    for (auto& p : pairs)
                        closePair(p);
                    cutAllAsked = false;
                    done.notify_all();
                }
                if (awayAsked >= 0) {
                    if (awayAsked == 1)
                        goAway();
                    else if (listener < 0)
                        listen();
                    awayAsked = -1;
                    done.notify_all();
                }
            }
            // Erasing happens only here, before the list is built, so positions hold for the rest
            // of the pass.
            std::erase_if(pairs, [](const serverproxy::Pair& p) { return p.client < 0; });
            std::vector<pollfd> fds;
            fds.push_back({wake[0], POLLIN, 0});
            if (listener >= 0)
                fds.push_back({listener, POLLIN, 0});
            // With a listener the pairs start at 2: pair 0 has entries 2 and 3, pair 1 has 4 and
            // 5. While away they start at 1.
            const size_t first = fds.size();
            for (const auto& p : pairs) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.server, POLLIN, 0});
            }
            // There is no timeout, so a command is noticed only because poke writes to the pipe.
            if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0)
                continue;
            if (fds[0].revents) {
                char c[64];
                [[maybe_unused]] const ssize_t ignored = ::read(wake[0], c, sizeof c);
            }
            // The descriptor is compared because entry 1 is a client while away. A pair added here
            // has no poll entry yet and waits for the next pass.
            if (listener >= 0 && fds.size() > 1 && fds[1].fd == listener && fds[1].revents)
                accept();
            for (size_t i = first, k = 0; i < fds.size(); i += 2, ++k) {
                auto& p = pairs[k];
                if (p.client < 0)
                    continue;
                if (fds[i].revents) {
                    const ssize_t n = ::recv(p.client, buffer, sizeof buffer, 0);
                    if (n <= 0) {
                        closePair(p);
                        continue;
                    }
                    fromClient(p, buffer, size_t(n));
                    // fromClient may have closed the pair, which leaves no server socket to read.
                    if (p.client < 0)
                        continue;
                }
                if (fds[i + 1].revents) {
                    const ssize_t n = ::recv(p.server, buffer, sizeof buffer, 0);
                    if (n <= 0 || p.dropAnswer) {
                        // the COMMIT was kept: its answer goes nowhere
                        const bool wasDropping = p.dropAnswer;
                        closePair(p);
                        if (wasDropping) {
                            std::lock_guard lock(mutex);
                            cutDone();
                        }
                        continue;
                    }
                    if (!serverproxy::sendAll(p.client, buffer, size_t(n)))
                        closePair(p);
                }
            }
        }
        for (auto& p : pairs)
            closePair(p);
        goAway();
    }

    void poke()
    {
        // The pipe does not block. If it is full the write fails, but the bytes already in it wake
        // the loop anyway.
        [[maybe_unused]] const ssize_t ignored = ::write(wake[1], "x", 1);
    }
};

ServerProxy::ServerProxy(const QString& connection) : d_(std::make_unique<Impl>())
{
    static const QRegularExpression host(QStringLiteral("host=(\\S+)"));
    const QRegularExpressionMatch m = host.match(connection);
    if (!m.hasMatch() || !d_->folder.isValid())
        throw std::runtime_error("the proxy needs a connection text naming the cluster's socket folder");
    d_->target = m.captured(1) + QLatin1String(serverproxy::kSocketName);
    // Only the host is replaced: `host=/x dbname=velmo` keeps its `dbname` and any options after
    // it.
    d_->text = QString(connection).replace(m.capturedStart(), m.capturedLength(), QStringLiteral("host=") + d_->folder.path());
    if (::pipe2(d_->wake, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("the proxy cannot make its pipe");
    // Listening starts before the constructor returns, so a client may connect at once.
    d_->listen();
    d_->loop = std::thread([this] { d_->run(); });
}

ServerProxy::~ServerProxy()
{
    {
        std::lock_guard lock(d_->mutex);
        d_->stop = true;
    }
    d_->poke();
    // The loop polls the pipe until it ends, so the join must come before the pipe is closed.
    d_->loop.join();
    ::close(d_->wake[0]);
    ::close(d_->wake[1]);
}

QString ServerProxy::connection() const
{
    return d_->text;
}

void ServerProxy::cutAll()
{
    std::unique_lock lock(d_->mutex);
    d_->cutAllAsked = true;
    d_->poke();
    // Waiting releases the mutex, which the loop needs to serve the command.
    d_->done.wait(lock, [this] { return !d_->cutAllAsked; });
}

void ServerProxy::setAway(bool away)
{
    // Asking for the present state is harmless: the loop listens again only when it has no
    // listener.
    std::unique_lock lock(d_->mutex);
    d_->awayAsked = away ? 1 : 0;
    d_->poke();
    d_->done.wait(lock, [this] { return d_->awayAsked < 0; });
}

void ServerProxy::cutAtNextCommit(AtCommit how, bool thenAway)
{
    // No wake-up is needed, as the loop reads these fields when a COMMIT arrives. Clearing `cut`
    // makes commitCut speak of this arming alone.
    std::lock_guard lock(d_->mutex);
    d_->armed = true;
    d_->how = how;
    d_->awayAfterCut = thenAway;
    d_->cut = false;
}

bool ServerProxy::commitCut() const
{
    std::lock_guard lock(d_->mutex);
    return d_->cut;
}

} // namespace velmo::test
