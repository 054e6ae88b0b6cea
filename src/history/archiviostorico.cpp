/*
 * Wraps one call to the archive server so that its outcome, a raised RuntimeError included, comes
 * back as a value to inspect, with readers that give Empty for an index outside the reply.
 */
#include "history/archiviostorico.h"

#include "core/records.h"
#include "core/serverremoto.h"

namespace velmo::history {

Variant ChiamataArchivio::elemento(int i) const
{
    const Variant& r = risposta;
    if (!r.isArray() || r.dimensions() != 1 || i < r.lbound(1) || i > r.ubound(1))
        return {};
    return r.at(i);
}

ChiamataArchivio chiamaArchivio(automation::ObjectPtr& server, int16_t codice, Variant& parametri)
{
    ChiamataArchivio c;
    if (!core::CreaOggettoOle(ProgIdArchivioStorico, server)) {
        c.esito = ChiamataArchivio::Esito::NonCreato;
        return c;
    }
    try {
        c.risposta = server->Elabora(Variant::integer(codice), parametri);
    } catch (const RuntimeError& e) {
        c.esito = ChiamataArchivio::Esito::Errore;
        c.numero = e.number();
        c.descrizione = e.description();
    }
    server.reset();
    return c;
}

Variant campoPrimaRiga(const Variant& righe, int campo)
{
    return campoRiga(righe, campo, 0);
}

Variant campoRiga(const Variant& righe, int campo, int riga)
{
    if (!righe.isArray() || righe.dimensions() != 2 || riga < 0 || riga >= righe.count(2) || campo < 0
        || campo > righe.ubound(1) - righe.lbound(1))
        return {};
    // Both positions are offsets from the array's own lower bounds: with fields numbered 1 to 5,
    // campo 0 reads field 1, and campo 5 is refused above because it exceeds 5 - 1.
    return righe.at(righe.lbound(1) + campo, righe.lbound(2) + riga);
}

QString nomeSetStorico()
{
    return QStringLiteral("PROTO") + core::gOperatore.Sup.toUpper();
}

} // namespace velmo::history
