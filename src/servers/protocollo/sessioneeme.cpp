// Code 501: a new session of an electronic emergency register ("A"), numbered within its
// register, or the rewrite of a stored one ("R").

#include "servers/protocollo/chiaveemergenza.h"
#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "servers/letture/letture.h"

namespace velmo::servers::protocollo {

namespace sessioneeme_impl {

const QString Tabella = QStringLiteral("Tab_SessioniEmergenza");
// The order matters: positions 0 to 4 name the register and position 5 the session within it. The
// code takes the first five with mid(0, 5) and reaches the register's number as element 4, so a
// column moved here would shift both.
const QStringList Chiave = {QStringLiteral("ses_Ente"),           QStringLiteral("ses_AnnoRegistro"),
                            QStringLiteral("ses_TipoRegistro"),   QStringLiteral("ses_IDRegistro"),
                            QStringLiteral("ses_NumeroRegistro"), QStringLiteral("ses_progr")};
const QString ChiaveErrata = QStringLiteral("Chiave della sessione di emergenza mancante o incompleta");

Variant nuova(Archivio& a, Campi c)
{
    std::vector<Termine> registro = chiaveDaCampi(c, Chiave.mid(0, 5), ChiaveErrata);
    bool numerico = false;
    const long long numeroRegistro = c.valore(QStringLiteral("ses_NumeroRegistro")).text().trimmed().toDouble(&numerico);
    if (!numerico)
        rifiuta(ChiaveErrata);
    registro.push_back(ugualeNumero(QStringLiteral("ses_NumeroRegistro"), numeroRegistro));

    // The same register is looked up under the column names of its own table. The first four
    // values are carried over by position, so colonneRegistro must follow the order of Chiave.
    std::vector<Termine> anagrafe;
    const QStringList colonneRegistro = {QStringLiteral("Tab_Ente"), QStringLiteral("Tab_AnnoRegistro"),
                                         QStringLiteral("Tab_TipoRegistro"), QStringLiteral("Tab_IDRegistro")};
    for (int i = 0; i < 4; ++i)
        anagrafe.push_back(uguale(colonneRegistro.at(i), registro.at(static_cast<size_t>(i)).valore));
    anagrafe.push_back(ugualeNumero(QStringLiteral("Tab_NumeroRegistro"), numeroRegistro));
    const QString tabRegistri = QStringLiteral("Tab_AnaRegistriEme");
    // The count comes before any number is taken, so a session is not stored for a register that
    // has no row.
    if (a.valore(QStringLiteral("SELECT Count(*) FROM ") + tabRegistri + QStringLiteral(" WHERE ")
                 + a.piano(tabRegistri).filtro(anagrafe))
            .number()
        == 0)
        rifiuta(QStringLiteral("Il registro di emergenza della sessione non esiste in archivio"));

    // The progressive is sought among the rows that match the register's terms, so each register
    // has its own numbering.
    const long long numero = prossimoNumero(a, Tabella, QStringLiteral("ses_progr"), registro);
    // Both values are set by the server: the register's number in numeric form, and the
    // progressive just found.
    c(QStringLiteral("ses_NumeroRegistro"), Variant(numeroRegistro));
    c(QStringLiteral("ses_progr"), Variant(numero));
    a.inserisci(Tabella, c.matrice());
    // The client did not choose the progressive, so it learns it from this answer.
    return risposta(0, QString(), Variant(numero));
}

// The key comes from the client's filter text, while the values to write come from c. The terms
// are used in the order of Chiave, with the register's number at position 4.
Variant riscrittura(Archivio& a, const QString& filtro, const Campi& c)
{
    std::vector<Termine> chiave = chiaveEmergenza(filtro, Tabella, Chiave, ChiaveErrata);
    // The register's number is a number too, written unquoted by the client.
    bool numerico = false;
    // "12" or " 12 " passes; an empty text, "abc" or "12.5" leaves numerico false and the request
    // is refused.
    const long long numeroRegistro = valoreChiave(chiave, 4).trimmed().toLongLong(&numerico);
    if (!numerico)
        rifiuta(ChiaveErrata);
    // The term is replaced in place, so the key keeps its length and order.
    chiave.at(4) = ugualeNumero(Chiave.at(4), numeroRegistro);
    return riscriviEmergenza(a, Tabella, chiave, c,
                             QStringLiteral("La sessione di emergenza da aggiornare non esiste in archivio"));
}

} // namespace sessioneeme_impl

// Element 0 of the request is the operation and element 2 the fields; element 1, the filter, is
// read just for "R". Trimming and upper case make " a " the same as "A".
Variant RegistraSessioneEme(Archivio& a, const Variant& params)
{
    const QString op = elemento(params, 0).text().trimmed().toUpper();
    if (op == QLatin1String("A")) {
        Campi c;
        c.daRichiesta(elemento(params, 2), {QStringLiteral("ses_progr")});
        return sessioneeme_impl::nuova(a, c);
    }
    if (op == QLatin1String("R")) {
        // The key of a stored session never changes.
        Campi c;
        c.daRichiesta(elemento(params, 2), sessioneeme_impl::Chiave);
        return sessioneeme_impl::riscrittura(a, elemento(params, 1).text(), c);
    }
    // No return follows, so this relies on rifiuta not coming back.
    rifiuta(QStringLiteral("Operazione sulla sessione di emergenza non prevista: ") + op);
}

} // namespace velmo::servers::protocollo
