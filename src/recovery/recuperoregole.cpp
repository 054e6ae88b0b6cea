/*
 * Turns the values typed in the recovery window into the SQL of its checks and the parameter array
 * of the server request. The functions work on their arguments alone and touch neither window nor
 * database. The caller validates year and sequence first, then joins them into a number of fixed
 * length, which is what lets nelRange compare numbers as text. One DatiRecupero feeds the key
 * filter, the field array and the classification rows, and parametriRecupero puts these together
 * in the order of the request.
 */
#include "recovery/recuperoregole.h"

#include "core/istruzioni.h"
#include "platform/variant/vb.h"

#include <QRegularExpression>

namespace velmo::recovery {

using core::TestoLetterale;

namespace recuperoregole_impl {

// Midnight is added only because the conversion takes a date with a time.
QString mmgg(const QDate& d)
{
    return vb::dataMMGGAAAA(QDateTime(d, QTime(0, 0)));
}

// A typed date as "mm/dd/yyyy"; Null when the box is blank.
Variant dataMeseGiorno(const QString& testo)
{
    if (testo.trimmed().isEmpty())
        return Variant::null();
    return Variant(mmgg(vb::CDate(Variant(testo)).date()));
}

// The text of a sub-item up to its first " - ".
QString codice(const QString& voce)
{
    // "001 - Affari" gives "001"; a text without the separator is kept whole.
    const int p = voce.indexOf(QStringLiteral(" - "));
    return p < 0 ? voce : voce.left(p);
}

} // namespace recuperoregole_impl

using namespace recuperoregole_impl;

bool annoValido(const QString& anno)
{
    static const QRegularExpression quattro(QStringLiteral("^[0-9]{4}$"));
    return quattro.match(anno).hasMatch();
}

bool sequenzaValida(const QString& sequenza)
{
    static const QRegularExpression cifre(QStringLiteral("^[0-9]{1,7}$"));
    // The pattern alone would accept "0000000", so the value is tested too. Seven digits at most
    // always fit an int.
    return cifre.match(sequenza).hasMatch() && sequenza.toInt() > 0;
}

// Year "2003" with sequence "152" or "0152" gives "20030000152". The padding makes every number
// equally long, so text order is also numeric order.
QString numeroRecupero(const QString& anno, const QString& sequenza)
{
    return anno + vb::Format(Variant(vb::Val(sequenza)), QStringLiteral("0000000"));
}

QString istruzioneNumeroLibero(const QString& ente, const QString& numero)
{
    return QStringLiteral("SELECT Tab_NumeroProtocollo From Tab_Protocollo ") + QStringLiteral("WHERE  (Tab_Ente = '")
        + TestoLetterale(ente) + QStringLiteral("') AND (Tab_NumeroProtocollo = '") + TestoLetterale(numero)
        + QStringLiteral("')");
}

QString istruzioneLimiteInferiore(const QString& ente, const QDate& data)
{
    // Strictly before midnight of the given day, so registrations dated that day do not raise the
    // lower limit.
    return QStringLiteral("SELECT Max(Tab_NumeroProtocollo) AS Expr1 From Tab_Protocollo ")
        + QStringLiteral("WHERE (Tab_Ente = '") + TestoLetterale(ente) + QStringLiteral("') AND (Tab_DataProtocollo < ")
        + QStringLiteral("CONVERT(DATETIME, '") + data.toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral(" 00:00:00', 102))");
}

QString istruzioneLimiteSuperiore(const QString& ente, const QDate& data)
{
    // Compared with midnight at the start of the day: a registration of the same day stored with a
    // later time counts as an upper limit, one stored at midnight does not.
    return QStringLiteral("SELECT Min(Tab_NumeroProtocollo) AS Expr1 From Tab_Protocollo ")
        + QStringLiteral("WHERE (Tab_Ente = '") + TestoLetterale(ente) + QStringLiteral("') AND (Tab_DataProtocollo > ")
        + QStringLiteral("CONVERT(DATETIME, '") + data.toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral(" 00:00:00', 102))");
}

bool nelRange(const QString& numero, const QString& inferiore, const QString& superiore)
{
    // Both limits themselves pass; a number already in use is stopped earlier by the free-number
    // check. An empty inferiore refuses nothing, since no text sorts before it, while an empty
    // superiore refuses every number.
    return !(numero < inferiore || numero > superiore);
}

QString condizioneRecupero(const DatiRecupero& d)
{
    // d.tipo is joined without TestoLetterale because Registra_ProtocolloNumero sets it to "E" or
    // "U" itself.
    return QStringLiteral("Tab_Ente='") + TestoLetterale(d.ente) + QStringLiteral("' and Tab_TipoProtocollo='") + d.tipo
        + QStringLiteral("' and Tab_NumeroProtocollo='") + TestoLetterale(d.sequenza) + QStringLiteral("'");
}

// Column 0 holds the field name and column 1 its value. Rows are addressed by fixed position; 18
// to 21 are given neither name nor value.
Variant campiRecupero(const DatiRecupero& d)
{
    Variant c = Variant::array2(0, 32, 0, 1);
    const auto riga = [&c](int r, const char* nome, const Variant& valore) {
        c(r, 0) = QString::fromLatin1(nome);
        c(r, 1) = valore;
    };
    const QString data = mmgg(d.dataProtocollo);
    riga(0, "Tab_TipoProtocollo", d.tipo);
    riga(1, "Tab_NumeroProtocollo", numeroRecupero(d.anno, d.sequenza));
    // The registration date is the typed protocol date, not today; today goes into Tab_DatOper.
    riga(2, "Tab_DataRegistrazione", data);
    riga(3, "Tab_DataProtocollo", data);
    riga(4, "Tab_DataRicezione", dataMeseGiorno(d.dataRicezione));
    riga(5, "Tab_SedeRicezione", d.sede);
    riga(6, "Tab_CodiceOpeReg", d.operatore);
    riga(7, "Tab_UfficioRegistrazione", d.ufficio);
    riga(8, "Tab_Oggetto", d.oggetto);
    riga(9, "Tab_Tipologia", d.tipoDocumento);
    riga(10, "Tab_Intestatario", Variant::lng(vb::CLng(Variant(d.corrispondente))));
    riga(11, "Tab_Annotazioni", d.annotazioni);
    riga(12, "Tab_Categoria", QString());
    riga(13, "Tab_Classe", QString());
    riga(14, "Tab_Titolo", QString());
    riga(15, "Tab_NomeImpronta", QString());
    riga(16, "Tab_RegistroTemporaneo", QString());
    riga(17, "Tab_ProtocolloTemporaneo", QString());
    riga(22, "Tab_StatoProtocollo", QStringLiteral("A"));
    riga(23, "Tab_Ente", d.ente);
    riga(24, "Tab_CodOper", d.operatore);
    riga(25, "Tab_DatOper", mmgg(d.oggi));
    // A blank sender's number is still written as one space, not as an empty text.
    riga(26, "Tab_ProtDocArrivo", d.rifNumero.trimmed() + QLatin1Char(' '));
    riga(27, "Tab_DataProtDocArrivo", dataMeseGiorno(d.rifData));
    riga(28, "Tab_SoggPrivacy", d.privacy == 0 ? QStringLiteral("N") : QStringLiteral("S"));
    // Val turns a blank component into 0.
    riga(29, "Tab_ComponenteUfficio", Variant(vb::Val(d.componente)));
    riga(30, "Tab_OraProtocollo", QStringLiteral("11:00:00"));
    riga(31, "Tab_OraRicezione", d.oraRicezione.trimmed());
    riga(32, "Tab_Stampato", QStringLiteral("N"));
    return c;
}

Variant righeClassificazioneRecupero(const DatiRecupero& d)
{
    const int n = static_cast<int>(d.classificazione.size());
    if (n == 0)
        return Variant();
    Variant righe = Variant::array1(0, n);
    const QString numero = numeroRecupero(d.anno, d.sequenza);
    for (int i = 0; i < n; ++i) {
        const QStringList& voci = d.classificazione.at(static_cast<size_t>(i));
        // A row with fewer than four sub-items yields empty text for the missing ones instead of
        // reading past the list.
        const auto voce = [&voci](int k) { return k < voci.size() ? codice(voci.at(k)) : QString(); };
        Variant r = Variant::array2(0, 10, 0, 1);
        const std::pair<const char*, Variant> campi[] = {
            {"Tab_Ente", d.ente},
            {"Tab_TipoProtocollo", d.tipo},
            {"Tab_NumeroProtocollo", numero},
            {"Tab_titolo", voce(0)},
            {"Tab_categoria", voce(1)},
            {"Tab_classe", voce(2)},
            {"Tab_Codicefascicolo", Variant(vb::Val(voce(3)))},
            {"Tab_Provenienza", QStringLiteral("P")},
            {"Tab_CodOper", d.operatore},
            {"Tab_DatOper", mmgg(d.oggi)},
        };
        // The bound must match the ten entries of campi; the array's last row, 10, stays unset.
        for (int k = 0; k < 10; ++k) {
            r(k, 0) = QString::fromLatin1(campi[k].first);
            r(k, 1) = campi[k].second;
        }
        righe(i) = r;
    }
    return righe;
}

Variant parametriRecupero(const DatiRecupero& d)
{
    Variant p = Variant::array1(0, 6);
    p(0) = QStringLiteral("A");
    p(1) = condizioneRecupero(d);
    p(2) = campiRecupero(d);
    p(3) = d.operatore;
    p(4) = Variant(d.oggi);
    p(5) = righeClassificazioneRecupero(d);
    // "SI" when the operator belongs to the registry's own department.
    p(6) = d.dipartimentoOperatore == d.dipartimentoRegistro ? QStringLiteral("SI") : QStringLiteral("NO");
    return p;
}

} // namespace velmo::recovery
