#pragma once
// Creation of automation objects by program identifier (compared without regard to
// case). An identifier resolves first to an in-process factory registered in code
// (the stand-in servers, test fakes), then to a program listed in the registry file,
// which is started for the object and ended when the object is released.
//
// Registry file: UTF-8 text, one server a line, "identifier=absolute program path";
// blank lines and lines starting with '#' are kept and ignored. Only programs listed
// there are ever started, with an argument list, never through a shell.

#include "object.h"

#include <QString>

#include <chrono>
#include <functional>

namespace velmo::automation {

using Factory = std::function<ObjectPtr()>;

// Registers an in-process server; replaces an earlier one of the same identifier.
void registerFactory(const QString& progId, Factory factory);
void unregisterFactory(const QString& progId);

// An in-process server registered for the lifetime of this value (tests, fakes).
class ScopedFactory {
public:
    ScopedFactory(const QString& progId, Factory factory);
    ~ScopedFactory();
    ScopedFactory(const ScopedFactory&) = delete;
    ScopedFactory& operator=(const ScopedFactory&) = delete;

private:
    QString progId_;
};

// Creates the object. Failure raises RuntimeError errors::CannotCreateObject (429)
// whose description tells why (not registered, program missing or not starting, no
// valid answer, refused by the server). The caller owns the result; dropping it
// releases the server.
ObjectPtr createObject(const QString& progId);

// --- Settings -----------------------------------------------------------------------

// The registry file: the path set by setRegistryFile, else the environment variable
// VELMO_AUTOMATION_REGISTRY, else <user configuration folder>/velmo/automation.reg.
QString registryFile();
// An empty path goes back to the environment variable or the default.
void setRegistryFile(const QString& path);

// How long a call (and the start of a server) may take before the server is stopped
// and the caller gets errors::Timeout. Default 120 seconds.
std::chrono::milliseconds callTimeout();
void setCallTimeout(std::chrono::milliseconds timeout);

// The notice shown while a call waits for its server: one text and title for the whole
// application, set by each sender before its call and kept until the next one sets them.
struct PendingNotice {
    QString text;
    QString title;
};
PendingNotice pendingNotice();
void setPendingNotice(const QString& text, const QString& title);
// What shows and hides the notice (none by default: a program without windows waits
// silently). Called with true when a call has waited pendingNoticeDelay() without an
// answer, and with false when that call ends, whatever its outcome.
using PendingNoticeHandler = std::function<void(bool show, const PendingNotice& notice)>;
void setPendingNoticeHandler(PendingNoticeHandler handler);
// How long a call waits before the notice shows. Default 5 seconds.
std::chrono::milliseconds pendingNoticeDelay();
void setPendingNoticeDelay(std::chrono::milliseconds delay);

namespace detail {
// Hands the current notice to the handler, if any; for the out-of-process objects.
void showPendingNotice(bool show);
} // namespace detail

// --- Registry file --------------------------------------------------------------------

// The program registered for the identifier, or an empty text.
QString registeredProgram(const QString& progId);

// Writes "progId=program" into the registry file, replacing an entry of the same
// identifier; program must be an existing executable and is stored as an absolute
// path. Answers false with the reason in *error when it cannot.
bool registerServer(const QString& progId, const QString& program, QString* error = nullptr);
// Removes the identifier's entry; true also when there was none.
bool unregisterServer(const QString& progId, QString* error = nullptr);

} // namespace velmo::automation
