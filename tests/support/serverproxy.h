#pragma once
// The way between the engine and the test cluster, in the test's hands: a socket of its own
// that passes every byte both ways and that the test cuts as a server restart, a server
// that is away, or a connection lost at the moment of a COMMIT does.
//
//   ServerProxy proxy(server->connection());
//   auto db = ws->openDatabase(proxy.connection());
//   proxy.cutAll();                 // the server restarted: every connection closed
//   proxy.setAway(true);            // nobody answers at the server's address

#include <QString>

#include <memory>

namespace velmo::test {

class ServerProxy {
public:
    // connection: a connection text of the cluster naming its socket folder (host=FOLDER ...).
    explicit ServerProxy(const QString& connection);
    ~ServerProxy();
    ServerProxy(const ServerProxy&) = delete;
    ServerProxy& operator=(const ServerProxy&) = delete;

    // The same connection text through the proxy.
    QString connection() const;

    // Every connection passed so far is closed at once, as a server that restarts closes them;
    // returns once they are closed.
    void cutAll();
    // Away: nothing listens at the proxy's address (connections refused); back: it listens again.
    void setAway(bool away);

    enum class AtCommit {
        AnswerLost, // the COMMIT reaches the server, its answer is dropped, the connection cut
        NotSent,    // the connection is cut instead of passing the COMMIT
    };
    // The next COMMIT sent by any connection is met as `how` says; with `thenAway` the proxy
    // goes away at that moment too.
    void cutAtNextCommit(AtCommit how, bool thenAway = false);
    // Whether the armed cut has happened.
    bool commitCut() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace velmo::test
