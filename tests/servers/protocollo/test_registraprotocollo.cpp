// Code 10: numbering, the rows of a new registration, re-saves and refusals.

#include "protocollo_fixture.h"

namespace velmo::test {

using RegistraProtocollo = ProtocolloFixture;

// The answer is read by position: result code, message, number, date. The request carries no
// number, so both the number and the date come from the server, and the queries then check what
// was stored under the full key of area, type and number.
TEST_F(RegistraProtocollo, NuovaRegistrazioneHaNumeroDataEOraDelServerESueRighe)
{
    const Variant r = elabora(10, registrazione(QStringLiteral("A"), chiave(QStringLiteral("E")),
                                                record(QStringLiteral("E"), QStringLiteral("RICHIESTA D'ACCESSO"))));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(r.at(2).text(), QStringLiteral("20260000001"));
    EXPECT_TRUE(r.at(3).isDateType());
    // The date is answered and stored at midnight, while the time has its own column,
    // Tab_OraProtocollo.
    EXPECT_EQ(r.at(3).toDateTime(), QDateTime(QDate(2026, 12, 12), QTime(0, 0)));

    const QString dove = QStringLiteral(" FROM Tab_Protocollo WHERE Tab_Ente='001' AND Tab_TipoProtocollo='E' "
                                        "AND Tab_NumeroProtocollo='20260000001'");
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_DataProtocollo") + dove), QStringLiteral("2026-12-12 00:00:00"));
    // The time is the server's, not the one the form showed since "NUOVO".
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_OraProtocollo") + dove), QStringLiteral("13:02:04"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_DataRicezione") + dove), QStringLiteral("2026-12-10 00:00:00"));
    // valore shows an SQL NULL as <null>. The document's own date was not given, so the column
    // must be NULL and not hold an empty text.
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_DataProtDocArrivo") + dove), QStringLiteral("<null>"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_Oggetto") + dove), QStringLiteral("RICHIESTA D'ACCESSO"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_Intestatario") + dove), QStringLiteral("7"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_CodiceOpeReg") + dove), QStringLiteral("OPER9"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_StatoProtocollo") + dove), QStringLiteral("A"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_RegistroTemporaneo") + dove), QStringLiteral(" "));
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_Stampato") + dove), QStringLiteral("N"));
    // The correspondent 7 in Tab_Intestatario is also written as a recipient row, with S marking
    // it as the principal one. Both are written by the same request and must agree.
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_MittDest || Tab_principale FROM Tab_ProtocolloDestinatari "
                                    "WHERE Tab_NumeroProtocollo='20260000001'")),
              QStringLiteral("7S"));
    // No counter row exists before the first registration of a year in an area. That registration
    // creates it, with the number it has just used.
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_ProtocolloEntrata FROM TAB_STARTPROTOCOLLO "
                                    "WHERE Tab_CodiceEnte='001' AND Tab_AnnoProtocollo=2026")),
              QStringLiteral("1"));
}

TEST_F(RegistraProtocollo, UnaSequenzaPerAreaEAnnoPerEntrataEUscita)
{
    EXPECT_EQ(registra(QStringLiteral("E")), QStringLiteral("20260000001"));
    EXPECT_EQ(registra(QStringLiteral("U")), QStringLiteral("20260000002"));
    EXPECT_EQ(registra(QStringLiteral("E")), QStringLiteral("20260000003"));

    // Another area has its own sequence.
    const Variant r = elabora(10, registrazione(QStringLiteral("A"), chiave(QStringLiteral("U"), {}, QStringLiteral("002")),
                                                record(QStringLiteral("U"), QStringLiteral("ALTRA AREA"), 3)));
    // Area 001 has already reached 3, yet the first registration of area 002 gets 1: the counter
    // and the search for the highest number both go by area.
    EXPECT_EQ(r.at(2).text(), QStringLiteral("20260000001"));

    // A number written by other means (a recovered registration) is never given again.
    execSql(protocollo, "INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo) "
                        "VALUES ('001', 'U', '20260000050')");
    // The next number is one more than the higher of the counter and the highest number stored.
    // Here the counter stands at 3 and the register at 50, which gives 51; below, the counter is
    // 90 and the register 51, which gives 91.
    EXPECT_EQ(registra(QStringLiteral("E")), QStringLiteral("20260000051"));
    // ... nor one below the counter of the year.
    execSql(protocollo, "UPDATE TAB_STARTPROTOCOLLO SET Tab_ProtocolloEntrata = 90 WHERE Tab_CodiceEnte = '001'");
    EXPECT_EQ(registra(QStringLiteral("U")), QStringLiteral("20260000091"));
}

