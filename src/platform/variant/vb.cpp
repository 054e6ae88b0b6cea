/*
 * Gives Variant and QString values the conversion, date, text and comparison rules of the
 * program's run time. Conversions switch on the value's type and read its storage through
 * VariantAccess. Texts go through parseRegionalNumber and parseDate, which answer with an empty
 * optional when they fail, and the conversions turn that into a RuntimeError. Dates travel as
 * serial day numbers, which partiSeriale splits into a day and whole seconds. Two pieces of shared
 * state steer the results: regional() holds the separators and the day order, and the clock, when
 * pinned, replaces the system time.
 */
#include "vb.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace velmo {

// Variant's friend, so the functions here can read its union directly. Nothing is checked: the
// caller must have tested type() first, because the union holds a valid member only for the
// current type.
class VariantAccess {
public:
    // For Single, Double, Decimal and Date, where it is the serial number.
    static double d(const Variant& v) { return v.u_.d; }
    // For Integer, Long, Byte, Boolean (-1 or 0) and Currency, where it is the amount times 10000.
    static int64_t i(const Variant& v) { return v.u_.i; }
    // Refers to the text inside `v`, so it must not outlive that value or a new assignment to it.
    static const QString& s(const Variant& v) { return v.u_.s; }
};

// One set shared by the whole process and open to change: a new separator or day order takes
// effect on the next text parsed or written.
Regional& regional()
{
    static Regional r;
    return r;
}

