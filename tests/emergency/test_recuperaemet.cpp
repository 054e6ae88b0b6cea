// The transcription of an electronic emergency register's session into the general
// register: the session and its enabling code, the close of an open session, the list,
// the transcription of each registration through the protocol server with its number
// written back and its images copied, a failure at each step and the resumed
// transcription, the links and the lookups.

#include "emergenza_fixture.h"

#include "emergency/frmrecuperaemet.h"
#include "platform/jet/jet.h"
#include "platform/ui/forms/screenshot.h"
#include "servers/immagini/serverimmagini.h"
#include "shell/codiceabilitazione.h"

#include <QFileInfo>

using namespace velmo;
using namespace velmo::emergency;
using namespace velmo::emergency::recuperaemet;

namespace test_recuperaemet {

// Each test gets its own local database with three untranscribed rows, while the general register
// is read and written through the inherited leggi and esegui. The tests press the form's buttons
// by calling its handlers, then compare three things: the messages shown, the local rows and the
// central rows. The image server is a real one behind a switch, so a test can bring it down and up
// again halfway through.
class Recupero : public test::EmergenzaFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the lines below build on what it provides, such as
        // dir, and overwrite parts of the global configuration.
        EmergenzaFixture::SetUp();
        test::scriptedUi().reset();
        locale = test::createDatabase(dir.file(QStringLiteral("tablocal.db")), {QStringLiteral("tablocal.sql")});
        core::gConfig.PathTabLocal = locale;
        // Row 1 of the table list pairs the name TABLOCAL with the path of the file just created,
        // the same path that PathTabLocal receives.
        core::TabellaSet(1, 0) = QStringLiteral("TABLOCAL");
        core::TabellaSet(1, 1) = locale;
        // No server object is set, just the ProgID under which the factory below is registered, so
        // the form reaches the switchable server and not another one.
        core::gSrvImmagini = {nullptr, progIdImmagini};
        core::gOperatore.Dipartimento = QStringLiteral("PROT");
        core::gOperatore.Ufficio = QStringLiteral("UPROT");
        core::gOperatore.AbilPrivacy = QStringLiteral("S");
        // Session 1 of PC01 (closed): three local registrations, the second with an image.
        emergenza(QStringLiteral("E"), QStringLiteral("20250000001"), QStringLiteral("PRIMA"));
        emergenza(QStringLiteral("U"), QStringLiteral("20250000002"), QStringLiteral("SECONDA"));
        emergenza(QStringLiteral("E"), QStringLiteral("20250000003"), QStringLiteral("TERZA"));
        // The length is given because the data holds a zero byte after "II*". Built from the bare
        // literal, the array would stop at 3 bytes and the byte-for-byte comparison of the copied
        // image would prove much less.
        immagine(QStringLiteral("20250000002"), QByteArray("II*\0uno", 7));
    }
    void TearDown() override
    {
        // The shared connection to this test's local file is dropped before the base tear-down, so
        // the next test cannot go on using the old database.
        core::gDBTabLocal.reset();
        core::gSrvImmagini = {};
        test::scriptedUi().reset();
        EmergenzaFixture::TearDown();
    }

    // The default key puts a row in session 1: 2025, T, the register PC01 and the session padded
    // to three digits, 001. A row for session 2 needs 2025TPC01002, as the test of the open
    // session passes.
    void emergenza(const QString& tipo, const QString& numero, const QString& oggetto,
                   const QString& chiave = QStringLiteral("2025TPC01001"))
    {
        // The one call to arg with four values replaces the markers in a single pass, so a "%1"
        // inside a subject would not be expanded again. The general number is left out of the
        // column list: that is what makes the row still to be transcribed.
        test::execSql(locale,
                      QStringLiteral("INSERT INTO Tab_ProtocolloEmergenza (Tab_Ente, Tab_TipoProtocollo, "
                                     "Tab_NumeroProtocollo, Tab_DataRegistrazione, Tab_DataProtocollo, Tab_DataRicezione, "
                                     "Tab_Oggetto, Tab_Tipologia, Tab_Intestatario, Tab_Annotazioni, Tab_ProtDocArrivo, "
                                     "Tab_DataProtDocArrivo, Tab_ChiaveRegistrazione, Tab_OraProtocollo, Tab_OraRicezione) "
                                     "VALUES ('999', '%1', '%2', '2025-03-11 00:00:00', '2025-03-11 00:00:00', "
                                     "'2025-03-10 00:00:00', '%3', 'Lettera', 'ROSSI', 'nota', 'RIF 9', "
                                     "'2025-03-09 00:00:00', '%4', '11:20:00', '10:05')")
                          .arg(tipo, numero, oggetto, chiave));
    }
    void immagine(const QString& numero, const QByteArray& dati)
    {
        // The bytes travel as a hexadecimal blob literal, which keeps the zero byte intact inside
        // SQL text. The row carries body 999 and type E; its central copy is looked for under body
        // 001 and type D.
        test::execSql(locale, QStringLiteral("INSERT INTO Tab_Immagini (ID_ente, Tipo_protocollo, Prot_EU, Prot_Numero, "
                                             "Immagine) VALUES ('999', 'E', 'U', '%1', X'%2')")
                                  .arg(numero, QString::fromLatin1(dati.toHex())));
    }
    QString localeSql(const QString& sql) const { return test::querySql(locale, sql); }
    // A NULL general number is read as empty text, so a row not yet transcribed compares equal to
    // QString().
    QString generale(const QString& emergenza) const
    {
        return localeSql(QStringLiteral("SELECT ifnull(Tab_ProtocolloGenerale, '') FROM Tab_ProtocolloEmergenza WHERE "
                                        "Tab_NumeroProtocollo = '")
                         + emergenza + QLatin1Char('\''));
    }
    // The temporary number is stored as seven digits, a bar and the date: 20250000002 of 11 March
    // becomes "0000002|11/03/2025". The bar in the pattern ends the number, so the match covers
    // the whole of it whatever the date. A result above 1 means a registration was sent twice and
    // written twice.
    int registrazioni(const QString& voce) { return leggi(QStringLiteral("SELECT count(*) FROM Tab_Protocollo WHERE "
                                                                         "Tab_RegistroTemporaneo = '2025TPC01001' AND "
                                                                         "Tab_ProtocolloTemporaneo LIKE '")
                                                          + voce + QStringLiteral("|%'"))
                                                        .toInt(); }
    int immaginiCentrali(const QString& numero)
    {
        return leggi(QStringLiteral("SELECT count(*) FROM Tab_Immagini WHERE Tipo_protocollo = 'D' AND Prot_Numero = '")
                     + numero + QLatin1Char('\''))
            .toInt();
    }

    // The form with a session typed in and its code.
    std::unique_ptr<FrmRecuperaEmeT> apri(const QString& anno = QStringLiteral("2025"),
                                          const QString& codice = QStringLiteral("PC01"),
                                          const QString& sessione = QStringLiteral("1"),
                                          std::optional<QString> abilitazione = std::nullopt)
    {
        auto f = ui::makeForm<FrmRecuperaEmeT>();
        f->activate();
        f->txtAnno->setText(anno);
        f->TxtCodice->setText(codice);
        f->NSessione->setText(sessione);
        // Without an explicit code the right one is worked out from the session and register
        // exactly as typed, so "02" gets the code for "02". A case that wants a refusal passes its
        // own code.
        f->Abilitaz->setText(abilitazione ? *abilitazione : shell::CodiceAbilitazione(sessione, codice));
        return f;
    }
    // The loaded registration given a correspondent and a type, then "REGISTRA".
    void registra(FrmRecuperaEmeT& f, const QString& corrispondente = QStringLiteral("3"))
    {
        // The fields are set directly, without the lookup that Enter would start, so REGISTRA
        // itself has to check the values. The defaults, correspondent 3 and type LET, both exist
        // in the demo data.
        f.txtMDNuovo->setText(corrispondente);
        f.CodTipoDoc->setText(QStringLiteral("LET"));
        f.ELABORATBAR(QStringLiteral("REGISTRA"));
    }
    void scegli(FrmRecuperaEmeT& f, const QString& emergenza)
    {
        // These list items count from 1. If the number is not in the list the earlier selection
        // stays and the click loads that row again, so the callers pass numbers they know to be
        // listed.
        for (int i = 1; i <= f.LwProtEmerg->listItems().count(); ++i)
            if (f.LwProtEmerg->listItems().item(i)->text() == emergenza)
                f.LwProtEmerg->setSelectedItem(f.LwProtEmerg->listItems().item(i));
        f.LwProtEmerg_Click();
    }

    QString locale;
    const QString progIdImmagini = QStringLiteral("Test.ImmaginiRecupero");
    // The flag is shared with the factory's function, so changing it also affects a server object
    // the form has already created. It must stay declared before the factory, as must the ProgID:
    // members are initialised in declaration order and the factory's initialiser uses both.
    std::shared_ptr<bool> immaginiGuaste = std::make_shared<bool>(false);
    automation::ScopedFactory immagini{progIdImmagini, [g = immaginiGuaste] {
        auto reale = std::make_shared<servers::immagini::ServerImmagini>();
        // While the flag is set, the call returns error 3043 with its text and never reaches the
        // real server, so no image is written. Otherwise the request is passed on unchanged and
        // really stored.
        return std::make_shared<automation::FunctionObject>([g, reale](const Variant& codice, Variant& parametri) {
            if (*g)
                return Variant::list({3043, QStringLiteral("Linea caduta"), Variant()});
            return reale->Elabora(codice, parametri);
        });
    }};
};