TEST_F(RegistraProtocollo, LAnnoCambiaAllaMezzanotteLocaleDel31Dicembre)
{
    // Pinning the clock on both sides of midnight makes the change of year repeatable. The number
    // and the stored date must come from the same reading of the clock, or a registration could
    // carry the number of one year and the date of the other.
    clock::pin(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    EXPECT_EQ(registra(QStringLiteral("E")), QStringLiteral("20260000001"));
    clock::pin(QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0)));
    EXPECT_EQ(registra(QStringLiteral("U")), QStringLiteral("20270000001"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_DataProtocollo FROM Tab_Protocollo WHERE Tab_NumeroProtocollo='20270000001'")),
              QStringLiteral("2027-01-01 00:00:00"));
    clock::pin(QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1)));
    // One second later the sequence of 2027 goes on with 2, although the type has changed: the
    // restart belongs to the year, not to each registration after midnight.
    EXPECT_EQ(registra(QStringLiteral("E")), QStringLiteral("20270000002"));
}

TEST_F(RegistraProtocollo, RigheDiFascicoloScritteConLaRegistrazione)
{
    // Two lines of the classification list, one of them twice, and the empty last element.
    Variant fascicoli = Variant::array1(0, 3);
    fascicoli(0) = fascicolo(QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("003"), 12);
    fascicoli(1) = fascicolo(QStringLiteral("04"), QStringLiteral("01"), QStringLiteral("001"), 7);
    fascicoli(2) = fascicolo(QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("003"), 12);
    const Variant r = elabora(10, registrazione(QStringLiteral("A"), chiave(QStringLiteral("E")),
                                                record(QStringLiteral("E"), QStringLiteral("OGGETTO")), fascicoli));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();

    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_ProFascicoli WHERE Tab_Ente='001' AND Tab_TipoProtocollo='E' "
                                   "AND Tab_NumeroProtocollo='20260000001' AND Tab_Provenienza='P'")),
              2);
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_Titolo || '.' || Tab_Categoria || '.' || Tab_Classe || '.' || "
                                    "Tab_CodiceFascicolo FROM Tab_ProFascicoli WHERE Tab_CodiceFascicolo = 12")),
              QStringLiteral("01.02.003.12"));
}

TEST_F(RegistraProtocollo, UnaRegistrazioneNonRiuscitaNonConsumaIlNumero)
{
    // A record naming a column the register does not have, and a dossier row naming one:
    // nothing of either registration is written, the number stays free.
    Variant rec = record(QStringLiteral("E"), QStringLiteral("OGGETTO"));
    // Row 18 is replaced by a column that does not exist, so the write of the register row itself
    // fails.
    rec(18, 0) = QStringLiteral("Tab_Inesistente");
    rec(18, 1) = QStringLiteral("x");
    Variant r = elabora(10, registrazione(QStringLiteral("A"), chiave(QStringLiteral("E")), rec));
    EXPECT_EQ(r.at(0).number(), 3265);

    Variant fascicoli = Variant::array1(0, 1);
    fascicoli(0) = fascicolo(QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("003"), 12);
    // This time the main record is valid and the error sits in row 9 of the dossier, so the
    // failure concerns the dossier rows. What was written for the registration before it must be
    // undone as well.
    fascicoli(0)(9, 0) = QStringLiteral("Tab_Chissà");
    r = elabora(10, registrazione(QStringLiteral("A"), chiave(QStringLiteral("E")),
                                  record(QStringLiteral("E"), QStringLiteral("OGGETTO")), fascicoli));
    EXPECT_EQ(r.at(0).number(), 3265);

    // The register, the recipients and the counter are written in one transaction. A counter row
    // that survived the rollback would make the next registration get a higher number and leave a
    // gap.
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Protocollo")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_ProtocolloDestinatari")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM TAB_STARTPROTOCOLLO")), 0);
    EXPECT_EQ(registra(QStringLiteral("E")), QStringLiteral("20260000001"));
}

