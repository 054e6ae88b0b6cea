// The emergency registration form on the local database: the local numbering (first of a
// year, one sequence for both types, the year exhausted), registering only in an
// emergency session, the checks, a rewrite, the toolbar states, the stamp on the serial
// device, the lookup and a transcribed registration shown read-only.
#include "emergenza_fixture.h"

#include "documents/registrazioni.h"
#include "emergency/frmprotocolloeme.h"
#include "emergency/frmricercaemergenza.h"
#include "emergency/protocolloeme.h"
#include "platform/jet/jet.h"
#include "platform/ui/forms/screenshot.h"
#include "support/pseudoterminal.h"

#include <QFileInfo>

using namespace velmo;
using namespace velmo::emergency;

namespace test_protocolloeme {

// Drives the emergency registration form, its search window and the numbering function against a
// fresh local database. The set-up describes an emergency session in the global configuration,
// session and operator records, which the form reads. Tests then act as the user would, passing
// toolbar keys to ELABORATBAR() and calling click handlers. apri() opens the form, compila() fills
// in a new registration, locali() reads back what was written, and messaggi() and statoBarra()
// give what the user was told. A test that changes the session key while a form is open calls
// activate() again.
class ProtocolloEme : public test::EmergenzaFixture {
protected:
    void SetUp() override
    {
        EmergenzaFixture::SetUp();
        using namespace core;
        locale = test::createDatabase(dir.file("tablocal.db"), {"tablocal.sql"});
        // The same file is published three ways: in the TabellaSet row, as a path in gConfig and
        // as the open handle gDBTabLocal. They must agree, or the code under test and locali()
        // could look at different data.
        TabellaSet(1, 0) = QStringLiteral("TABLOCAL");
        TabellaSet(1, 1) = locale;
        gConfig.PathTabLocal = locale;
        ws = jet::Engine::instance().createWorkspace(QStringLiteral("ProvaEmergenza"), QString(), QString());
        gDBTabLocal = ws->openDatabase(locale);
        gSessione.Emergenza = true;
        gOperatore.Ente = QStringLiteral("999");
        gOperatore.Codice = QStringLiteral("EMERG");
        gOperatore.Ufficio = QStringLiteral("EME");
        // The form stores this key without its slashes, as 2025TPC01002, and its first four digits
        // choose the year of the numbering.
        gOperatore.SessioneEmergenza = QStringLiteral("2025/T/PC01/002");
        for (const QString& k : tasti)
            toolbar.addButton(k, k.toLower());
        core::gBarra.Strumenti = &toolbar;
        core::gBarra.Tasti = tasti;
        ui::setToolbarBridge(&core::BarraDelleForm());
        documents::registraFormDocumenti();
    }
    void TearDown() override
    {
        // The database handle is released before the workspace that opened it is closed.
        core::gDBTabLocal.reset();
        ws->close();
        // Without this the emergency flag would stay set for whichever test runs next in the same
        // process.
        core::gSessione = core::DatiSessione{};
        EmergenzaFixture::TearDown();
    }

    // The session caption and the toolbar keys are in place once activate() returns, so a test
    // must set the global records before calling this.
    std::unique_ptr<frmProtocolloEme> apri()
    {
        auto f = ui::makeForm<frmProtocolloEme>();
        f->activate();
        return f;
    }
    // "NUOVO" and a registration that passes the checks.
    static void compila(frmProtocolloEme& f, bool entrata = true)
    {
        f.ELABORATBAR(QStringLiteral("NUOVO"));
        // On a freshly opened form the type is incoming after "NUOVO", so only the outgoing case
        // needs a choice; option 1 is outgoing.
        if (!entrata) {
            f.OptTipoProtocollo(1)->setValue(true);
            f.OptTipoProtocollo_Click(1);
        }
        f.CodTipoDoc->setText(QStringLiteral("LETTERA"));
        f.CodiceMitDest->setText(QStringLiteral("ROSSI MARIO"));
        // The apostrophe is deliberate test data: the subject has to reach the database as text
        // and not end an SQL literal.
        f.Oggetto->setText(QStringLiteral("RICHIESTA D'ACCESSO"));
        f.DestMultipli->setText(QStringLiteral("UFFICIO PROTOCOLLO"));
    }
    QString locali(const QString& sql) { return test::querySql(locale, sql); }
    QStringList abilitati() const
    {
        QStringList out;
        for (ui::ToolbarButton* b : toolbar.buttons())
            if (b->isEnabled())
                out << b->key();
        return out;
    }

