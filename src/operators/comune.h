#pragma once
// The central reads of the operator windows: every one goes to the set "PROTOCOLLO"
// through the generic data server.

#include "core/caricadati.h"
#include "core/istruzioni.h"
#include "core/records.h"
#include "core/serverremoto.h"

namespace velmo::operators {

inline const QString SetProtocollo = QStringLiteral("PROTOCOLLO");

// Every row (fields first), or what Caricadati answers when there is none.
inline Variant leggiRighe(const QString& sql)
{
    return core::Caricadati(SetProtocollo, sql, core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto, 2);
}

// The first row as texts, or a value that is not an array.
inline Variant leggiRiga(const QString& sql)
{
    return core::CaricaVettore(core::gConfig.PathProtocollo, sql, 0, 2, SetProtocollo, core::gSrvGenerale.ProgID,
                               core::gSrvGenerale.Oggetto);
}

inline bool haRighe(const Variant& r)
{
    return r.isArray() && r.dimensions() == 2 && r.ubound(2) >= r.lbound(2);
}

// Typed text as the inside of a quoted literal.
inline QString q(const QString& testo)
{
    return core::RaddoppiaApici(testo);
}

} // namespace velmo::operators