namespace clock {
namespace clockdetail {
std::optional<QDateTime>& pinned()
{
    static std::optional<QDateTime> p;
    return p;
}
} // namespace clockdetail

// A pinned time comes back exactly as it was given, milliseconds included; only the system time is
// cut to whole seconds.
QDateTime now()
{
    if (clockdetail::pinned())
        return *clockdetail::pinned();
    // Read once so that the date and the time belong to the same instant; two reads around
    // midnight could pair the old day with the new time.
    const QDateTime t = QDateTime::currentDateTime();
    // The program keeps whole seconds, as the original clock did.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

void pin(const QDateTime& when) { clockdetail::pinned() = when; }
void unpin() { clockdetail::pinned().reset(); }
std::optional<QDateTime> pinnedTime() { return clockdetail::pinned(); }
} // namespace clock

namespace vb {
namespace vbdetail {

using A = VariantAccess;

// This and the next two helpers are noreturn, so a switch case or a function with a result can end
// in the call without a break or a return.
[[noreturn]] void mismatch()
{
    throw RuntimeError(err::TypeMismatch, QStringLiteral("Tipo non corrispondente"));
}

[[noreturn]] void overflow()
{
    throw RuntimeError(err::Overflow, QStringLiteral("Overflow"));
}

[[noreturn]] void invalidNull()
{
    throw RuntimeError(err::InvalidUseOfNull, QStringLiteral("Utilizzo non valido di Null"));
}

const QDate& epoch()
{
    static const QDate e(1899, 12, 30);
    return e;
}

// The day and the seconds into it of a serial date.
struct PartiSeriale {
    QDate giorno;
    int secondi = 0;
};

PartiSeriale partiSeriale(double x)
{
    // The limits are 01/01/0100 and the last second of 31/12/9999. NaN needs the isfinite test,
    // since it would pass both comparisons. The upper limit also stops the rounding below from
    // carrying into year 10000: .99999 of a day is 86399.136 seconds, which rounds to 86399.
    if (!std::isfinite(x) || x < -657434.0 || x > 2958465.99999)
        overflow();
    double ip = std::trunc(x);
    // The sign belongs to the day alone and the fraction counts forward from midnight, as in
    // oleFrom: -1.25 is 29/12/1899 at 06:00.
    double frac = std::fabs(x - ip);
    qint64 secs = std::llround(frac * 86400.0);
    // Rounding can fill the whole day: 1.999999 gives 86400 seconds, which becomes day 2 at
    // midnight. Without the carry, fromSerial would wrap back to midnight of day 1.
    if (secs >= 86400) {
        secs -= 86400;
        ip += x >= 0 ? 1 : -1;
    }
    return {epoch().addDays(static_cast<qint64>(ip)), static_cast<int>(secs)};
}

QDateTime fromSerial(double x)
{
    const PartiSeriale p = partiSeriale(x);
    return QDateTime(p.giorno, QTime(0, 0).addSecs(p.secondi));
}

// Writes `n` right to left in exactly `quante` digits, zero padded (7 in two digits is "07"), and
// moves `out` past them so that calls can be chained.
void cifre(QChar*& out, int n, int quante)
{
    for (int k = quante - 1; k >= 0; --k, n /= 10)
        out[k] = QChar(u'0' + n % 10);
    out += quante;
}

// The text of a serial date as CStr writes it ("dd/mm/yyyy", "hh:mm:ss" or both), put
// together from its numbers: grids and lists write one per date cell, and a QDateTime
// with its time zone and a format string per cell cost many times the rest.
QString testoData(double x)
{
    const PartiSeriale p = partiSeriale(x);
    // The date is left out only for a pure time: 0.5 gives "12:00:00", 1.5 gives "31/12/1899
    // 12:00:00", and 0 gives "30/12/1899" because there would otherwise be nothing to write.
    const bool conData = std::trunc(x) != 0.0 || p.secondi == 0;
    const bool conOra = p.secondi != 0;
    // The buffer starts uninitialised, so the writes below must fill exactly this length: 10 for
    // the date, 1 for the blank, 8 for the time.
    QString t((conData ? 10 : 0) + (conData && conOra ? 1 : 0) + (conOra ? 8 : 0), Qt::Uninitialized);
    QChar* out = t.data();
    if (conData) {
        const bool giornoPrima = regional().dayFirst;
        cifre(out, giornoPrima ? p.giorno.day() : p.giorno.month(), 2);
        *out++ = u'/';
        cifre(out, giornoPrima ? p.giorno.month() : p.giorno.day(), 2);
        *out++ = u'/';
        cifre(out, p.giorno.year(), 4);
        if (conOra)
            *out++ = u' ';
    }
    if (conOra) {
        cifre(out, p.secondi / 3600, 2);
        *out++ = u':';
        cifre(out, p.secondi / 60 % 60, 2);
        *out++ = u':';
        cifre(out, p.secondi % 60, 2);
    }
    return t;
}

// The Variant constructor does the counting and raises 13 when `dt` is not valid.
double toSerial(const QDateTime& dt)
{
    return Variant(dt).toOleDate();
}

// A number written with the regional separators (blanks, sign, grouping, exponent).
std::optional<double> parseRegionalNumber(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) || t.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        bool ok = false;
        // The whole remainder must be digits of the base: "&H1G" is no number here, whereas Val
        // stops at the G and gives 1.
        const qlonglong v = t.mid(2).toLongLong(&ok, t.at(1).toUpper() == QLatin1Char('H') ? 16 : 8);
        if (!ok)
            return std::nullopt;
        return static_cast<double>(v);
    }
    const Regional& r = regional();
    QString norm;
    norm.reserve(t.size());
    bool seenDecimal = false;
    for (QChar c : t) {
        if (c == r.decimalSeparator && !seenDecimal) {
            norm += QLatin1Char('.');
            seenDecimal = true;
        } else if (c == r.thousandsSeparator && !seenDecimal) {
            continue;
        } else if (c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('e')
                   || c == QLatin1Char('E')) {
            norm += c;
        } else if (c.isSpace()) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    // Trailing sign ("12-") is accepted by the run time as well.
    if (norm.size() > 1 && (norm.endsWith(QLatin1Char('-')) || norm.endsWith(QLatin1Char('+')))
        && norm.at(0).isDigit()) {
        norm = norm.right(1) + norm.left(norm.size() - 1);
    }
    bool ok = false;
    // The loop lets digits, signs and exponent letters through in any order; this is where a text
    // such as "1-2" is refused.
    const double v = norm.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString numberText(double x, int significant)
{
    // Also true for negative zero, which is therefore written without a sign.
    if (x == 0.0)
        return QStringLiteral("0");
    // The 'g' format turns to an exponent when the number needs more digits than `significant` or
    // is below 0.0001: with 15 digits, 1e15 gives "1e+15", rewritten below as "1E+15".
    QString s = QString::number(x, 'g', significant);
    if (s.contains(QLatin1Char('e'))) {
        // 1e+16 -> 1E+16, as the run time writes it
        s.replace(QLatin1Char('e'), QLatin1Char('E'));
        const qsizetype e = s.indexOf(QLatin1Char('E'));
        QString exp = s.mid(e + 1);
        QString mant = s.left(e);
        const QChar sign = exp.at(0) == QLatin1Char('-') ? QLatin1Char('-') : QLatin1Char('+');
        if (exp.at(0) == QLatin1Char('-') || exp.at(0) == QLatin1Char('+'))
            exp = exp.mid(1);
        // Keeps at least two exponent digits, so 0.00001 stays "1E-05".
        while (exp.size() > 2 && exp.startsWith(QLatin1Char('0')))
            exp = exp.mid(1);
        s = mant + QLatin1Char('E') + sign + exp;
    }
    s.replace(QLatin1Char('.'), regional().decimalSeparator);
    return s;
}

QString shortDate(const QDateTime& dt)
{
    return regional().dayFirst ? dt.toString(QStringLiteral("dd/MM/yyyy")) : dt.toString(QStringLiteral("MM/dd/yyyy"));
}

QString longTime(const QDateTime& dt)
{
    return dt.toString(QStringLiteral("HH:mm:ss"));
}

const QStringList& monthNames()
{
    static const QStringList n = {QStringLiteral("gennaio"), QStringLiteral("febbraio"), QStringLiteral("marzo"),
        QStringLiteral("aprile"), QStringLiteral("maggio"), QStringLiteral("giugno"), QStringLiteral("luglio"),
        QStringLiteral("agosto"), QStringLiteral("settembre"), QStringLiteral("ottobre"), QStringLiteral("novembre"),
        QStringLiteral("dicembre")};
    return n;
}

// Starts at Sunday to match Weekday(), whose result minus 1 is the index here: Monday is 2, entry
// 1.
const QStringList& dayNames()
{
    static const QStringList n = {QStringLiteral("domenica"), QStringLiteral("lunedì"), QStringLiteral("martedì"),
        QStringLiteral("mercoledì"), QStringLiteral("giovedì"), QStringLiteral("venerdì"), QStringLiteral("sabato")};
    return n;
}

// `digits` is how many characters were written, not the size of the year: "29" is 2029 and "30" is
// 1930, but "0029" stays 29 and annoAmmesso then refuses it.
int twoDigitYear(int y, int digits)
{
    if (digits > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

std::optional<QTime> parseTime(const QString& text)
{
    // A dot separates as well as a colon, so "12.30" is half past twelve. The pattern only limits
    // the number of digits; QTime's own check below refuses "25:00".
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})[:.](\\d{1,2})(?:[:.](\\d{1,2}))?\\s*([AaPp][Mm])?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    int h = m.captured(1).toInt();
    const int n = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString ap = m.captured(4).toUpper();
    if (!ap.isEmpty()) {
        // With AM or PM the hour must be 1 to 12. 12 AM is hour 0 and 12 PM stays 12, so only the
        // other PM hours gain 12.
        if (h < 1 || h > 12)
            return std::nullopt;
        if (ap == QLatin1String("PM") && h != 12)
            h += 12;
        if (ap == QLatin1String("AM") && h == 12)
            h = 0;
    }
    QTime t(h, n, s);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

// The years a Date holds; an earlier one written with all its digits ("01/01/0099") is no
// date, as it would overflow every stored form.
bool annoAmmesso(const QDate& d)
{
    return d.isValid() && d.year() >= 100 && d.year() <= 9999;
}

std::optional<QDate> parseDatePart(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,4})[/\\-.](\\d{1,2})(?:[/\\-.](\\d{1,4}))?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString a = m.captured(1), b = m.captured(2), c = m.captured(3);
    // Three or four leading digits can only be a year, and then all three parts are required:
    // "2024-03" is no date.
    if (a.size() >= 3) {
        // year first: yyyy-mm-dd
        if (c.isEmpty())
            return std::nullopt;
        QDate d(a.toInt(), b.toInt(), c.toInt());
        return annoAmmesso(d) ? std::optional<QDate>(d) : std::nullopt;
    }
    // A missing year is the current one, taken from clock::now() so that a pinned clock decides it
    // too.
    const int year = c.isEmpty() ? clock::now().date().year() : twoDigitYear(c.toInt(), c.size());
    const int p = a.toInt(), q = b.toInt();
    // The regional order wins whenever it gives a date. With the day first, "05/03/2024" is 5
    // March, while "12/25/2024" has no month 25 and is read below as 25 December.
    QDate first = regional().dayFirst ? QDate(year, q, p) : QDate(year, p, q);
    if (annoAmmesso(first))
        return first;
    // The run time tries the other order when the regional one is not a date.
    QDate second = regional().dayFirst ? QDate(year, p, q) : QDate(year, q, p);
    if (annoAmmesso(second))
        return second;
    return std::nullopt;
}

} // namespace vbdetail

using namespace vbdetail;

std::optional<QDateTime> parseDate(const QString& input)
{
    QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Times come first because both patterns accept dots: "10.11.12" is 10:11:12 on the epoch day.
    // "25.12.24" fails as a time, having no hour 25, and goes on to be read as 25/12/2024.
    if (auto t = parseTime(text))
        return QDateTime(epoch(), *t);
    // Lets the ISO form "2024-03-05T10:20:30" split at a blank like any other date and time.
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    const qsizetype sp = text.indexOf(QLatin1Char(' '));
    const QString datePart = sp < 0 ? text : text.left(sp);
    const QString timePart = sp < 0 ? QString() : text.mid(sp + 1).trimmed();
    const auto d = parseDatePart(datePart);
    if (!d)
        return std::nullopt;
    QTime t(0, 0);
    if (!timePart.isEmpty()) {
        QString tp = timePart;
        // fractional seconds as stored by some engines
        static const QRegularExpression frac(QStringLiteral("\\.\\d+$"));
        // Only with two colons is a final dot sure to start a fraction, as in "10:20:30.123"; in
        // "10.20" it separates hours from minutes and must stay.
        if (tp.count(QLatin1Char(':')) == 2)
            tp.remove(frac);
        const auto pt = parseTime(tp);
        if (!pt)
            return std::nullopt;
        t = *pt;
    }
    return QDateTime(*d, t);
}

double Val(const QString& text)
{
    QString s;
    s.reserve(text.size());
    // Blanks are dropped everywhere, not just at the ends, so "1 2 3" reads as 123. The scan below
    // ignores regional(): only a dot is a decimal point, and "12,5" gives 12.
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s += c;
    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) || s.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const int base = s.at(1).toUpper() == QLatin1Char('H') ? 16 : 8;
        qsizetype k = 2;
        QString digits;
        while (k < s.size()) {
            const QChar c = s.at(k);
            const bool ok = base == 16 ? c.isDigit() || QStringLiteral("abcdefABCDEF").contains(c) : (c >= QLatin1Char('0') && c <= QLatin1Char('7'));
            if (!ok)
                break;
            digits += c;
            ++k;
        }
        if (digits.isEmpty())
            return 0.0;
        const qlonglong v = digits.toLongLong(nullptr, base);
        // &H values up to FFFF are 16-bit and read as signed, as in the run time
        if (base == 16 && digits.size() <= 4 && v > 0x7FFF)
            return static_cast<double>(v - 0x10000);
        return static_cast<double>(v);
    }
    qsizetype k = 0;
    QString num;
    if (k < s.size() && (s.at(k) == QLatin1Char('+') || s.at(k) == QLatin1Char('-')))
        num += s.at(k++);
    bool digits = false;
    while (k < s.size() && s.at(k).isDigit()) {
        num += s.at(k++);
        digits = true;
    }
    if (k < s.size() && s.at(k) == QLatin1Char('.')) {
        num += s.at(k++);
        while (k < s.size() && s.at(k).isDigit()) {
            num += s.at(k++);
            digits = true;
        }
    }
    // One digit on either side of the point is enough: "-.5" is -0.5, while "-" and "." give 0.
    if (!digits)
        return 0.0;
    if (k < s.size() && (s.at(k) == QLatin1Char('e') || s.at(k) == QLatin1Char('E') || s.at(k) == QLatin1Char('d')
                         || s.at(k) == QLatin1Char('D'))) {
        QString exp = QStringLiteral("e");
        qsizetype j = k + 1;
        if (j < s.size() && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
            exp += s.at(j++);
        bool expDigits = false;
        while (j < s.size() && s.at(j).isDigit()) {
            exp += s.at(j++);
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    return num.toDouble();
}

// Null and Empty read as 0 through text(). Numbers go through their regional text as well: with a
// decimal comma, 2.5 is "2,5" and gives 2. Variant::number() keeps the 2.5.
double Val(const Variant& v)
{
    return Val(v.text());
}

QString CStr(const Variant& v)
{
    switch (v.type()) {
    case VarType::Empty:
        return QString();
    case VarType::Null:
        invalidNull();
    case VarType::String:
        return A::s(v);
    case VarType::Boolean:
        return A::i(v) ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
        return QString::number(A::i(v));
    case VarType::Single:
        // A Single sits in a double with its binary error showing: 0.1 is held as 0.10000000149.
        // Seven digits hide that tail, just as fifteen hide the one of a Double.
        return numberText(A::d(v), 7);
    case VarType::Double:
    case VarType::Decimal:
        return numberText(A::d(v), 15);
    case VarType::Currency:
        return numberText(A::i(v) / 10000.0, 19);
    case VarType::Date:
        return testoData(A::d(v));
    default:
        mismatch();
    }
}

double CDbl(const Variant& v)
{
    switch (v.type()) {
    case VarType::Empty:
        return 0.0;
    case VarType::Null:
        invalidNull();
    case VarType::String: {
        // The number is tried before the date, the reverse of CDate. With a dot for grouping,
        // "12.30" is 1230 here and half past twelve there.
        const auto n = parseRegionalNumber(A::s(v));
        if (!n) {
            const QString t = A::s(v).trimmed();
            if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                return -1.0;
            if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                return 0.0;
            // A date text gives its serial number, so "01/01/1900" is 2.
            if (const auto d = parseDate(t))
                return toSerial(*d);
            mismatch();
        }
        return *n;
    }
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
        return static_cast<double>(A::i(v));
    case VarType::Currency:
        return A::i(v) / 10000.0;
    case VarType::Single:
    case VarType::Double:
    case VarType::Decimal:
    case VarType::Date:
        return A::d(v);
    default:
        mismatch();
    }
}

double roundHalfEven(double x)
{
    return std::nearbyint(x); // default rounding mode is to nearest, ties to even
}

int16_t CInt(const Variant& v)
{
    const double r = roundHalfEven(CDbl(v));
    // Tested after rounding: 32767.5 becomes 32768 and raises 6, while -32768.5 becomes -32768 and
    // fits. Written as a negation so that NaN is caught too, since casting a value outside the
    // range is undefined.
    if (!(r >= -32768.0 && r <= 32767.0))
        overflow();
    return static_cast<int16_t>(r);
}

int32_t CLng(const Variant& v)
{
    const double r = roundHalfEven(CDbl(v));
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        overflow();
    return static_cast<int32_t>(r);
}

bool CBool(const Variant& v)
{
    // Texts do not go through CDbl, which would also accept a date; here a date text raises 13.
    if (v.type() == VarType::String) {
        const QString t = A::s(v).trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        const auto n = parseRegionalNumber(t);
        if (!n)
            mismatch();
        return *n != 0.0;
    }
    // CDbl would give the serial number, and every date but number 0 would count as True.
    if (v.type() == VarType::Date)
        mismatch();
    return CDbl(v) != 0.0;
}

QDateTime CDate(const Variant& v)
{
    switch (v.type()) {
    case VarType::Null:
        invalidNull();
    case VarType::Date:
        return fromSerial(A::d(v));
    case VarType::String: {
        // The date comes first; a text that is only a number, such as "45000", is then taken as a
        // serial number (15/03/2023).
        if (const auto d = parseDate(A::s(v)))
            return *d;
        if (const auto n = parseRegionalNumber(A::s(v)))
            return fromSerial(*n);
        mismatch();
    }
    case VarType::Array:
        mismatch();
    default:
        // Empty becomes 0 and so 30/12/1899 at midnight.
        return fromSerial(CDbl(v));
    }
}

// Narrower than CDate: numbers, and texts that hold a plain number, answer false although CDate
// converts them.
bool IsDate(const Variant& v)
{
    if (v.type() == VarType::Date)
        return true;
    if (v.type() == VarType::String)
        return parseDate(A::s(v)).has_value();
    return false;
}

// Empty counts as a number; Null, dates and arrays do not. The text "True" answers false even
// though CDbl accepts it.
bool IsNumeric(const Variant& v)
{
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Boolean:
        return true;
    case VarType::String: {
        const QString t = A::s(v).trimmed();
        return parseRegionalNumber(t).has_value();
    }
    default:
        return v.isNumberType();
    }
}

bool IsNull(const Variant& v) { return v.isNull(); }
bool IsEmpty(const Variant& v) { return v.isEmpty(); }

QString dataGGMMAAAA(const QDateTime& dt) { return dt.toString(QStringLiteral("dd/MM/yyyy")); }
QString dataMMGGAAAA(const QDateTime& dt) { return dt.toString(QStringLiteral("MM/dd/yyyy")); }
namespace {
// Digits written straight: both are made for every registration and every movement.
void cifre(char16_t*& out, int valore, int quante)
{
    for (int i = quante - 1; i >= 0; --i, valore /= 10)
        out[i] = char16_t(u'0' + valore % 10);
    out += quante;
}
} // namespace

QString oraHHNNSS(const QDateTime& dt)
{
    const QTime t = dt.time();
    // The digit writer needs real values; toString gives an empty text for a date time that is not
    // valid.
    if (!dt.isValid() || !t.isValid())
        return dt.toString(QStringLiteral("HH:mm:ss"));
    QString s(8, Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(s.data());
    cifre(p, t.hour(), 2);
    *p++ = u':';
    cifre(p, t.minute(), 2);
    *p++ = u':';
    cifre(p, t.second(), 2);
    return s;
}

// Fixed width with the largest unit first, so keys sort as text in time order: 05/03/2024 09:07:02
// gives "20240305090702".
QString chiaveMovimento(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    // The year has four places, and cifre would silently drop a fifth digit.
    if (!dt.isValid() || d.year() < 0 || d.year() > 9999)
        return dt.toString(QStringLiteral("yyyyMMddHHmmss"));
    QString s(14, Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(s.data());
    cifre(p, d.year(), 4);
    cifre(p, d.month(), 2);
    cifre(p, d.day(), 2);
    cifre(p, t.hour(), 2);
    cifre(p, t.minute(), 2);
    cifre(p, t.second(), 2);
    return s;
}

// Removes blanks only. Tabs and line ends stay, unlike with the trimmed() used when parsing.
QString Trim(const QString& s)
{
    return LTrim(RTrim(s));
}

QString LTrim(const QString& s)
{
    qsizetype k = 0;
    while (k < s.size() && s.at(k) == QLatin1Char(' '))
        ++k;
    return s.mid(k);
}

QString RTrim(const QString& s)
{
    qsizetype k = s.size();
    while (k > 0 && s.at(k - 1) == QLatin1Char(' '))
        --k;
    return s.left(k);
}

QString Left(const QString& s, int n)
{
    // QString::left takes a negative count as the whole text, so it must be stopped here. A count
    // beyond the length does return the whole text.
    if (n < 0)
        throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Chiamata di routine o argomento non validi"));
    return s.left(n);
}

QString Right(const QString& s, int n)
{
    if (n < 0)
        throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Chiamata di routine o argomento non validi"));
    return s.right(n);
}

// `start` counts from 1 and a `length` of -1 means up to the end: Mid("abcd", 2, 2) is "bc". A
// start past the end gives an empty text.
QString Mid(const QString& s, int start, int length)
{
    if (start < 1 || (length < 0 && length != -1))
        throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Chiamata di routine o argomento non validi"));
    return s.mid(start - 1, length);
}

int Len(const QString& s) { return static_cast<int>(s.size()); }
QString UCase(const QString& s) { return s.toUpper(); }
QString LCase(const QString& s) { return s.toLower(); }
QString Space(int n) { return QString(std::max(0, n), QLatin1Char(' ')); }
QString String(int n, QChar c) { return QString(std::max(0, n), c); }

int InStr(const QString& text, const QString& what, bool textCompare)
{
    return InStr(1, text, what, textCompare);
}

int InStr(int start, const QString& text, const QString& what, bool textCompare)
{
    if (start < 1)
        throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Chiamata di routine o argomento non validi"));
    // Just past the last character only an empty `what` is found: in "abc" from 4, "" gives 4 and
    // "a" gives 0.
    if (start > text.size() + 1 || (start > text.size() && !what.isEmpty()))
        return 0;
    if (what.isEmpty())
        return start;
    // The result counts from the beginning of `text`, not from `start`: looking for "a" in
    // "abcabc" from 3 gives 4.
    const qsizetype k = text.indexOf(what, start - 1, textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return k < 0 ? 0 : static_cast<int>(k + 1);
}

QString Replace(const QString& text, const QString& what, const QString& with)
{
    // QString::replace would match an empty text at every position and insert `with` between the
    // characters.
    if (what.isEmpty())
        return text;
    QString s = text;
    return s.replace(what, with);
}

Variant Split(const QString& text, const QString& delimiter)
{
    // An empty text gives an array without elements (upper bound -1); QString::split would return
    // one empty element.
    if (text.isEmpty())
        return Variant::array1(0, -1);
    std::vector<Variant> parts;
    // Without a delimiter the text stays whole; QString::split would cut it at every character.
    if (delimiter.isEmpty()) {
        parts.emplace_back(text);
    } else {
        for (const QString& p : text.split(delimiter))
            parts.emplace_back(p);
    }
    return Variant::list(parts);
}

// text() writes Null and Empty as "" instead of raising an error. A value that is no array has no
// elements and joins to "".
QString Join(const Variant& array, const QString& delimiter)
{
    QStringList parts;
    for (const Variant& v : array.elements())
        parts << v.text();
    return parts.join(delimiter);
}

QString Chr(int code)
{
    if (code < 0 || code > 255)
        throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Chiamata di routine o argomento non validi"));
    // Codes above 127 follow the Western code page of the workstation.
    const char c = static_cast<char>(code);
    return QString::fromLatin1(&c, 1);
}

int Asc(const QString& s)
{
    if (s.isEmpty())
        throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Chiamata di routine o argomento non validi"));
    return s.at(0).unicode();
}

QString Hex(int64_t v)
{
    // Negative values are cut to 32 bits, so -1 is "FFFFFFFF" and not sixteen digits.
    if (v < 0)
        return QString::number(static_cast<quint32>(v), 16).toUpper();
    return QString::number(v, 16).toUpper();
}

QDateTime DateSerial(int y, int m, int d)
{
    if (y >= 0 && y < 30)
        y += 2000;
    else if (y >= 30 && y < 100)
        y += 1900;
    // Months and days outside their range roll over, as the run time does.
    int yy = y + (m - 1) / 12;
    int mm = (m - 1) % 12;
    // The C++ remainder keeps the sign: month 0 leaves -1, which becomes December of the year
    // before. Month 14 needs no correction and is February of the next year.
    if (mm < 0) {
        mm += 12;
        --yy;
    }
    // Counting from the first of the month lets any day roll over: day 0 of March 2024 is
    // 29/02/2024.
    return QDateTime(QDate(yy, mm + 1, 1).addDays(d - 1), QTime(0, 0));
}

QDateTime DateAdd(const QString& interval, double number, const QDateTime& dt)
{
    const QString i = interval.toLower();
    // Fractions are cut toward zero, so both 1.9 and 1.1 add one unit.
    const qint64 n = static_cast<qint64>(std::trunc(number));
    if (i == QLatin1String("yyyy"))
        return QDateTime(dt.date().addYears(static_cast<int>(n)), dt.time());
    if (i == QLatin1String("q"))
        return QDateTime(dt.date().addMonths(static_cast<int>(n * 3)), dt.time());
    // addMonths stays within the target month: 31/01/2024 plus one month is 29/02/2024.
    if (i == QLatin1String("m"))
        return QDateTime(dt.date().addMonths(static_cast<int>(n)), dt.time());
    if (i == QLatin1String("d") || i == QLatin1String("y") || i == QLatin1String("w"))
        return QDateTime(dt.date().addDays(n), dt.time());
    if (i == QLatin1String("ww"))
        return QDateTime(dt.date().addDays(n * 7), dt.time());
    const qint64 secs = i == QLatin1String("h") ? n * 3600 : i == QLatin1String("n") ? n * 60 : i == QLatin1String("s") ? n : -1;
    // -1 marks an unknown interval, but it is also a genuine result for "s" with -1; the hour and
    // minute products cannot reach it.
    if (secs == -1 && i != QLatin1String("s"))
        throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Chiamata di routine o argomento non validi"));
    // The sum is done in UTC, which has no clock changes, so the wall time moves by exactly the
    // seconds asked; the result is then rebuilt as local.
    const QDateTime base(dt.date(), dt.time(), Qt::UTC);
    const QDateTime r = base.addSecs(secs);
    return QDateTime(r.date(), r.time());
}

// Most intervals count the boundaries crossed, not the time elapsed: "yyyy" from 31/12/2023 to
// 01/01/2024 is 1. The result is negative when `d2` is the earlier.
int64_t DateDiff(const QString& interval, const QDateTime& d1, const QDateTime& d2)
{
    const QString i = interval.toLower();
    if (i == QLatin1String("yyyy"))
        return d2.date().year() - d1.date().year();
    // (month - 1) / 3 numbers the quarters 0 to 3: from November 2023 to February 2024 is 4 + 0 -
    // 3 = 1.
    if (i == QLatin1String("q"))
        return (d2.date().year() - d1.date().year()) * 4 + (d2.date().month() - 1) / 3 - (d1.date().month() - 1) / 3;
    if (i == QLatin1String("m"))
        return (d2.date().year() - d1.date().year()) * 12 + d2.date().month() - d1.date().month();
    const qint64 days = d1.date().daysTo(d2.date());
    if (i == QLatin1String("d") || i == QLatin1String("y"))
        return days;
    // Whole weeks elapsed, cut toward zero: 13 days give 1. Unlike "ww", the weekday does not
    // matter.
    if (i == QLatin1String("w"))
        return days / 7;
    // The epoch was a Saturday, so the index steps up on each Sunday: 99999 for the epoch, 100000
    // for the day after. The added 700000 days keep the dividend positive back to year 100, where
    // plain division would round the wrong way.
    if (i == QLatin1String("ww")) {
        // Sundays crossed
        const auto sundayIndex = [](const QDate& d) { return (epoch().daysTo(d) - 1 + 7 * 100000) / 7; };
        return sundayIndex(d2.date()) - sundayIndex(d1.date());
    }
    const QDateTime a(d1.date(), d1.time(), Qt::UTC), b(d2.date(), d2.time(), Qt::UTC);
    const qint64 sa = a.toSecsSinceEpoch(), sb = b.toSecsSinceEpoch();
    // Moments before 1970 are negative and must round down: one second before and one second after
    // fall in hours -1 and 0, a difference of 1, where plain division gives 0 for both.
    const auto floorDiv = [](qint64 x, qint64 y) { return x >= 0 ? x / y : -((-x + y - 1) / y); };
    if (i == QLatin1String("h"))
        return floorDiv(sb, 3600) - floorDiv(sa, 3600);
    if (i == QLatin1String("n"))
        return floorDiv(sb, 60) - floorDiv(sa, 60);
    if (i == QLatin1String("s"))
        return sb - sa;
    throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Chiamata di routine o argomento non validi"));
}

QDateTime Now() { return clock::now(); }
QDateTime Today() { return QDateTime(clock::now().date(), QTime(0, 0)); }
int Year(const QDateTime& dt) { return dt.date().year(); }
int Month(const QDateTime& dt) { return dt.date().month(); }
int Day(const QDateTime& dt) { return dt.date().day(); }
// Qt counts Monday 1 to Sunday 7; this gives Sunday 1, Monday 2 and Saturday 7.
int Weekday(const QDateTime& dt) { return dt.date().dayOfWeek() % 7 + 1; }

// Gives -1, 0 or 1, and no value when either side is Null, so the caller must handle that case
// apart from "equal".
std::optional<int> Compare(const Variant& a, const Variant& b, bool textCompare)
{
    if (a.isNull() || b.isNull())
        return std::nullopt;
    const auto sign = [](double x) { return x < 0 ? -1 : x > 0 ? 1 : 0; };
    const bool an = a.isNumberType() || a.type() == VarType::Boolean || a.isDateType();
    const bool bn = b.isNumberType() || b.type() == VarType::Boolean || b.isDateType();
    // Empty counts as 0 against a number, a Boolean or a date.
    if ((an && bn) || (an && b.isEmpty()) || (bn && a.isEmpty()))
        return sign(CDbl(a) - CDbl(b));
    if (an != bn && (a.isString() || b.isString())) {
        // a number against a text compares as numbers when the text is one
        const Variant& s = a.isString() ? a : b;
        // A text that is no number sorts after every number, and that includes a date text
        // compared with a Date.
        if (IsNumeric(s))
            return sign(CDbl(a) - CDbl(b));
        return an ? -1 : 1;
    }
    // Two texts compare by characters even when both look like numbers, so "10" comes before "9".
    // Empty stands for "" here, and an array raises 13 through text().
    const int c = QString::compare(a.text(), b.text(), textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

} // namespace vb
} // namespace velmo
