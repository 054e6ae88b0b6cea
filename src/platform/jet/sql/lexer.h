#pragma once
// Tokens of the statement language. Internal to the translator.

#include <QString>

#include <vector>

namespace velmo::jet::sql::parsing {

struct Token {
    enum class Kind { End, Word, Quoted, Number, String, Date, Symbol };
    Kind kind = Kind::End;
    QString text;  // Word, Quoted: the name; String: the value; Date: the inside; Symbol
    QString upper; // Word: upper-cased, for keyword tests
    int pos = 0;
};

// Splits a statement into tokens, the last one End; throws SyntaxError.
std::vector<Token> tokenize(const QString& statement);

// Words that end an expression or a name and so can never be a bare alias.
bool isReserved(const QString& upper);

} // namespace velmo::jet::sql::parsing
