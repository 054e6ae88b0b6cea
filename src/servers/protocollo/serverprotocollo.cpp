#include "servers/protocollo/serverprotocollo.h"

#include "core/gestionedb.h"
#include "platform/automation/registry.h"
#include "servers/comune/set.h"
#include "servers/letture/letture.h"
#include "servers/protocollo/archivio.h"
#include "servers/protocollo/operazioni.h"

#include <QFile>

#include <sys/stat.h>

namespace velmo::servers::protocollo {

namespace server_impl {

constexpr int SetInesistente = 3024; // the engine's "file not found"

// How long a call waits for the write lock held by other writers: the client's wait.
std::chrono::milliseconds attesa()
{
    return std::chrono::seconds(core::gAttesaBlocco > 0 ? core::gAttesaBlocco : 30);
}

// Opening waits for a writer's lock as long as a call may wait (the engine's busy handler),
// then the database keeps that wait for its own statements (Archivio).
jet::DatabasePtr apri(jet::Workspace& ws, const QString& percorso)
{
    jet::Engine& engine = jet::Engine::instance();
    const int prima = engine.busyTimeout();
    engine.setBusyTimeout(static_cast<int>(attesa().count()));
    try {
        auto db = ws.openDatabase(percorso);
        engine.setBusyTimeout(prima);
        return db;
    } catch (...) {
        engine.setBusyTimeout(prima);
        throw;
    }
}

// The database stays open between calls, as the client keeps its own: opening a file
// and closing its last connection cost a checkpoint and several disk syncs each.
struct ArchivioAperto {
    jet::WorkspacePtr workspace;
    QString percorso;
    std::pair<dev_t, ino_t> file{};
    std::unique_ptr<Archivio> archivio;

    void chiudi()
    {
        archivio.reset();
        percorso.clear();
        file = {};
        if (workspace) {
            try {
                workspace->close();
            } catch (const RuntimeError&) {
                // closing rolls back whatever is left; nothing to report to anybody
            }
        }
    }
};

// Never destroyed: at the end of the program the engine may be gone before it.
// The file a path names now: a database replaced under the same path is opened again.
std::pair<dev_t, ino_t> fileDi(const QString& percorso)
{
    struct stat st {};
    if (::stat(QFile::encodeName(percorso).constData(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino};
}

ArchivioAperto& aperto()
{
    static auto* a = new ArchivioAperto;
    return *a;
}

} // namespace server_impl

ServerProtocollo::ServerProtocollo() = default;
ServerProtocollo::~ServerProtocollo() = default;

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
    server_impl::ArchivioAperto& a = server_impl::aperto();
    try {
        const auto file = server_impl::fileDi(percorso);
        if (!a.archivio || percorso != a.percorso || file != a.file) {
            a.chiudi();
            if (!a.workspace)
                a.workspace = jet::Engine::instance().createWorkspace(QStringLiteral("ServerProtocollo"), QString(), QString());
            a.archivio = std::make_unique<Archivio>(a.workspace, server_impl::apri(*a.workspace, percorso),
                                                    server_impl::attesa());
            a.percorso = percorso;
            a.file = file;
        }
    } catch (const RuntimeError& e) {
        a.chiudi();
        return risposta(e.number(), e.description());
    }
    a.archivio->impostaAttesa(server_impl::attesa());
    const Variant richiesta = params;
    return a.archivio->inTransazione([&] { return op(*a.archivio, richiesta); });
}

void chiudiArchivio()
{
    server_impl::aperto().chiudi();
}

} // namespace velmo::servers::protocollo

namespace velmo::servers {

void registraServerProtocollo(const QString& progId)
{
    automation::registerFactory(progId, [] { return std::make_shared<protocollo::ServerProtocollo>(); });
}

} // namespace velmo::servers
