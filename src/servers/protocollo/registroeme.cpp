// Code 500: a new emergency register ("A"), numbered within its area, year, type and
// identifier, or the rewrite of a stored one ("R").

#include "servers/protocollo/chiaveemergenza.h"
#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "servers/letture/letture.h"

namespace velmo::servers::protocollo {

namespace registroeme_impl {

// Answers both operations on emergency registers from one entry point, which reads the operation
// letter, builds the record without the columns the client may not set, and passes it on. A new
// register takes the next number of its group and answers it, while a rewrite finds its row
// through the key filter sent beside the record. Chiave serves both paths: it names the columns
// that make up the key, and those a rewrite drops from the record.
const QString Tabella = QStringLiteral("Tab_AnaRegistriEme");
const QStringList Chiave = {QStringLiteral("Tab_Ente"), QStringLiteral("Tab_AnnoRegistro"),
                            QStringLiteral("Tab_TipoRegistro"), QStringLiteral("Tab_IDRegistro"),
                            QStringLiteral("Tab_NumeroRegistro")};
const QString ChiaveErrata = QStringLiteral("Chiave del registro di emergenza mancante o incompleta");

Variant nuovo(Archivio& a, Campi c)
{
    std::vector<Termine> gruppo = chiaveDaCampi(c, Chiave, ChiaveErrata);
    const QString tipo = c.valore(QStringLiteral("Tab_TipoRegistro")).text();
    // The comparison is exact, so a lower-case "c" is refused.
    if (tipo != QLatin1String("C") && tipo != QLatin1String("T"))
        rifiuta(QStringLiteral("specificare 'C' per registro cartaceo, 'T' per registro telematico."));
    // The number is read here and written further down, which holds because the whole call is one
    // transaction with the write lock taken at its start. A first 'T' register gets 1 and passes;
    // once it is stored the next number is 2, and the test below refuses it.
    const long long numero = prossimoNumero(a, Tabella, QStringLiteral("Tab_NumeroRegistro"), gruppo);
    // One electronic register per workstation and year; paper ones are told apart by number.
    if (tipo == QLatin1String("T") && numero > 1)
        rifiuta(QStringLiteral("Attenzione! Esiste già un registro per la postazione e l'anno specificati."));
    c(QStringLiteral("Tab_NumeroRegistro"), Variant(numero));
    a.inserisci(Tabella, c.matrice());
    return risposta(0, QString(), Variant(numero));
}

Variant riscrittura(Archivio& a, const QString& filtro, const Campi& c)
{
    const std::vector<Termine> chiave = chiaveEmergenza(filtro, Tabella, Chiave, ChiaveErrata);
    return riscriviEmergenza(a, Tabella, chiave, c,
                             QStringLiteral("Il registro di emergenza da aggiornare non esiste in archivio"));
}

} // namespace registroeme_impl

Variant RegistraRegistroEme(Archivio& a, const Variant& params)
{
    const QString op = elemento(params, 0).text().trimmed().toUpper();
    if (op == QLatin1String("A")) {
        Campi c;
        c.daRichiesta(elemento(params, 2), {QStringLiteral("Tab_NumeroRegistro")});
        return registroeme_impl::nuovo(a, c);
    }
    if (op == QLatin1String("R")) {
        // The key of a stored register never changes.
        Campi c;
        c.daRichiesta(elemento(params, 2), registroeme_impl::Chiave);
        return registroeme_impl::riscrittura(a, elemento(params, 1).text(), c);
    }
    rifiuta(QStringLiteral("Operazione sul registro di emergenza non prevista: ") + op);
}

} // namespace velmo::servers::protocollo
