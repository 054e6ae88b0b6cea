// The in-tray: what each level sees, the period and its bounds, the subject mask, the
// sort, and the taking in charge of the ticked lines through the protocol server.

#include "incarico_fixture.h"

#include "core/records.h"

using namespace velmo;
using namespace velmo::workflow;

namespace test_frmincarico {

// Exercises the in-tray from the query to the taking in charge: a test sets the operator, opens
// the window, changes period or kind, ticks lines and presses the button, then checks the
// messages, the request and the tables. The operator has to be set before the window opens,
// because opening it already loads the list.
class InCarico : public test::IncaricoFixture {};

TEST_F(InCarico, OgniLivelloVedeLeSueConsegne)
{
    // The expected numbers are compared in order as well as in content, so the lists also fix that
    // the highest number comes first.
    struct Caso {
        const char* nome;
        const char* operatore;
        bool assegnati;
        QStringList attesi;
    };
    const Caso casi[] = {
        // Only personal deliveries, even of a private registration.
        {"livello 6", "OPER6", true, {"20250020870"}},
        // The delivery to Conti Marco, not the copy to the personnel office of the department.
        {"livello 7", "OPER7", true, {"20250020879"}},
        // The department's offices; the personal delivery to Conti Marco is not his.
        {"livello 8", "OPER8", true, {"20250020879", "20250020873"}},
        // The department's in-tray, not the area's; not the delivery to Rossi Mario, not the
        // cancelled registration, not the one before the period; both period bounds inside.
        {"livello 9", "OPER9", true, {"20250020873", "20250020872"}},
        {"livello 8 ritrasmessi", "OPER8", false, {"20250020878"}},
        {"livello 9 ritrasmessi", "OPER9", false, {"20250020880"}},
        {"livello 6 ritrasmessi", "OPER6", false, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        operatore(QString::fromLatin1(c.operatore));
        auto& f = apriInCarico();
        // The other kind takes two steps, since ticking the box does not search by itself.
        if (!c.assegnati) {
            f.ChkAltri->setValue(true);
            f.Command1_Click();
        }
        EXPECT_EQ(numeri(f), c.attesi);
        // Closes the window so that the next case loads its own for the next operator.
        f.Unload();
    }
}

TEST_F(InCarico, AperturaConGliUltimiTrentaGiorniELaRigaCompleta)
{
    operatore(QStringLiteral("OPER9"));
    auto& f = apriInCarico();
    EXPECT_EQ(f.caption(), QStringLiteral("Documenti in entrata"));
    EXPECT_TRUE(f.ChkProto->value());
    // Thirty days back from 10 June 2025: ten reach 31 May and twenty more reach 11 May.
    EXPECT_EQ(f.TxtDI->text(), QStringLiteral("11/05/2025"));
    EXPECT_EQ(f.TxtDF->text(), QStringLiteral("10/06/2025"));
    ASSERT_EQ(f.lswArrivo->listItems().count(), 2);
    // The serial 20250610235959 is shown split into date and time, with two spaces between them.
    // The ninth field, the kind of transmission, is empty for this delivery, and the last one is
    // the delivery's progressive number, 12.
    EXPECT_EQ(riga(*f.lswArrivo, 2), QStringLiteral("U|20250020872|31/05/2025|AZIENDA SANITARIA DI PIEVE DI MARNO|"
                                                     "PARERE SULLA CONVENZIONE|10/06/2025  23:59:59|20250610235959|"
                                                     "Dipartimento Amministrativo - Gestione del Personale||12"));
    // Takes the fields from the ninth to the end: the kind and the progressive number.
    EXPECT_EQ(riga(*f.lswArrivo, 1).section(u'|', 8), QStringLiteral("Trasmesso per Competenza|13"));
    // Columns 7 and 10 have no width but hold data: the serial and the progressive number of the
    // delivery. The second goes into the request when a line is taken in charge.
    EXPECT_EQ(f.lswArrivo->columnHeaders().item(7)->width(), 0);
    EXPECT_EQ(f.lswArrivo->columnHeaders().item(10)->width(), 0);
    for (int i = 1; i <= 2; ++i)
        EXPECT_FALSE(f.lswArrivo->listItems().item(i)->checked());

    // A later activation (back from the viewer) does not reload.
    esegui(QStringLiteral("DELETE FROM Tab_Iter_Trasmissioni"));
    f.deactivate();
    f.activate();
    EXPECT_EQ(f.lswArrivo->listItems().count(), 2);
    // Switching the kind changes nothing until the search runs.
    f.ChkAltri->setValue(true);
    EXPECT_EQ(f.lswArrivo->listItems().count(), 2);
    f.Command1_Click();
    EXPECT_EQ(f.lswArrivo->listItems().count(), 0);
    // An empty result is a normal outcome and shows no message.
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(InCarico, PeriodoConIBordiInclusiEIRifiuti)
{
    operatore(QStringLiteral("OPER9"));
    auto& f = apriInCarico();
    struct Caso {
        const char* nome;
        const char* dal;
        const char* al;
        QString messaggio;
        QStringList attesi;
    };
    // The first two cases rest on deliveries at the very edge of a day: 20250610235959 is found by
    // a search on 10 June and 20250511000000 by one on 11 May. "keep" is not compared with
    // anything; it marks the cases where the list must stay as it was.
    const Caso casi[] = {
        {"un giorno solo: l'ultimo secondo", "10/06/2025", "10/06/2025", {}, {"20250020872"}},
        {"un giorno solo: il primo secondo", "11/05/2025", "11/05/2025", {}, {"20250020873"}},
        {"il giorno prima", "10/05/2025", "10/05/2025", {}, {"20250020874"}},
        {"fine prima dell'inizio", "10/06/2025", "09/06/2025", MsgPeriodoInvertito, {"keep"}},
        {"inizio non data", "31/02/2025", "10/06/2025", MsgDataErrata, {"keep"}},
        {"fine vuota", "01/06/2025", "", MsgDataErrata, {"keep"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::resetScriptedUi();
        // Taken again for each case, since a refused search must leave the result of the previous
        // case on screen.
        const QStringList prima = numeri(f);
        f.TxtDI->setText(QString::fromLatin1(c.dal));
        f.TxtDF->setText(QString::fromLatin1(c.al));
        f.Command1_Click();
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(messaggi().isEmpty());
            EXPECT_EQ(numeri(f), c.attesi);
        } else {
            EXPECT_EQ(messaggi(), QStringList{c.messaggio});
            EXPECT_EQ(numeri(f), prima);
        }
    }
}

TEST_F(InCarico, OggettoRiservatoConQuarantunoAsterischiSecondoIlDiritto)
{
    struct Caso {
        const char* diritto;
        bool mascherato;
    };
    // An empty right is treated like N: what is not expressly allowed is masked.
    const Caso casi[] = {{"S", false}, {"N", true}, {"", true}};
    // The length is fixed at 41 whatever the subject, so the mask does not reveal how long the
    // text is.
    const QString asterischi(41, QLatin1Char('*'));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.diritto);
        operatore(QStringLiteral("OPER9"), QString::fromLatin1(c.diritto));
        auto& f = apriInCarico();
        // 20250020872 has no privacy flag: private; 20250020873 is marked "N".
        const ui::ListItem* privato = f.lswArrivo->listItems().item(linea(f, QStringLiteral("20250020872")));
        // Shows that the mask depends on the registration too: this subject stays readable for all
        // three rights.
        const ui::ListItem* pubblico = f.lswArrivo->listItems().item(linea(f, QStringLiteral("20250020873")));
        EXPECT_EQ(privato->subItem(4), c.mascherato ? asterischi : QStringLiteral("PARERE SULLA CONVENZIONE"));
        // The mask covers the subject alone; the correspondent stays in clear.
        EXPECT_EQ(privato->subItem(3), QStringLiteral("AZIENDA SANITARIA DI PIEVE DI MARNO"));
        EXPECT_EQ(pubblico->subItem(4), QStringLiteral("RICHIESTA DI FERIE"));
        f.Unload();
    }
}

TEST_F(InCarico, AlPiuDuemilaRigheQuelleDiNumeroPiuAlto)
{
    // Creates 2001 registrations, numbered 20250010001 to 20250012001, one more than the list may
    // show. Each also gets its movement, its recipient and its waiting delivery, all to office
    // IGIEN.
    esegui(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2001) "
        "INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_Oggetto, "
        "Tab_Intestatario, Tab_StatoProtocollo, Tab_SoggPrivacy) "
        "SELECT '001', 'E', printf('2025001%04d', i), '2025-06-01 00:00:00', 'DOCUMENTO ' || i, 1, 'A', 'N' FROM n;"
        "INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, "
        "Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe) SELECT '001', 'E', Tab_NumeroProtocollo, '20250602100000', 4, "
        "'RAG', 'OPER7' FROM Tab_Protocollo WHERE Tab_NumeroProtocollo LIKE '2025001%';"
        "INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, "
        "Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione) SELECT '001', 'E', Tab_NumeroProtocollo, "
        "'20250602100000', 'IGIEN', 0, 1 FROM Tab_Protocollo WHERE Tab_NumeroProtocollo LIKE '2025001%';"
        "INSERT INTO Tab_Iter_Trasmissioni (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, "
        "Tab_UfficioDestinatario, Tab_Componente) SELECT '001', 'E', Tab_NumeroProtocollo, '20250602100000', 'IGIEN', 0 "
        "FROM Tab_Protocollo WHERE Tab_NumeroProtocollo LIKE '2025001%';"));
    // The operator is filled in directly as one of department SAN, which owns IGIEN, so that level
    // 8 sees the new deliveries.
    core::gOperatore.Codice = QStringLiteral("OPERS");
    core::gOperatore.Livello = 8;
    core::gOperatore.Dipartimento = QStringLiteral("SAN");
    core::gOperatore.Ufficio = QStringLiteral("IGIEN");
    auto& f = apriInCarico();
    const QStringList n = numeri(f);
    // Of the 2001 the lowest number, 20250010001, is the one dropped, so the limit has to be
    // applied after sorting from the highest down.
    ASSERT_EQ(n.size(), 2000);
    EXPECT_EQ(n.first(), QStringLiteral("20250012001"));
    EXPECT_EQ(n.last(), QStringLiteral("20250010002"));
}

