// Codes 11, 50 and 304: transmission, taking back and closing of a practice; movements of
// every iter code made in one second.

#include "iter_fixture.h"

namespace velmo::test {

// Adds to the inherited helpers, which send transmissions and build recipients and closings, the
// request for taking back and a count of movements by type. In these tests a transmission writes
// type 2, a taking back type 3 and a closing type 5.
class Iter : public IterFixture<ProtocolloFixture> {
protected:
    // The taking-back rows: one per list row, filled for `numeri`, one empty at the end.
    Variant riprendi(const std::vector<std::pair<QString, QString>>& numeriEMovimenti, int righeVuote = 1)
    {
        // One filled row and one empty row give n = 2 and the rows 0 to 1. With no filled rows and
        // three empty ones the request holds nothing selected, which the test of taking back uses.
        const int n = static_cast<int>(numeriEMovimenti.size()) + righeVuote;
        Variant righe = Variant::array2(0, n - 1, 0, 7);
        int i = 0;
        for (const auto& [numero, movimento] : numeriEMovimenti) {
            // The order is fixed: area, type, number, office, operator, a blank, and the key of
            // the movement to take back. The array has an eighth column, 7, which stays unset.
            const Variant valori[] = {QStringLiteral("001"), QStringLiteral("E"), numero, QStringLiteral("UPROT"),
                                      QStringLiteral("OPER9"), QString(), movimento};
            for (int c = 0; c < 7; ++c)
                righe(i, c) = valori[c];
            ++i;
        }
        return elabora(50, Variant::list({QStringLiteral("001"), QStringLiteral("PROT"), QStringLiteral("2026"), righe, Variant()}));
    }

    int movimenti(int tipo) { return conta(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Documento WHERE Tab_TipoMovimento=%1").arg(tipo)); }
};

TEST_F(Iter, TrasmissioneScriveMovimentoDestinatariEConsegne)
{
    const QString numero = registra(QStringLiteral("E"));
    // U01 is named twice with component 0, first with assignment 1 and then with 2. The first
    // naming counts, so the expected list holds U01:0:1 and not U01:0:2.
    const Variant r = trasmetti(numero, QStringLiteral("20261212100000"),
                                destinatari({{"U01", "0", "1"}, {"U02", "3", "2"}, {"U01", "0", "2"}}));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();

    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_TipoMovimento || '|' || Tab_Ufficio || '|' || Tab_CodiceOpe || '|' || "
                                    "Tab_Annotazioni || '|' || Tab_DataSerialeMov FROM Tab_Iter_Documento")),
              QStringLiteral("2|UPROT|OPER9|per competenza|20261212100000"));
    // An office named twice with the same component is one recipient.
    EXPECT_EQ(valore(QStringLiteral("SELECT group_concat(x) FROM (SELECT Tab_UfficioDestinatario || ':' || Tab_Componente "
                                    "|| ':' || Tab_TipoAssegnazione AS x FROM Tab_Iter_Destinatari ORDER BY 1)")),
              QStringLiteral("U01:0:1,U02:3:2"));
    // Deliveries carry the serial of their movement, which ties them to it. Movement, recipients
    // and deliveries must therefore share one key even when the server has to change it.
    EXPECT_EQ(valore(QStringLiteral("SELECT group_concat(x) FROM (SELECT Tab_UfficioDestinatario || ':' || Tab_Componente "
                                    "|| ':' || Tab_DataSerialeMov AS x FROM Tab_Iter_Trasmissioni ORDER BY 1)")),
              QStringLiteral("U01:0:20261212100000,U02:3:20261212100000"));