TEST_F(RegistraProtocollo, UnaScritturaBloccataOltreLAttesaNonConsumaIlNumero)
{
    // Shortens the wait for a lock, so that the blocked registration gives up quickly.
    core::gAttesaBlocco = 1;
    auto ws = jet::Engine::instance().createWorkspace(QStringLiteral("altro"), {}, {});
    auto db = ws->openDatabase(protocollo);
    // A second workspace opens a transaction and holds the write lock through it. The DELETE
    // matches no row, but as a write statement it takes the lock all the same, without changing
    // the data.
    ws->beginTrans();
    db->execute(QStringLiteral("DELETE FROM Tab_Protocollo WHERE 1 = 0"));

    const Variant r = elabora(10, registrazione(QStringLiteral("A"), chiave(QStringLiteral("E")),
                                                record(QStringLiteral("E"), QStringLiteral("OGGETTO"))));
    // Which lock error is reported is left open; the test demands that it is one, so that the
    // caller can tell a busy file from a refused request.
    EXPECT_TRUE(jet::isLockError(static_cast<int>(r.at(0).number()))) << r.at(0).number();
    // Closing the workspace ends its transaction and frees the lock. The next registration then
    // gets number 1, so the blocked attempt left no trace in the counter.
    ws->close();
    EXPECT_EQ(registra(QStringLiteral("E")), QStringLiteral("20260000001"));
}

TEST_F(RegistraProtocollo, RisalvataggioRiscriveIDatiMaNonNumeroDataEStato)
{
    const QString numero = registra(QStringLiteral("E"));
    // Moves the clock two days on, so that a date or time stamped again during the re-save would
    // differ from the first one. Without this step the unchanged values would prove nothing.
    clock::pin(QDateTime(QDate(2026, 12, 14), QTime(8, 0, 0)));
    Variant rec = record(QStringLiteral("E"), QStringLiteral("OGGETTO CORRETTO"), 12, false, numero);
    // The record sends another date in row 3 and the state C in row 22. Neither may reach the
    // register: a re-save must not redate a registration, and cancelling one is the job of code
    // 15.
    rec(3, 1) = QStringLiteral("12/14/2026");
    rec(22, 1) = QStringLiteral("C");
    const Variant r = elabora(10, registrazione(QStringLiteral("R"), chiave(QStringLiteral("E"), numero), rec));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();

    const QString dove = QStringLiteral(" FROM Tab_Protocollo WHERE Tab_NumeroProtocollo='") + numero + QLatin1Char('\'');
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_Oggetto") + dove), QStringLiteral("OGGETTO CORRETTO"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_Intestatario") + dove), QStringLiteral("12"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_DataProtocollo") + dove), QStringLiteral("2026-12-12 00:00:00"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_OraProtocollo") + dove), QStringLiteral("13:02:04"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_StatoProtocollo") + dove), QStringLiteral("A"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_CodiceOpeReg") + dove), QStringLiteral("OPER9"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_Stampato") + dove), QStringLiteral("N"));
    // The new principal correspondent replaces the old one.
    EXPECT_EQ(valore(QStringLiteral("SELECT group_concat(Tab_MittDest || Tab_principale) FROM Tab_ProtocolloDestinatari")),
              QStringLiteral("12S"));
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Protocollo")), 1);
}

