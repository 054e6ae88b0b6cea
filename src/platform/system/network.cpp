/*
 * Answers the adapter list through one process-wide, replaceable source. The system source takes a
 * function from the velmo_rete module and lets it fill a vector; the fake one answers from its own
 * fields.
 */
#include "network.h"

#include "platform/system/libreria.h"

#include <QFile>

namespace velmo::system {

namespace networkdetail {
std::shared_ptr<AdapterSource>& current()
{
    static std::shared_ptr<AdapterSource> source = std::make_shared<SystemAdapterSource>();
    return source;
}

// The module holding the listing (modulorete.cpp), opened on first use; null when missing.
using ListaSchede = void (*)(std::vector<NetworkAdapter>*);

ListaSchede listaSchede()
{
    // Set once: a failed load is remembered as null, so later calls do not try again.
    static const ListaSchede lista = [] {
        static Libreria modulo(QFile::encodeName(percorsoModulo(QStringLiteral("velmo_rete"))).constData());
        ListaSchede f = nullptr;
        modulo.risolvi(f, "velmo_rete_schede");
        return modulo.pronta() ? f : nullptr;
    }();
    return lista;
}
} // namespace networkdetail

std::optional<std::vector<NetworkAdapter>> SystemAdapterSource::adapters() const
{
    const networkdetail::ListaSchede lista = networkdetail::listaSchede();
    if (!lista)
        return std::nullopt;
    std::vector<NetworkAdapter> out;
    lista(&out);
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
    // The reference keeps nothing alive: once the source is replaced, it holds only while someone
    // still owns the old one.
    return *networkdetail::current();
}

std::shared_ptr<AdapterSource> setAdapterSource(std::shared_ptr<AdapterSource> source)
{
    // Copied first, so the old source survives the assignment and can be put back.
    std::shared_ptr<AdapterSource> previous = networkdetail::current();
    networkdetail::current() = source ? std::move(source) : std::make_shared<SystemAdapterSource>();
    return previous;
}

} // namespace velmo::system
