// Declared column types, and values between SQLite and Variant.

#include "platform/jet/internal.h"
#include "platform/jet/sql/datetext.h"
#include "platform/variant/vb.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace velmo::jet::detail {

namespace jetvalues {

// One row of the table below. Names are written in upper case because typeFromDeclaration
// upper-cases the declaration before comparing, and the first row that matches wins.
struct TypeName {
    const char* name;
    FieldType type;
    int size; // bytes; for sized types, the default when no size is declared
};

// Declared names, matched on the first word(s) before any "(".
constexpr TypeName kTypeNames[] = {
    {"BOOLEAN", FieldType::Boolean, 1},   {"BOOL", FieldType::Boolean, 1},
    {"BIT", FieldType::Boolean, 1},       {"YESNO", FieldType::Boolean, 1},
    {"LOGICAL", FieldType::Boolean, 1},   {"BYTE", FieldType::Byte, 1},
    {"TINYINT", FieldType::Byte, 1},      {"SMALLINT", FieldType::Integer, 2},
    {"SHORT", FieldType::Integer, 2},     {"INT2", FieldType::Integer, 2},
    {"INTEGER", FieldType::Long, 4},      {"INT", FieldType::Long, 4},
    {"LONG", FieldType::Long, 4},         {"INT4", FieldType::Long, 4},
    {"COUNTER", FieldType::Long, 4},      {"AUTOINCREMENT", FieldType::Long, 4},
    {"BIGINT", FieldType::BigInt, 8},     {"INT8", FieldType::BigInt, 8},
    {"CURRENCY", FieldType::Currency, 8}, {"MONEY", FieldType::Currency, 8},
    {"SINGLE", FieldType::Single, 4},     {"FLOAT4", FieldType::Single, 4},
    {"DOUBLE", FieldType::Double, 8},     {"FLOAT", FieldType::Double, 8},
    {"FLOAT8", FieldType::Double, 8},     {"REAL", FieldType::Double, 8},
    {"DECIMAL", FieldType::Decimal, 16},  {"NUMERIC", FieldType::Decimal, 16},
    {"DATETIME", FieldType::Date, 8},     {"DATE", FieldType::Date, 8},
    {"TIME", FieldType::Date, 8},         {"TIMESTAMP", FieldType::Date, 8},
    {"TEXT", FieldType::Text, 0},         {"VARCHAR", FieldType::Text, 0},
    {"NVARCHAR", FieldType::Text, 0},     {"CHAR", FieldType::Text, 0},
    {"NCHAR", FieldType::Text, 0},        {"CHARACTER", FieldType::Text, 0},
    {"STRING", FieldType::Text, 0},       {"MEMO", FieldType::Memo, 0},
    {"LONGTEXT", FieldType::Memo, 0},     {"NTEXT", FieldType::Memo, 0},
    {"CLOB", FieldType::Memo, 0},         {"BLOB", FieldType::LongBinary, 0},
    {"LONGBINARY", FieldType::LongBinary, 0}, {"IMAGE", FieldType::LongBinary, 0},
    {"OLEOBJECT", FieldType::LongBinary, 0},  {"BINARY", FieldType::Binary, 0},
    {"VARBINARY", FieldType::Binary, 0},  {"GUID", FieldType::GUID, 16},
    {"UNIQUEIDENTIFIER", FieldType::GUID, 16},
};

// The helpers of reading are inline: the library is position-independent, so a plain
// function is never inlined and every cell read would pay the calls.

// Value of n digits at p, or -1.
inline int number(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        // The subtraction is unsigned, so a character below '0' wraps round to a huge value: '/'
        // gives 4294967295. One comparison with 9 therefore rejects characters on both sides of
        // the digits.
        const unsigned d = unsigned(static_cast<unsigned char>(p[i])) - '0';
        if (d > 9)
            return -1;
        v = v * 10 + int(d);
    }
    return v;
}

