// The module that lists the network adapters through Qt Network, opened by network.cpp
// the first time they are asked for, so the program starts without Qt Network.

#include "platform/system/network.h"

#include <QNetworkAddressEntry>
#include <QNetworkInterface>

namespace {

int adapterType(QNetworkInterface::InterfaceType type)
{
    using namespace velmo::system;
    switch (type) {
    case QNetworkInterface::Ethernet:
        return adaptertype::Ethernet;
    case QNetworkInterface::Wifi:
        return adaptertype::Wireless;
    case QNetworkInterface::Ppp:
        return adaptertype::Ppp;
    default:
        return adaptertype::Other;
    }
}

QByteArray hardwareBytes(const QString& text)
{
    QByteArray out;
    for (const QString& part : text.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint value = part.toUInt(&ok, 16);
        if (!ok || value > 255)
            return {};
        out.append(static_cast<char>(value));
    }
    return out;
}

} // namespace

// The adapters without loopback interfaces, appended to `out`.
extern "C" Q_DECL_EXPORT void velmo_rete_schede(std::vector<velmo::system::NetworkAdapter>* out)
{
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        // The loopback interface is no adapter for the program.
        if (nic.type() == QNetworkInterface::Loopback || nic.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        velmo::system::NetworkAdapter a;
        a.name = nic.name();
        a.description = nic.humanReadableName();
        a.address = hardwareBytes(nic.hardwareAddress());
        a.type = adapterType(nic.type());
        for (const QNetworkAddressEntry& entry : nic.addressEntries())
            a.ipAddresses.append(entry.ip().toString());
        out->push_back(std::move(a));
    }
}