TEST_F(RegistraProtocollo, Rifiuti)
{
    const QString numero = registra(QStringLiteral("E"));
    const QString cancellato = registra(QStringLiteral("U"));
    const QString scaricato = registra(QStringLiteral("E"));
    // The states are set directly in the table. Numbers run across both types, so the three
    // registrations are 1 (E), 2 (U) and 3 (E), and the expected messages depend on that order.
    execSql(protocollo, QStringLiteral("UPDATE Tab_Protocollo SET Tab_StatoProtocollo='C' WHERE Tab_NumeroProtocollo='%1';"
                                       "UPDATE Tab_Protocollo SET Tab_Stampato='M' WHERE Tab_NumeroProtocollo='%2'")
                            .arg(cancellato, scaricato));
    struct Caso {
        const char* nome;
        QString op;
        QString filtro;
        QString messaggio;
    };
    // The cases fall into two groups. Well-formed keys are refused for the state of the
    // registration and the message names it, whereas malformed keys share one message, whether a
    // part is missing, the type is unknown or text follows the last quote. The unknown operation X
    // is sent with a valid key, so nothing else can explain its refusal.
    const Caso casi[] = {
        {"risalvataggio di un protocollo inesistente", QStringLiteral("R"), chiave(QStringLiteral("E"), QStringLiteral("20260000999")),
         QStringLiteral("Il protocollo N. 20260000999 (E) non esiste in archivio")},
        {"stesso numero, altro tipo", QStringLiteral("R"), chiave(QStringLiteral("U"), numero),
         QStringLiteral("Il protocollo N. 20260000001 (U) non esiste in archivio")},
        {"risalvataggio di un protocollo cancellato", QStringLiteral("R"), chiave(QStringLiteral("U"), cancellato),
         QStringLiteral("Il protocollo N. 20260000002 (U) è stato cancellato")},
        {"risalvataggio di un protocollo scaricato su CD", QStringLiteral("R"), chiave(QStringLiteral("E"), scaricato),
         QStringLiteral("Il protocollo N. 20260000003 (E) è già stato scaricato su CD: non può essere modificato")},
        // An empty key takes area and type from the record (the e-mail desk sends none): here type "X".
        {"chiave vuota, tipo del record non valido", QStringLiteral("A"), QString(),
         QStringLiteral("Chiave del protocollo mancante o incompleta")},
        {"area vuota", QStringLiteral("A"), chiave(QStringLiteral("E"), {}, QString()),
         QStringLiteral("Chiave del protocollo mancante o incompleta")},
        {"tipo diverso da E e U", QStringLiteral("A"), chiave(QStringLiteral("X")),
         QStringLiteral("Chiave del protocollo mancante o incompleta")},
        {"risalvataggio senza numero", QStringLiteral("R"), chiave(QStringLiteral("E")),
         QStringLiteral("Chiave del protocollo mancante o incompleta")},
        {"chiave con altro testo", QStringLiteral("R"),
         chiave(QStringLiteral("E"), numero) + QStringLiteral(" OR 1=1"),
         QStringLiteral("Chiave del protocollo mancante o incompleta")},
        {"chiave che esce dal letterale", QStringLiteral("R"),
         QStringLiteral("Tab_Ente='001' and Tab_TipoProtocollo='E' and Tab_NumeroProtocollo='")
             + numero + QStringLiteral("'; DELETE FROM Tab_Protocollo; --'"),
         QStringLiteral("Chiave del protocollo mancante o incompleta")},
        {"operazione sconosciuta", QStringLiteral("X"), chiave(QStringLiteral("E")),
         QStringLiteral("Operazione di registrazione non prevista: X")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // NUOVO OGGETTO marks the refused requests for the query after the loop. For the empty
        // filter the record's type is X, since the key is then taken from the record and would be
        // valid with E.
        Variant req = registrazione(c.op, c.filtro,
                                    record(c.filtro.isEmpty() ? QStringLiteral("X") : QStringLiteral("E"),
                                           QStringLiteral("NUOVO OGGETTO"), 7, false));
        req(0) = c.op;
        const Variant r = elabora(10, req);
        EXPECT_EQ(r.at(0).number(), 991);
        EXPECT_EQ(r.at(1).text(), c.messaggio);
    }
    // Still three rows: no refused request added one, and the DELETE placed inside a key was not
    // run. The next number is 4, so the refusals did not use the sequence either.
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Protocollo")), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Protocollo WHERE Tab_Oggetto='NUOVO OGGETTO'")), 0);
    EXPECT_EQ(registra(QStringLiteral("U")), QStringLiteral("20260000004"));
}

