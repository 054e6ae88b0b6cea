// The functions the translated statements call, registered on each connection. Values
// cross as SQLite values: dates are 'yyyy-mm-dd hh:nn:ss' texts, Yes/No values -1 and 0.

#include "collation.h"
#include "datetext.h"
#include "likepattern.h"
#include "translator.h"

#include "platform/variant/vb.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace velmo::jet::sql::sqlfn {

// The order of the two calls matters: sqlite3_value_text16 converts the value to UTF-16, and
// sqlite3_value_bytes16 then measures that form. The length comes in bytes, so half of it is the
// count of QChars. The result is a copy, so it outlives the SQLite value; a Null gives a null
// QString.
QString text(sqlite3_value* v)
{
    const auto* p = static_cast<const QChar*>(sqlite3_value_text16(v));
    const int bytes = sqlite3_value_bytes16(v);
    return p ? QString(p, bytes / 2) : QString();
}

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// A stored value as the run time sees it: a text in the stored date form is a date.
Variant toVariant(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return Variant::null();
    case SQLITE_INTEGER: {
        const sqlite3_int64 i = sqlite3_value_int64(v);
        // The run time's Long has 32 bits. 2147483647 stays an integer, while 2147483648 goes on
        // as a double, exact only up to 2^53.
        if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
            return Variant(int(i));
        return Variant(double(i));
    }
    case SQLITE_FLOAT: return Variant(sqlite3_value_double(v));
    default: break;
    }
    // Texts and blobs arrive here. The stored date form is tried first, since SQLite has no date
    // type that could tell a date from a plain text.
    const QString s = text(v);
    if (const auto d = parseStoredDate(s))
        return Variant(*d);
    return Variant(s);
}

void setText(sqlite3_context* ctx, const QString& s)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy before the call returns; the callers pass
    // temporaries that are gone right after. The length is in bytes, two for each QChar.
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

void setDate(sqlite3_context* ctx, const QDateTime& dt) { setText(ctx, storedDateText(dt)); }

void setBool(sqlite3_context* ctx, bool b) { sqlite3_result_int(ctx, b ? -1 : 0); }

void setVariant(sqlite3_context* ctx, const Variant& v)
{
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null: sqlite3_result_null(ctx); return;
    case VarType::Boolean: setBool(ctx, v.toBool()); return;
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte: sqlite3_result_int64(ctx, v.toInt32()); return;
    case VarType::Date: setDate(ctx, v.toDateTime()); return;
    case VarType::String: setText(ctx, v.toString()); return;
    default: sqlite3_result_double(ctx, v.toDouble()); return;
    }
}

// Runs a function body, turning the run time's errors into an SQL error of the statement.
template <typename F>
void guarded(sqlite3_context* ctx, F&& body)
{
    // An exception must not unwind through SQLite's C frames, so code that may throw runs inside
    // this wrapper. SQLite copies the message, which lets the local string go at the end of the
    // handler.
    try {
        body();
    } catch (const RuntimeError& e) {
        const QString message = e.description();
        sqlite3_result_error16(ctx, message.utf16(), int(message.size() * 2));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// Any argument Null gives Null, as the run time's functions do in a query.
bool nullArgument(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i])) {
            sqlite3_result_null(ctx);
            return true;
        }
    }
    return false;
}

