#include "variant.h"

#include "vb.h"

#include <cmath>
#include <limits>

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

// Days between 30/12/1899 and a wall-clock date time, as the automation date counts them.
double oleFromDateTime(const QDateTime& dt)
{
    static const QDate epoch(1899, 12, 30);
    const qint64 days = epoch.daysTo(dt.date());
    const double frac = dt.time().isValid() ? dt.time().msecsSinceStartOfDay() / 86400000.0 : 0.0;
    // Before the epoch the time part still counts forward from midnight.
    return days >= 0 ? days + frac : days - frac;
}

} // namespace variantdetail

using namespace variantdetail;

Variant::Variant(bool b) : type_(VarType::Boolean) { v_.i = b ? -1 : 0; }
Variant::Variant(short v) : type_(VarType::Integer) { v_.i = v; }
Variant::Variant(int v) : type_(VarType::Long) { v_.i = v; }
Variant::Variant(long v) : Variant(static_cast<long long>(v)) {}
Variant::Variant(long long v)
{
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
        type_ = VarType::Long;
        v_.i = v;
    } else {
        type_ = VarType::Double;
        v_.d = static_cast<double>(v);
    }
}
Variant::Variant(unsigned char v) : type_(VarType::Byte) { v_.i = v; }
Variant::Variant(float v) : type_(VarType::Single) { v_.d = v; }
Variant::Variant(double v) : type_(VarType::Double) { v_.d = v; }
Variant::Variant(const char* s) : type_(VarType::String), s_(QString::fromUtf8(s)) {}
Variant::Variant(const QString& s) : type_(VarType::String), s_(s) {}
Variant::Variant(QString&& s) : type_(VarType::String), s_(std::move(s)) {}
Variant::Variant(QLatin1StringView s) : type_(VarType::String), s_(s) {}
Variant::Variant(const QDateTime& dt) : type_(VarType::Date)
{
    if (!dt.isValid())
        throw RuntimeError(err::TypeMismatch, QStringLiteral("Tipo non corrispondente"));
    v_.d = oleFromDateTime(dt);
}
Variant::Variant(const QDate& d) : Variant(QDateTime(d, QTime(0, 0))) {}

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
    Variant v;
    v.type_ = VarType::Currency;
    v.v_.i = static_cast<int64_t>(vb::roundHalfEven(x * 10000.0));
    return v;
}

Variant Variant::decimal(double x)
{
    Variant v;
    v.type_ = VarType::Decimal;
    v.v_.d = x;
    return v;
}

Variant Variant::byte(uint8_t x) { return Variant(static_cast<unsigned char>(x)); }

Variant Variant::fromOleDate(double serial)
{
    Variant v;
    v.type_ = VarType::Date;
    v.v_.d = serial;
    return v;
}

Variant Variant::date(int y, int m, int d, int hh, int nn, int ss)
{
    return Variant(QDateTime(QDate(y, m, d), QTime(hh, nn, ss)));
}

Variant Variant::array1(int lbound, int ubound)
{
    Variant v;
    v.type_ = VarType::Array;
    v.a_ = std::make_shared<ArrayData>();
    v.a_->dims = 1;
    v.a_->lb1 = lbound;
    v.a_->n1 = std::max(0, ubound - lbound + 1);
    v.a_->items.resize(v.a_->n1);
    return v;
}

Variant Variant::array2(int lbound1, int ubound1, int lbound2, int ubound2)
{
    Variant v;
    v.type_ = VarType::Array;
    v.a_ = std::make_shared<ArrayData>();
    v.a_->dims = 2;
    v.a_->lb1 = lbound1;
    v.a_->n1 = std::max(0, ubound1 - lbound1 + 1);
    v.a_->lb2 = lbound2;
    v.a_->n2 = std::max(0, ubound2 - lbound2 + 1);
    v.a_->items.resize(static_cast<size_t>(v.a_->n1) * v.a_->n2);
    return v;
}

Variant Variant::list(std::initializer_list<Variant> items)
{
    return list(std::vector<Variant>(items));
}

Variant Variant::list(const std::vector<Variant>& items)
{
    Variant v = array1(0, static_cast<int>(items.size()) - 1);
    v.a_->items = items;
    return v;
}

