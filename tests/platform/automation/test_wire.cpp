/*
 * Checks that the wire format gives back exactly what was put into it and refuses bytes that break
 * its rules. The helpers build two awkward array values and raw little-endian numbers, so that
 * damaged input can be put together by hand. The tests climb in layers: single variants first,
 * then messages made of variants, then the length-prefixed frames that carry messages over a
 * stream. Refusal shows as an empty optional from the decoders, while the encoder throws a
 * RuntimeError.
 */
#include "platform/automation/wire.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velmo;
using namespace velmo::automation;

namespace wiretest {

struct Case {
    const char* name;
    Variant value;
};

// The texts name column, row and a running count, so a swapped index or a changed storage order
// shows up. The first index runs fastest: (3, 5) is third and holds "r5c33", (1, 6) is fourth and
// holds "r6c14".
Variant grid()
{
    // Bounds as the engine's row arrays have them, and a non-zero lower bound.
    Variant g = Variant::array2(1, 3, 5, 6);
    int n = 0;
    for (int j = 5; j <= 6; ++j)
        for (int i = 1; i <= 3; ++i)
            g(i, j) = Variant(QStringLiteral("r%1c%2").arg(j).arg(i) + QString::number(++n));
    g(2, 6) = Variant::null();
    return g;
}

// Index 0 is left unassigned on purpose: it must travel as Empty, next to a Null at -2 and a
// zero-length text at -1. The last two places hold nested arrays, one of them without elements.
Variant mixed()
{
    Variant a = Variant::array1(-3, 2);
    a(-3) = Variant::integer(-32768);
    a(-2) = Variant::null();
    a(-1) = Variant("");
    a(1) = grid();
    a(2) = Variant::list({ Variant(true), Variant::array1(7, 6) });
    return a;
}

// Unsigned, so that a frame length above the permitted maximum can be written too.
QByteArray header(uint32_t n)
{
    QByteArray b(4, '\0');
    qToLittleEndian(n, b.data());
    return b;
}

// Signed, for the lower bounds and counts of hand-made arrays; a count of -1 becomes the bytes ff
// ff ff ff.
QByteArray i32(int32_t n)
{
    QByteArray b(4, '\0');
    qToLittleEndian(n, b.data());
    return b;
}

} // namespace wiretest

using namespace wiretest;

TEST(Wire, EveryVariantTypeRoundTrips)
{
    QString odd = QStringLiteral("a");
    odd += QChar(0xD800); // a lone surrogate: texts may carry any 16-bit unit
    // A NUL inside the text would cut it short if its length were found by a terminator.
    odd += QChar(0);
    odd += QStringLiteral("è€😀");
    const Case cases[] = {
        { "empty", Variant() },
        { "null", Variant::null() },
        { "empty text", Variant("") },
        { "text", Variant("Protocollo n. 20240000001") },
        { "odd text", Variant(odd) },
        { "integer min", Variant::integer(-32768) },
        { "integer max", Variant::integer(32767) },
        { "long min", Variant::lng(std::numeric_limits<int32_t>::min()) },
        { "long", Variant(88889) },
        { "single", Variant(1.5f) },
        { "double", Variant(-1234.5678e-200) },
        { "double infinity", Variant(std::numeric_limits<double>::infinity()) },
        { "currency", Variant::currency(12345678.1234) },
        { "currency negative", Variant::currency(-0.0001) },
        { "date", Variant::date(2024, 2, 29, 23, 59, 59) },
        { "date before 1899", Variant::date(1800, 1, 1, 12, 0, 0) },
        { "time only", Variant::fromOleDate(0.75) },
        { "true", Variant(true) },
        { "false", Variant(false) },
        { "decimal", Variant::decimal(0.1) },
        { "byte", Variant::byte(255) },
        { "empty array", Variant::array1(0, -1) },
        { "empty 2-D array", Variant::array2(0, 3, 0, -1) },
        { "2-D array", grid() },
        { "mixed array", mixed() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto back = wire::decodeVariant(wire::encodeVariant(c.value));
        // ASSERT leaves the test at once, because the lines below dereference the optional; the
        // remaining cases then do not run.
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->type(), c.value.type());
        EXPECT_TRUE(back->identical(c.value)) << back->debugString().toStdString();
    }
}

TEST(Wire, ArraysKeepBoundsAndPlaces)
{
    const auto back = wire::decodeVariant(wire::encodeVariant(mixed()));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->lbound(), -3);
    EXPECT_EQ(back->ubound(), 2);
    EXPECT_TRUE(back->at(-2).isNull());
    EXPECT_TRUE(back->at(0).isEmpty());
    EXPECT_TRUE(back->at(-1).isString());
    const Variant& g = back->at(1);
    ASSERT_EQ(g.dimensions(), 2);
    EXPECT_EQ(g.lbound(1), 1);
    EXPECT_EQ(g.ubound(1), 3);
    EXPECT_EQ(g.lbound(2), 5);
    EXPECT_EQ(g.ubound(2), 6);
    EXPECT_EQ(g.at(3, 5).text(), QStringLiteral("r5c33"));
    EXPECT_EQ(g.at(1, 6).text(), QStringLiteral("r6c14"));
    EXPECT_TRUE(g.at(2, 6).isNull());
    // Bounds 7 to 6 mean no elements: the upper bound is the lower bound plus the count minus one,
    // 7 + 0 - 1.
    EXPECT_EQ(back->at(2).at(1).ubound(), 6); // empty array with lower bound 7
}