TEST_F(Recupero, TheSessionIsCheckedBeforeAnythingIsRead)
{
    struct Caso {
        const char* nome;
        const char* anno;
        const char* codice;
        const char* sessione;
        std::optional<QString> abilitazione;
        QString messaggio;
    };
    // Each row breaks one thing and keeps the rest valid, so the message tells which check stopped
    // it. A single space counts as empty for the year and the register. The lower-case code shows
    // that case matters, and the code for session 2 that a code opens just its own session.
    const Caso casi[] = {
        {"no year", " ", "PC01", "1", std::nullopt, MsgAnno},
        {"year not a number", "20x5", "PC01", "1", std::nullopt, MsgNumerico},
        {"no register", "2025", " ", "1", std::nullopt, MsgCodice},
        {"no session", "2025", "PC01", "", std::nullopt, MsgSessione},
        {"session not a number", "2025", "PC01", "1a", std::nullopt, MsgNumerico},
        {"code in small letters", "2025", "PC01", "1", shell::CodiceAbilitazione("1", "PC01").toLower(), MsgNonAbilitato},
        {"code of another session", "2025", "PC01", "1", shell::CodiceAbilitazione("2", "PC01"), MsgNonAbilitato},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::scriptedUi().reset();
        istruzioni();
        auto f = apri(QString::fromUtf8(c.anno), QString::fromUtf8(c.codice), QString::fromUtf8(c.sessione), c.abilitazione);
        f->BtnAvvia_Click();
        EXPECT_EQ(messaggi(), QStringList{c.messaggio});
        // An empty list means the refusal came before the form ran a statement, and that opening
        // the form ran none either.
        EXPECT_TRUE(istruzioni().isEmpty());
        EXPECT_TRUE(f->Frame1->isEnabled());
        EXPECT_EQ(f->LwProtEmerg->listItems().count(), 0);
    }

    // A session of another year, and an identifier crafted to widen the filter: its first
    // and last characters give PC01's code, but nothing matches it and nothing is closed.
    for (const QString& codice : {QStringLiteral("PC01"), QStringLiteral("P' OR ses_progr>0 OR 'a'='1")}) {
        test::scriptedUi().reset();
        // The real register is paired with the wrong year and the crafted one with the right year,
        // so each pass has one reason to find nothing. Session 2 is used because it is still open:
        // a filter that matched it by mistake would lead to the question about closing it.
        auto f = apri(codice == u"PC01" ? QStringLiteral("2024") : QStringLiteral("2025"), codice, QStringLiteral("2"));
        f->BtnAvvia_Click();
        EXPECT_EQ(messaggi(), QStringList{MsgSessioneInesistente}) << codice.toStdString();
    }
    EXPECT_EQ(leggi("SELECT ifnull(Tab_Datachiusura, 'aperta') FROM Tab_SessioniEmergenza WHERE ses_progr = 2"),
              QStringLiteral("aperta"));
}

