#include "variant.h"

#include "bufferreserve.h"
#include "vb.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>

namespace velmo {

RuntimeError::RuntimeError(int number, const QString& description, const QString& source)
    : std::runtime_error(description.toStdString())
    , number_(number)
    , description_(description)
    , source_(source)
{
}

namespace variantdetail {

const Variant& emptyVariant()
{
    static const Variant e;
    return e;
}

[[noreturn]] void subscript()
{
    throw RuntimeError(err::SubscriptOutOfRange, QStringLiteral("Indice non incluso nell'intervallo"));
}

// Days between 30/12/1899 and a wall-clock date and time, as the automation date counts them.
double oleFrom(const QDate& date, const QTime& time)
{
    const qint64 days = date.toJulianDay() - 2415019; // 30/12/1899
    const double frac = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
    // Before the epoch the time part still counts forward from midnight.
    return days >= 0 ? days + frac : days - frac;
}

double oleFromDateTime(const QDateTime& dt)
{
    return oleFrom(dt.date(), dt.time());
}

// True when the machine's zone keeps one offset from UTC all through a local day, so that
// every wall time of that day exists once: a local date time of the day is valid and is
// what it says. Asked of the C library once per day and kept while TZ names the same
// zone (the program sets TZ at start, and the C library then reads its zone once too);
// with TZ unset the C library looks at /etc/localtime again on every call, so nothing
// is kept and the answer is false (the caller asks the zone itself).
bool steadyDay(const QDate& day)
{
    const char* tz = std::getenv("TZ");
    if (!tz || !*tz || day.year() < 1 || day.year() > 9999)
        return false;
    struct Known {
        std::string tz;
        std::unordered_map<qint64, bool> days;
    };
    thread_local Known known;
    if (known.tz != tz) {
        known.tz = tz;
        known.days.clear();
        tzset(); // localtime_r does not look at TZ again by itself
    }
    const qint64 jd = day.toJulianDay();
    if (const auto it = known.days.find(jd); it != known.days.end())
        return it->second;
    // Every half hour from before the local day can begin anywhere to after it can end
    // anywhere (offsets lie within -12 and +14 hours).
    const qint64 start = (jd - 2440588) * 86400; // the day's midnight read as UTC
    bool steady = true;
    long offset = 0;
    for (qint64 t = start - 15 * 3600; steady && t <= start + 39 * 3600; t += 1800) {
        const std::time_t when = static_cast<std::time_t>(t);
        std::tm local {};
        if (!localtime_r(&when, &local))
            steady = false;
        else if (t == start - 15 * 3600)
            offset = local.tm_gmtoff;
        else
            steady = local.tm_gmtoff == offset;
    }
    if (known.days.size() >= 4096)
        known.days.clear();
    known.days.emplace(jd, steady);
    return steady;
}

} // namespace variantdetail

using namespace variantdetail;

Variant::Variant(bool b) : type_(VarType::Boolean) { u_.i = b ? -1 : 0; }
Variant::Variant(short v) : type_(VarType::Integer) { u_.i = v; }
Variant::Variant(int v) : type_(VarType::Long) { u_.i = v; }
Variant::Variant(long v) : Variant(static_cast<long long>(v)) {}
Variant::Variant(long long v)
{
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
        type_ = VarType::Long;
        u_.i = v;
    } else {
        type_ = VarType::Double;
        u_.d = static_cast<double>(v);
    }
}
Variant::Variant(unsigned char v) : type_(VarType::Byte) { u_.i = v; }
Variant::Variant(float v) : type_(VarType::Single) { u_.d = v; }
Variant::Variant(double v) : type_(VarType::Double) { u_.d = v; }
Variant::Variant(const char* s) : type_(VarType::String) { new (&u_.s) QString(QString::fromUtf8(s)); }
Variant::Variant(const QString& s) : type_(VarType::String) { new (&u_.s) QString(s); }
Variant::Variant(QString&& s) : type_(VarType::String) { new (&u_.s) QString(std::move(s)); }
Variant::Variant(QLatin1StringView s) : type_(VarType::String) { new (&u_.s) QString(s); }