// A day of the calendar QDate uses (proleptic Gregorian, no year 0).
inline bool validDate(int y, int m, int d)
{
    // Also catches the -1 that number() returns for a field that is not all digits. The month must
    // pass here before it indexes kDays.
    if (y < 1 || m < 1 || m > 12 || d < 1)
        return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
    return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

// Days from 30/12/1899 to a valid date, counted in whole 400-year cycles of 146097 days
// from 1 March of year 0 (February last, so that the leap day ends its year).
inline qint64 serialDays(int y, int m, int d)
{
    // January and February count as months of the year before, so 15/02/2024 belongs to March year
    // 2023.
    const int marchYear = m <= 2 ? y - 1 : y; // >= 0 for a valid date
    const int era = marchYear / 400;
    const int yearOfEra = marchYear - era * 400;
    // Days before the month, with March as 0: April is (153 + 2) / 5 = 31, May is (306 + 2) / 5 =
    // 61. The integer division reproduces the 31 and 30 day pattern without a table; February's
    // length does not matter, being last.
    const int dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 693899 is the same count for 30/12/1899 itself: era 4 gives 584388, and year 299 of the era
    // with day 304 gives 109511. That date therefore comes out as 0, and 01/01/1900 as 2.
    return qint64(era) * 146097 + dayOfEra - 693899;
}

// Reads fixed positions instead of scanning, and needs no terminator after the n bytes. Each
// length is checked before the positions it allows are touched. Text that does not fit gives
// nullopt, which callers take as "not a date" rather than as an error. '2024-01-15 12:00:00' gives
// 45306.5.
inline std::optional<double> dateSerial(const char* s, int n, bool strict)
{
    // strict: exactly the stored form 'yyyy-mm-dd hh:nn:ss' (how an expression's text is
    // recognised as a date); otherwise also 'yyyy-mm-dd', a 'T' separator and fractions.
    if (n < 10 || s[4] != '-' || s[7] != '-')
        return std::nullopt;
    if (strict && n != 19)
        return std::nullopt;
    // Fields that are not digits become -1 here and are refused by the range checks further down,
    // so each part needs no test of its own.
    const int y = number(s, 4), m = number(s + 5, 2), d = number(s + 8, 2);
    int hh = 0, nn = 0, ss = 0;
    if (n > 10) {
        // A text of 11 to 18 characters has an incomplete time and is refused; from 19 on, every
        // position read below exists.
        if (n < 19 || !(s[10] == ' ' || (!strict && s[10] == 'T')) || s[13] != ':' || s[16] != ':')
            return std::nullopt;
        // A fraction of a second is accepted but does not enter the serial: '12:00:00.750' reads
        // as 12:00:00.
        if (n > 19 && (strict || s[19] != '.'))
            return std::nullopt;
        hh = number(s + 11, 2), nn = number(s + 14, 2), ss = number(s + 17, 2);
    }
    if (!validDate(y, m, d) || hh < 0 || hh > 23 || nn < 0 || nn > 59 || ss < 0 || ss > 59)
        return std::nullopt;
    // Computed here rather than through QDate/QDateTime: every date cell read comes this
    // way, and QDateTime would also consult the local time zone.
    const qint64 days = serialDays(y, m, d);
    const double fraction = (hh * 3600 + nn * 60 + ss) / 86400.0;
    // In an OLE date the time is a magnitude, added away from zero before the epoch. 29/12/1899
    // 06:00 is day -1 with fraction 0.25, hence -1.25 and not -0.75. storedDate takes it apart by
    // the same rule.
    return days >= 0 ? days + fraction : days - fraction;
}

// Writes exactly n digits from the right, padded with zeros: 7 with n = 2 becomes "07". No
// terminator is written.
void put(char* p, int value, int n)
{
    for (int i = n - 1; i >= 0; --i) {
        p[i] = char('0' + value % 10);
        value /= 10;
    }
}

// Being noreturn, it can end a branch of a function that returns a value, as at the end of coerce.
[[noreturn]] void conversionError()
{
    raise(errnum::ConversionError);
}

} // namespace jetvalues

