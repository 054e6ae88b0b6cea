/*
 * Fills tree views from arrays and checks the keys, parents, tags and images that CaricaAlbero
 * gives the nodes. Columns 0 to 2 of a row hold the parent key, the node's own key and its text,
 * and values for the tag start at column 3. righe() builds such an array from rows written in
 * reading order, and chiavi() reads the resulting keys back in node order. CaricaAlbero also
 * rewrites keys in the array it is given, so the tests keep that array in a variable and look at
 * it afterwards.
 */
#include "core/caricaalbero.h"

#include "platform/ui/controls/imagelist.h"

#include <gtest/gtest.h>

#include <vector>

using namespace velmo;
using namespace velmo::core;
using velmo::ui::TreeView;

namespace caricaalbero_test {

// Rows in the engine's layout (column first, row second) from rows written row first.
Variant righe(const std::vector<std::vector<Variant>>& perRiga)
{
    // The longest row sets the width; shorter rows simply leave their last cells unassigned.
    int colonne = 0;
    for (const auto& r : perRiga)
        colonne = std::max(colonne, static_cast<int>(r.size()));
    // Bounds are inclusive, hence the -1: three rows of three values give 0 to 2 both ways.
    // Callers pass at least one row.
    Variant v = Variant::array2(0, colonne - 1, 0, static_cast<int>(perRiga.size()) - 1);
    for (size_t r = 0; r < perRiga.size(); ++r)
        for (size_t c = 0; c < perRiga[r].size(); ++c)
            v(static_cast<int>(c), static_cast<int>(r)) = perRiga[r][c];
    return v;
}

QStringList chiavi(const TreeView& albero)
{
    QStringList l;
    // Nodes are numbered from 1, unlike the array's rows.
    for (int i = 1; i <= albero.nodes().count(); ++i)
        l << albero.nodes().item(i)->key();
    return l;
}

} // namespace caricaalbero_test

// Numeric keys 1 and 10 become S_1 and S_10, while X1 is kept. The three rows form one chain, so
// there is a single top-level item.
TEST(CaricaAlbero, NumericKeysGetPrefixAndParentsHoldTheirChildren)
{
    TreeView albero(QStringLiteral("TrwStruttura"));
    albero.nodes().add(QStringLiteral("VECCHIO"), QStringLiteral("nodo di prima"));
    Variant r = caricaalbero_test::righe({{"", 1, "Area"}, {1, 10, "Dept"}, {10, "X1", "Office"}});

    CaricaAlbero(albero, r, 2, Variant(), QStringLiteral(";"));

    EXPECT_EQ(caricaalbero_test::chiavi(albero), QStringList({"S_1", "S_10", "X1"})) << "the tree is cleared first";
    EXPECT_EQ(albero.lineStyle(), 1);
    EXPECT_EQ(albero.topLevelItemCount(), 1);
    EXPECT_EQ(albero.nodes().item(QStringLiteral("S_10"))->parentNode()->key(), QStringLiteral("S_1"));
    EXPECT_EQ(albero.nodes().item(QStringLiteral("X1"))->parentNode()->key(), QStringLiteral("S_10"));
    EXPECT_EQ(albero.nodes().item(QStringLiteral("X1"))->text(), QStringLiteral("Office"));
    EXPECT_EQ(albero.nodes().item(QStringLiteral("S_1"))->tag(), QString()) << "mode 2: no tag";

    // The caller's array holds the keys as used.
    EXPECT_EQ(r.at(1, 0), Variant("S_1"));
    EXPECT_EQ(r.at(1, 1), Variant("S_10"));
    EXPECT_EQ(r.at(1, 2), Variant("X1"));
    EXPECT_EQ(r.at(0, 0), Variant(""));
    // Parent references are rewritten like the keys they point to; otherwise row 1 would look for
    // "1" while the node is called "S_1".
    EXPECT_EQ(r.at(0, 1), Variant("S_1"));
    EXPECT_EQ(r.at(0, 2), Variant("S_10"));

    // Blanks, a sign or an exponent still count as numeric, and the text is kept as written after
    // the prefix.
    EXPECT_EQ(chiaveNodo(Variant(" 12 ")), Variant("S_ 12 "));
    EXPECT_EQ(chiaveNodo(Variant("-1.5E3")), Variant("S_-1.5E3"));
    EXPECT_EQ(chiaveNodo(Variant("12A")), Variant("12A"));
}

