// Code 16 of the protocol server stand-in: the movement 3 and the end of each delivery in
// one transaction, the refusals that write nothing, and two workstations taking the same
// deliveries at once.

#include "incarico_fixture.h"

#include <QProcess>

using namespace velmo;

namespace test_prendiincarico {

// Builds requests for the server object, sends them and judges the outcome from the reply and from
// the register read afterwards. Two counts, movements of kind 3 and pending deliveries, show
// whether a call wrote anything. The last test leaves the in-process call aside and starts two
// processes on the same database, then matches their printed results with the rows they left.
class PrendiInCarico : public test::IncaricoFixture {
protected:
    // A request of OPER9 of the protocol office, one row per (type, number, progressive)
    // and one empty row at the end.
    Variant chiedi(const std::vector<std::array<QString, 3>>& consegne, const QString& operatore = QStringLiteral("OPER9"),
                   const QString& dipartimento = QStringLiteral("PROT"))
    {
        // The upper bounds are included, so n deliveries give n + 1 rows and the last stays blank.
        // With no deliveries only that blank row is sent, which is the "nessuna riga" case.
        Variant righe = Variant::array2(0, static_cast<int>(consegne.size()), 0, 7);
        int i = 0;
        for (const auto& [tipo, numero, progr] : consegne) {
            // The position is the meaning: 2 is the number, 5 the note, 6 the progressive, as
            // righePresaInCarico lays them out. Column 7 stays blank.
            const QString valori[] = {QStringLiteral("001"), tipo, numero, QStringLiteral("UPROT"), operatore,
                                      QStringLiteral("note"), progr};
            for (int k = 0; k < 7; ++k)
                righe(i, k) = valori[k];
            ++i;
        }
        // The department is given once for the whole request, while the operator is repeated in
        // each row.
        Variant p = Variant::list({QStringLiteral("001"), dipartimento, QStringLiteral("2025"), righe, Variant()});
        // In the reply, element 0 is the outcome (0 done, 991 refused) and element 1 the message.
        return automation::createObject(progIdProtocollo)->Elabora(Variant::integer(16), p);
    }
    // Counts the whole table, so a movement written on a wrong document shows up too.
    int movimenti3() { return leggi(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Documento WHERE Tab_TipoMovimento = 3")).toInt(); }
    int consegne() { return leggi(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Trasmissioni")).toInt(); }
};

TEST_F(PrendiInCarico, MovimentoTreEConsegnaFinita)
{
    const int prima = movimenti3();
    const Variant r = chiedi({{"U", "20250020872", "12"}, {"E", "20250020873", "13"}});
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(movimenti3(), prima + 2);
    // Joining with || yields NULL if one column is NULL, so a single comparison also catches a
    // field left unset.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_DataSerialeMov || ' ' || Tab_Ufficio || ' ' || Tab_CodiceOpe || ' ' || "
                                   "Tab_InCarico || ' ' || Tab_Annotazioni || ' ' || Tab_CodOper FROM Tab_Iter_Documento "
                                   "WHERE Tab_NumeroProtocollo = '20250020872' AND Tab_TipoMovimento = 3")),
              QStringLiteral("20250610093015 UPROT OPER9 S note OPER9"));
    // Progressives 12 and 13 are gone and 14, which was not requested, is still there.
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(Tab_progressivo) FROM Tab_Iter_Trasmissioni WHERE Tab_progressivo "
                                   "BETWEEN 12 AND 14")),
              QStringLiteral("14"));
}

