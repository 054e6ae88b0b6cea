/*
 * Puts one value and mask after another through vb::Format and compares the texts, which follow
 * Italian settings: decimal comma, point between thousands, Italian month names.
 */
#include "platform/variant/variant.h"
#include "platform/variant/vb.h"

#include <gtest/gtest.h>

using velmo::Variant;
namespace vb = velmo::vb;

// In a date mask "mm" is the month, but the minutes right after the hours: the same value gives 03
// in "mm/dd/yyyy" and 06 in "hh:mm". Text that is no date comes back unchanged.
TEST(Format, MasksOfTheProgram)
{
    const Variant when = Variant::date(2026, 3, 4, 5, 6, 7);
    // Digits fill the slots from the right, around the literals: seven slots follow the dash of
    // "0000-######0", so 2026000012345 leaves 202600 before it, more than its four slots. An
    // unused 0 prints a zero and an unused # nothing, so 123 gives 0000-123. Halves go up, 2.5 to
    // 3, unlike CInt.
    struct Case {
        const char* name;
        Variant v;
        const char* mask;
        const char* out;
    } cases[] = {
        {"screen date", when, "dd/mm/yyyy", "04/03/2026"},
        {"statement date", when, "mm/dd/yyyy", "03/04/2026"},
        {"time", when, "hh:nn:ss", "05:06:07"},
        {"movement key", when, "yyyymmddhhnnss", "20260304050607"},
        {"minutes after hours", when, "hh:mm", "05:06"},
        {"month name", when, "d mmmm yyyy", "4 marzo 2026"},
        {"short date", when, "Short Date", "04/03/2026"},
        {"date from text", Variant("17/12/2026"), "yyyy", "2026"},
        {"not a date text", Variant("abc"), "dd/mm/yyyy", "abc"},
        {"five digits", Variant(42), "00000", "00042"},
        {"seven digits from text", Variant("123"), "0000000", "0000123"},
        {"grouping", Variant(1234567.891), "#,##0.00", "1.234.567,89"},
        {"hash only", Variant(0), "#", ""},
        {"rounding half up", Variant(2.5), "0", "3"},
        {"negative", Variant(-3.14159), "0.00", "-3,14"},
        {"percent", Variant(0.125), "0.0%", "12,5%"},
        {"null", Variant::null(), "00000", ""},
        {"empty", Variant(), "dd/mm/yyyy", ""},
        {"upper text", Variant("abc"), ">", "ABC"},
        {"text slots", Variant("ab"), "@@@@", "  ab"},
        {"no mask double", Variant(1.5), "", "1,5"},
        {"literal inside the digits", Variant("20260000123"), "0000-######0", "2026-0000123"},
        {"literal inside, short number", Variant(123), "0000-######0", "0000-123"},
        {"literal inside, digits left over", Variant("2026000012345"), "0000-######0", "202600-0012345"},
        {"literal inside and after", Variant(1234), "##-## \"pz\"", "12-34 pz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vb::Format(c.v, QString::fromUtf8(c.mask)), QString::fromUtf8(c.out));
    }
}