Variant::Variant(const Variant& o) { copyFrom(o); }
Variant::Variant(Variant&& o) noexcept { moveFrom(o); }

Variant& Variant::operator=(const Variant& o)
{
    if (this == &o)
        return *this;
    if (type_ == VarType::String && o.type_ == VarType::String) {
        u_.s = o.u_.s;
        return *this;
    }
    // Copying a text or taking an array reference cannot fail, and `o` may live inside
    // the array released here, so take the new value first.
    Variant keep(o);
    release();
    moveFrom(keep);
    return *this;
}

Variant& Variant::operator=(Variant&& o) noexcept
{
    if (this != &o) {
        release();
        moveFrom(o);
    }
    return *this;
}

Variant::~Variant() { release(); }

void Variant::release() noexcept
{
    if (type_ == VarType::String) {
        u_.s.~QString();
    } else if (type_ == VarType::Array) {
        if (u_.a->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete u_.a;
    }
    type_ = VarType::Empty;
    u_.i = 0;
}

void Variant::copyFrom(const Variant& o)
{
    type_ = o.type_;
    if (o.type_ == VarType::String) {
        new (&u_.s) QString(o.u_.s);
    } else if (o.type_ == VarType::Array) {
        u_.a = o.u_.a;
        u_.a->ref.fetch_add(1, std::memory_order_relaxed);
    } else {
        u_.i = o.u_.i;
    }
}

void Variant::moveFrom(Variant& o) noexcept
{
    type_ = o.type_;
    if (o.type_ == VarType::String) {
        new (&u_.s) QString(std::move(o.u_.s));
        o.u_.s.~QString();
    } else {
        u_.i = o.u_.i; // also carries the array pointer
    }
    o.type_ = VarType::Empty;
    o.u_.i = 0;
}

Variant::ArrayData* Variant::newArray() { return new ArrayData(); }

namespace variantdetail {

// The buffers of large arrays let go, kept for the next large array; below 256 KB the
// allocator's own bins serve well.
BufferReserve<Variant>& itemReserve()
{
    // never destroyed: arrays are let go at exit too
    static auto* r = new BufferReserve<Variant>((256 * 1024) / sizeof(Variant), 4, size_t(64) << 20);
    return *r;
}

} // namespace variantdetail

Variant::ArrayData::~ArrayData() { variantdetail::itemReserve().give(items); }

std::vector<Variant> Variant::reserveItems(size_t n) { return variantdetail::itemReserve().take(n); }
Variant::Variant(const QDateTime& dt) : type_(VarType::Date)
{
    if (!dt.isValid())
        throw RuntimeError(err::TypeMismatch, QStringLiteral("Tipo non corrispondente"));
    u_.d = oleFromDateTime(dt);
}
Variant::Variant(const QDate& d) : Variant(date(d, QTime(0, 0))) {}

Variant Variant::null()
{
    Variant v;
    v.type_ = VarType::Null;
    return v;
}

Variant Variant::integer(int16_t x) { return Variant(static_cast<short>(x)); }
Variant Variant::lng(int32_t x) { return Variant(static_cast<int>(x)); }

Variant Variant::currency(double x)
{
    const double scaled = vb::roundHalfEven(x * 10000.0);
    // 2^63: the scaled value must fit 64 bits (NaN fails the test as well).
    if (!(std::fabs(scaled) < 9223372036854775808.0))
        throw RuntimeError(err::Overflow, QStringLiteral("Overflow"));
    Variant v;
    v.type_ = VarType::Currency;
    v.u_.i = static_cast<int64_t>(scaled);
    return v;
}

Variant Variant::currencyScaled(int64_t scaled)
{
    Variant v;
    v.type_ = VarType::Currency;
    v.u_.i = scaled;
    return v;
}

int64_t Variant::currencyScaled() const
{
    if (type_ != VarType::Currency)
        throw RuntimeError(err::TypeMismatch, QStringLiteral("Tipo non corrispondente"));
    return u_.i;
}

Variant Variant::decimal(double x)
{
    Variant v;
    v.type_ = VarType::Decimal;
    v.u_.d = x;
    return v;
}

Variant Variant::byte(uint8_t x) { return Variant(static_cast<unsigned char>(x)); }

Variant Variant::fromOleDate(double serial)
{
    Variant v;
    v.type_ = VarType::Date;
    v.u_.d = serial;
    return v;
}

Variant Variant::date(int y, int m, int d, int hh, int nn, int ss)
{
    return date(QDate(y, m, d), QTime(hh, nn, ss));
}

Variant Variant::date(const QDate& day, const QTime& time)
{
    // A day on which the zone keeps its offset needs no conversion through the zone: the
    // local date time it makes is valid and is the wall time given.
    if (day.isValid() && steadyDay(day))
        return fromOleDate(oleFrom(day, time));
    return Variant(QDateTime(day, time));
}

namespace variantdetail {

// Elements between two bounds, computed in 64 bits; an array never holds more elements
// than an int counts, and one that would is "out of memory", as ReDim reports it.
int elementCount(int lbound, int ubound)
{
    const int64_t n = std::max<int64_t>(0, static_cast<int64_t>(ubound) - lbound + 1);
    if (n > std::numeric_limits<int>::max())
        throw RuntimeError(err::OutOfMemory, QStringLiteral("Memoria esaurita"));
    return static_cast<int>(n);
}

size_t elementTotal(int n1, int n2)
{
    const int64_t n = static_cast<int64_t>(n1) * n2;
    if (n > std::numeric_limits<int>::max())
        throw RuntimeError(err::OutOfMemory, QStringLiteral("Memoria esaurita"));
    return static_cast<size_t>(n);
}

} // namespace variantdetail

Variant Variant::array1(int lbound, int ubound)
{
    const int n = variantdetail::elementCount(lbound, ubound);
    Variant v;
    v.type_ = VarType::Array;
    v.u_.a = newArray();
    v.u_.a->dims = 1;
    v.u_.a->lb1 = lbound;
    v.u_.a->n1 = n;
    v.u_.a->items = reserveItems(size_t(n));
    v.u_.a->items.resize(size_t(n));
    return v;
}

Variant Variant::array2(int lbound1, int ubound1, int lbound2, int ubound2)
{
    const int n1 = variantdetail::elementCount(lbound1, ubound1);
    const int n2 = variantdetail::elementCount(lbound2, ubound2);
    const size_t total = variantdetail::elementTotal(n1, n2);
    Variant v;
    v.type_ = VarType::Array;
    v.u_.a = newArray();
    v.u_.a->dims = 2;
    v.u_.a->lb1 = lbound1;
    v.u_.a->n1 = n1;
    v.u_.a->lb2 = lbound2;
    v.u_.a->n2 = n2;
    v.u_.a->items = reserveItems(total);
    v.u_.a->items.resize(total);
    return v;
}

Variant Variant::bytes(const QByteArray& data)
{
    Variant v;
    v.type_ = VarType::Array;
    v.u_.a = newArray();
    v.u_.a->dims = 1;
    v.u_.a->lb1 = 0;
    v.u_.a->n1 = int(data.size());
    v.u_.a->compact = true;
    v.u_.a->raw = data;
    return v;
}

void Variant::ArrayData::expand()
{
    if (!compact)
        return;
    items.resize(size_t(raw.size()));
    for (qsizetype k = 0; k < raw.size(); ++k)
        items[size_t(k)] = Variant::byte(uint8_t(raw[k]));
    raw.clear();
    compact = false;
}

bool Variant::isByteArray() const
{
    if (type_ != VarType::Array || u_.a->dims != 1)
        return false;
    if (u_.a->compact)
        return true;
    if (u_.a->items.empty())
        return false;
    for (const Variant& e : u_.a->items)
        if (e.type_ != VarType::Byte)
            return false;
    return true;
}

QByteArray Variant::toBytes() const
{
    if (type_ != VarType::Array || u_.a->dims != 1)
        throw RuntimeError(err::TypeMismatch, QStringLiteral("Tipo non corrispondente"));
    if (u_.a->compact)
        return u_.a->raw;
    QByteArray out;
    out.reserve(qsizetype(u_.a->items.size()));
    for (const Variant& e : u_.a->items) {
        const int32_t b = e.toInt32();
        if (b < 0 || b > 255)
            throw RuntimeError(err::Overflow, QStringLiteral("Overflow"));
        out.append(char(b));
    }
    return out;
}

Variant Variant::matrix(int n1, int n2, std::vector<Variant>&& items)
{
    if (n1 < 0 || n2 < 0 || items.size() != static_cast<size_t>(n1) * static_cast<size_t>(n2))
        throw RuntimeError(err::SubscriptOutOfRange, QStringLiteral("Indice non incluso nell'intervallo"));
    Variant v;
    v.type_ = VarType::Array;
    v.u_.a = newArray();
    v.u_.a->dims = 2;
    v.u_.a->n1 = n1;
    v.u_.a->n2 = n2;
    v.u_.a->items = std::move(items);
    return v;
}

Variant Variant::list(std::initializer_list<Variant> items)
{
    return list(std::vector<Variant>(items));
}

Variant Variant::list(const std::vector<Variant>& items)
{
    Variant v = array1(0, static_cast<int>(items.size()) - 1);
    v.u_.a->items = items;
    return v;
}

int Variant::varType() const
{
    if (type_ == VarType::Array && u_.a->compact)
        return static_cast<int>(VarType::Array) + static_cast<int>(VarType::Byte);
    if (type_ == VarType::Array)
        return static_cast<int>(VarType::Array) + static_cast<int>(VarType::Variant);
    return static_cast<int>(type_);
}

bool Variant::isNumberType() const
{
    switch (type_) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Decimal:
    case VarType::Byte:
        return true;
    default:
        return false;
    }
}