TEST(Wire, ByteArraysTravelAsRawBytes)
{
    QByteArray raw(100000, '\0');
    // Since 7 is odd, any 256 consecutive steps give all 256 byte values, zero included.
    for (int i = 0; i < raw.size(); ++i)
        raw[i] = char(i * 7);
    const QByteArray encoded = wire::encodeVariant(Variant::bytes(raw));
    // The slack of 16 bytes leaves room for a header only; one tag per element would add 100000
    // bytes.
    EXPECT_LT(encoded.size(), raw.size() + 16);
    const auto back = wire::decodeVariant(encoded);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->varType(), 8192 + 17);
    EXPECT_EQ(back->toBytes(), raw);
    // A count beyond the bytes that follow is refused.
    QByteArray cut = encoded;
    // The header still announces 100000 bytes, but 99999 follow.
    cut.chop(1);
    EXPECT_FALSE(wire::decodeVariant(cut).has_value());
}

// The encoded bytes are compared as well as the decoded values, so the difference must lie in the
// format itself.
TEST(Wire, NullEmptyAndEmptyTextStayDistinct)
{
    const QByteArray e = wire::encodeVariant(Variant());
    const QByteArray n = wire::encodeVariant(Variant::null());
    const QByteArray s = wire::encodeVariant(Variant(""));
    EXPECT_NE(e, n);
    EXPECT_NE(e, s);
    EXPECT_NE(n, s);
    EXPECT_TRUE(wire::decodeVariant(e)->isEmpty());
    EXPECT_TRUE(wire::decodeVariant(n)->isNull());
    EXPECT_TRUE(wire::decodeVariant(s)->isString());
}

TEST(Wire, EveryTruncationAndTrailingByteIsRejected)
{
    const QByteArray whole = wire::encodeVariant(mixed());
    // Starts at 0, so input without a single byte must be refused as well.
    for (qsizetype n = 0; n < whole.size(); ++n)
        EXPECT_FALSE(wire::decodeVariant(QByteArrayView(whole).first(n)).has_value()) << "prefix " << n;
    // A zero byte is a complete value on its own, so it is refused here only because the decoder
    // must use up its whole input.
    EXPECT_FALSE(wire::decodeVariant(whole + '\0').has_value());
}

TEST(Wire, MalformedVariantsAreRejected)
{
    struct Bad {
        const char* name;
        QByteArray bytes;
    };
    QByteArray tooDeep;
    // The loop runs kMaxDepth + 1 times, one level more than allowed. Each level is an array tag,
    // lower bound 0 and count 1, and the zero byte after the loop is the innermost element.
    for (int k = 0; k <= wire::kMaxDepth; ++k)
        tooDeep += QByteArray("\x41", 1) + i32(0) + i32(1);
    tooDeep += QByteArray(1, '\0');
    // Arrays are written as tag, then lower bound and count for each dimension. In the overflowing
    // 2-D case 0x10000 * 0x10000 is 2^32, which is 0 in 32 bits and would pass for an empty array.
    // The case beyond int supplies both its elements, so only the bound INT_MAX + 2 - 1 can be the
    // reason for refusal. Text lengths count 16-bit units: 2 units need 4 bytes, and "abc" has 3.
    const Bad cases[] = {
        { "unknown tag", QByteArray("\x09", 1) },
        { "boolean neither 0 nor 1", QByteArray("\x0b\x02", 2) },
        { "text of odd length", QByteArray("\x08", 1) + i32(2) + QByteArray("abc", 3) },
        { "text longer than the data", QByteArray("\x08", 1) + i32(0x7fffffff) },
        { "array count beyond the data", QByteArray("\x41", 1) + i32(0) + i32(-1) + QByteArray(8, '\0') },
        { "2-D count overflowing", QByteArray("\x42", 1) + i32(0) + i32(0x10000) + i32(0) + i32(0x10000) },
        { "upper bound beyond int", QByteArray("\x41", 1) + i32(std::numeric_limits<int32_t>::max()) + i32(2)
                + QByteArray(2, '\0') },
        { "empty array below int", QByteArray("\x41", 1) + i32(std::numeric_limits<int32_t>::min()) + i32(0) },
        { "nested too deep", tooDeep },
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(wire::decodeVariant(c.bytes).has_value());
    }
}

TEST(Wire, EncoderRefusesWhatTheDecoderWouldRefuse)
{
    Variant deep = Variant::list({ Variant(1) });
    // The innermost list is already one level, so kMaxDepth wraps make kMaxDepth + 1.
    for (int k = 0; k < wire::kMaxDepth; ++k)
        deep = Variant::list({ deep });
    try {
        wire::encodeVariant(deep);
        // Reached only if nothing was thrown; without it an encoder that accepts the value would
        // pass unnoticed.
        FAIL() << "encoded";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
    }
}

