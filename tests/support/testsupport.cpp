#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    return f.readAll();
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
