// Code 53: the notice e-mail of a registration recorded in its iter.

#include "protocollo_fixture.h"

namespace velmo::test {

class SalvaInIter : public ProtocolloFixture {
protected:
    // The row table of the notice window: "I", office, progressive, "3", "", date, address;
    // a row with office nullptr is left empty (an address that matched nothing).
    static Variant righe(std::initializer_list<std::array<const char*, 3>> r)
    {
        Variant d = Variant::array2(0, static_cast<int>(r.size()) - 1, 0, 6);
        int i = 0;
        for (const auto& x : r) {
            if (x[0]) {
                const QString valori[] = {QStringLiteral("I"), QString::fromLatin1(x[0]), QString::fromLatin1(x[1]),
                                          QStringLiteral("3"), QString(), QStringLiteral("12/12/2026 10:00:00"),
                                          QString::fromLatin1(x[2])};
                for (int c = 0; c < 7; ++c)
                    d(i, c) = valori[c];
            }
            ++i;
        }
        return d;
    }
    Variant salva(const QString& numero, const QString& movimento, const Variant& r)
    {
        return elabora(53, Variant::list({QStringLiteral("001"), QStringLiteral("E"), numero, QStringLiteral("OPER9"),
                                          QStringLiteral("UPROT"), movimento, QString(), QStringLiteral("PROT"), r,
                                          Variant(), Variant()}));
    }
};

TEST_F(SalvaInIter, MovimentoConIDestinatariDellaNotificaSenzaConsegne)
{
    const QString numero = registra(QStringLiteral("E"));
    const Variant r = salva(numero, QStringLiteral("20261212100000"),
                            righe({{"U01", "0", "uff@ente.it"}, {nullptr, "", ""}, {"U01", "4", "rossi@ente.it"}}));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(r.at(2).text(), "20261212100000");
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_TipoMovimento || '|' || Tab_Ufficio || '|' || Tab_CodiceOpe "
                                    "FROM Tab_Iter_Documento WHERE Tab_DataSerialeMov='20261212100000'")),
              QStringLiteral("7|UPROT|OPER9"));
    // The empty row is no recipient: two rows, each with its address.
    EXPECT_EQ(valore(QStringLiteral("SELECT group_concat(x) FROM (SELECT Tab_UfficioDestinatario || ':' || Tab_Componente "
                                    "|| ':' || Tab_TipoAssegnazione || ':' || Tab_Annotazioni AS x "
                                    "FROM Tab_Iter_Destinatari ORDER BY 1)")),
              QStringLiteral("U01:0:3:uff@ente.it,U01:4:3:rossi@ente.it"));
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Trasmissioni")), 0);

    // A second notice in the same second takes the next one.
    const Variant r2 = salva(numero, QStringLiteral("20261212100000"), righe({{"U02", "0", "b@ente.it"}}));
    ASSERT_EQ(r2.at(0).number(), 0) << r2.at(1).text().toStdString();
    EXPECT_EQ(r2.at(2).text(), "20261212100001");
}

TEST_F(SalvaInIter, RichiesteRifiutateNonScrivonoNulla)
{
    const QString numero = registra(QStringLiteral("E"));
    const int prima = conta(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Documento"));
    struct Caso {
        const char* nome;
        QString numero, movimento;
        Variant righe;
        QString messaggio;
    };
    const Caso casi[] = {
        {"only empty rows", numero, QStringLiteral("20261212100000"), righe({{nullptr, "", ""}}),
         QStringLiteral("Nessun destinatario della notifica")},
        {"missing registration", QStringLiteral("20260000099"), QStringLiteral("20261212100000"),
         righe({{"U01", "0", "a@b.it"}}), QStringLiteral("Il protocollo N. 20260000099 (E) non esiste in archivio")},
        {"bad key", numero, QStringLiteral("ieri"), righe({{"U01", "0", "a@b.it"}}),
         QStringLiteral("Chiave del movimento non valida: ieri")},
        {"bad progressive", numero, QStringLiteral("20261212100000"), righe({{"U01", "x", "a@b.it"}}),
         QStringLiteral("Destinatario della notifica non valido alla riga 0")},
    };
    for (const Caso& c : casi) {
        const Variant r = salva(c.numero, c.movimento, c.righe);
        EXPECT_EQ(r.at(0).number(), 991) << c.nome;
        EXPECT_EQ(r.at(1).text(), c.messaggio) << c.nome;
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Documento")), prima);
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Destinatari")), 0);
}

} // namespace velmo::test
