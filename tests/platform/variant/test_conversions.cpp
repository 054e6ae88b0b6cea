/*
 * Drives the vb functions and the Variant constructors through conversions between text, numbers
 * and dates, then through date arithmetic, text positions and comparison. The larger tests walk a
 * table of cases and use EXPECT checks, so one bad row is reported and the rest still run. Input
 * that cannot be converted is expected as a RuntimeError, whose number tells an overflow from a
 * type mismatch. Two tests change state that outlives them, the TZ variable and the pinned clock,
 * and have to put it back for the tests that follow.
 */
#include "platform/variant/variant.h"
#include "platform/variant/vb.h"

#include <gtest/gtest.h>

#include <ctime>

using velmo::RuntimeError;
using velmo::Variant;
namespace vb = velmo::vb;

// Val reads as far as the text makes a number and never raises here, not even for Null. Blanks are
// skipped between digits too, so "  1 2 3" gives 123, and a comma ends the number, so "1,5" gives
// 1. An exponent counts: "-3.25e2x" is -3.25 * 100 = -325, and the x stops the reading. Four
// hexadecimal digits are taken as a signed 16-bit number: &HFFFF is 65535 - 65536 = -1.
TEST(Val, LeadingNumberOnly)
{
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},
        {"12abc", 12},
        {"  1 2 3", 123},
        {"1.5", 1.5},
        {"1,5", 1},
        {"-3.25e2x", -325},
        {"abc", 0},
        {"&H1F", 31},
        {"&HFFFF", -1},
        {"&O17", 15},
        {".5", 0.5},
        {"2026/0000001", 2026},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(vb::Val(QString::fromUtf8(c.text)), c.value);
    }
    EXPECT_DOUBLE_EQ(vb::Val(Variant::null()), 0);
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text is read with the decimal
// comma: "1,5" is 1.5 and rounds to 2, where Val stops at the comma and gives 1. Empty counts as
// 0, but Null raises.
TEST(IntegerConversion, BankersRoundingAndRange)
{
    struct Case {
        const char* name;
        Variant v;
        int expected; // INT32_MIN means overflow
    } cases[] = {
        {"half to even down", Variant(2.5), 2},
        {"half to even up", Variant(3.5), 4},
        {"negative half", Variant(-2.5), -2},
        {"text with decimal comma", Variant("1,5"), 2},
        {"text integer", Variant(" 42 "), 42},
        {"boolean true", Variant(true), -1},
        {"empty", Variant(), 0},
        {"16-bit top", Variant(32767), 32767},
        {"16-bit overflow", Variant(32768), INT32_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // INT32_MIN can mark an overflow because no 16-bit result reaches it: the lowest is
        // -32768.
        if (c.expected == INT32_MIN) {
            try {
                (void)vb::CInt(c.v);
                // ADD_FAILURE lets the loop go on to the next row, where FAIL would return from
                // the test.
                ADD_FAILURE() << "expected overflow";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number(), velmo::err::Overflow);
            }
        } else {
            EXPECT_EQ(vb::CInt(c.v), c.expected);
        }
    }
    // The range is that of the rounded value: 2147483647.4 goes down to the highest 32-bit number
    // and passes, while 2147483648.0 is one above it and raises.
    EXPECT_EQ(vb::CLng(Variant(2147483647.4)), 2147483647);
    EXPECT_THROW((void)vb::CLng(Variant(2147483648.0)), RuntimeError);
    // Text with no number in it is a type mismatch here, whereas Val turns the same "abc" into 0.
    try {
        (void)vb::CInt(Variant("abc"));
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), velmo::err::TypeMismatch);
    }
    EXPECT_THROW((void)vb::CInt(Variant::null()), RuntimeError);
}

