#include "servers/protocollo/serverprotocollo.h"

#include "core/gestionedb.h"
#include "platform/automation/registry.h"
#include "servers/comune/set.h"
#include "servers/letture/letture.h"
#include "servers/protocollo/archivio.h"
#include "servers/protocollo/operazioni.h"

namespace velmo::servers::protocollo {

namespace server_impl {

constexpr int SetInesistente = 3024; // the engine's "file not found"

// How long a call waits for the write lock held by other writers: the client's wait.
std::chrono::milliseconds attesa()
{
    return std::chrono::seconds(core::gAttesaBlocco > 0 ? core::gAttesaBlocco : 30);
}

} // namespace server_impl

ServerProtocollo::ServerProtocollo()
    : workspace_(jet::Engine::instance().createWorkspace(QStringLiteral("ServerProtocollo"), QString(), QString()))
{
}

ServerProtocollo::~ServerProtocollo()
{
    archivio_.reset();
    try {
        workspace_->close();
    } catch (const RuntimeError&) {
        // closing rolls back whatever is left; nothing to report to anybody
    }
}

Variant ServerProtocollo::call(const Variant& code, Variant& params)
{
    int numero = 0;
    try {
        numero = code.toInt32();
    } catch (const RuntimeError&) {
        return rispostaNonGestita(code);
    }
    const Operazione op = operazione(numero);
    if (!op)
        return rispostaNonGestita(code);

    const QString percorso = percorsoSet(QStringLiteral("PROTOCOLLO"));
    if (percorso.trimmed().isEmpty())
        return risposta(server_impl::SetInesistente,
                        QStringLiteral("ATTENZIONE ! PROTOCOLLO Inesistente tra i SET di dichiarazione Database"));
    try {
        if (!archivio_ || percorso != percorso_) {
            archivio_.reset();
            workspace_->close();
            archivio_ = std::make_unique<Archivio>(workspace_, workspace_->openDatabase(percorso), server_impl::attesa());
            percorso_ = percorso;
        }
    } catch (const RuntimeError& e) {
        return risposta(e.number(), e.description());
    }
    const Variant richiesta = params;
    return archivio_->inTransazione([&] { return op(*archivio_, richiesta); });
}

} // namespace velmo::servers::protocollo

namespace velmo::servers {

void registraServerProtocollo(const QString& progId)
{
    automation::registerFactory(progId, [] { return std::make_shared<protocollo::ServerProtocollo>(); });
}

} // namespace velmo::servers
