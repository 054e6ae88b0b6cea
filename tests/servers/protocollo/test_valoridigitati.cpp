// Texts written through the protocol server's writes (codes 10, 15 and 303) read back
// exactly as they were sent; a NUL is refused naming its field.

#include "protocollo_fixture.h"

#include "../valoridigitati.h"

namespace velmo::test {

using ValoriDigitati = ProtocolloFixture;

TEST_F(ValoriDigitati, OgniScritturaRegistraIlTestoComeDigitato)
{
    for (const ValoreDigitato& v : valoriDigitati()) {
        SCOPED_TRACE(v.nome);
        // Code 10: the registration's notes and the sender's number.
        Variant rec = record(QStringLiteral("E"), QStringLiteral("OGGETTO"));
        rec(11, 1) = v.testo;
        rec(26, 1) = v.testo.left(20);
        Variant r = elabora(10, registrazione(QStringLiteral("A"), chiave(QStringLiteral("E")), rec));
        ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
        const QString numero = r.at(2).text();
        const QString dove = QStringLiteral(" FROM Tab_Protocollo WHERE Tab_NumeroProtocollo='%1'").arg(numero);
        EXPECT_EQ(valore(QStringLiteral("SELECT Tab_Annotazioni") + dove), v.testo);
        EXPECT_EQ(valore(QStringLiteral("SELECT Tab_ProtDocArrivo") + dove), v.testo.left(20));

        // Code 15: the cancellation's reason and notes.
        Variant c = Variant::array2(0, 3, 0, 1);
        c(0, 0) = QStringLiteral("Tab_StatoProtocollo");
        c(0, 1) = QStringLiteral("C");
        c(1, 0) = QStringLiteral("Tab_NoteCancellazione");
        c(1, 1) = v.testo;
        c(2, 0) = QStringLiteral("Tab_DataCancellazione");
        c(2, 1) = QStringLiteral("12/12/2026");
        r = elabora(15, Variant::list({QStringLiteral("R"), chiave(QStringLiteral("E"), numero), c, QStringLiteral("OPER8"),
                                       Variant(QDate(2026, 12, 12)), QStringLiteral("NO")}));
        ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
        EXPECT_EQ(valore(QStringLiteral("SELECT Tab_NoteCancellazione") + dove), v.testo);
        EXPECT_EQ(valore(QStringLiteral("SELECT Tab_DataCancellazione") + dove), QStringLiteral("2026-12-12 00:00:00"))
            << "a month-first text into a date column is a date";
    }
}

TEST_F(ValoriDigitati, LaDescrizioneDelFascicoloComeDigitata)
{
    int codice = 0;
    for (const ValoreDigitato& v : valoriDigitati(false)) {
        SCOPED_TRACE(v.nome);
        Variant c = Variant::array2(0, 6, 0, 2);
        const std::pair<const char*, Variant> righe[] = {
            {"Tab_Ente", QStringLiteral("001")}, {"Tab_titolo", QStringLiteral("01")}, {"Tab_Categoria", QStringLiteral("02")},
            {"Tab_Classe", QStringLiteral("003")}, {"Tab_Codicefascicolo", 0}, {"Tab_Descrizione", v.testo},
            {"Tab_Apertura", QStringLiteral("12/01/2026")},
        };
        for (int i = 0; i < 7; ++i) {
            c(i, 0) = QString::fromLatin1(righe[i].first);
            c(i, 1) = righe[i].second;
        }
        const Variant r = elabora(303, Variant::list({QStringLiteral("A"), QString(), c, QString(), QString(), Variant(), Variant()}));
        ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
        ++codice;
        EXPECT_EQ(valore(QStringLiteral("SELECT Tab_Descrizione FROM Tab_Fascicoli WHERE Tab_Classe='003' "
                                        "AND Tab_CodiceFascicolo=%1").arg(codice)),
                  v.testo);
    }
}

TEST_F(ValoriDigitati, UnNulERifiutatoColNomeDelCampo)
{
    Variant rec = record(QStringLiteral("E"), QStringLiteral("OGGETTO"));
    rec(11, 1) = QStringLiteral("prima") + QChar(0) + QStringLiteral("dopo");
    const Variant r = elabora(10, registrazione(QStringLiteral("A"), chiave(QStringLiteral("E")), rec));
    EXPECT_EQ(r.at(0).number(), 1);
    EXPECT_TRUE(r.at(1).text().contains(QStringLiteral("Il campo Tab_Annotazioni contiene un carattere nullo (NUL)")))
        << r.at(1).text().toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_Protocollo")), 0);
}

} // namespace velmo::test
