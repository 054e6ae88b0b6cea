// Code 502: the monthly general register of an area and period, its rows ready for the
// report: one row per registration, fourteen texts (see serverprotocollo.h), the rows
// along the first dimension. A period without registrations answers the status "1111".

#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "platform/variant/vb.h"
#include "servers/letture/letture.h"

namespace velmo::servers::protocollo {

namespace registromensile_impl {

// Turns one query over the registrations of an area into the table of texts for the report. The
// two days are checked first; then the rows, which arrive columns first, are turned round while
// small helpers make each value a text. Sixteen columns are read and fourteen given, since title,
// category and class become one.
constexpr int Colonne = 14;

// A day of the request: "mm/dd/yyyy", or a date value.
QDate giorno(const Variant& v)
{
    if (v.isDateType())
        return vb::CDate(v).date();
    const QDate d = QDate::fromString(v.text().trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!d.isValid())
        throw Rifiuto{ParametriErrati, QStringLiteral("Periodo del registro non valido: ") + v.text()};
    return d;
}

QString letterale(const QDate& d)
{
    // Month first between hash marks, as the engine's SQL reads a date: 3 May 2024 gives
    // #05/03/2024#, whereas dataBreve gives the report 03/05/2024.
    return QLatin1Char('#') + d.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('#');
}

QString testo(const Variant& v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.text();
}

QString dataBreve(const Variant& v)
{
    if (v.isNull() || v.isEmpty() || !vb::IsDate(v))
        return QString();
    return vb::CDate(v).date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString classifica(const Variant& titolo, const Variant& categoria, const Variant& classe)
{
    // Blank levels are left out along with their dot, so title 1, no category and class 3 read
    // "1.3": the position of a part does not tell its level.
    QStringList parti;
    for (const Variant& v : {titolo, categoria, classe})
        if (!testo(v).trimmed().isEmpty())
            parti << testo(v).trimmed();
    return parti.join(QLatin1Char('.'));
}

} // namespace registromensile_impl

Variant LeggiRegistroMensile(Archivio& a, const Variant& params)
{
    using namespace registromensile_impl;
    const QDate dal = giorno(elemento(params, 1));
    const QDate al = giorno(elemento(params, 2));
    const QString ente = elemento(params, 3).text();
    // The upper bound is the day after the last one, compared with less-than, so a value with a
    // time of day on the last day still counts: an end of 01/31/2024 becomes < #02/01/2024#. The
    // left join keeps registrations whose correspondent is not in the address book. The order of
    // the columns here is the one campo counts in below.
    const Variant r = a.righe(
        QStringLiteral("SELECT P.Tab_TipoProtocollo, P.Tab_NumeroProtocollo, P.Tab_DataProtocollo, P.Tab_OraProtocollo, "
                       "P.Tab_DataRicezione, R.Tab_Denominazione, P.Tab_Oggetto, P.Tab_Tipologia, P.Tab_SedeRicezione, "
                       "P.Tab_UfficioRegistrazione, P.Tab_SoggPrivacy, P.Tab_Titolo, P.Tab_Categoria, P.Tab_Classe, "
                       "P.Tab_StatoProtocollo, P.Tab_NumeroDocumenti "
                       "FROM Tab_Protocollo AS P LEFT JOIN Tab_Rubrica AS R ON (R.Tab_EnteRubrica = P.Tab_Ente "
                       "AND R.Tab_Identificativo = P.Tab_Intestatario) WHERE P.Tab_Ente = ")
        + testoSQL(ente) + QStringLiteral(" AND P.Tab_DataProtocollo >= ") + letterale(dal)
        + QStringLiteral(" AND P.Tab_DataProtocollo < ") + letterale(al.addDays(1))
        + QStringLiteral(" ORDER BY P.Tab_NumeroProtocollo, P.Tab_TipoProtocollo"));
    if (!r.isArray()) {
        Variant vuota = risposta(0, QStringLiteral("Nessuna registrazione nel periodo"));
        vuota(0) = QStringLiteral("1111");
        return vuota;
    }
    const int c = r.lbound(1);
    const int n = r.ubound(2) - r.lbound(2) + 1;
    Variant righe = Variant::array2(0, n - 1, 0, Colonne - 1);
    for (int i = 0; i < n; ++i) {
        const int j = r.lbound(2) + i;
        auto campo = [&](int k) { return r.at(c + k, j); };
        // Query columns 11 to 13 all go into place 11, so from there the places shift by two:
        // campo(14) lands in 12 and campo(15) in 13.
        const QString valori[Colonne] = {
            testo(campo(0)),
            testo(campo(1)),
            dataBreve(campo(2)),
            testo(campo(3)),
            dataBreve(campo(4)),
            testo(campo(5)),
            testo(campo(6)),
            testo(campo(7)),
            testo(campo(8)),
            testo(campo(9)),
            testo(campo(10)),
            classifica(campo(11), campo(12), campo(13)),
            testo(campo(14)),
            testo(campo(15)),
        };
        for (int k = 0; k < Colonne; ++k)
            righe(i, k) = valori[k];
    }
    return risposta(0, QString(), righe);
}

} // namespace velmo::servers::protocollo