TEST_F(InCarico, OrdinamentoPerColonnaAlternato)
{
    operatore(QStringLiteral("OPER8"));
    auto& f = apriInCarico();
    ASSERT_EQ(numeri(f), (QStringList{"20250020879", "20250020873"}));
    // "Data Trasmissione" sorts as text: 04/06/2025 before 11/05/2025.
    f.lswArrivo_ColumnClick(f.lswArrivo->columnHeaders().item(6));
    // The test does not say which direction comes first; it asks that the second click on the same
    // header gives the exact reverse.
    const QStringList primo = numeri(f);
    f.lswArrivo_ColumnClick(f.lswArrivo->columnHeaders().item(6));
    const QStringList secondo = numeri(f);
    EXPECT_NE(primo, secondo);
    EXPECT_EQ(primo.size(), 2);
    QStringList inverso = primo;
    std::reverse(inverso.begin(), inverso.end());
    EXPECT_EQ(secondo, inverso);
    // Another header sorts in the order opposite to the last one used.
    f.lswArrivo_ColumnClick(f.lswArrivo->columnHeaders().item(2));
    // The sort key counts from 0 and the headers from 1, so header 2 gives key 1.
    EXPECT_EQ(f.lswArrivo->sortKey(), 1);
}

// ---------------------------------------------------------------- taking in charge

