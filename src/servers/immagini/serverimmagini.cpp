/*
 * Turns an operation code into one function call inside one transaction and always hands back a
 * reply array for engine errors. The code and the set are checked before anything is opened. After
 * that each call creates its own workspace, opens the database, runs the operation through
 * Archivio and closes the workspace, so no state passes from one call to the next.
 */
#include "servers/immagini/serverimmagini.h"

#include "core/gestionedb.h"
#include "platform/automation/registry.h"
#include "servers/comune/set.h"
#include "servers/immagini/operazioni.h"
#include "servers/letture/letture.h"

namespace velmo::servers::immagini {

namespace server_impl {

constexpr int SetInesistente = 3024; // the engine's "file not found"

using Operazione = Variant (*)(Archivio&, jet::Database&, const Variant&);

// nullptr stands for a code with no operation; call tests it before using the pointer.
Operazione operazione(int numero)
{
    switch (numero) {
    case codice::RegistraImmagine:
        return RegistraImmagine;
    case codice::RegistraAllegato:
        return RegistraAllegato;
    case codice::LeggiBlob:
        return LeggiBlob;
    default:
        return nullptr;
    }
}

// A configured wait of zero or less falls back to 30 seconds.
std::chrono::milliseconds attesa()
{
    return std::chrono::seconds(core::gAttesaBlocco > 0 ? core::gAttesaBlocco : 30);
}

} // namespace server_impl

Variant ServerImmagini::call(const Variant& code, Variant& params)
{
    int numero = 0;
    try {
        // A code that cannot be read as a number gets the same reply as an unknown number.
        numero = code.toInt32();
    } catch (const RuntimeError&) {
        return rispostaNonGestita(code);
    }
    const server_impl::Operazione op = server_impl::operazione(numero);
    if (!op)
        return rispostaNonGestita(code);

    // A blob read names its set; the writes go to the central register.
    const QString set = numero == codice::LeggiBlob ? parametro(params, 0) : QStringLiteral("PROTOCOLLO");
    const QString percorso = percorsoSet(set);
    // Catches both a blank set name and a name without a path, before a workspace exists.
    if (set.trimmed().isEmpty() || percorso.trimmed().isEmpty())
        return risposta(server_impl::SetInesistente,
                        QStringLiteral("ATTENZIONE ! ") + set + QStringLiteral(" Inesistente tra i SET di dichiarazione Database"));
    const Variant richiesta = params;
    // Declared outside the try so that the handler can still close it; it is null there when
    // createWorkspace itself failed.
    jet::WorkspacePtr ws;
    try {
        ws = jet::Engine::instance().createWorkspace(QStringLiteral("ServerImmagini"), QString(), QString());
        jet::DatabasePtr db = ws->openDatabase(percorso);
        Archivio a(ws, db, server_impl::attesa());
        // The operation's reply is held in r while the workspace closes; a RuntimeError from that
        // close replaces it with an error reply.
        Variant r = a.inTransazione([&] { return op(a, *db, richiesta); });
        ws->close();
        return r;
    } catch (const RuntimeError& e) {
        if (ws) {
            try {
                ws->close();
            } catch (const RuntimeError&) {
                // closing rolls back whatever is left
            }
        }
        return risposta(e.number(), e.description());
    }
}

} // namespace velmo::servers::immagini

namespace velmo::servers {

void registraServerImmagini(const QString& progId)
{
    automation::registerFactory(progId, [] { return std::make_shared<immagini::ServerImmagini>(); });
}

} // namespace velmo::servers
