/*
 * Turns what a client sends into a checked registration key, reads the stored state of that
 * registration and picks keys for its movements. A key filter and separate request elements both
 * end in the same check, so later code can rely on a trimmed area and an upper-case type. The key
 * then supplies the conditions for the queries on each table. Movement keys are fourteen-digit
 * seconds, moved forward until one is free for the registration. Bad input ends in a refusal
 * rather than in a partial key.
 */
#include "servers/protocollo/registrazione.h"

#include "servers/protocollo/operazioni.h"

#include <QTimeZone>

namespace velmo::servers::protocollo {

namespace registrazione_impl {

// Being noreturn, it lets callers go on after a failed test without an else, as leggiChiave does
// before it dereferences the parsed terms.
[[noreturn]] void chiaveErrata()
{
    rifiuta(QStringLiteral("Chiave del protocollo mancante o incompleta"));
}

// Works on a copy and returns it normalised: type "e" becomes "E". Without `conNumero` the number
// passes unchecked, empty or not.
ChiaveProtocollo controllata(ChiaveProtocollo k, bool conNumero)
{
    k.ente = k.ente.trimmed();
    k.tipo = k.tipo.trimmed().toUpper();
    if (k.ente.isEmpty() || (k.tipo != QLatin1String("E") && k.tipo != QLatin1String("U")))
        chiaveErrata();
    if (conNumero && !numeroValido(k.numero))
        chiaveErrata();
    return k;
}

// The key (fourteen digits) of the second after a key; after one that is no date and
// time, the next number.
QString secondoDopo(const QString& chiave)
{
    // Wall-clock seconds: no day of a clock change skips or repeats one.
    const QDateTime quando(QDate::fromString(chiave.left(8), QStringLiteral("yyyyMMdd")),
                           QTime::fromString(chiave.mid(8), QStringLiteral("HHmmss")), QTimeZone::utc());
    // Carries over minutes, days and months: 20240131235959 gives 20240201000000.
    if (quando.isValid())
        return chiaveMovimento(quando.addSecs(1));
    // Padding keeps the key at fourteen digits: 20241340000000 gives 20241340000001.
    return QStringLiteral("%1").arg(chiave.toULongLong() + 1, 14, 10, QLatin1Char('0'));
}

bool movimentoPresente(Archivio& a, const ChiaveProtocollo& k, const QString& chiave)
{
    return a.valore(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Documento WHERE ")
                    + k.condizione(a, QStringLiteral("Tab_Iter_Documento"))
                    + QStringLiteral(" AND Tab_DataSerialeMov = ") + testoSQL(chiave))
               .number()
        > 0;
}

} // namespace registrazione_impl

// The number is always among the terms, so a key still without one should not be used to select a
// registration.
std::vector<Termine> ChiaveProtocollo::termini() const
{
    return {uguale(QStringLiteral("Tab_Ente"), ente), uguale(QStringLiteral("Tab_TipoProtocollo"), tipo),
            uguale(QStringLiteral("Tab_NumeroProtocollo"), numero)};
}

QString ChiaveProtocollo::condizione(Archivio& a, const QString& tabella) const
{
    return a.piano(tabella).filtro(termini());
}

bool numeroValido(const QString& numero)
{
    if (numero.size() != 11)
        return false;
    for (const QChar c : numero) {
        // isDigit also accepts digits of other scripts; the second test leaves only 0 to 9. With a
        // fixed length, text order is then number order.
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    return true;
}

ChiaveProtocollo leggiChiave(const QString& filtro, bool conNumero)
{
    const auto termini = analizzaCondizione(filtro, QStringLiteral("Tab_Protocollo"));
    if (!termini)
        registrazione_impl::chiaveErrata();
    ChiaveProtocollo k;
    bool ente = false, tipo = false, numero = false;
    for (const Termine& t : *termini) {
        // Only text literals pass: Tab_Ente=1 without quotes is refused.
        if (t.operatore != QLatin1String("=") || t.tipo != Termine::Tipo::Testo)
            registrazione_impl::chiaveErrata();
        const auto colonna = [&](const char* nome) { return t.colonna.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0; };
        // The flags make a repeated column fall through to the refusal. A missing one stays empty
        // and is caught by the final check.
        if (colonna("Tab_Ente") && !ente) {
            k.ente = t.valore;
            ente = true;
        } else if (colonna("Tab_TipoProtocollo") && !tipo) {
            k.tipo = t.valore;
            tipo = true;
        } else if (colonna("Tab_NumeroProtocollo") && !numero) {
            k.numero = t.valore;
            numero = true;
        } else {
            registrazione_impl::chiaveErrata();
        }
    }
    return registrazione_impl::controllata(k, conNumero);
}

ChiaveProtocollo chiaveDa(const QString& ente, const QString& tipo, const QString& numero)
{
    // The number is trimmed here because the shared check does not trim it.
    return registrazione_impl::controllata({ente, tipo, numero.trimmed()}, true);
}

StatoProtocollo leggiProtocollo(Archivio& a, const ChiaveProtocollo& chiave)
{
    const Variant r = a.primaRiga(QStringLiteral("SELECT Tab_StatoProtocollo, Tab_Stampato, Tab_Intestatario "
                                                 "FROM Tab_Protocollo WHERE ")
                                  + chiave.condizione(a, QStringLiteral("Tab_Protocollo")));
    if (!r.isArray())
        rifiuta(QStringLiteral("Il protocollo N. ") + chiave.numero + QStringLiteral(" (") + chiave.tipo
                + QStringLiteral(") non esiste in archivio"));
    return {r.at(0).text().trimmed().toUpper(), r.at(1).text().trimmed().toUpper(), r.at(2)};
}

void richiediAttivo(const StatoProtocollo& s, const ChiaveProtocollo& chiave)
{
    // Any state other than "C" passes, a blank one included.
    if (s.stato == QLatin1String("C"))
        rifiuta(QStringLiteral("Il protocollo N. ") + chiave.numero + QStringLiteral(" (") + chiave.tipo
                + QStringLiteral(") è stato cancellato"));
}

QString movimentoLibero(Archivio& a, const ChiaveProtocollo& k, const QString& chiave)
{
    QString scelta = chiave;
    // With 101530 and 101531 taken on the same day, the result is 101532.
    while (registrazione_impl::movimentoPresente(a, k, scelta))
        scelta = registrazione_impl::secondoDopo(scelta);
    return scelta;
}

QString movimentoInCoda(Archivio& a, const ChiaveProtocollo& k, const QString& chiave)
{
    // Fourteen-digit keys sort as text in time order, so Max gives the latest. If that is
    // 20240510101530, a request for 20240510101500 gets 20240510101531, while one for
    // 20240510101545 is kept.
    const QString ultimo = a.valore(QStringLiteral("SELECT Max(Tab_DataSerialeMov) FROM Tab_Iter_Documento WHERE ")
                                    + k.condizione(a, QStringLiteral("Tab_Iter_Documento")))
                               .text()
                               .trimmed();
    // A latest key written by other hands (not fourteen digits) orders nothing.
    return movimentoLibero(a, k,
                           chiaveMovimentoValida(ultimo) && ultimo >= chiave ? registrazione_impl::secondoDopo(ultimo)
                                                                             : chiave);
}

Variant elemento(const Variant& params, int i)
{
    // Lets callers read optional elements, such as the dossier list, from a shorter request.
    if (!params.isArray() || params.dimensions() != 1 || i < params.lbound() || i > params.ubound())
        return {};
    return params.at(i);
}

} // namespace velmo::servers::protocollo