TEST_F(InCarico, PresaInCaricoDalloStandIn)
{
    // Both deliveries of this operator are ticked and go out in a single request with code 16, not
    // one request for each line.
    operatore(QStringLiteral("OPER8"));
    auto& f = apriInCarico();
    spunta(f, QStringLiteral("20250020879"));
    spunta(f, QStringLiteral("20250020873"));
    f.txtNoteRicezione->setText(QStringLiteral("  ricevuto  "));
    f.cmdInCarico_Click();

    ASSERT_EQ(richieste->size(), 1u);
    EXPECT_EQ(richieste->at(0).codice, 16);
    EXPECT_EQ(messaggi(), QStringList{MsgOperazioneEffettuata});
    // Each registration gets a movement 3 in the name of the office that received it and of the
    // operator who took it, with the notes freed of their outer spaces.
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(Tab_NumeroProtocollo || ' ' || Tab_Ufficio || ' ' || "
                                   "Tab_CodiceOpe || ' ' || Tab_InCarico || ' ' || Tab_Annotazioni, ';') FROM "
                                   "(SELECT * FROM Tab_Iter_Documento WHERE Tab_TipoMovimento = 3 AND Tab_CodiceOpe = 'OPER8' "
                                   "AND Tab_NumeroProtocollo IN ('20250020873', '20250020879') ORDER BY Tab_NumeroProtocollo)")),
              QStringLiteral("20250020873 PERS OPER8 S ricevuto;20250020879 PERS OPER8 S ricevuto"));
    // Deliveries 3 and 14 are consumed. Delivery 2 belongs to the same registration 20250020879
    // but is addressed to Conti Marco, so it has to stay.
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(Tab_progressivo) FROM Tab_Iter_Trasmissioni "
                                   "WHERE Tab_progressivo IN (2, 3, 14)")),
              QStringLiteral("2"));
    // Reloaded with the filter on screen: nothing left, notes emptied.
    EXPECT_EQ(f.lswArrivo->listItems().count(), 0);
    EXPECT_TRUE(f.txtNoteRicezione->text().isEmpty());
}

