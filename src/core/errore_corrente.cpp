/*
 * Turns a caught exception into number, description and source; erroreCorrente() rethrows the one
 * being handled just to learn its type, and leaves the mapping to erroreDa().
 */
#include "errore_corrente.h"

#include "platform/variant/variant.h"

#include <new>

namespace velmo::core {

ErroreCorrente erroreDa(const std::exception& e)
{
    if (const auto* r = dynamic_cast<const RuntimeError*>(&e))
        return {r->number(), r->description(), r->source()};
    // Tested apart, so that running out of memory gets 7 rather than the generic 51.
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return {7, QStringLiteral("Memoria esaurita"), {}};
    return {ErroreInterno, QString::fromLocal8Bit(e.what()), {}};
}

ErroreCorrente erroreCorrente()
{
    const std::exception_ptr p = std::current_exception();
    if (!p)
        return {};
    try {
        std::rethrow_exception(p);
    } catch (const std::exception& e) {
        return erroreDa(e);
    } catch (...) {
        return {ErroreInterno, QStringLiteral("Errore interno"), {}};
    }
}

} // namespace velmo::core
