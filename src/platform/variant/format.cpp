// Format(value, mask) with the masks the program's procedures and statements use.
#include "vb.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmo::vb {
namespace formatdetail {

QDateTime fromSerialF(double x)
{
    return Variant::fromOleDate(x).toDateTime();
}

const char* const kMonths[] = {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto",
    "settembre", "ottobre", "novembre", "dicembre"};
// Sunday comes first: QDate numbers Monday 1 to Sunday 7, and dayOfWeek() % 7 turns Sunday into 0.
// The names are UTF-8 and must be decoded before left(3) cuts them.
const char* const kDays[] = {"domenica", "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato"};

QString two(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

// True when a date letter stands outside quotes and escapes and no digit or text placeholder does.
// So "dd/mm" is a date mask, while "0 mq" is not, although it has an m and a q.
bool isDateMask(const QString& mask)
{
    bool inQuote = false;
    bool date = false;
    for (qsizetype k = 0; k < mask.size(); ++k) {
        const QChar c = mask.at(k);
        if (c == QLatin1Char('"')) {
            inQuote = !inQuote;
            continue;
        }
        if (inQuote)
            continue;
        if (c == QLatin1Char('\\')) {
            ++k;
            continue;
        }
        const QChar l = c.toLower();
        if (l == QLatin1Char('0') || l == QLatin1Char('#') || l == QLatin1Char('@') || l == QLatin1Char('&'))
            return false;
        if (QStringLiteral("dmyhnswq").contains(l))
            date = true;
    }
    return date;
}

// Reads the mask run by run: the letter picks the field and the length of its run picks the form,
// upper and lower case alike. dt must hold a valid date, because month() - 1 indexes kMonths. The
// examples below use Tuesday 5 March 2024, 14:07.
QString formatDate(const QDateTime& dt, const QString& mask)
{
    QString out;
    const QDate d = dt.date();
    const QTime t = dt.time();
    // True from an h until the next d, m, y, n, s, w or q. Separators, quoted text and AM/PM leave
    // it as it is, so in "hh:mm" the m still means minutes.
    bool lastWasHour = false;
    const qsizetype n = mask.size();
    for (qsizetype k = 0; k < n;) {
        const QChar c = mask.at(k);
        if (c == QLatin1Char('"')) {
            const qsizetype end = mask.indexOf(QLatin1Char('"'), k + 1);
            out += mask.mid(k + 1, (end < 0 ? n : end) - k - 1);
            k = end < 0 ? n : end + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && k + 1 < n) {
            out += mask.at(k + 1);
            k += 2;
            continue;
        }
        const QChar l = c.toLower();
        qsizetype run = 1;
        while (k + run < n && mask.at(k + run).toLower() == l)
            ++run;
        // Tested before the switch, which would print A as a literal and read M as a month or
        // minutes.
        if (mask.mid(k, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            k += 5;
            continue;
        }
        switch (l.unicode()) {
        // From one d to six: 5, 05, mar, martedì, the text of dataGGMMAAAA, and martedì 5 marzo
        // 2024; longer runs give the last form.
        case 'd':
            if (run == 1)
                out += QString::number(d.day());
            else if (run == 2)
                out += two(d.day());
            else if (run == 3)
                out += QString::fromUtf8(kDays[d.dayOfWeek() % 7]).left(3);
            else if (run == 4)
                out += QString::fromUtf8(kDays[d.dayOfWeek() % 7]);
            else if (run == 5)
                out += dataGGMMAAAA(dt);
            else
                out += QString::fromUtf8(kDays[d.dayOfWeek() % 7]) + QLatin1Char(' ') + QString::number(d.day())
                    + QLatin1Char(' ') + QString::fromUtf8(kMonths[d.month() - 1]) + QLatin1Char(' ')
                    + QString::number(d.year());
            lastWasHour = false;
            break;
        case 'm':
            // After an hour, m and mm are minutes ("h:mm" gives 14:07); three or more stay a month
            // name.
            if (lastWasHour && run <= 2) {
                out += run == 1 ? QString::number(t.minute()) : two(t.minute());
            } else if (run == 1) {
                out += QString::number(d.month());
            } else if (run == 2) {
                out += two(d.month());
            } else if (run == 3) {
                out += QString::fromUtf8(kMonths[d.month() - 1]).left(3);
            } else {
                out += QString::fromUtf8(kMonths[d.month() - 1]);
            }
            lastWasHour = false;
            break;
        case 'y':
            // One or three y give the day of the year (65), two the last digits of the year (24),
            // and other lengths the year padded to four digits.
            if (run == 1 || run == 3)
                out += QString::number(d.dayOfYear());
            else if (run == 2)
                out += two(d.year() % 100);
            else
                out += QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
            lastWasHour = false;
            break;
        case 'h':
            out += run == 1 ? QString::number(t.hour()) : two(t.hour());
            lastWasHour = true;
            break;
        case 'n':
            out += run == 1 ? QString::number(t.minute()) : two(t.minute());
            lastWasHour = false;
            break;
        case 's':
            out += run == 1 ? QString::number(t.second()) : two(t.second());
            lastWasHour = false;
            break;
        case 'w':
            // A single w counts from Sunday as 1, so Tuesday is 3; longer runs give QDate's ISO
            // week, here 10.
            if (run == 1)
                out += QString::number(d.dayOfWeek() % 7 + 1);
            else
                out += QString::number(d.weekNumber());
            lastWasHour = false;
            break;
        case 'q':
            out += QString::number((d.month() - 1) / 3 + 1);
            lastWasHour = false;
            break;
        case 't':
            if (run == 5) {
                out += oraHHNNSS(dt);
                break;
            }
            [[fallthrough]];
        default:
            // ':' and '/' are the regional separators; other characters are literal
            out += QString(run, c);
            break;
        }
        k += run;
    }
    return out;
}

// Position of the last digit placeholder before the decimal point (outside quotes and
// escapes), or -1.
qsizetype lastIntegerPlaceholder(const QString& mask)
{
    // For "0000-0000000" the answer is 11. formatNumber needs it before its own pass, to know
    // whether an integer placeholder still follows a literal.
    qsizetype last = -1;
    for (qsizetype k = 0; k < mask.size(); ++k) {
        const QChar c = mask.at(k);
        if (c == QLatin1Char('"')) {
            const qsizetype end = mask.indexOf(QLatin1Char('"'), k + 1);
            k = end < 0 ? mask.size() : end;
        } else if (c == QLatin1Char('\\')) {
            ++k;
        } else if (c == QLatin1Char('.')) {
            break;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            last = k;
        }
    }
    return last;
}

// One section of a number mask: digits placeholders 0 and #, '.', ',', '%', literals.
QString formatNumber(double x, const QString& mask)
{
    int intZeros = 0, fracZeros = 0, fracHashes = 0;
    bool grouping = false, percent = false, seenDot = false;
    const qsizetype lastInt = lastIntegerPlaceholder(mask);
    // Collect the placeholders; literals before and after the digits are kept in place,
    // and so are literals between the placeholders of the integer part ("0000-0000000").
    QString prefix, suffix;
    // The integer placeholders with the literals between them, from the first one on.
    std::vector<std::pair<QChar, QString>> layout;
    // The pass moves from prefix to digits to suffix and does not go back: once afterDigits is
    // set, any further 0, #, '.' or ',' is copied as a literal.
    bool inDigits = false, afterDigits = false;
    // Sends a literal to its place. In "€ #,##0.00 kg" the euro sign and its blank go to prefix
    // and " kg" to suffix; in "0000-0000000" the dash comes before lastInt and enters layout,
    // marked by a null QChar.
    const auto literal = [&](const QString& s, qsizetype at) {
        if (inDigits && !seenDot && !afterDigits && at < lastInt) {
            layout.emplace_back(QChar(), s);
            return;
        }
        (inDigits || afterDigits ? suffix : prefix) += s;
        if (inDigits)
            afterDigits = true;
    };
    for (qsizetype k = 0; k < mask.size(); ++k) {
        const QChar c = mask.at(k);
        if (c == QLatin1Char('"')) {
            const qsizetype end = mask.indexOf(QLatin1Char('"'), k + 1);
            literal(mask.mid(k + 1, (end < 0 ? mask.size() : end) - k - 1), k);
            k = end < 0 ? mask.size() : end;
            continue;
        }
        if (c == QLatin1Char('\\') && k + 1 < mask.size()) {
            literal(QString(mask.at(k + 1)), k);
            ++k;
            continue;
        }
        if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && !afterDigits) {
            inDigits = true;
            if (seenDot) {
                if (c == QLatin1Char('0'))
                    ++fracZeros;
                else
                    ++fracHashes;
            } else {
                if (c == QLatin1Char('0'))
                    ++intZeros;
                layout.emplace_back(c, QString());
            }
            continue;
        }
        if (c == QLatin1Char('.') && !afterDigits) {
            seenDot = true;
            inDigits = true;
            continue;
        }
        // A comma among the digits turns grouping on for the whole number, wherever it stands;
        // before the first placeholder it is a literal.
        if (c == QLatin1Char(',') && inDigits && !afterDigits) {
            grouping = true;
            continue;
        }
        // The sign is also kept as a literal, and x is multiplied once however many there are:
        // 0.25 under "0%" gives 25%.
        if (c == QLatin1Char('%'))
            percent = true;
        literal(QString(c), k);
    }
    const bool literalsInside = std::any_of(layout.begin(), layout.end(), [](const auto& t) { return t.first.isNull(); });
    if (percent)
        x *= 100.0;
    const int decimals = fracZeros + fracHashes;
    // With "0", 2.5 becomes 3 and -2.5 becomes -3; the rounding works on the absolute value and
    // the sign is put back at the end.
    const double scale = std::pow(10.0, decimals);
    // Format rounds halves away from zero, unlike CInt.
    double r = std::round(std::fabs(x) * scale) / scale;
    // QString::number writes '.' whatever the locale, which the split below relies on; the
    // regional separator is put in later.
    QString digits = QString::number(r, 'f', decimals);
    QString ip = digits.section(QLatin1Char('.'), 0, 0);
    QString fp = decimals ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    // Cuts trailing zeros down to the decimals the mask demands: for 1.5 under "0.0##", fp is
    // "500" here and becomes "5".
    while (fp.size() > fracZeros && fp.endsWith(QLatin1Char('0')))
        fp.chop(1);
    // With no integer 0 in the mask a lone zero disappears: 0.5 under "#.00" begins with the
    // separator, and 0 under "#" is empty.
    if (ip == QLatin1String("0") && intZeros == 0)
        ip.clear();
    if (literalsInside) {
        // Digits fill the placeholders from the right; a "0" without a digit shows 0, a
        // "#" nothing; digits left over go before the first placeholder.
        QString laid;
        // With "0000-0000000", 21234567 fills the right group with 1234567, then come the dash,
        // the 2 and three zeros: 0002-1234567.
        qsizetype d = ip.size() - 1;
        for (auto t = layout.rbegin(); t != layout.rend(); ++t) {
            if (t->first.isNull())
                laid.prepend(t->second);
            else if (d >= 0)
                laid.prepend(ip.at(d--));
            else if (t->first == QLatin1Char('0'))
                laid.prepend(QLatin1Char('0'));
        }
        ip = ip.left(d + 1) + laid;
    } else {
        while (ip.size() < intZeros)
            ip.prepend(QLatin1Char('0'));
    }
    // Runs after the padding, so filled zeros are grouped too: 5 under "0,000" is "0005" here and
    // gets a separator after the first 0. The k > 0 test below keeps a separator from leading the
    // number.
    if (grouping && !literalsInside && ip.size() > 3) {
        QString g;
        int count = 0;
        for (qsizetype k = ip.size() - 1; k >= 0; --k) {
            g.prepend(ip.at(k));
            if (++count % 3 == 0 && k > 0)
                g.prepend(regional().thousandsSeparator);
        }
        ip = g;
    }
    QString body = ip;
    // The separator shows with decimals, or when the mask has a point and no decimal placeholders:
    // 3 under "0.##" prints 3, while under "0." it keeps the separator.
    if (seenDot && (!fp.isEmpty() || fracZeros > 0))
        body += regional().decimalSeparator + fp;
    else if (seenDot && fp.isEmpty() && fracZeros == 0 && decimals == 0)
        body += regional().decimalSeparator;
    // Tested on the rounded value, so -0.001 under "0.00" has no minus. The sign goes ahead of the
    // prefix: -5 under "€ 0" gives -€ 5.
    const bool negative = x < 0 && r != 0.0;
    return (negative ? QStringLiteral("-") : QString()) + prefix + body + suffix;
}

// Fills @ and & with the characters of the text. The marks >, < and ! act on the whole text
// wherever they stand in the mask, and are removed before the placeholders are counted.
QString formatText(const QString& text, const QString& mask)
{
    QString s = text;
    QString m = mask;
    bool upper = false, lower = false, leftToRight = false;
    if (m.contains(QLatin1Char('>')))
        upper = true;
    if (m.contains(QLatin1Char('<')))
        lower = true;
    if (m.contains(QLatin1Char('!')))
        leftToRight = true;
    m.remove(QLatin1Char('>')).remove(QLatin1Char('<')).remove(QLatin1Char('!'));
    if (upper)
        s = s.toUpper();
    if (lower)
        s = s.toLower();
    const qsizetype placeholders = m.count(QLatin1Char('@')) + m.count(QLatin1Char('&'));
    if (placeholders == 0)
        return s + m;
    // Placeholders fill from the right unless '!' is given; '@' shows a blank when empty.
    QString out;
    // "abc" under "@@@@@" gives two blanks and then abc; with '!' the blanks come after it. With &
    // in place of @ no blanks are added.
    if (!leftToRight) {
        qsizetype si = s.size() - 1;
        for (qsizetype k = m.size() - 1; k >= 0; --k) {
            const QChar c = m.at(k);
            if (c == QLatin1Char('@') || c == QLatin1Char('&')) {
                if (si >= 0)
                    out.prepend(s.at(si--));
                else if (c == QLatin1Char('@'))
                    out.prepend(QLatin1Char(' '));
            } else {
                out.prepend(c);
            }
        }
        // Characters beyond the placeholders are kept, in front: abcdef under "@@@-@@" gives
        // abcd-ef. With '!' they go to the end instead.
        if (si >= 0)
            out.prepend(s.left(si + 1));
    } else {
        qsizetype si = 0;
        for (QChar c : m) {
            if (c == QLatin1Char('@') || c == QLatin1Char('&')) {
                if (si < s.size())
                    out += s.at(si++);
                else if (c == QLatin1Char('@'))
                    out += QLatin1Char(' ');
            } else {
                out += c;
            }
        }
        out += s.mid(si);
    }
    return out;
}

} // namespace formatdetail

using namespace formatdetail;

// Tries the cases in a fixed order: no value, blank mask, named form, date, number, text. Names
// come before isDateMask because "short date" and "standard" hold date letters. Dates come before
// numbers because a quoted 0 or # in a date mask would pass the number test, which ignores quotes.
QString Format(const Variant& v, const QString& maskIn)
{
    if (v.isNull() || v.isEmpty()) {
        // A fourth section of a number mask is the text for Null.
        const QStringList sections = maskIn.split(QLatin1Char(';'));
        if (v.isNull() && sections.size() >= 4)
            return sections.at(3);
        return QString();
    }
    const QString mask = maskIn;
    const QString named = mask.trimmed().toLower();
    if (named.isEmpty()) {
        if (v.type() == VarType::Boolean)
            return v.toBool() ? QStringLiteral("Vero") : QStringLiteral("Falso");
        return CStr(v);
    }
    // Named forms.
    auto asDate = [&]() -> std::optional<QDateTime> {
        // Dates are taken as they are, text goes through parseDate, and numbers are read as day
        // serials. When there is no result, the callers below return the text of v instead.
        if (v.isDateType())
            return v.toDateTime();
        if (v.isString()) {
            if (auto d = parseDate(v.text()))
                return d;
            return std::nullopt;
        }
        if (v.isNumberType())
            return fromSerialF(v.toDouble());
        return std::nullopt;
    };
    if (named == QLatin1String("short date") || named == QLatin1String("general date") || named == QLatin1String("long date")
        || named == QLatin1String("medium date") || named == QLatin1String("long time") || named == QLatin1String("medium time")
        || named == QLatin1String("short time")) {
        const auto d = asDate();
        if (!d)
            return v.text();
        if (named == QLatin1String("short date"))
            return dataGGMMAAAA(*d);
        if (named == QLatin1String("medium date"))
            return formatDate(*d, QStringLiteral("dd-mmm-yy"));
        if (named == QLatin1String("long date"))
            return formatDate(*d, QStringLiteral("dddddd"));
        if (named == QLatin1String("long time"))
            return oraHHNNSS(*d);
        if (named == QLatin1String("short time"))
            return formatDate(*d, QStringLiteral("hh:nn"));
        if (named == QLatin1String("medium time"))
            return formatDate(*d, QStringLiteral("hh:nn AM/PM"));
        return CStr(Variant(*d));
    }
    if (named == QLatin1String("yes/no") || named == QLatin1String("true/false") || named == QLatin1String("on/off")) {
        const bool b = v.number() != 0.0 || (v.isString() && v.text().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
        if (named == QLatin1String("yes/no"))
            return b ? QStringLiteral("Sì") : QStringLiteral("No");
        if (named == QLatin1String("true/false"))
            return b ? QStringLiteral("Vero") : QStringLiteral("Falso");
        return b ? QStringLiteral("On") : QStringLiteral("Off");
    }
    if (named == QLatin1String("general number") || named == QLatin1String("fixed") || named == QLatin1String("standard")
        || named == QLatin1String("percent") || named == QLatin1String("currency")) {
        if (!IsNumeric(v))
            return v.text();
        const double x = CDbl(v);
        if (named == QLatin1String("general number"))
            return CStr(Variant(x));
        if (named == QLatin1String("fixed"))
            return formatNumber(x, QStringLiteral("0.00"));
        if (named == QLatin1String("standard"))
            return formatNumber(x, QStringLiteral("#,##0.00"));
        if (named == QLatin1String("percent"))
            return formatNumber(x, QStringLiteral("0.00%"));
        return formatNumber(x, QStringLiteral("€ #,##0.00"));
    }
    if (isDateMask(mask)) {
        const auto d = asDate();
        if (!d)
            return v.text();
        return formatDate(*d, mask);
    }
    const bool numberMask = mask.contains(QLatin1Char('0')) || mask.contains(QLatin1Char('#'));
    if (numberMask) {
        if (v.isString() && !IsNumeric(v))
            return v.text();
        const double x = v.isString() ? CDbl(v) : v.number();
        const QStringList sections = mask.split(QLatin1Char(';'));
        // The sign is dropped here, so the section writes its own: -5 under "0;(0)" gives (5).
        // Without a second section, or with an empty one, the first is used and formatNumber adds
        // the minus.
        if (x < 0 && sections.size() >= 2 && !sections.at(1).isEmpty())
            return formatNumber(-x, sections.at(1));
        // Tests the value before rounding: 0.001 under "0.00;;none" takes the first section. For
        // 0, "none" has no placeholders, so the digit is dropped and the word remains.
        if (x == 0 && sections.size() >= 3 && !sections.at(2).isEmpty())
            return formatNumber(x, sections.at(2));
        return formatNumber(x, sections.at(0));
    }
    return formatText(v.text(), mask);
}

} // namespace velmo::vb
