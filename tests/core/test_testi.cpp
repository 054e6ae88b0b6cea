/*
 * Checks two text helpers by tables of cases: Allinea, which brings a text to a fixed width by
 * padding or cutting, and ControllaPartitaIva, which judges an Italian VAT number by its check
 * digit. Each row names itself in the trace, so a failure points to its case. Besides the verdicts
 * the tables fix the odd inputs, such as blanks, letters and over-long numbers.
 */
#include "core/testi.h"

#include <gtest/gtest.h>

using namespace velmo;
using velmo::core::Allinea;
using velmo::core::ControllaPartitaIva;

namespace testtesti {

// One call of Allinea and the text it must give.
struct PadCase {
    const char* name;
    QString text;
    int width;
    QString fill;
    QString side;
    QString expected;
};

// One number with the verdict and the message expected for it; a blank number is accepted with no
// message.
struct VatCase {
    const char* name;
    QString number;
    bool accepted;
    QString message;
};

} // namespace testtesti

TEST(Allinea, PadsOrCuts)
{
    const QString blank = QStringLiteral(" ");
    const QString r = QStringLiteral("R");
    // Only a capital "L" pads in front; "l" or another letter pads after. The fill gives just its
    // first character, and a text that is cut needs none, so an empty fill passes there.
    const testtesti::PadCase cases[] = {
        { "pads after", "abc", 5, blank, r, "abc  " },
        { "pads before with L", "abc", 5, blank, "L", "  abc" },
        { "fill character before", "abc", 5, "*", "L", "**abc" },
        { "lower-case l pads after", "abc", 5, blank, "l", "abc  " },
        { "any other side pads after", "abc", 5, "-", "X", "abc--" },
        { "first fill character only", "abc", 5, "xyz", r, "abcxx" },
        { "cuts a longer text", "abcdefg", 5, blank, r, "abcde" },
        { "width 0", "abcdefg", 0, blank, r, "" },
        { "same width", "abc", 3, blank, "L", "abc" },
        { "empty text", "", 3, blank, r, "   " },
        { "cut needs no fill", "abcdef", 2, "", r, "ab" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Allinea(c.text, c.width, c.fill, c.side), c.expected);
    }
    // Left out, the last two arguments stand for a blank and padding after the text.
    EXPECT_EQ(Allinea(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
}

TEST(Allinea, CallerErrorsRaise)
{
    EXPECT_THROW(Allinea(QStringLiteral("abc"), -1), RuntimeError);
    // The same empty fill that passes for a cut raises here, because two characters have to be
    // added.
    EXPECT_THROW(Allinea(QStringLiteral("abc"), 5, QString()), RuntimeError);
}

TEST(ControllaPartitaIva, Verdicts)
{
    const QString ok = QStringLiteral("Partita Iva ESATTA");
    const QString wrong = QStringLiteral("Partita Iva ERRATA !!!!!!");
    const QString shortNumber = QStringLiteral("Attenzione ... Numero cifre P.Iva non corretto !");
    // 12345678903 worked by the standard check: the odd places add up to 25; the even ones,
    // doubled and less 9 when above 9, give 4 + 8 + 3 + 7 + 0 = 22. The sum is 47, and 3 brings it
    // to 50, so the last digit must be 3. The same count on the first twelve digits of
    // 1234567890128 gives 52, hence 8. In the last row the ten digits with a zero in front are the
    // valid 01234567897.
    const testtesti::VatCase cases[] = {
        { "empty", "", true, "" },
        { "all blanks", "     ", true, "" },
        { "ten digits", "1234567890", false, shortNumber },
        { "ten digits and a blank", "1234567890 ", false, shortNumber },
        { "valid", "01234567897", true, ok },
        { "valid too", "12345678903", true, ok },
        { "valid with trailing blanks", "07862210015  ", true, ok },
        { "last digit changed", "01234567898", false, wrong },
        { "an inner digit changed", "01234567797", false, wrong },
        { "two digits swapped", "10234567897", false, wrong },
        { "eleven zeros", "00000000000", true, ok },
        { "eleven letters count as zeros", "ABCDEFGHIJK", true, ok },
        { "longer number, check digit last", "1234567890128", true, ok },
        { "longer number refused on its digit", "1234567890127", false, wrong },
        { "blank at position 11 shifts the number", "1234567897 Z", true, ok },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Variant r = ControllaPartitaIva(c.number);
        // The answer must be an array before it is indexed: 0 is the verdict, 1 the message, and 2
        // stays empty.
        ASSERT_TRUE(r.isArray());
        EXPECT_EQ(r.lbound(), 0);
        EXPECT_EQ(r.ubound(), 2);
        EXPECT_EQ(r(0).type(), VarType::Boolean);
        EXPECT_EQ(r(0).toBool(), c.accepted);
        EXPECT_EQ(r(1).toString(), c.message);
        EXPECT_TRUE(r(2).isEmpty());
    }
}

TEST(ControllaPartitaIva, EverySingleDigitChangeIsRefused)
{
    const QString valid = QStringLiteral("07643520567");
    ASSERT_TRUE(ControllaPartitaIva(valid)(0).toBool());
    for (int i = 0; i < valid.size(); ++i) {
        QString changed = valid;
        // Moves one digit up by one, with 9 going to 0. For the first digit the sum goes from 33
        // to 34, which calls for a 6 where the number ends in 7.
        changed[i] = QChar('0' + (valid.at(i).digitValue() + 1) % 10);
        SCOPED_TRACE(changed.toStdString());
        EXPECT_FALSE(ControllaPartitaIva(changed)(0).toBool());
    }
}
