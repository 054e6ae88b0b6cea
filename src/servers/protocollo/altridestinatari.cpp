// Code 14: the further recipients of a registration, replaced by the list sent.

#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "servers/letture/letture.h"

namespace velmo::servers::protocollo {

// Checks the whole list first, then deletes the old rows and inserts the new ones. Delete and
// inserts belong in one transaction, such as Archivio::inTransazione gives: an insert failing
// after the delete would otherwise leave the list half replaced.
Variant RegistraAltriDestinatari(Archivio& a, const Variant& params)
{
    const ChiaveProtocollo k = chiaveDa(elemento(params, 0).text(), elemento(params, 1).text(),
                                        elemento(params, 2).text());
    const StatoProtocollo s = leggiProtocollo(a, k);
    const QString operatore = elemento(params, 3).text();

    // A list emptied of every row arrives as no array, or as one empty element.
    std::vector<long long> destinatari;
    // With no array the vector stays empty, and the delete below then simply clears the list.
    const Variant elenco = elemento(params, 4);
    if (elenco.isArray()) {
        if (elenco.dimensions() != 1)
            throw Rifiuto{ParametriErrati, QStringLiteral("Elenco dei destinatari non valido")};
        const auto principale = intero(s.intestatario);
        for (const Variant& v : elenco.elements()) {
            if (v.isBlank())
                continue;
            const auto id = intero(v);
            // rifiuta throws, so the lines after it can rely on a positive code.
            if (!id || *id <= 0)
                rifiuta(QStringLiteral("Codice del destinatario non valido: ") + v.text());
            // Leaves out the main recipient and repeated codes: with 12 as the main one, a list of
            // 7, 12, 7, 9 keeps 7 and 9, in the order sent.
            if (id == principale || std::find(destinatari.begin(), destinatari.end(), *id) != destinatari.end())
                continue;
            destinatari.push_back(*id);
        }
    }

    const QString tabella = QStringLiteral("Tab_ProtocolloDestinatari");
    // Only rows marked 'N' go; the registration's rows with another mark stay untouched.
    a.esegui(QStringLiteral("DELETE FROM Tab_ProtocolloDestinatari WHERE ") + k.condizione(a, tabella)
             + QStringLiteral(" AND Tab_principale = 'N'"));
    // Read once, so that all rows carry the same date even around midnight.
    const Variant oggi(adesso().date());
    for (const long long id : destinatari) {
        a.inserisci(tabella, Campi()(QStringLiteral("Tab_Ente"), k.ente)(QStringLiteral("Tab_TipoProtocollo"), k.tipo)(
                                 QStringLiteral("Tab_NumeroProtocollo"), k.numero)(QStringLiteral("Tab_MittDest"),
                                                                                   Variant(id))(
                                 QStringLiteral("Tab_principale"), QStringLiteral("N"))(QStringLiteral("Tab_CodOper"),
                                                                                        operatore)(
                                 QStringLiteral("Tab_DatOper"), oggi)
                                 .matrice());
    }
    return risposta(0, QString());
}

} // namespace velmo::servers::protocollo
