// The scheme's codes and texts without a window: typing, the five-digit dossier code and
// its pick-list entries, the checks of a dossier's dates, the fields of a dossier request
// and the quoting of typed codes.
#include "classification/schema.h"

#include "platform/variant/vb.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::classification;

namespace test_schema {

// Each row pairs a key code with the code that must come back. Only a to z move, as 'a' (97) to
// 'A' (65). The accented 0xE0 and 0xE8 stay as they are, so a general Unicode upper-casing would
// fail here. Carriage return (13) and backspace (8) must also pass through untouched.
TEST(Schema, TypedLettersBecomeCapitalsAndNothingElseChanges)
{
    struct Caso {
        int digitato;
        int atteso;
    };
    const Caso casi[] = {{'a', 'A'}, {'z', 'Z'}, {'m', 'M'}, {'A', 'A'}, {'1', '1'}, {' ', ' '},
                         {0xE0 /* a grave */, 0xE0}, {0xE8, 0xE8}, {13, 13}, {8, 8}, {'\'', '\''}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        EXPECT_EQ(maiuscolaDigitata(c.digitato), c.atteso);
    }
}

// Follows a code through its three forms: five padded digits, the pick-list entry built on them,
// and the plain number read back from that entry. The five-digit form loses digits for codes above
// 99999, which is why the second table also passes the whole code.
TEST(Schema, DossierCodesShowWithFiveDigitsAndComeBackAsPlainNumbers)
{
    struct Caso {
        const char* nome;
        Variant codice;
        QString cinque;
    };
    // Number 12 and text 00012 must give the same result, since a code can arrive as either type.
    // 123456 is cut from the left to 23456, so two different codes can show the same five digits.
    const Caso casi[] = {
        {"number", Variant(12), QStringLiteral("00012")},
        {"text with zeros", Variant(QStringLiteral("00012")), QStringLiteral("00012")},
        {"seven", Variant(7), QStringLiteral("00007")},
        {"five digits", Variant(54321), QStringLiteral("54321")},
        {"more than five keeps the last five", Variant(123456), QStringLiteral("23456")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(codiceFascicoloCinque(c.codice), c.cinque);
    }
    // Five digits plus the three characters of " - " make a prefix of eight, and both reading
    // functions depend on that fixed width.
    const QString voce = voceFascicolo(Variant(12), QStringLiteral("Appalti"));
    EXPECT_EQ(voce, QStringLiteral("00012 - Appalti"));
    EXPECT_EQ(codiceDaVoce(voce), QStringLiteral("12")) << "00012 and 12 name the same dossier";
    EXPECT_EQ(descrizioneDaVoce(voce), QStringLiteral("Appalti")) << "the description starts at the ninth character";
    EXPECT_EQ(numeroSemplice(QStringLiteral("")), QStringLiteral("0"));

    struct Ritorno {
        const char* nome;
        QString voce;
        int intero;
        QString codice;
    };
    // The whole code is believed only if its five-digit form is the one the entry shows. 123456
    // shows as 23456 and matches, so 123456 comes back. 13 would show as 00013 against 00012, so
    // the entry's own 12 is used. 0 means that no whole code was kept.
    const Ritorno ritorni[] = {
        {"no whole code kept", QStringLiteral("23456 - ZETA"), 0, QStringLiteral("23456")},
        {"the whole code of a cut entry", QStringLiteral("23456 - ZETA"), 123456, QStringLiteral("123456")},
        {"a short code", QStringLiteral("00012 - Appalti"), 12, QStringLiteral("12")},
        {"a whole code the entry does not show", QStringLiteral("00012 - Appalti"), 13, QStringLiteral("12")},
    };
    for (const Ritorno& r : ritorni) {
        SCOPED_TRACE(r.nome);
        EXPECT_EQ(codiceDaVoce(r.voce, r.intero), r.codice);
    }
}

// Each row breaks one rule, or none, and names the single error expected. Dates are typed day
// first.
TEST(Schema, ChecksOfADossiersDates)
{
    struct Caso {
        const char* nome;
        QString descrizione, apertura, chiusura;
        ErroreFascicolo atteso;
    };
    // A description or closing date of blanks counts as missing: the first is an error, the second
    // means the dossier is still open. Years 1 and 99 are refused although they exist in the
    // calendar. Closing on 15/12/2024 against opening on 01/02/2025 has the later day and month,
    // so only a comparison of full dates finds it too early.
    const Caso casi[] = {
        {"no description", QStringLiteral("  "), QStringLiteral("01/01/2025"), {}, ErroreFascicolo::Descrizione},
        {"no opening date", QStringLiteral("X"), {}, {}, ErroreFascicolo::Apertura},
        {"31 February", QStringLiteral("X"), QStringLiteral("31/02/2024"), {}, ErroreFascicolo::Apertura},
        {"opening in year 1", QStringLiteral("X"), QStringLiteral("01/01/0001"), {}, ErroreFascicolo::Apertura},
        {"closing in year 99", QStringLiteral("X"), QStringLiteral("01/01/2025"), QStringLiteral("31/12/0099"),
         ErroreFascicolo::Chiusura},
        {"closing not a date", QStringLiteral("X"), QStringLiteral("01/01/2025"), QStringLiteral("32/01/2025"),
         ErroreFascicolo::Chiusura},
        {"closing a day before", QStringLiteral("X"), QStringLiteral("10/06/2025"), QStringLiteral("09/06/2025"),
         ErroreFascicolo::ChiusuraPrima},
        {"closing a year before, later day", QStringLiteral("X"), QStringLiteral("01/02/2025"),
         QStringLiteral("15/12/2024"), ErroreFascicolo::ChiusuraPrima},
        {"closing the same day", QStringLiteral("X"), QStringLiteral("10/06/2025"), QStringLiteral("10/06/2025"),
         ErroreFascicolo::Nessuno},
        {"open", QStringLiteral("X"), QStringLiteral("10/06/2025"), QStringLiteral("   "), ErroreFascicolo::Nessuno},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(controllaFascicolo(c.descrizione, c.apertura, c.chiusura), c.atteso);
    }
}

// Builds the request twice from one record, first as a new open dossier and then as an existing
// closed one, and checks which rows change. The result is also passed on to the parameter list.
TEST(Schema, TheDossierRequestNamesAnOpenDossiersClosingInLowerCase)
{
    // The empty text is the dossier's code and the Null is its closing date; both are filled in
    // further down for the second pass.
    DatiFascicolo d{QStringLiteral("001"), QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("01"), QString(),
                    QStringLiteral("gare 2025 "), dataDigitata(QStringLiteral("05/03/2025")), Variant::null(),
                    QStringLiteral("OPER9"), QDate(2025, 6, 10)};
    Variant c = campiFascicolo(d);
    // Upper bounds are inclusive, so the rows run from 0 to 9. The check stops the test here
    // because the lines below read rows up to 9.
    ASSERT_EQ(c.ubound(1), 9);
    ASSERT_EQ(c.ubound(2), 2) << "name, value and an empty column";
    // Holds c by reference, so after c is rebuilt below the same helper reads the new request.
    const auto riga = [&](int i) { return c.at(i, 0).text() + QStringLiteral("=") + c.at(i, 1).text(); };
    EXPECT_EQ(riga(4), QStringLiteral("Tab_Codicefascicolo=0")) << "a new dossier sends code 0";
    EXPECT_EQ(riga(5), QStringLiteral("Tab_Descrizione=gare 2025 ")) << "untrimmed";
    // Typed day first as 05/03/2025, the date leaves month first. Both numbers are below 13, so a
    // missed swap would still look like a valid date.
    EXPECT_EQ(riga(6), QStringLiteral("Tab_Apertura=03/05/2025"));
    EXPECT_EQ(c.at(7, 0).text(), QStringLiteral("Tab_chiusura"));
    // Checked as a Null directly, because the joined text of riga could not prove that the value
    // is one.
    EXPECT_TRUE(c.at(7, 1).isNull());
    EXPECT_EQ(riga(9), QStringLiteral("Tab_DatOper=06/10/2025"));

    d.codice = QStringLiteral("7");
    d.chiusura = dataDigitata(QStringLiteral("30/06/2025"));
    c = campiFascicolo(d);
    EXPECT_EQ(riga(4), QStringLiteral("Tab_Codicefascicolo=7"));
    EXPECT_EQ(riga(7), QStringLiteral("Tab_Chiusura=06/30/2025"));

    // The dossier code is compared as a number, so 00007 becomes a bare 7, while the other codes
    // are quoted texts that keep their leading zeros.
    EXPECT_EQ(condizioneFascicolo(QStringLiteral("001"), QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("01"),
                                  QStringLiteral("00007")),
              QStringLiteral("Tab_CodiceFascicolo= 7 AND Tab_Classe= '01' AND tab_ente='001' AND Tab_Categoria='03' "
                             "AND tab_Titolo='01'"));
    // The flag selects the first parameter, A for true and R for false; the last index is 6
    // whatever the request holds.
    const Variant p = parametriFascicolo(true, QString(), c);
    EXPECT_EQ(p.at(0).text(), QStringLiteral("A"));
    EXPECT_EQ(p.ubound(), 6);
    EXPECT_EQ(parametriFascicolo(false, QString(), c).at(0).text(), QStringLiteral("R"));
}

TEST(Schema, TypedCodesStayInsideTheirLiterals)
{
    // The title comes first and the category second. The quote sits in the parent's code because
    // parents go into the statement as well as the searched text.
    const Genitori g{QStringLiteral("0'1"), QStringLiteral("02")};
    // With true the search is by exact code and sorted by code. Each quote in the text is doubled,
    // so the OR stays part of one literal instead of becoming a condition. A category is limited
    // by its title only, so 02 does not appear.
    EXPECT_EQ(istruzioneRicerca(Livello::Categoria, true, QStringLiteral("001"), g, QStringLiteral("x' OR '1'='1")),
              QStringLiteral("SELECT tab_codice,Tab_descrizione FROM Tab_Categoria WHERE tab_ente='001' AND "
                             "Tab_CodiceTitolo='0''1' AND tab_codice='x'' OR ''1''=''1' AND Tab_Attivo=1 ORDER BY "
                             "Tab_codice"));
    // With false the search is by the start of the description. A bare [ would open a character
    // set in the LIKE pattern, so it is wrapped as [[] to match itself, and the * is added after
    // it. A title has no parents, hence the empty pair.
    EXPECT_EQ(istruzioneRicerca(Livello::Titolo, false, QStringLiteral("001"), {}, QStringLiteral("AMM[")),
              QStringLiteral("SELECT tab_codice,Tab_descrizione FROM Tab_titolo WHERE tab_ente='001' AND "
                             "tab_descrizione LIKE 'AMM[[]*' AND Tab_Attivo=1 ORDER BY Tab_Descrizione"));
    // A class is limited by both its category and its title. The code A' ends in three quotes: two
    // for the doubled one and one that closes the literal.
    EXPECT_EQ(condizioneLivello(Livello::Classe, QStringLiteral("001"), g, QStringLiteral("A'")),
              QStringLiteral("Tab_Codice= 'A''' AND tab_ente='001' AND Tab_CodiceCategoria='02' AND "
                             "tab_codiceTitolo='0''1'"));
}

} // namespace test_schema