bool isNumber(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// A number written in a text ("12", "3.5"), as both engines read it in arithmetic.
std::optional<double> numberIn(sqlite3_value* v)
{
    if (isNumber(v))
        return sqlite3_value_double(v);
    bool ok = false;
    const double d = text(v).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Whole results go back as integers, so 2.5 + 1.5 is stored as 4 and joins as "4". The bound lies
// just under 2^53, where each whole double is still exact, and it also keeps infinities and huge
// values away from the cast to 64 bits.
void setNumber(sqlite3_context* ctx, double d)
{
    if (std::trunc(d) == d && std::fabs(d) < 9.0e15)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

// The text of a value joined with & (Null as "", numbers in the run time's form).
QString joinText(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return QString();
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return vb::CStr(Variant(sqlite3_value_double(v)));
    default: return text(v);
    }
}

void now(sqlite3_context* ctx, int, sqlite3_value**) { setDate(ctx, clock::now()); }

void today(sqlite3_context* ctx, int, sqlite3_value**) { setDate(ctx, vb::Today()); }

void timeOfDay(sqlite3_context* ctx, int, sqlite3_value**)
{
    // A time without a date sits on 30 December 1899, day zero of the run time's dates: half past
    // two in the afternoon becomes '1899-12-30 14:30:00'.
    setDate(ctx, QDateTime(QDate(1899, 12, 30), clock::now().time()));
}

// + of both dialects: numbers add, texts join, a date moves by days; Null wins.
void add(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullArgument(ctx, argc, argv))
        return;
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    // Two numbers are settled first, without trying to read a date. Two integers are added as
    // integers, since going through double would round sums above 2^53.
    if (isNumber(a) && isNumber(b)) {
        if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER)
            sqlite3_result_int64(ctx, sqlite3_value_int64(a) + sqlite3_value_int64(b));
        else
            sqlite3_result_double(ctx, sqlite3_value_double(a) + sqlite3_value_double(b));
        return;
    }
    // Only values that are not SQLite numbers are tried as dates, so a number always counts as an
    // amount of days beside a date.
    const auto da = isNumber(a) ? std::nullopt : parseStoredDate(text(a));
    const auto db = isNumber(b) ? std::nullopt : parseStoredDate(text(b));
    if (da && isNumber(b)) {
        // Days become whole seconds, the finest step of the stored form: 1.5 days are 129600
        // seconds. Rounding rather than cutting keeps a fraction such as 1/24 at a full 3600
        // seconds.
        setDate(ctx, da->addSecs(qint64(std::llround(sqlite3_value_double(b) * 86400.0))));
        return;
    }
    if (db && isNumber(a)) {
        setDate(ctx, db->addSecs(qint64(std::llround(sqlite3_value_double(a) * 86400.0))));
        return;
    }
    // A number beside a text adds when the text reads as a number: 5 + '12' gives 17, while 5 +
    // 'abc' falls through and joins as "5abc". Two texts do not enter here, so '1' + '2' joins as
    // "12".
    if (isNumber(a) || isNumber(b)) {
        const auto x = numberIn(a), y = numberIn(b);
        if (x && y) {
            setNumber(ctx, *x + *y);
            return;
        }
    }
    setText(ctx, joinText(a) + joinText(b));
}

// - of both dialects: numbers subtract, a date moves back by days, two dates give days.
void subtract(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullArgument(ctx, argc, argv))
        return;
    // Unlike add, a text that is no number cannot fall back on joining, so it raises a type
    // mismatch; the body throws and guarded turns that into the statement's error.
    guarded(ctx, [&] {
        sqlite3_value* a = argv[0];
        sqlite3_value* b = argv[1];
        const auto da = isNumber(a) ? std::nullopt : parseStoredDate(text(a));
        const auto db = isNumber(b) ? std::nullopt : parseStoredDate(text(b));
        if (da && db) {
            // The difference counts from b to a, so it is positive when a is the later one: noon
            // of 2 January minus midnight of 1 January is 129600 seconds, or 1.5 days.
            setNumber(ctx, double(db->secsTo(*da)) / 86400.0);
            return;
        }
        if (da) {
            // The amount may also be a number written as text, so a date minus '2' goes back two
            // days.
            const auto y = numberIn(b);
            if (!y)
                throw RuntimeError(err::TypeMismatch, QStringLiteral("Tipo non corrispondente"));
            setDate(ctx, da->addSecs(-qint64(std::llround(*y * 86400.0))));
            return;
        }
        // Integers stay out of double here, which keeps large differences exact; the mixed and
        // textual cases below go through numberIn.
        if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER) {
            sqlite3_result_int64(ctx, sqlite3_value_int64(a) - sqlite3_value_int64(b));
            return;
        }
        // A number minus a date ends here too: the date's text does not read as a number, so the
        // type mismatch is raised.
        const auto x = numberIn(a), y = numberIn(b);
        if (!x || !y)
            throw RuntimeError(err::TypeMismatch, QStringLiteral("Tipo non corrispondente"));
        setNumber(ctx, *x - *y);
    });
}

