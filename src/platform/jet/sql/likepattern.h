#pragma once
// Like patterns of both dialects: Jet's (* ? # [..] [!..]) and SQL Server's (% _ [..]
// [^..]), matched without regard to case.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmo::jet::sql {

enum class LikeDialect { Jet = 0, Server = 1 };

// The dialect a pattern is written in, judged from its wildcards: a * at either end makes
// it Jet's, else a % at either end SQL Server's; otherwise % or _ without * ? # is SQL
// Server's and anything else Jet's.
LikeDialect likeDialectOf(QStringView pattern);

// Whether every character that matches c up to case is folded to one character by
// SQLite's trigram tokenizer as well (Latin letters, the signs that fold into them).
bool foldsAlikeInWordIndex(char16_t c);

class LikePattern {
public:
    LikePattern(QStringView pattern, LikeDialect dialect);

    bool matches(QStringView text) const;

    // The same pattern for SQLite's own LIKE (which folds ASCII letters only), when it has
    // no character sets or digit wildcards and its literal characters are ASCII; needsEscape
    // tells that the text escapes % _ \ with a backslash (ESCAPE '\').
    std::optional<QString> sqliteLike(bool& needsEscape) const;

    // The same pattern as a regular expression of the database server matched against the
    // text in small letters (anchored at both ends).
    QString serverRegex() const;
    // The runs of literal characters, at least minLength long, that every matching text
    // holds as they stand up to case: what a trigram word index may look up. A run stops
    // at a wildcard, a set, and at a character whose case variants the word index might
    // fold otherwise than this matcher does.
    QStringList literalRuns(int minLength) const;

private:
    struct Item {
        enum class Kind { Char, AnyRun, AnyOne, Digit, Set };
        Kind kind = Kind::Char;
        char16_t ch = 0;               // Char: case-folded
        char16_t raw = 0;              // Char: as written
        bool negated = false;          // Set
        std::vector<std::pair<char16_t, char16_t>> ranges; // Set: case-folded bounds
    };
    bool matchesOne(const Item& item, char16_t c) const;

    std::vector<Item> items_;
};

} // namespace velmo::jet::sql
