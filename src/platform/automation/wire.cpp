/*
 * Turns Variants and messages into little-endian bytes and back, and cuts an incoming byte stream
 * into length-prefixed payloads. A sender passes the result of encodeMessage to frame; a receiver
 * feeds FrameReader and gives each payload it hands out to decodeMessage. Writer and Reader mirror
 * each other field by field, so a change of order or width in one needs the same change in the
 * other. Values that cannot be encoded raise RuntimeError, while malformed input unwinds as an
 * internal exception that the two decode functions turn into nullopt.
 */
#include "wire.h"

#include <QtEndian>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace velmo::automation::wire {

namespace wiredetail {

// The array tags share one byte with the VarType numbers written for plain values, so they must
// differ from each of those.
constexpr uint8_t kArray1 = 0x41;
constexpr uint8_t kArray2 = 0x42;
constexpr uint8_t kBytes = 0x43; // compact Byte array: u32 count, then the bytes
constexpr char kMagic[4] = { 'V', 'L', 'M', 'A' };

// Thrown by Reader at the first thing that does not fit. It carries no detail because callers of
// the decode functions learn only nullopt.
struct Malformed {};

class Writer {
public:
    // The width on the wire is the width of T, so callers cast to the exact type first: a uint16_t
    // 0x0102 appends the bytes 02 01.
    template <typename T> void put(T value)
    {
        const T le = qToLittleEndian(value);
        out.append(reinterpret_cast<const char*>(&le), sizeof le);
    }
    // Floating-point values go through the integer path as bit patterns, so byte order is handled
    // in one place.
    void putF32(float f) { put(std::bit_cast<uint32_t>(f)); }
    void putF64(double d) { put(std::bit_cast<uint64_t>(d)); }
    void putText(const QString& s)
    {
        // The count is in 16-bit units, not characters: one character outside the basic plane
        // counts as 2 and takes 4 bytes after the count.
        put(static_cast<uint32_t>(s.size()));
        for (const QChar c : s)
            put(c.unicode());
    }
    void putVariant(const Variant& v, int depth);

    QByteArray out;
};

[[noreturn]] void cannotTravel()
{
    throw RuntimeError(err::TypeMismatch, QStringLiteral("Tipo non corrispondente"));
}

void Writer::putVariant(const Variant& v, int depth)
{
    const VarType type = v.type();
    if (type == VarType::Array) {
        // The outermost value has depth 0, so arrays are accepted at depths 0 to 31. A plain value
        // inside the deepest array is still fine, because only arrays are tested.
        if (depth >= kMaxDepth)
            cannotTravel();
        // Tested before the dimensions so that Byte arrays take the compact form, which has a
        // count but no bounds. 1000 elements take 1005 bytes here, against 2009 if each carried
        // its own tag.
        if (v.varType() == static_cast<int>(VarType::Array) + static_cast<int>(VarType::Byte)) {
            const QByteArray raw = v.toBytes();
            put(kBytes);
            put(static_cast<uint32_t>(raw.size()));
            out.append(raw);
            return;
        }
        if (v.dimensions() == 1) {
            put(kArray1);
            put(static_cast<int32_t>(v.lbound()));
            put(static_cast<uint32_t>(v.count()));
            // Counted, not bounded: an upper bound of INT_MAX must not wrap.
            for (int64_t k = 0; k < v.count(); ++k)
                putVariant(v.at(v.lbound() + static_cast<int>(k)), depth + 1);
        } else {
            put(kArray2);
            put(static_cast<int32_t>(v.lbound(1)));
            put(static_cast<uint32_t>(v.count(1)));
            put(static_cast<int32_t>(v.lbound(2)));
            put(static_cast<uint32_t>(v.count(2)));
            // One loop over the elements: with a count of 0 the other count may be huge.
            const int64_t n1 = v.count(1);
            // The first index runs fastest: with counts 2 and 3, k = 3 gives offsets 1 and 1. If
            // n1 is 0 the total is 0 too, so the modulo and division by n1 below are not reached.
            const int64_t total = n1 * v.count(2);
            for (int64_t k = 0; k < total; ++k)
                putVariant(v.at(v.lbound(1) + static_cast<int>(k % n1), v.lbound(2) + static_cast<int>(k / n1)),
                    depth + 1);
        }
        return;
    }
    switch (type) {
    case VarType::Empty:
    case VarType::Null:
        put(static_cast<uint8_t>(type));
        return;
    case VarType::Integer:
        put(static_cast<uint8_t>(type));
        put(v.toInt16());
        return;
    case VarType::Long:
        put(static_cast<uint8_t>(type));
        put(v.toInt32());
        return;
    case VarType::Byte:
        put(static_cast<uint8_t>(type));
        put(static_cast<uint8_t>(v.toInt32()));
        return;
    case VarType::Boolean:
        put(static_cast<uint8_t>(type));
        put(static_cast<uint8_t>(v.toBool() ? 1 : 0));
        return;
    case VarType::Single:
        put(static_cast<uint8_t>(type));
        putF32(static_cast<float>(v.toDouble()));
        return;
    // Both travel as a double; the differing tag is what lets the reader rebuild the right type.
    case VarType::Double:
    case VarType::Decimal:
        put(static_cast<uint8_t>(type));
        putF64(v.toDouble());
        return;
    case VarType::Currency:
        put(static_cast<uint8_t>(type));
        // The scaled integer avoids a detour through floating point: 1.25 travels as 12500.
        put(v.currencyScaled());
        return;
    case VarType::Date:
        put(static_cast<uint8_t>(type));
        putF64(v.toOleDate());
        return;
    case VarType::String:
        put(static_cast<uint8_t>(type));
        putText(v.text());
        return;
    // A type without a case here is refused, so supporting another one takes a case both here and
    // in Reader::getVariant.
    default:
        cannotTravel();
    }
}

// Reads forward through bytes it does not own, which must outlive it. Each read checks the space
// before moving pos_, so pos_ stays within the data. After a Malformed the reader is in an
// undefined place and is to be dropped.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : data_(bytes) {}

