#pragma once
// Our counterpart of the automation variant: the value type of every row array,
// remote-call parameter and reply. Empty, Null and "" are three different values.

#include <QDate>
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace velmo {

// A run-time error with the number the program's handlers test (6 overflow,
// 13 type mismatch, 9 subscript out of range, 94 invalid use of Null, engine numbers ...).
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const QString& description, const QString& source = {});
    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }

private:
    int number_;
    QString description_;
    QString source_;
};

namespace err {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int ArrayFixedOrLocked = 10;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int PathNotFound = 76;
constexpr int InvalidUseOfNull = 94;
} // namespace err

// Variant type numbers as the program tests them (VarType).
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Variant = 12,
    Decimal = 14,
    Byte = 17,
    Array = 8192,
};

class Variant {
public:
    Variant() noexcept { u_.i = 0; } // Empty
    Variant(const Variant& o);
    Variant(Variant&& o) noexcept;
    Variant& operator=(const Variant& o);
    Variant& operator=(Variant&& o) noexcept;
    ~Variant();
    Variant(bool b);
    Variant(short v);         // Integer (16-bit)
    Variant(int v);           // Long (32-bit)
    Variant(long v);          // Long, or Double beyond 32 bits
    Variant(long long v);     // Long, or Double beyond 32 bits
    Variant(unsigned char v); // Byte
    Variant(float v);         // Single
    Variant(double v);        // Double
    Variant(const char* s);   // String (UTF-8)
    Variant(const QString& s);
    Variant(QString&& s);
    Variant(QLatin1StringView s);
    Variant(const QDateTime& dt); // Date (wall time, the zone is ignored)
    Variant(const QDate& d);      // Date at midnight

    static Variant null();
    static Variant integer(int16_t v);
    static Variant lng(int32_t v);
    static Variant currency(double v);     // 4 decimals, 64-bit scaled; 6 beyond its range
    static Variant currencyScaled(int64_t scaled); // from the value times 10000
    int64_t currencyScaled() const;              // a Currency's value times 10000
    static Variant decimal(double v);
    static Variant byte(uint8_t v);
    static Variant fromOleDate(double serial); // days since 30/12/1899
    static Variant date(int y, int m, int d, int hh = 0, int nn = 0, int ss = 0);
    // A local date and time as a Date; 13 (type mismatch) when the date is not valid or
    // the machine's zone skips that hour, as for a QDateTime that is not valid.
    static Variant date(const QDate& day, const QTime& time);

    // Arrays. Elements start Empty. Bounds are inclusive, as in the program.
    static Variant array1(int lbound, int ubound);
    static Variant array2(int lbound1, int ubound1, int lbound2, int ubound2);
    // A two-dimensional array with lower bounds 0 taken from its elements, first index
    // running fastest (items.size() must be n1 * n2): the fast way to hand over rows.
    static Variant matrix(int n1, int n2, std::vector<Variant>&& items);
    // An empty vector with room for n elements, for matrix(). A large one is the buffer of
    // a large array let go before when one is kept: servers hand over row arrays of tens of
    // thousands of values at each read, and a buffer given back to the system at each read
    // is faulted in again, page by page, at the next.
    static std::vector<Variant> reserveItems(size_t n);
    // The Array(...) function: one dimension, lower bound 0.
    static Variant list(std::initializer_list<Variant> items);
    static Variant list(const std::vector<Variant>& items);
    // A Byte array (lower bound 0) kept as raw bytes: images and attachments travel this
    // way without one Variant per byte. Element access works as on any array.
    static Variant bytes(const QByteArray& data);
    bool isByteArray() const; // a Byte array, compact or element by element
    // The bytes of a Byte array (elements converted with CByte); raises 13 otherwise.
    QByteArray toBytes() const;

    VarType type() const { return type_; }
    int varType() const; // VarType(): arrays answer 8192 + 12
    bool isEmpty() const { return type_ == VarType::Empty; }
    bool isNull() const { return type_ == VarType::Null; }
    bool isArray() const { return type_ == VarType::Array; }
    bool isString() const { return type_ == VarType::String; }
    bool isDateType() const { return type_ == VarType::Date; }
    bool isNumberType() const; // Integer .. Currency, Decimal, Byte (not Date, not Boolean)
    // Empty, Null or a text that is empty after trimming.
    bool isBlank() const;

    // Conversions with the run time's rules; they raise RuntimeError like the original
    // (13 type mismatch, 6 overflow, 94 Null where a value is needed).
    QString toString() const;  // CStr
    double toDouble() const;   // CDbl
    int16_t toInt16() const;   // CInt: banker's rounding, 16-bit range
    int32_t toInt32() const;   // CLng: banker's rounding, 32-bit range
    bool toBool() const;       // CBool
    QDateTime toDateTime() const; // CDate
    double toOleDate() const;     // the date's serial number

    // Lenient forms: Null and Empty give "", 0, false, and no error is raised.
    QString text() const;      // v & ""
    double number() const;     // Val(v & "") for texts, the value otherwise

    // Array access.
    int dimensions() const;    // 0 when not an array
    int lbound(int dim = 1) const;
    int ubound(int dim = 1) const; // lbound - 1 when the dimension is empty
    int count(int dim = 1) const { return ubound(dim) - lbound(dim) + 1; }
    const Variant& at(int i) const;
    const Variant& at(int i, int j) const;
    Variant& operator()(int i);
    Variant& operator()(int i, int j);
    const Variant& operator()(int i) const { return at(i); }
    const Variant& operator()(int i, int j) const { return at(i, j); }
    // ReDim Preserve: only the last dimension changes; new elements are Empty.
    void redimPreserve(int ubound);
    void redimPreserve(int lbound, int ubound);
    // Elements of a one-dimensional array in order.
    std::vector<Variant> elements() const;

    // Same type and same value (arrays element by element); Empty != Null != "".
    bool identical(const Variant& other) const;
    bool operator==(const Variant& other) const { return identical(other); }
    bool operator!=(const Variant& other) const { return !identical(other); }

    // Debug form, never used for business texts.
    QString debugString() const;

private:
    friend class VariantAccess;
    struct ArrayData;
    void detach();

    void release() noexcept;
    void copyFrom(const Variant& o);
    void moveFrom(Variant& o) noexcept;
    static ArrayData* newArray();

    // 32 bytes: row arrays hold tens of thousands of these, so the text and the array
    // share the storage of the number.
    VarType type_ = VarType::Empty;
    union Storage {
        double d;
        int64_t i;
        QString s;
        ArrayData* a;
        Storage() noexcept : i(0) {}
        ~Storage() {}
    } u_;
};

struct Variant::ArrayData {
    ArrayData() = default;
    ~ArrayData(); // a large items buffer goes back to the reserve of reserveItems()
    ArrayData(const ArrayData& o)
        : lb1(o.lb1), n1(o.n1), lb2(o.lb2), n2(o.n2), dims(o.dims), items(o.items), compact(o.compact), raw(o.raw)
    {
    }
    std::atomic<int> ref {1};
    int lb1 = 0, n1 = 0, lb2 = 0, n2 = 0, dims = 1;
    std::vector<Variant> items; // index (i - lb1) + n1 * (j - lb2): first index runs fastest
    // Compact Byte array: `raw` holds the elements and `items` stays empty until an
    // element is reached by reference.
    bool compact = false;
    QByteArray raw;
    void expand();
};

} // namespace velmo