    QString locale;
    // Kept as a member because gDBTabLocal is opened from it and TearDown() has to close it.
    jet::WorkspacePtr ws;
    const QStringList tasti = {"ESCI", "NUOVO", "REGISTRA", "AGGIORNA", "ANNULLA", "CANCELLA",
                               "CERCA", "ORDINAC", "ORDINAD", "PRIMO", "ULTIMO", "FILTRA",
                               "STAMPA", "PRECEDENTE", "SUCCESSIVO", "ETICHETTA"};
    ui::Toolbar toolbar{QStringLiteral("TbarMdi")};
};

// Saves three registrations from one form. The first two, incoming and outgoing, take 1 and 2; the
// third takes 3 although both its date and a row already in the table belong to another year.
TEST_F(ProtocolloEme, NumbersRunFromTheFirstOfTheSessionYearAcrossBothTypes)
{
    auto f = apri();
    EXPECT_EQ(f->LabelSessione->caption(), QStringLiteral("--  SESSIONE DI EMERGENZA:  2025/T/PC01/002  --"));
    EXPECT_EQ(core::gBarra.TastiAttivi, QStringLiteral("ESCI;NUOVO;CERCA"));
    compila(*f);
    // A registration being typed cannot be left through "NUOVO" or "CERCA", only saved or
    // cancelled; "NUOVO" returns once it has been saved.
    EXPECT_EQ(core::gBarra.TastiAttivi, QStringLiteral("ESCI;REGISTRA;ANNULLA"));
    EXPECT_EQ(f->DataProtocollo->text(), QStringLiteral("10/06/2025"));
    EXPECT_EQ(f->OraProtocollo->text(), QStringLiteral("09:30:15"));
    EXPECT_EQ(f->StatoProto->caption(), QStringLiteral("A T T I V O"));
    // Differs from the registration time, 09:30:15, so that a swap of the two time columns would
    // show in the row read below.
    f->OraRicezione->setText(QStringLiteral("08:10"));
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    EXPECT_EQ(f->txtNumeroProtocollo->text(), QStringLiteral("20250000001"));
    EXPECT_EQ(core::gBarra.TastiAttivi, QStringLiteral("ESCI;REGISTRA;ANNULLA;NUOVO"));
    // Once a number exists the stamp button, index 2, becomes available and the type can no longer
    // be changed.
    EXPECT_TRUE(f->btnTB(2)->isEnabled());
    EXPECT_FALSE(f->OptTipoProtocollo(0)->isEnabled());
    EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE CONCLUSA CORRETTAMENTE!"));
    // Twelve columns joined into one text, so one comparison covers the row. A null operand would
    // make the whole text null, hence ifnull() on the date. With no sender's number entered, that
    // column holds a single blank and its date is null.
    EXPECT_EQ(locali("SELECT Tab_Ente || '|' || Tab_TipoProtocollo || '|' || Tab_CodiceOpeReg || '|' || "
                     "Tab_UfficioRegistrazione || '|' || Tab_SedeRicezione || '|' || substr(Tab_DataProtocollo, 1, 10) "
                     "|| '|' || Tab_OraProtocollo || '|' || Tab_OraRicezione || '|' || Tab_ChiaveRegistrazione || '|' "
                     "|| Tab_StatoProtocollo || '|' || Tab_ProtDocArrivo || '|' || ifnull(Tab_DataProtDocArrivo, 'NULL') "
                     "FROM Tab_ProtocolloEmergenza"),
              QStringLiteral("999|E|EMERG|EME|SED|2025-06-10|09:30:15|08:10|2025TPC01002|A| |NULL"));

    compila(*f, false);
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_EQ(f->txtNumeroProtocollo->text(), QStringLiteral("20250000002")) << "one sequence for both types";

    // Numbers of another year do not count; the session's year wins over the date's.
    test::execSql(locale, "INSERT INTO Tab_ProtocolloEmergenza (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo) "
                          "VALUES ('999', 'E', '20260000040')");
    compila(*f);
    // With 20260000040 in the table, numbering by this date would give 20260000041. The session
    // key's 2025 must decide instead, giving 20250000003.
    f->DataProtocollo->setText(QStringLiteral("02/01/2026"));
    f->DataRicezione->setText(QStringLiteral("02/01/2026"));
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_EQ(f->txtNumeroProtocollo->text(), QStringLiteral("20250000003"));
}

// Covers two refusals, each of which must leave the table as it was: no number left in the year,
// and a login outside an emergency session.
TEST_F(ProtocolloEme, AnExhaustedYearOrANormalLoginRegistersNothing)
{
    // A number is four digits of year and seven of sequence, so 9999999 is the last one. The row
    // is outgoing while the form saves an incoming one: the limit too is shared by both types.
    test::execSql(locale, "INSERT INTO Tab_ProtocolloEmergenza (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo) "
                          "VALUES ('999', 'U', '20259999999')");
    auto f = apri();
    compila(*f);
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi().front().contains(QStringLiteral("esaurita per l'anno 2025"))) << messaggi().front().toStdString();
    EXPECT_TRUE(f->txtNumeroProtocollo->text().isEmpty());
    // The one row is the one inserted above.
    EXPECT_EQ(locali("SELECT count(*) FROM Tab_ProtocolloEmergenza"), QStringLiteral("1"));
    // The form still treats the entry as new, so what the user typed has not turned into a saved
    // registration.
    EXPECT_TRUE(f->mNuovo);
    EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE"));