    template <typename T> T get()
    {
        need(sizeof(T));
        T value;
        // Copied rather than read through a cast pointer, since a field can start at any offset
        // and may be unaligned.
        std::memcpy(&value, data_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return qFromLittleEndian(value);
    }
    float getF32() { return std::bit_cast<float>(get<uint32_t>()); }
    double getF64() { return std::bit_cast<double>(get<uint64_t>()); }
    QString getText()
    {
        const uint32_t units = get<uint32_t>();
        // Checked before the string is allocated, so a huge count with few bytes behind it costs
        // no memory. The count is widened before doubling, because 0x80000000 * 2 would wrap to 0
        // in 32 bits.
        need(static_cast<int64_t>(units) * 2);
        QString s(static_cast<qsizetype>(units), Qt::Uninitialized);
        for (uint32_t k = 0; k < units; ++k)
            s[k] = QChar(get<uint16_t>());
        return s;
    }
    QByteArray getRaw(int64_t n)
    {
        need(n);
        // This constructor copies the bytes, so the result does not depend on the lifetime of the
        // input view.
        QByteArray raw(data_.data() + pos_, n);
        pos_ += n;
        return raw;
    }
    bool getFlag()
    {
        const uint8_t b = get<uint8_t>();
        if (b > 1)
            throw Malformed {};
        return b == 1;
    }
    Variant getVariant(int depth);
    void expectEnd() const
    {
        if (pos_ != data_.size())
            throw Malformed {};
    }
    qsizetype remaining() const { return data_.size() - pos_; }

private:
    // Bytes that the value being read may take: the elements still to come in every
    // enclosing array need at least one byte each.
    int64_t available() const { return static_cast<int64_t>(remaining()) - promised_; }
    void need(int64_t n) const
    {
        if (n < 0 || available() < n)
            throw Malformed {};
    }
    // lbound and count must describe bounds that fit the Variant's int indexes.
    static int checkedBound(int32_t lbound, uint32_t count)
    {
        // For lbound 1 and count 3 the last index is 3. An empty array ends one below its lower
        // bound, so lbound 0 gives -1, and the lowest int as lbound with count 0 is refused
        // because that end does not fit.
        const int64_t last = static_cast<int64_t>(lbound) + count - 1;
        if (count > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())
            || last > std::numeric_limits<int32_t>::max() || last < std::numeric_limits<int32_t>::min())
            throw Malformed {};
        return static_cast<int>(last);
    }
    // Reads `count` elements, element k into slot(k). The count was checked against
    // the bytes left, so the arrays allocated while one frame is decoded hold together
    // at most one element per byte of the frame.
    template <typename Slot> void getElements(int64_t count, int depth, Slot slot)
    {
        // Reserves one byte for each element before reading the first. With count 3, two bytes
        // stay reserved while element 0 is read, so an array nested in it cannot claim them.
        promised_ += count;
        for (int64_t k = 0; k < count; ++k) {
            // An element's reservation is released just before it is read, as it now uses those
            // bytes itself. When the loop completes, promised_ is back at the value it had on
            // entry.
            --promised_;
            Variant element = getVariant(depth + 1);
            slot(k) = std::move(element);
        }
    }

    QByteArrayView data_;
    qsizetype pos_ = 0;
    int64_t promised_ = 0;
};

