// Frames built to exhaust the decoder: their memory must stay in proportion to the
// frame, their time to its length. Every allocation through operator new in this
// test program is counted, so a test can read the most memory held at once.

#include "platform/automation/wire.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

#include <malloc.h>

namespace wirehostile {

std::atomic<long long> live { 0 };
std::atomic<long long> peak { 0 };

void counted(void* p)
{
    const long long now = live += static_cast<long long>(::malloc_usable_size(p));
    long long seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) { }
}

// The most memory held at once by operator new while fn runs, beyond what was held before.
template <typename Fn> long long peakOf(Fn fn)
{
    const long long before = live.load();
    peak = before;
    fn();
    return peak.load() - before;
}

QByteArray le32(uint32_t n)
{
    QByteArray b(4, '\0');
    qToLittleEndian(n, b.data());
    return b;
}

QByteArray array1Header(uint32_t count) { return QByteArray("\x41", 1) + le32(0) + le32(count); }

QByteArray array2Header(int32_t lb1, uint32_t n1, int32_t lb2, uint32_t n2)
{
    return QByteArray("\x42", 1) + le32(static_cast<uint32_t>(lb1)) + le32(n1) + le32(static_cast<uint32_t>(lb2))
        + le32(n2);
}

// Arrays nested as deep as allowed, each claiming every byte left in the frame for its
// elements, as a sender that wants a gigabyte for a megabyte would build them.
QByteArray nestedClaims(qsizetype size)
{
    const int levels = velmo::automation::wire::kMaxDepth;
    const qsizetype headers = levels * 9;
    QByteArray out;
    for (int k = 0; k < levels; ++k)
        out += array1Header(static_cast<uint32_t>(size - headers));
    out += QByteArray(size - out.size(), '\0');
    return out;
}

} // namespace wirehostile

void* operator new(std::size_t n)
{
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    wirehostile::counted(p);
    return p;
}

void operator delete(void* p) noexcept
{
    if (!p)
        return;
    wirehostile::live -= static_cast<long long>(::malloc_usable_size(p));
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

using namespace velmo;
using namespace velmo::automation;
using namespace wirehostile;

TEST(WireHostile, NestedArraysCannotClaimTheSameBytesTwice)
{
    const QByteArray bomb = nestedClaims(1 << 20);
    const long long used = peakOf([&] { EXPECT_FALSE(wire::decodeVariant(bomb).has_value()); });
    // One Variant (32 bytes) per byte of the frame at most, whatever the nesting.
    EXPECT_LE(used, 32LL << 20);

    // The same frame inside a call request, as a server reads it.
    const QByteArray request = QByteArray("\x02\x00", 2) + nestedClaims((1 << 20) - 2);
    EXPECT_FALSE(wire::decodeMessage(request).has_value());

    // A frame as full as it can honestly be still decodes: every element is there.
    QByteArray honest = array1Header(2) + array1Header(3) + QByteArray(3, '\0') + array1Header(1) + QByteArray(1, '\1');
    const auto v = wire::decodeVariant(honest);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->at(0).count(), 3);
    EXPECT_TRUE(v->at(1).at(0).isNull());
}

TEST(WireHostile, TwoDimensionalCountsAreComputedIn64Bits)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool decodes;
    };
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    const Case cases[] = {
        // Once looped for seconds over the empty dimension.
        { "no rows, bound of the other dimension near the int range", array2Header(0, 0, 0, 0x7fffffff), true },
        { "no columns, count beyond the int range", array2Header(0, 0, lowest, 0xffffffffu), false },
        { "both counts at their largest", array2Header(0, 0xffffffffu, 0, 0xffffffffu) + QByteArray(8, '\0'), false },
        { "product beyond the bytes", array2Header(0, 0x10000, 0, 0x10000) + QByteArray(16, '\0'), false },
        { "fields without rows, as an empty query answers", array2Header(0, 5, 0, 0), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = wire::decodeVariant(c.bytes);
        EXPECT_EQ(v.has_value(), c.decodes);
        if (v) {
            EXPECT_EQ(v->dimensions(), 2);
        }
    }
}

