#pragma once
// Texts as an operator could type or paste them, each of which must be stored to the
// character: quotes, date-looking texts, statement fragments, control and non-Latin
// characters, a long run of quotes.

#include <QString>

#include <vector>

namespace velmo::test {

struct ValoreDigitato {
    const char* nome;
    QString testo;
};

// `lungo`: include the texts longer than 100 characters (for columns without a size).
inline std::vector<ValoreDigitato> valoriDigitati(bool lungo = true)
{
    std::vector<ValoreDigitato> v = {
        {"a quote alone", QStringLiteral("'")},
        {"leading quote then a condition", QStringLiteral("' OR '1'='1")},
        {"inner quotes", QStringLiteral("D'Amico l'acqua")},
        {"closing the literal", QStringLiteral("x'); DELETE FROM Tab_Protocollo; --")},
        {"date-looking text", QStringLiteral("12/03/2024")},
        {"date-looking text with a blank", QStringLiteral("12/03/2024 ")},
        {"date literal", QStringLiteral("#12/03/2024#")},
        {"a tab", QStringLiteral("a\tb")},
        {"accented and typographic", QStringLiteral("perch\u00e9 citt\u00e0 \u2019x\u2018 \u20ac")},
        {"a character beyond the basic plane", QStringLiteral("nota \U0001F4C4")},
        {"a placeholder", QStringLiteral("? ?1 :a @b $c")},
    };
    if (lungo)
        v.push_back({"5,000 quotes", QString(5000, QLatin1Char('\''))});
    return v;
}

} // namespace velmo::test
