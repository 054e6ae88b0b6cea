// Code 1: a new identifier of the address book of an organisational area.

#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "servers/letture/letture.h"

namespace velmo::servers::protocollo {

// Takes the larger of the stored counter and the highest identifier in the address book, adds one,
// stores that back in the area's row and answers with it. Request type other than "1", a blank
// area or an area with no row is refused before anything is written.
Variant IncrementaProgressivo(Archivio& a, const Variant& params)
{
    if (elemento(params, 0).text().trimmed() != QLatin1String("1"))
        rifiuta(QStringLiteral("Progressivo richiesto non previsto: ") + elemento(params, 0).text());
    const QString ente = elemento(params, 1).text().trimmed();
    if (ente.isEmpty())
        rifiuta(QStringLiteral("Organizzazione mancante"));

    const QString enteSQL = testoSQL(ente);
    const Variant contatore = a.primaRiga(QStringLiteral("SELECT Ente_ProgressivoRubrica FROM Tab_Enti WHERE Ente_Codice = ")
                                          + enteSQL);
    if (!contatore.isArray())
        rifiuta(QStringLiteral("Organizzazione ") + ente + QStringLiteral(" inesistente"));
    // The counter of a new area starts at 0 while its address book may already hold rows.
    const Variant massimo = a.valore(QStringLiteral("SELECT Max(Tab_Identificativo) FROM Tab_Rubrica "
                                                    "WHERE Tab_EnteRubrica = ")
                                     + enteSQL);
    // A counter at 0 with identifiers up to 57 gives 58; a counter at 60 with the same rows gives
    // 61.
    const long long nuovo = std::max(static_cast<long long>(contatore.at(0).number()),
                                     static_cast<long long>(massimo.number()))
        + 1;
    // The answer narrows the value to 32 bits, so the largest number that fits is the last one
    // given out.
    if (nuovo > 2147483647LL)
        rifiuta(QStringLiteral("Progressivo della rubrica esaurito"));
    a.esegui(QStringLiteral("UPDATE Tab_Enti SET Ente_ProgressivoRubrica = ") + QString::number(nuovo)
             + QStringLiteral(" WHERE Ente_Codice = ") + enteSQL);
    return risposta(0, Variant::lng(static_cast<int32_t>(nuovo)));
}

} // namespace velmo::servers::protocollo
