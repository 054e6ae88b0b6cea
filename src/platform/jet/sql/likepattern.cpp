/*
 * Turns a Like pattern of either dialect into one list of items and answers everything from that
 * list. The dialect matters only up to the constructor; after it, matches runs the pattern over a
 * text in memory, sqliteLike and serverRegex rewrite it for a database, and literalRuns extracts
 * fixed text for an index lookup. Letters are folded when the pattern is read, so a text must be
 * folded too before it is compared with the items. foldsAlikeInWordIndex decides which letters
 * literalRuns may keep.
 */
#include "likepattern.h"

#include <vector>

namespace velmo::jet::sql::likedetail {

char16_t fold(QChar c) { return c.toCaseFolded().unicode(); }

} // namespace velmo::jet::sql::likedetail

namespace velmo::jet::sql {

using namespace likedetail;

bool foldsAlikeInWordIndex(char16_t c)
{
    // The tokenizer's fold table is older than Qt's: outside Latin (and the few signs
    // that fold into Latin letters, which it knows) a case pair of either may be missing
    // from the other. A character is trusted only when every character of its fold
    // class is one of those.
    static const std::vector<bool> unsure = [] {
        // One flag per UTF-16 unit, filled at the first call and indexed by folded character, so
        // one unlisted member marks its whole fold class: U+212A folds to k and is listed, so k
        // passes, while Greek alpha is not listed and fails.
        std::vector<bool> out(0x10000, false);
        const auto known = [](char32_t u) {
            return u < 0x0250 || u == 0x039C || u == 0x03BC || u == 0x1E9E || u == 0x212A || u == 0x212B;
        };
        // A 32-bit counter, since a char16_t would wrap to 0 before reaching 0x10000 and the loop
        // would not end.
        for (char32_t u = 0; u < 0x10000; ++u)
            if (!known(u))
                out[fold(QChar(char16_t(u)))] = true;
        return out;
    }();
    return !unsure[fold(QChar(c))];
}

LikeDialect likeDialectOf(QStringView pattern)
{
    // The program's patterns carry their run wildcard at an end ('abc*', '*abc*', '%abc%'),
    // while typed text in the middle may hold the other dialect's signs as plain letters.
    const auto endsWith = [&](QChar c) {
        return !pattern.isEmpty() && (pattern.front() == c || pattern.back() == c);
    };
    // The star goes first: *50% is Jet's with a literal percent sign, while %a*b% is SQL Server's
    // with a literal star.
    if (endsWith(u'*'))
        return LikeDialect::Jet;
    if (endsWith(u'%'))
        return LikeDialect::Server;
    const bool jet = pattern.contains(u'*') || pattern.contains(u'?') || pattern.contains(u'#');
    const bool server = pattern.contains(u'%') || pattern.contains(u'_');
    return server && !jet ? LikeDialect::Server : LikeDialect::Jet;
}

LikePattern::LikePattern(QStringView p, LikeDialect dialect)
{
    const bool jet = dialect == LikeDialect::Jet;
    const bool server = !jet;
    items_.reserve(p.size());
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        Item item;
        if ((jet && c == u'*') || (server && c == u'%')) {
            // a**b matches the same texts as a*b, so neighbouring runs become one item.
            if (!items_.empty() && items_.back().kind == Item::Kind::AnyRun)
                continue;
            item.kind = Item::Kind::AnyRun;
        } else if ((jet && c == u'?') || (server && c == u'_')) {
            item.kind = Item::Kind::AnyOne;
        } else if (jet && c == u'#') {
            item.kind = Item::Kind::Digit;
        } else if (c == u'[' && p.indexOf(u']', i + 2) > i) {
            // a set: "]" right after "[" (or after its negation) is a member, not the end
            const qsizetype close = p.indexOf(u']', i + 2);
            QStringView body = p.mid(i + 1, close - i - 1);
            item.kind = Item::Kind::Set;
            // The length test keeps a lone sign as a member: [!] in Jet's dialect is a set holding
            // just the exclamation mark.
            if (!body.isEmpty() && ((jet && body[0] == u'!') || (server && body[0] == u'^'))
                && body.size() > 1) {
                item.negated = true;
                body = body.mid(1);
            }
            for (qsizetype k = 0; k < body.size(); ++k) {
                char16_t lo = fold(body[k]);
                char16_t hi = lo;
                // A range needs a character on both sides of the dash, so [a-] holds a and the
                // dash. Bounds are folded first, making [A-F] a to f, and swapped when they come
                // out reversed.
                if (k + 2 < body.size() && body[k + 1] == u'-') {
                    hi = fold(body[k + 2]);
                    k += 2;
                    if (hi < lo)
                        std::swap(lo, hi);
                }
                item.ranges.emplace_back(lo, hi);
            }
            i = close;
        } else {
            // Also reached by a [ without a closing ], which then stands for itself.
            item.ch = fold(c);
            item.raw = c.unicode();
        }
        items_.push_back(std::move(item));
    }
}