// Splits the declaration into a name and an optional size, looks the name up in kTypeNames, and
// falls back on parts of the name. The fallback tests run in order, so a name such as POINT
// becomes Long because it contains INT.
TypeInfo typeFromDeclaration(const QString& declared)
{
    TypeInfo info;
    QString word = declared.trimmed().toUpper();
    int size = 0;
    const int open = word.indexOf(QLatin1Char('('));
    if (open >= 0) {
        const int close = word.indexOf(QLatin1Char(')'), open);
        // Only the part before a comma counts: VARCHAR(50) gives 50, DECIMAL(10,2) gives 10.
        // Without a closing bracket the rest of the text is taken. Text that is no number gives 0,
        // which later means "use the default size".
        size = word.mid(open + 1, close < 0 ? -1 : close - open - 1).section(QLatin1Char(','), 0, 0).trimmed().toInt();
        word = word.left(open).trimmed();
    }
    if (word.isEmpty())
        return info;
    const QString first = word.section(QLatin1Char(' '), 0, 0);
    for (const auto& t : jetvalues::kTypeNames) {
        // Comparing the first word lets names of several words match: DOUBLE PRECISION is found as
        // DOUBLE, CHARACTER VARYING(20) as CHARACTER with size 20.
        if (first == QLatin1String(t.name) || word == QLatin1String(t.name)) {
            info.type = t.type;
            info.size = size > 0 ? size : t.size;
            // The number in brackets is a precision for these types, not a size in bytes:
            // DECIMAL(10,2) stays at 16 and FLOAT(53) at 8.
            if (t.type == FieldType::Decimal || t.type == FieldType::Double)
                info.size = t.size;
            return info;
        }
    }
    // SQLite's own affinity rules for names we do not know.
    if (word.contains(QLatin1String("INT")))
        info.type = FieldType::Long, info.size = 4;
    else if (word.contains(QLatin1String("CHAR")) || word.contains(QLatin1String("TEXT")))
        info.type = FieldType::Text, info.size = size;
    else if (word.contains(QLatin1String("CLOB")))
        info.type = FieldType::Memo;
    else if (word.contains(QLatin1String("BLOB")))
        info.type = FieldType::LongBinary;
    else if (word.contains(QLatin1String("REAL")) || word.contains(QLatin1String("FLOA"))
             || word.contains(QLatin1String("DOUB")))
        info.type = FieldType::Double, info.size = 8;
    return info;
}

// Reduces the column type to what bindParameter needs to choose a conversion. GUIDs count as text,
// and binary columns are Unknown so that neither the date nor the text conversion is applied to
// their values.
sql::ColumnKind kindOf(const TypeInfo& t)
{
    if (!t.type)
        return sql::ColumnKind::Unknown;
    switch (*t.type) {
    case FieldType::Boolean:
        return sql::ColumnKind::Boolean;
    case FieldType::Date:
        return sql::ColumnKind::Date;
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::GUID:
        return sql::ColumnKind::Text;
    case FieldType::Binary:
    case FieldType::LongBinary:
        return sql::ColumnKind::Unknown;
    default:
        return sql::ColumnKind::Number;
    }
}

// The inverse of dateSerial, to the whole second. The result has 19 characters, the one form that
// strict reading recognises.
QByteArray storedDate(double serial)
{
    // From the serial number directly, for the same reason as storedDateSerial.
    static const QDate epoch(1899, 12, 30);
    // Truncation goes towards zero, to match the sign rule of OLE dates: -1.25 splits into day -1
    // and 0.25, which is 29/12/1899 06:00:00. Rounding down would give day -2.
    const double whole = std::trunc(serial);
    // Rounded, because most times have no exact binary fraction and cutting off could lose a
    // second.
    qint64 seconds = std::llround(std::fabs(serial - whole) * 86400.0);
    QDate d = epoch.addDays(static_cast<qint64>(whole));
    // Rounding can reach a full day: 45306.999999 gives 86400 seconds. That must become midnight
    // of the next day, 2024-01-16 00:00:00, since 24:00:00 would be refused on reading.
    if (seconds >= 86400) {
        d = d.addDays(1);
        seconds = 0;
    }
    // Filled with spaces, so the separator at position 10 is already in place.
    QByteArray out(19, ' ');
    char* p = out.data();
    jetvalues::put(p, d.year(), 4);
    p[4] = '-';
    jetvalues::put(p + 5, d.month(), 2);
    p[7] = '-';
    jetvalues::put(p + 8, d.day(), 2);
    // For example 45296 seconds: 45296 / 3600 = 12, 754 % 60 = 34, 45296 % 60 = 56, written as
    // 12:34:56.
    jetvalues::put(p + 11, int(seconds / 3600), 2);
    p[13] = ':';
    jetvalues::put(p + 14, int(seconds / 60 % 60), 2);
    p[16] = ':';
    jetvalues::put(p + 17, int(seconds % 60), 2);
    return out;
}

