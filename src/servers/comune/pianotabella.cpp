/*
 * Builds the INSERT, UPDATE and DELETE statements for one table from names, values and filters
 * that come with a request. Field arrays pass through campi() and filters through filtro(), and
 * both look each column up with colonna(), which gives the table's spelling or refuses. Refusals
 * are thrown as Rifiuto for the caller to turn into a reply. Only leggi() touches the database;
 * the statements are returned and not run.
 */
#include "servers/comune/pianotabella.h"

#include "core/istruzioni.h"
#include "servers/letture/letture.h"

#include <QRegularExpression>

namespace velmo::servers {

// The first character may not be a digit, and an empty name does not match.
bool nomeSemplice(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(nome).hasMatch();
}

bool nomeVuoto(const Variant& nome)
{
    return nome.isEmpty() || nome.isNull() || (nome.isString() && nome.text().isEmpty());
}

QString testoSQL(const QString& testo)
{
    return QLatin1Char('\'') + QString(testo).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The table name is taken as it is and later joined into statement text. leggi() tests it with
// nomeSemplice first, and code that calls this constructor directly must do the same.
PianoTabella::PianoTabella(const QString& tabella, QStringList colonne) : tabella_(tabella), colonne_(std::move(colonne))
{
    perNome_.reserve(size_t(colonne_.size()));
    for (qsizetype i = 0; i < colonne_.size(); ++i)
        perNome_.emplace(colonne_.at(i), i); // the first of a name stays
}

// Names the comparison holds equal must hash equal, or find() would miss them. "Id" and "ID" both
// fold to 105 and 100, giving 105 * 131 + 100 = 13855.
size_t PianoTabella::SenzaMaiuscole::operator()(const QString& nome) const
{
    // Each character folded as the comparison folds it, surrogate pairs as one.
    size_t h = 0;
    const qsizetype n = nome.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = nome.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && nome.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), nome.at(++i).unicode());
        h = h * 131 + QChar::toCaseFolded(c);
    }
    return h;
}

PianoTabella PianoTabella::leggi(jet::Database& db, const QString& tabella)
{
    if (!nomeSemplice(tabella))
        throw Rifiuto{TabellaInesistente, QStringLiteral("Tabella ") + tabella + QStringLiteral(" inesistente")};
    QStringList colonne;
    try {
        // The condition is false for every row, so the recordset brings the fields without any
        // data.
        auto rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" WHERE 1=0"),
                                   jet::RecordsetType::Snapshot);
        for (int i = 0; i < rs->fieldCount(); ++i)
            colonne << rs->fields(i).name();
        rs->close();
    } catch (const RuntimeError& e) {
        // Only the missing table becomes a refusal; other engine errors go on to the caller
        // unchanged.
        if (e.number() == TabellaInesistente)
            throw Rifiuto{TabellaInesistente, QStringLiteral("Tabella ") + tabella + QStringLiteral(" inesistente")};
        throw;
    }
    return PianoTabella(tabella, colonne);
}

QString PianoTabella::colonna(const QString& nome) const
{
    if (const auto i = perNome_.find(nome); i != perNome_.end())
        return colonne_.at(i->second);
    throw Rifiuto{CampoInesistente,
                  QStringLiteral("Campo ") + nome + QStringLiteral(" inesistente nella tabella ") + tabella_};
}

QString PianoTabella::filtro(const QString& testo) const
{
    QString motivo;
    auto termini = analizzaCondizione(testo, tabella_, &motivo);
    if (!termini)
        throw Rifiuto{CondizioneErrata, QStringLiteral("Condizione non valida (") + motivo + QStringLiteral("): ")
                                            + testo};
    return filtro(std::move(*termini));
}

// Takes the terms by value because it rewrites their columns before they are written out.
QString PianoTabella::filtro(std::vector<Termine> termini) const
{
    // A text no column can hold is refused by name here too, as a write refuses it: in the
    // statement it would only meet an engine error.
    const auto ammesso = [](const Termine& t) {
        if (t.tipo != Termine::Tipo::Testo)
            return;
        if (const core::CarattereErrato c = core::carattereErrato(t.valore); c != core::CarattereErrato::Nessuno)
            throw Rifiuto{1, core::messaggioCarattereErrato(t.colonna, c)};
    };
    for (Termine& t : termini) {
        t.colonna = colonna(t.colonna);
        ammesso(t);
        // The choices of a group share its column, so the name found once is copied to each:
        // scriviCondizione uses the group's name in an IN list but each choice's own in an OR
        // chain.
        for (Termine& a : t.alternative) {
            a.colonna = t.colonna;
            ammesso(a);
        }
    }
    return scriviCondizione(termini);
}

Variant PianoTabella::campi(const Variant& campi, int ultima) const
{
    // The second dimension must reach both index 0, the name, and index 1, the value.
    if (campi.dimensions() != 2 || campi.lbound(2) > 0 || campi.ubound(2) < 1)
        throw Rifiuto{ParametriErrati, QStringLiteral("Elenco dei campi non valido per la tabella ") + tabella_};
    Variant out = campi;
    // Rows without a name are passed over, and rows after ultima keep their name unchecked.
    for (int i = campi.lbound(1); i <= ultima; ++i) {
        if (!nomeVuoto(campi.at(i, 0)))
            out(i, 0) = colonna(campi.at(i, 0).text());
    }
    return out;
}

core::Istruzione PianoTabella::insert(const Variant& campiRiga) const
{
    const Variant c = campi(campiRiga, campiRiga.ubound(1));
    core::CampoErrato errato;
    // An empty result means a value was refused; errato then tells the message which field it was.
    auto s = core::istruzioneInsert(tabella_, c, &errato);
    if (!s)
        throw Rifiuto{1, core::messaggioCampoErrato(QStringLiteral("Insert_Sql"), c, errato)};
    return std::move(*s);
}

core::Istruzione PianoTabella::update(const Variant& campiRiga, const QString& condizione) const
{
    return updateFiltrato(campiRiga, filtro(condizione));
}

core::Istruzione PianoTabella::update(const Variant& campiRiga, std::vector<Termine> termini) const
{
    return updateFiltrato(campiRiga, filtro(std::move(termini)));
}

// Both update() forms end here with the filter already written.
core::Istruzione PianoTabella::updateFiltrato(const Variant& campiRiga, const QString& filtroScritto) const
{
    // The last row is left out of the lookup: with rows 0 to 3 only the names in 0 to 2 are
    // checked, so whatever stands in the spare one is not refused.
    const Variant c = campi(campiRiga, campiRiga.ubound(1) - 1);
    core::CampoErrato errato;
    auto s = core::istruzioneUpdate(tabella_, c, filtroScritto, &errato);
    if (!s)
        throw Rifiuto{1, core::messaggioCampoErrato(QStringLiteral("Update_SQL"), c, errato)};
    return std::move(*s);
}

// A blank condition is refused by filtro(), so no DELETE is built without a filter text.
QString PianoTabella::cancella(const QString& condizione) const
{
    return QStringLiteral("DELETE FROM ") + tabella_ + QStringLiteral(" WHERE ") + filtro(condizione)
        + QLatin1Char(';');
}

} // namespace velmo::servers
