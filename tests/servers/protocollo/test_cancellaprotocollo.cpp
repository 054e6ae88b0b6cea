// Code 15: the cancellation of a registration.

#include "protocollo_fixture.h"

namespace velmo::test {

using CancellaProtocollo = ProtocolloFixture;

namespace {

// The request of the cancellation window: nine rows, the last empty.
Variant cancellazione(const QString& filtro, const QString& motivo, const QString& note)
{
    // The bounds are inclusive: rows 0 to 8, with the field name in column 0 and its value in
    // column 1. The loop stops after the eight entries of righe, so row 8 is never written. A new
    // field needs a higher limit in both places.
    Variant c = Variant::array2(0, 8, 0, 1);
    const std::pair<const char*, Variant> righe[] = {
        {"Tab_DataCancellazione", QStringLiteral("12/12/2026")}, {"Tab_MotivoCancellazione", motivo},
        {"Tab_CodiceOpeCanc", QStringLiteral("OPER8")},          {"Tab_UfficioCancellazione", QStringLiteral("UPROT")},
        {"Tab_CodOper", QStringLiteral("OPER8")},                {"Tab_DatOper", QStringLiteral("12/12/2026")},
        {"Tab_StatoProtocollo", QStringLiteral("C")},            {"Tab_NoteCancellazione", note},
    };
    for (int i = 0; i < 8; ++i) {
        c(i, 0) = QString::fromLatin1(righe[i].first);
        c(i, 1) = righe[i].second;
    }
    // The server reads the request by position: operation, key filter, field rows, operator, date,
    // flag. The date goes as a real QDate here and as text inside the rows.
    return Variant::list({QStringLiteral("R"), filtro, c, QStringLiteral("OPER8"), Variant(QDate(2026, 12, 12)),
                          QStringLiteral("NO")});
}

} // namespace

// One joined string checks every column at once. Joining with NULL gives NULL in SQL, so a single
// unset column fails the whole comparison. Tab_Oggetto comes last to show that the cancellation
// leaves the registration's own data in place.
TEST_F(CancellaProtocollo, LaRegistrazioneRestaConStatoCEIDatiDellaCancellazione)
{
    const QString numero = registra(QStringLiteral("E"));
    const Variant r = elabora(15, cancellazione(chiave(QStringLiteral("E"), numero), QStringLiteral("01"),
                                                QStringLiteral("registrato per errore")));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_StatoProtocollo || '|' || Tab_MotivoCancellazione || '|' || "
                                    "Tab_CodiceOpeCanc || '|' || Tab_UfficioCancellazione || '|' || "
                                    "Tab_NoteCancellazione || '|' || Tab_DataCancellazione || '|' || Tab_Oggetto "
                                    "FROM Tab_Protocollo")),
              QStringLiteral("C|01|OPER8|UPROT|registrato per errore|2026-12-12 00:00:00|RICHIESTA DI ACCESSO"));
}

// The first cancellation has to succeed with reason 01, because the first case relies on a
// registration that is already cancelled. The refused requests send reason 02, so the closing
// query would show any refusal that wrote something.
TEST_F(CancellaProtocollo, Rifiuti)
{
    const QString numero = registra(QStringLiteral("E"));
    ASSERT_EQ(elabora(15, cancellazione(chiave(QStringLiteral("E"), numero), QStringLiteral("01"), QString())).at(0).number(), 0);
    struct Caso {
        const char* nome;
        QString filtro;
        QString messaggio;
    };
    // The messages spell out 20260000001, the first number of an empty register in the fixture's
    // year. The second case keeps that number but asks for type U: a registration is found by type
    // and number together, not by number alone.
    const Caso casi[] = {
        {"già cancellato", chiave(QStringLiteral("E"), numero), QStringLiteral("Il protocollo N. 20260000001 (E) è già cancellato")},
        {"inesistente", chiave(QStringLiteral("U"), numero), QStringLiteral("Il protocollo N. 20260000001 (U) non esiste in archivio")},
        // The window opened with nothing shown sends an empty type and number.
        {"nessun protocollo mostrato", QStringLiteral("Tab_Ente='001' and Tab_TipoProtocollo='' and Tab_NumeroProtocollo=''"),
         QStringLiteral("Chiave del protocollo mancante o incompleta")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const Variant r = elabora(15, cancellazione(c.filtro, QStringLiteral("02"), QStringLiteral("altra nota")));
        EXPECT_EQ(r.at(0).number(), 991);
        EXPECT_EQ(r.at(1).text(), c.messaggio);
    }
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_MotivoCancellazione FROM Tab_Protocollo")), QStringLiteral("01"));
}

} // namespace velmo::test
