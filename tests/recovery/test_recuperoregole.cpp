// The request of a registration under a past number, built without a window.
#include "recovery/recuperoregole.h"

#include <gtest/gtest.h>

namespace test_recuperoregole {

using namespace velmo;
using namespace velmo::recovery;

// The tests start from this complete request and change single fields. What is not set here
// (rifNumero, rifData, privacy, componente, classificazione) keeps its default, and the checks on
// blank values rely on that.
DatiRecupero dati()
{
    DatiRecupero d;
    d.ente = QStringLiteral("001");
    d.operatore = QStringLiteral("OPER9");
    d.tipo = QStringLiteral("E");
    d.anno = QStringLiteral("2003");
    d.sequenza = QStringLiteral("45");
    d.dataProtocollo = QDate(2003, 3, 11);
    d.dataRicezione = QStringLiteral("11/03/2003");
    d.sede = QStringLiteral("AMM");
    d.ufficio = QStringLiteral("RAG");
    d.tipoDocumento = QStringLiteral("FAT");
    d.corrispondente = QStringLiteral("2");
    // The blanks around the subject are deliberate: row 8 of the field array must still carry
    // them.
    d.oggetto = QStringLiteral(" OGGETTO ");
    d.oggi = QDate(2025, 6, 10);
    // Both departments are equal, so the last request parameter is SI until a test changes one of
    // them.
    d.dipartimentoOperatore = QStringLiteral("PROT");
    d.dipartimentoRegistro = QStringLiteral("PROT");
    return d;
}

TEST(RecuperoRegole, NumberIsElevenDigitsOnly)
{
    const struct {
        const char* anno;
        const char* sequenza;
        bool valido;
    } casi[] = {{"2024", "1", true},   {"2024", "9999999", true}, {"24", "1", false},  {"2024", "0", false},
                {"2024", "12a", false}, {"2024", "12345678", false}, {"+202", "1", false}, {"2024", " 1", false}};
    // Each refused pair has one bad part beside a good one, so the joined result shows that this
    // part was refused: "24" fails as a year while "1" is a good sequence.
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.anno) + "/" + c.sequenza);
        EXPECT_EQ(annoValido(QString::fromLatin1(c.anno)) && sequenzaValida(QString::fromLatin1(c.sequenza)), c.valido);
    }
    // The year is followed by the sequence padded with zeros to seven digits: 2003 and 45 give
    // 2003 0000045, eleven digits in all.
    EXPECT_EQ(numeroRecupero(QStringLiteral("2003"), QStringLiteral("45")), QStringLiteral("20030000045"));
}

TEST(RecuperoRegole, RangeBetweenTheDaysNeighbours)
{
    const QString inf = QStringLiteral("20240000200");
    const QString sup = QStringLiteral("20240000206");
    EXPECT_TRUE(nelRange(QStringLiteral("20240000201"), inf, sup));
    EXPECT_TRUE(nelRange(QStringLiteral("20240000205"), inf, sup));
    EXPECT_FALSE(nelRange(QStringLiteral("20240000199"), inf, sup));
    EXPECT_FALSE(nelRange(QStringLiteral("20240000207"), inf, sup));
    // Nothing before the day: no lower limit; nothing from the day on: no number fits.
    EXPECT_TRUE(nelRange(QStringLiteral("20240000001"), QString(), sup));
    EXPECT_FALSE(nelRange(QStringLiteral("20240000001"), inf, QString()));
}