Variant Reader::getVariant(int depth)
{
    const uint8_t tag = get<uint8_t>();
    switch (tag) {
    case static_cast<uint8_t>(VarType::Empty):
        return Variant();
    case static_cast<uint8_t>(VarType::Null):
        return Variant::null();
    case static_cast<uint8_t>(VarType::Integer):
        return Variant::integer(get<int16_t>());
    case static_cast<uint8_t>(VarType::Long):
        return Variant::lng(get<int32_t>());
    case static_cast<uint8_t>(VarType::Byte):
        return Variant::byte(get<uint8_t>());
    case static_cast<uint8_t>(VarType::Boolean):
        return Variant(getFlag());
    case static_cast<uint8_t>(VarType::Single):
        return Variant(getF32());
    case static_cast<uint8_t>(VarType::Double):
        return Variant(getF64());
    case static_cast<uint8_t>(VarType::Decimal):
        return Variant::decimal(getF64());
    case static_cast<uint8_t>(VarType::Currency):
        return Variant::currencyScaled(get<int64_t>());
    case static_cast<uint8_t>(VarType::Date):
        return Variant::fromOleDate(getF64());
    case static_cast<uint8_t>(VarType::String):
        return Variant(getText());
    case kArray1: {
        // Same limit as in putVariant; here it also bounds how deep the input can drive the
        // recursion.
        if (depth >= kMaxDepth)
            throw Malformed {};
        const int32_t lbound = get<int32_t>();
        const uint32_t count = get<uint32_t>();
        // Every element takes at least one byte: a count beyond the bytes left is a lie.
        need(count);
        Variant array = Variant::array1(lbound, checkedBound(lbound, count));
        getElements(count, depth, [&](int64_t k) -> Variant& { return array(lbound + static_cast<int>(k)); });
        return array;
    }
    // No depth test is needed, since raw bytes lead to no further recursion; getRaw checks the
    // count against the bytes available.
    case kBytes: {
        const uint32_t count = get<uint32_t>();
        return Variant::bytes(getRaw(count));
    }
    case kArray2: {
        if (depth >= kMaxDepth)
            throw Malformed {};
        const int32_t lb1 = get<int32_t>();
        const uint32_t n1 = get<uint32_t>();
        const int32_t lb2 = get<int32_t>();
        const uint32_t n2 = get<uint32_t>();
        // Counts past the int range are refused first, so their product fits 64 bits.
        const int ub1 = checkedBound(lb1, n1);
        const int ub2 = checkedBound(lb2, n2);
        const int64_t total = static_cast<int64_t>(n1) * n2;
        // Must precede array2, which would otherwise be asked for as many elements as the input
        // claims.
        need(total);
        Variant array = Variant::array2(lb1, ub1, lb2, ub2);
        // One loop over the elements: with a count of 0 the other count may be huge.
        getElements(total, depth, [&](int64_t k) -> Variant& {
            return array(lb1 + static_cast<int>(k % n1), lb2 + static_cast<int>(k / n1));
        });
        return array;
    }
    default:
        throw Malformed {};
    }
}

} // namespace wiredetail

using namespace wiredetail;

QByteArray encodeVariant(const Variant& value)
{
    Writer w;
    w.putVariant(value, 0);
    return w.out;
}