bool LikePattern::matchesOne(const Item& item, char16_t c) const
{
    switch (item.kind) {
    case Item::Kind::Char: return item.ch == c;
    case Item::Kind::AnyOne: return true;
    case Item::Kind::Digit: return c >= u'0' && c <= u'9';
    case Item::Kind::Set: {
        bool in = false;
        for (const auto& r : item.ranges) {
            if (c >= r.first && c <= r.second) {
                in = true;
                break;
            }
        }
        return in != item.negated;
    }
    case Item::Kind::AnyRun: return false;
    }
    return false;
}

bool LikePattern::matches(QStringView input) const
{
    const QString text = input.toString().toCaseFolded();
    const size_t m = items_.size();
    const qsizetype n = text.size();
    size_t p = 0;
    qsizetype t = 0;
    size_t starP = SIZE_MAX;
    qsizetype starT = 0;
    while (t < n) {
        // Take a*bc against abxbc: the star first takes nothing, b fits, then c fails on x. The
        // search goes back to just after the star with starT one further, twice, until bc fits at
        // index 3. Only the latest star is retried, since giving an earlier one more text could
        // not help the rest.
        if (p < m && items_[p].kind == Item::Kind::AnyRun) {
            starP = p++;
            starT = t;
        } else if (p < m && matchesOne(items_[p], text[t].unicode())) {
            ++p;
            ++t;
        } else if (starP != SIZE_MAX) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Runs left over may be empty: abc* matches abc.
    while (p < m && items_[p].kind == Item::Kind::AnyRun)
        ++p;
    return p == m;
}

QStringList LikePattern::literalRuns(int minLength) const
{
    QStringList runs;
    QString run;
    const auto close = [&] {
        if (run.size() >= minLength)
            runs << run;
        run.clear();
    };
    for (const Item& item : items_) {
        // Uses the spelling as written, not the folded one. With minLength 3, *via ro?a* gives
        // only "via ro", because the lone a after the wildcard is too short.
        if (item.kind == Item::Kind::Char && foldsAlikeInWordIndex(item.raw))
            run += QChar(item.raw);
        else
            close();
    }
    close();
    return runs;
}

std::optional<QString> LikePattern::sqliteLike(bool& needsEscape) const
{
    QString out;
    needsEscape = false;
    for (const Item& item : items_) {
        switch (item.kind) {
        case Item::Kind::AnyRun: out += u'%'; break;
        case Item::Kind::AnyOne: out += u'_'; break;
        case Item::Kind::Digit:
        case Item::Kind::Set: return std::nullopt;
        case Item::Kind::Char:
            if (item.ch >= 0x80)
                return std::nullopt;
            if (item.ch == u'%' || item.ch == u'_' || item.ch == u'\\') {
                // In Jet's dialect 50%* becomes 50\%%, the first percent sign escaped and the
                // second the wildcard.
                out += u'\\';
                needsEscape = true;
            }
            out += QChar(item.ch);
            break;
        }
    }
    return out;
}

QString LikePattern::serverRegex() const
{
    auto literal = [](char16_t c) {
        const QChar ch(c);
        if (QStringLiteral("\\.^$|?*+()[]{}").contains(ch))
            return QStringLiteral("\\") + ch;
        return QString(ch);
    };
    // Other characters are special inside brackets than outside, hence a second escape: a literal
    // dash, for one, must not form a range.
    auto inSet = [](char16_t c) {
        const QChar ch(c);
        if (ch == u'\\' || ch == u']' || ch == u'^' || ch == u'-' || ch == u'[')
            return QStringLiteral("\\") + ch;
        return QString(ch);
    };
    QString out = QStringLiteral("^");
    for (const Item& item : items_) {
        switch (item.kind) {
        case Item::Kind::AnyRun: out += QStringLiteral(".*"); break;
        case Item::Kind::AnyOne: out += u'.'; break;
        case Item::Kind::Digit: out += QStringLiteral("[0-9]"); break;
        case Item::Kind::Char: out += literal(item.ch); break;
        case Item::Kind::Set:
            out += item.negated ? QStringLiteral("[^") : QStringLiteral("[");
            for (const auto& [lo, hi] : item.ranges)
                out += lo == hi ? inSet(lo) : inSet(lo) + u'-' + inSet(hi);
            out += u']';
            break;
        }
    }
    return out + u'$';
}

} // namespace velmo::jet::sql
