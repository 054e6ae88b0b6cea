#include "istruzioni.h"

#include "core/gestionedb.h"
#include "core/scrittori.h"
#include "platform/variant/vb.h"

namespace velmo::core {

namespace istruzioni_impl {

// Every statement fails on error and needs no local query processing.
constexpr int OpzioniEsecuzione = jet::option::FailOnError | jet::option::SQLPassThrough;

Variant esitoVuoto()
{
    return esitoRoutine(Variant::integer(0), QString());
}

QString numeroSQL(const Variant& v)
{
    return vb::CStr(v).replace(regional().decimalSeparator, QLatin1Char('.'));
}

// A date-looking text goes into the statement as typed, between "#": accept only the
// characters a date or time is written with.
bool testoDataSicuro(const QString& testo)
{
    for (const QChar c : testo) {
        if (!(c.isDigit() || c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('-')
              || c == QLatin1Char('.') || c == QLatin1Char(':') || QStringLiteral("APMapm").contains(c)))
            return false;
    }
    return true;
}

bool nomeVuoto(const Variant& nome)
{
    return nome.isEmpty() || nome.isNull() || (nome.isString() && nome.text().isEmpty());
}

// Builds the two lists of a statement; rows first..last of the field array.
std::optional<std::pair<QStringList, QStringList>> elenchi(const Variant& campi, int ultima, int* rigaErrata)
{
    std::pair<QStringList, QStringList> out;
    for (int i = campi.lbound(1); i <= ultima; ++i) {
        const Variant& nome = campi.at(i, 0);
        if (nomeVuoto(nome))
            continue;
        const auto valore = valoreSQL(campi.at(i, 1));
        if (!valore) {
            if (rigaErrata)
                *rigaErrata = i;
            return std::nullopt;
        }
        out.first << nome.text();
        out.second << *valore;
    }
    return out;
}

Variant esegui(const jet::DatabasePtr& db, const QString& istruzione, bool tracciaIstruzione)
{
    const EsitoDB e = GestioneDB(12, db, istruzione, OpzioniEsecuzione);
    if (e.Esito)
        return esitoVuoto();
    TracciaErrore(tracciaIstruzione ? e.MsgErrore + QStringLiteral(" Errore ExecuteSQL :") + istruzione : e.MsgErrore);
    return esitoRoutine(Variant::lng(e.CodErrore), e.MsgErrore);
}

Variant tipoErrato(const QString& builder, const Variant& campi, int riga)
{
    const QString dettaglio = QString::number(campi.at(riga, 1).varType()) + QLatin1Char(' ')
        + campi.at(riga, 0).text();
    TracciaErrore(QStringLiteral("Tipo Dato errato ") + dettaglio);
    return esitoRoutine(Variant::integer(1), builder + QStringLiteral(":Tipo Dato errato ") + dettaglio);
}

} // namespace istruzioni_impl

Variant esitoRoutine(const Variant& stato, const QString& messaggio, int ultimo)
{
    Variant r = Variant::array1(0, ultimo);
    r(0) = stato;
    r(1) = messaggio;
    return r;
}

bool SembraData(const Variant& valore)
{
    if (valore.isNull() || valore.isArray())
        return false;
    const QString t = valore.text();
    if (t.size() < 6)
        return false;
    const QChar a = t.at(2), b = t.at(5);
    return a == b
        && (a == QLatin1Char('/') || a == QLatin1Char('-') || a == QLatin1Char('.') || a == QLatin1Char(':'));
}

QString TestoLetterale(const QString& testo)
{
    QString out = testo;
    return out.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString RaddoppiaApici(const QString& testo)
{
    QString out;
    out.reserve(testo.size() + 8);
    for (const QChar c : testo) {
        if (c == QLatin1Char('\'')) {
            if (!out.isEmpty())
                out += QStringLiteral("''");
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<QString> valoreSQL(const Variant& v)
{
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
        return QStringLiteral("Null");
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Byte:
        return istruzioni_impl::numeroSQL(v);
    case VarType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Date: {
        const QDateTime dt = v.toDateTime();
        const bool soloOra = std::trunc(v.toOleDate()) == 0.0 && dt.time() != QTime(0, 0);
        if (soloOra)
            return QLatin1Char('#') + vb::oraHHNNSS(dt) + QLatin1Char('#');
        if (dt.time() == QTime(0, 0))
            return QLatin1Char('#') + vb::dataMMGGAAAA(dt) + QLatin1Char('#');
        return QLatin1Char('#') + vb::dataMMGGAAAA(dt) + QLatin1Char(' ') + vb::oraHHNNSS(dt) + QLatin1Char('#');
    }
    case VarType::String: {
        const QString t = v.text();
        if (vb::IsDate(v) && SembraData(v) && istruzioni_impl::testoDataSicuro(t))
            return QLatin1Char('#') + t + QLatin1Char('#');
        return QLatin1Char('\'') + RaddoppiaApici(t) + QLatin1Char('\'');
    }
    case VarType::Decimal: {
        const QString n = istruzioni_impl::numeroSQL(v);
        return v.toDouble() < 0 ? n : QLatin1Char(' ') + n;
    }
    default:
        return std::nullopt;
    }
}

std::optional<QString> istruzioneUpdate(const QString& tabella, const Variant& campi,
                                        const QString& condizione, int* rigaErrata)
{
    QStringList assegnazioni;
    if (campi.isArray()) {
        const auto e = istruzioni_impl::elenchi(campi, campi.ubound(1) - 1, rigaErrata);
        if (!e)
            return std::nullopt;
        for (qsizetype i = 0; i < e->first.size(); ++i)
            assegnazioni << e->first.at(i) + QStringLiteral(" = ") + e->second.at(i);
    }
    return QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET ") + assegnazioni.join(QLatin1Char(','))
        + QStringLiteral(" WHERE ") + condizione;
}

std::optional<QString> istruzioneInsert(const QString& tabella, const Variant& campi, int* rigaErrata)
{
    std::pair<QStringList, QStringList> e;
    if (campi.isArray()) {
        auto r = istruzioni_impl::elenchi(campi, campi.ubound(1), rigaErrata);
        if (!r)
            return std::nullopt;
        e = std::move(*r);
    }
    return QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" ( ") + e.first.join(QLatin1Char(','))
        + QStringLiteral(") VALUES (") + e.second.join(QLatin1Char(',')) + QStringLiteral(");");
}

Variant Update_SQL(const jet::DatabasePtr& db, const QString& tabella, const Variant& campi,
                   const QString& condizione)
{
    if (!campi.isArray())
        return istruzioni_impl::esitoVuoto();
    int riga = -1;
    const auto istruzione = istruzioneUpdate(tabella, campi, condizione, &riga);
    if (!istruzione)
        return istruzioni_impl::tipoErrato(QStringLiteral("Update_SQL"), campi, riga);
    return istruzioni_impl::esegui(db, *istruzione, true);
}

Variant Insert_Sql(const jet::DatabasePtr& db, const QString& tabella, const Variant& campi)
{
    if (!campi.isArray())
        return istruzioni_impl::esitoVuoto();
    int riga = -1;
    const auto istruzione = istruzioneInsert(tabella, campi, &riga);
    if (!istruzione)
        return istruzioni_impl::tipoErrato(QStringLiteral("Insert_Sql"), campi, riga);
    return istruzioni_impl::esegui(db, *istruzione, true);
}

Variant Delete_SQL(const jet::DatabasePtr& db, const QString& tabella, const QString& condizione)
{
    return istruzioni_impl::esegui(db, QStringLiteral("DELETE FROM ") + tabella + QStringLiteral(" WHERE ")
                                       + condizione + QLatin1Char(';'),
                                   false);
}

} // namespace velmo::core
