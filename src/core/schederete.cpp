/*
 * Describes the workstation's Ethernet adapters as text, cutting each description at its first NUL
 * and writing each address as six hexadecimal pairs.
 */
#include "schederete.h"

#include "platform/system/network.h"

namespace velmo::core {

QString ElencoSchedeRete()
{
    const auto schede = system::adapterSource().adapters();
    if (!schede || schede->empty())
        return {};
    const QString fineRiga = QStringLiteral("\r\n");
    // The number counts all adapters, of whatever type. With three adapters of which the second is
    // not Ethernet, the text says 3 and lists [0] and [2].
    QString out = QString::number(schede->size()) + QStringLiteral(" Adapter(s):") + fineRiga;
    for (size_t i = 0; i < schede->size(); ++i) {
        const system::NetworkAdapter& scheda = (*schede)[i];
        if (scheda.type != system::adaptertype::Ethernet)
            continue;
        out += fineRiga;
        out += QLatin1Char('[') + QString::number(i) + QStringLiteral("] ") + TroncaNul(scheda.description) + fineRiga;
        out += QLatin1Char('\t') + FormattaMAC(scheda.address) + fineRiga;
    }
    return out;
}

QString FormattaMAC(const QByteArray& indirizzo)
{
    QString out;
    for (int i = 0; i < 6; ++i) {
        // The cast keeps bytes from 0x80 up positive; bytes past the sixth are ignored.
        const unsigned char b = i < indirizzo.size() ? static_cast<unsigned char>(indirizzo.at(i)) : 0;
        out += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        if (i < 5)
            out += QLatin1Char('-');
    }
    return out;
}

QString TroncaNul(const QString& testo)
{
    const qsizetype nul = testo.indexOf(QChar(0));
    return nul < 0 ? testo : testo.left(nul);
}

} // namespace velmo::core
