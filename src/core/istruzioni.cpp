/*
 * Turns field arrays into UPDATE and INSERT texts with a separate list of bound values, runs them
 * through GestioneDB and folds the outcome into a small result array. Update_SQL and Insert_Sql
 * first have the statement built, and elenchi filters and checks the rows on the way. A refused
 * row ends in campoErrato before the database is touched, while a good statement goes on to
 * esegui, where Delete_SQL enters directly. The text helpers serve callers that must place typed
 * text inside a literal or a LIKE pattern, or reject it beforehand.
 */
#include "istruzioni.h"

#include "core/gestionedb.h"
#include "core/scrittori.h"
#include "platform/variant/vb.h"

#include <tuple>

namespace velmo::core {

namespace istruzioni_impl {

// Every statement fails on error and needs no local query processing.
constexpr int OpzioniEsecuzione = jet::option::FailOnError | jet::option::SQLPassThrough;

Variant esitoVuoto()
{
    return esitoRoutine(Variant::integer(0), QString());
}

bool nomeVuoto(const Variant& nome)
{
    return nome.isEmpty() || nome.isNull() || (nome.isString() && nome.text().isEmpty());
}

// The types a column can hold.
bool scrivibile(const Variant& v)
{
    // Empty and Null pass, so a column can be given no value. A type missing from this list makes
    // elenchi refuse the whole array, not just the one field.
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Byte:
    case VarType::Boolean:
    case VarType::Date:
    case VarType::String:
    case VarType::Decimal:
        return true;
    default:
        return false;
    }
}

// The named rows first..ultima of the field array: names, "?" and values.
std::optional<std::tuple<QStringList, QStringList, std::vector<Variant>>> elenchi(const Variant& campi, int ultima,
                                                                                  CampoErrato* errato)
{
    std::tuple<QStringList, QStringList, std::vector<Variant>> out;
    for (int i = campi.lbound(1); i <= ultima; ++i) {
        const Variant& nome = campi.at(i, 0);
        // The name is tested before the value, so a nameless row is skipped whatever its value
        // holds and cannot cause a refusal.
        if (nomeVuoto(nome))
            continue;
        const Variant& valore = campi.at(i, 1);
        const CarattereErrato c = valore.isString() ? carattereErrato(valore.text()) : CarattereErrato::Nessuno;
        if (!scrivibile(valore) || c != CarattereErrato::Nessuno) {
            // With both flags false the fault lies in the value's type; messaggioCampoErrato
            // relies on this to choose its wording. The first bad row ends the scan, and the lists
            // gathered so far are dropped.
            if (errato)
                *errato = CampoErrato{i, c == CarattereErrato::Nul, c == CarattereErrato::Surrogato};
            return std::nullopt;
        }
        // The three lists grow together, so the nth name, the nth "?" and the nth value belong to
        // the same field. Binding goes by position and depends on it.
        std::get<0>(out) << nome.text();
        std::get<1>(out) << QStringLiteral("?");
        std::get<2>(out).push_back(valore);
    }
    return out;
}

Variant esegui(const jet::DatabasePtr& db, const Istruzione& istruzione, bool tracciaIstruzione)
{
    // A statement without values is run with the fourth argument absent, rather than with an array
    // whose bounds would be 0 to -1.
    const EsitoDB e = istruzione.valori.empty()
        ? GestioneDB(12, db, istruzione.testo, OpzioniEsecuzione)
        : GestioneDB(12, db, istruzione.testo, OpzioniEsecuzione, valoriLegati(istruzione.valori));
    if (e.Esito)
        return esitoVuoto();
    // The logged statement shows "?" in place of the bound values, but its condition appears in
    // full. Delete_SQL passes false, so only the engine's message is logged for it.
    TracciaErrore(tracciaIstruzione ? e.MsgErrore + QStringLiteral(" Errore ExecuteSQL :") + istruzione.testo
                                    : e.MsgErrore);
    return esitoRoutine(Variant::lng(e.CodErrore), e.MsgErrore);
}

Variant campoErrato(const QString& builder, const Variant& campi, const CampoErrato& errato)
{
    const QString messaggio = messaggioCampoErrato(builder, campi, errato);
    // Drops the builder's name and the colon after it, so the log lacks the prefix that the
    // caller's message keeps: for "Insert_Sql" the first 11 characters go. The message must
    // therefore begin with exactly that prefix.
    TracciaErrore(messaggio.mid(builder.size() + 1));
    return esitoRoutine(Variant::integer(1), messaggio);
}

} // namespace istruzioni_impl

Variant esitoRoutine(const Variant& stato, const QString& messaggio, int ultimo)
{
    // Elements 0 and 1 are assigned unconditionally, so ultimo must be at least 1.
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
    // Keeps the reads at positions 2 and 5 inside the text. "12/05/2024" has "/" at both and
    // passes, as does the time "10:20:30"; "2024-05-12" has "2" and "0" there and does not.
    if (t.size() < 6)
        return false;
    const QChar a = t.at(2), b = t.at(5);
    return a == b
        && (a == QLatin1Char('/') || a == QLatin1Char('-') || a == QLatin1Char('.') || a == QLatin1Char(':'));
}

