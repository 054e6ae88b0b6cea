/*
 * Turns a program identifier into a live object and keeps the settings that calls consult.
 * createObject() asks the in-memory factories first and falls back to the program listed in the
 * registry file, which it hands to RemoteObject::start(). Factories, timeouts and the notice sit
 * in one State behind one mutex; callbacks are copied under the lock and run after it is released.
 * Lookups read the file afresh, and changes to it pass through rewrite(), which replaces the whole
 * text.
 */
#include "registry.h"

#include "remote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <mutex>

namespace velmo::automation {

namespace registrydetail {

QString key(const QString& progId) { return progId.toCaseFolded(); }

// The members are read and written with the mutex held. It is not recursive, so a function holding
// it must not call another accessor of this state.
struct State {
    std::mutex mutex;
    std::map<QString, Factory> factories; // key: case-folded identifier
    QString registryFile;
    std::chrono::milliseconds timeout { 120000 };
    PendingNotice notice;
    PendingNoticeHandler noticeHandler;
    std::chrono::milliseconds noticeDelay { 5000 };
};

State& state()
{
    // Built on first use, so a factory can be registered from a static initializer of another
    // source file whatever the initialization order.
    static State s;
    return s;
}

// Returns a copy so that the factory runs unlocked: it may create or register other objects
// itself, and unregistering it meanwhile does not destroy the function being run.
std::optional<Factory> factoryFor(const QString& progId)
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    const auto it = s.factories.find(key(progId));
    if (it == s.factories.end())
        return std::nullopt;
    return it->second;
}

// One line of the registry file: identifier and program, or nothing for blank lines,
// comments and lines without "=".
std::optional<std::pair<QString, QString>> parseLine(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
        return std::nullopt;
    // The first "=" separates, so a path may contain more of them: "Demo.Srv = /opt/a=b" gives
    // "Demo.Srv" and "/opt/a=b". A result of -1 means there is no "=", and 0 means the identifier
    // is missing; both lines are skipped.
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return std::nullopt;
    return std::make_pair(trimmed.left(eq).trimmed(), trimmed.mid(eq + 1).trimmed());
}

// A file that does not exist yet reads as no lines.
QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // Text that ends in a newline splits into one extra empty line: "a=b\n" gives "a=b" and "".
    // Dropping it keeps rewrite() from adding a blank line at each change.
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// Returns false so that callers can report and leave in one statement; with a null pointer the
// text is dropped.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Rewrites the registry file without the identifier's lines, plus the given line,
// under a lock so that two programs registering at once lose nothing.
bool rewrite(const QString& progId, const QString& newLine, QString* error)
{
    const QString path = registryFile();
    // The folder has to exist before the lock is taken, because the lock file lives next to the
    // registry file.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(error, QStringLiteral("Impossibile creare la cartella di %1").arg(path));
    QLockFile lock(path + QStringLiteral(".lock"));
    // Held until return, so reading, filtering and replacing count as one step. The wait for
    // another holder ends after 10 seconds.
    if (!lock.tryLock(10000))
        return fail(error, QStringLiteral("Il registro %1 è bloccato").arg(path));

    QStringList lines;
    for (const QString& line : readLines(path)) {
        const auto entry = parseLine(line);
        // Comments, blanks and other lines that do not parse are kept as they stand; an entry of
        // this identifier is left out, duplicates included.
        if (!entry || key(entry->first) != key(progId))
            lines << line;
    }
    if (!newLine.isEmpty())
        lines << newLine;

    // The text goes to a temporary file that commit() puts in place of the old one, so lookups,
    // which take no lock, meet either the whole old list or the whole new one. commit() also
    // reports a write that failed before it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("Impossibile scrivere %1: %2").arg(path, file.errorString()));
    file.write(lines.isEmpty() ? QByteArray() : (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (!file.commit())
        return fail(error, QStringLiteral("Impossibile scrivere %1: %2").arg(path, file.errorString()));
    return true;
}

// Accepts what parseLine() can give back unchanged: outer spaces would be trimmed, "=" would cut
// the identifier short, a line break would split the entry and a leading "#" would turn it into a
// comment.
bool validIdentifier(const QString& progId)
{
    return !progId.isEmpty() && progId == progId.trimmed() && !progId.contains(QLatin1Char('='))
        && !progId.contains(QLatin1Char('\n')) && !progId.contains(QLatin1Char('\r'))
        && !progId.startsWith(QLatin1Char('#'));
}

} // namespace registrydetail

using namespace registrydetail;

void registerFactory(const QString& progId, Factory factory)
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.factories[key(progId)] = std::move(factory);
}

void unregisterFactory(const QString& progId)
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.factories.erase(key(progId));
}