TEST_F(InCarico, RigheDellaRichiestaUnaPerLineaPiuUna)
{
    operatore(QStringLiteral("OPER9"));
    auto& f = apriInCarico();
    // Widening the period brings in a third line, which leaves an unticked one between the two
    // ticked below.
    f.TxtDI->setText(QStringLiteral("01/01/2025"));
    f.Command1_Click();
    ASSERT_EQ(numeri(f), (QStringList{"20250020874", "20250020873", "20250020872"}));
    *sostituta = [] { return Variant::list({0, QStringLiteral("qualunque")}); };
    f.lswArrivo->listItems().item(1)->setChecked(true);
    f.lswArrivo->listItems().item(3)->setChecked(true);
    // A single space is as good as no notes: the rows sent show an empty field.
    f.txtNoteRicezione->setText(QStringLiteral(" "));
    f.cmdInCarico_Click();

    ASSERT_EQ(richieste->size(), 1u);
    const Variant& p = richieste->at(0).parametri;
    // The request starts with the entity, the department and the year, followed by the matrix of
    // lines and an element that stays empty.
    EXPECT_EQ(p.at(p.lbound()).text(), QStringLiteral("001"));
    EXPECT_EQ(p.at(p.lbound() + 1).text(), QStringLiteral("PROT"));
    EXPECT_EQ(p.at(p.lbound() + 2).text(), QStringLiteral("2025"));
    EXPECT_TRUE(p.at(p.lbound() + 4).isEmpty());
    const Variant& r = p.at(p.lbound() + 3);
    // Three lines on screen give rows 0 to 3: one for each line, ticked or not, and one more at
    // the end.
    ASSERT_EQ(r.ubound(1), 3);
    ASSERT_EQ(r.ubound(2), 7);
    const auto rigaTesto = [&](int i) {
        QStringList c;
        for (int k = 0; k <= 7; ++k)
            c << r.at(i, k).text();
        return c.join(u'|');
    };
    // A row keeps the position of its line: the first ticked line is row 0 and the third is row 2,
    // while the unticked one leaves row 1 blank. The field before the last carries the progressive
    // number, 15 and 12, which tells the server which delivery is meant.
    EXPECT_EQ(rigaTesto(0), QStringLiteral("001|E|20250020874|UPROT|OPER9||15|"));
    EXPECT_EQ(rigaTesto(1), QStringLiteral("|||||||"));
    EXPECT_EQ(rigaTesto(2), QStringLiteral("001|U|20250020872|UPROT|OPER9||12|"));
    EXPECT_EQ(rigaTesto(3), QStringLiteral("|||||||"));
    // Status 0 with any message: only the success message.
    EXPECT_EQ(messaggi(), QStringList{MsgOperazioneEffettuata});
}