TEST(RecuperoRegole, FieldArrayAndFilter)
{
    DatiRecupero d = dati();
    Variant c = campiRecupero(d);
    // Rows run from 0 to 32; column 0 holds the field name and column 1 its value.
    EXPECT_EQ(c.ubound(1), 32);
    EXPECT_EQ(condizioneRecupero(d), QStringLiteral("Tab_Ente='001' and Tab_TipoProtocollo='E' and Tab_NumeroProtocollo='45'"));
    EXPECT_EQ(c(1, 1).text(), QStringLiteral("20030000045"));
    // Dates leave month first, though the receipt date is typed day first: 11 March 2003 becomes
    // 03/11/2003.
    EXPECT_EQ(c(2, 1).text(), QStringLiteral("03/11/2003"));
    EXPECT_EQ(c(3, 1).text(), QStringLiteral("03/11/2003"));
    EXPECT_EQ(c(4, 1).text(), QStringLiteral("03/11/2003"));
    EXPECT_EQ(c(8, 1).text(), QStringLiteral(" OGGETTO ")) << "untrimmed";
    EXPECT_EQ(c(10, 1).varType(), 3);
    EXPECT_EQ(c(22, 1).text(), QStringLiteral("A"));
    EXPECT_EQ(c(25, 1).text(), QStringLiteral("06/10/2025"));
    EXPECT_EQ(c(30, 1).text(), QStringLiteral("11:00:00"));
    EXPECT_EQ(c(32, 1).text(), QStringLiteral("N"));
    for (int r = 18; r <= 21; ++r)
        EXPECT_TRUE(c(r, 0).isEmpty() && c(r, 1).isEmpty()) << r;
    // Blank dates are Null, a blank sender's number one blank, a blank component 0.
    EXPECT_TRUE(c(27, 1).isNull());
    EXPECT_EQ(c(26, 1).text(), QStringLiteral(" "));
    EXPECT_EQ(c(29, 1).toDouble(), 0.0);
    EXPECT_EQ(c(28, 1).text(), QStringLiteral("N"));

    // The second half changes the same request and builds the array again, since c still holds the
    // values of the first call.
    d.dataRicezione = QStringLiteral("  ");
    // Only the leading blank goes: " 7/B " is sent as "7/B ".
    d.rifNumero = QStringLiteral(" 7/B ");
    d.rifData = QStringLiteral("01/03/2003");
    d.privacy = 2;
    // The number before the dash is what counts, so "3 - ROSSI" gives 3 in row 29.
    d.componente = QStringLiteral("3 - ROSSI");
    d.tipo = QStringLiteral("U");
    c = campiRecupero(d);
    EXPECT_TRUE(c(4, 1).isNull());
    EXPECT_EQ(c(26, 1).text(), QStringLiteral("7/B "));
    EXPECT_EQ(c(27, 1).text(), QStringLiteral("03/01/2003"));
    EXPECT_EQ(c(28, 1).text(), QStringLiteral("S"));
    EXPECT_EQ(c(29, 1).toDouble(), 3.0);
    EXPECT_EQ(c(0, 1).text(), QStringLiteral("U"));
}

TEST(RecuperoRegole, ParametersAndDossierRows)
{
    DatiRecupero d = dati();
    Variant p = parametriRecupero(d);
    EXPECT_EQ(p.ubound(), 6);
    EXPECT_EQ(p.at(0).text(), QStringLiteral("A"));
    EXPECT_EQ(p.at(3).text(), QStringLiteral("OPER9"));
    EXPECT_TRUE(p.at(4).isDateType());
    EXPECT_TRUE(p.at(5).isEmpty()) << "no list rows: no value at all";
    EXPECT_EQ(p.at(6).text(), QStringLiteral("SI"));
    // Only the case differs from PROT, and that is enough to turn SI into NO.
    d.dipartimentoOperatore = QStringLiteral("prot");
    EXPECT_EQ(parametriRecupero(d).at(6).text(), QStringLiteral("NO")) << "compared with its case";

    d.classificazione = {{QStringLiteral("01 - A"), QStringLiteral("02 - B"), QStringLiteral("03 - C"), QStringLiteral("00012 - D")},
                         {QStringLiteral("04 - E"), QStringLiteral("05 - F"), QStringLiteral("06 - G"), QStringLiteral("7 - H")}};
    // Two dossier rows give elements 0 and 1, followed by an empty last element, hence an upper
    // bound of 2.
    const Variant righe = righeClassificazioneRecupero(d);
    ASSERT_EQ(righe.ubound(), 2);
    EXPECT_TRUE(righe.at(2).isEmpty());
    const Variant prima = righe.at(0);
    EXPECT_EQ(prima(2, 1).text(), QStringLiteral("20030000045"));
    EXPECT_EQ(prima(3, 0).text(), QStringLiteral("Tab_titolo"));
    EXPECT_EQ(prima(3, 1).text(), QStringLiteral("01"));
    // The first three codes stay text, so "01 - A" gives "01", but the fourth becomes a number:
    // "00012 - D" gives 12 without its zeros.
    EXPECT_EQ(prima(6, 1).toDouble(), 12.0);
    EXPECT_EQ(prima(7, 1).text(), QStringLiteral("P"));
    EXPECT_TRUE(prima(10, 0).isEmpty());
    // Rows 3 to 6 hold the four codes in order, so row 5 of the second dossier row is its third
    // code, 06.
    EXPECT_EQ(righe.at(1)(5, 1).text(), QStringLiteral("06"));
}

} // namespace test_recuperoregole
