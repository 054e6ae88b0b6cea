/*
 * Cuts a statement's text into typed tokens for the parser, in one pass from left to right. The
 * first character of each piece decides its branch in tokenize: word, number, quoted text,
 * bracketed name, date or operator. Quoted text goes through readQuoted, which moves the shared
 * index past the closing quote, and then through checkStorable. Errors leave as SyntaxError with a
 * position, so the caller gets either a complete list closed by an End token or nothing.
 * isReserved is a separate lookup that the parser applies to upper-cased words.
 */
#include "lexer.h"

#include "syntax.h"
#include "translator.h"

#include <QSet>

namespace velmo::jet::sql::parsing {

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

[[noreturn]] void lexError(const QString& message, int pos)
{
    throw SyntaxError { syntaxerr::Expression, message, pos };
}

// A text literal no column can hold, on either register: a NUL would end the statement
// early, half of a character pair would reach the database as another character.
void checkStorable(const QString& value, int pos)
{
    if (value.contains(QChar(0)))
        throw SyntaxError{syntaxerr::UnstorableText,
                          QStringLiteral("un testo contiene un carattere nullo (NUL), che non si può registrare né cercare"), pos};
    if (!value.isValidUtf16())
        throw SyntaxError{syntaxerr::UnstorableText,
                          QStringLiteral("un testo contiene un carattere incompleto (surrogato isolato), che non si può "
                                         "registrare né cercare"),
                          pos};
}

// A quoted run ending at `close`, where a doubled `close` stands for itself.
QString readQuoted(const QString& s, int& i, QChar close, const char* what)
{
    // Kept so that an unclosed quote is reported where it opened.
    const int start = i;
    QString value;
    ++i;
    for (;;) {
        if (i >= s.size())
            lexError(QStringLiteral("%1 non chiuso").arg(QLatin1String(what)), start);
        // For 'L''Aquila' the second quote is followed by a third, so one quote is added and both
        // are skipped; the last quote has no twin, so i moves past it and L'Aquila is returned.
        if (s[i] == close) {
            if (i + 1 < s.size() && s[i + 1] == close) {
                value += close;
                i += 2;
                continue;
            }
            ++i;
            return value;
        }
        value += s[i++];
    }
}

std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    out.reserve(s.size() / 4 + 8);
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        // Taken before any branch moves i, so that checkStorable also reports where the literal
        // opened.
        t.pos = i;
        if (isWordStart(c)) {
            int j = i + 1;
            while (j < n && isWordChar(s[j]))
                ++j;
            t.kind = Token::Kind::Word;
            t.text = s.mid(i, j - i);
            t.upper = t.text.toUpper();
            i = j;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit()
                                   && (out.empty() || out.back().kind == Token::Kind::Symbol))) {
            // For .5 the digit loop takes nothing and the dot below starts the number. A leading
            // dot opens a number only at the start or after a symbol, as in (.5; after a name it
            // stays the separator of a qualified name.
            int j = i;
            while (j < n && s[j].isDigit())
                ++j;
            // A dot before a letter or underscore is left for the next token: 12.5 is one number,
            // while 12.x gives 12, a dot and x.
            if (j < n && s[j] == u'.' && (j + 1 >= n || !isWordStart(s[j + 1]))) {
                ++j;
                while (j < n && s[j].isDigit())
                    ++j;
            }
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                // k looks ahead and j moves only once a digit is found: 2e-3 is one number, but
                // 2em ends at 2 and leaves em as a word.
                int k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-'))
                    ++k;
                if (k < n && s[k].isDigit()) {
                    while (k < n && s[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            t.kind = Token::Kind::Number;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c == u'\'') {
            t.kind = Token::Kind::String;
            t.text = readQuoted(s, i, u'\'', "testo");
            checkStorable(t.text, t.pos);
        } else if (c == u'"') {
            t.kind = Token::Kind::String;
            t.text = readQuoted(s, i, u'"', "testo");
            checkStorable(t.text, t.pos);
        } else if (c == u'[' || c == u'#') {
            // [a name] or #a date#: everything up to the closing sign, taken as written.
            const QChar close = c == u'[' ? u']' : u'#';
            // No doubling here, unlike quoted text: the first closing sign ends the token, so a
            // bracketed name cannot contain ].
            const int end = s.indexOf(close, i + 1);
            if (end < 0)
                lexError(c == u'[' ? QStringLiteral("nome tra parentesi quadre non chiuso") : QStringLiteral("data non chiusa"), i);
            t.kind = c == u'[' ? Token::Kind::Quoted : Token::Kind::Date;
            t.text = s.mid(i + 1, end - i - 1);
            if (t.text.trimmed().isEmpty())
                lexError(c == u'[' ? QStringLiteral("nome vuoto") : QStringLiteral("data vuota"), i);
            i = end + 1;
        } else {
            // Tried before the single signs; otherwise <= would come out as < and =, and != would
            // fail, since a lone ! is not accepted below.
            static const char* const twoChar[] = { "<>", "!=", "<=", ">=" };
            t.kind = Token::Kind::Symbol;
            bool two = false;
            if (i + 1 < n) {
                for (const char* op : twoChar) {
                    if (c == QLatin1Char(op[0]) && s[i + 1] == QLatin1Char(op[1])) {
                        t.text = QLatin1String(op, 2);
                        two = true;
                        break;
                    }
                }
            }
            if (!two) {
                if (!QStringLiteral("=<>+-*/\\^&(),.;%?").contains(c))
                    lexError(QStringLiteral("carattere non valido '%1'").arg(c), i);
                t.text = c;
            }
            i += t.text.size();
        }
        out.push_back(std::move(t));
    }
    // The kind stays End by default. The parser gets this token again whenever it looks past the
    // text, and its position lets errors point at the end.
    Token end;
    end.pos = n;
    out.push_back(end);
    return out;
}

bool isReserved(const QString& upper)
{
    // Compared exactly, so the caller must pass the word in upper case. LEFT and RIGHT are here as
    // join words; the parser accepts them as function names by a test of its own.
    static const QSet<QString> words = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"),
        QStringLiteral("GROUP"), QStringLiteral("BY"), QStringLiteral("HAVING"),
        QStringLiteral("ORDER"), QStringLiteral("UNION"), QStringLiteral("ALL"),
        QStringLiteral("DISTINCT"), QStringLiteral("DISTINCTROW"), QStringLiteral("TOP"),
        QStringLiteral("AS"), QStringLiteral("ON"), QStringLiteral("JOIN"),
        QStringLiteral("INNER"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"),
        QStringLiteral("FULL"), QStringLiteral("OUTER"), QStringLiteral("CROSS"),
        QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"),
        QStringLiteral("XOR"), QStringLiteral("IS"), QStringLiteral("NULL"),
        QStringLiteral("IN"), QStringLiteral("BETWEEN"), QStringLiteral("LIKE"),
        QStringLiteral("EXISTS"), QStringLiteral("INSERT"), QStringLiteral("INTO"),
        QStringLiteral("VALUES"), QStringLiteral("UPDATE"), QStringLiteral("SET"),
        QStringLiteral("DELETE"), QStringLiteral("TRUE"), QStringLiteral("FALSE"),
        QStringLiteral("MOD"), QStringLiteral("CASE"), QStringLiteral("WHEN"),
        QStringLiteral("THEN"), QStringLiteral("ELSE"), QStringLiteral("END"),
        QStringLiteral("PERCENT"), QStringLiteral("ASC"), QStringLiteral("DESC"),
    };
    return words.contains(upper);
}

} // namespace velmo::jet::sql::parsing