TEST_F(Recupero, AnOpenSessionIsClosedOnlyWhenTheOperatorSaysSo)
{
    emergenza(QStringLiteral("E"), QStringLiteral("20250000009"), QStringLiteral("DELLA DUE"),
              QStringLiteral("2025TPC01002"));
    test::scriptedUi().queueAnswer(ui::Answer::No);
    // The session is typed as "02" to show that it is compared as a number: it must find ses_progr
    // 2 and the rows keyed 002.
    auto f = apri(QStringLiteral("2025"), QStringLiteral("PC01"), QStringLiteral("02"));
    f->BtnAvvia_Click();
    EXPECT_EQ(messaggi(), QStringList{MsgChiudiSessione});
    EXPECT_EQ(f->LwProtEmerg->listItems().count(), 0);
    EXPECT_TRUE(f->Frame1->isEnabled());
    EXPECT_EQ(leggi("SELECT ifnull(Tab_Datachiusura, 'aperta') FROM Tab_SessioniEmergenza WHERE ses_progr = 2"),
              QStringLiteral("aperta"));

    test::scriptedUi().reset();
    // The answer has to be queued before the button is pressed, because the question is asked
    // inside the handler. The refusal left the form open for input, so the same form is used again
    // without retyping.
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    f->BtnAvvia_Click();
    EXPECT_EQ(messaggi(), QStringList{MsgChiudiSessione});
    // The closing date and time are the test's fixed clock, here to the minute, and the operator
    // is the one set by the fixture. The substr drops the time part of the date column.
    EXPECT_EQ(leggi("SELECT substr(Tab_Datachiusura, 1, 10) || ' ' || Tab_Orachiusura || ' ' || Tab_Codoper FROM "
                    "Tab_SessioniEmergenza WHERE ses_progr = 2"),
              QStringLiteral("2025-06-10 09:30 OPER9"));
    // Only that session: the other register's and session's rows are as they were.
    EXPECT_EQ(leggi("SELECT count(*) FROM Tab_SessioniEmergenza WHERE substr(Tab_Datachiusura, 1, 10) = '2025-06-10'"),
              QStringLiteral("1"));
    // Each row reads local number, general number, type. The empty middle shows a registration
    // still to be transcribed.
    EXPECT_EQ(test::righe(*f->LwProtEmerg), QStringList{"20250000009||E"});
    EXPECT_FALSE(f->Frame1->isEnabled());
}

