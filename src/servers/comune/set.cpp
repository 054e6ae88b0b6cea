/*
 * Finds a set's database path in the settings table; the first match wins.
 */
#include "servers/comune/set.h"

#include "core/caricadati.h"
#include "platform/variant/vb.h"

namespace velmo::servers {

QString percorsoSet(const QString& nomeSet)
{
    const Variant& set = core::TabellaSet;
    if (set.dimensions() != 2 || nomeSet.trimmed().isEmpty())
        return {};
    // Only the asked name is folded; the table's must already be upper case.
    const QString nome = vb::UCase(nomeSet);
    for (int i = set.lbound(1); i <= set.ubound(1); ++i) {
        if (set.at(i, 0).text() == nome)
            return set.at(i, 1).text();
    }
    return {};
}

} // namespace velmo::servers
