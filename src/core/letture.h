#pragma once
// The reads of the forms that work on the protocol database: always the set
// "PROTOCOLLO" through the generic data server.

#include "core/caricadati.h"
#include "core/serverremoto.h"

namespace velmo::core {

// Every row of a statement (fields first), "§§§" when none, another value on failure.
inline Variant leggiRighe(const QString& istruzione)
{
    return Caricadati(QStringLiteral("PROTOCOLLO"), istruzione, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
}

// The first row as a one-dimensional array of texts; not an array when none.
inline Variant leggiRiga(const QString& istruzione)
{
    return CaricaVettore(QStringLiteral("PROTOCOLLO"), istruzione, 0, 2, QStringLiteral("PROTOCOLLO"),
                         gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
}

// A read that answered at least one row.
inline bool haRighe(const Variant& r)
{
    return r.isArray() && r.dimensions() == 2 && r.ubound(2) >= r.lbound(2);
}

} // namespace velmo::core