    // Clears the messages of the first half, so that the comparison below sees only the refusal of
    // the normal login.
    test::resetScriptedUi();
    core::gSessione.Emergenza = false;
    core::gOperatore.SessioneEmergenza.clear();
    auto normale = apri();
    compila(*normale);
    normale->ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{"La registrazione in emergenza è possibile solo in una sessione di emergenza."});
    EXPECT_EQ(locali("SELECT count(*) FROM Tab_ProtocolloEmergenza"), QStringLiteral("1"));
}

// Two saves in a row give two numbers no row holds, whatever the session's year and the
// date's; an exhausted year refuses both and writes nothing.
TEST_F(ProtocolloEme, TheNumberingRuleTakesTheSessionsYearForTheReadAndTheNumber)
{
    struct Caso {
        const char* nome;
        const char* chiave;
        const char* data;
        const char* presente; // a number already in the table, or nullptr
        QStringList attesi;   // each save's number, or "esaurita"
    };
    // Third case: the key says 2025 and the date 2026, and the highest 2025 number is 41, so the
    // saves give 42 and 43. In the last case the key is empty and the year comes from 02/01/2026.
    const Caso casi[] = {
        {"the session's year is the date's", "2025TPC01002", "10/06/2025", nullptr, {"20250000001", "20250000002"}},
        {"a later date on a clean workstation", "2025TPC01002", "02/01/2026", nullptr, {"20250000001", "20250000002"}},
        {"a later date after the year's numbers", "2025TPC01002", "02/01/2026", "20250000041",
         {"20250000042", "20250000043"}},
        {"numbers of the date's year do not count", "2025TPC01002", "02/01/2026", "20260000007",
         {"20250000001", "20250000002"}},
        {"the exhausted year", "2025TPC01002", "10/06/2025", "20259999999", {"esaurita", "esaurita"}},
        {"no session key: the date's year", "", "02/01/2026", nullptr, {"20260000001", "20260000002"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The database is shared by the cases, so rows of the previous one would shift the numbers
        // expected here.
        test::execSql(locale, "DELETE FROM Tab_ProtocolloEmergenza");
        if (c.presente)
            test::execSql(locale, QStringLiteral("INSERT INTO Tab_ProtocolloEmergenza (Tab_Ente, Tab_TipoProtocollo, "
                                                 "Tab_NumeroProtocollo) VALUES ('999', 'E', '%1')")
                                      .arg(QString::fromLatin1(c.presente)));
        QStringList numeri;
        // Starts null and lives through both saves of a case: registraEmergenza() leaves an open
        // handle in it, which is checked after the loop.
        jet::DatabasePtr condiviso;
        for (int i = 0; i < 2; ++i) {
            DatiEmergenza d;
            d.ente = QStringLiteral("999");
            // The first save is incoming and the second outgoing, so consecutive numbers also
            // prove the single sequence.
            d.tipo = i ? QStringLiteral("U") : QStringLiteral("E");
            d.dataProtocollo = d.dataRicezione = QString::fromLatin1(c.data);
            d.tipologia = d.intestatario = d.oggetto = d.destinatari = QStringLiteral("X");
            d.chiave = QString::fromLatin1(c.chiave);
            d.oggi = vb::Now();
            QString errore;
            const std::optional<QString> n = registraEmergenza(condiviso, locale, d, &errore);
            // An unexpected error enters the list as its own text, so a mismatch prints the
            // reason.
            numeri << (n ? *n : errore.contains(QStringLiteral("esaurita")) ? QStringLiteral("esaurita") : errore);
        }
        EXPECT_EQ(numeri, c.attesi);
        // The row put in beforehand plus the saves that succeeded: 1 + 2 = 3 for the case starting
        // at 41, and 1 + (2 - 2) = 1 for the exhausted year.
        EXPECT_EQ(locali("SELECT count(*) FROM Tab_ProtocolloEmergenza").toInt(),
                  (c.presente ? 1 : 0) + int(c.attesi.size() - c.attesi.count(QStringLiteral("esaurita"))));
        ASSERT_TRUE(condiviso);
        EXPECT_FALSE(condiviso->updatable()) << "the shared handle is left read-only";
        core::GestioneDB(2, condiviso);
    }
}

// "Docum." opens the viewer on the emergency images, and the stamp of a registration of
// an earlier session, loaded from the list, carries that session's key.
TEST_F(ProtocolloEme, DocumentsAndStampOfARegistrationLoadedFromTheList)
{
    // Loads the demonstration registrations, among them the two incoming ones that the search
    // below must list.
    test::execSql(locale, QString::fromUtf8(test::readFile(test::sourceDir() + QStringLiteral("/db/demo/tablocal.sql"))));
    test::PseudoTerminal pty;
    // The pseudo-terminal takes the place of the serial port, so the bytes of the stamp can be
    // read back from its other end.
    core::gConfig.PortaCom = pty.slavePath();
    auto f = apri();
    f->ELABORATBAR(QStringLiteral("CERCA"));
    f->btnAvviaRic_Click();
    ASSERT_EQ(f->LwProtocolli->listItems().count(), 2);
    // List items count from 1. The row is looked for by its number, in sub-item 1, so the test
    // does not depend on the order of the list.
    for (int i = 1; i <= 2; ++i)
        if (f->LwProtocolli->listItems().item(i)->subItem(1) == u"20250000002")
            f->LwProtocolli->setSelectedItem(f->LwProtocolli->listItems().item(i));
    f->LwProtocolli_DblClick();
    ASSERT_EQ(f->txtNumeroProtocollo->text(), QStringLiteral("20250000002"));
    EXPECT_EQ(f->txtReg->text(), QStringLiteral("2025TPC01002")) << "the current session's key stays on the form";
    // Until here the operator's session and the loaded row both carry 002, and the stamp could not
    // show which it used. Moving the operator to 005 tells them apart: the stamp must still say
    // 002.
    core::gOperatore.SessioneEmergenza = QStringLiteral("2025/T/PC01/005");
    f->activate();
    f->btnTB_Click(2);
    // The sequence is the last seven digits of 20250000002, and the date is that of the
    // registration, not the current day.
    EXPECT_EQ(pty.readUntil("\r"), QByteArray("PROT. Emergenza N. 2025/T/PC01/002/0000002 DEL 09/06/2025\r"));

    // The image server answers an empty image: the viewer stays open without one.
    auto letture = std::make_shared<QStringList>();
    const QString progId = QStringLiteral("Test.ImmaginiEmergenza");
    // The list is held by a shared pointer captured by value, so it stays valid in the factory and
    // in the objects it makes.
    automation::ScopedFactory immagini{progId, [letture] {
        // Keeps the text of the second parameter, which holds the filter of the read, and answers
        // with an image of no bytes.
        return std::make_shared<automation::FunctionObject>([letture](const Variant&, Variant& parametri) {
            *letture << parametri.at(parametri.lbound() + 1).text();
            return Variant::list({Variant::integer(0), QString(), Variant::bytes(QByteArray()), QStringLiteral("0")});
        });
    }};
    core::gSrvImmagini = {nullptr, progId};
    bool emergenza = false;
    QString caption;
    // Has to be queued before the click that opens the viewer. The values are copied out of the
    // callback because the window need not exist any more when they are checked.
    test::scriptedUi().queueModal([&](QWidget& w) {
        auto* visore = qobject_cast<ui::Form*>(&w);
        ASSERT_TRUE(visore);
        // The viewer is handled only as a ui::Form, so its member is read by name.
        emergenza = visore->member("RegistrazioneEmergenza").toBool();
        caption = visore->caption();
    });
    f->btnTB_Click(1);
    // Empties the record before the local factory goes out of scope.
    core::gSrvImmagini = {};
    EXPECT_TRUE(emergenza) << "the viewer's own member";
    ASSERT_EQ(letture->size(), 1);
    EXPECT_TRUE(letture->front().contains(QStringLiteral("Tipo_protocollo='E' AND Prot_Numero='20250000002'")))
        << letture->front().toStdString();
    EXPECT_EQ(caption, QStringLiteral("Visualizza i Documenti Scannerizzati collegati al Protocollo 20250000002/E"));
}

// One attempt to save must gather the faults into a single message, in a fixed order, and write no
// row.
TEST_F(ProtocolloEme, EveryFaultIsListedAndATooLongTextIsNamed)
{
    auto f = apri();
    f->ELABORATBAR(QStringLiteral("NUOVO"));
    // The day after the current date, 10/06/2025, so the date is real but lies in the future.
    f->DataRicezione->setText(QStringLiteral("11/06/2025"));
    f->OraRicezione->setText(QStringLiteral("25:00"));
    // A date for the sender's document without its number, which is what calls for the line asking
    // for the number.
    f->Text2->setText(QStringLiteral("01/06/2025"));
    // Twenty characters over the limit of 180 named in the last line of the message.
    f->Annotazioni->setText(QString(200, u'x'));
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{"ATTENZIONE \r\n"
                                      "L'ORA di Ricezione del documento deve essere valida e significativa\r\n"
                                      "La DATA RICEZIONE deve essere valida e significativa\r\n"
                                      "IL Mittente/Destinatario deve essere valido e significativo\r\n"
                                      "IL Tipo Documento deve essere valido e significativo\r\n"
                                      "L' Oggetto deve essere valido e significativo\r\n"
                                      "Specificare il Numero di Protocollo interno del Documento in arrivo\r\n"
                                      "Specificare i destinatari del documento\r\n"
                                      "Il campo Note supera i 180 caratteri consentiti\r\n"});
    EXPECT_EQ(locali("SELECT count(*) FROM Tab_ProtocolloEmergenza"), QStringLiteral("0"));
}

// Saving again without "NUOVO" in between must update the same row. The session changes from 002
// to 003 meanwhile, and the row must keep the key it was first registered with.
TEST_F(ProtocolloEme, ARewriteWritesEveryFieldButTheSessionKey)
{
    auto f = apri();
    compila(*f);
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    ASSERT_EQ(f->txtNumeroProtocollo->text(), QStringLiteral("20250000001"));
    core::gOperatore.SessioneEmergenza = QStringLiteral("2025/T/PC01/003");
    // Lets the open form take in the new session, so that the key kept in the row is not merely
    // one the form had not refreshed.
    f->activate();
    f->OraRicezione->setText(QStringLiteral("07:45"));
    f->Oggetto->setText(QStringLiteral("RICHIESTA CORRETTA"));
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    // The count of 1 shows an update and not a second insertion; with a single row, the plain
    // columns beside count(*) can come only from it.
    EXPECT_EQ(locali("SELECT count(*) || '|' || Tab_Oggetto || '|' || Tab_OraRicezione || '|' || "
                     "Tab_ChiaveRegistrazione FROM Tab_ProtocolloEmergenza"),
              QStringLiteral("1|RICHIESTA CORRETTA|07:45|2025TPC01002"));
}

// Checks the stamp twice: as sent to the device after a save, and as composed by
// testoSegnaturaEmergenza() from given values.
TEST_F(ProtocolloEme, TheStampCarriesTheSessionKeyAndTheSequence)
{
    test::PseudoTerminal pty;
    core::gConfig.PortaCom = pty.slavePath();
    auto f = apri();
    compila(*f);
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    f->btnTB_Click(2);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    EXPECT_EQ(pty.readUntil("\r"), QByteArray("PROT. Emergenza N. 2025/T/PC01/002/0000001 DEL 10/06/2025\r"));
    // The stored key has no slashes, so it is cut by position: 2004, T, AB12, 007. The number
    // loses its year, 20040000001 becoming 0000001, and the closing carriage return is part of the
    // text.
    EXPECT_EQ(testoSegnaturaEmergenza(QStringLiteral("2004TAB12007"), QStringLiteral("20040000001"),
                                      QStringLiteral("12/03/2004")),
              QStringLiteral("PROT. Emergenza N. 2004/T/AB12/007/0000001 DEL 12/03/2004\r"));
}

// Searches three registrations saved from the form, then loads one already transcribed and one
// not, to compare the states of the form.
TEST_F(ProtocolloEme, TheLookupFindsTheOperatorsRegistrationsAndATranscribedOneIsReadOnly)
{
    auto f = apri();
    // Gives numbers 1 and 2 to incoming registrations and 3 to an outgoing one.
    for (bool entrata : {true, true, false}) {
        compila(*f, entrata);
        f->ELABORATBAR(QStringLiteral("REGISTRA"));
    }
    // A general number is what marks a registration as transcribed. The new correspondent makes
    // number 2 the only match for the search by name.
    test::execSql(locale, "UPDATE Tab_ProtocolloEmergenza SET Tab_ProtocolloGenerale = '20250020900', "
                          "Tab_Intestatario = 'BIANCHI ANNA' WHERE Tab_NumeroProtocollo = '20250000002'");
    // After a save the toolbar does not offer "CERCA"; cancelling brings the form back to the
    // state that does.
    f->ELABORATBAR(QStringLiteral("ANNULLA"));
    EXPECT_EQ(core::gBarra.TastiAttivi, QStringLiteral("ESCI;NUOVO;CERCA"));
    f->ELABORATBAR(QStringLiteral("CERCA"));
    EXPECT_EQ(core::gBarra.TastiAttivi, QStringLiteral("ESCI;ANNULLA"));
    EXPECT_FALSE(f->PicRicerca->isHidden());
    f->btnAvviaRic_Click();
    ASSERT_EQ(f->LwProtocolli->listItems().count(), 2) << "incoming only";
    // The quote is looked for literally and matches nothing. Without it, the lower-case "bianchi"
    // finds "BIANCHI ANNA", so case does not count.
    f->R_MitDest->setText(QStringLiteral(" bianchi' "));
    f->btnAvviaRic_Click();
    EXPECT_EQ(f->LwProtocolli->listItems().count(), 0) << "a quote is only a character";
    f->R_MitDest->setText(QStringLiteral("bianchi"));
    f->btnAvviaRic_Click();
    ASSERT_EQ(f->LwProtocolli->listItems().count(), 1);
    EXPECT_EQ(f->LwProtocolli->listItems().item(1)->subItem(1), QStringLiteral("20250000002"));
    f->LwProtocolli->setSelectedItem(f->LwProtocolli->listItems().item(1));
    f->LwProtocolli_DblClick();
    EXPECT_TRUE(f->PicRicerca->isHidden());
    EXPECT_EQ(f->ProtoGenerale->text(), QStringLiteral("20250020900"));
    EXPECT_EQ(f->CodiceMitDest->text(), QStringLiteral("BIANCHI ANNA"));
    EXPECT_FALSE(f->PicCampi->isEnabled()) << "transcribed: read-only";
    EXPECT_FALSE(core::gBarra.TastiAttivi.contains(QStringLiteral("REGISTRA")));

    f->TipoProt(1)->setValue(true);
    f->ELABORATBAR(QStringLiteral("ANNULLA"));
    f->ELABORATBAR(QStringLiteral("CERCA"));
    f->TipoProt(1)->setValue(true);
    // The registrations are dated 10/06/2025: a start one day later excludes the outgoing one,
    // while a start on the same day includes it, so the first day belongs to the period.
    f->R_DataInizio->setText(QStringLiteral("11/06/2025"));
    f->btnAvviaRic_Click();
    EXPECT_EQ(f->LwProtocolli->listItems().count(), 0) << "after the period";
    f->R_DataInizio->setText(QStringLiteral("10/06/2025"));
    f->btnAvviaRic_Click();
    ASSERT_EQ(f->LwProtocolli->listItems().count(), 1);
    f->LwProtocolli->setSelectedItem(f->LwProtocolli->listItems().item(1));
    f->LwProtocolli_DblClick();
    // The transcribed registration had disabled these fields; loading one that is still open must
    // enable them again on the same form.
    EXPECT_TRUE(f->PicCampi->isEnabled());
    EXPECT_EQ(core::gBarra.TastiAttivi, QStringLiteral("ESCI;REGISTRA;ANNULLA;NUOVO"));
    EXPECT_EQ(f->LabelMittente->caption(), QStringLiteral("Destinatario"));
}

// Runs the separate search window over the demonstration registrations: default period,
// combinations of filters, refused input, display of a chosen row and clearing.
TEST_F(ProtocolloEme, TheSearchOfEmergencyRegistrationsFiltersAndShowsOne)
{
    test::execSql(locale, QString::fromUtf8(test::readFile(test::sourceDir() + QStringLiteral("/db/demo/tablocal.sql"))));
    auto f = ui::makeForm<frmRicercaEmergenza>();
    f->activate();
    EXPECT_EQ(f->caption(), QStringLiteral("Ricerca Protocolli in Emergenza"));
    // The period proposed on opening is the thirty days up to the current date: 10/06/2025 less 30
    // days is 11/05/2025.
    EXPECT_EQ(f->Text1->text(), QStringLiteral("11/05/2025"));
    EXPECT_EQ(f->Text2->text(), QStringLiteral("10/06/2025"));
    // Collects the numbers in the order of the list, so the comparisons below check the order as
    // well as the content.
    const auto numeri = [&] {
        QStringList out;
        for (int i = 1; i <= f->LwProtocolli->listItems().count(); ++i)
            out << f->LwProtocolli->listItems().item(i)->subItem(1);
        return out;
    };
    // An empty text sets no limit for that field; tipo is the index of the option, 0 for incoming
    // and 1 for outgoing.
    struct Caso {
        const char* dal;
        const char* al;
        const char* oggetto;
        const char* corrispondente;
        int tipo;
        QStringList attesi;
    };
    // A start of 10/06 and an end of 08/06 both leave nothing, which places the two incoming
    // registrations on 09/06. The last case passes a lone apostrophe after a letter, which must
    // give an empty list and no error.
    const Caso casi[] = {
        {"", "", "", "", 0, {"20250000001", "20250000002"}},
        {"", "", "", "", 1, {"20250000003"}},
        {"10/06/2025", "", "", "", 0, {}},
        {"", "08/06/2025", "", "", 0, {}},
        {"", "", "fattura", "", 0, {"20250000002"}},
        {"", "", "", "rossi", 0, {"20250000001"}},
        {"", "", "d'", "", 0, {}},
    };
    for (const Caso& c : casi) {
        f->Text1->setText(QString::fromLatin1(c.dal));
        f->Text2->setText(QString::fromLatin1(c.al));
        f->Text3->setText(QString::fromLatin1(c.oggetto));
        f->Text4->setText(QString::fromLatin1(c.corrispondente));
        f->OptTipoProtocollo(c.tipo)->setValue(true);
        f->Command1_Click();
        EXPECT_EQ(numeri(), c.attesi) << c.dal << c.al << c.oggetto << c.corrispondente;
    }
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();

    // An end one day before the start must be refused with a message, not answered with an empty
    // list.
    f->Text1->setText(QStringLiteral("10/06/2025"));
    f->Text2->setText(QStringLiteral("09/06/2025"));
    f->Command1_Click();
    EXPECT_EQ(messaggi(), QStringList{"La data finale non può essere minore della data iniziale"});
    // A text no column can hold is refused by its field before any read.
    f->Text1->clear();
    f->Text2->clear();
    // A QString can carry a zero character, so it does reach the field and has to be refused
    // there.
    f->Text3->setText(QStringLiteral("fattura") + QChar(0));
    f->Command1_Click();
    // Only the last message is compared, because the one about the dates is still in the list.
    EXPECT_EQ(messaggi().last(), QStringLiteral("Il campo Aventi per oggetto contiene un carattere nullo (NUL), che non si può cercare"));

    // The refused text is still in its field and would stop this search too, so the filters are
    // emptied first.
    f->Text1->clear();
    f->Text2->clear();
    f->Text3->clear();
    f->OptTipoProtocollo(0)->setValue(true);
    f->Command1_Click();
    ASSERT_EQ(f->LwProtocolli->listItems().count(), 2);
    // The order seen in the first case makes item 1 number 20250000001.
    f->LwProtocolli->setSelectedItem(f->LwProtocolli->listItems().item(1));
    // A single click is enough here to show the registration and tick its row, whereas the
    // registration form loads one on a double click.
    f->LwProtocolli_Click();
    EXPECT_EQ(f->txtNumeroProtocollo->text(), QStringLiteral("20250000001"));
    EXPECT_EQ(f->ProtoGenerale->text(), QStringLiteral("20250020890"));
    EXPECT_EQ(f->DestMultipli->text(), QStringLiteral("ARCHIVIO SANITARIO"));
    EXPECT_TRUE(f->LwProtocolli->listItems().item(1)->checked());

    // Cancelling must empty the filters and the list and leave the type on incoming.
    f->ELABORATBAR(QStringLiteral("ANNULLA"));
    EXPECT_TRUE(f->Text1->text().isEmpty());
    EXPECT_EQ(f->LwProtocolli->listItems().count(), 0);
    EXPECT_TRUE(f->OptTipoProtocollo(0)->value());
}

// Pictures of the form registering, registered, searching and of the search window, for
// a person to look at (VELMO_SCREENSHOT_DIR keeps them).
TEST_F(ProtocolloEme, Pictures)
{
    // Saves into the directory named by the environment variable, or into the test's own directory
    // when it is unset or empty. A failed ASSERT_TRUE leaves only this lambda, so the remaining
    // pictures are still attempted.
    const auto salva = [&](QWidget& w, const char* nome) {
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        const QString file = (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/')
            + QString::fromLatin1(nome);
        ASSERT_TRUE(ui::saveScreenshot(w, file));
        EXPECT_GT(QFileInfo(file).size(), 0);
    };
    // The demonstration rows give the two search pictures something to list.
    test::execSql(locale, QString::fromUtf8(test::readFile(test::sourceDir() + QStringLiteral("/db/demo/tablocal.sql"))));
    auto f = apri();
    compila(*f);
    salva(*f, "frmprotocolloeme_nuovo.png");
    f->ELABORATBAR(QStringLiteral("REGISTRA"));
    salva(*f, "frmprotocolloeme_registrato.png");
    // As in the lookup test, "CERCA" follows "ANNULLA" because a saved registration does not offer
    // it.
    f->ELABORATBAR(QStringLiteral("ANNULLA"));
    f->ELABORATBAR(QStringLiteral("CERCA"));
    f->btnAvviaRic_Click();
    salva(*f, "frmprotocolloeme_ricerca.png");
    auto r = ui::makeForm<frmRicercaEmergenza>();
    r->activate();
    // With the start date emptied the search has no lower limit, and the row picked below is the
    // first one listed.
    r->Text1->clear();
    r->Command1_Click();
    r->LwProtocolli->setSelectedItem(r->LwProtocolli->listItems().item(1));
    r->LwProtocolli_Click();
    salva(*r, "frmricercaemergenza.png");
}

} // namespace test_protocolloeme
