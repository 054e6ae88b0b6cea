/*
 * Checks what a Variant holds: its type numbers, the difference between Empty, Null and empty
 * text, its arrays and its dates. Values are written through operator() and read back through at,
 * mostly after a copy has been changed, to show that copies do not affect each other. One test
 * follows the memory of a large array after its release, and depends on the order in which its
 * objects go out of scope.
 */
#include "platform/variant/variant.h"
#include "platform/variant/vb.h"

#include <gtest/gtest.h>

using velmo::RuntimeError;
using velmo::Variant;
using velmo::VarType;

TEST(Variant, EmptyNullAndEmptyTextAreThreeValues)
{
    // The null QString still makes a String value, not a Null one: the type comes from the
    // constructor and not from the content.
    const Variant empty, null = Variant::null(), text = QString();
    EXPECT_EQ(empty.type(), VarType::Empty);
    EXPECT_EQ(null.type(), VarType::Null);
    EXPECT_EQ(text.type(), VarType::String);
    EXPECT_NE(empty, null);
    EXPECT_NE(empty, text);
    EXPECT_NE(null, text);
    // The lenient text form treats all three as ""; CStr refuses Null.
    EXPECT_EQ(empty.text(), QString());
    EXPECT_EQ(null.text(), QString());
    EXPECT_EQ(empty.toString(), QString());
    try {
        (void)null.toString();
        FAIL() << "CStr(Null) must raise";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), velmo::err::InvalidUseOfNull);
    }
}

// An int makes a Long (3), so a 16-bit Integer has to be asked for by name. An array adds 8192 to
// its element type: 8192 + 12 for Variant elements is 8204. 5000000000 does not fit the 32-bit
// Long and becomes a Double (5).
TEST(Variant, TypeNumbers)
{
    struct Case {
        const char* name;
        Variant v;
        int type;
    } cases[] = {
        {"empty", Variant(), 0},
        {"null", Variant::null(), 1},
        {"integer", Variant::integer(5), 2},
        {"long", Variant(5), 3},
        {"single", Variant(1.5f), 4},
        {"double", Variant(1.5), 5},
        {"currency", Variant::currency(1.5), 6},
        {"date", Variant::date(2026, 12, 17), 7},
        {"string", Variant("x"), 8},
        {"boolean", Variant(true), 11},
        {"decimal", Variant::decimal(2.5), 14},
        {"byte", Variant::byte(7), 17},
        {"array", Variant::array1(0, 2), 8204},
        {"64-bit beyond Long", Variant(5000000000LL), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.v.varType(), c.type);
    }
}

TEST(Variant, TwoDimensionalRowArrayIsFieldsFirstRowsSecond)
{
    // three fields, two rows, as the engine returns rows
    Variant rows = Variant::array2(0, 2, 0, 1);
    rows(0, 0) = "A";
    rows(2, 1) = 42;
    EXPECT_EQ(rows.dimensions(), 2);
    EXPECT_EQ(rows.ubound(1), 2);
    EXPECT_EQ(rows.ubound(2), 1);
    EXPECT_EQ(rows.at(0, 0).text(), "A");
    EXPECT_EQ(rows.at(2, 1).toInt32(), 42);
    EXPECT_TRUE(rows.at(1, 0).isEmpty());

    // ReDim Preserve grows the rows and keeps every value in its place
    rows.redimPreserve(3);
    // The argument was the new upper bound of the last dimension, not a count: rows 0 to 3 make
    // four, and the added cells are Empty.
    EXPECT_EQ(rows.ubound(2), 3);
    EXPECT_EQ(rows.at(0, 0).text(), "A");
    EXPECT_EQ(rows.at(2, 1).toInt32(), 42);
    EXPECT_TRUE(rows.at(2, 3).isEmpty());

    // An index past the bound raises, and so does a single index on an array of two dimensions.
    EXPECT_THROW((void)rows.at(3, 0), RuntimeError);
    EXPECT_THROW((void)rows.at(0), RuntimeError);
}