bool Variant::isBlank() const
{
    if (type_ == VarType::Empty || type_ == VarType::Null)
        return true;
    return type_ == VarType::String && u_.s.trimmed().isEmpty();
}

QString Variant::toString() const { return vb::CStr(*this); }
double Variant::toDouble() const { return vb::CDbl(*this); }
int16_t Variant::toInt16() const { return vb::CInt(*this); }
int32_t Variant::toInt32() const { return vb::CLng(*this); }
bool Variant::toBool() const { return vb::CBool(*this); }
QDateTime Variant::toDateTime() const { return vb::CDate(*this); }

double Variant::toOleDate() const
{
    if (type_ == VarType::Date)
        return u_.d;
    return Variant(toDateTime()).u_.d;
}

QString Variant::text() const
{
    if (type_ == VarType::Empty || type_ == VarType::Null)
        return QString();
    if (type_ == VarType::String)
        return u_.s;
    return vb::CStr(*this);
}

double Variant::number() const
{
    switch (type_) {
    case VarType::Empty:
    case VarType::Null:
        return 0.0;
    case VarType::String:
        return vb::Val(u_.s);
    case VarType::Array:
        throw RuntimeError(err::TypeMismatch, QStringLiteral("Tipo non corrispondente"));
    default:
        return vb::CDbl(*this);
    }
}

