#include "network.h"

#include <QNetworkAddressEntry>
#include <QNetworkInterface>

namespace velmo::system {

namespace networkdetail {
std::shared_ptr<AdapterSource>& current()
{
    static std::shared_ptr<AdapterSource> source = std::make_shared<SystemAdapterSource>();
    return source;
}

int adapterType(QNetworkInterface::InterfaceType type)
{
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
} // namespace networkdetail

std::optional<std::vector<NetworkAdapter>> SystemAdapterSource::adapters() const
{
    std::vector<NetworkAdapter> out;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        // The loopback interface is no adapter for the program.
        if (nic.type() == QNetworkInterface::Loopback || nic.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        NetworkAdapter a;
        a.name = nic.name();
        a.description = nic.humanReadableName();
        a.address = networkdetail::hardwareBytes(nic.hardwareAddress());
        a.type = networkdetail::adapterType(nic.type());
        for (const QNetworkAddressEntry& entry : nic.addressEntries())
            a.ipAddresses.append(entry.ip().toString());
        out.push_back(std::move(a));
    }
    return out;
}

std::optional<std::vector<NetworkAdapter>> FakeAdapterSource::adapters() const
{
    if (failing)
        return std::nullopt;
    return list;
}

const AdapterSource& adapterSource()
{
    return *networkdetail::current();
}

std::shared_ptr<AdapterSource> setAdapterSource(std::shared_ptr<AdapterSource> source)
{
    std::shared_ptr<AdapterSource> previous = networkdetail::current();
    networkdetail::current() = source ? std::move(source) : std::make_shared<SystemAdapterSource>();
    return previous;
}

} // namespace velmo::system
