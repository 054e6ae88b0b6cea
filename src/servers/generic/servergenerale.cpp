/*
 * Answers the numbered requests of the generic data server: one code writes a table, three read,
 * and others get the not-handled reply. call() turns the set name into a database path and hands
 * the work to ScritturaTabella or Lettore. Writes go through gestore_ on this object's own
 * workspace, reads through letture_ on the workspace of tenute_. The dialect is fixed when the
 * server is registered.
 */
#include "servers/generic/servergenerale.h"

#include "core/caricadati.h"
#include "core/scrittori.h"
#include "platform/automation/registry.h"
#include "platform/variant/vb.h"
#include "servers/comune/set.h"
#include "servers/generic/scritturatabella.h"
#include "servers/letture/letture.h"

namespace velmo::servers {

namespace generale_impl {

const QString Modulo = QStringLiteral("ServerGenerale");

Variant setInesistente(const QString& nomeSet)
{
    return risposta(SetInesistente, QStringLiteral("ATTENZIONE ! ") + nomeSet
                                        + QStringLiteral(" Inesistente tra i SET di dichiarazione Database"));
}

core::GestoreDB::Impostazioni impostazioni(std::function<jet::WorkspacePtr()> workspace)
{
    // The wait is a function, so a change of gAttesaBlocco counts from the next time it is asked;
    // zero or less gives 30.
    return {
        .attesa = [] { return core::gAttesaBlocco > 0 ? static_cast<int>(core::gAttesaBlocco) : 30; },
        .traccia = [](const QString& riga) { core::TracciaErrore(riga, QString(), Modulo); },
        .workspace = std::move(workspace),
        .adesso = {},
        .passoAttesa = {},
    };
}

} // namespace generale_impl

// The lambdas keep this pointer, so the object must stay at its address; the factory below creates
// it with make_shared.
ServerGenerale::ServerGenerale(jet::sql::Dialect dialect)
    : workspace_(jet::Engine::instance().createWorkspace(generale_impl::Modulo, QString(), QString()))
    , gestore_(generale_impl::impostazioni([this] { return workspace_; }))
    , tenute_(LettureTenute::di(dialect))
    , letture_(generale_impl::impostazioni([this] { return tenute_.workspace(); }))
{
    workspace_->setDialect(dialect);
}

// Only the end of the progId counts, in either letter case; other endings give Jet.
jet::sql::Dialect dialettoDelServer(const QString& progId)
{
    return progId.endsWith(QLatin1String("BRISANT"), Qt::CaseInsensitive) ? jet::sql::Dialect::Server
                                                                           : jet::sql::Dialect::Jet;
}

QString ServerGenerale::percorsoSet(const QString& nomeSet)
{
    // Without the servers:: qualifier the name would find this method and it would call itself
    // without end.
    return servers::percorsoSet(nomeSet);
}

Variant ServerGenerale::call(const Variant& code, Variant& params)
{
    int numero = 0;
    // Converted in a try of its own, so a code that is no number is answered as not handled and
    // not as an engine error.
    try {
        numero = code.toInt32();
    } catch (const RuntimeError&) {
        return rispostaNonGestita(code);
    }
    try {
        if (numero == codice::UpdateTabella) {
            // A write carries the set name at position 7, the reads at position 0.
            const QString nomeSet = parametro(params, 7);
            const QString percorso = percorsoSet(nomeSet);
            if (percorso.trimmed().isEmpty())
                return generale_impl::setInesistente(nomeSet);
            // A short parameter list gives an empty Variant, for which "A" and "R" write nothing.
            const Variant campi = params.isArray() && params.ubound() >= 5 ? params.at(5) : Variant();
            return ScritturaTabella(gestore_).UpdateTabella(percorso, parametro(params, 2), parametro(params, 3),
                                                            parametro(params, 4), campi);
        }
        // Tested before the set lookup, so an unknown code is reported as such even when its set
        // does not exist either.
        if (numero != codice::CercaChiaveUnica && numero != codice::CaricaGrigliaDaQuery
            && numero != codice::CaricaDati)
            return rispostaNonGestita(code);

        const QString nomeSet = parametro(params, 0);
        const QString percorso = percorsoSet(nomeSet);
        if (percorso.trimmed().isEmpty())
            return generale_impl::setInesistente(nomeSet);
        Lettore lettore(letture_, &tenute_);
        const QString istruzione = parametro(params, 1);
        if (numero == codice::CercaChiaveUnica)
            return lettore.CercaChiaveUnica(percorso, istruzione);
        if (numero == codice::CaricaGrigliaDaQuery)
            return lettore.CaricaGriglia(percorso, istruzione);
        return lettore.CaricaDati(percorso, istruzione);
    } catch (const RuntimeError& e) {
        return risposta(e.number(), e.description());
    }
}

void registraServerGenerale(const QString& progId)
{
    const jet::sql::Dialect dialect = dialettoDelServer(progId);
    // The dialect is captured by value, and each call of the factory makes a new server.
    automation::registerFactory(progId, [dialect] { return std::make_shared<ServerGenerale>(dialect); });
}

} // namespace velmo::servers