QString RaddoppiaApici(const QString& testo)
{
    QString out = testo;
    return out.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString TestoLetterale(const QString& testo)
{
    return RaddoppiaApici(testo);
}

QString TestoLikeServer(const QString& testo)
{
    QString out;
    out.reserve(testo.size() + 8);
    for (const QChar c : testo) {
        // Each source character is handled once, so the added brackets are not escaped again:
        // 50%_l'a becomes 50[%][_]l''a, and "[" becomes "[[]".
        if (c == QLatin1Char('\''))
            out += QStringLiteral("''");
        else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

Variant valoriLegati(const std::vector<Variant>& valori)
{
    // Element 0 belongs to the first "?", so the order of the list must be kept.
    Variant out = Variant::array1(0, int(valori.size()) - 1);
    for (size_t i = 0; i < valori.size(); ++i)
        out(int(i)) = valori[i];
    return out;
}

CarattereErrato carattereErrato(const QString& testo)
{
    // NUL is looked for first, so a text with both defects is reported as Nul. An empty text has
    // neither.
    if (testo.contains(QChar(0)))
        return CarattereErrato::Nul;
    return testo.isValidUtf16() ? CarattereErrato::Nessuno : CarattereErrato::Surrogato;
}

QString messaggioCarattereErrato(const QString& nome, CarattereErrato c, bool ricerca)
{
    const QString uso = ricerca ? QStringLiteral("cercare") : QStringLiteral("registrare");
    return QStringLiteral("Il campo ") + nome
        + (c == CarattereErrato::Nul ? QStringLiteral(" contiene un carattere nullo (NUL), che non si può ")
                                     : QStringLiteral(" contiene un carattere incompleto (surrogato isolato), che non si può "))
        + uso;
}

RifiutoRicerca rifiutoRicerca(std::initializer_list<TestoCercato> testi)
{
    // The order of the list decides which field is named and focused when several are bad.
    for (const TestoCercato& t : testi)
        if (const CarattereErrato c = carattereErrato(t.testo); c != CarattereErrato::Nessuno)
            return {messaggioCarattereErrato(t.nome, c, true), t.controllo};
    return {};
}

QString messaggioCampoErrato(const QString& builder, const Variant& campi, const CampoErrato& errato)
{
    // Reads the name, and below the value's type number, from the array again, so campi must be
    // the same unchanged array that was refused and errato.riga the row set by elenchi, not its
    // default -1.
    const QString nome = campi.at(errato.riga, 0).text();
    if (errato.nul || errato.surrogato)
        return builder + u':'
            + messaggioCarattereErrato(nome, errato.nul ? CarattereErrato::Nul : CarattereErrato::Surrogato);
    return builder + QStringLiteral(":Tipo Dato errato ") + QString::number(campi.at(errato.riga, 1).varType())
        + QLatin1Char(' ') + nome;
}

std::optional<Istruzione> istruzioneUpdate(const QString& tabella, const Variant& campi,
                                           const QString& condizione, CampoErrato* errato)
{
    Istruzione out;
    QStringList assegnazioni;
    if (campi.isArray()) {
        // With rows 0 to 3 this reads 0, 1 and 2; a field named in row 3 would not reach the
        // statement.
        auto e = istruzioni_impl::elenchi(campi, campi.ubound(1) - 1, errato);
        if (!e)
            return std::nullopt;
        const auto& [nomi, segni, valori] = *e;
        for (qsizetype i = 0; i < nomi.size(); ++i)
            assegnazioni << nomi.at(i) + QStringLiteral(" = ") + segni.at(i);
        out.valori = std::move(std::get<2>(*e));
    }
    // The condition is copied in as text and gets no bound values, so any literal in it must
    // already have its quotes doubled, as RaddoppiaApici does.
    out.testo = QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET ") + assegnazioni.join(QLatin1Char(','))
        + QStringLiteral(" WHERE ") + condizione;
    return out;
}

std::optional<Istruzione> istruzioneInsert(const QString& tabella, const Variant& campi, CampoErrato* errato)
{
    Istruzione out;
    QStringList nomi, segni;
    if (campi.isArray()) {
        // Unlike the UPDATE, the last row is read too, so a spare row stays out of the statement
        // only while its name is blank.
        auto e = istruzioni_impl::elenchi(campi, campi.ubound(1), errato);
        if (!e)
            return std::nullopt;
        nomi = std::get<0>(*e);
        segni = std::get<1>(*e);
        out.valori = std::move(std::get<2>(*e));
    }
    out.testo = QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" ( ") + nomi.join(QLatin1Char(','))
        + QStringLiteral(") VALUES (") + segni.join(QLatin1Char(',')) + QStringLiteral(");");
    return out;
}

Variant Update_SQL(const jet::DatabasePtr& db, const QString& tabella, const Variant& campi,
                   const QString& condizione)
{
    // Without a field array there is nothing to write: the answer is status 0 with no message, and
    // no statement runs.
    if (!campi.isArray())
        return istruzioni_impl::esitoVuoto();
    CampoErrato errato;
    const auto istruzione = istruzioneUpdate(tabella, campi, condizione, &errato);
    if (!istruzione)
        return istruzioni_impl::campoErrato(QStringLiteral("Update_SQL"), campi, errato);
    return istruzioni_impl::esegui(db, *istruzione, true);
}

Variant Insert_Sql(const jet::DatabasePtr& db, const QString& tabella, const Variant& campi)
{
    if (!campi.isArray())
        return istruzioni_impl::esitoVuoto();
    CampoErrato errato;
    const auto istruzione = istruzioneInsert(tabella, campi, &errato);
    if (!istruzione)
        return istruzioni_impl::campoErrato(QStringLiteral("Insert_Sql"), campi, errato);
    return istruzioni_impl::esegui(db, *istruzione, true);
}

Variant Delete_SQL(const jet::DatabasePtr& db, const QString& tabella, const QString& condizione)
{
    return istruzioni_impl::esegui(
        db, Istruzione{QStringLiteral("DELETE FROM ") + tabella + QStringLiteral(" WHERE ") + condizione + QLatin1Char(';'), {}},
        false);
}

} // namespace velmo::core
