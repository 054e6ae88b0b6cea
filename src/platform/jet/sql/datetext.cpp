/*
 * Turns date texts into Qt values and back for the statement printer. The stored form is read by
 * fixed positions in parseStoredDate, while parseDateLiteral splits a freely written literal at
 * its blanks and hands the pieces to datePart and timePart. Both of those cut their piece with
 * splitNumbers and leave the final range check to QDate or QTime, so a text that names no real day
 * or time comes back as nullopt.
 */
#include "datetext.h"

#include <QStringList>

namespace velmo::jet::sql::datedetail {

// Answers -1 at the first character that is no digit, which no number read here can equal. The
// range is not checked, so the caller must keep at + count within the text.
int digitsAt(QStringView s, qsizetype at, qsizetype count)
{
    int v = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const QChar c = s[i];
        if (!c.isDigit())
            return -1;
        v = v * 10 + c.digitValue();
    }
    return v;
}

// Splits "a<sep>b<sep>c" made of digits only; answers the numbers and their widths.
bool splitNumbers(QStringView s, QChar& sep, int (&value)[3], int (&width)[3], int& count)
{
    count = 0;
    sep = QChar();
    qsizetype i = 0;
    while (i < s.size()) {
        if (count == 3)
            return false;
        const qsizetype start = i;
        while (i < s.size() && s[i].isDigit())
            ++i;
        // An empty group ("1//2") or one of more than four digits is refused, so yyyymmdd never
        // passes here and datePart reads it beforehand.
        if (i == start || i - start > 4)
            return false;
        value[count] = digitsAt(s, start, i - start);
        width[count] = int(i - start);
        ++count;
        if (i < s.size()) {
            const QChar c = s[i];
            if (c != u'/' && c != u'-' && c != u'.' && c != u':')
                return false;
            // One separator must serve the whole text: "1/2-2026" is refused.
            if (!sep.isNull() && c != sep)
                return false;
            sep = c;
            ++i;
            // A separator must be followed by another number, so "10:" fails.
            if (i == s.size())
                return false;
        }
    }
    return count > 0;
}

// The width decides, not the value: "29" gives 2029 and "30" gives 1930, but "0029" stays the year
// 29.
int fullYear(int y, int width) { return width > 2 ? y : (y < 30 ? 2000 + y : 1900 + y); }

std::optional<QDate> datePart(QStringView s)
{
    // "12/05/24" is eight characters long too; its slashes make digitsAt answer -1 and it goes on
    // to the split below.
    if (s.size() == 8 && digitsAt(s, 0, 8) >= 0) {
        const int y = digitsAt(s, 0, 4), m = digitsAt(s, 4, 2), d = digitsAt(s, 6, 2);
        if (y < 0 || m < 0 || d < 0)
            return std::nullopt;
        const QDate date(y, m, d);
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    QChar sep;
    int v[3] = {}, w[3] = {}, n = 0;
    if (!splitNumbers(s, sep, v, w, n) || n != 3 || sep == u':')
        return std::nullopt;
    // A first group of three or four digits is the year, and month and day are then never swapped.
    if (w[0] > 2) {
        const QDate date(v[0], v[1], v[2]);
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    const int year = fullYear(v[2], w[2]);
    // 13/02/2026 first gives month 13, which is invalid, and the swap yields 13 February;
    // 02/03/2026 is valid at once and stays 3 February.
    QDate date(year, v[0], v[1]);
    if (!date.isValid())
        date = QDate(year, v[1], v[0]);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QTime> timePart(QStringView s, QStringView ampm)
{
    QChar sep;
    int v[3] = {}, w[3] = {}, n = 0;
    if (!splitNumbers(s, sep, v, w, n) || n < 2 || (sep != u':' && sep != u'.'))
        return std::nullopt;
    int h = v[0];
    if (!ampm.isEmpty()) {
        const bool pm = ampm.compare(u"PM", Qt::CaseInsensitive) == 0;
        if (!pm && ampm.compare(u"AM", Qt::CaseInsensitive) != 0)
            return std::nullopt;
        if (h < 1 || h > 12)
            return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        h = pm ? (h == 12 ? 12 : h + 12) : (h == 12 ? 0 : h);
    }
    const QTime t(h, v[1], n == 3 ? v[2] : 0);
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

// A group of three numbers with dots is a date when one of them cannot be a time part.
bool dottedDate(QStringView s)
{
    QChar sep;
    int v[3] = {}, w[3] = {}, n = 0;
    if (!splitNumbers(s, sep, v, w, n) || n != 3 || sep != u'.')
        return false;
    // 13.02.2026 is a date by its four-digit year and 25.12.24 by its 25, whereas 10.12.24 could
    // be a time and is left as one.
    return w[0] > 2 || w[2] > 2 || v[0] > 23 || v[1] > 59 || v[2] > 59;
}

} // namespace velmo::jet::sql::datedetail

namespace velmo::jet::sql {

using namespace datedetail;

QString storedDateText(const QDateTime& dt)
{
    // Case matters in this format: MM is the month and mm the minutes. Milliseconds are dropped.
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<QDateTime> parseStoredDate(QStringView s)
{
    // The length test comes first because the fixed positions below are read without further
    // checks.
    if (s.size() != 10 && s.size() != 19)
        return std::nullopt;
    if (s[4] != u'-' || s[7] != u'-')
        return std::nullopt;
    const int y = digitsAt(s, 0, 4), m = digitsAt(s, 5, 2), d = digitsAt(s, 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    if (s.size() == 10)
        return QDateTime(date, QTime(0, 0));
    if ((s[10] != u' ' && s[10] != u'T') || s[13] != u':' || s[16] != u':')
        return std::nullopt;
    const int hh = digitsAt(s, 11, 2), nn = digitsAt(s, 14, 2), ss = digitsAt(s, 17, 2);
    const QTime time(hh, nn, ss);
    if (hh < 0 || nn < 0 || ss < 0 || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

std::optional<QDateTime> parseDateLiteral(QStringView text)
{
    const QStringList parts = text.toString().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 3)
        return std::nullopt;
    QStringView ampm;
    qsizetype count = parts.size();
    const QString& last = parts.back();
    if (last.compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0
        || last.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0) {
        // A view into parts, which must outlive every use of ampm.
        ampm = last;
        --count;
    }
    if (count == 0 || count > 2)
        return std::nullopt;
    const QString& first = parts[0];
    // Only a lone piece can be a time; with two, the first must be the date.
    const bool firstIsTime = count == 1
        && (first.contains(u':') || (first.contains(u'.') && !dottedDate(first)));
    if (firstIsTime) {
        const auto t = timePart(first, ampm);
        if (!t)
            return std::nullopt;
        return QDateTime(QDate(1899, 12, 30), *t);
    }
    const auto d = datePart(first);
    if (!d)
        return std::nullopt;
    // A date followed by AM or PM but no time is refused.
    if (count == 1)
        return ampm.isEmpty() ? std::optional<QDateTime>(QDateTime(*d, QTime(0, 0))) : std::nullopt;
    const auto t = timePart(parts[1], ampm);
    if (!t)
        return std::nullopt;
    return QDateTime(*d, *t);
}

} // namespace velmo::jet::sql