// The date part is left out on day zero, 30/12/1899, and the time part at midnight. Below zero the
// fraction still counts forward: -1.25 is day -1, 29/12/1899, plus a quarter of a day, 06:00:00.
// Rounding to the second comes before that choice of parts: 2.9999999999 is some 9 microseconds
// short of day 3, so it becomes 02/01/1900 with no time.
TEST(TextForm, FollowsRegionalSettings)
{
    struct Case {
        const char* name;
        Variant v;
        const char* text;
    } cases[] = {
        {"long", Variant(123), "123"},
        {"double", Variant(1.5), "1,5"},
        {"double whole", Variant(2.0), "2"},
        {"double small", Variant(0.1), "0,1"},
        {"big", Variant(1e16), "1E+16"},
        {"boolean", Variant(false), "False"},
        {"date only", Variant::date(2026, 12, 12), "12/12/2026"},
        {"date and time", Variant::date(2026, 12, 12, 13, 2, 4), "12/12/2026 13:02:04"},
        {"time only", Variant::fromOleDate(0.5), "12:00:00"},
        {"first year", Variant::date(100, 1, 1), "01/01/0100"},
        {"before the epoch, time counted forward", Variant::fromOleDate(-1.25), "29/12/1899 06:00:00"},
        {"time rounding up to the next day", Variant::fromOleDate(2.9999999999), "02/01/1900"},
        {"time only, rounding up to a day", Variant::fromOleDate(0.99999999999), "31/12/1899"},
        {"currency", Variant::currency(10.25), "10,25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vb::CStr(c.v), QString::fromUtf8(c.text));
    }
}

// Day first wins whenever it gives a date, so 05/06/2026 is 5 June; 12/25/2026 falls back to month
// first because there is no month 25. 31/02/2026 fails both ways. A two-digit year gets its
// century, 26 as 2026 and 45 as 1945, but four digits are taken as written, so 0099 is below the
// first accepted year, 100, and is not read as 1999. A time alone falls on day zero, 30/12/1899.
TEST(DateRecognition, DayFirstThenMonthFirst)
{
    struct Case {
        const char* text;
        bool isDate;
        QDateTime value;
    } cases[] = {
        {"17/12/2026", true, QDateTime(QDate(2026, 12, 17), QTime(0, 0))},
        {"05/06/2026", true, QDateTime(QDate(2026, 6, 5), QTime(0, 0))},
        {"12/25/2026", true, QDateTime(QDate(2026, 12, 25), QTime(0, 0))}, // not day first: month first
        {"1/2/26", true, QDateTime(QDate(2026, 2, 1), QTime(0, 0))},
        {"1/2/45", true, QDateTime(QDate(1945, 2, 1), QTime(0, 0))},
        {"2026-12-17 10:11:12", true, QDateTime(QDate(2026, 12, 17), QTime(10, 11, 12))},
        {"17-12-2026", true, QDateTime(QDate(2026, 12, 17), QTime(0, 0))},
        {"17/12/2026 08:30", true, QDateTime(QDate(2026, 12, 17), QTime(8, 30))},
        {"13:02:04", true, QDateTime(QDate(1899, 12, 30), QTime(13, 2, 4))},
        {"31/02/2026", false, {}},
        {"32/13/2026", false, {}},
        {"20261217", false, {}},
        {"", false, {}},
        {"abc", false, {}},
        {"25:00:00", false, {}},
        {"01/01/0001", false, {}},
        {"31/12/0099", false, {}},
        {"0099-12-31", false, {}},
        {"01/01/0100", true, QDateTime(QDate(100, 1, 1), QTime(0, 0))},
        {"31/12/99", true, QDateTime(QDate(1999, 12, 31), QTime(0, 0))},
        {"31/12/9999", true, QDateTime(QDate(9999, 12, 31), QTime(0, 0))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Variant v(QString::fromUtf8(c.text));
        // Both functions get the same value, since they must agree: what IsDate accepts CDate
        // converts, and what IsDate refuses CDate raises on.
        EXPECT_EQ(vb::IsDate(v), c.isDate);
        if (c.isDate)
            EXPECT_EQ(vb::CDate(v), c.value);
        else
            EXPECT_THROW((void)vb::CDate(v), RuntimeError);
    }
    EXPECT_FALSE(vb::IsDate(Variant::null()));
    EXPECT_FALSE(vb::IsDate(Variant(5)));
}

TEST(DateTextForms, TheFourForms)
{
    // Day and month differ and every part has one digit, so a swapped order or a lost leading zero
    // would show.
    const QDateTime t(QDate(2026, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(vb::dataGGMMAAAA(t), "04/03/2026");
    EXPECT_EQ(vb::dataMMGGAAAA(t), "03/04/2026");
    EXPECT_EQ(vb::oraHHNNSS(t), "05:06:07");
    EXPECT_EQ(vb::chiaveMovimento(t), "20260304050607");
    // The time and the movement key at the ends of the day and of the years written.
    const struct {
        // The 999 milliseconds of the first row are cut off; rounding them would carry 23:59:59
        // into the next day and year. Year 999 is padded to 0999, which keeps the key at 14
        // characters. A date time that is not valid gives empty texts.
        QDateTime quando;
        const char* ora;
        const char* chiave;
    } casi[] = {
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)), "23:59:59", "20261231235959"},
        {QDateTime(QDate(2027, 1, 1), QTime(0, 0)), "00:00:00", "20270101000000"},
        {QDateTime(QDate(999, 1, 2), QTime(3, 4, 5)), "03:04:05", "09990102030405"},
        {QDateTime(QDate(9999, 12, 31), QTime(12, 0)), "12:00:00", "99991231120000"},
        {QDateTime(), "", ""},
    };
    for (const auto& c : casi) {
        // A failure prints the other expected text of the row, which tells the rows apart without
        // a name for each.
        EXPECT_EQ(vb::oraHHNNSS(c.quando), QLatin1String(c.ora)) << c.chiave;
        EXPECT_EQ(vb::chiaveMovimento(c.quando), QLatin1String(c.chiave)) << c.ora;
        if (c.quando.isValid()) // as the date's own text forms write them
            EXPECT_EQ(vb::chiaveMovimento(c.quando), c.quando.toString(QStringLiteral("yyyyMMddHHmmss")));
    }
}

// Adding a month to 31 January stops at the last day of February. DateDiff counts the boundaries
// crossed, not the time gone by: 23:59 to 00:01 is two minutes but one day, and 31 December to 1
// January is one month and also one year. DateSerial carries what is out of range: month 13 is
// January of the next year, and day 0 of March is 28 February.
TEST(DateArithmetic, AddDiffAndSerial)
{
    const QDateTime jan31(QDate(2026, 1, 31), QTime(10, 0));
    EXPECT_EQ(vb::DateAdd("m", 1, jan31).date(), QDate(2026, 2, 28));
    EXPECT_EQ(vb::DateAdd("d", -7, jan31).date(), QDate(2026, 1, 24));
    EXPECT_EQ(vb::DateAdd("h", 15, jan31), QDateTime(QDate(2026, 2, 1), QTime(1, 0)));
    EXPECT_EQ(vb::DateDiff("d", QDateTime(QDate(2026, 1, 1), QTime(23, 59)), QDateTime(QDate(2026, 1, 2), QTime(0, 1))), 1);
    // A valid date with a null QTime starts at midnight in Qt, so these values are valid.
    EXPECT_EQ(vb::DateDiff("m", QDateTime(QDate(2025, 12, 31), QTime()), QDateTime(QDate(2026, 1, 1), QTime())), 1);
    EXPECT_EQ(vb::DateDiff("yyyy", QDateTime(QDate(2025, 12, 31), QTime()), QDateTime(QDate(2026, 1, 1), QTime())), 1);
    EXPECT_EQ(vb::DateSerial(2026, 13, 1).date(), QDate(2027, 1, 1));
    EXPECT_EQ(vb::DateSerial(2026, 3, 0).date(), QDate(2026, 2, 28));
}

// A date value is its wall time whatever the machine's zone, but for an hour the zone
// skips when it moves its clocks forward, which is refused (13) as a local date time of
// that hour is; the hour it repeats is taken once. The zone changes during the run here:
// what was learnt of one zone is never used for another.
TEST(DateValues, AreTheirWallTimeInEveryZoneButForTheHourItSkips)
{
    const QByteArray prima = qgetenv("TZ");
    // Puts the earlier zone back on every way out of the test, a thrown exception included; tzset
    // makes the C library read TZ again.
    struct Ripristina {
        QByteArray tz;
        ~Ripristina()
        {
            qputenv("TZ", tz);
            tzset();
        }
    } ripristina{prima};
    // In these rows Rome has no 02:00 to 02:59:59 on 29 March 2026, and Santiago no 00:00 to
    // 00:59:59 on 6 September, so there midnight itself is missing. UTC0 never moves its clocks
    // and accepts the same hours. The last two rows ask for one date and hour in two zones already
    // used: an answer remembered by date alone would fail one of them.
    const struct {
        const char* zona;
        QDate giorno;
        QTime ora;
        bool saltata;
    } casi[] = {
        {":Europe/Rome", QDate(2026, 3, 28), QTime(2, 30), false},
        {":Europe/Rome", QDate(2026, 3, 29), QTime(0, 0), false},
        {":Europe/Rome", QDate(2026, 3, 29), QTime(1, 59, 59), false},
        {":Europe/Rome", QDate(2026, 3, 29), QTime(2, 0), true},
        {":Europe/Rome", QDate(2026, 3, 29), QTime(2, 30), true},
        {":Europe/Rome", QDate(2026, 3, 29), QTime(2, 59, 59), true},
        {":Europe/Rome", QDate(2026, 3, 29), QTime(3, 0), false},
        {":Europe/Rome", QDate(2026, 3, 30), QTime(2, 30), false},
        {":Europe/Rome", QDate(2026, 10, 25), QTime(1, 59, 59), false},
        {":Europe/Rome", QDate(2026, 10, 25), QTime(2, 30), false}, // repeated
        {":Europe/Rome", QDate(2026, 10, 25), QTime(3, 0), false},
        {":Europe/Rome", QDate(1800, 1, 1), QTime(12, 0), false},
        {":Europe/Rome", QDate(1899, 12, 30), QTime(0, 0), false},
        {":America/Santiago", QDate(2026, 9, 5), QTime(23, 59, 59), false},
        {":America/Santiago", QDate(2026, 9, 6), QTime(0, 0), true}, // the day begins at 01:00
        {":America/Santiago", QDate(2026, 9, 6), QTime(1, 0), false},
        {":America/Santiago", QDate(2026, 4, 4), QTime(23, 30), false}, // repeated
        {"UTC0", QDate(2026, 3, 29), QTime(2, 30), false},
        {"UTC0", QDate(2026, 9, 6), QTime(0, 0), false},
        {":Europe/Rome", QDate(2026, 3, 29), QTime(2, 30), true}, // a zone met before
        {":America/Santiago", QDate(2026, 3, 29), QTime(2, 30), false},
    };
    for (const auto& c : casi) {
        // TZ changes without a call to tzset here, so the conversion under test has to pick up the
        // new zone itself.
        qputenv("TZ", c.zona);
        const std::string nome = std::string(c.zona) + ' ' + c.giorno.toString(Qt::ISODate).toStdString() + ' '
            + c.ora.toString(Qt::ISODate).toStdString();
        // UTC skips no hour, so this reference value can be built for every row.
        const Variant muro(QDateTime(c.giorno, c.ora, Qt::UTC)); // the wall time, no zone
        // A lambda rather than a value, so that the refusal is thrown inside EXPECT_THROW.
        const auto valore = [&] { return Variant::date(c.giorno.year(), c.giorno.month(), c.giorno.day(), c.ora.hour(), c.ora.minute(), c.ora.second()); };
        if (c.saltata) {
            EXPECT_THROW(valore(), RuntimeError) << nome;
            // A bare QDate stands for its midnight, so it is refused only where midnight is in the
            // skipped hour.
            if (c.ora == QTime(0, 0))
                EXPECT_THROW((void)Variant(c.giorno), RuntimeError) << nome;
            continue;
        }
        // The serial numbers are compared, not date times, so that no zone takes part in the
        // comparison.
        EXPECT_EQ(valore().toOleDate(), muro.toOleDate()) << nome;
        EXPECT_EQ(valore().type(), velmo::VarType::Date) << nome;
        if (c.ora == QTime(0, 0))
            EXPECT_EQ(Variant(c.giorno).toOleDate(), muro.toOleDate()) << nome;
    }
}

// Today is the pinned moment with its time cut off. The pin holds until unpin, so without that
// call later tests that ask the clock would still get 17/12/2026.
TEST(Clock, TestsCanPinIt)
{
    const QDateTime when(QDate(2026, 12, 17), QTime(9, 0));
    velmo::clock::pin(when);
    EXPECT_EQ(vb::Now(), when);
    EXPECT_EQ(vb::Today(), QDateTime(QDate(2026, 12, 17), QTime(0, 0)));
    velmo::clock::unpin();
    EXPECT_NE(vb::Now(), when);
}

// Positions start at 1 and InStr returns 0 for no match. Mid raises on start 0, but a start past
// the end gives empty text. With a start of 3, InStr still counts from the beginning of the text,
// hence 4 for the second "a" of "abcabc".
TEST(TextFunctions, OneBasedPositions)
{
    EXPECT_EQ(vb::Mid("ABCDEF", 2, 3), "BCD");
    EXPECT_EQ(vb::Mid("ABCDEF", 5), "EF");
    EXPECT_EQ(vb::Mid("ABC", 9), "");
    EXPECT_THROW((void)vb::Mid("ABC", 0), RuntimeError);
    EXPECT_EQ(vb::InStr("a - b", " - "), 2);
    EXPECT_EQ(vb::InStr("abc", "z"), 0);
    EXPECT_EQ(vb::InStr(3, "abcabc", "a"), 4);
    EXPECT_EQ(vb::InStr("ABC", "b", true), 2);
    EXPECT_EQ(vb::InStr("ABC", "b"), 0);
    EXPECT_EQ(vb::Trim("  a b  "), "a b");
    EXPECT_EQ(vb::Trim("\ta\t"), "\ta\t"); // only blanks are trimmed
    EXPECT_EQ(vb::Left("abc", 5), "abc");
    EXPECT_EQ(vb::Right("abc", 2), "bc");
}

// The result is an optional: no value when a side is Null, otherwise 0 for equal and 1 when the
// left side is greater. 10 against 9 gives 1, where as texts "10" would come first. Letters
// compare by code unless the third argument is true, so "abc" is above "ABC" (97 against 65).
TEST(Compare, NullPropagatesAndNumbersCompareAsNumbers)
{
    EXPECT_FALSE(vb::Compare(Variant::null(), Variant(1)).has_value());
    EXPECT_EQ(vb::Compare(Variant(10), Variant(9)), 1);
    EXPECT_EQ(vb::Compare(Variant("10"), Variant(10)), 0);
    EXPECT_EQ(vb::Compare(Variant("abc"), Variant("ABC")), 1);
    EXPECT_EQ(vb::Compare(Variant("abc"), Variant("ABC"), true), 0);
    EXPECT_EQ(vb::Compare(Variant(), Variant(0)), 0);
}