TEST_F(RegistraProtocollo, CodiceNonGestitoESetMancante)
{
    EXPECT_EQ(elabora(9999, Variant::list({QString()})).at(0).number(), 438);
    // TabellaSet is state shared with the server code. Once its first entry names something else,
    // a registration that is otherwise correct answers 3024. The unknown code 9999 is tried before
    // this change, so its 438 has nothing to do with the table.
    core::TabellaSet(0, 0) = QStringLiteral("ALTRO");
    EXPECT_EQ(elabora(10, registrazione(QStringLiteral("A"), chiave(QStringLiteral("E")),
                                        record(QStringLiteral("E"), QStringLiteral("OGGETTO"))))
                  .at(0)
                  .number(),
              3024);
}

} // namespace velmo::test

namespace velmo::test {

// The server keeps its database open between calls; a file replaced under the same path
// (a restore) is the one written next.
TEST_F(RegistraProtocollo, UnArchivioSostituitoSulloStessoPercorsoVieneRiaperto)
{
    registra(QStringLiteral("E"));
    registra(QStringLiteral("E"));
    // Replaces the file with a fresh one while the server may still hold the old one open. Going
    // on with the old file would give number 3 to the next registration; number 1 and a count of
    // one row show that the new file was opened.
    createDatabase(protocollo, {QStringLiteral("protocollo.sql")}, QString::fromUtf8(Righe));
    EXPECT_EQ(registra(QStringLiteral("U")), QStringLiteral("20260000001"));
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Protocollo")), 1);
}

} // namespace velmo::test

namespace velmo::test {

// The e-mail desk sends no key filter: the record's area and type are the key.
TEST_F(RegistraProtocollo, ChiaveVuotaPrendeAreaETipoDalRecord)
{
    const Variant r = elabora(10, registrazione(QStringLiteral("A"), QString(), record(QStringLiteral("U"), QStringLiteral("DA E-MAIL"))));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    // Both parts of the key come from the record: area 001 and type U. The row is found by its
    // subject, because the request itself contained no key to search with.
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_Ente || Tab_TipoProtocollo FROM Tab_Protocollo WHERE Tab_Oggetto='DA E-MAIL'")),
              QStringLiteral("001U"));
}

} // namespace velmo::test

