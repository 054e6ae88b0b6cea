// The grid filler from a (field, row) array: sizes, cells, the progressive column, the
// merge marks of columns 1 to 4, auto width, column descriptions, a value that is not an
// array.
#include "core_fixture.h"

#include "core/caricagrigliamatrice.h"

using namespace velmo;
using namespace velmo::core;
using velmo::test::CoreFixture;

namespace caricagrigliamatrice_test {

class GrigliaDaMatrice : public CoreFixture {
protected:
    // Rows of the grid as "a|b|c".
    static QStringList righe(const ui::FlexGrid& g)
    {
        QStringList out;
        for (int r = 0; r < g.rows(); ++r) {
            QStringList c;
            for (int k = 0; k < g.cols(); ++k)
                c << g.textMatrix(r, k);
            out << c.join(u'|');
        }
        return out;
    }
    // A (field, row) array from rows given as lists.
    static Variant matrice(const QList<QList<Variant>>& righe)
    {
        Variant m = Variant::array2(0, int(righe.first().size()) - 1, 0, int(righe.size()) - 1);
        for (int r = 0; r < righe.size(); ++r)
            for (int c = 0; c < righe.at(r).size(); ++c)
                m(c, r) = righe.at(r).at(c);
        return m;
    }
    ui::FlexGrid griglia{QStringLiteral("Griglia")};
};

TEST_F(GrigliaDaMatrice, FillsRowsAfterTheHeaderWithTheFormatStringSizingColumns)
{
    const Variant dati = matrice({{Variant::lng(7), QStringLiteral("A"), Variant::null()},
                                  {Variant::lng(8), QStringLiteral("B"), QStringLiteral("x")}});
    CaricaGrigliaDaMatrice(griglia, dati, Variant(), QStringLiteral("ID|Nome    |Note"));
    EXPECT_EQ(righe(griglia), QStringList({"ID|Nome    |Note", "7|A|", "8|B|x"}));
    EXPECT_EQ(griglia.colWidth(1), 8 * TwipsCarattereFormato);
    EXPECT_EQ(griglia.colWidth(0), 2 * TwipsCarattereFormato);

    // A second load with fewer rows leaves none of the first behind.
    CaricaGrigliaDaMatrice(griglia, matrice({{Variant::lng(9), QStringLiteral("C"), QStringLiteral("y")}}), Variant(),
                           QStringLiteral("ID|Nome|Note"));
    EXPECT_EQ(righe(griglia), QStringList({"ID|Nome|Note", "9|C|y"}));
}

TEST_F(GrigliaDaMatrice, ProgressiveColumnMergesAndAutoWidth)
{
    const Variant dati = matrice({{QStringLiteral("1"), QStringLiteral("stesso")},
                                  {QStringLiteral("2"), QStringLiteral("stesso")}});
    CaricaGrigliaDaMatrice(griglia, dati, Variant(), QStringLiteral("@prog|Cod|Testo"), Variant::integer(1));
    EXPECT_EQ(righe(griglia), QStringList({"N.|Cod|Testo", "1|1|stesso", "2|2|stesso"}));
    EXPECT_EQ(griglia.colWidth(2), 6 * 80);
    // The last row's field 1 equals the row before: columns 1 to 4 stay marked.
    EXPECT_TRUE(griglia.mergeCol(1));
    EXPECT_TRUE(griglia.mergeCol(2));

    // Differing field 1 (the first row compared with ""): unmarked.
    CaricaGrigliaDaMatrice(griglia, matrice({{QStringLiteral("1"), QStringLiteral("a")}, {QStringLiteral("2"), QStringLiteral("b")}}),
                           Variant(), QStringLiteral("Cod|Testo"));
    EXPECT_FALSE(griglia.mergeCol(1));
}

TEST_F(GrigliaDaMatrice, DescriptionsGiveHeadersWidthsAndNumberFormats)
{
    Variant descr = Variant::array2(0, 1, 0, 2);
    descr(0, 0) = QStringLiteral("Importo");
    descr(0, 1) = Variant::lng(12);
    descr(0, 2) = Variant::lng(4);
    descr(1, 0) = QStringLiteral("Media");
    descr(1, 1) = Variant::lng(8);
    descr(1, 2) = Variant::lng(7);
    CaricaGrigliaDaMatrice(griglia, matrice({{Variant::lng(1234567), 2.5}}), descr);
    EXPECT_EQ(righe(griglia), QStringList({"Importo|Media", "1.234.567|2,5"}));
    EXPECT_EQ(griglia.colWidth(0), 12 * TwipsCarattereFormato);
}

TEST_F(GrigliaDaMatrice, AValueThatIsNotAnArrayOnlyClearsTheGrid)
{
    CaricaGrigliaDaMatrice(griglia, matrice({{QStringLiteral("1"), QStringLiteral("a")}}), Variant(), QStringLiteral("A|B"));
    const int righePrima = griglia.rows();
    CaricaGrigliaDaMatrice(griglia, Variant(QStringLiteral("§§§")), Variant(), QStringLiteral("A|B"));
    EXPECT_EQ(griglia.rows(), righePrima);
    EXPECT_EQ(righe(griglia), QStringList({"|", "|"}));
}

} // namespace caricagrigliamatrice_test
