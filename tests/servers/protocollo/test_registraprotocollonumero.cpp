// Code 110: a registration under a past number and date, checked against the register
// under the call's write lock; the area's counter is never moved.

#include "protocollo_fixture.h"

namespace velmo::test {

class RegistraNumero : public ProtocolloFixture {
protected:
    void SetUp() override
    {
        ProtocolloFixture::SetUp();
        execSql(protocollo,
                "INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo, "
                "Tab_StatoProtocollo) VALUES "
                "('001', 'E', '20260000010', '2026-03-01 00:00:00', 'A'), "
                "('001', 'U', '20260000020', '2026-03-05 00:00:00', 'A'), "
                "('001', 'E', '20260000030', '2026-03-10 00:00:00', 'C'), "
                "('001', 'E', '20250000900', '2025-12-30 00:00:00', 'A'), "
                "('001', 'U', '20260000040', '2026-03-20 09:30:00', 'A'), "
                "('002', 'E', '20260000050', '2026-06-01 00:00:00', 'A');"
                "INSERT INTO TAB_STARTPROTOCOLLO (Tab_CodiceEnte, Tab_AnnoProtocollo, Tab_ProtocolloEntrata) "
                "VALUES ('001', 2026, 30);");
    }

    // The request as the past-number window sends it: the filter carries the typed
    // sequence, the record the eleven-character number and the protocol date.
    Variant richiesta(const QString& tipo, const QString& numero, const QString& data, const Variant& fascicoli = {},
                      const QString& ente = QStringLiteral("001"))
    {
        Variant r = record(tipo, QStringLiteral("RECUPERATO ") + numero, 7, true, numero);
        r(2, 1) = data;
        r(3, 1) = data;
        r(23, 1) = ente;
        r(30, 1) = QStringLiteral("11:00:00");
        return Variant::list({QStringLiteral("A"), chiave(tipo, numero.mid(4).toInt() ? QString::number(numero.mid(4).toInt()) : numero, ente),
                              r, QStringLiteral("OPER9"), Variant(QDate(2026, 12, 12)), fascicoli, QStringLiteral("NO")});
    }
    QString contatore() const
    {
        return valore("SELECT Tab_ProtocolloEntrata FROM TAB_STARTPROTOCOLLO WHERE Tab_CodiceEnte='001'");
    }
};

TEST_F(RegistraNumero, AFreeNumberBetweenTheDaysNeighboursIsRegisteredAnythingElseRefused)
{
    struct Caso {
        const char* numero;
        const char* data;
        const char* ente;
        bool accettato;
    };
    const Caso casi[] = {
        {"20260000015", "03/03/2026", "001", true},  // between 10 (1 March) and 20 (5 March)
        {"20260000016", "03/05/2026", "001", true},  // between 15 and 30 (10 March)
        {"20260000031", "03/12/2026", "001", true},  // after a cancelled 30, below 40 (20 March)
        {"20260000039", "03/20/2026", "001", true},  // below 40, of 09:30 that day, which counts as later
        {"20260000045", "03/19/2026", "001", false}, // above 40, the first dated later
        {"20260000041", "03/21/2026", "001", false}, // nothing dated later: not a past number
        {"20260000010", "03/03/2026", "001", false}, // used
        {"20260000030", "03/12/2026", "001", false}, // used by a cancelled registration
        {"20260000025", "03/03/2026", "001", false}, // not below the first of the day on
        {"20260000005", "03/05/2026", "001", false}, // not above the last of the days before
        {"20260000017", "03/03/2025", "001", false}, // a date of another year
        {"2026000018", "03/03/2026", "001", false},  // ten digits
        {"20260000010", "03/03/2026", "002", true},  // another area has its own numbers
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.numero) + " " + c.data + " " + c.ente);
        const Variant r = elabora(110, richiesta(QStringLiteral("E"), QString::fromLatin1(c.numero),
                                                 QString::fromLatin1(c.data), {}, QString::fromLatin1(c.ente)));
        if (c.accettato) {
            ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
            EXPECT_EQ(valore(QStringLiteral("SELECT Tab_DataProtocollo || Tab_OraProtocollo || Tab_StatoProtocollo FROM "
                                            "Tab_Protocollo WHERE Tab_Ente='%1' AND Tab_NumeroProtocollo='%2'")
                                 .arg(QString::fromLatin1(c.ente), QString::fromLatin1(c.numero))),
                      QDate::fromString(QString::fromLatin1(c.data), QStringLiteral("MM/dd/yyyy")).toString(QStringLiteral("yyyy-MM-dd"))
                          + QStringLiteral(" 00:00:0011:00:00A"));
        } else {
            EXPECT_EQ(r.at(0).number(), 991);
            EXPECT_FALSE(r.at(1).text().isEmpty());
        }
    }
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '20260000010'"), 2);
    // The counter is the area's own: a new registration goes on from it.
    EXPECT_EQ(contatore(), QStringLiteral("30"));
    EXPECT_EQ(registra(QStringLiteral("E")), QStringLiteral("20260000041"));
}