TEST_F(Recupero, ASessionIsTranscribedWholeWithNumbersWrittenBackAndImagesCopied)
{
    auto f = apri();
    f->BtnAvvia_Click();
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
    EXPECT_EQ(test::righe(*f->LwProtEmerg),
              QStringList({"20250000001||E", "20250000002||U", "20250000003||E"}));
    EXPECT_FALSE(f->Frame1->isEnabled());
    // REGISTRA is offered because opening the session has already loaded a row, the first that has
    // no general number.
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;ANNULLA;REGISTRA"));
    EXPECT_EQ(f->txtNumeroProtocollo->text(), QStringLiteral("20250000001")) << "the first without a number";
    EXPECT_EQ(f->Oggetto->text(), QStringLiteral("PRIMA"));
    EXPECT_EQ(f->Text1->text(), QStringLiteral("RIF 9"));
    EXPECT_EQ(f->Text2->text(), QStringLiteral("09/03/2025"));

    QStringList numeri;
    for (const QString& emergenza : {QStringLiteral("20250000001"), QStringLiteral("20250000002"),
                                     QStringLiteral("20250000003")}) {
        SCOPED_TRACE(emergenza.toStdString());
        scegli(*f, emergenza);
        registra(*f);
        EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
        // The numbers are gathered over rows of type E, U and E. Their running on without a gap
        // shows that both types draw on one sequence.
        numeri << f->ProtoGenerale->text();
        EXPECT_EQ(generale(emergenza), f->ProtoGenerale->text());
        EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;ANNULLA"));
    }
    // One sequence of the general register, after the demo's own registrations.
    EXPECT_EQ(numeri, QStringList({"20250020882", "20250020883", "20250020884"}));
    const QString dove = QStringLiteral(" FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '20250020883'");
    // The expected text has nine pieces for eight columns, because the temporary number holds a
    // bar of its own. The time is 09:30:15, not the local row's 11:20:00: the transcription stamps
    // its own time. The subject and notes come from the local row, the correspondent and type from
    // what was typed.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_TipoProtocollo || '|' || Tab_RegistroTemporaneo || '|' || "
                                   "Tab_ProtocolloTemporaneo || '|' || Tab_Intestatario || '|' || Tab_Tipologia || '|' "
                                   "|| Tab_Oggetto || '|' || Tab_OraProtocollo || '|' || Tab_Annotazioni")
                    + dove),
              QStringLiteral("U|2025TPC01001|0000002|11/03/2025|3|LET|SECONDA|09:30:15|nota"));
    // The image of the second, byte for byte under its general number; none for the others.
    EXPECT_EQ(immaginiCentrali(QStringLiteral("20250020883")), 1);
    // SQLite's hex() gives capitals and toHex() small letters, hence toUpper. The filter also
    // proves that the copy changed body, from 999 to 001, and kept the U of its registration.
    EXPECT_EQ(leggi("SELECT hex(Immagine) FROM Tab_Immagini WHERE Prot_Numero = '20250020883' AND ID_ente = '001' "
                    "AND Prot_EU = 'U'"),
              QString::fromLatin1(QByteArray("II*\0uno", 7).toHex().toUpper()));
    EXPECT_EQ(immaginiCentrali(QStringLiteral("20250020882")), 0);

    // A transcribed row loaded again shows its correspondent and type from the register;
    // "REGISTRA" does nothing for it.
    scegli(*f, QStringLiteral("20250000001"));
    EXPECT_EQ(f->txtMDNuovo->text() + QLatin1Char('|') + f->DescMitDest->caption() + QLatin1Char('|')
                  + f->CodTipoDoc->text(),
              QStringLiteral("3|VERDI GIUSEPPE|LET"));
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;ANNULLA"));
    // The requests pile up over the test, so the count is taken just before the click and must not
    // grow.
    const std::size_t inviate = richieste->size();
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_EQ(richieste->size(), inviate);

    f->ELABORATBAR(QStringLiteral("ANNULLA"));
    EXPECT_TRUE(f->Frame1->isEnabled());
    EXPECT_EQ(f->LwProtEmerg->listItems().count(), 0);
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI"));
}