std::optional<Variant> decodeVariant(QByteArrayView bytes)
{
    // Only Malformed becomes nullopt. Other exceptions, such as std::bad_alloc, pass through to
    // the caller instead of looking like bad input.
    try {
        Reader r(bytes);
        Variant v = r.getVariant(0);
        r.expectEnd();
        return v;
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

Message Message::create(const QString& identifier)
{
    Message m;
    m.kind = Kind::Create;
    m.name = identifier;
    return m;
}

Message Message::callRequest(const Variant& code, const Variant& params)
{
    Message m;
    m.kind = Kind::Call;
    m.code = code;
    m.value = params;
    return m;
}

Message Message::getProperty(const QString& name)
{
    Message m;
    m.kind = Kind::GetProperty;
    m.name = name;
    return m;
}

Message Message::setProperty(const QString& name, const Variant& value)
{
    Message m;
    m.kind = Kind::SetProperty;
    m.name = name;
    m.value = value;
    return m;
}

// A default Message already has kind Release, so this depends on the default initializer of kind.
Message Message::release() { return Message(); }

Message Message::ok(const Variant& value, std::optional<Variant> params)
{
    Message m;
    m.kind = Kind::Ok;
    m.value = value;
    m.params = std::move(params);
    return m;
}

Message Message::error(int32_t number, const QString& description, const QString& source)
{
    Message m;
    m.kind = Kind::Error;
    m.number = number;
    m.description = description;
    m.source = source;
    return m;
}

// Writes only the fields that belong to the kind; whatever the others hold is ignored.
QByteArray encodeMessage(const Message& m)
{
    Writer w;
    w.put(static_cast<uint8_t>(m.kind));
    switch (m.kind) {
    case Kind::Create:
        // The magic goes out as four bare bytes without a count, and the version takes two bytes
        // because its field is a uint16_t.
        w.out.append(kMagic, sizeof kMagic);
        w.put(m.version);
        w.putText(m.name);
        break;
    case Kind::Call:
        w.putVariant(m.code, 0);
        w.putVariant(m.value, 0);
        break;
    case Kind::GetProperty:
        w.putText(m.name);
        break;
    case Kind::SetProperty:
        w.putText(m.name);
        w.putVariant(m.value, 0);
        break;
    case Kind::Release:
        break;
    case Kind::Ok:
        w.putVariant(m.value, 0);
        // The flag separates absent params from params that hold Empty: the first sends just 0,
        // the second sends 1 and then an Empty Variant.
        w.put(static_cast<uint8_t>(m.params ? 1 : 0));
        if (m.params)
            w.putVariant(*m.params, 0);
        break;
    case Kind::Error:
        w.put(m.number);
        w.putText(m.description);
        w.putText(m.source);
        break;
    }
    return w.out;
}

std::optional<Message> decodeMessage(QByteArrayView payload)
{
    try {
        Reader r(payload);
        Message m;
        // The cast takes any byte; one that names no Kind ends in the default case and is refused.
        m.kind = static_cast<Kind>(r.get<uint8_t>());
        switch (m.kind) {
        case Kind::Create:
            for (const char c : kMagic)
                if (r.get<uint8_t>() != static_cast<uint8_t>(c))
                    throw Malformed {};
            // The version is passed on without being compared, so judging it is left to the
            // caller.
            m.version = r.get<uint16_t>();
            m.name = r.getText();
            break;
        case Kind::Call:
            m.code = r.getVariant(0);
            m.value = r.getVariant(0);
            break;
        case Kind::GetProperty:
            m.name = r.getText();
            break;
        case Kind::SetProperty:
            m.name = r.getText();
            m.value = r.getVariant(0);
            break;
        case Kind::Release:
            break;
        case Kind::Ok:
            m.value = r.getVariant(0);
            if (r.getFlag())
                m.params = r.getVariant(0);
            break;
        case Kind::Error:
            m.number = r.get<int32_t>();
            m.description = r.getText();
            m.source = r.getText();
            break;
        default:
            throw Malformed {};
        }
        // Leftover bytes make the whole message invalid: a Release payload of two bytes gives
        // nullopt.
        r.expectEnd();
        return m;
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

QByteArray frame(const QByteArray& payload)
{
    // Compared in 64 bits before the size is narrowed to the u32 header; otherwise a payload of 4
    // GiB plus 1 byte would announce a length of 1.
    if (static_cast<uint64_t>(payload.size()) > kMaxFrame)
        throw RuntimeError(err::Overflow, QStringLiteral("Overflow"));
    Writer w;
    w.put(static_cast<uint32_t>(payload.size()));
    w.out.append(payload);
    return w.out;
}

std::optional<uint32_t> frameLength(QByteArrayView header)
{
    // A short header and an excessive length both give nullopt, so a caller that must tell them
    // apart checks the size first, as FrameReader::next does.
    if (header.size() < 4)
        return std::nullopt;
    const uint32_t n = qFromLittleEndian<uint32_t>(header.data());
    if (n > kMaxFrame)
        return std::nullopt;
    return n;
}

void FrameReader::append(QByteArrayView bytes)
{
    // Once the stream is broken, further bytes are dropped so the buffer cannot grow.
    if (!broken_)
        buffer_.append(bytes.data(), bytes.size());
}

// One append may complete several frames, so call this until it gives nullopt, then ask broken()
// whether to wait for more.
std::optional<QByteArray> FrameReader::next()
{
    if (broken_ || buffer_.size() < 4)
        return std::nullopt;
    const auto length = frameLength(buffer_);
    // At least four bytes are present here, so nullopt can only mean an excessive length. The
    // start of the next frame is then unknown, which is why broken_ is not reset.
    if (!length) {
        broken_ = true;
        buffer_.clear();
        return std::nullopt;
    }
    // A length of 10 needs 14 buffered bytes; with 13 the buffer stays untouched and the header is
    // read again on the next call.
    if (buffer_.size() - 4 < static_cast<qsizetype>(*length))
        return std::nullopt;
    // The payload is copied out before its frame is removed. A length of 0 yields an empty
    // payload, which is distinct from nullopt.
    QByteArray payload = buffer_.mid(4, *length);
    buffer_.remove(0, 4 + static_cast<qsizetype>(*length));
    return payload;
}

} // namespace velmo::automation::wire