// The buffer of a large row array let go serves the next large array: its values are gone
// with the array (nothing they share is held), and the next array starts with its own.
TEST(Variant, ALargeArrayLetGoLendsItsBufferWithoutItsValues)
{
    const size_t cells = 100000;
    const QString shared = QString::fromLatin1("valore condiviso"); // counted, unlike a literal
    const Variant* buffer = nullptr;
    {
        std::vector<Variant> items = Variant::reserveItems(cells);
        // Odd cells hold the shared text and even ones a number, so both a counted and a plain
        // value pass through the buffer.
        for (size_t k = 0; k < cells; ++k)
            items.emplace_back(k % 2 ? Variant(shared) : Variant(int(k)));
        // Fields vary fastest: cell (1, 0) is item 1, an odd one, which is why it is expected to
        // hold the shared text below.
        const Variant rows = Variant::matrix(5, int(cells / 5), std::move(items));
        // Kept only to compare addresses later; once the array is gone it must not be read
        // through.
        buffer = &rows.at(0, 0);
        Variant copy = rows;
        copy(1, 0) = "cambiato"; // a copy made on change has its own buffer
        EXPECT_EQ(rows.at(1, 0).text(), shared);
        EXPECT_FALSE(shared.isDetached());
    }
    // isDetached is true when no other QString shares the data, so one text left in the buffer
    // would make it false.
    EXPECT_TRUE(shared.isDetached()) << "a kept buffer holds no value of its array";

    std::vector<Variant> reused = Variant::reserveItems(cells / 2);
    EXPECT_TRUE(reused.empty());
    EXPECT_GE(reused.capacity(), cells / 2);
    Variant grid = Variant::array2(0, 9, 0, cells / 10 - 1);
    // Either request may be served first, so the address is looked for in both; reused must stay
    // alive until here, as it may own the buffer.
    EXPECT_TRUE(reused.data() == buffer || &grid.at(0, 0) == buffer) << "one of them took the buffer let go";
    // A step of 997 over 10000 rows looks at 11 of them, 110 cells in all, enough to meet old
    // values without reading the whole array.
    for (int j = 0; j < grid.count(2); j += 997)
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(grid.at(i, j).isEmpty()) << i << ", " << j;
}

TEST(Variant, ArraysHaveBoundsAndValueSemantics)
{
    Variant a = Variant::array1(1, 3);
    EXPECT_EQ(a.lbound(), 1);
    EXPECT_EQ(a.ubound(), 3);
    a(1) = "x";
    Variant copy = a;
    copy(1) = "y";
    EXPECT_EQ(a.at(1).text(), "x");
    EXPECT_EQ(copy.at(1).text(), "y");
    EXPECT_THROW((void)a.at(0), RuntimeError);

    // Splitting empty text gives bounds 0 to -1, so a loop from lbound to ubound does not run.
    // Empty parts between separators are kept: "a;b;;c" has four.
    const Variant empty = velmo::vb::Split(QString(), ";");
    EXPECT_EQ(empty.lbound(), 0);
    EXPECT_EQ(empty.ubound(), -1);
    EXPECT_EQ(empty.count(), 0);

    const Variant parts = velmo::vb::Split("a;b;;c", ";");
    EXPECT_EQ(parts.ubound(), 3);
    EXPECT_EQ(parts.at(2).text(), "");
    EXPECT_EQ(velmo::vb::Join(parts, "|"), "a|b||c");
}

// Day zero is 30/12/1899 and the fraction is the part of the day, so 46373.5 is noon of day 46373,
// 17/12/2026.
TEST(Variant, DatesKeepWallTime)
{
    const Variant d = Variant::date(2026, 12, 17, 13, 2, 4);
    EXPECT_EQ(d.toDateTime(), QDateTime(QDate(2026, 12, 17), QTime(13, 2, 4)));
    EXPECT_DOUBLE_EQ(Variant::date(1899, 12, 31).toOleDate(), 1.0);
    EXPECT_DOUBLE_EQ(Variant::date(1899, 12, 30, 12).toOleDate(), 0.5);
    EXPECT_EQ(Variant::fromOleDate(46373.5).toDateTime(), QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
}

TEST(Variant, ByteArraysStayCompactUntilAnElementIsReached)
{
    // The length is given because the first byte is zero, and a text without a length would end
    // there.
    const QByteArray raw("\x00\x7f\x80\xff", 4);
    Variant b = Variant::bytes(raw);
    EXPECT_EQ(b.varType(), 8192 + 17);
    EXPECT_TRUE(b.isByteArray());
    EXPECT_EQ(b.lbound(), 0);
    EXPECT_EQ(b.ubound(), 3);
    EXPECT_EQ(b.toBytes(), raw);

    Variant copy = b;
    // Elements are unsigned: 0xff reads as 255, not -1.
    EXPECT_EQ(copy.at(3).toInt32(), 255);
    EXPECT_EQ(copy.at(3).varType(), 17);
    copy(0) = Variant::byte(9);
    EXPECT_EQ(b.toBytes(), raw); // the original is untouched
    EXPECT_EQ(copy.toBytes().at(0), 9);
    EXPECT_EQ(b, Variant::bytes(raw));

    // A Byte array built element by element gives the same bytes.
    Variant built = Variant::array1(0, 1);
    built(0) = Variant::byte(1);
    built(1) = Variant::byte(2);
    // array1 makes an array of Variants; it counts as a byte array here once its elements are all
    // Bytes.
    EXPECT_TRUE(built.isByteArray());
    EXPECT_EQ(built.toBytes(), QByteArray("\x01\x02", 2));
    EXPECT_THROW((void)Variant("x").toBytes(), RuntimeError);
    EXPECT_EQ(Variant::bytes(QByteArray()).count(), 0);
}
