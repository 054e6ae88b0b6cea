/*
 * Builds the statements, conditions and field arrays through which titles, categories, classes and
 * dossiers are listed, searched, checked, written, switched off and deleted, and checks what is
 * typed for a dossier. Nothing runs here and no state is kept: the functions only return texts and
 * arrays for the caller to send. Livello chooses the table and Genitori brings the parent codes,
 * of which a category needs the title and a class both. Values placed between quotes pass through
 * apici, while dossier codes, compared without quotes, are first reduced to a number by
 * numeroSemplice.
 */
#include "classification/schema.h"

#include "registration/testisql.h"

#include "platform/variant/vb.h"

namespace velmo::classification {

namespace schema_impl {

// Month first, whatever the locale: 5 March 2024 gives "03/05/2024".
QString mmggaaaa(const QDate& d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// A CampiTabella of name and value pairs. The table writer's rewrite leaves the last
// row of the array alone, so the arrays of the table writer end with an empty spare row
// (an insert skips it, having no name): the audit pair is the last pair and must land.
Variant campi(const std::vector<std::pair<QString, Variant>>& righe, int colonne = 2, bool riserva = true)
{
    // With the spare row, eight pairs give rows 0 to 8 and row 8 stays empty; without it they give
    // rows 0 to 7. Columns past the second are left unset.
    const int ultima = static_cast<int>(righe.size()) - (riserva ? 0 : 1);
    Variant c = Variant::array2(0, ultima, 0, colonne - 1);
    for (int i = 0; i < static_cast<int>(righe.size()); ++i) {
        c(i, 0) = righe[i].first;
        c(i, 1) = righe[i].second;
    }
    return c;
}

} // namespace schema_impl

using registration::apici;

// Only the plain letters a to z change; digits, control keys and accented letters pass as they
// are.
int maiuscolaDigitata(int carattere)
{
    if (carattere >= 'a' && carattere <= 'z')
        return carattere - 'a' + 'A';
    return carattere;
}

// Pads to five digits and keeps the last five: 14 gives "00014", but 123456 gives "23456". Longer
// codes therefore lose their leading digits in the text.
QString codiceFascicoloCinque(const Variant& codice)
{
    return vb::Right(QStringLiteral("00000") + numeroSemplice(codice.text()), 5);
}

// The fixed layout, five digits and then " - ", is what codiceDaVoce and descrizioneDaVoce count
// on: "00014 - Contratti".
QString voceFascicolo(const Variant& codice, const QString& descrizione)
{
    return codiceFascicoloCinque(codice) + QStringLiteral(" - ") + descrizione;
}

// Reads the five digits back without their zeros: "00014 - Contratti" gives "14". It cannot
// recover a code longer than five digits.
QString codiceDaVoce(const QString& voce)
{
    return numeroSemplice(vb::Left(voce, 5));
}

// Restores codes of more than five digits. With codiceIntero 123456 and an entry starting "23456",
// the whole code is returned. If the five digits differ, the number belongs to another entry and
// the entry's own digits are used; zero or less is ignored.
QString codiceDaVoce(const QString& voce, int codiceIntero)
{
    if (codiceIntero > 0 && codiceFascicoloCinque(Variant(codiceIntero)) == vb::Left(voce, 5))
        return QString::number(codiceIntero);
    return codiceDaVoce(voce);
}

// Positions count from 1: five digits and three separator characters take 1 to 8, so the
// description starts at 9.
QString descrizioneDaVoce(const QString& voce)
{
    return vb::Mid(voce, 9);
}

// The result can go into a statement without quotes because it is made anew from a number. Leading
// zeros go, text without a number gives "0", and the 'f' format keeps a large code from being
// written with an exponent.
QString numeroSemplice(const QString& testo)
{
    return QString::number(vb::Val(testo), 'f', 0);
}

// ---------------------------------------------------------------- level editors

QString istruzioneElenco(Livello l, const QString& ente, const Genitori& g)
{
    // The three levels return the same columns in the same order, so one reader serves them all.
    // Inactive records are included, with their flag in the third column.
    switch (l) {
    case Livello::Titolo:
        return QStringLiteral("SELECT Tab_Codice,Tab_Descrizione,Tab_Attivo FROM Tab_Titolo WHERE Tab_ente='")
               + apici(ente) + QStringLiteral("' ORDER BY Tab_Codice");
    case Livello::Categoria:
        return QStringLiteral("SELECT Tab_Codice,Tab_Descrizione,Tab_Attivo FROM Tab_Categoria WHERE tab_codiceTitolo='")
               + apici(g.titolo) + QStringLiteral("' and Tab_ente='") + apici(ente)
               + QStringLiteral("' ORDER BY Tab_Codice");
    case Livello::Classe:
        return QStringLiteral("SELECT Tab_Codice,Tab_Descrizione,Tab_Attivo FROM Tab_Classe WHERE Tab_ente='")
               + apici(ente) + QStringLiteral("' AND Tab_CodiceCategoria='") + apici(g.categoria)
               + QStringLiteral("' AND tab_codiceTitolo='") + apici(g.titolo) + QStringLiteral("' ORDER BY Tab_Codice");
    }
    // Reached only with a value outside the enumeration, as the switch returns for its three
    // cases.
    return {};
}

QString condizioneLivello(Livello l, const QString& ente, const Genitori& g, const QString& codice)
{
    QString c = QStringLiteral("Tab_Codice= '") + apici(codice) + QStringLiteral("' AND tab_ente='") + apici(ente)
                + QStringLiteral("'");
    // The parent codes narrow the condition to one branch of the scheme. Without them, a write
    // meant for category 1 of title 2 would also match category 1 of title 5.
    if (l == Livello::Categoria)
        c += QStringLiteral(" AND tab_CodiceTitolo='") + apici(g.titolo) + QStringLiteral("'");
    else if (l == Livello::Classe)
        c += QStringLiteral(" AND Tab_CodiceCategoria='") + apici(g.categoria) + QStringLiteral("' AND tab_codiceTitolo='")
             + apici(g.titolo) + QStringLiteral("'");
    return c;
}

QString tabellaLivello(Livello l)
{
    switch (l) {
    case Livello::Titolo:
        return QStringLiteral("Tab_Titolo");
    case Livello::Categoria:
        return QStringLiteral("Tab_Categoria");
    case Livello::Classe:
        return QStringLiteral("Tab_Classe");
    }
    return {};
}

Variant campiLivello(Livello l, const QString& ente, const Genitori& g, const QString& codice,
                     const QString& descrizione, int attivo, const QString& operatore, const QDate& oggi)
{
    // The parent columns depend on the level: a title has six pairs, a category seven and a class
    // eight. The operator and date pair must remain last, just before the spare row that campi
    // adds.
    std::vector<std::pair<QString, Variant>> righe{{QStringLiteral("Tab_Ente"), ente}};
    if (l != Livello::Titolo)
        righe.emplace_back(QStringLiteral("Tab_CodiceTitolo"), g.titolo);
    if (l == Livello::Classe)
        righe.emplace_back(QStringLiteral("Tab_CodiceCategoria"), g.categoria);
    righe.emplace_back(QStringLiteral("Tab_Codice"), codice);
    righe.emplace_back(QStringLiteral("Tab_Descrizione"), descrizione);
    // The flag is narrowed to a 16-bit integer, so the array carries it as a number and not as
    // text.
    righe.emplace_back(QStringLiteral("Tab_Attivo"), Variant::integer(static_cast<int16_t>(attivo)));
    righe.emplace_back(QStringLiteral("Tab_CodOper"), operatore);
    righe.emplace_back(QStringLiteral("Tab_DatOper"), schema_impl::mmggaaaa(oggi));
    return schema_impl::campi(righe);
}

// Gives two existence tests per level: the first looks for records directly below, the second for
// registrations filed under the code. A row from either means the code is in use, so both have to
// be run before it is taken as free. "top 1" is enough because only the existence of a row
// matters.
QStringList verificheUso(Livello l, const QString& ente, const Genitori& g, const QString& codice)
{
    // The tested code k goes in the column of its own level, while t and c only name its parents.
    // For a title neither is used.
    const QString e = apici(ente), t = apici(g.titolo), c = apici(g.categoria), k = apici(codice);
    switch (l) {
    case Livello::Titolo:
        return {QStringLiteral("SELECT top 1 Tab_codice from Tab_categoria WHERE Tab_CodiceTitolo= '") + k
                    + QStringLiteral("' AND Tab_Ente='") + e + QStringLiteral("'"),
                QStringLiteral("SELECT top 1 Tab_Titolo FROM Tab_ProFascicoli WHERE Tab_Titolo= '") + k
                    + QStringLiteral("' AND Tab_Ente='") + e + QStringLiteral("'")};
    case Livello::Categoria:
        return {QStringLiteral("SELECT top 1 Tab_Codice from Tab_Classe WHERE Tab_CodiceTitolo= '") + t
                    + QStringLiteral("' AND Tab_CodiceCategoria='") + k + QStringLiteral("' AND Tab_Ente='") + e
                    + QStringLiteral("'"),
                QStringLiteral("SELECT top 1 Tab_Titolo from Tab_ProFascicoli WHERE Tab_Titolo= '") + t
                    + QStringLiteral("' and Tab_Categoria='") + k + QStringLiteral("' AND Tab_Ente='") + e
                    + QStringLiteral("'")};
    case Livello::Classe:
        // Below a class come dossiers, so this test reads Tab_Fascicoli, whose columns are
        // Tab_Titolo and Tab_Categoria where Tab_Classe has Tab_CodiceTitolo and
        // Tab_CodiceCategoria.
        return {QStringLiteral("SELECT top 1 Tab_Classe from Tab_Fascicoli WHERE Tab_Titolo= '") + t
                    + QStringLiteral("' and Tab_Categoria='") + c + QStringLiteral("' AND Tab_Classe='") + k
                    + QStringLiteral("' AND Tab_Ente='") + e + QStringLiteral("'"),
                QStringLiteral("SELECT top 1 Tab_Titolo from Tab_ProFascicoli WHERE Tab_Titolo= '") + t
                    + QStringLiteral("' AND Tab_Categoria='") + c + QStringLiteral("' AND Tab_Ente='") + e
                    + QStringLiteral("' AND Tab_Classe='") + k + QStringLiteral("'")};
    }
    return {};
}

// Lists the updates that carry a switch-off down to the lower levels: three for a title, two for a
// category and one for a class. The record itself is not among them. Categories and classes get
// Tab_Attivo 0, while dossiers, which have no such flag in these arrays, get today's date as
// closing date.
std::vector<PassoCascata> cascata(Livello l, const QString& ente, const Genitori& g, const QString& codice,
                                  const QString& operatore, const QDate& oggi)
{
    const QString e = apici(ente), t = apici(g.titolo), c = apici(g.categoria), k = apici(codice);
    // Restricting the update to dossiers still open keeps the closing date, operator and date of
    // those closed earlier from being overwritten.
    const QString apertiSoltanto = QStringLiteral(" AND Tab_Chiusura IS NULL");
    const Variant disattiva = schema_impl::campi({{QStringLiteral("Tab_Attivo"), Variant::integer(0)},
                                                  {QStringLiteral("Tab_CodOper"), operatore},
                                                  {QStringLiteral("Tab_DatOper"), schema_impl::mmggaaaa(oggi)}});
    const Variant chiudi = schema_impl::campi({{QStringLiteral("Tab_Chiusura"), schema_impl::mmggaaaa(oggi)},
                                               {QStringLiteral("Tab_CodOper"), operatore},
                                               {QStringLiteral("Tab_DatOper"), schema_impl::mmggaaaa(oggi)}});
    switch (l) {
    case Livello::Titolo: {
        // One condition serves two tables because both call the title column Tab_CodiceTitolo.
        // Tab_Fascicoli calls it Tab_Titolo and needs its own text.
        const QString sotto = QStringLiteral("Tab_CodiceTitolo= '") + k + QStringLiteral("' AND tab_ente='") + e
                              + QStringLiteral("'");
        return {{QStringLiteral("Tab_Categoria"), sotto, disattiva},
                {QStringLiteral("Tab_Classe"), sotto, disattiva},
                {QStringLiteral("Tab_Fascicoli"),
                 QStringLiteral("Tab_Titolo= '") + k + QStringLiteral("' AND tab_ente='") + e + QStringLiteral("'")
                     + apertiSoltanto,
                 chiudi}};
    }
    case Livello::Categoria:
        return {{QStringLiteral("Tab_Classe"),
                 QStringLiteral("Tab_CodiceTitolo= '") + t + QStringLiteral("' AND tab_ente='") + e
                     + QStringLiteral("' ") + QStringLiteral("AND Tab_CodiceCategoria= '") + k + QStringLiteral("'"),
                 disattiva},
                {QStringLiteral("Tab_Fascicoli"),
                 QStringLiteral("Tab_Titolo= '") + t + QStringLiteral("' AND tab_ente='") + e + QStringLiteral("' ")
                     + QStringLiteral("AND Tab_Categoria= '") + k + QStringLiteral("'") + apertiSoltanto,
                 chiudi}};
    case Livello::Classe:
        return {{QStringLiteral("Tab_Fascicoli"),
                 QStringLiteral("Tab_Titolo= '") + t + QStringLiteral("' AND tab_ente='") + e + QStringLiteral("' ")
                     + QStringLiteral("AND Tab_Categoria= '") + c + QStringLiteral("' AND Tab_Classe='") + k
                     + QStringLiteral("'") + apertiSoltanto,
                 chiudi}};
    }
    return {};
}

// ---------------------------------------------------------------- the picker

QString istruzioneRicerca(Livello l, bool perCodice, const QString& ente, const Genitori& g, const QString& digitato)
{
    // The level sets the table and the parents, and the search kind then adds its own condition
    // and order. Every case must end inside its WHERE clause, since what follows begins with AND.
    QString s = QStringLiteral("SELECT tab_codice,Tab_descrizione FROM ");
    switch (l) {
    case Livello::Titolo:
        s += QStringLiteral("Tab_titolo WHERE tab_ente='") + apici(ente) + QStringLiteral("'");
        break;
    case Livello::Categoria:
        s += QStringLiteral("Tab_Categoria WHERE tab_ente='") + apici(ente) + QStringLiteral("' AND Tab_CodiceTitolo='")
             + apici(g.titolo) + QStringLiteral("'");
        break;
    case Livello::Classe:
        s += QStringLiteral("Tab_Classe WHERE tab_ente='") + apici(ente) + QStringLiteral("' AND Tab_CodiceTitolo='")
             + apici(g.titolo) + QStringLiteral("' AND Tab_CodiceCategoria='") + apici(g.categoria)
             + QStringLiteral("'");
        break;
    }
    // A code has to match exactly, while a description is searched with LIKE. Both kinds offer
    // active records only.
    if (perCodice)
        return s + QStringLiteral(" AND tab_codice='") + apici(digitato) + QStringLiteral("' AND Tab_Attivo=1 ORDER BY ")
               + (l == Livello::Classe ? QStringLiteral("Tab_Codice") : QStringLiteral("Tab_codice"));
    return s + QStringLiteral(" AND tab_descrizione LIKE '") + registration::contenuto(digitato)
           + QStringLiteral("*' AND Tab_Attivo=1 ORDER BY Tab_Descrizione");
}

// There is no test on Tab_Attivo here, unlike in istruzioneRicerca, so the description of a
// switched-off code is found as well. An answer without rows means the code does not exist under
// those parents.
QString istruzioneVerifica(Livello l, const QString& ente, const Genitori& g, const QString& codice)
{
    switch (l) {
    case Livello::Titolo:
        return QStringLiteral("SELECT Tab_descrizione FROM Tab_titolo WHERE tab_ente='") + apici(ente)
               + QStringLiteral("' AND tab_codice ='") + apici(codice) + QStringLiteral("'");
    case Livello::Categoria:
        return QStringLiteral("SELECT Tab_descrizione FROM Tab_Categoria WHERE tab_ente='") + apici(ente)
               + QStringLiteral("' AND Tab_CodiceTitolo='") + apici(g.titolo) + QStringLiteral("' AND tab_codice ='")
               + apici(codice) + QStringLiteral("'");
    case Livello::Classe:
        return QStringLiteral("SELECT Tab_descrizione FROM Tab_Classe WHERE tab_ente='") + apici(ente)
               + QStringLiteral("' AND Tab_CodiceTitolo='") + apici(g.titolo) + QStringLiteral("' AND Tab_CodiceCategoria='")
               + apici(g.categoria) + QStringLiteral("' and  tab_codice='") + apici(codice) + QStringLiteral("'");
    }
    return {};
}

// ---------------------------------------------------------------- dossiers

QString istruzioneFascicoliClasse(const QString& ente, const QString& titolo, const QString& categoria,
                                  const QString& classe)
{
    // Closed dossiers are included, and the two dates in fields 2 and 3 let the caller tell them
    // apart. istruzioneFascicoliAperti leaves them out.
    return QStringLiteral("SELECT Tab_Codicefascicolo,Tab_Descrizione,tab_apertura,tab_chiusura FROM Tab_fascicoli ")
           + QStringLiteral("WHERE Tab_ente='") + apici(ente) + QStringLiteral("' AND Tab_Categoria='") + apici(categoria)
           + QStringLiteral("' AND Tab_Classe='") + apici(classe) + QStringLiteral("' AND tab_titolo='")
           + apici(titolo) + QStringLiteral("' ORDER BY Tab_Descrizione");
}

QString istruzioneFascicoliAperti(const QString& ente, const QString& titolo, const QString& categoria,
                                  const QString& classe)
{
    // An open dossier is one whose closing date is NULL, which is why campiFascicolo writes a
    // missing date as null and not as empty text.
    return QStringLiteral("SELECT Tab_CodiceFascicolo, Tab_Descrizione From Tab_Fascicoli ")
           + QStringLiteral("WHERE Tab_Ente='") + apici(ente) + QStringLiteral("' AND Tab_Titolo='") + apici(titolo)
           + QStringLiteral("' AND Tab_Categoria='") + apici(categoria) + QStringLiteral("' AND Tab_Classe='")
           + apici(classe) + QStringLiteral("' AND Tab_Chiusura IS NULL order By Tab_Descrizione");
}

QString istruzioneFascicoloUsato(const QString& ente, const QString& titolo, const QString& categoria,
                                 const QString& classe, const QString& codice)
{
    // The classification is tested on the registration itself, and the link table only supplies
    // the dossier code. The join uses area, type and number together, because a link row is tied
    // to its registration by the three of them.
    return QStringLiteral("SELECT top 1 Tab_ProFascicoli.Tab_CodiceFascicolo ")
           + QStringLiteral("FROM Tab_ProFascicoli INNER JOIN Tab_Protocollo ON ")
           + QStringLiteral("(Tab_ProFascicoli.Tab_NumeroProtocollo = Tab_Protocollo.Tab_NumeroProtocollo) ")
           + QStringLiteral("AND (Tab_ProFascicoli.Tab_TipoProtocollo = Tab_Protocollo.Tab_TipoProtocollo) ")
           + QStringLiteral("AND (Tab_ProFascicoli.Tab_Ente = Tab_Protocollo.Tab_Ente) ")
           + QStringLiteral("WHERE Tab_ProFascicoli.Tab_CodiceFascicolo=") + numeroSemplice(codice)
           + QStringLiteral(" AND Tab_Protocollo.Tab_Ente='") + apici(ente) + QStringLiteral("' AND ")
           + QStringLiteral("Tab_Protocollo.Tab_Titolo='") + apici(titolo)
           + QStringLiteral("' AND Tab_Protocollo.Tab_Categoria='") + apici(categoria)
           + QStringLiteral("' AND Tab_Protocollo.Tab_Classe='") + apici(classe) + QStringLiteral("'");
}

QString istruzioneFascicoloCollegato(const QString& ente, const QString& titolo, const QString& categoria,
                                     const QString& classe, const QString& codice)
{
    // Here the link row's own classification is tested, without looking at the registration. It
    // therefore also finds a link whose registration now carries another class, which
    // istruzioneFascicoloUsato would miss.
    return QStringLiteral("SELECT top 1 Tab_CodiceFascicolo FROM Tab_ProFascicoli WHERE Tab_Ente='") + apici(ente)
           + QStringLiteral("' AND Tab_Titolo='") + apici(titolo) + QStringLiteral("' AND Tab_Categoria='")
           + apici(categoria) + QStringLiteral("' AND Tab_Classe='") + apici(classe)
           + QStringLiteral("' AND Tab_CodiceFascicolo=") + numeroSemplice(codice);
}

QString condizioneFascicolo(const QString& ente, const QString& titolo, const QString& categoria,
                            const QString& classe, const QString& codice)
{
    // A blank code stays blank, where numeroSemplice alone would turn it into 0 and the condition
    // would name dossier 0.
    const QString numero = vb::Trim(codice).isEmpty() ? QString() : numeroSemplice(codice);
    return QStringLiteral("Tab_CodiceFascicolo= ") + numero + QStringLiteral(" AND Tab_Classe= '") + apici(classe)
           + QStringLiteral("' AND tab_ente='") + apici(ente) + QStringLiteral("' AND Tab_Categoria='")
           + apici(categoria) + QStringLiteral("' AND tab_Titolo='") + apici(titolo) + QStringLiteral("'");
}

QString condizioneCancellaFascicolo(const QString& ente, const QString& titolo, const QString& categoria,
                                    const QString& classe, const QString& codice)
{
    // Both usage tests travel inside the condition, so the database makes them as it deletes. A
    // registration filed after an earlier check still holds the dossier back, and the delete then
    // matches no row.
    return condizioneFascicolo(ente, titolo, categoria, classe, codice) + QStringLiteral(" AND NOT EXISTS (")
           + istruzioneFascicoloUsato(ente, titolo, categoria, classe, codice) + QStringLiteral(") AND NOT EXISTS (")
           + istruzioneFascicoloCollegato(ente, titolo, categoria, classe, codice) + QStringLiteral(")");
}

QString istruzioneClasseAttiva(const QString& ente, const QString& titolo, const QString& categoria,
                               const QString& classe)
{
    // The single field returned is the value classeAttivaPerNuovi expects.
    return QStringLiteral("SELECT Tab_Attivo FROM Tab_Classe WHERE tab_ente='") + apici(ente)
           + QStringLiteral("' AND Tab_CodiceTitolo='") + apici(titolo) + QStringLiteral("' AND Tab_CodiceCategoria='")
           + apici(categoria) + QStringLiteral("' AND tab_codice='") + apici(classe) + QStringLiteral("'");
}

bool classeAttivaPerNuovi(const Variant& attivo)
{
    // Only 1 allows new dossiers. An empty flag gives Val 0 and refuses them, whereas the tree's
    // marking treats an empty flag as active.
    return vb::Val(attivo.text()) == 1;
}

Variant campiFascicolo(const DatiFascicolo& d)
{
    // A missing date stays null, so the column is written as NULL; a present one loses its time
    // and becomes month-first text.
    const auto data = [](const Variant& v) { return v.isNull() || v.isEmpty() ? Variant::null() : Variant(schema_impl::mmggaaaa(vb::CDate(v).date())); };
    // The flag changes only the letter case of the closing column's name. Whether a date is
    // written depends on the value beside it.
    const bool chiuso = !(d.chiusura.isNull() || d.chiusura.isEmpty());
    // This array goes to the server and not to the table writer, so it has three columns and no
    // spare row: ten pairs in rows 0 to 9, the third column unset. A blank code becomes 0 through
    // Val.
    return schema_impl::campi({{QStringLiteral("Tab_Ente"), d.ente},
                               {QStringLiteral("Tab_titolo"), d.titolo},
                               {QStringLiteral("Tab_Categoria"), d.categoria},
                               {QStringLiteral("Tab_Classe"), d.classe},
                               {QStringLiteral("Tab_Codicefascicolo"), vb::Val(d.codice)},
                               {QStringLiteral("Tab_Descrizione"), d.descrizione},
                               {QStringLiteral("Tab_Apertura"), data(d.apertura)},
                               {chiuso ? QStringLiteral("Tab_Chiusura") : QStringLiteral("Tab_chiusura"), data(d.chiusura)},
                               {QStringLiteral("Tab_CodOper"), d.operatore},
                               {QStringLiteral("Tab_DatOper"), schema_impl::mmggaaaa(d.oggi)}},
                              3, false);
}

Variant parametriFascicolo(bool nuovo, const QString& condizione, const Variant& campi)
{
    // The order of the elements is fixed: operation letter, condition, fields, then two empty
    // texts. Elements 5 and 6 exist but stay unset. InviaFascicolo reads the letter in the first
    // one to decide whether a code must come back.
    Variant p = Variant::array1(0, 6);
    p(0) = nuovo ? QStringLiteral("A") : QStringLiteral("R");
    p(1) = condizione;
    p(2) = campi;
    p(3) = QString();
    p(4) = QString();
    return p;
}

// Null stands both for a blank text and for one that is no date, so a caller for whom blank is
// allowed has to test for it first, as controllaFascicolo does with the closing date.
Variant dataDigitata(const QString& testo)
{
    const QString t = vb::Trim(testo);
    if (t.isEmpty() || !vb::IsDate(Variant(t)))
        return Variant::null();
    return Variant(vb::CDate(Variant(t)).date());
}

// The checks run in order and the first failure is the one returned, so a blank description hides
// a wrong date. The opening date is required.
ErroreFascicolo controllaFascicolo(const QString& descrizione, const QString& apertura, const QString& chiusura)
{
    if (vb::Trim(descrizione).isEmpty())
        return ErroreFascicolo::Descrizione;
    const Variant a = dataDigitata(apertura);
    if (a.isNull())
        return ErroreFascicolo::Apertura;
    // A blank closing date means the dossier stays open and is valid; past this point some text
    // was typed and must be a date.
    if (vb::Trim(chiusura).isEmpty())
        return ErroreFascicolo::Nessuno;
    const Variant c = dataDigitata(chiusura);
    if (c.isNull())
        return ErroreFascicolo::Chiusura;
    // Written as year, month and day, the texts sort in date order: "20240305" comes before
    // "20240410". Closing on the opening day is accepted, since equal texts are not less.
    if (vb::Format(c, QStringLiteral("yyyymmdd")) < vb::Format(a, QStringLiteral("yyyymmdd")))
        return ErroreFascicolo::ChiusuraPrima;
    return ErroreFascicolo::Nessuno;
}

} // namespace velmo::classification