TEST_F(PrendiInCarico, RifiutiCheNonScrivonoNulla)
{
    struct Caso {
        const char* nome;
        std::vector<std::array<QString, 3>> consegne;
        const char* operatore;
        const char* inizio;
    };
    // In the first case row one is valid and row two is not: the valid one must be undone as well.
    // The second pairs an existing progressive with the wrong type, so the progressive alone is
    // not enough.
    const Caso casi[] = {
        {"consegna sparita a metà", {{"U", "20250020872", "12"}, {"E", "20250020873", "99"}}, "OPER9",
         "Il documento di protocollo N. 20250020873 non è più in attesa"},
        {"consegna di un altro registro", {{"E", "20250020872", "12"}}, "OPER9",
         "Il documento di protocollo N. 20250020872 non è più in attesa"},
        {"componente di un altro operatore", {{"E", "20250020870", "10"}}, "OPER9",
         "Il documento di protocollo N. 20250020870 non è indirizzato"},
        {"ufficio di un altro dipartimento", {{"E", "20250020873", "14"}}, "OPER9",
         "Il documento di protocollo N. 20250020873 non è indirizzato"},
        {"nessuna riga", {}, "OPER9", "Selezionare almeno un protocollo presente nell'elenco"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const int m = movimenti3();
        const int n = consegne();
        const Variant r = chiedi(c.consegne, QString::fromLatin1(c.operatore));
        EXPECT_EQ(r.at(0).number(), 991);
        EXPECT_TRUE(r.at(1).text().startsWith(QString::fromUtf8(c.inizio))) << r.at(1).text().toStdString();
        EXPECT_EQ(movimenti3(), m);
        EXPECT_EQ(consegne(), n);
    }
    // The component itself may take it, from any department.
    const Variant r = chiedi({{"E", "20250020870", "10"}}, QStringLiteral("OPER6"), QStringLiteral("XXX"));
    // Delivery 10 was refused to OPER9 above, so this success also shows that the refusal left it
    // available.
    EXPECT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
}

TEST_F(PrendiInCarico, DueProcessiSulleStesseConsegne)
{
    constexpr int Quante = 30;
    // QString::arg replaces only the lowest marker, %1; it sees %04 as marker 4 and leaves it for
    // SQLite's printf. Row 7 becomes number 20250090007 with progressive 1007.
    esegui(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO Tab_Iter_Trasmissioni (Tab_progressivo, Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
        "Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente) "
        "SELECT 1000 + i, '001', 'E', printf('2025009%04d', i), '20250601000000', 'UPROT', 0 FROM n")
               .arg(Quante));
    // Done before the processes start, so that an archive held open here does not join their
    // contest.
    servers::protocollo::chiudiArchivio();
    QStringList avanti;
    QStringList indietro;
    for (int i = 1; i <= Quante; ++i)
        avanti << QStringLiteral("E:2025009%1:%2").arg(i, 4, 10, QLatin1Char('0')).arg(1000 + i);
    indietro = avanti;
    std::reverse(indietro.begin(), indietro.end());
    const auto avvia = [&](const QStringList& consegne) {
        auto p = std::make_unique<QProcess>();
        p->setProgram(QStringLiteral(VELMO_INCARICATORE));
        p->setArguments(QStringList{db} + consegne);
        p->start();
        // EXPECT, because ASSERT cannot be used in a lambda that returns a value.
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    };
    auto a = avvia(avanti);
    // The second process gets deliveries 16 to 30, then 30 down to 1: with the first one's 30 that
    // makes 75 arguments for 30 deliveries. Overlaps and repeated requests are therefore certain.
    auto b = avvia(avanti.mid(Quante / 2) + indietro);
    // Both start their calls together.
    a->write("via\n");
    b->write("via\n");
    // Closing the channel sends end of file once the pending text is written, so neither process
    // is left waiting for more input.
    a->closeWriteChannel();
    b->closeWriteChannel();
    ASSERT_TRUE(a->waitForFinished(60000));
    ASSERT_TRUE(b->waitForFinished(60000));
    // A refusal is an expected result printed as a line; the exit code must be 0 even so.
    EXPECT_EQ(a->exitCode(), 0) << a->readAllStandardError().toStdString();
    EXPECT_EQ(b->exitCode(), 0) << b->readAllStandardError().toStdString();

    std::map<QString, int> riuscite;
    for (auto* p : {a.get(), b.get()}) {
        // A line is "OK progressive" or "ERR progressive code message".
        for (const QString& l : QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList c = l.split(u' ');
            if (c.at(0) == u"OK") {
                ++riuscite[c.at(1)];
                continue;
            }
            // The other workstation's refusal names the number and writes nothing.
            ASSERT_EQ(c.at(0), QStringLiteral("ERR")) << l.toStdString();
            EXPECT_EQ(c.at(2), QStringLiteral("991")) << l.toStdString();
            const int progr = c.at(1).toInt();
            // Progressive 1007 gives 7, padded to "N. 20250090007 ": the message must name the
            // very delivery that was asked for.
            EXPECT_TRUE(l.contains(QStringLiteral("N. 2025009%1 ").arg(progr - 1000, 4, 10, QLatin1Char('0'))))
                << l.toStdString();
        }
    }
    // Thirty keys, each counted once below, mean that no delivery was lost and none was taken
    // twice.
    EXPECT_EQ(riuscite.size(), static_cast<size_t>(Quante));
    for (const auto& [progr, volte] : riuscite)
        EXPECT_EQ(volte, 1) << progr.toStdString();
    // The register must agree with the printed results: a movement written twice would push the
    // count past 30.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Documento WHERE Tab_TipoMovimento = 3 AND "
                                   "Tab_NumeroProtocollo LIKE '2025009%'")),
              QString::number(Quante));
    EXPECT_EQ(leggi(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Trasmissioni WHERE Tab_progressivo > 1000")),
              QStringLiteral("0"));
    EXPECT_EQ(leggi(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

} // namespace test_prendiincarico
