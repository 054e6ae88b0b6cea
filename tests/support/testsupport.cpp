/*
 * Gives the tests their paths, file access, a wait for a process to end, a drop of permission
 * overrides, PDF text and the start-up hook. Failures come back as false or an empty value, so
 * callers must check the result. PermissionsApply changes the calling thread alone, so it must be
 * destroyed on the thread that created it.
 */
#include "testsupport.h"

#include <linux/capability.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace velmo::test {

QString sourceDir()
{
    const QByteArray env = qgetenv("VELMO_SOURCE_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStringLiteral(VELMO_SOURCE_DIR_DEFAULT);
}

QString fixture(const QString& relative)
{
    return sourceDir() + QStringLiteral("/tests/fixtures/") + relative;
}

WorkDir::WorkDir() = default;

QString WorkDir::path() const
{
    return dir_.path() + QLatin1Char('/');
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // An empty file and one that cannot be opened give the same empty result.
    return f.readAll();
}

bool processEndsWithin(qint64 pid, int milliseconds)
{
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    // ESRCH means the process is already gone, which counts as ended; another error answers false.
    if (fd < 0)
        return errno == ESRCH;
    // A process descriptor turns readable when the process ends.
    pollfd p { fd, POLLIN, 0 };
    int n;
    while ((n = ::poll(&p, 1, milliseconds)) < 0 && errno == EINTR) { }
    ::close(fd);
    return n > 0;
}

namespace testsupportdetail {

// Overriding permissions on files and folders, and owning what one does not own.
constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

// Version 3 of the header splits the sets over two 32-bit words, so data must point to two
// elements; pid 0 means the calling thread.
bool capabilities(__user_cap_data_struct* data, bool set)
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace testsupportdetail

PermissionsApply::PermissionsApply()
{
    __user_cap_data_struct data[2] {};
    if (!testsupportdetail::capabilities(data, false))
        return;
    effective_ = data[0].effective;
    // Only the effective set is lowered: the permitted set keeps the bits, which lets the
    // destructor raise them again. The three capabilities are numbered below 32, so the first word
    // is enough.
    data[0].effective &= ~testsupportdetail::kOverrides;
    active_ = testsupportdetail::capabilities(data, true);
}

PermissionsApply::~PermissionsApply()
{
    if (!active_)
        return;
    __user_cap_data_struct data[2] {};
    if (testsupportdetail::capabilities(data, false)) {
        data[0].effective = effective_;
        testsupportdetail::capabilities(data, true);
    }
}

QStringList pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed: "A\fB\f" splits into "A", "B" and "", and the
    // last piece is dropped.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QStringList nonEmptyLines(const QString& text)
{
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

} // namespace velmo::test

#include "testsupport_hooks.h"

namespace velmo::test {

void installScriptedUi(); // scripted_ui.cpp

void installDefaultServices()
{
    installScriptedUi();
}

} // namespace velmo::test
