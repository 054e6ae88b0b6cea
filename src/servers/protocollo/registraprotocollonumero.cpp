// Code 110: a registration under a past number and date given by the client (recovery of
// registrations made outside the system). The number must be free in the area, whatever
// its type or state, and lie strictly between the highest number dated before the given
// day and the lowest dated after its start; both checks are made here, inside the call's
// write transaction, since another workstation may take the number meanwhile.
// The area's counter is never moved.

#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "platform/variant/vb.h"

namespace velmo::servers::protocollo {

namespace numero_impl {

// Assigned here from the key and the state, never taken from the record.
const QStringList Chiave = {QStringLiteral("Tab_Ente"), QStringLiteral("Tab_TipoProtocollo"),
                            QStringLiteral("Tab_NumeroProtocollo"), QStringLiteral("Tab_StatoProtocollo")};

QString quotato(const QString& testo)
{
    QString t = testo;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

// A date the client writes month first ("mm/dd/yyyy"), or a Date value.
QDate giorno(const Variant& v)
{
    if (v.isDateType())
        return v.toDateTime().date();
    const QString t = v.text().trimmed();
    for (const char* forma : {"MM/dd/yyyy", "M/d/yyyy", "MM/dd/yyyy HH:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(forma));
        if (d.isValid())
            return d.date();
    }
    return {};
}

} // namespace numero_impl

Variant RegistraProtocolloNumero(Archivio& a, const Variant& params)
{
    using namespace numero_impl;
    if (elemento(params, 0).text().trimmed().toUpper() != QLatin1String("A"))
        rifiuta(QStringLiteral("Operazione di registrazione non prevista: ") + elemento(params, 0).text());
    ChiaveProtocollo k = leggiChiave(elemento(params, 1).text(), false);
    Campi c;
    c.daRichiesta(elemento(params, 2), Chiave);
    Campi numeroInviato;
    numeroInviato.daRichiesta(elemento(params, 2));
    k.numero = numeroInviato.valore(QStringLiteral("Tab_NumeroProtocollo")).text().trimmed();
    if (!numeroValido(k.numero))
        rifiuta(QStringLiteral("Il numero di protocollo deve essere di 11 cifre: anno e sette cifre"));
    const QDate data = giorno(c.valore(QStringLiteral("Tab_DataProtocollo")));
    if (!data.isValid())
        rifiuta(QStringLiteral("Data del protocollo mancante o non valida"));
    const QString anno = k.numero.left(4);
    if (data.year() != anno.toInt())
        rifiuta(QStringLiteral("La data del protocollo non è dell'anno ") + anno);

    const QString registro = c.valore(QStringLiteral("Tab_RegistroTemporaneo")).text();
    const QString temporaneo = c.valore(QStringLiteral("Tab_ProtocolloTemporaneo")).text();
    if (const auto t = giaTrascritta(a, k.ente, registro, temporaneo))
        return rifiutoTrascritta(*t, registro, temporaneo);

    const QString ente = quotato(k.ente);
    const QString numero = quotato(k.numero);
    if (a.valore(QStringLiteral("SELECT Tab_NumeroProtocollo FROM Tab_Protocollo WHERE Tab_Ente = ") + ente
                 + QStringLiteral(" AND Tab_NumeroProtocollo = ") + numero)
            .isString())
        rifiuta(QStringLiteral("Il numero di protocollo ") + k.numero + QStringLiteral(" è già utilizzato"));
    // The bounds as the recovery window reads them: the highest number dated before the
    // day, the lowest dated after its start. Nothing dated after it: the number would not
    // be a past one.
    const QString dellArea = QStringLiteral(" FROM Tab_Protocollo WHERE Tab_Ente = ") + ente;
    const QString inizio = quotato(data.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    const Variant prima = a.valore(QStringLiteral("SELECT max(Tab_NumeroProtocollo)") + dellArea
                                   + QStringLiteral(" AND Tab_DataProtocollo < ") + inizio);
    const Variant dopo = a.valore(QStringLiteral("SELECT min(Tab_NumeroProtocollo)") + dellArea
                                  + QStringLiteral(" AND Tab_DataProtocollo > ") + inizio);
    if ((prima.isString() && prima.text() >= k.numero) || !dopo.isString() || dopo.text() <= k.numero)
        rifiuta(QStringLiteral("Il numero di protocollo indicato non ricade nel range di valori utilizzabili per la "
                               "data specificata (")
                + (prima.isString() ? prima.text() : QStringLiteral("-")) + QStringLiteral(" / ")
                + (dopo.isString() ? dopo.text() : QStringLiteral("-")) + u')');

    c(QStringLiteral("Tab_Ente"), k.ente)(QStringLiteral("Tab_TipoProtocollo"), k.tipo)(
        QStringLiteral("Tab_NumeroProtocollo"), k.numero)(QStringLiteral("Tab_DataProtocollo"), Variant(data))(
        QStringLiteral("Tab_StatoProtocollo"), QStringLiteral("A"));
    a.inserisci(QStringLiteral("Tab_Protocollo"), c.matrice());
    if (const auto intestatario = intestatarioDi(c))
        scriviPrincipale(a, k, *intestatario, elemento(params, 3).text());
    scriviFascicoli(a, k, elemento(params, 5));
    return risposta(0, QString());
}

} // namespace velmo::servers::protocollo