int Variant::varType() const
{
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
    return type_ == VarType::String && s_.trimmed().isEmpty();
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
        return v_.d;
    return Variant(toDateTime()).v_.d;
}

QString Variant::text() const
{
    if (type_ == VarType::Empty || type_ == VarType::Null)
        return QString();
    if (type_ == VarType::String)
        return s_;
    return vb::CStr(*this);
}

double Variant::number() const
{
    switch (type_) {
    case VarType::Empty:
    case VarType::Null:
        return 0.0;
    case VarType::String:
        return vb::Val(s_);
    case VarType::Array:
        throw RuntimeError(err::TypeMismatch, QStringLiteral("Tipo non corrispondente"));
    default:
        return vb::CDbl(*this);
    }
}

int Variant::dimensions() const { return type_ == VarType::Array ? a_->dims : 0; }

int Variant::lbound(int dim) const
{
    if (type_ != VarType::Array || dim < 1 || dim > a_->dims)
        subscript();
    return dim == 1 ? a_->lb1 : a_->lb2;
}

int Variant::ubound(int dim) const
{
    if (type_ != VarType::Array || dim < 1 || dim > a_->dims)
        subscript();
    return dim == 1 ? a_->lb1 + a_->n1 - 1 : a_->lb2 + a_->n2 - 1;
}

const Variant& Variant::at(int i) const
{
    if (type_ != VarType::Array || a_->dims != 1)
        subscript();
    const int k = i - a_->lb1;
    if (k < 0 || k >= a_->n1)
        subscript();
    return a_->items[k];
}

const Variant& Variant::at(int i, int j) const
{
    if (type_ != VarType::Array || a_->dims != 2)
        subscript();
    const int k1 = i - a_->lb1;
    const int k2 = j - a_->lb2;
    if (k1 < 0 || k1 >= a_->n1 || k2 < 0 || k2 >= a_->n2)
        subscript();
    return a_->items[static_cast<size_t>(k2) * a_->n1 + k1];
}

Variant& Variant::operator()(int i)
{
    at(i); // bounds check
    detach();
    return a_->items[i - a_->lb1];
}

Variant& Variant::operator()(int i, int j)
{
    at(i, j);
    detach();
    return a_->items[static_cast<size_t>(j - a_->lb2) * a_->n1 + (i - a_->lb1)];
}

void Variant::redimPreserve(int ubound)
{
    if (type_ != VarType::Array)
        subscript();
    redimPreserve(a_->dims == 1 ? a_->lb1 : a_->lb2, ubound);
}

void Variant::redimPreserve(int lbound, int ubound)
{
    if (type_ != VarType::Array)
        subscript();
    detach();
    const int n = std::max(0, ubound - lbound + 1);
    if (a_->dims == 1) {
        a_->lb1 = lbound;
        a_->n1 = n;
        a_->items.resize(n);
    } else {
        // The last dimension is the slow one, so its elements keep their places.
        a_->lb2 = lbound;
        a_->n2 = n;
        a_->items.resize(static_cast<size_t>(a_->n1) * n);
    }
}

std::vector<Variant> Variant::elements() const
{
    if (type_ != VarType::Array)
        return {};
    return a_->items;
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
        return s_ == o.s_;
    case VarType::Single:
    case VarType::Double:
    case VarType::Decimal:
    case VarType::Date:
        return v_.d == o.v_.d;
    case VarType::Array:
        if (a_ == o.a_)
            return true;
        return a_->dims == o.a_->dims && a_->lb1 == o.a_->lb1 && a_->n1 == o.a_->n1
            && a_->lb2 == o.a_->lb2 && a_->n2 == o.a_->n2 && a_->items == o.a_->items;
    default:
        return v_.i == o.v_.i;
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
        return QLatin1Char('"') + s_ + QLatin1Char('"');
    case VarType::Array: {
        QString out = QStringLiteral("[");
        for (size_t k = 0; k < a_->items.size(); ++k) {
            if (k)
                out += QStringLiteral(", ");
            out += a_->items[k].debugString();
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
    if (a_ && a_.use_count() > 1)
        a_ = std::make_shared<ArrayData>(*a_);
}

} // namespace velmo