TEST(Wire, MessagesRoundTrip)
{
    const wire::Message cases[] = {
        wire::Message::create(QStringLiteral("CRONARO")),
        wire::Message::callRequest(Variant::integer(110), Variant::list({ "PROTOCOLLO", "SELECT 1" })),
        wire::Message::getProperty(QStringLiteral("errore")),
        wire::Message::setProperty(QStringLiteral("Errore"), Variant(5)),
        wire::Message::release(),
        wire::Message::ok(Variant::list({ 0, "", grid() })),
        wire::Message::ok(Variant(), Variant::list({ "cambiato" })),
        wire::Message::error(-2147023170, QStringLiteral("descrizione"), QStringLiteral("fonte")),
    };
    // Fields that a kind does not use are compared too, so decoding must leave them as the create
    // functions do.
    for (const wire::Message& m : cases) {
        SCOPED_TRACE(static_cast<int>(m.kind));
        const auto back = wire::decodeMessage(wire::encodeMessage(m));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->kind, m.kind);
        EXPECT_EQ(back->name, m.name);
        EXPECT_EQ(back->version, m.version);
        EXPECT_TRUE(back->code.identical(m.code));
        EXPECT_TRUE(back->value.identical(m.value));
        // Presence is checked apart from content: an answer without params must not come back as
        // one with empty params.
        EXPECT_EQ(back->params.has_value(), m.params.has_value());
        if (m.params) {
            EXPECT_TRUE(back->params->identical(*m.params));
        }
        EXPECT_EQ(back->number, m.number);
        EXPECT_EQ(back->description, m.description);
        EXPECT_EQ(back->source, m.source);
    }
}

TEST(Wire, MalformedMessagesAreRejected)
{
    QByteArray badMagic = wire::encodeMessage(wire::Message::create(QStringLiteral("X")));
    // Offset 1 steps over the kind byte, so the message is still taken for a create request and
    // fails on its magic.
    badMagic[1] = 'W';
    const QByteArray call = wire::encodeMessage(wire::Message::callRequest(Variant(1), Variant("p")));
    EXPECT_FALSE(wire::decodeMessage(badMagic).has_value());
    EXPECT_FALSE(wire::decodeMessage(QByteArray()).has_value());
    EXPECT_FALSE(wire::decodeMessage(QByteArray("\x7f", 1)).has_value());
    // The explicit length is needed: read as a C string, the literal would end at its NUL and lose
    // the very tail under test.
    EXPECT_FALSE(wire::decodeMessage(QByteArray("\x05\x00", 2)).has_value()); // release with a tail
    // The zero byte before the flag is a complete value, which leaves the flag as the only fault.
    EXPECT_FALSE(wire::decodeMessage(QByteArray("\x80\x00\x02", 3)).has_value()); // params flag 2
    for (qsizetype n = 0; n < call.size(); ++n)
        EXPECT_FALSE(wire::decodeMessage(QByteArrayView(call).first(n)).has_value()) << "prefix " << n;
}

TEST(Wire, FrameReaderReassemblesFramesFromAnySplit)
{
    const QByteArray a = wire::encodeMessage(wire::Message::ok(mixed()));
    const QByteArray b = wire::encodeMessage(wire::Message::release());
    const QByteArray stream = wire::frame(a) + wire::frame(b) + wire::frame(QByteArray());

    wire::FrameReader byteByByte;
    QList<QByteArray> got;
    // One byte at a time splits the stream at every possible place, inside the length prefixes
    // too.
    for (const char c : stream) {
        byteByByte.append(QByteArrayView(&c, 1));
        while (const auto f = byteByByte.next())
            got << *f;
    }
    EXPECT_EQ(got, (QList<QByteArray> { a, b, QByteArray() }));

    wire::FrameReader whole;
    whole.append(stream);
    EXPECT_EQ(whole.next(), a);
    EXPECT_EQ(whole.next(), b);
    // An empty frame is a frame: next() answers an empty array here, but no value once nothing is
    // left.
    EXPECT_EQ(whole.next(), QByteArray());
    EXPECT_FALSE(whole.next().has_value());
    // Running out of data is ordinary waiting, not a broken stream.
    EXPECT_FALSE(whole.broken());
}

TEST(Wire, OversizedFrameBreaksTheStream)
{
    wire::FrameReader reader;
    // The announced length alone breaks the reader; it does not wait for that many bytes to
    // arrive.
    reader.append(header(wire::kMaxFrame + 1) + "data");
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_TRUE(reader.broken());
    // Breaking is final. Once a length is refused, the start of the next frame is unknown, so even
    // a well-formed frame is not delivered.
    reader.append(wire::frame("late"));
    EXPECT_FALSE(reader.next().has_value());

    // The limit itself is still allowed.
    EXPECT_EQ(wire::frameLength(header(wire::kMaxFrame)), wire::kMaxFrame);
    EXPECT_FALSE(wire::frameLength(header(wire::kMaxFrame + 1)).has_value());
    // Two bytes are too few for the four-byte length.
    EXPECT_FALSE(wire::frameLength(QByteArray("\x01\x00", 2)).has_value());
}