int Variant::dimensions() const { return type_ == VarType::Array ? u_.a->dims : 0; }

int Variant::lbound(int dim) const
{
    if (type_ != VarType::Array || dim < 1 || dim > u_.a->dims)
        subscript();
    return dim == 1 ? u_.a->lb1 : u_.a->lb2;
}

int Variant::ubound(int dim) const
{
    if (type_ != VarType::Array || dim < 1 || dim > u_.a->dims)
        subscript();
    // In 64 bits: one element at lower bound INT_MAX ends at INT_MAX, yet lb + n overflows.
    const int64_t last = dim == 1 ? int64_t(u_.a->lb1) + u_.a->n1 - 1 : int64_t(u_.a->lb2) + u_.a->n2 - 1;
    if (last < std::numeric_limits<int>::min() || last > std::numeric_limits<int>::max())
        throw RuntimeError(err::Overflow, QStringLiteral("Overflow"));
    return static_cast<int>(last);
}

const Variant& Variant::at(int i) const
{
    if (type_ != VarType::Array || u_.a->dims != 1)
        subscript();
    // The value stays the same; only its representation changes.
    u_.a->expand();
    const int64_t k = static_cast<int64_t>(i) - u_.a->lb1;
    if (k < 0 || k >= u_.a->n1)
        subscript();
    return u_.a->items[size_t(k)];
}