TEST_F(Recupero, AFailureAtAnyStepThenTheResumedTranscriptionRegistersOnceAndLosesNoImage)
{
    auto f = apri();
    f->BtnAvvia_Click();
    scegli(*f, QStringLiteral("20250000002"));

    // 1. The protocol server writes the registration but its answer is lost.
    *sostituta = [this] {
        // The real server handles the last recorded request, so the registration exists when the
        // error is returned. This is the hard case: the form cannot tell it from a request that
        // was never carried out.
        servers::protocollo::ServerProtocollo reale;
        Variant p = richieste->back();
        reale.Elabora(Variant::integer(10), p);
        return Variant::list({3043, QStringLiteral("Connessione persa"), Variant()});
    };
    registra(*f);
    // The code after the message is the first element of the returned list. Nothing is written
    // locally, so REGISTRA stays available for another try.
    EXPECT_EQ(messaggi(), QStringList{MsgErroreRegistrazione + QStringLiteral("3043")});
    EXPECT_EQ(generale(QStringLiteral("20250000002")), QString());
    EXPECT_TRUE(f->ProtoGenerale->text().isEmpty());
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;ANNULLA;REGISTRA"));
    *sostituta = nullptr;

    // 2. Sent again: the server answers with the number it already has; the image server
    //    is down, so the row is left without it.
    test::scriptedUi().reset();
    *immaginiGuaste = true;
    registra(*f);
    const QStringList m = messaggi();
    ASSERT_EQ(m.size(), 3) << m.join(u'|').toStdString();
    EXPECT_TRUE(m.at(0).contains(QStringLiteral("già stato trascritto nel protocollo generale N. 20250020882")));
    EXPECT_EQ(m.at(2), MsgErroreImmagine);
    EXPECT_EQ(f->ProtoGenerale->text(), QStringLiteral("20250020882"));
    // The form shows the number but the local row stays empty. The number is written back after
    // the images, so a row that has one also has its images, and a row without one is offered
    // again.
    EXPECT_EQ(generale(QStringLiteral("20250000002")), QString());
    EXPECT_EQ(immaginiCentrali(QStringLiteral("20250020882")), 0);
    *immaginiGuaste = false;

    // 3. The session read again offers the row; now the local write fails after the
    //    images were copied.
    test::scriptedUi().reset();
    // Closing and reopening the session makes the form read the row from the database again, as an
    // operator would after an interruption, instead of going on from what is on screen.
    f->ELABORATBAR(QStringLiteral("ANNULLA"));
    f->BtnAvvia_Click();
    scegli(*f, QStringLiteral("20250000002"));
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;ANNULLA;REGISTRA"));
    // The program's connection to the local file is released before the trigger is added to that
    // file. The trigger aborts each UPDATE of the emergency table and leaves reading alone, so the
    // session still loads and just the write-back fails.
    core::gDBTabLocal.reset();
    test::execSql(locale, "CREATE TRIGGER blocco BEFORE UPDATE ON Tab_ProtocolloEmergenza BEGIN "
                          "SELECT RAISE(ABORT, 'bloccato'); END");
    registra(*f);
    EXPECT_TRUE(messaggi().contains(MsgErroreAggiornamento)) << messaggi().join(u'|').toStdString();
    // The image is already there although the local write failed, which confirms the order of the
    // two steps.
    EXPECT_EQ(immaginiCentrali(QStringLiteral("20250020882")), 1);
    EXPECT_EQ(generale(QStringLiteral("20250000002")), QString());
    test::execSql(locale, "DROP TRIGGER blocco");

    // 4. Once more: the number written back, the image there once, one registration.
    test::scriptedUi().reset();
    f->ELABORATBAR(QStringLiteral("ANNULLA"));
    f->BtnAvvia_Click();
    scegli(*f, QStringLiteral("20250000002"));
    registra(*f);
    EXPECT_EQ(generale(QStringLiteral("20250000002")), QStringLiteral("20250020882"));
    // The copy has now run twice for the same number and there is still one image, so repeating it
    // adds no duplicate.
    EXPECT_EQ(immaginiCentrali(QStringLiteral("20250020882")), 1);
    EXPECT_EQ(registrazioni(QStringLiteral("0000002")), 1);
    // The highest number is still the one given in step 1: sending the request again used up no
    // further number.
    EXPECT_EQ(leggi("SELECT max(Tab_NumeroProtocollo) FROM Tab_Protocollo"), QStringLiteral("20250020882"));
}