// Null counts as an empty text as long as one argument has a value: 'a' & Null gives "a", while
// Null & Null gives Null. With no arguments at all the answer is Null as well.
void concat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QString out;
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        if (!isNull(argv[i]))
            any = true;
        out += joinText(argv[i]);
    }
    if (any)
        setText(ctx, out);
    else
        sqlite3_result_null(ctx);
}

// A Null argument comes back as an empty text, not as Null, because joinText has already turned it
// into one.
void joinTextFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] { setText(ctx, joinText(argv[0])); });
}

void dateText(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Passing through toVariant lets a stored date text become a date first, so vb::CStr writes it
    // as the run time shows dates instead of handing back the stored form.
    guarded(ctx, [&] { setText(ctx, vb::CStr(toVariant(argv[0]))); });
}

void likeMatch(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Just the text and the pattern are tested for Null; the third argument is the number of the
    // dialect.
    if (nullArgument(ctx, 2, argv))
        return;
    // SQLite keeps auxiliary data between rows while the argument is a constant of the statement,
    // so a literal pattern is compiled once for a whole scan. The dialect is built into the kept
    // pattern, so it has to stay the same from row to row too.
    auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 1));
    if (!pattern) {
        const auto dialect = argc > 2 ? LikeDialect(sqlite3_value_int(argv[2])) : LikeDialect::Jet;
        pattern = new LikePattern(text(argv[1]), dialect);
        // Ownership passes to SQLite with this call, and the deleter runs when SQLite drops the
        // pattern, perhaps before the call returns. The local pointer must not be used after it.
        sqlite3_set_auxdata(ctx, 1, pattern, [](void* p) { delete static_cast<LikePattern*>(p); });
        // SQLite may drop the pattern at once; read it back before use.
        pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 1));
        if (!pattern) {
            // Nothing was kept, so a pattern on the stack serves this row alone.
            const LikePattern once(text(argv[1]), dialect);
            setBool(ctx, once.matches(joinText(argv[0])));
            return;
        }
    }
    setBool(ctx, pattern->matches(joinText(argv[0])));
}

void format(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // A Null value gives Null, whereas a Null format is read as an empty text.
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] { setText(ctx, vb::Format(toVariant(argv[0]), argc > 1 ? text(argv[1]) : QString())); });
}

// Functions of one value whose Null answer is Null.
template <void (*Body)(sqlite3_context*, const Variant&)>
void unary(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullArgument(ctx, argc, argv))
        return;
    guarded(ctx, [&] { Body(ctx, toVariant(argv[0])); });
}

void valBody(sqlite3_context* ctx, const Variant& v) { setNumber(ctx, vb::Val(v.text())); }
void cstrBody(sqlite3_context* ctx, const Variant& v) { setText(ctx, vb::CStr(v)); }
void cintBody(sqlite3_context* ctx, const Variant& v) { sqlite3_result_int(ctx, vb::CInt(v)); }
void clngBody(sqlite3_context* ctx, const Variant& v) { sqlite3_result_int(ctx, vb::CLng(v)); }
void cdblBody(sqlite3_context* ctx, const Variant& v) { sqlite3_result_double(ctx, vb::CDbl(v)); }
void cboolBody(sqlite3_context* ctx, const Variant& v) { setBool(ctx, vb::CBool(v)); }
void cdateBody(sqlite3_context* ctx, const Variant& v) { setDate(ctx, vb::CDate(v)); }
// The time of day is cut to midnight, so values of the same day compare as equal.
void dateValueBody(sqlite3_context* ctx, const Variant& v) { setDate(ctx, QDateTime(vb::CDate(v).date(), QTime(0, 0))); }
// Int goes down and Fix goes towards zero, which differs for negative numbers: -2.5 gives -3 here
// and -2 in fixBody. setNumber then stores either as an integer.
void intBody(sqlite3_context* ctx, const Variant& v) { setNumber(ctx, std::floor(vb::CDbl(v))); }
void fixBody(sqlite3_context* ctx, const Variant& v) { setNumber(ctx, std::trunc(vb::CDbl(v))); }
void ucaseBody(sqlite3_context* ctx, const Variant& v) { setText(ctx, v.text().toUpper()); }
void lcaseBody(sqlite3_context* ctx, const Variant& v) { setText(ctx, v.text().toLower()); }
void spaceBody(sqlite3_context* ctx, const Variant& v) { setText(ctx, vb::Space(vb::CLng(v))); }
void yearBody(sqlite3_context* ctx, const Variant& v) { sqlite3_result_int(ctx, vb::Year(vb::CDate(v))); }
void monthBody(sqlite3_context* ctx, const Variant& v) { sqlite3_result_int(ctx, vb::Month(vb::CDate(v))); }
void dayBody(sqlite3_context* ctx, const Variant& v) { sqlite3_result_int(ctx, vb::Day(vb::CDate(v))); }
void hourBody(sqlite3_context* ctx, const Variant& v) { sqlite3_result_int(ctx, vb::CDate(v).time().hour()); }
void minuteBody(sqlite3_context* ctx, const Variant& v) { sqlite3_result_int(ctx, vb::CDate(v).time().minute()); }
void secondBody(sqlite3_context* ctx, const Variant& v) { sqlite3_result_int(ctx, vb::CDate(v).time().second()); }
void weekdayBody(sqlite3_context* ctx, const Variant& v) { sqlite3_result_int(ctx, vb::Weekday(vb::CDate(v))); }