std::optional<double> storedDateSerial(const char* s, int n, bool strict)
{
    return jetvalues::dateSerial(s, n, strict);
}

// Groups the field types by how readCell treats a cell. BigInt shares Long, whose branch already
// reads 64 bits; Text, Memo and GUID all end in the default.
CellKind cellKind(const std::optional<FieldType>& type)
{
    if (!type)
        return CellKind::Untyped;
    switch (*type) {
    case FieldType::Boolean:
        return CellKind::Boolean;
    case FieldType::Byte:
        return CellKind::Byte;
    case FieldType::Integer:
        return CellKind::Integer;
    case FieldType::Long:
    case FieldType::BigInt:
        return CellKind::Long;
    case FieldType::Currency:
        return CellKind::Currency;
    case FieldType::Single:
        return CellKind::Single;
    case FieldType::Double:
        return CellKind::Double;
    case FieldType::Decimal:
        return CellKind::Decimal;
    case FieldType::Date:
        return CellKind::Date;
    case FieldType::Binary:
    case FieldType::LongBinary:
        return CellKind::Bytes;
    default:
        return CellKind::Text;
    }
}

namespace jetvalues {

inline QString textOf(sqlite3_value* v)
{
    // The text is asked for before its length: the call may convert the value to UTF-8, and the
    // byte count has to be that of the converted text.
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

// Binary data leaves through *bytes, while the returned Variant stays Empty. A NULL cell differs
// from it by returning Variant::null().
inline Variant blobOf(sqlite3_value* v, QByteArray* bytes)
{
    const void* p = sqlite3_value_blob(v);
    *bytes = QByteArray(static_cast<const char*>(p), sqlite3_value_bytes(v));
    return Variant();
}

// A number column: how the stored number becomes the column's type.
inline Variant numberOf(sqlite3_value* v, int storage, CellKind kind)
{
    switch (kind) {
    case CellKind::Boolean:
        return Variant(sqlite3_value_int64(v) != 0);
    case CellKind::Byte: {
        const auto n = sqlite3_value_int64(v);
        // A value outside the declared range is kept in a wider type instead of being cut: 300 in
        // a Byte column comes back as 300, not 44. The Integer case does the same.
        return n >= 0 && n <= 255 ? Variant::byte(uint8_t(n)) : Variant(static_cast<long long>(n));
    }
    case CellKind::Integer: {
        const auto n = sqlite3_value_int64(v);
        return n >= std::numeric_limits<int16_t>::min() && n <= std::numeric_limits<int16_t>::max()
            ? Variant::integer(int16_t(n))
            : Variant(static_cast<long long>(n));
    }
    case CellKind::Currency:
        return Variant::currency(sqlite3_value_double(v));
    case CellKind::Single:
        return Variant(static_cast<float>(sqlite3_value_double(v)));
    case CellKind::Double:
        return Variant(sqlite3_value_double(v));
    case CellKind::Decimal:
        return Variant::decimal(sqlite3_value_double(v));
    default: // Long
        // SQLite may hold a fraction in an integer column; 2.5 is returned as a Double rather than
        // cut to 2.
        if (storage == SQLITE_FLOAT)
            return Variant(sqlite3_value_double(v));
        return Variant(static_cast<long long>(sqlite3_value_int64(v)));
    }
}

} // namespace jetvalues

// The storage class of the cell decides together with the declared kind, because SQLite lets a
// column hold values of other classes. *bytes is written only for binary results, so the pointer
// must be valid whenever one can occur.
Variant readCell(sqlite3_stmt* st, int col, CellKind kind, QByteArray* bytes)
{
    // One call into the statement per cell: the value's own accessors take no lock. That is
    // safe because one thread drives a connection and everything read from it.
    sqlite3_value* v = sqlite3_column_value(st, col);
    // Taken before any accessor runs, since reading a value as text may convert it and the type
    // reported afterwards is not reliable.
    const int storage = sqlite3_value_type(v);
    if (storage == SQLITE_NULL)
        return Variant::null();
    switch (kind) {
    case CellKind::Text:
        if (storage == SQLITE_BLOB)
            return jetvalues::blobOf(v, bytes);
        return jetvalues::textOf(v);
    case CellKind::Date:
        if (storage == SQLITE_TEXT) {
            const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const int n = sqlite3_value_bytes(v);
            if (auto serial = jetvalues::dateSerial(p, n, false))
                return Variant::fromOleDate(*serial);
            return QString::fromUtf8(p, n); // not in the stored form: handed over as it is rather than lost
        }
        if (storage == SQLITE_BLOB)
            return jetvalues::blobOf(v, bytes);
        // A number in a date column is taken as the serial itself.
        return Variant::fromOleDate(sqlite3_value_double(v));
    case CellKind::Bytes:
        if (storage == SQLITE_BLOB)
            return jetvalues::blobOf(v, bytes);
        *bytes = QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
        return Variant();
    case CellKind::Untyped:
        switch (storage) {
        case SQLITE_INTEGER:
            return Variant(static_cast<long long>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return Variant(sqlite3_value_double(v));
        case SQLITE_BLOB:
            return jetvalues::blobOf(v, bytes);
        default: {
            const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const int n = sqlite3_value_bytes(v);
            // Without a declared type only the exact stored form becomes a date. A shorter text
            // such as '2024-01-15' stays text, because nothing says that a date was meant.
            if (auto serial = jetvalues::dateSerial(p, n, true))
                return Variant::fromOleDate(*serial);
            return QString::fromUtf8(p, n);
        }
        }
    default:
        // A text the column's affinity could not make a number: kept, not zeroed.
        if (storage == SQLITE_TEXT)
            return jetvalues::textOf(v);
        return jetvalues::numberOf(v, storage, kind);
    }
}

// When bytes is given it is bound and v is ignored; bindParameter relies on this and passes an
// Empty Variant along with it.
void bindCell(sqlite3_stmt* st, int index, const Variant& v, const QByteArray* bytes)
{
    if (bytes) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the buffer may go away before the
        // statement runs. The local strings below need this too.
        sqlite3_bind_blob64(st, index, bytes->constData(), sqlite3_uint64(bytes->size()), SQLITE_TRANSIENT);
        return;
    }
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
        sqlite3_bind_null(st, index);
        return;
    case VarType::Boolean:
        // True is stored as -1, as in VB; numberOf reads any non-zero value back as True.
        sqlite3_bind_int(st, index, v.toBool() ? -1 : 0);
        return;
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
        sqlite3_bind_int64(st, index, v.toInt32());
        return;
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Decimal: {
        // The limit of 9.0e15 lies below 2^53, so the conversion is exact: 3000000000.0 is bound
        // as the integer 3000000000, while 2.5 stays a double.
        const double d = v.toDouble();
        // Whole numbers kept beyond 32 bits by the Variant arrive here as Double.
        if (v.type() == VarType::Double && std::trunc(d) == d && std::fabs(d) < 9.0e15)
            sqlite3_bind_int64(st, index, static_cast<sqlite3_int64>(d));
        else
            sqlite3_bind_double(st, index, d);
        return;
    }
    case VarType::Date: {
        const QByteArray s = storedDate(v.toOleDate());
        sqlite3_bind_text(st, index, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray s = v.toString().toUtf8();
        sqlite3_bind_text64(st, index, s.constData(), sqlite3_uint64(s.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    }
}

void bindParameter(sqlite3_stmt* st, int index, const Variant& v, sql::ColumnKind kind)
{
    if (v.isArray()) {
        const auto bytes = bytesOfVariant(v);
        // Nothing comes back for an array with more than one dimension or with an element outside
        // 0 to 255.
        if (!bytes)
            jetvalues::conversionError();
        bindCell(st, index, Variant(), &*bytes);
        return;
    }
    // Handled before the column kind is looked at, so that a missing value stays NULL and is never
    // turned into text.
    if (v.isNull() || v.isEmpty()) {
        bindCell(st, index, v, nullptr);
        return;
    }
    if (kind == sql::ColumnKind::Date && v.isString()) {
        // A string that does not parse as a date falls through and is bound as the text it is.
        if (const auto d = sql::parseDateLiteral(v.text())) {
            const QByteArray s = sql::storedDateText(*d).toUtf8();
            sqlite3_bind_text(st, index, s.constData(), int(s.size()), SQLITE_TRANSIENT);
            return;
        }
    }
    // Numbers and dates go to a text column in the form CStr gives, not as a number or in the
    // stored date form that bindCell would use. Booleans are left to bindCell and arrive as -1 or
    // 0.
    if (kind == sql::ColumnKind::Text && !v.isString() && v.type() != VarType::Boolean) {
        bindCell(st, index, Variant(vb::CStr(v)), nullptr);
        return;
    }
    bindCell(st, index, v, nullptr);
}

// Converts a value to the type of its column or raises. Null and Empty both become Null, and a
// column without a known type takes the value unchanged.
Variant coerce(const Variant& v, const TypeInfo& t)
{
    if (v.isNull() || v.isEmpty())
        return Variant::null();
    if (!t.type)
        return v;
    try {
        switch (*t.type) {
        case FieldType::Boolean:
            return Variant(v.toBool());
        case FieldType::Byte: {
            const int32_t n = v.toInt32();
            if (n < 0 || n > 255)
                jetvalues::conversionError();
            return Variant::byte(uint8_t(n));
        }
        case FieldType::Integer:
            return Variant::integer(v.toInt16());
        case FieldType::Long:
            return Variant::lng(v.toInt32());
        case FieldType::BigInt:
            // llround takes halves away from zero, so 2.5 becomes 3.
            return Variant(static_cast<long long>(std::llround(v.toDouble())));
        case FieldType::Currency:
            return Variant::currency(v.toDouble());
        case FieldType::Single:
            return Variant(static_cast<float>(v.toDouble()));
        case FieldType::Double:
            return Variant(v.toDouble());
        case FieldType::Decimal:
            return Variant::decimal(v.toDouble());
        case FieldType::Date:
            return v.isDateType() ? v : Variant(v.toDateTime());
        case FieldType::Binary:
        case FieldType::LongBinary:
            return v;
        default: {
            QString s = v.toString();
            // Only Text has a length limit, and size 0 means none. The count is in UTF-16 units of
            // QString: six letters for a VARCHAR(5) raise the error instead of being cut.
            if (*t.type == FieldType::Text && t.size > 0 && s.size() > t.size)
                raise(errnum::FieldTooSmall);
            return s;
        }
        }
    } catch (const RuntimeError& e) {
        // Numbers from 3000 on pass through as raised; a lower one, such as VB's 13 for a type
        // mismatch, is reported as a conversion error.
        if (e.number() >= 3000)
            throw;
        jetvalues::conversionError();
    }
}

Variant byteArrayVariant(const QByteArray& bytes)
{
    return Variant::bytes(bytes);
}

// A string gives its UTF-8 bytes. Anything else must be a one-dimensional array, or the result is
// nullopt; an array without elements still gives an empty QByteArray.
std::optional<QByteArray> bytesOfVariant(const Variant& v)
{
    if (v.isString())
        return v.toString().toUtf8();
    if (!v.isArray() || v.dimensions() != 1)
        return std::nullopt;
    QByteArray out;
    out.reserve(v.count());
    // Runs over the array's own bounds, which need not start at 0.
    for (int i = v.lbound(); i <= v.ubound(); ++i) {
        const int32_t b = v.at(i).toInt32();
        // One element out of range refuses the whole array, so 256 is never stored as 0.
        if (b < 0 || b > 255)
            return std::nullopt;
        out.append(char(b));
    }
    return out;
}

} // namespace velmo::jet::detail
