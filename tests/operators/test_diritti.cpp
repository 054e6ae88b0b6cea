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

TEST(Diritti, AStoredStringDeselectsEveryCodeItDeniesWhereverItStands)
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
        {"-9.9-2--", {true, true, true, false, true}}, // a retired code is ignored
        // Retired codes before a denied one: it is still denied, as the menus read it.
        {"-x-y-1--", {false, true, true, true, true}},
        {"-0.1-0.2-0.3-0.4-2.1--", {true, true, true, true, false}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(selezioneDaDiritti(codici, QString::fromLatin1(c.stringa)), c.attesa) << c.stringa;
}

// Loaded then saved without a change, a string keeps every function's state, the retired
// codes' too; a list that could not be read gives no right back.
TEST(Diritti, SavingWhatWasLoadedKeepsEveryDenial)
{
    struct Caso {
        QStringList codici;
        const char* memorizzata;
        const char* salvata;
    };
    const Caso casi[] = {
        {codici, "-x-y-1--", "-1-x-y--"},
        {codici, "-1.1-2.1--", "-1.1-2.1--"},
        {codici, "--", "--"},
        {{}, "-1-2.1--", "-1-2.1--"},
    };
    for (const Caso& c : casi) {
        const QString m = QString::fromLatin1(c.memorizzata);
        EXPECT_EQ(stringaDiritti(c.codici, selezioneDaDiritti(c.codici, m), m), c.salvata) << c.memorizzata;
    }
    // Ticking a listed function allows it; a retired one stays denied.
    EXPECT_EQ(stringaDiritti(codici, {true, true, true, true, true}, "-x-1--"), "-x--");
}

TEST(Diritti, DeeperCodesAreIndentedOneTabPerLevel)
{
    EXPECT_EQ(Livello("2"), "");
    EXPECT_EQ(Livello("2.4"), "\t");
    EXPECT_EQ(Livello("6.4.1"), "\t\t");
}

} // namespace