TEST(CaricaAlbero, TagsByMode)
{
    const struct {
        const char* name;
        std::vector<Variant> riga;
        Variant modo;
        QString separatore;
        QString tag;
    } casi[] = {
        {"values up to the first Null", {"", "K", "T", "a", "b", Variant::null(), "c"}, 1, ";", "a;b"},
        {"empty column 3 gives an empty tag", {"", "K", "T", "", "b"}, 1, ";", ""},
        {"any other mode joins like 1", {"", "K", "T", "a", 7}, 5, "|", "a|7"},
        {"no value column", {"", "K", "T"}, 1, ";", ""},
        {"mode 0 takes column 3", {"", "K", "T", "a", "b"}, 0, ";", "a"},
        {"mode 0 without column 3", {"", "K", "T"}, 0, ";", ""},
        {"mode 2 never tags", {"", "K", "T", "a"}, 2, ";", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        TreeView albero(QStringLiteral("TrwAlbero"));
        // The array is exactly as wide as the row, so a case without column 3 really has no such
        // column.
        Variant r = caricaalbero_test::righe({c.riga});
        CaricaAlbero(albero, r, c.modo, Variant(), c.separatore);
        ASSERT_EQ(albero.nodes().count(), 1);
        EXPECT_EQ(albero.nodes().item(1)->tag(), c.tag);
    }
}

TEST(CaricaAlbero, BadRowsAreLeftOutAndTheOthersKeepTheirTagAndImage)
{
    TreeView albero(QStringLiteral("TrwAlbero"));
    ui::ImageList immagini(QStringLiteral("ImgAlbero"));
    albero.setImageList(&immagini);
    Variant r = caricaalbero_test::righe({
        {"", "A", "Area", "t1"},
        {"B", "C", "figlio di un padre che arriva dopo", "t2"},
        {"A", "B", "Dept", "t3"},
        {"A", "B", "chiave doppia", "t4"},
        {"B", "D", "Office", "t5"},
    });

    EXPECT_NO_THROW(CaricaAlbero(albero, r, 1, QStringLiteral("cartella"), QStringLiteral(";")));

    // Five rows leave three nodes. C is dropped because its parent B is not there yet when its row
    // is read, and the second B is dropped as a duplicate, so the first B keeps its text and tag.
    EXPECT_EQ(caricaalbero_test::chiavi(albero), QStringList({"A", "B", "D"}));
    EXPECT_EQ(albero.nodes().item(QStringLiteral("B"))->text(), QStringLiteral("Dept"));
    EXPECT_EQ(albero.nodes().item(QStringLiteral("B"))->tag(), QStringLiteral("t3"));
    EXPECT_EQ(albero.nodes().item(QStringLiteral("A"))->tag(), QStringLiteral("t1"));
    EXPECT_EQ(albero.nodes().item(QStringLiteral("D"))->tag(), QStringLiteral("t5"));
    for (int i = 1; i <= albero.nodes().count(); ++i)
        EXPECT_EQ(albero.nodes().item(i)->image(), QStringLiteral("cartella"));

    // Not a row array: the tree is only cleared.
    Variant niente(QStringLiteral("nessuna riga"));
    EXPECT_NO_THROW(CaricaAlbero(albero, niente, 1, Variant(), QStringLiteral(";")));
    // The tree still held A, B and D from the load above, so zero nodes proves the clearing.
    EXPECT_EQ(albero.nodes().count(), 0);
}