void strBody(sqlite3_context* ctx, const Variant& v)
{
    // Str: a leading blank for numbers that are not negative, and always a full stop.
    const double d = vb::CDbl(v);
    // Fifteen significant digits hide the binary tail of a double, so 0.1 + 0.2 reads as 0.3.
    // Numbers too long for that take the exponent form.
    QString s = QString::number(d, 'g', 15);
    setText(ctx, d >= 0 ? u' ' + s : s);
}

// Null answers No instead of Null, so a filter on it or on its negation still decides the row.
// isDate does the same.
void isNumeric(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        setBool(ctx, false);
        return;
    }
    setBool(ctx, isNumber(argv[0]) || vb::IsNumeric(Variant(text(argv[0]))));
}

void isDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // A number is not a date here, even though it could be converted to one. Texts are tried in
    // the stored form first and then in the forms the run time accepts.
    if (isNull(argv[0]) || isNumber(argv[0])) {
        setBool(ctx, false);
        return;
    }
    const QString s = text(argv[0]);
    setBool(ctx, parseStoredDate(s).has_value() || vb::IsDate(Variant(s)));
}

void left(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullArgument(ctx, argc, argv))
        return;
    // joinText lets numbers and dates be cut like texts: the first two characters of 1234 are
    // "12", and the first four of a stored date are its year.
    guarded(ctx, [&] { setText(ctx, vb::Left(joinText(argv[0]), vb::CLng(toVariant(argv[1])))); });
}

void right(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullArgument(ctx, argc, argv))
        return;
    guarded(ctx, [&] { setText(ctx, vb::Right(joinText(argv[0]), vb::CLng(toVariant(argv[1])))); });
}

void mid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullArgument(ctx, argc, argv))
        return;
    guarded(ctx, [&] {
        // A missing length travels as -1, so an explicit -1 cannot be told apart from it.
        const int length = argc > 2 ? vb::CLng(toVariant(argv[2])) : -1;
        setText(ctx, vb::Mid(joinText(argv[0]), vb::CLng(toVariant(argv[1])), length));
    });
}

// InStr([start,] text, what[, compare]): in a query texts compare without regard to case
// unless the binary compare (0) is asked.
void inStr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullArgument(ctx, argc, argv))
        return;
    guarded(ctx, [&] {
        // The optional start stands in front, so its presence shifts the two texts by one place.
        // Three arguments are therefore read as start, text and what, and the compare mode can be
        // given only together with a start.
        const bool withStart = argc >= 3;
        const int start = withStart ? vb::CLng(toVariant(argv[0])) : 1;
        const QString textArg = joinText(argv[withStart ? 1 : 0]);
        const QString what = joinText(argv[withStart ? 2 : 1]);
        const bool textCompare = argc < 4 || vb::CLng(toVariant(argv[3])) != 0;
        sqlite3_result_int(ctx, vb::InStr(start, textArg, what, textCompare));
    });
}