TEST_F(InCarico, RifiutiPrimaDellaChiamata)
{
    operatore(QStringLiteral("OPER8"));
    // Adds a second delivery of 20250020873, number 20, addressed to component 1 of the personnel
    // office. Both this and the following update must come before the window opens, because that
    // is when the list is loaded.
    esegui(QStringLiteral("INSERT INTO Tab_Iter_Trasmissioni (Tab_progressivo, Tab_Ente, Tab_TipoProtocollo, "
                          "Tab_NumeroProtocollo, Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente) "
                          "VALUES (20, '001', 'E', '20250020873', '20250511000000', 'PERS', 1);"
                          "INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                          "Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione) "
                          "VALUES ('001', 'E', '20250020873', '20250511000000', 'PERS', 1, 1)"));
    // Links the components of the office to OPER8, so that a personal delivery is shown to him
    // next to the one for the whole office.
    esegui(QStringLiteral("UPDATE Tab_UfficiComponenti SET Tab_IdUser = 'OPER8' WHERE Tab_Ufficio = 'PERS'"));
    auto& f = apriInCarico();
    // Nothing ticked.
    f.cmdInCarico_Click();
    EXPECT_EQ(messaggi(), QStringList{MsgNessunaSpunta});
    // The same number twice (two deliveries of one registration).
    test::resetScriptedUi();
    // The number alone does not tell the two lines apart, so the progressive number is given as
    // well.
    spunta(f, QStringLiteral("20250020873"), QStringLiteral("14"));
    spunta(f, QStringLiteral("20250020873"), QStringLiteral("20"));
    f.cmdInCarico_Click();
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Il documento di protocollo N. 20250020873 è gia stato selezionato "
                                                     "per la presa in carico da parte dell'ufficio")});
    // One repeated number stops the whole operation before the server is called, and the ticks are
    // left for the user to correct.
    EXPECT_TRUE(richieste->empty());
    EXPECT_TRUE(f.lswArrivo->listItems().item(linea(f, QStringLiteral("20250020873"), QStringLiteral("20")))->checked());
}

TEST_F(InCarico, RispostaDiErroreEServerMancante)
{
    operatore(QStringLiteral("OPER8"));
    auto& f = apriInCarico();
    spunta(f, QStringLiteral("20250020879"));
    f.txtNoteRicezione->setText(QStringLiteral("nota"));
    *sostituta = [] { return Variant::list({991, QStringLiteral("rifiutato")}); };
    f.cmdInCarico_Click();
    // The server's own text comes first with its number, then the general advice. The tick and the
    // notes remain, so the same attempt can be repeated without entering them again.
    EXPECT_EQ(messaggi(), (QStringList{QStringLiteral("rifiutato  (Err.Num=991)"), MsgContattareSupporto}));
    EXPECT_TRUE(f.lswArrivo->listItems().item(linea(f, QStringLiteral("20250020879")))->checked());
    EXPECT_EQ(f.txtNoteRicezione->text(), QStringLiteral("nota"));

    // A reply without a status is no success either.
    test::resetScriptedUi();
    *sostituta = [] { return Variant(); };
    f.cmdInCarico_Click();
    // A status has to be present and equal to 0 to count as success; an empty reply ends in the
    // general message.
    EXPECT_EQ(messaggi().last(), MsgContattareSupporto);
    EXPECT_EQ(f.lswArrivo->listItems().count(), 2);

    test::resetScriptedUi();
    // Names a server that cannot be created, so the failure comes before any reply.
    core::gSrvProtocollo.ProgID = QStringLiteral("Nessuno.Server");
    f.cmdInCarico_Click();
    const QStringList m = messaggi();
    ASSERT_GE(m.size(), 3);
    EXPECT_TRUE(m.at(0).startsWith(QStringLiteral("Errore Creazione Oggetto Nessuno.Server"))) << m.at(0).toStdString();
    // The first message and the last two are fixed; what the creation may report between them is
    // left open.
    EXPECT_EQ(m.mid(m.size() - 2), (QStringList{MsgCreazioneOle, MsgContattareSupporto}));
    // None of the three failed attempts may have recorded a taking in charge.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Documento WHERE Tab_TipoMovimento = 3 "
                                   "AND Tab_NumeroProtocollo = '20250020879'")),
              QStringLiteral("0"));
}

} // namespace test_frmincarico