TEST_F(RegistraNumero, ItsCorrespondentAndDossierRowsAreWrittenWithIt)
{
    const Variant r = elabora(110, richiesta(QStringLiteral("U"), QStringLiteral("20260000012"), QStringLiteral("03/02/2026"),
                                             Variant::list({fascicolo(QStringLiteral("1"), QStringLiteral("2"),
                                                                      QStringLiteral("3"), 12),
                                                            Variant()})));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(valore("SELECT Tab_TipoProtocollo || Tab_MittDest || Tab_principale FROM Tab_ProtocolloDestinatari "
                     "WHERE Tab_NumeroProtocollo='20260000012'"),
              QStringLiteral("U7S"));
    EXPECT_EQ(valore("SELECT Tab_TipoProtocollo || Tab_Titolo || Tab_Categoria || Tab_Classe || Tab_CodiceFascicolo "
                     "FROM Tab_ProFascicoli WHERE Tab_NumeroProtocollo='20260000012'"),
              QStringLiteral("U12312"));

    // A refused request leaves nothing behind.
    const Variant doppio = elabora(110, richiesta(QStringLiteral("E"), QStringLiteral("20260000012"), QStringLiteral("03/02/2026"),
                                                  Variant::list({fascicolo(QStringLiteral("9"), QStringLiteral("9"),
                                                                           QStringLiteral("9"), 1)})));
    EXPECT_EQ(doppio.at(0).number(), 991);
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_ProFascicoli WHERE Tab_NumeroProtocollo='20260000012'"), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Protocollo WHERE Tab_NumeroProtocollo='20260000012'"), 1);
}

// A register entry already transcribed is not registered again under a past number.
TEST_F(RegistraNumero, AnEntryOfAnEmergencyRegisterAlreadyTranscribedIsRefused)
{
    execSql(protocollo, "UPDATE Tab_Protocollo SET Tab_RegistroTemporaneo = '2026CMNOP007', "
                        "Tab_ProtocolloTemporaneo = '0000045|03/05/2026' WHERE Tab_NumeroProtocollo = '20260000010'");
    Variant req = richiesta(QStringLiteral("E"), QStringLiteral("20260000015"), QStringLiteral("03/03/2026"));
    Variant rec = req.at(2);
    rec(16, 1) = QStringLiteral("2026CMNOP007");
    rec(17, 1) = QStringLiteral("0000045|03/05/2026");
    req(2) = rec;
    const Variant r = elabora(110, req);
    EXPECT_EQ(r.at(0).number(), 991);
    EXPECT_EQ(r.at(2).text(), QStringLiteral("20260000010"));
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Protocollo WHERE Tab_NumeroProtocollo='20260000015'"), 0);
}

} // namespace velmo::test