TEST_F(Recupero, NothingIsSentWhenTheChecksOrTheServerClockFail)
{
    auto f = apri();
    f->BtnAvvia_Click();
    struct Caso {
        const char* nome;
        QString corrispondente;
        QString tipo;
        QString guasto;
        QString messaggio;
    };
    // Each case is valid up to the check it aims at, in the order the form makes them: the type is
    // wrong only where the correspondent is good. "3a" must not be taken for 3, and the apostrophe
    // in "X'Y" must end as a type not found, not as an SQL error. The last case makes the clock
    // query fail.
    const Caso casi[] = {
        {"no correspondent", QStringLiteral(" "), QStringLiteral("LET"), {}, MsgMittente},
        {"an identifier with letters after it", QStringLiteral("3a"), QStringLiteral("LET"), {}, MsgMittenteNumero},
        {"a correspondent not in the book", QStringLiteral("999"), QStringLiteral("LET"), {}, MsgMittenteAssente},
        {"no type", QStringLiteral("3"), QString(), {}, MsgTipoDocumento},
        {"a type not in the table", QStringLiteral("3"), QStringLiteral("X'Y"), {}, MsgTipoAssente},
        {"the server clock unreadable", QStringLiteral("3"), QStringLiteral("LET"), QStringLiteral("NOW()"), MsgOrologio},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::scriptedUi().reset();
        *guasto = c.guasto;
        // The session is not reopened between cases: a refused REGISTRA leaves the row loaded and
        // ready for the next values.
        f->txtMDNuovo->setText(c.corrispondente);
        f->CodTipoDoc->setText(c.tipo);
        f->ELABORATBAR(QStringLiteral("REGISTRA"));
        EXPECT_EQ(messaggi(), QStringList{c.messaggio});
        EXPECT_TRUE(richieste->empty());
    }
    guasto->clear();

    // The protocol server that cannot be created.
    test::scriptedUi().reset();
    // No factory is registered under this ProgID, so creating the server fails. All the values are
    // valid by now, so the form gets as far as that step.
    core::gSrvProtocollo.ProgID = QStringLiteral("Nessuno.Server");
    registra(*f);
    EXPECT_TRUE(messaggi().contains(MsgCreazioneOle)) << messaggi().join(u'|').toStdString();
    EXPECT_EQ(generale(QStringLiteral("20250000001")), QString());

    // No registration loaded.
    test::scriptedUi().reset();
    f->ELABORATBAR(QStringLiteral("ANNULLA"));
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{MsgSelezionaProtocollo});
}

