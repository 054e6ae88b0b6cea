#pragma once
// The binary form in which Variants and the messages of an out-of-process server
// travel over the server's standard input and output.
//
// Frame: u32 payload length (little-endian), then the payload; at most kMaxFrame bytes.
// Every number is little-endian.
//
// Variant: u8 tag, then the value:
//   0 Empty, 1 Null                     nothing
//   2 Integer i16, 3 Long i32, 17 Byte u8, 11 Boolean u8 (0 False, 1 True)
//   4 Single f32, 5 Double f64, 14 Decimal f64
//   6 Currency i64 (the value times 10000)
//   7 Date f64 (days since 30/12/1899, the time as the fraction)
//   8 String: u32 count of UTF-16 code units, then the units (any 16-bit text survives)
//   0x41 array of one dimension: i32 lbound, u32 count, count Variants
//   0x42 array of two dimensions: i32 lbound1, u32 count1, i32 lbound2, u32 count2,
//        count1 * count2 Variants, the first index running fastest
// Arrays nest at most kMaxDepth deep.
//
// Message: u8 kind, then its fields (Text as the String value above, without the tag):
//   0x01 Create       4 bytes "VLMA", u16 protocol version, Text identifier
//   0x02 Call         Variant code, Variant params
//   0x03 GetProperty  Text name
//   0x04 SetProperty  Text name, Variant value
//   0x05 Release      nothing
//   0x80 Ok           Variant value, u8 1 when params follow, [Variant params]
//                     (a server sends params back only when the call changed them)
//   0x81 Error        i32 number, Text description, Text source
// Every request gets exactly one reply (Ok or Error). The Ok to Create carries the
// server's protocol version as a Long.

#include "platform/variant/variant.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace velmo::automation::wire {

constexpr uint32_t kMaxFrame = 256u * 1024u * 1024u;
constexpr int kMaxDepth = 32;
constexpr uint16_t kProtocolVersion = 1;

// Raises RuntimeError 13 (type mismatch) for a value that cannot travel (an object,
// an error value) or arrays nested deeper than kMaxDepth.
QByteArray encodeVariant(const Variant& value);
// nullopt when the bytes are not exactly one well-formed Variant.
std::optional<Variant> decodeVariant(QByteArrayView bytes);

enum class Kind : uint8_t {
    Create = 0x01,
    Call = 0x02,
    GetProperty = 0x03,
    SetProperty = 0x04,
    Release = 0x05,
    Ok = 0x80,
    Error = 0x81,
};

struct Message {
    Kind kind = Kind::Release;
    QString name;                  // Create: identifier; Get/SetProperty: property name
    uint16_t version = kProtocolVersion; // Create
    Variant code;                  // Call
    Variant value;                 // Call: params; SetProperty: value; Ok: result
    std::optional<Variant> params; // Ok: the params as the server left them
    int32_t number = 0;            // Error
    QString description;           // Error
    QString source;                // Error

    static Message create(const QString& identifier);
    static Message callRequest(const Variant& code, const Variant& params);
    static Message getProperty(const QString& name);
    static Message setProperty(const QString& name, const Variant& value);
    static Message release();
    static Message ok(const Variant& value = {}, std::optional<Variant> params = std::nullopt);
    static Message error(int32_t number, const QString& description, const QString& source = {});
};

// Raises as encodeVariant does.
QByteArray encodeMessage(const Message& message);
// nullopt when the payload is not exactly one well-formed message.
std::optional<Message> decodeMessage(QByteArrayView payload);

// The payload with its length in front.
QByteArray frame(const QByteArray& payload);
// Length announced by a 4-byte frame header; nullopt when it exceeds kMaxFrame.
std::optional<uint32_t> frameLength(QByteArrayView header);

// Collects bytes as they arrive and hands out whole payloads.
class FrameReader {
public:
    void append(QByteArrayView bytes);
    // The next whole payload, or nullopt when more bytes are needed or the stream
    // is broken (a header announced more than kMaxFrame).
    std::optional<QByteArray> next();
    bool broken() const { return broken_; }

private:
    QByteArray buffer_;
    bool broken_ = false;
};

} // namespace velmo::automation::wire