    // A second transmission with the same key (the same second of the server's clock) is
    // keyed by the next second, its recipients and deliveries with it.
    const Variant r2 = trasmetti(numero, QStringLiteral("20261212100000"), destinatari({{"U03", "0", "1"}}));
    ASSERT_EQ(r2.at(0).number(), 0) << r2.at(1).text().toStdString();
    // The answer returns the key that was really used. A caller that kept the one it had sent
    // would name the earlier movement.
    EXPECT_EQ(r2.at(2).text(), QStringLiteral("20261212100001"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_DataSerialeMov FROM Tab_Iter_Trasmissioni WHERE Tab_UfficioDestinatario = 'U03'")),
              QStringLiteral("20261212100001"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_DataSerialeMov FROM Tab_Iter_Destinatari WHERE Tab_UfficioDestinatario = 'U03'")),
              QStringLiteral("20261212100001"));
}

TEST_F(Iter, MovimentiNelloStessoSecondo)
{
    movimentiNelloStessoSecondo();
}

TEST_F(Iter, TrasmissioneRifiutata)
{
    // The order of these two registrations matters: the first gets 20260000001 and the second,
    // cancelled directly in the table, gets 20260000002, which the expected message names.
    const QString numero = registra(QStringLiteral("E"));
    const QString cancellato = registra(QStringLiteral("E"));
    execSql(protocollo, QStringLiteral("UPDATE Tab_Protocollo SET Tab_StatoProtocollo='C' WHERE Tab_NumeroProtocollo='%1'")
                            .arg(cancellato));
    struct Caso {
        const char* nome;
        QString numero;
        QString movimento;
        Variant destinatari;
        QString messaggio;
    };
    // Every case changes one thing in a request that would otherwise be accepted: no recipients, a
    // cancelled or missing registration, a key that is not fourteen digits, or assignment 3 where
    // 1 and 2 are used elsewhere. The row number in the last message starts from 0.
    const Caso casi[] = {
        {"nessun destinatario", numero, QStringLiteral("20261212100000"), destinatari({}),
         QStringLiteral("Nessun destinatario della trasmissione")},
        {"protocollo cancellato", cancellato, QStringLiteral("20261212100000"), destinatari({{"U01", "0", "1"}}),
         QStringLiteral("Il protocollo N. 20260000002 (E) è stato cancellato")},
        {"protocollo inesistente", QStringLiteral("20260000099"), QStringLiteral("20261212100000"),
         destinatari({{"U01", "0", "1"}}), QStringLiteral("Il protocollo N. 20260000099 (E) non esiste in archivio")},
        {"chiave del movimento", numero, QStringLiteral("2026-12-12"), destinatari({{"U01", "0", "1"}}),
         QStringLiteral("Chiave del movimento non valida: 2026-12-12")},
        {"tipo di trasmissione", numero, QStringLiteral("20261212100000"), destinatari({{"U01", "0", "3"}}),
         QStringLiteral("Destinatario della trasmissione non valido alla riga 0")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const Variant r = trasmetti(c.numero, c.movimento, c.destinatari);
        EXPECT_EQ(r.at(0).number(), 991);
        EXPECT_EQ(r.at(1).text(), c.messaggio);
    }
    // The checks must come before the first write: not even the movement row of a refused
    // transmission may stay behind.
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Documento")), 0);
}

TEST_F(Iter, RipresaInCaricoChiudeLeConsegneTuttoONiente)
{
    const QString primo = registra(QStringLiteral("E"));
    const QString secondo = registra(QStringLiteral("E"));
    // Four deliveries now wait: two offices at 10:00 and one at 11:00 for the first document, one
    // for the second. Deleting the last stands for its recipient taking it in charge and leaves
    // three.
    ASSERT_EQ(trasmetti(primo, QStringLiteral("20261212100000"), destinatari({{"U01", "0", "1"}, {"U02", "0", "2"}})).at(0).number(), 0);
    ASSERT_EQ(trasmetti(primo, QStringLiteral("20261212110000"), destinatari({{"U03", "0", "1"}})).at(0).number(), 0);
    ASSERT_EQ(trasmetti(secondo, QStringLiteral("20261212100000"), destinatari({{"U01", "0", "1"}})).at(0).number(), 0);
    execSql(protocollo, "DELETE FROM Tab_Iter_Trasmissioni WHERE Tab_NumeroProtocollo='20260000002'");

    // The second document was taken in charge meanwhile: nothing is taken back.
    Variant r = riprendi({{primo, QStringLiteral("20261212100000")}, {secondo, QStringLiteral("20261212100000")}});
    EXPECT_EQ(r.at(0).number(), 991);
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Il protocollo N. 20260000002 (E) è già stato preso in carico dal destinatario"));
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Trasmissioni")), 3);

    // Every pending delivery of the document from the office ends, and the office holds it.
    r = riprendi({{primo, QStringLiteral("20261212100000")}}, 2);
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Trasmissioni")), 0);
    // The serial of the new movement is none of those sent: it comes from the server's clock,
    // 13:02:04 on 12 December 2026. Tab_InCarico is S because the office holds the document again.
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_DataSerialeMov || '|' || Tab_Ufficio || '|' || Tab_CodiceOpe || '|' || "
                                    "Tab_InCarico FROM Tab_Iter_Documento WHERE Tab_TipoMovimento = 3")),
              QStringLiteral("20261212130204|UPROT|OPER9|S"));

    r = riprendi({}, 3);
    EXPECT_EQ(r.at(0).number(), 991);
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Selezionare almeno un protocollo presente nell'elenco"));
}

