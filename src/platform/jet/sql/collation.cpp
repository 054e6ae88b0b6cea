#include "collation.h"

#include <QChar>

#include <sqlite3.h>

#include <array>

namespace velmo::jet::sql::collating {

struct Key {
    char32_t base; // the letter without case and accent: the first ordering
    char32_t fold; // the letter without case: tells accented letters apart
};

// Latin letters up to the end of Latin Extended-B. Canonical decompositions and case
// folding of assigned characters never change between Unicode versions, so this table
// is the same whichever Qt builds it.
constexpr char32_t kTableEnd = 0x250;

char32_t withoutAccent(char32_t c)
{
    // Letters without a canonical decomposition that a reader still files under a base.
    switch (c) {
    case 0xC6: case 0xE6: return u'a';              // Æ æ
    case 0xD0: case 0xF0: case 0x110: case 0x111: return u'd'; // Ð ð Đ đ
    case 0xD8: case 0xF8: case 0x152: case 0x153: return u'o'; // Ø ø Œ œ
    case 0xDF: return u's';                         // ß
    case 0x126: case 0x127: return u'h';            // Ħ ħ
    case 0x131: return u'i';                        // dotless i
    case 0x141: case 0x142: return u'l';            // Ł ł
    default: break;
    }
    for (int depth = 0; depth < 4; ++depth) {
        if (QChar::decompositionTag(c) != QChar::Canonical)
            break;
        const QString d = QChar::decomposition(c);
        if (d.isEmpty())
            break;
        c = d.at(0).unicode();
    }
    return c;
}

const std::array<Key, kTableEnd>& table()
{
    static const std::array<Key, kTableEnd> keys = [] {
        std::array<Key, kTableEnd> k {};
        for (char32_t c = 0; c < kTableEnd; ++c) {
            const char32_t fold = QChar::toCaseFolded(c);
            k[c] = { QChar::toCaseFolded(withoutAccent(c)), fold };
        }
        return k;
    }();
    return keys;
}

inline Key keyOf(char32_t c)
{
    if (c < kTableEnd)
        return table()[c];
    const char32_t fold = c < 0x110000 ? QChar::toCaseFolded(c) : c;
    return { fold, fold };
}

// One code point of UTF-8; a malformed byte stands for itself above the Unicode range,
// so every byte string still has one place in the order.
inline char32_t decode(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char b = *p++;
    if (b < 0x80)
        return b;
    int more = 0;
    char32_t c = 0;
    if ((b & 0xE0) == 0xC0) {
        more = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        more = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        more = 3;
        c = b & 0x07;
    } else {
        return 0x110000 + b;
    }
    if (end - p < more)
        return 0x110000 + b;
    for (int i = 0; i < more; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0x110000 + b;
        c = (c << 6) | (p[i] & 0x3F);
    }
    p += more;
    return c;
}

constexpr std::array<unsigned char, 128> asciiFolded()
{
    std::array<unsigned char, 128> t {};
    for (int i = 0; i < 128; ++i)
        t[size_t(i)] = (i >= 'A' && i <= 'Z') ? (unsigned char)(i + 32) : (unsigned char)i;
    return t;
}
constexpr auto kAscii = asciiFolded();

int collate(void*, int n1, const void* s1, int n2, const void* s2)
{
    return compareText(static_cast<const char*>(s1), n1, static_cast<const char*>(s2), n2);
}

int collateTrimmed(void*, int n1, const void* s1, int n2, const void* s2)
{
    const char* a = static_cast<const char*>(s1);
    const char* b = static_cast<const char*>(s2);
    while (n1 > 0 && a[n1 - 1] == ' ')
        --n1;
    while (n2 > 0 && b[n2 - 1] == ' ')
        --n2;
    return compareText(a, n1, b, n2);
}

} // namespace velmo::jet::sql::collating

namespace velmo::jet::sql {

int compareText(const char* a, int lengthA, const char* b, int lengthB)
{
    using namespace collating;
    const auto* p = reinterpret_cast<const unsigned char*>(a);
    const auto* q = reinterpret_cast<const unsigned char*>(b);
    const unsigned char* pe = p + lengthA;
    const unsigned char* qe = q + lengthB;
    int tie = 0;
    while (p < pe && q < qe) {
        const unsigned char x = *p, y = *q;
        if ((x | y) < 0x80) {
            // plain ASCII: the base letter is the folded one
            if (x != y && kAscii[x] != kAscii[y])
                return kAscii[x] < kAscii[y] ? -1 : 1;
            ++p;
            ++q;
            continue;
        }
        const Key kx = keyOf(decode(p, pe));
        const Key ky = keyOf(decode(q, qe));
        if (kx.base != ky.base)
            return kx.base < ky.base ? -1 : 1;
        if (!tie && kx.fold != ky.fold)
            tie = kx.fold < ky.fold ? -1 : 1;
    }
    if (p < pe)
        return 1;
    if (q < qe)
        return -1;
    return tie;
}

int compareText(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return compareText(x.constData(), int(x.size()), y.constData(), int(y.size()));
}

void registerCollations(sqlite3* db)
{
    collating::table(); // built once, before any statement needs it
    sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, collating::collate, nullptr);
    sqlite3_create_collation_v2(db, kTextCollationTrimmed, SQLITE_UTF8, nullptr, collating::collateTrimmed, nullptr);
}

} // namespace velmo::jet::sql