const Variant& Variant::at(int i, int j) const
{
    if (type_ != VarType::Array || u_.a->dims != 2)
        subscript();
    const int64_t k1 = static_cast<int64_t>(i) - u_.a->lb1;
    const int64_t k2 = static_cast<int64_t>(j) - u_.a->lb2;
    if (k1 < 0 || k1 >= u_.a->n1 || k2 < 0 || k2 >= u_.a->n2)
        subscript();
    return u_.a->items[static_cast<size_t>(k2) * u_.a->n1 + static_cast<size_t>(k1)];
}

Variant& Variant::operator()(int i)
{
    at(i); // bounds check
    detach();
    return u_.a->items[i - u_.a->lb1];
}

Variant& Variant::operator()(int i, int j)
{
    at(i, j);
    detach();
    return u_.a->items[static_cast<size_t>(j - u_.a->lb2) * u_.a->n1 + (i - u_.a->lb1)];
}

void Variant::redimPreserve(int ubound)
{
    if (type_ != VarType::Array)
        subscript();
    redimPreserve(u_.a->dims == 1 ? u_.a->lb1 : u_.a->lb2, ubound);
}

void Variant::redimPreserve(int lbound, int ubound)
{
    if (type_ != VarType::Array)
        subscript();
    detach();
    u_.a->expand();
    const int n = variantdetail::elementCount(lbound, ubound);
    if (u_.a->dims == 1) {
        u_.a->items.resize(size_t(n));
        u_.a->lb1 = lbound;
        u_.a->n1 = n;
    } else {
        // The last dimension is the slow one, so its elements keep their places.
        u_.a->items.resize(variantdetail::elementTotal(u_.a->n1, n));
        u_.a->lb2 = lbound;
        u_.a->n2 = n;
    }
}

std::vector<Variant> Variant::elements() const
{
    if (type_ != VarType::Array)
        return {};
    u_.a->expand();
    return u_.a->items;
}

bool Variant::identical(const Variant& o) const
{
    if (type_ != o.type_)
        return false;
    switch (type_) {
    case VarType::Empty:
    case VarType::Null:
        return true;
    case VarType::String:
        return u_.s == o.u_.s;
    case VarType::Single:
    case VarType::Double:
    case VarType::Decimal:
    case VarType::Date:
        return u_.d == o.u_.d;
    case VarType::Array:
        if (u_.a == o.u_.a)
            return true;
        if (u_.a->compact && o.u_.a->compact)
            return u_.a->raw == o.u_.a->raw;
        u_.a->expand();
        o.u_.a->expand();
        return u_.a->dims == o.u_.a->dims && u_.a->lb1 == o.u_.a->lb1 && u_.a->n1 == o.u_.a->n1
            && u_.a->lb2 == o.u_.a->lb2 && u_.a->n2 == o.u_.a->n2 && u_.a->items == o.u_.a->items;
    default:
        return u_.i == o.u_.i;
    }
}

QString Variant::debugString() const
{
    switch (type_) {
    case VarType::Empty:
        return QStringLiteral("<Empty>");
    case VarType::Null:
        return QStringLiteral("<Null>");
    case VarType::String:
        return QLatin1Char('"') + u_.s + QLatin1Char('"');
    case VarType::Array: {
        u_.a->expand();
        QString out = QStringLiteral("[");
        for (size_t k = 0; k < u_.a->items.size(); ++k) {
            if (k)
                out += QStringLiteral(", ");
            out += u_.a->items[k].debugString();
        }
        return out + QLatin1Char(']');
    }
    default:
        return vb::CStr(*this) + QStringLiteral(" <") + QString::number(static_cast<int>(type_))
            + QLatin1Char('>');
    }
}

void Variant::detach()
{
    if (type_ == VarType::Array && u_.a->ref.load(std::memory_order_acquire) > 1) {
        ArrayData* copy = new ArrayData(*u_.a);
        if (u_.a->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete u_.a;
        u_.a = copy;
    }
}

} // namespace velmo
