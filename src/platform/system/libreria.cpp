/*
 * Looks for a module's file beside the program, then in the build's module folder; failing both,
 * dlopen searches its own path for the bare name.
 */
#include "platform/system/libreria.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace velmo::system {

QString percorsoModulo(const QString& nome)
{
    const QString file = nome + QStringLiteral(".so");
    // Without an application object, the running executable's link gives the folder.
    const QString programma = QCoreApplication::instance()
        ? QCoreApplication::applicationDirPath()
        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
    for (const QString& cartella : {programma, QStringLiteral(VELMO_MODULI_DIR)}) {
        const QString percorso = cartella + QLatin1Char('/') + file;
        if (!cartella.isEmpty() && QFileInfo(percorso).isFile())
            return percorso;
    }
    return file;
}

} // namespace velmo::system