ScopedFactory::ScopedFactory(const QString& progId, Factory factory) : progId_(progId)
{
    registerFactory(progId, std::move(factory));
}

// Removes whatever factory the identifier has at that moment; one that the constructor replaced
// does not come back.
ScopedFactory::~ScopedFactory() { unregisterFactory(progId_); }

ObjectPtr createObject(const QString& progId)
{
    if (const auto factory = factoryFor(progId)) {
        ObjectPtr object;
        // Whatever number the factory's error had, the caller sees errors::CannotCreateObject; the
        // description is what carries over.
        try {
            object = (*factory)();
        } catch (const RuntimeError& e) {
            raiseCannotCreate(progId, e.description());
        } catch (const std::exception& e) {
            raiseCannotCreate(progId, QString::fromLocal8Bit(e.what()));
        }
        if (!object)
            raiseCannotCreate(progId, QStringLiteral("il server ha rifiutato l'oggetto"));
        return object;
    }
    const QString program = registeredProgram(progId);
    if (program.isEmpty())
        raiseCannotCreate(progId, QStringLiteral("identificativo non registrato"));
    const QFileInfo info(program);
    // Only an absolute path to an existing program is run, never a name looked up in PATH.
    if (!info.isAbsolute() || !info.isFile() || !info.isExecutable())
        raiseCannotCreate(progId, QStringLiteral("il programma %1 non esiste o non è eseguibile").arg(program));
    // The timeout is read once, here: a later setCallTimeout() applies to new objects, not to this
    // one.
    return RemoteObject::start(progId, program, callTimeout());
}

QString registryFile()
{
    {
        State& s = state();
        const std::lock_guard lock(s.mutex);
        if (!s.registryFile.isEmpty())
            return s.registryFile;
    }
    const QString fromEnvironment = qEnvironmentVariable("VELMO_AUTOMATION_REGISTRY");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/velmo/automation.reg");
}

void setRegistryFile(const QString& path)
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.registryFile = path;
}

std::chrono::milliseconds callTimeout()
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    return s.timeout;
}

void setCallTimeout(std::chrono::milliseconds timeout)
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.timeout = timeout;
}

PendingNotice pendingNotice()
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    return s.notice;
}

void setPendingNotice(const QString& text, const QString& title)
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.notice = { text, title };
}

void setPendingNoticeHandler(PendingNoticeHandler handler)
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.noticeHandler = std::move(handler);
}

std::chrono::milliseconds pendingNoticeDelay()
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    return s.noticeDelay;
}

void setPendingNoticeDelay(std::chrono::milliseconds delay)
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.noticeDelay = delay;
}

void detail::showPendingNotice(bool show)
{
    // Working on copies lets the handler call setPendingNotice() or replace itself without
    // blocking on the mutex. The notice is read again when hiding, so the text passed then may
    // differ from the one that was shown.
    PendingNoticeHandler handler;
    PendingNotice notice;
    {
        State& s = state();
        const std::lock_guard lock(s.mutex);
        handler = s.noticeHandler;
        notice = s.notice;
    }
    if (handler)
        handler(show, notice);
}

QString registeredProgram(const QString& progId)
{
    QString program;
    for (const QString& line : readLines(registryFile())) {
        const auto entry = parseLine(line);
        // The last entry wins, as a later registration replaces an earlier one.
        if (entry && key(entry->first) == key(progId))
            program = entry->second;
    }
    return program;
}

bool registerServer(const QString& progId, const QString& program, QString* error)
{
    if (!validIdentifier(progId))
        return fail(error, QStringLiteral("Identificativo non valido: \"%1\"").arg(progId));
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable())
        return fail(error, QStringLiteral("Il programma %1 non esiste o non è eseguibile").arg(program));
    // A relative path is resolved against the current directory now, because createObject()
    // refuses one that is not absolute.
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());
    // A line break in the path would split the entry into two lines.
    if (absolute.contains(QLatin1Char('\n')) || absolute.contains(QLatin1Char('\r')))
        return fail(error, QStringLiteral("Percorso non valido: %1").arg(absolute));
    return rewrite(progId, progId + QLatin1Char('=') + absolute, error);
}

bool unregisterServer(const QString& progId, QString* error)
{
    if (!validIdentifier(progId))
        return fail(error, QStringLiteral("Identificativo non valido: \"%1\"").arg(progId));
    // The empty line makes rewrite() remove the entry without adding one.
    return rewrite(progId, QString(), error);
}

} // namespace velmo::automation