void replace(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullArgument(ctx, argc, argv))
        return;
    QString s = joinText(argv[0]);
    const QString what = joinText(argv[1]);
    // QString::replace with an empty search text would insert the replacement around every
    // character, so an empty one leaves the text alone. The search ignores case: replacing 'a' by
    // 'x' in 'Abc' gives "xbc".
    if (!what.isEmpty())
        s.replace(what, joinText(argv[2]), Qt::CaseInsensitive);
    setText(ctx, s);
}

void round(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullArgument(ctx, argc, argv))
        return;
    guarded(ctx, [&] {
        const double x = vb::CDbl(toVariant(argv[0]));
        const int digits = argc > 1 ? vb::CLng(toVariant(argv[1])) : 0;
        // The digit to be rounded is moved in front of the point and back again. Halves go to the
        // even neighbour: 2.5 gives 2 and 3.5 gives 4; with one digit 0.25 becomes 2.5, then 2,
        // then 0.2.
        const double scale = std::pow(10.0, digits);
        setNumber(ctx, vb::roundHalfEven(x * scale) / scale);
    });
}

void power(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullArgument(ctx, argc, argv))
        return;
    // setNumber gives a whole power back as an integer, so 2 ^ 3 is 8, while 2 ^ -1 stays the real
    // 0.5.
    guarded(ctx, [&] { setNumber(ctx, std::pow(vb::CDbl(toVariant(argv[0])), vb::CDbl(toVariant(argv[1])))); });
}

void dateAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullArgument(ctx, argc, argv))
        return;
    guarded(ctx, [&] {
        // The interval name comes first, then the amount, then the date. The interval is read as
        // raw text, while the date passes through CDate and so may also be a text the run time can
        // read.
        setDate(ctx, vb::DateAdd(text(argv[0]), vb::CDbl(toVariant(argv[1])), vb::CDate(toVariant(argv[2]))));
    });
}

void dateDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullArgument(ctx, argc, argv))
        return;
    guarded(ctx, [&] {
        sqlite3_result_int64(ctx, vb::DateDiff(text(argv[0]), vb::CDate(toVariant(argv[1])), vb::CDate(toVariant(argv[2]))));
    });
}

void datePart(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullArgument(ctx, argc, argv))
        return;
    guarded(ctx, [&] {
        // Interval names are matched in small letters, so "YYYY" and "yyyy" are the same.
        const QString i = text(argv[0]).toLower();
        const QDateTime dt = vb::CDate(toVariant(argv[1]));
        const QDate d = dt.date();
        int v = 0;
        // "m" is the month, so minutes are "n"; "y" is the day of the year. Quarters come from
        // whole division: May gives (5 - 1) / 3 + 1 = 2. For "ww", the week holding 1 January is
        // the first and the weekday of that date shifts the count: in 2024 it is a Monday, weekday
        // 2 counted from Sunday, so 6 January gives (6 + 2 - 2) / 7 + 1 = 1 and Sunday the 7th
        // gives 2.
        if (i == u"yyyy")
            v = d.year();
        else if (i == u"q")
            v = (d.month() - 1) / 3 + 1;
        else if (i == u"m")
            v = d.month();
        else if (i == u"y")
            v = d.dayOfYear();
        else if (i == u"d")
            v = d.day();
        else if (i == u"w")
            v = vb::Weekday(dt);
        else if (i == u"ww")
            v = (d.dayOfYear() + vb::Weekday(QDateTime(QDate(d.year(), 1, 1), QTime(0, 0))) - 2) / 7 + 1;
        else if (i == u"h")
            v = dt.time().hour();
        else if (i == u"n")
            v = dt.time().minute();
        else if (i == u"s")
            v = dt.time().second();
        else
            throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Chiamata di routine o argomento non validi"));
        sqlite3_result_int(ctx, v);
    });
}

