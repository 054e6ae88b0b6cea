/*
 * Checks the rules that the code tables share: finding a table by name, building the field list
 * for a save, building the key filter and limiting what may be typed into a code. The functions
 * take the table as a TabellaCodici value, obtained from its name by tabellaCodici(). A name that
 * is not known gives Sconosciuta, for which the other functions return something empty instead of
 * failing. No database or window is needed.
 */
#include "addressbook/tabellecodici.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace velmo::addressbook {
namespace test_tabellecodici {

TEST(TabelleCodici, NamesAreComparedInCapitals)
{
    // A trailing blank is ignored as well as case. "TAB_PROVINCE" differs from the accepted
    // "TAB_PROVINCIE" by one letter and must stay unknown.
    const struct {
        const char* nome;
        TabellaCodici tabella;
    } casi[] = {
        {"TAB_TIPODOCUMENTO", TabellaCodici::TipoDocumento}, {"tab_motivo_cancella", TabellaCodici::MotivoCancella},
        {"Tab_Motivo_RegTemp", TabellaCodici::MotivoRegTemp}, {"TAB_TIPOUTENZA ", TabellaCodici::TipoUtenza},
        {"TAB_PROVINCIE", TabellaCodici::Provincie},           {"TAB_REGIONI", TabellaCodici::Regioni},
        {"TAB_PROVINCE", TabellaCodici::Sconosciuta},          {"", TabellaCodici::Sconosciuta},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(tabellaCodici(QString::fromUtf8(c.nome)), c.tabella);
    }
    EXPECT_TRUE(colonneGriglia(TabellaCodici::Sconosciuta).isEmpty());
    EXPECT_FALSE(layoutDettaglio(TabellaCodici::Sconosciuta).has_value());
}

TEST(TabelleCodici, FieldListsCarryTheTableColumnsTrimmedWithTheSpareRowLast)
{
    ValoriCodice v;
    v.codice = QStringLiteral(" 05 ");
    v.descrizione = QStringLiteral("VARESE ");
    v.terzo = QStringLiteral(" VA");
    v.regione = 3;
    v.operatore = QStringLiteral("OPER9");
    v.oggi = QDateTime(QDate(2025, 6, 10), QTime());

    const Variant p = campiCodice(TabellaCodici::Provincie, v);
    // Six columns plus one empty row at the end make seven. Code that walks the list has to allow
    // for that last row.
    ASSERT_EQ(p.count(1), 7);
    const QStringList nomi = {"Prv_Codprov", "Prv_Descrizione", "Prv_Sigla_Auto", "Prv_Codreg", "Prv_CodOper",
                              "Prv_DatOper"};
    for (int i = 0; i < nomi.size(); ++i)
        EXPECT_EQ(p.at(i, 0).text(), nomi.at(i));
    EXPECT_EQ(p.at(0, 1).text(), QStringLiteral("05"));
    EXPECT_EQ(p.at(2, 1).text(), QStringLiteral("VA"));
    // The region stays a Long and the date a Date; only the text values are trimmed.
    EXPECT_EQ(p.at(3, 1).type(), VarType::Long);
    EXPECT_EQ(p.at(3, 1).number(), 3);
    EXPECT_EQ(p.at(5, 1).type(), VarType::Date);
    EXPECT_TRUE(p.at(6, 0).isEmpty()) << "the spare row";

    const Variant d = campiCodice(TabellaCodici::MotivoRegTemp, v);
    ASSERT_EQ(d.count(1), 5);
    EXPECT_EQ(d.at(1, 0).text(), QStringLiteral("Tab_Descrizione"));
    EXPECT_EQ(d.at(2, 0).text(), QStringLiteral("Tab_CodOper"));
    EXPECT_EQ(campiCodice(TabellaCodici::TipoUtenza, v).at(2, 0).text(), QStringLiteral("Tab_Interno"));
    EXPECT_EQ(campiCodice(TabellaCodici::Regioni, v).at(2, 0).text(), QStringLiteral("Reg_Memo_Regione"));
    EXPECT_FALSE(campiCodice(TabellaCodici::Sconosciuta, v).isArray());
}

TEST(TabelleCodici, KeyFiltersQuoteTheCode)
{
    EXPECT_EQ(condizioneCodice(TabellaCodici::TipoDocumento, QStringLiteral(" LET ")), QStringLiteral(" Tab_Codice='LET'"));
    // The code is trimmed and its quotes are doubled inside the enclosing pair, so 0'1 becomes
    // '0''1'. A leading quote therefore gives three in a row, as in the next line.
    EXPECT_EQ(condizioneCodice(TabellaCodici::Provincie, QStringLiteral("0'1")), QStringLiteral(" Prv_Codprov='0''1'"));
    EXPECT_EQ(condizioneCodice(TabellaCodici::Regioni, QStringLiteral("'07")), QStringLiteral(" Reg_Codreg='''07'"));
    EXPECT_TRUE(condizioneCodice(TabellaCodici::Sconosciuta, QStringLiteral("X")).isEmpty());
}

TEST(TabelleCodici, TypingRuleKeepsCapitalsDigitsBlanksAndEditingKeys)
{
    // A result of 0 means that the key is dropped. The control codes for backspace, copy, paste
    // and cut pass unchanged, while Enter and undo do not.
    const struct {
        const char* name;
        int tasto;
        int atteso;
    } casi[] = {
        {"letter to capital", 'a', 'A'},  {"capital", 'W', 'W'}, {"digit", '7', '7'},      {"blank", ' ', ' '},
        {"backspace", 8, 8},              {"paste key", 22, 22}, {"copy key", 3, 3},        {"cut key", 24, 24},
        {"quote", '\'', 0},               {"comma", ',', 0},     {"accented letter", 0xE8, 0}, {"enter", 13, 0},
        {"undo key", 26, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tastoCodice(c.tasto), c.atteso);
    }
    // Pasted text follows the same rule character by character: the apostrophe, è, the dash and
    // the tab vanish, the blank stays and the letters become capitals.
    EXPECT_EQ(testoCodice(QStringLiteral("l'acqua è-1\tok")), QStringLiteral("LACQUA 1OK"));
}

} // namespace test_tabellecodici
} // namespace velmo::addressbook
