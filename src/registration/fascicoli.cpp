/*
 * Holds the SQL and the data conversions behind a registration's dossier links, without touching
 * the database or a window. One statement reads the links with their descriptions and
 * righeFascicoli turns its result into column texts; campiFascicolo and condizioneFascicolo
 * prepare the insertion and the deletion of one link. scelteFascicoli converts the picker's two
 * arrays into the code lists those functions take. Throughout, the four codes keep the order
 * title, category, class, dossier.
 */
#include "registration/fascicoli.h"

#include "registration/testisql.h"

#include "platform/variant/vb.h"

namespace velmo::registration {

// The field order is a contract with righeFascicoli, which expects code and description in pairs.
// The joins follow the whole key from title down to dossier, since a category, class or dossier
// code is matched only together with the codes above it. They are inner joins, so a link lacking
// one of its four reference rows is not returned.
QString istruzioneFascicoli(const QString& ente, const QString& numero)
{
    return QStringLiteral(
               "SELECT  Tab_ProFascicoli.Tab_Titolo, Tab_Titolo.Tab_Descrizione, Tab_ProFascicoli.Tab_Categoria, Tab_Categoria.Tab_Descrizione AS Expr1, "
               "        Tab_ProFascicoli.Tab_Classe, Tab_Classe.Tab_Descrizione AS Expr2, Tab_ProFascicoli.Tab_CodiceFascicolo,"
               "        Tab_Fascicoli.Tab_Descrizione AS Expr3 "
               "FROM    Tab_Categoria INNER JOIN "
               "        Tab_Classe ON Tab_Categoria.Tab_Ente = Tab_Classe.Tab_Ente AND Tab_Categoria.Tab_CodiceTitolo = Tab_Classe.Tab_CodiceTitolo AND "
               "        Tab_Categoria.Tab_Codice = Tab_Classe.Tab_CodiceCategoria INNER JOIN "
               "        Tab_Titolo ON Tab_Categoria.Tab_Ente = Tab_Titolo.Tab_Ente AND Tab_Categoria.Tab_CodiceTitolo = Tab_Titolo.Tab_Codice INNER JOIN "
               "        Tab_Fascicoli ON Tab_Classe.Tab_Ente = Tab_Fascicoli.Tab_Ente AND Tab_Classe.Tab_CodiceTitolo = Tab_Fascicoli.Tab_Titolo AND "
               "        Tab_Classe.Tab_CodiceCategoria = Tab_Fascicoli.Tab_Categoria AND Tab_Classe.Tab_Codice = Tab_Fascicoli.Tab_Classe INNER JOIN "
               "        Tab_ProFascicoli ON Tab_Fascicoli.Tab_Ente = Tab_ProFascicoli.Tab_Ente AND Tab_Fascicoli.Tab_Titolo = Tab_ProFascicoli.Tab_Titolo AND "
               "        Tab_Fascicoli.Tab_Categoria = Tab_ProFascicoli.Tab_Categoria AND Tab_Fascicoli.Tab_Classe = Tab_ProFascicoli.Tab_Classe AND "
               "        Tab_Fascicoli.Tab_CodiceFascicolo = Tab_ProFascicoli.Tab_CodiceFascicolo "
               "WHERE   Tab_ProFascicoli.Tab_Ente='")
           + apici(ente) + QStringLiteral("' AND Tab_ProFascicoli.Tab_NumeroProtocollo='") + apici(numero)
           + QStringLiteral("'");
}

std::vector<QStringList> righeFascicoli(const Variant& r)
{
    std::vector<QStringList> righe;
    // A result that is not a two-dimensional array, or has fewer than the eight fields read below,
    // gives no rows.
    if (!r.isArray() || r.dimensions() != 2 || r.count(1) < 8)
        return righe;
    const int f = r.lbound(1);
    for (int j = r.lbound(2); j <= r.ubound(2); ++j) {
        QStringList colonne;
        // Pairs start at even offsets: for k = 2 the code is field f + 4 and the description field
        // f + 5, the class.
        for (int k = 0; k < 4; ++k)
            colonne << r.at(f + 2 * k, j).text() + QStringLiteral(" - ") + r.at(f + 2 * k + 1, j).text();
        righe.push_back(colonne);
    }
    return righe;
}

// Each of the ten rows holds a field name in column 0 and its value in column 1. The two lists
// below are matched by position, so a field added to one needs its value at the same place in the
// other, and the array bounds and the loop must grow with them.
Variant campiFascicolo(const QString& ente, const QString& tipo, const QString& numero, const QStringList& codici,
                       const QString& operatore, const QDate& oggi)
{
    const QString nomi[] = {QStringLiteral("Tab_Ente"),       QStringLiteral("Tab_TipoProtocollo"),
                            QStringLiteral("Tab_NumeroProtocollo"), QStringLiteral("Tab_titolo"),
                            QStringLiteral("Tab_categoria"),  QStringLiteral("Tab_classe"),
                            QStringLiteral("Tab_Codicefascicolo"), QStringLiteral("Tab_Provenienza"),
                            QStringLiteral("Tab_CodOper"),    QStringLiteral("Tab_DatOper")};
    // A code missing from `codici` is written as an empty text. The date goes as text with the
    // month first: 5 March 2024 becomes "03/05/2024".
    const Variant valori[] = {ente, tipo, numero, codici.value(0), codici.value(1), codici.value(2), codici.value(3),
                              QStringLiteral("P"), operatore, oggi.toString(QStringLiteral("MM/dd/yyyy"))};
    Variant c = Variant::array2(0, 9, 0, 1);
    for (int i = 0; i < 10; ++i) {
        c(i, 0) = nomi[i];
        c(i, 1) = valori[i];
    }
    return c;
}

// The protocol type is not part of the condition; organisation, number and the four codes select
// the link.
QString condizioneFascicolo(const QString& ente, const QString& numero, const QStringList& codici)
{
    // Val reads the leading number and drops leading zeros, so "0012" gives
    // Tab_CodiceFascicolo=12; a text that does not start with a number gives 0. Fifteen
    // significant digits keep whole codes up to that length exact and without an exponent.
    const double fascicolo = vb::Val(codici.value(3));
    return QStringLiteral("Tab_Ente='") + apici(ente) + QStringLiteral("' AND ") + QStringLiteral("Tab_NumeroProtocollo='")
           + apici(numero) + QStringLiteral("' AND ") + QStringLiteral("Tab_Titolo='") + apici(codici.value(0))
           + QStringLiteral("' AND ") + QStringLiteral("Tab_Categoria='") + apici(codici.value(1))
           + QStringLiteral("' AND ") + QStringLiteral("Tab_Classe='") + apici(codici.value(2))
           + QStringLiteral("' AND ") + QStringLiteral("Tab_CodiceFascicolo=")
           + QString::number(fascicolo, 'g', 15);
}

// The two arrays are matched by index. An entry with an empty code is skipped, while a missing
// description only leaves the description texts empty.
std::vector<SceltaFascicolo> scelteFascicoli(const Variant& codici, const Variant& descrizioni)
{
    std::vector<SceltaFascicolo> scelte;
    if (!codici.isArray())
        return scelte;
    for (int i = codici.lbound(); i <= codici.ubound(); ++i) {
        const QString codice = codici.at(i).text();
        if (codice.isEmpty())
            continue;
        QString descrizione;
        if (descrizioni.isArray() && i >= descrizioni.lbound() && i <= descrizioni.ubound())
            descrizione = descrizioni.at(i).text();
        SceltaFascicolo s;
        s.codici = codice.split(QLatin1Char('.'));
        s.descrizioni = descrizione.split(QLatin1Char('\\'));
        // Padding to four lets callers use at(0) to at(3) without checking; "1.2" becomes "1", "2"
        // and two empty codes.
        while (s.codici.size() < 4)
            s.codici << QString();
        while (s.descrizioni.size() < 4)
            s.descrizioni << QString();
        scelte.push_back(s);
    }
    return scelte;
}

} // namespace velmo::registration