TEST(WireHostile, FramesTheFuzzerFound)
{
    // Each was a finding of fuzz/wire (undefined behaviour, or seconds spent on a few
    // bytes) before the fix. What decodes must encode again into the same message.
    struct Finding {
        const char* name;
        const char* base64;
        bool decodes;
    };
    const Finding findings[] = {
        {"2-D array of 0xffffffff x 0xffffffff inside a call: its element count overflowed",
         "AggEAAAAZQBjAGgAbwBBAAAAAAEAAABB//8AAAIAAABBAQAAAAIAAAAAAUIAAAAA////////////"
         "/////////////////////////////////////////////////////////////wAAAAAFAAAAAgAAAA==",
         false},
        {"2-D array of 0 x 2^30 inside a call: encoding it again looped over the empty dimension",
         "AggEAAAAZQBjAGgAbwBBAAAAAAEAAABBAAUGAAQAAAACAAAAQQEAAAACAAAAAAFCAAB6AAAAAAAFADwAAAAAQA==", true},
        {"a Currency near the largest 64-bit value: scaling it back overflowed",
         "gEEAAAAAAwAAAAMAAAAACA0AAABPAHAAZQByAGEAegBpAG8AbgBlACAATwBLAEIAAAAAIwAAAAAAAAACAAAACAMAAAA1ADEAAQAAAAAAAAAAAA"
         "YGBgYGBgYGBgb/////////fwYGBgYGBgYGBgYGBgYGBgYGBgYGBgYGAAAAAAAAAAAGBgYGAQYGBgYGBgYGBgYGBgYGBgYGBgYGBgYGBgYGBgYGBg"
         "YGBgYGBgYGBgYGBgYGBgYGBgYGBgYGBgYGBgYGBgYGBgAAAAAAAAAAAAAAAAAAAAAAAAAAAAAABgYGBgYGBgYGBgYGBgYGBgYGBgYGBgYGCwYGBg"
         "YAAAAAAAAAAAAGBgYGBgYGBgYGBgYGBgYGAAhA", false},
    };
    for (const Finding& f : findings) {
        SCOPED_TRACE(f.name);
        const QByteArray bytes = QByteArray::fromBase64(f.base64);
        const auto message = wire::decodeMessage(bytes);
        ASSERT_EQ(message.has_value(), f.decodes);
        if (message) {
            EXPECT_EQ(wire::encodeMessage(*message), bytes);
        }
    }
}

TEST(WireHostile, VariantBoundsBeyondTheIntRangeAreAnError)
{
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    const Case cases[] = {
        { "1-D over the whole int range", [&] { Variant::array1(lowest, highest); } },
        { "2-D whose element count passes the int range", [] { Variant::array2(0, 70000, 0, 70000); } },
        { "ReDim Preserve beyond the int range", [&] {
             Variant a = Variant::array1(lowest, lowest);
             a.redimPreserve(lowest, highest);
         } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.make();
            ADD_FAILURE() << "created";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::OutOfMemory);
        }
    }
    // An index far from the lower bound is out of range, not an overflow.
    const Variant a = Variant::array1(-5, 5);
    EXPECT_THROW(a.at(highest), RuntimeError);
    EXPECT_THROW(Variant::array1(lowest, lowest).at(highest), RuntimeError);
}

TEST(WireHostile, ArraysEndingAtTheEdgeOfTheIntRangeKeepTheirBounds)
{
    const int highest = std::numeric_limits<int>::max();
    const int lowest = std::numeric_limits<int>::min();
    // A fuzzer finding: one element at lower bound INT_MAX, whose upper bound was
    // computed as lb + n - 1 in int (undefined behaviour on the way to INT_MAX).
    const QByteArray bytes("\x41\xff\xff\xff\x7f\x01\x00\x00\x00\x00", 10);
    const auto v = wire::decodeVariant(bytes);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->lbound(), highest);
    EXPECT_EQ(v->ubound(), highest);
    EXPECT_EQ(wire::encodeVariant(*v), bytes);

    const Variant top = Variant::array2(highest, highest, lowest, lowest);
    EXPECT_EQ(top.ubound(1), highest);
    EXPECT_EQ(top.ubound(2), lowest);
}
