// Codes 51 and 52: a deadline given to a practice or postponed, and the last postponement
// taken back. The practice's current deadline is the one of its latest assignment
// (movement 4), which both keep in step with the history.

#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "platform/variant/vb.h"
#include "servers/letture/letture.h"

namespace velmo::servers::protocollo {

namespace scadenza_impl {

// Keeps two records of a practice's deadline in agreement: the history table and the completion
// date held on the latest assignment movement. Registering adds a history row and copies its date
// to the assignment; taking back deletes the last postponement and copies the date then in force.
// Both change the history first and the assignment after it. What counts as last is decided by
// ultimaRiga, asked before the deletion and again after it.
const QString Tabella = QStringLiteral("Tab_ProScadenza");

// A date of a request: a date value, or a text in the layout the code gives.
std::optional<QDate> data(const Variant& v, const QString& formato)
{
    if (v.isDateType())
        return vb::CDate(v).date();
    const QDate d = QDate::fromString(v.text().trimmed(), formato);
    // An unreadable date comes back as no value, so the caller can refuse, as RegistraScadenza
    // does, or try another source, as CancellaRinvio does.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString letterale(const QDate& d)
{
    return QLatin1Char('#') + d.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('#');
}

QString filtroPratica(const QString& ente, const QString& numero)
{
    // The type is not part of this filter, so registrations of different types with the same
    // number share one history.
    return QStringLiteral("Tab_Ente = ") + testoSQL(ente) + QStringLiteral(" AND Tab_Protocollo = ")
        + testoSQL(numero);
}

// The deadline of the latest assignment of each type of the number becomes `d`.
void impostaScadenzaCorrente(Archivio& a, const QString& ente, const QString& numero, const QDate& d)
{
    // The latest movement is the one with the greatest key: keys are texts of date and time at
    // fixed width, so text order is time order, and 20240131235959 comes before 20240201000000.
    const Variant ultime = a.righe(
        QStringLiteral("SELECT Tab_TipoProtocollo, Max(Tab_DataSerialeMov) FROM Tab_Iter_Documento WHERE Tab_Ente = ")
        + testoSQL(ente) + QStringLiteral(" AND Tab_NumeroProtocollo = ") + testoSQL(numero)
        + QStringLiteral(" AND Tab_TipoMovimento = 4 GROUP BY Tab_TipoProtocollo"));
    if (!ultime.isArray())
        return;
    for (int j = ultime.lbound(2); j <= ultime.ubound(2); ++j) {
        a.esegui(QStringLiteral("UPDATE Tab_Iter_Documento SET Tab_DataEvasione = ") + letterale(d)
                 + QStringLiteral(" WHERE Tab_Ente = ") + testoSQL(ente) + QStringLiteral(" AND Tab_TipoProtocollo = ")
                 + testoSQL(ultime.at(ultime.lbound(1), j).text()) + QStringLiteral(" AND Tab_NumeroProtocollo = ")
                 + testoSQL(numero) + QStringLiteral(" AND Tab_DataSerialeMov = ")
                 + testoSQL(ultime.at(ultime.lbound(1) + 1, j).text()) + QStringLiteral(" AND Tab_TipoMovimento = 4"));
    }
}

// The row the history lists last: postponements after the first deadline, by deadline.
Variant ultimaRiga(Archivio& a, const QString& ente, const QString& numero)
{
    // The flag sorts first, so a postponement is picked over a first deadline even when its date
    // is earlier: flag 1 on 31 May wins over flag 0 on 30 June. With equal flag and date the
    // higher progressive wins.
    return a.primaRiga(QStringLiteral("SELECT TOP 1 Tab_ProgrScadenze, Tab_flagRinvio, Tab_DataScadenza FROM ")
                       + Tabella + QStringLiteral(" WHERE ") + filtroPratica(ente, numero)
                       + QStringLiteral(" ORDER BY Tab_flagRinvio DESC, Tab_DataScadenza DESC, Tab_ProgrScadenze DESC"));
}

} // namespace scadenza_impl

Variant RegistraScadenza(Archivio& a, const Variant& params)
{
    using namespace scadenza_impl;
    Campi c;
    c.daRichiesta(elemento(params, 0), {QStringLiteral("Tab_ProgrScadenze")});
    const QString ente = c.valore(QStringLiteral("Tab_Ente")).text().trimmed();
    const QString numero = c.valore(QStringLiteral("Tab_Protocollo")).text().trimmed();
    if (ente.isEmpty() || !numeroValido(numero))
        rifiuta(QStringLiteral("Protocollo della scadenza non valido: ") + numero);
    const std::optional<QDate> scadenza = data(c.valore(QStringLiteral("Tab_DataScadenza")), QStringLiteral("MM/dd/yyyy"));
    if (!scadenza)
        rifiuta(QStringLiteral("Data di scadenza non valida"));
    const auto rinvio = intero(c.valore(QStringLiteral("Tab_flagRinvio")));
    if (!rinvio || (*rinvio != 0 && *rinvio != 1))
        rifiuta(QStringLiteral("Tipo di operazione sulla scadenza non valido"));
    if (c.valore(QStringLiteral("Tab_Operatore")).text().trimmed().isEmpty())
        rifiuta(QStringLiteral("Operatore della scadenza non indicato"));
    if (a.valore(QStringLiteral("SELECT Count(*) FROM Tab_Protocollo WHERE Tab_Ente = ") + testoSQL(ente)
                 + QStringLiteral(" AND Tab_NumeroProtocollo = ") + testoSQL(numero))
            .number()
        == 0)
        rifiuta(QStringLiteral("Protocollo N. ") + numero + QStringLiteral(" inesistente"));
    // The checked values replace those sent, so the row gets the trimmed area and number, and a
    // month-first date text even when the request brought a date value.
    c(QStringLiteral("Tab_Ente"), ente)(QStringLiteral("Tab_Protocollo"), numero)(
        QStringLiteral("Tab_DataScadenza"), scadenza->toString(QStringLiteral("MM/dd/yyyy")))(
        QStringLiteral("Tab_flagRinvio"), Variant::integer(int16_t(*rinvio)));
    a.inserisci(Tabella, c.matrice());
    impostaScadenzaCorrente(a, ente, numero, *scadenza);
    return risposta(0, QString());
}

Variant CancellaRinvio(Archivio& a, const Variant& params)
{
    using namespace scadenza_impl;
    const QString ente = elemento(params, 0).text().trimmed();
    const QString numero = elemento(params, 1).text().trimmed();
    const auto progressivo = intero(elemento(params, 2));
    if (ente.isEmpty() || !numeroValido(numero) || !progressivo)
        rifiuta(QStringLiteral("Rinvio da cancellare non valido"));
    const Variant ultima = ultimaRiga(a, ente, numero);
    // With postponement 12 to 10 June and 15 to 30 June, 15 is accepted and 12 refused. A first
    // deadline has flag 0 and cannot be taken back here.
    if (!ultima.isArray() || vb::Val(ultima.at(0)) != double(*progressivo) || vb::Val(ultima.at(1)) != 1)
        rifiuta(QStringLiteral("Il rinvio indicato non è l'ultimo registrato per il protocollo N. ") + numero);
    a.esegui(QStringLiteral("DELETE FROM ") + Tabella + QStringLiteral(" WHERE ") + filtroPratica(ente, numero)
             + QStringLiteral(" AND Tab_ProgrScadenze = ") + QString::number(*progressivo));
    // The deadline before the postponement: the one the history now lists last, else the
    // one the client read before it.
    std::optional<QDate> precedente;
    // Must follow the deletion, or it would find the row being removed. In the example above, row
    // 12 is now last and 10 June goes back to the assignment.
    const Variant resta = ultimaRiga(a, ente, numero);
    if (resta.isArray())
        precedente = data(resta.at(2), QStringLiteral("MM/dd/yyyy"));
    if (!precedente)
        precedente = data(elemento(params, 3), QStringLiteral("dd/MM/yyyy"));
    // With no date from either source the assignment keeps the one it has, and the deletion still
    // stands.
    if (precedente)
        impostaScadenzaCorrente(a, ente, numero, *precedente);
    return risposta(0, QString());
}

} // namespace velmo::servers::protocollo
