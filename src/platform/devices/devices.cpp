/*
 * Turns a port setting into a device path, treating plain digits as a port number and passing
 * other text through percorso.
 */
#include "devices.h"

#include "platform/system/system.h"

namespace velmo::devices {

QString portDevice(const QString& setting)
{
    const QString valore = setting.trimmed();
    if (valore.isEmpty())
        return {};
    bool tuttoCifre = true;
    // isDigit also accepts digits of other scripts; the limit of 128 leaves only 0 to 9.
    for (QChar c : valore)
        tuttoCifre = tuttoCifre && c.isDigit() && c.unicode() < 128;
    if (!tuttoCifre)
        return percorso(valore);
    bool ok = false;
    const int numero = valore.toInt(&ok);
    if (!ok || numero <= 0)
        return {};
    // Serial port 1 is the first one of the workstation.
    return QStringLiteral("/dev/ttyS") + QString::number(numero - 1);
}

} // namespace velmo::devices
