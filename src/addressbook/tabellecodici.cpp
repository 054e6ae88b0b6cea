/*
 * Turns a code table's name and the values typed for it into grid columns, field layouts, write
 * arrays, key filters and usage counts, without opening a window or running a query. tabellaCodici
 * maps the name to an enum value, and the functions that take a table choose by that value. An
 * unknown table gives an empty result from each of them. The field array and the key filter both
 * take their column names from nomi(), so they agree on the key. Typed keys and pasted text pass
 * through one character test, carattereAmmesso.
 */
#include "addressbook/tabellecodici.h"

#include "core/istruzioni.h"
#include "platform/variant/vb.h"

#include <utility>
#include <vector>

namespace velmo::addressbook {

namespace tabellecodici_impl {

// The columns of the writes: code, description, third value, region, operator, date.
struct NomiColonne {
    QString codice;
    QString descrizione;
    QString terzo;   // "" when the table has none
    QString regione; // "" when the table has none
    QString operatore;
    QString data;
};

// Supplies real names for the six known tables only. An unknown table gets six empty strings,
// which would produce broken SQL, so campiCodice and condizioneCodice turn it away before using
// the result.
NomiColonne nomi(TabellaCodici t)
{
    switch (t) {
    case TabellaCodici::TipoDocumento:
    case TabellaCodici::MotivoCancella:
    case TabellaCodici::MotivoRegTemp:
        return {QStringLiteral("Tab_Codice"), QStringLiteral("Tab_Descrizione"), {}, {},
                QStringLiteral("Tab_CodOper"), QStringLiteral("Tab_DatOper")};
    case TabellaCodici::TipoUtenza:
        return {QStringLiteral("Tab_Codice"), QStringLiteral("Tab_Descrizione"), QStringLiteral("Tab_Interno"), {},
                QStringLiteral("Tab_CodOper"), QStringLiteral("Tab_DatOper")};
    case TabellaCodici::Provincie:
        return {QStringLiteral("Prv_Codprov"), QStringLiteral("Prv_Descrizione"), QStringLiteral("Prv_Sigla_Auto"),
                QStringLiteral("Prv_Codreg"), QStringLiteral("Prv_CodOper"), QStringLiteral("Prv_DatOper")};
    case TabellaCodici::Regioni:
        return {QStringLiteral("Reg_Codreg"), QStringLiteral("Reg_Descrizione"), QStringLiteral("Reg_Memo_Regione"), {},
                QStringLiteral("Reg_CodOper"), QStringLiteral("Reg_DatOper")};
    case TabellaCodici::Sconosciuta:
        break;
    }
    return {};
}

// Knows capitals only, so the caller must raise the character first: 'a' is refused here although
// 'A' passes. Accented letters stay refused even as capitals, since À lies outside A to Z.
bool carattereAmmesso(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ';
}

} // namespace tabellecodici_impl

TabellaCodici tabellaCodici(const QString& nome)
{
    // Blanks around the name and its case do not matter: " tab_regioni " still gives Regioni.
    const QString n = nome.trimmed().toUpper();
    if (n == u"TAB_TIPODOCUMENTO")
        return TabellaCodici::TipoDocumento;
    if (n == u"TAB_MOTIVO_CANCELLA")
        return TabellaCodici::MotivoCancella;
    if (n == u"TAB_MOTIVO_REGTEMP")
        return TabellaCodici::MotivoRegTemp;
    if (n == u"TAB_TIPOUTENZA")
        return TabellaCodici::TipoUtenza;
    if (n == u"TAB_PROVINCIE")
        return TabellaCodici::Provincie;
    if (n == u"TAB_REGIONI")
        return TabellaCodici::Regioni;
    return TabellaCodici::Sconosciuta;
}

QList<ColonnaCodici> colonneGriglia(TabellaCodici tabella)
{
    // These two columns lead every known table, so code and description sit at the same positions
    // whichever table is shown.
    const ColonnaCodici codice{QStringLiteral("Codice"), 600};
    const ColonnaCodici descrizione{QStringLiteral("Descrizione"), 3500};
    switch (tabella) {
    case TabellaCodici::TipoDocumento:
    case TabellaCodici::MotivoCancella:
    case TabellaCodici::MotivoRegTemp:
        return {codice, descrizione};
    case TabellaCodici::TipoUtenza:
        return {codice, descrizione, {QStringLiteral("Interno"), 1200}};
    case TabellaCodici::Provincie:
        return {codice, descrizione, {QStringLiteral("Sigla"), 600}, {QStringLiteral("Regione"), 1500}};
    case TabellaCodici::Regioni:
        return {codice, descrizione, {QStringLiteral("Cod. Mnemonico"), 1600}};
    case TabellaCodici::Sconosciuta:
        break;
    }
    return {};
}

// The third value and the region offered here must match the optional columns in nomi(). A field
// shown without a column there would be typed and then left out of the write by campiCodice.
std::optional<LayoutDettaglio> layoutDettaglio(TabellaCodici tabella)
{
    switch (tabella) {
    case TabellaCodici::TipoDocumento:
    case TabellaCodici::MotivoCancella:
    case TabellaCodici::MotivoRegTemp:
        return LayoutDettaglio{3, 100, {}, 0, false};
    case TabellaCodici::TipoUtenza:
        return LayoutDettaglio{3, 60, QStringLiteral("Interno"), 1, false};
    case TabellaCodici::Provincie:
        return LayoutDettaglio{4, 30, QStringLiteral("Sigla"), 2, true};
    case TabellaCodici::Regioni:
        return LayoutDettaglio{4, 30, QStringLiteral("Codice mnemonico"), 2, false};
    case TabellaCodici::Sconosciuta:
        break;
    }
    return std::nullopt;
}

Variant campiCodice(TabellaCodici tabella, const ValoriCodice& valori)
{
    using namespace tabellecodici_impl;
    if (tabella == TabellaCodici::Sconosciuta)
        return Variant();
    const NomiColonne n = nomi(tabella);
    std::vector<std::pair<QString, Variant>> righe = {
        {n.codice, vb::Trim(valori.codice)},
        {n.descrizione, vb::Trim(valori.descrizione)},
    };
    // An empty column name means the table lacks that value, so no row is added and whatever
    // valori holds for it is ignored.
    if (!n.terzo.isEmpty())
        righe.emplace_back(n.terzo, vb::Trim(valori.terzo));
    // The region goes in as a number, not as text, in line with conteggiUso, which compares
    // Prv_Codreg without quotes.
    if (!n.regione.isEmpty())
        righe.emplace_back(n.regione, Variant::lng(valori.regione));
    righe.emplace_back(n.operatore, vb::Trim(valori.operatore));
    righe.emplace_back(n.data, Variant(valori.oggi));

    // One row more than the fields: the writer's spare.
    Variant campi = Variant::array2(0, static_cast<int>(righe.size()), 0, 1);
    // The loop stops before the spare row. A document type has four fields, so rows 0 to 3 are
    // filled and row 4 stays as created; a province has six, so row 6 is the spare.
    for (size_t i = 0; i < righe.size(); ++i) {
        campi(static_cast<int>(i), 0) = righe[i].first;
        campi(static_cast<int>(i), 1) = righe[i].second;
    }
    return campi;
}

QString condizioneCodice(TabellaCodici tabella, const QString& codice)
{
    if (tabella == TabellaCodici::Sconosciuta)
        return {};
    // The filter starts with a blank. For a document type, the code " AB " gives "
    // Tab_Codice='AB'". The code is trimmed just as campiCodice trims it, so the filter finds the
    // row under the value that was written.
    return QStringLiteral(" ") + tabellecodici_impl::nomi(tabella).codice + QStringLiteral("='")
        + core::TestoLetterale(vb::Trim(codice)) + QStringLiteral("'");
}

namespace tabellecodici_impl {

// Only the code is escaped; table and column go into the text as given. That lets contaSenzaSpazi
// pass an expression as the column, giving for instance "WHERE Trim(Ente_Comune) = 'X'", but it
// also means neither may come from typed text.
QString conta(const QString& tabella, const QString& colonna, const QString& codice)
{
    return QStringLiteral("SELECT COUNT(*) FROM ") + tabella + QStringLiteral(" WHERE ") + colonna + QStringLiteral(" = '")
        + core::TestoLetterale(codice) + QStringLiteral("'");
}

// Columns stored as typed may carry trailing blanks.
QString contaSenzaSpazi(const QString& tabella, const QString& colonna, const QString& codice)
{
    return conta(tabella, QStringLiteral("Trim(") + colonna + QStringLiteral(")"), codice);
}

} // namespace tabellecodici_impl

// A COUNT(*) answers with one row even when nothing matches, so the caller has to read the number;
// the mere arrival of a row does not show that the code is in use.
QStringList conteggiUso(TabellaCodici tabella, const QString& codice)
{
    using namespace tabellecodici_impl;
    const QString c = vb::Trim(codice);
    switch (tabella) {
    case TabellaCodici::TipoDocumento:
        return {conta(QStringLiteral("Tab_Protocollo"), QStringLiteral("Tab_Tipologia"), c)};
    case TabellaCodici::MotivoCancella:
        return {conta(QStringLiteral("Tab_Protocollo"), QStringLiteral("Tab_MotivoCancellazione"), c)};
    case TabellaCodici::MotivoRegTemp:
        return {conta(QStringLiteral("Tab_SessioniEmergenza"), QStringLiteral("Tab_Motivo"), c)};
    case TabellaCodici::TipoUtenza:
        return {conta(QStringLiteral("Tab_Rubrica"), QStringLiteral("Tab_TipoUtenza"), c)};
    case TabellaCodici::Provincie:
        // Municipalities name their province by its abbreviation.
        return {QStringLiteral("SELECT COUNT(*) FROM Tab_Comuni INNER JOIN Tab_Provincie ON "
                               "Tab_Comuni.com_codprov = Tab_Provincie.Prv_Sigla_Auto WHERE Tab_Provincie.Prv_Codprov = '")
                + core::TestoLetterale(c) + QStringLiteral("'")};
    // The same code is compared in two ways. "012" is looked up as the number 12 among the
    // provinces, where it needs no quotes, and as the text '012' in Tab_Enti.
    case TabellaCodici::Regioni:
        // Provinces keep the region's numeric value (the value the region list gives).
        return {QStringLiteral("SELECT COUNT(*) FROM Tab_Provincie WHERE Prv_Codreg = ")
                    + QString::number(static_cast<qint64>(vb::Val(c))),
                contaSenzaSpazi(QStringLiteral("Tab_Enti"), QStringLiteral("Ente_Codice_Regione"), c)};
    case TabellaCodici::Sconosciuta:
        break;
    }
    return {};
}

QStringList conteggiUsoComune(const QString& codice)
{
    using namespace tabellecodici_impl;
    const QString c = vb::Trim(codice);
    // The typed code is trimmed once above and each column is trimmed inside its statement, so
    // blanks on either side cannot hide a match.
    return {contaSenzaSpazi(QStringLiteral("Tab_Rubrica"), QStringLiteral("Tab_ComuneUbicazione"), c),
            contaSenzaSpazi(QStringLiteral("Tab_Enti"), QStringLiteral("Ente_Comune"), c),
            contaSenzaSpazi(QStringLiteral("Tab_Dipartimenti"), QStringLiteral("Dipa_Comune"), c),
            contaSenzaSpazi(QStringLiteral("Tab_Uffici"), QStringLiteral("Tab_Comune"), c)};
}

int tastoCodice(int keyAscii)
{
    constexpr int Backspace = 8;
    constexpr int Copia = 3;
    constexpr int Incolla = 22;
    constexpr int Taglia = 24;
    // Tested before the character rule, which would drop these control codes because none of them
    // is a letter, a digit or a blank.
    if (keyAscii == Backspace || keyAscii == Copia || keyAscii == Incolla || keyAscii == Taglia)
        return keyAscii;
    // A QChar holds 16 bits, so a larger value would not fit and is dropped before the conversion.
    if (keyAscii <= 0 || keyAscii > 0xFFFF)
        return 0;
    const QChar maiuscola = QChar(keyAscii).toUpper();
    // For example, 98 ('b') becomes 66 ('B'), while 45 ('-') becomes 0.
    return tabellecodici_impl::carattereAmmesso(maiuscola) ? maiuscola.unicode() : 0;
}

// Refused characters are left out without a substitute, so "ab-1 c" becomes "AB1 C". Blanks at the
// ends survive here and are removed only when campiCodice or condizioneCodice trims the text.
QString testoCodice(const QString& testo)
{
    QString out;
    out.reserve(testo.size());
    for (const QChar c : testo) {
        const QChar maiuscola = c.toUpper();
        if (tabellecodici_impl::carattereAmmesso(maiuscola))
            out += maiuscola;
    }
    return out;
}

} // namespace velmo::addressbook
