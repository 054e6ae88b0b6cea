#pragma once
// The key filter of a table write as the client sends it ("Tab_Ente='001' and
// Tab_NumeroProtocollo= '20240000001'"), parsed into its terms so that the text itself
// never reaches the engine: only a conjunction of comparisons of a column with a literal
// is accepted, and the filter run is written back from the terms with literals of our own.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmo::servers {

struct Termine {
    enum class Tipo { Testo, Numero, Data, Booleano, Nullo };

    QString colonna;   // without table prefix or brackets
    QString operatore; // "=", "<>", "<", ">", "<=", ">=", "LIKE", "IS", "IS NOT"
    Tipo tipo = Tipo::Testo;
    QString valore;    // text without quotes, number as written, date text between the #
    // "(a OR b ...)": the choices, all of `colonna`; operator and value then unused.
    std::vector<Termine> alternative;
};

// The terms of `testo`, whose column prefixes (if any) must name `tabella`; nullopt with
// the reason in *errore for anything else (OR, parentheses, functions, a column compared
// with a column, an unterminated text, an empty filter ...).
std::optional<std::vector<Termine>> analizzaCondizione(const QString& testo, const QString& tabella,
                                                       QString* errore = nullptr);

// The filter written from its terms: "colonna op literal" (a group of choices between
// parentheses, joined by " OR ") joined by " AND ".
QString scriviCondizione(const std::vector<Termine>& termini);

} // namespace velmo::servers