TEST_F(Iter, RipresaSoloDellUfficioCheHaTrasmesso)
{
    const QString numero = registra(QStringLiteral("E"));
    ASSERT_EQ(trasmetti(numero, QStringLiteral("20261212100000"), destinatari({{"U01", "0", "1"}})).at(0).number(), 0);
    // Another office names the movement: refused, the delivery still waits.
    Variant righe = Variant::array2(0, 1, 0, 7);
    // The row is built by hand because riprendi always names UPROT, the office that transmitted.
    // Here U01, the recipient, names the same movement as if it were its own.
    const Variant valori[] = {QStringLiteral("001"), QStringLiteral("E"), numero, QStringLiteral("U01"),
                              QStringLiteral("OPER7"), QString(), QStringLiteral("20261212100000")};
    for (int c = 0; c < 7; ++c)
        righe(0, c) = valori[c];
    const Variant r = elabora(50, Variant::list({QStringLiteral("001"), QStringLiteral("AMM"), QStringLiteral("2026"), righe, Variant()}));
    EXPECT_EQ(r.at(0).number(), 991);
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Il protocollo N. %1 (E) non è stato trasmesso dall'ufficio U01").arg(numero));
    // The delivery still waits and no movement of type 3 exists, so the refusal changed neither
    // table.
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Trasmissioni")), 1);
    EXPECT_EQ(movimenti(3), 0);
}

TEST_F(Iter, ChiusuraDellaPraticaECorrezione)
{
    const QString primo = registra(QStringLiteral("E"));
    const QString secondo = registra(QStringLiteral("U"));
    Variant r = elabora(304, chiusura(QStringLiteral("E"), primo, QStringLiteral("20261212120000"),
                                      QStringLiteral("Pratica evasa in data 11/12/2026\r\n")));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    // The unset Tab_DataEvasione needs ifnull, or the joined text would be NULL.
    // Tab_TipoRif_Interno must be a single blank and not NULL, for the same reason. The closing
    // date is 11 December, the day that the annotation writes day first as 11/12/2026.
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_TipoMovimento || '|' || Tab_InCarico || '|' || Tab_TipoRif_Interno || '|' || "
                                    "ifnull(Tab_DataEvasione, 'null') || '|' || Tab_DataChiusuraProcedimento "
                                    "FROM Tab_Iter_Documento")),
              QStringLiteral("5|N| |null|2026-12-11 00:00:00"));

    // A practice has one closing, whatever the type of the registration with its number.
    r = elabora(304, chiusura(QStringLiteral("U"), primo, QStringLiteral("20261212120500"), QStringLiteral("ancora")));
    EXPECT_EQ(r.at(0).number(), 991);
    r = elabora(304, chiusura(QStringLiteral("E"), primo, QStringLiteral("20261212120500"), QStringLiteral("ancora")));
    EXPECT_EQ(r.at(1).text(), QStringLiteral("La pratica del protocollo N. 20260000001 è già stata evasa"));

    // A correction of the same practice keeps the serial and replaces the annotations.
    r = elabora(304, chiusura(QStringLiteral("E"), primo, QStringLiteral("20261212120000"), QStringLiteral("corretta"),
                              QStringLiteral("20261212120000|||")));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(valore(QStringLiteral("SELECT group_concat(Tab_Annotazioni) FROM Tab_Iter_Documento")), QStringLiteral("corretta"));

    // Moved to another practice: the closing of the one shown before the double click goes.
    r = elabora(304, chiusura(QStringLiteral("U"), secondo, QStringLiteral("20261212120000"), QStringLiteral("spostata"),
                              QStringLiteral("20261212120000|E|2026|") + primo.mid(4)));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(valore(QStringLiteral("SELECT group_concat(Tab_TipoProtocollo || Tab_NumeroProtocollo) FROM Tab_Iter_Documento")),
              QStringLiteral("U") + secondo);

    // Cancels the first registration, whose practice has no closing since the move. The refusal
    // can thus come from the cancelled state alone, and the closing of the outgoing registration
    // remains the only one.
    execSql(protocollo, "UPDATE Tab_Protocollo SET Tab_StatoProtocollo='C' WHERE Tab_TipoProtocollo='E'");
    r = elabora(304, chiusura(QStringLiteral("E"), primo, QStringLiteral("20261212130000"), QStringLiteral("x")));
    EXPECT_EQ(r.at(0).number(), 991);
    EXPECT_EQ(movimenti(5), 1);
}

} // namespace velmo::test
