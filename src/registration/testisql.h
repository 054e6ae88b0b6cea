#pragma once
// Typed texts inside the statements of the registration form. What an operator typed
// always travels as the content of a quoted literal: these helpers make it one, and
// nothing the operator types can end the literal or change the statement.

#include <QString>

namespace velmo::registration {

// The text with every single quote doubled (none dropped): the content of a '...'
// literal that stands for exactly the typed text.
inline QString apici(const QString& testo)
{
    QString out = testo;
    return out.replace(QLatin1Char('\''), QStringLiteral("''"));
}

// The content of a Like pattern that finds the typed text inside a longer one: quotes
// doubled, and the two characters that the engine reads as a character set ("[") or a
// digit ("#") put inside a set so they stand for themselves. "*" and "?" stay the
// wildcards the operators are used to type.
inline QString contenuto(const QString& testo)
{
    QString out;
    out.reserve(testo.size() + 8);
    for (const QChar c : testo) {
        if (c == QLatin1Char('\''))
            out += QStringLiteral("''");
        else if (c == QLatin1Char('[') || c == QLatin1Char('#'))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

} // namespace velmo::registration
