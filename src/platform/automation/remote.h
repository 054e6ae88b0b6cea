#pragma once
// The client side of an out-of-process server: the program runs for the lifetime of
// this object and is spoken to over its standard input and output (wire.h). Every
// request waits for its reply at most the call timeout; a crash, a hang or an
// unreadable reply stops the program and becomes a RuntimeError for the caller.
// Not thread-safe: use an object from the thread that created it.

#include "object.h"
#include "wire.h"

#include <QString>

#include <chrono>
#include <memory>

class QProcess;

namespace velmo::automation {

// Argument with which a server program is started to serve one object.
inline constexpr char kServeArgument[] = "--automation";

class RemoteObject : public Object {
public:
    // Starts program with kServeArgument and asks it for the object progId.
    // Any failure raises RuntimeError errors::CannotCreateObject; nothing is left running.
    static std::shared_ptr<RemoteObject> start(
        const QString& progId, const QString& program, std::chrono::milliseconds timeout);

    // Releases the object: the program is asked to end and stopped if it does not.
    ~RemoteObject() override;

    Variant property(const QString& name) override;
    void setProperty(const QString& name, const Variant& value) override;

    // The server program's process id, 0 once it has ended.
    qint64 processId() const;

    // How long later requests wait for their reply (the object keeps the call timeout it
    // was created with otherwise).
    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

protected:
    Variant call(const Variant& code, Variant& params) override;

private:
    RemoteObject(const QString& progId, std::chrono::milliseconds timeout);
    // Sends one request and waits for its reply; an Error reply is returned as such.
    // Memory that runs out while the reply is read stops the program and raises 7.
    wire::Message exchange(const wire::Message& request);
    wire::Message awaitReply();
    // Stops the program and raises number with description.
    [[noreturn]] void fail(int number, const QString& description);
    void stop();

    QString progId_;
    std::chrono::milliseconds timeout_;
    std::unique_ptr<QProcess> process_;
    wire::FrameReader reader_;
};

} // namespace velmo::automation
