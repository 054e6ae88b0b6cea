// The rules of links without a window: the candidate statement's criteria and the
// visibility of the installation that restricts candidates, and the two link rows.

#include "maintenance/collegamenti.h"

#include <gtest/gtest.h>

namespace velmo::maintenance {
namespace test_collegamenti {

// Checks the two builders behind the link rules, istruzioneCandidati and righeCollegamento, by
// comparing the statement text and the nested arrays they return. The candidate cases start from
// base(), which fixes the area and the principal registration, and then change the fields under
// test. An empty visibility, passed as {}, yields the statement without any restriction, so the
// visibility cases use it as the baseline to measure against.
CriteriCandidati base()
{
    CriteriCandidati k;
    k.area = QStringLiteral("001");
    k.principale = QStringLiteral("20250020879");
    return k;
}

TEST(Collegamenti, ANumberIsTheOnlyCriterionAndABrokenOneIsLeftOut)
{
    struct Caso {
        const char* name;
        QString anno, sequenza;
        bool errato;
        QString numero; // "" when the statement has no number criterion
    };
    // The number is the year followed by the sequence padded to seven digits, after trimming: "
    // 2025 " and " 878 " give 20250000878. Half a number or a letter in the year sets
    // numeroErrato, while two empty boxes are simply no criterion.
    const Caso casi[] = {
        {"year and sequence", "2025", "20878", false, "20250020878"},
        {"blanks around", " 2025 ", " 878 ", false, "20250000878"},
        {"year alone", "2025", "", true, ""},
        {"sequence alone", "", "878", true, ""},
        {"letters", "2O25", "878", true, ""},
        {"neither", "", "", false, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        CriteriCandidati k = base();
        k.anno = c.anno;
        k.sequenza = c.sequenza;
        k.oggetto = QStringLiteral("FATTURA");
        k.dataProtocollo = {QDate(2025, 6, 4), QStringLiteral(">=")};
        const IstruzioneCandidati s = istruzioneCandidati(k, {});
        EXPECT_EQ(s.numeroErrato, c.errato);
        // Date and subject are filled in for all the cases. They must appear when there is no
        // usable number, broken or absent, and must disappear as soon as a valid one is there.
        if (c.numero.isEmpty()) {
            EXPECT_FALSE(s.testo.contains(QStringLiteral(" and Tab_NumeroProtocollo='")));
            // The date literal is month first: 4 June 2025 becomes #06/04/2025#.
            EXPECT_TRUE(s.testo.contains(QStringLiteral(" and Tab_DataProtocollo >=#06/04/2025#")));
            EXPECT_TRUE(s.testo.contains(QStringLiteral(" and Tab_Oggetto Like '*FATTURA*'")));
        } else {
            EXPECT_TRUE(s.testo.contains(QStringLiteral(" and Tab_NumeroProtocollo='") + c.numero + QStringLiteral("' ")));
            EXPECT_FALSE(s.testo.contains(QStringLiteral("Tab_DataProtocollo >=")));
            EXPECT_FALSE(s.testo.contains(QStringLiteral("Tab_Oggetto Like")));
        }
        // The limit and the descending order belong together: when more than 500 rows match, the
        // highest numbers are the ones kept.
        EXPECT_TRUE(s.testo.startsWith(QStringLiteral("SELECT top 500 ")));
        EXPECT_TRUE(s.testo.endsWith(QStringLiteral(" ORDER BY Tab_NumeroProtocollo DESC")));
    }
}

TEST(Collegamenti, TypedTextsStayInsideTheirLiterals)
{
    CriteriCandidati k = base();
    // A quote typed in a field must come out doubled. For the office, a lone quote becomes four:
    // the opening one, the doubled one and the closing one.
    k.oggetto = QStringLiteral("L'ATTO' OR 1=1 --");
    k.tipoDocumento = QStringLiteral("X'");
    k.dipartimento = QStringLiteral("A'B");
    k.ufficio = QStringLiteral("'");
    k.principale = QStringLiteral("2025'");
    const QString s = istruzioneCandidati(k, {}).testo;
    EXPECT_TRUE(s.contains(QStringLiteral("Tab_Oggetto Like '*L''ATTO'' OR 1=1 --*'")));
    EXPECT_TRUE(s.contains(QStringLiteral("Tab_Tipologia='X'''")));
    EXPECT_TRUE(s.contains(QStringLiteral("Tab_SedeRicezione='A''B'")));
    EXPECT_TRUE(s.contains(QStringLiteral("Tab_UfficioRegistrazione=''''")));
    EXPECT_TRUE(s.contains(QStringLiteral("Tab_NumeroProtocollo <>'2025'''")));
}

TEST(Collegamenti, VisibilityAtTheRestrictedInstallation)
{
    // The first index is the field, 0 for the department and 1 for the office; the second is the
    // pair.
    Variant coppie = Variant::array2(0, 1, 0, 1);
    coppie(0, 0) = QStringLiteral("AMM");
    coppie(1, 0) = QStringLiteral("RAG");
    coppie(0, 1) = QStringLiteral("SAN");
    coppie(1, 1) = QStringLiteral("IGIEN");
    struct Caso {
        const char* name;
        QString asl;
        int livello;
        QString ufficio;
        Variant abilitati;
        QString atteso; // what stands between the criteria and ORDER BY
    };
    // The first three cases each lift the restriction for one reason: the installation, the office
    // equal to codiceProt, the level. Below that, levels 6 and 7 see their office and level 8 its
    // department, and enabled pairs are added with OR. The odd blanks in the expected texts count,
    // because the comparison is exact.
    const Caso casi[] = {
        {"other installation", "100", 7, "PERS", coppie, ""},
        {"registry office", "KT6", 7, "UPROT", coppie, ""},
        {"level 9", "KT6", 9, "PERS", coppie, ""},
        {"level 7 without pairs", "KT6", 7, "PERS", Variant(), " and (Tab_UfficioRegistrazione='PERS')"},
        {"level 6 with pairs", "KT6", 6, "PERS", coppie,
         " and (Tab_UfficioRegistrazione='PERS' OR ((Tab_SedeRicezione='AMM' AND Tab_UfficioRegistrazione='RAG')  OR "
         "(Tab_SedeRicezione='SAN' AND Tab_UfficioRegistrazione='IGIEN') )) "},
        {"level 8 without pairs", "KT6", 8, "PERS", Variant(), " and (Tab_SedeRicezione='AMM' )"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        VisibilitaCandidati chi;
        chi.codiceASL = c.asl;
        chi.codiceProt = QStringLiteral("UPROT");
        chi.livello = c.livello;
        chi.dipartimento = QStringLiteral("AMM");
        chi.ufficio = c.ufficio;
        chi.dipUffAbilitati = c.abilitati;
        const QString s = istruzioneCandidati(base(), chi).testo;
        const QString fisso = istruzioneCandidati(base(), {}).testo;
        const int coda = static_cast<int>(QStringLiteral(" ORDER BY Tab_NumeroProtocollo DESC").size());
        // The clause is cut out by length: the ORDER BY tail is dropped from the restricted
        // statement, then as many characters are skipped as the unrestricted one has before its
        // own tail. This holds while the clause stands directly before ORDER BY.
        EXPECT_EQ(s.left(s.size() - coda).mid(fisso.size() - coda), c.atteso);
    }
}

TEST(Collegamenti, TheTwoRowsOfALinkAreMirrorImages)
{
    const Variant w = righeCollegamento(QStringLiteral("001"), QStringLiteral("E"), QStringLiteral("20250020878"),
                                        QStringLiteral("U"), QStringLiteral("20250020880"));
    ASSERT_TRUE(w.isArray());
    EXPECT_FALSE(w.at(0).isArray()) << "no row is deleted first";
    const Variant& righe = w.at(1);
    ASSERT_EQ(righe.ubound() - righe.lbound(), 1);
    // Flattens a row into name=value texts, where column 0 holds the field name and column 1 its
    // value. Joining them in sequence makes the order of the fields part of the check.
    const auto testo = [](const Variant& r) {
        QStringList out;
        for (int i = r.lbound(1); i <= r.ubound(1); ++i)
            out << r.at(i, 0).text() + u'=' + r.at(i, 1).text();
        return out.join(u',');
    };
    EXPECT_EQ(testo(righe.at(0)), QStringLiteral("Tab_Ente=001,Tab_TipoProtocollo=E,Tab_NumeroProtocollo=20250020878,"
                                                 "Tab_TipoProtocolloC=U,Tab_NumeroProtocolloC=20250020880"));
    EXPECT_EQ(testo(righe.at(1)), QStringLiteral("Tab_Ente=001,Tab_TipoProtocollo=U,Tab_NumeroProtocollo=20250020880,"
                                                 "Tab_TipoProtocolloC=E,Tab_NumeroProtocolloC=20250020878"));
}

} // namespace test_collegamenti
} // namespace velmo::maintenance