void dateSerial(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullArgument(ctx, argc, argv))
        return;
    guarded(ctx, [&] {
        setDate(ctx, vb::DateSerial(vb::CLng(toVariant(argv[0])), vb::CLng(toVariant(argv[1])), vb::CLng(toVariant(argv[2]))));
    });
}

// One row of the registration table. SQLite tells functions apart by name and argument count, so a
// function with optional arguments needs a row for each count it accepts.
struct Definition {
    const char* name;
    int args; // -1: any number
    // True promises the same answer for the same arguments, which lets SQLite compute a call on
    // constants once. The functions that read the clock must stay false.
    bool deterministic;
    void (*body)(sqlite3_context*, int, sqlite3_value**);
};

// The names are a contract with the printed statements, which call them literally. A call with a
// count that has no row here fails when the statement is prepared.
const Definition definitions[] = {
    { "jet_now", 0, false, now },
    { "jet_date", 0, false, today },
    { "jet_time", 0, false, timeOfDay },
    { "jet_add", 2, true, add },
    { "jet_sub", 2, true, subtract },
    { "jet_cat", -1, true, concat },
    { "jet_text", 1, true, joinTextFn },
    { "jet_datetext", 1, true, dateText },
    { "jet_like", 3, true, likeMatch },
    { "jet_format", 1, true, format },
    { "jet_format", 2, true, format },
    { "jet_val", 1, true, unary<valBody> },
    { "jet_cstr", 1, true, unary<cstrBody> },
    { "jet_cint", 1, true, unary<cintBody> },
    { "jet_clng", 1, true, unary<clngBody> },
    { "jet_cdbl", 1, true, unary<cdblBody> },
    { "jet_cbool", 1, true, unary<cboolBody> },
    { "jet_cdate", 1, true, unary<cdateBody> },
    { "jet_datevalue", 1, true, unary<dateValueBody> },
    { "jet_int", 1, true, unary<intBody> },
    { "jet_fix", 1, true, unary<fixBody> },
    { "jet_str", 1, true, unary<strBody> },
    { "jet_ucase", 1, true, unary<ucaseBody> },
    { "jet_lcase", 1, true, unary<lcaseBody> },
    { "jet_space", 1, true, unary<spaceBody> },
    { "jet_year", 1, true, unary<yearBody> },
    { "jet_month", 1, true, unary<monthBody> },
    { "jet_day", 1, true, unary<dayBody> },
    { "jet_hour", 1, true, unary<hourBody> },
    { "jet_minute", 1, true, unary<minuteBody> },
    { "jet_second", 1, true, unary<secondBody> },
    { "jet_weekday", 1, true, unary<weekdayBody> },
    { "jet_weekday", 2, true, unary<weekdayBody> },
    { "jet_isnumeric", 1, true, isNumeric },
    { "jet_isdate", 1, true, isDate },
    { "jet_left", 2, true, left },
    { "jet_right", 2, true, right },
    { "jet_mid", 2, true, mid },
    { "jet_mid", 3, true, mid },
    { "jet_instr", 2, true, inStr },
    { "jet_instr", 3, true, inStr },
    { "jet_instr", 4, true, inStr },
    { "jet_replace", 3, true, replace },
    { "jet_round", 1, true, round },
    { "jet_round", 2, true, round },
    { "jet_pow", 2, true, power },
    { "jet_dateadd", 3, true, dateAdd },
    { "jet_datediff", 3, true, dateDiff },
    { "jet_datepart", 2, true, datePart },
    { "jet_dateserial", 3, true, dateSerial },
};

} // namespace velmo::jet::sql::sqlfn

namespace velmo::jet::sql {

// Functions belong to a connection, not to the process, so each new connection needs this call.
// Registering again simply replaces the same entries.
void registerFunctions(sqlite3* db)
{
    registerCollations(db);
    for (const auto& d : sqlfn::definitions) {
        // SQLITE_UTF8 is only the preferred encoding; SQLite still converts when a body asks for
        // UTF-16. The bodies share no user data, hence the null pointers, and the absent step and
        // final callbacks make these scalar functions.
        const int flags = SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, d.name, d.args, flags, nullptr, d.body, nullptr, nullptr, nullptr);
    }
}

} // namespace velmo::jet::sql
