/*
 * Answers questions about the machine, the process and its files through Qt. The file helpers send
 * their argument through percorso first, so a stored Windows path and its local form reach the
 * same file. The folder that setProgramFolder stores is kept in a static, which programFolder
 * reads before it asks Qt.
 */
#include "system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

namespace velmo {

QString percorso(const QString& path)
{
    QString out = path;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the drive goes: "C:x.mdb" becomes the relative "x.mdb".
    if (out.size() >= 2 && out.at(1) == QLatin1Char(':') && out.at(0).isLetter())
        out.remove(0, 2);
    QString collapsed;
    collapsed.reserve(out.size());
    for (QChar c : out) {
        // This shortens the start of a network path too: "\\srv\dati" ends as "/srv/dati".
        if (c == QLatin1Char('/') && collapsed.endsWith(QLatin1Char('/')))
            continue;
        collapsed.append(c);
    }
    return collapsed;
}

namespace system {

namespace systemdetail {
QString& programFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace systemdetail

QString computerName()
{
    // The program compares and logs the name as Windows gives it: capitals, no domain.
    QString name = QSysInfo::machineHostName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // A dot in first place is no cut, as that would leave an empty name; "pc1.rete.local" gives
    // "PC1".
    if (dot > 0)
        name.truncate(dot);
    return name.toUpper();
}

qint64 processId()
{
    return QCoreApplication::applicationPid();
}

QString programFolder()
{
    const QString& forced = systemdetail::programFolderOverride();
    if (!forced.isEmpty())
        return forced;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

QString documentsFolder()
{
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt may name a folder that does not exist, so it is checked before it is proposed.
    if (!documenti.isEmpty() && QFileInfo(documenti).isDir())
        return documenti;
    return QDir::homePath();
}

void setProgramFolder(const QString& folder)
{
    QString f = percorso(folder);
    // The root "/" keeps its separator. An empty text stays empty, which programFolder reads as no
    // override.
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    systemdetail::programFolderOverride() = f;
}

bool fileExists(const QString& path)
{
    const QFileInfo info(percorso(path));
    return info.exists() && !info.isDir();
}

bool folderExists(const QString& path)
{
    return QFileInfo(percorso(path)).isDir();
}

qint64 fileSize(const QString& path)
{
    const QFileInfo info(percorso(path));
    if (!info.exists() || info.isDir())
        return -1;
    return info.size();
}

QDateTime lastModified(const QString& path)
{
    const QFileInfo info(percorso(path));
    // Folders have a date too, so unlike fileSize this does not turn them away.
    if (!info.exists())
        return {};
    return info.lastModified();
}

bool removeFile(const QString& path)
{
    return QFile::remove(percorso(path));
}

bool makePath(const QString& path)
{
    return QDir().mkpath(percorso(path));
}

void pinLocalTimeZone()
{
    // An empty TZ counts as not set; a zone already chosen there is left alone.
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace system
} // namespace velmo
