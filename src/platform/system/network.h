#pragma once
// The workstation's network adapters, in the order the platform lists them.
// The program reads them through one replaceable source so tests can use a fake.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velmo::system {

// Adapter types as the program numbers them.
namespace adaptertype {
constexpr int Other = 1;
constexpr int Ethernet = 6;
constexpr int Ppp = 23;
constexpr int Wireless = 71;
} // namespace adaptertype

struct NetworkAdapter {
    QString name;         // system name ("eth0")
    QString description;  // what the operator reads
    QByteArray address;   // hardware address, usually six bytes
    QStringList ipAddresses;
    int type = adaptertype::Other;
};

class AdapterSource {
public:
    virtual ~AdapterSource() = default;
    // The adapters; nullopt when the platform could not list them.
    virtual std::optional<std::vector<NetworkAdapter>> adapters() const = 0;
};

// The real list, without loopback interfaces.
class SystemAdapterSource : public AdapterSource {
public:
    std::optional<std::vector<NetworkAdapter>> adapters() const override;
};

// A fixed list for tests; `failing` makes the listing fail.
class FakeAdapterSource : public AdapterSource {
public:
    std::vector<NetworkAdapter> list;
    bool failing = false;
    std::optional<std::vector<NetworkAdapter>> adapters() const override;
};

// The source the program reads (the real one until replaced).
const AdapterSource& adapterSource();
// Replaces the source and answers the previous one; nullptr restores the real one.
std::shared_ptr<AdapterSource> setAdapterSource(std::shared_ptr<AdapterSource> source);

} // namespace velmo::system