namespace velmo::test {

// An entry of an emergency or paper register is registered once: a resend gets the
// number it already has, refused, and nothing is written or numbered.
TEST_F(RegistraProtocollo, UnaVoceDiRegistroDiEmergenzaVieneTrascrittaUnaVolta)
{
    // Overwrites two values of an ordinary record: row 16 holds the temporary register and row 17
    // the entry, written as number, bar and date. Operation, filter and type stay open, so the
    // cases can change one of them at a time.
    const auto trascrizione = [&](const QString& op, const QString& filtro, const QString& registro,
                                  const QString& voce, const QString& tipo = QStringLiteral("E")) {
        Variant rec = record(tipo, QStringLiteral("DA EMERGENZA"), 7, true);
        rec(16, 1) = registro;
        rec(17, 1) = voce;
        return elabora(10, registrazione(op, filtro, rec));
    };
    const QString registro = QStringLiteral("2026TAB12007");
    Variant r = trascrizione(QStringLiteral("A"), chiave(QStringLiteral("E")), registro, QStringLiteral("0000012|05/03/2026"));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    // The general number of the first transcription, 20260000001. Each refused resend must answer
    // with it.
    const QString generale = r.at(2).text();

    struct Caso {
        const char* nome;
        QString filtro;
        QString registro;
        QString voce;
        QString tipo;
        bool rifiutata;
    };
    // An entry is identified by area, temporary register and the number before the bar. The date
    // and the type do not count, and neither does a blank after the register, so the first four
    // cases are doubles. Changing the number, the register or the area makes a new entry, and a
    // blank register means that there is nothing to compare.
    const Caso casi[] = {
        {"la stessa voce inviata di nuovo", chiave(QStringLiteral("E")), registro, QStringLiteral("0000012|05/03/2026"), "E", true},
        {"la stessa voce con un'altra data", chiave(QStringLiteral("E")), registro, QStringLiteral("0000012|06/03/2026"), "E", true},
        {"la stessa voce come uscita", chiave(QStringLiteral("U")), registro, QStringLiteral("0000012|05/03/2026"), "U", true},
        {"la stessa voce senza la data", chiave(QStringLiteral("E")), registro + QStringLiteral(" "), QStringLiteral("0000012"), "E", true},
        {"un'altra voce dello stesso registro", chiave(QStringLiteral("E")), registro, QStringLiteral("0000013|05/03/2026"), "E", false},
        {"la stessa voce di un'altra sessione", chiave(QStringLiteral("E")), QStringLiteral("2026TAB12008"),
         QStringLiteral("0000012|05/03/2026"), "E", false},
        {"la stessa voce in un'altra area", chiave(QStringLiteral("E"), {}, QStringLiteral("002")), registro,
         QStringLiteral("0000012|05/03/2026"), "E", false},
        // Not a transcription: the e-mail desk's provisional number has no register.
        {"nessun registro", chiave(QStringLiteral("E")), QStringLiteral(" "), QStringLiteral("0000012|05/03/2026"), "E", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The count is taken anew for each case, because the accepted ones add a row and the
        // refused ones must not.
        const int prima = conta(QStringLiteral("SELECT Count(*) FROM Tab_Protocollo"));
        r = trascrizione(QStringLiteral("A"), c.filtro, c.registro, c.voce, c.tipo);
        if (c.rifiutata) {
            EXPECT_EQ(r.at(0).number(), 991);
            // The message ends in (E) even for the resend of type U: it describes the registration
            // that already holds the entry, not the request that was refused.
            EXPECT_EQ(r.at(1).text(), QStringLiteral("Il protocollo N. 0000012 del registro 2026TAB12007 è già stato "
                                                     "trascritto nel protocollo generale N. ")
                                          + generale + QStringLiteral(" (E)"));
            // Unlike other refusals, this one fills the number and date positions, so that the
            // sender can link its entry to the existing registration.
            EXPECT_EQ(r.at(2).text(), generale);
            EXPECT_EQ(r.at(3).toDateTime(), QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
            EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Protocollo")), prima);
        } else {
            EXPECT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
            EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Protocollo")), prima + 1);
        }
    }
    // The refusals took no number of the sequence.
    EXPECT_EQ(registra(QStringLiteral("U")), QStringLiteral("20260000005"));

    // A re-save keeps its own entry, and may not move onto another registration's.
    const QString altra = QStringLiteral("20260000002");
    Variant rec = record(QStringLiteral("E"), QStringLiteral("CORRETTO"), 7, false, generale);
    // Here the field names in column 0 are set as well as the values. The first re-save sends the
    // entry that this registration already holds, so the search for doubles has to leave out the
    // registration being saved.
    rec(16, 0) = QStringLiteral("Tab_RegistroTemporaneo");
    rec(16, 1) = registro;
    rec(17, 0) = QStringLiteral("Tab_ProtocolloTemporaneo");
    rec(17, 1) = QStringLiteral("0000012|05/03/2026");
    r = elabora(10, registrazione(QStringLiteral("R"), chiave(QStringLiteral("E"), generale), rec));
    EXPECT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    // With its name emptied, the register is no longer part of the request. The server must take
    // it from the stored row, where it is the same one, to see that entry 0000012 belongs to
    // another registration.
    rec(16, 0) = QString();
    r = elabora(10, registrazione(QStringLiteral("R"), chiave(QStringLiteral("E"), altra), rec));
    EXPECT_EQ(r.at(0).number(), 991);
    // The refusal names the holder of the entry, not the registration being saved, and the query
    // below shows that the latter keeps its entry 0000013.
    EXPECT_EQ(r.at(2).text(), generale);
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_ProtocolloTemporaneo FROM Tab_Protocollo WHERE Tab_NumeroProtocollo='")
                     + altra + QLatin1Char('\'')),
              QStringLiteral("0000013|05/03/2026"));
}

} // namespace velmo::test