TEST_F(Recupero, LookupsKeepTheWholeIdentifierAndLinksGoBothWays)
{
    // The identifier has seven digits so that a lookup which cuts it to a fixed width would be
    // caught. The name shares VERDI with correspondent 3, so the search finds more than one.
    esegui("INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Attivo) VALUES "
           "(1234567, '001', 'VERDI ANNA', 1)");
    auto f = apri();
    f->BtnAvvia_Click();
    // Esc leaves the lookup list, with the focus on it, and the typed text as it was.
    test::digita(f->txtMDNuovo, QStringLiteral("verdi\r"));
    // isHidden reads the widget's own flag, so the result does not depend on the window being on
    // screen.
    ASSERT_FALSE(f->ListDecod->isHidden());
    test::digita(f->ListDecod, QStringLiteral("\x1b"));
    EXPECT_TRUE(f->ListDecod->isHidden());
    // The text was typed in small letters, so the capitals come from the field and not from the
    // choice in the list.
    EXPECT_EQ(f->txtMDNuovo->text(), QStringLiteral("VERDI"));
    test::digita(f->txtMDNuovo, QStringLiteral("\r"));
    ASSERT_FALSE(f->ListDecod->isHidden());
    // The row is found by its text because the order of the list is not what is being tested. This
    // list counts from 0, unlike the registration lists, which count from 1.
    for (int i = 0; i < f->ListDecod->count(); ++i)
        if (f->ListDecod->item(i)->text().contains(QStringLiteral("VERDI ANNA")))
            f->ListDecod->setCurrentRow(i);
    f->ListDecod_DblClick();
    EXPECT_EQ(f->txtMDNuovo->text(), QStringLiteral("1234567"));
    EXPECT_EQ(f->toolbarKeysText(), QStringLiteral("ESCI;ANNULLA;REGISTRA"));
    // An exact code needs no choice from the list: Enter puts it in capitals and fills in the
    // description.
    test::digita(f->CodTipoDoc, QStringLiteral("det\r"));
    EXPECT_EQ(f->CodTipoDoc->text() + QLatin1Char('|') + f->DescTipoDoc->caption(), QStringLiteral("DET|Determinazione"));
    // The handler takes the key by reference and may replace it, hence the int variable. Letters
    // become capitals, while digits and the hyphen pass unchanged.
    for (const auto& [digitato, atteso] : {std::pair{'p', 'P'}, std::pair{'1', '1'}, std::pair{'-', '-'}}) {
        int tasto = digitato;
        f->TxtCodice_KeyPress(tasto);
        EXPECT_EQ(tasto, atteso);
    }

    // Transcribed, then linked to a registration of the demo both ways; removing the link
    // removes both rows and the panel lists no more.
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    // The test stops here if the number differs, because the links inserted next are written for
    // 20250020882.
    ASSERT_EQ(f->ProtoGenerale->text(), QStringLiteral("20250020882")) << messaggi().join(u'|').toStdString();
    // A link is kept as two mirrored rows, one seen from each registration. The panel must still
    // show one line, the other registration's.
    esegui("INSERT INTO Tab_ProtocolliCollegati (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
           "Tab_TipoProtocolloC, Tab_NumeroProtocolloC) VALUES ('001', 'E', '20250020882', 'E', '20250020878'), "
           "('001', 'E', '20250020878', 'E', '20250020882')");
    f->btnTB_Click(0);
    EXPECT_FALSE(f->PicCollegati->isHidden());
    ASSERT_EQ(f->LWCollegati->listItems().count(), 1);
    EXPECT_EQ(f->LWCollegati->listItems().item(1)->subItem(1), QStringLiteral("20250020878"));
    f->LWCollegati->setSelectedItem(f->LWCollegati->listItems().item(1));
    f->LWCollegati_DblClick();
    EXPECT_EQ(f->T1->text(), QStringLiteral("20250020878"));
    test::scriptedUi().reset();
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    f->CmdCancella_Click();
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("CONFERMI LA CANCELLAZIONE DEL collegamento selezionato?")});
    // The literal on the left of IN is compared with both columns, so a row left over in either
    // direction would be counted.
    EXPECT_EQ(leggi("SELECT count(*) FROM Tab_ProtocolliCollegati WHERE '20250020882' IN (Tab_NumeroProtocollo, "
                    "Tab_NumeroProtocolloC)"),
              QStringLiteral("0"));
    EXPECT_EQ(f->LWCollegati->listItems().count(), 0);
    f->CmdEsci_Click();
    EXPECT_TRUE(f->PicCollegati->isHidden());

    // Incoming only / outgoing only buttons.
    test::scriptedUi().reset();
    // The registration on screen is of type E, so the button meant for outgoing ones answers with
    // a message.
    f->btnTB_Click(2);
    EXPECT_EQ(messaggi(), QStringList{MsgSoloUscita});
}

// A picture of the window with a session loaded, for a person to look at. Set
// VELMO_SCREENSHOT_DIR to keep it; otherwise it goes to the test's work folder.
TEST_F(Recupero, PictureOfASessionLoaded)
{
    auto f = apri();
    f->BtnAvvia_Click();
    scegli(*f, QStringLiteral("20250000002"));
    // The second row is transcribed and the third only filled in, so the picture shows a row with
    // its general number beside rows without one.
    registra(*f);
    scegli(*f, QStringLiteral("20250000003"));
    f->txtMDNuovo->setText(QStringLiteral("3"));
    f->CodTipoDoc->setText(QStringLiteral("LET"));
    f->Ctrl_Formale();
    const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
    const QString file = (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QStringLiteral("/frmrecuperaemet.png");
    ASSERT_TRUE(ui::saveScreenshot(*f, file));
    // The test checks that a file was written, not what it looks like.
    EXPECT_GT(QFileInfo(file).size(), 0);
}

} // namespace test_recuperaemet
