// The rights string of a selection of functions and the selection a stored string gives.
#include "operators/diritti.h"

#include <gtest/gtest.h>

using namespace velmo::operators;

namespace {

const QStringList codici = {"1", "1.1", "1.2", "2", "2.1"};

TEST(Diritti, TheStringListsTheCodesNotSelectedInListOrder)
{
    EXPECT_EQ(stringaDiritti(codici, {true, true, true, true, true}), "--");
    EXPECT_EQ(stringaDiritti(codici, {false, false, false, false, false}), "-1-1.1-1.2-2-2.1--");
    EXPECT_EQ(stringaDiritti(codici, {true, false, true, true, false}), "-1.1-2.1--");
    EXPECT_EQ(stringaDiritti({}, {}), "--") << "an unread list denies nothing";
}

TEST(Diritti, AStoredStringDeselectsItsCodesFromTheirOwnPositionOn)
{
    using V = std::vector<bool>;
    struct Caso {
        const char* stringa;
        V attesa;
    };
    const Caso casi[] = {
        {"", {true, true, true, true, true}},
        {"--", {true, true, true, true, true}},
        {"-1.1-2.1--", {true, false, true, true, false}},
        {"-1-1.1-1.2-2-2.1--", {false, false, false, false, false}},
        {"-9.9-2--", {true, true, true, false, true}}, // a stale code is ignored
        // "1" stands third in the string: it is looked for from position 2 on and not found.
        {"-x-y-1--", {true, true, true, true, true}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(selezioneDaDiritti(codici, QString::fromLatin1(c.stringa)), c.attesa) << c.stringa;
}

TEST(Diritti, DeeperCodesAreIndentedOneTabPerLevel)
{
    EXPECT_EQ(Livello("2"), "");
    EXPECT_EQ(Livello("2.4"), "\t");
    EXPECT_EQ(Livello("6.4.1"), "\t\t");
}

} // namespace
