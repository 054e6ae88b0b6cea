// The registration form saving through the protocol server stand-in, searching the
// register and keeping a registration's dossiers: a clerk's day end to end, the outcome
// of every kind of reply, the refusals the server makes, the cut result list.
#include "protocollo_fixture.h"

#include "support/serverdb.h"

#include "core/updatetabella.h"
#include "platform/automation/registry.h"
#include "servers/protocollo/serverprotocollo.h"

#include "platform/system/system.h"
#include "platform/ui/forms/screenshot.h"

#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMdiSubWindow>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::registration;

namespace test_frmregistra {

// Fixture that puts a recording layer between the form and the registration server. A test fills
// the form with compila, presses a button, then compares three sides: the messages and status bar
// the clerk sees, the requests collected in richieste, and the rows found in the register.
class Registra : public test::ProtocolloFixture {
protected:
    // The base class sets up first, so the values assigned here are the ones in force when a test
    // opens the form.
    void SetUp() override
    {
        ProtocolloFixture::SetUp();
        // Points the form at the factory registered below under the same identifier. One test
        // later replaces it with an identifier nobody registered, to make the creation of the
        // object fail.
        core::gSrvProtocollo.ProgID = progIdProtocollo;
        core::gSrvProtocollo.Oggetto.reset();
        // The department a new registration gets when a test types none: giornata leaves the field
        // alone and expects PROT back in Tab_SedeRicezione.
        core::gParametri.CodiceDIP = QStringLiteral("PROT");
    }
    void TearDown() override
    {
        // These are globals shared by the whole test program, so the identifier and the object are
        // cleared here and the next test does not inherit them.
        core::gSrvProtocollo = {};
        servers::protocollo::chiudiArchivio();
        ProtocolloFixture::TearDown();
    }

    // A new registration typed into the form after "NUOVO" (dates and time from the clock).
    void compila(FrmProtocollo& f, bool entrata, const QString& mittente, const QString& tipoDoc,
                 const QString& oggetto)
    {
        // Pressed before the fields are filled, because it starts a fresh entry. It also lets a
        // test call compila again on the same form, as the table-driven tests below do for each
        // case.
        premi(f, QStringLiteral("NUOVO"));
        // Index 0 is incoming and index 1 outgoing; they end up as the types E and U in the
        // register and in the result list.
        f.OptTipoProtocollo(entrata ? 0 : 1)->setValue(true);
        f.CodiceMitDest->setText(mittente);
        f.CodTipoDoc->setText(tipoDoc);
        f.Oggetto->setText(oggetto);
    }
    // The texts shown since the scripted user interface was last reset. Tests compare the whole
    // list, so one that has already provoked a message calls resetScriptedUi before the step it
    // wants to judge.
    QStringList messaggi() const { return test::scriptedUi().messageTexts(); }
    // A register's value read where the register is: the file, or the server's database.
    QString qui(const QString& sql) const { return server ? server->query(sql) : leggi(sql); }
    // A clerk's day: register incoming and outgoing, search, open, change and save again.
    void giornata();
    // Null for the tests on the file and set by RegistraSuServer::SetUp. Its presence is what
    // makes qui read from the server instead of the file.
    std::unique_ptr<test::ServerDatabase> server;
    QString statoBarra() const { return status.panel(QStringLiteral("messaggio"))->text(); }

    // Members are initialised in the order they are declared, and the initialiser of
    // serverProtocollo uses this identifier and both shared pointers. The three must therefore
    // stay above it.
    const QString progIdProtocollo = QStringLiteral("Test.ProtocolloRegistrazione");
    // Every request of code 10, and a reply that replaces the stand-in's when set.
    std::shared_ptr<std::vector<Variant>> richieste = std::make_shared<std::vector<Variant>>();
    // Shared with the factory's lambda, which copies the pointer and not the function, so a reply
    // assigned in the middle of a test takes effect at the next call. While the function is empty
    // the real server answers.
    std::shared_ptr<std::function<Variant()>> sostituta = std::make_shared<std::function<Variant()>>();
    automation::ScopedFactory serverProtocollo{progIdProtocollo, [r = richieste, s = sostituta] {
        // A new real server is made whenever the factory runs, so nothing kept inside the object
        // passes from one created object to the next.
        auto reale = std::make_shared<servers::protocollo::ServerProtocollo>();
        // The wrapper looks at a call before passing it on. The parameters arrive by reference and
        // go to Elabora as the same variable, so they are recorded before the server can work on
        // them.
        return std::make_shared<automation::FunctionObject>([r, s, reale](const Variant& codice, Variant& parametri) {
            // Recording comes before the choice of the reply, so a save is counted even when its
            // answer is replaced. Other operation codes pass through without being recorded.
            if (codice.toInt32() == OP_REGISTRA_PROTOCOLLO)
                r->push_back(parametri);
            // A replacement answers whatever the operation code is, not just a registration, so a
            // test should set it right before the step that needs it and empty it afterwards.
            if (*s)
                return (*s)();
            return reale->Elabora(codice, parametri);
        });
    }};
};

// The central register on the PostgreSQL server instead of the file: the same forms and
// stand-in servers, the set "PROTOCOLLO" naming the server's database.
class RegistraSuServer : public Registra {
protected:
    void SetUp() override
    {
        Registra::SetUp();
        // Built from schema and righeDiProva, so the expected numbers can be the same as on the
        // file.
        server = std::make_unique<test::ServerDatabase>(schema, righeDiProva());
        // The table set and the configured path have to name the same database. Otherwise the form
        // and the server could work on two different registers.
        core::TabellaSet(0, 1) = server->connection();
        core::gConfig.PathProtocollo = server->connection();
    }
    // The reverse of SetUp: the database goes last, so it still exists while the base class closes
    // the register and tears down the rest.
    void TearDown() override
    {
        Registra::TearDown();
        server.reset();
    }
};

TEST_F(Registra, AClerksDayRegisterSearchOpenChangeAndSaveAgain)
{
    giornata();
}

// The expectations are those of the file-based test, down to the numbers 20250020882 and
// 20250020883; just the place where qui reads the rows differs.
TEST_F(RegistraSuServer, AClerksDayOnTheServersCentralRegister)
{
    giornata();
}

// A failed ASSERT leaves this function, not the test that called it. That is enough here because
// neither caller does anything after the call.
void Registra::giornata()
{
    FrmProtocollo& f = apri();
    compila(f, true, QStringLiteral("2"), QStringLiteral("FAT"), QStringLiteral("FATTURA N. 200 DI GIUGNO"));
    // With this box checked the save is also expected to leave one row for the subject in
    // Tab_OggettiRicorrenti, which is counted further down.
    f.Check2->setValue(ui::CheckBox::Checked);
    premi(f, QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    // Read from the form after the save, since the number is assigned by the server and not typed.
    // Later steps use it to find the row.
    const QString entrata = f.txtNumeroProtocollo->text();
    // The number is the year followed by seven digits: 2025 and 0020882, one more than the
    // 20250020881 already in the test data.
    EXPECT_EQ(entrata, QStringLiteral("20250020882")) << "next number of the area's 2025 sequence";
    EXPECT_EQ(f.DataProtocollo->text(), QStringLiteral("10/06/2025"));
    EXPECT_EQ(f.StatoProto->caption(), StatoAttivo);
    EXPECT_EQ(f.UltimoProtocollo, entrata);
    EXPECT_FALSE(f.InInserimento);
    EXPECT_TRUE(f.Modificabile);
    EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE CONCLUSA CORRETTAMENTE!"));
    // The notice shown while the form waits for the server can still be read after the call, so
    // its text and title can be checked here.
    EXPECT_EQ(automation::pendingNotice().text, QStringLiteral("Attendere.Scrittura su remoto in corso"));
    EXPECT_EQ(automation::pendingNotice().title, QStringLiteral("OLE - Protocollo Documenti"));
    EXPECT_TRUE(abilitati().contains(QStringLiteral("REGISTRA")));
    // After a save the tags hold the values just registered: code and description joined by a bar
    // for the correspondent, the plain text for the subject.
    EXPECT_EQ(f.CodiceMitDest->tag(), QStringLiteral("2|") + f.DescMitDest->caption());
    EXPECT_EQ(f.Oggetto->tag(), QStringLiteral("FATTURA N. 200 DI GIUGNO"));
    // The columns are joined into one text so a single comparison covers them. In SQL a null in
    // one of them would make the whole result null, so this also proves that none of the five is
    // missing.
    EXPECT_EQ(qui("SELECT Tab_Oggetto || '|' || Tab_CodiceOpeReg || '|' || Tab_StatoProtocollo || '|' || "
                    "Tab_SedeRicezione || '|' || Tab_Intestatario FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '"
                    + entrata + "'"),
              QStringLiteral("FATTURA N. 200 DI GIUGNO|OPER9|A|PROT|2"));
    EXPECT_EQ(qui("SELECT COUNT(*) FROM Tab_OggettiRicorrenti WHERE Tab_OggettoR = 'FATTURA N. 200 DI GIUGNO'"),
              QStringLiteral("1"));

    compila(f, false, QStringLiteral("1"), QStringLiteral("LET"), QStringLiteral("RISPOSTA ALLA FATTURA N. 200"));
    premi(f, QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    const QString uscita = f.txtNumeroProtocollo->text();
    EXPECT_EQ(uscita, QStringLiteral("20250020883")) << "one sequence for incoming and outgoing";
    // One request per save: the incoming one at index 0, the outgoing one at index 1.
    ASSERT_EQ(richieste->size(), 2u);
    // The first element of a request tells a new registration, A, from the rewriting of an
    // existing one, R, which is checked after the second save below.
    EXPECT_EQ(richieste->at(1).at(0).text(), QStringLiteral("A"));
    EXPECT_EQ(richieste->at(1).at(6).text(), QStringLiteral("SI")) << "the operator works in the registry";

    // The search proposes the last week: both are there, newest first.
    premi(f, QStringLiteral("CERCA"));
    f.btnAvviaRic_Click();
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    // A lower bound and not an exact count, because registrations of the test data may fall in the
    // same week.
    ASSERT_GE(f.LwProtocolli->listItems().count(), 2);
    EXPECT_EQ(riga(*f.LwProtocolli, 1),
              QStringLiteral("U|20250020883|10/06/2025|RISPOSTA ALLA FATTURA N. 200|COMUNE DI VALDORIA"));
    // Thirteen characters are the type, the bar and the eleven digits of the number, which is
    // enough to recognise the row.
    EXPECT_EQ(riga(*f.LwProtocolli, 2).left(13), QStringLiteral("E|20250020882"));
    EXPECT_EQ(f.Label15->caption(),
              QStringLiteral("Sono stati trovati N. %1 Protocolli ").arg(f.LwProtocolli->listItems().count()));
    // No row has been opened yet. List rows count from 1, so 0 is free to mean none.
    EXPECT_EQ(f.IndiceLista, 0);

    // Open the incoming one, change its subject, save it again.
    f.LwProtocolli->setSelectedItem(f.LwProtocolli->listItems().item(2));
    f.LwProtocolli_DblClick();
    ASSERT_EQ(f.txtNumeroProtocollo->text(), entrata);
    EXPECT_EQ(f.IndiceLista, 2);
    f.Oggetto->setText(QStringLiteral("FATTURA N. 200 DI GIUGNO - SECONDA COPIA"));
    premi(f, QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    EXPECT_EQ(richieste->back().at(0).text(), QStringLiteral("R"));
    // The condition that picks the row to rewrite is made of entity, type and number, so the type
    // belongs to the key together with the number.
    EXPECT_EQ(richieste->back().at(1).text(),
              QStringLiteral("Tab_Ente='001' and Tab_TipoProtocollo='E' and Tab_NumeroProtocollo='20250020882'"));
    EXPECT_EQ(qui("SELECT Tab_Oggetto FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '" + entrata + "'"),
              QStringLiteral("FATTURA N. 200 DI GIUGNO - SECONDA COPIA"));
    // A second row under the same number would mean that the save had added a registration instead
    // of rewriting it.
    EXPECT_EQ(qui("SELECT COUNT(*) FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '" + entrata + "'"),
              QStringLiteral("1"));
    EXPECT_EQ(f.txtNumeroProtocollo->text(), entrata);
    EXPECT_TRUE(abilitati().contains(QStringLiteral("PRECEDENTE"))) << "opened from the list";
    EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE CONCLUSA CORRETTAMENTE!"));
}

// The clock moves between starting the entry and saving it, so the time first proposed by the form
// and the time stored by the register differ and cannot be mistaken for each other.
TEST_F(Registra, TheSavedRegistrationShowsTheDateAndTimeTheRegisterStored)
{
    FrmProtocollo& f = apri();
    clock::pin(QDateTime(QDate(2025, 6, 10), QTime(17, 40, 49)));
    compila(f, true, QStringLiteral("2"), QStringLiteral("FAT"), QStringLiteral("FATTURA N. 201"));
    EXPECT_EQ(f.OraProtocollo->text(), QStringLiteral("17:40:49"));
    // Two minutes and four seconds after the entry was started: 17:40:49 is still on the screen,
    // while the save must store 17:42:53.
    clock::pin(QDateTime(QDate(2025, 6, 10), QTime(17, 42, 53)));
    premi(f, QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    const QString numero = f.txtNumeroProtocollo->text();
    EXPECT_EQ(leggi("SELECT Tab_OraProtocollo FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '" + numero + "'"),
              QStringLiteral("17:42:53"));
    // The form has to take over the stored time after the save; keeping the proposed 17:40:49
    // would show something the register does not contain.
    EXPECT_EQ(f.OraProtocollo->text(), QStringLiteral("17:42:53"));
    EXPECT_EQ(f.DataProtocollo->text(), QStringLiteral("10/06/2025"));
}

TEST_F(Registra, ASaveRefusedByItsChecksLeavesNoEarlierSuccessInTheStatusBar)
{
    FrmProtocollo& f = apri();
    compila(f, true, QStringLiteral("2"), QStringLiteral("FAT"), QStringLiteral("FATTURA N. 202"));
    premi(f, QStringLiteral("REGISTRA"));
    // A precondition of the test: the success text must really be there, or its absence later
    // would prove nothing.
    ASSERT_EQ(statoBarra(), QStringLiteral("OPERAZIONE CONCLUSA CORRETTAMENTE!"));
    // An empty subject is refused by the form's own checks, so the second save ends before the
    // server is called and the request count stays at one.
    f.Oggetto->setText(QString());
    premi(f, QStringLiteral("REGISTRA"));
    ASSERT_FALSE(messaggi().isEmpty());
    EXPECT_FALSE(statoBarra().contains(QStringLiteral("CORRETTAMENTE")));
    EXPECT_EQ(richieste->size(), 1u);
}

TEST_F(Registra, PicturesOfTheFormOpenedTwiceInTheWorkAreaAndOfASaveDialog)
{
    // The work area of the main window maximised on a 1366x768 screen (menu, toolbar and
    // status bar take the rest); VELMO_SCREENSHOT_DIR keeps the pictures.
    const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
    // Without the variable the pictures go to the fixture's own folder, so the test still
    // exercises the saving.
    const QString cartella = env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env);
    area.resize(1366, 650);
    area.show();
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(host.showChild(ui::createForm(registration::NomeFrmProtocollo)));
    // Lets the pending show and layout events run, so the windows have their final geometry before
    // it is measured.
    QCoreApplication::processEvents();
    // In Qt the bottom of a rectangle is its last row of pixels, top plus height minus one. In a
    // viewport 600 high the lowest row is therefore 599, hence the minus one.
    for (QMdiSubWindow* s : area.subWindowList())
        EXPECT_LE(s->geometry().bottom(), area.viewport()->height() - 1);
    ASSERT_TRUE(ui::saveScreenshot(area, cartella + QStringLiteral("/protocollo_due_volte.png")));

    // The standard buttons and labels of the file dialog come from Qt's own translation. It is
    // installed for this picture and removed at the end, so later tests see the untranslated texts
    // again.
    QTranslator italiano;
    ASSERT_TRUE(italiano.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qt"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&italiano);
    {
        // The inner block destroys the dialog before the translator is removed.
        QFileDialog d(nullptr, QString(), velmo::system::documentsFolder(), QStringLiteral("Excel (*.xlsx)"));
        // A native dialog is drawn by the platform, so neither the translator nor the screenshot
        // of the widget would reach its contents.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.resize(760, 460);
        d.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(ui::saveScreenshot(d, cartella + QStringLiteral("/dialogo_salva.png")));
    }
    QCoreApplication::removeTranslator(&italiano);
}

TEST_F(Registra, TypedQuotesAndStatementFragmentsAreStoredAndFoundAsTyped)
{
    // The quote and the bracket would end a text literal if the subject were pasted into a
    // statement, and the rest would then run as SQL. The brackets, the hash and the asterisk are
    // wildcard characters in some pattern dialects, which matters for the search below.
    const QString oggetto = QStringLiteral("L'ISTANZA'); DELETE FROM Tab_Protocollo; -- [1] #2 *");
    const QString note = QStringLiteral("x' OR '1'='1");
    const QString riferimento = QStringLiteral("12/A'B");
    FrmProtocollo& f = apri();
    compila(f, true, QStringLiteral("3"), QStringLiteral("LET"), oggetto);
    f.Annotazioni->setText(note);
    f.Text1->setText(riferimento);
    f.Text2->setText(QStringLiteral("09/06/2025"));
    premi(f, QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    const QString numero = f.txtNumeroProtocollo->text();
    EXPECT_EQ(leggi("SELECT Tab_Oggetto FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '" + numero + "'"), oggetto);
    EXPECT_EQ(leggi("SELECT Tab_Annotazioni FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '" + numero + "'"), note);
    // The sender's reference is stored with a blank after it, so the expected value carries one
    // too.
    EXPECT_EQ(leggi("SELECT Tab_ProtDocArrivo FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '" + numero + "'"),
              riferimento + QLatin1Char(' '));
    // Had the typed DELETE been executed the table would be empty. The same count is taken again
    // after the search, because the criteria go through a statement of their own.
    EXPECT_EQ(leggi("SELECT COUNT(*) FROM Tab_Protocollo"), QStringLiteral("8"));

    premi(f, QStringLiteral("CERCA"));
    // Both criteria are pieces from inside the stored values, so the search has to match parts of
    // a text. A bracket read as a pattern would look for the character 1 instead of the text [1]
    // and miss the row.
    f.TxtOggetto->setText(QStringLiteral("'); DELETE FROM Tab_Protocollo; -- [1] #2"));
    f.TxtProtM->setText(QStringLiteral("A'B"));
    f.btnAvviaRic_Click();
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    // Exactly one row: a quote that broke out of the condition could just as well have returned
    // the whole register.
    ASSERT_EQ(f.LwProtocolli->listItems().count(), 1);
    EXPECT_EQ(f.LwProtocolli->listItems().item(1)->subItem(1), numero);
    EXPECT_EQ(leggi("SELECT COUNT(*) FROM Tab_Protocollo"), QStringLiteral("8"));
}

// Each case starts from a complete, valid form and breaks one thing, so the single message and the
// focus can be traced to that one check.
TEST_F(Registra, EveryCheckStopsTheSaveWithItsMessageAndFocus)
{
    // The closed department has an open office, and the closed office belongs to AMM, which the
    // valid form uses. Each of the two cases can thus fail for one reason.
    esegui("INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione, Dipa_Chiuso) "
           "VALUES ('001', 'VEC', 'Dipartimento soppresso', 'SI');"
           "INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Descrizione, Tab_Chiuso) "
           "VALUES ('001', 'VEC', 'VECU', 'Ufficio del soppresso', 'NO'), ('001', 'AMM', 'ECON', 'Economato', 'SI');");
    // A case is a label, the change that spoils the form, the message expected and the object name
    // of the field that should get the focus. A null name means the focus stays where it was.
    struct Caso {
        const char* name;
        std::function<void(FrmProtocollo&)> guasta;
        QString messaggio;
        const char* fuoco;
    } casi[] = {
        {"no type", [](FrmProtocollo& f) { f.OptTipoProtocollo(0)->setValue(false); },
         QStringLiteral("Indicare se il protocollo è di Entrata o di Uscita"), nullptr},
        {"incoming without receipt date", [](FrmProtocollo& f) { f.DataRicezione->setText(QStringLiteral("  ")); },
         QStringLiteral("La DATA RICEZIONE deve essere valida e significativa."), "DataRicezione"},
        {"receipt date that is no date", [](FrmProtocollo& f) { f.DataRicezione->setText(QStringLiteral("31/02/2025")); },
         QStringLiteral("La DATA RICEZIONE deve essere valida e significativa."), "DataRicezione"},
        {"receipt date in year 1", [](FrmProtocollo& f) { f.DataRicezione->setText(QStringLiteral("01/01/0001")); },
         QStringLiteral("La DATA RICEZIONE deve essere valida e significativa."), "DataRicezione"},
        {"sender's date in year 99", [](FrmProtocollo& f) { f.Text2->setText(QStringLiteral("31/12/0099")); },
         QStringLiteral("La DATA del Documento in arrivo deve essere valida e significativa."), "Text2"},
        {"receipt time that is no time", [](FrmProtocollo& f) { f.OraRicezione->setText(QStringLiteral("25:10")); },
         QStringLiteral("L'ora di ricezione del documento deve essere valida e significativa."), "OraRicezione"},
        {"no protocol date", [](FrmProtocollo& f) { f.DataProtocollo->setText(QString()); },
         QStringLiteral("La DATA protocollo deve essere valida e significativa."), "DataProtocollo"},
        {"received one day after the protocol date",
         [](FrmProtocollo& f) { f.DataRicezione->setText(QStringLiteral("11/06/2025")); },
         QStringLiteral("La DATA RICEZIONE deve essere minore o uguale della data di protocollo."), "DataRicezione"},
        {"sender's date that is no date", [](FrmProtocollo& f) { f.Text2->setText(QStringLiteral("5 giugno")); },
         QStringLiteral("La DATA del Documento in arrivo deve essere valida e significativa."), "Text2"},
        {"sender's date one day after the receipt", [](FrmProtocollo& f) { f.Text2->setText(QStringLiteral("11/06/2025")); },
         QStringLiteral("La DATA del Documento in arrivo non può essere maggiore della data di ricezione del documento stesso."),
         "Text2"},
        {"no correspondent", [](FrmProtocollo& f) { f.CodiceMitDest->setText(QString()); },
         QStringLiteral("IL codice Mittente/Destinatario deve essere numerico."), "CodiceMitDest"},
        {"correspondent code with letters", [](FrmProtocollo& f) { f.CodiceMitDest->setText(QStringLiteral("2a")); },
         QStringLiteral("IL codice Mittente/Destinatario deve essere numerico."), "CodiceMitDest"},
        {"correspondent not in the address book", [](FrmProtocollo& f) { f.CodiceMitDest->setText(QStringLiteral("99")); },
         QStringLiteral("IL Mittente/Destinatario specificato non è presente in archivio"), "CodiceMitDest"},
        {"no document type", [](FrmProtocollo& f) { f.CodTipoDoc->setText(QStringLiteral(" ")); },
         QStringLiteral("IL Tipo Documento deve essere valido e significativo."), "CodTipoDoc"},
        {"document type with a leading blank", [](FrmProtocollo& f) { f.CodTipoDoc->setText(QStringLiteral(" FAT")); },
         QStringLiteral("IL Tipo Documento specificato non è presente in archivio"), "CodTipoDoc"},
        {"no subject", [](FrmProtocollo& f) { f.Oggetto->setText(QStringLiteral("   ")); },
         QStringLiteral("L'Oggetto deve essere valido e significativo."), "Oggetto"},
        {"no department", [](FrmProtocollo& f) { f.CodSedeRic->setText(QString()); },
         QStringLiteral("la Sede di Ricezione Documento deve essere valida e significativa."), "CodSedeRic"},
        {"closed department for a new registration", [](FrmProtocollo& f) {
             // The office is changed together with the department so that the two belong together
             // and the refusal can come from the closed department alone.
             f.CodSedeRic->setText(QStringLiteral("VEC"));
             f.CodUfficio->setText(QStringLiteral("VECU")); },
         QStringLiteral("Il Codice Dipartimento specificato non è presente in archivio"), "CodSedeRic"},
        {"no office", [](FrmProtocollo& f) { f.CodUfficio->setText(QString()); },
         QStringLiteral("IL Codice Ufficio deve essere valido e significativo."), "CodUfficio"},
        {"office of another department", [](FrmProtocollo& f) { f.CodUfficio->setText(QStringLiteral("UPROT")); },
         QStringLiteral("Il Codice Ufficio specificato non è presente in archivio"), "CodUfficio"},
        {"closed office for a new registration", [](FrmProtocollo& f) { f.CodUfficio->setText(QStringLiteral("ECON")); },
         QStringLiteral("Il Codice Ufficio specificato non è presente in archivio"), "CodUfficio"},
        {"component of another office", [](FrmProtocollo& f) { f.CodOperatore->setText(QStringLiteral("2")); },
         QStringLiteral("Il Componente specificato non è presente in archivio"), "CodOperatore"},
    };
    FrmProtocollo& f = apri();
    // Focus is part of what is checked, so the form is shown before the fields are given focus.
    f.show();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        // The same form serves all the cases, and a refused save leaves its fields filled.
        // Starting a new entry and typing everything again removes the fault of the previous case.
        compila(f, true, QStringLiteral("2"), QStringLiteral("FAT"), QStringLiteral("FATTURA N. 9 DI GIUGNO"));
        f.OraRicezione->setText(QStringLiteral("10:30"));
        f.Text2->setText(QStringLiteral("05/06/2025"));
        f.CodSedeRic->setText(QStringLiteral("AMM"));
        f.CodUfficio->setText(QStringLiteral("RAG"));
        f.CodOperatore->setText(QStringLiteral("1"));
        // The receipt date equals the protocol date, the latest value accepted. The cases with
        // 11/06/2025 are therefore just one day over the limit, both for the receipt and for the
        // sender's date.
        f.DataRicezione->setText(QStringLiteral("10/06/2025"));
        // Applied after the valid values, which would otherwise overwrite the fault.
        c.guasta(f);
        // Drops whatever was shown while the fields were being filled, so the comparison below
        // sees the messages of the save alone.
        test::resetScriptedUi();
        f.Oggetto->setFocus();
        // Remembered for the case without a field name. The window's own focus widget is asked
        // because it is known even when the window is not the active one on the desktop.
        QWidget* prima = f.window()->focusWidget();
        premi(f, QStringLiteral("REGISTRA"));
        // Comparing with a list of one message also proves that the checks stop at the first
        // failure instead of reporting several.
        EXPECT_EQ(messaggi(), QStringList{c.messaggio});
        EXPECT_EQ(f.window()->focusWidget(), c.fuoco ? f.findChild<QWidget*>(QString::fromUtf8(c.fuoco)) : prima);
        // The list is not cleared between cases, so one request sent by an earlier case would show
        // up here as well.
        EXPECT_TRUE(richieste->empty()) << "nothing sent";
        EXPECT_TRUE(f.InInserimento);
    }

    // The same form with nothing wrong is registered, its descriptions filled by the check.
    compila(f, true, QStringLiteral("2"), QStringLiteral("FAT"), QStringLiteral("FATTURA N. 9 DI GIUGNO"));
    f.CodSedeRic->setText(QStringLiteral("AMM"));
    f.CodUfficio->setText(QStringLiteral("RAG"));
    f.CodOperatore->setText(QStringLiteral("1"));
    test::resetScriptedUi();
    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    // The first request of the whole test, which confirms that the values shared by the cases are
    // acceptable and that each refusal came from the fault put in.
    EXPECT_EQ(richieste->size(), 1u);
    EXPECT_EQ(f.DescOperatore->caption(), QStringLiteral("Conti Marco"));
    EXPECT_EQ(f.DescUfficio->caption(), QStringLiteral("Ragioneria"));
}

TEST_F(Registra, ValidationStopsBeforeTheServerWithItsMessageAndFocus)
{
    FrmProtocollo& f = apri();
    f.show();
    compila(f, true, QStringLiteral("99"), QStringLiteral("FAT"), QStringLiteral("X"));
    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("IL Mittente/Destinatario specificato non è presente in archivio")});
    EXPECT_EQ(f.window()->focusWidget(), f.CodiceMitDest);
    EXPECT_TRUE(richieste->empty());
    EXPECT_TRUE(f.InInserimento);

    // A similar subject of the last 30 days: No keeps the form, Yes registers.
    test::resetScriptedUi();
    // The entry goes on without pressing NUOVO again: the refused save left the form in insertion,
    // so correcting the two fields is enough.
    f.CodiceMitDest->setText(QStringLiteral("2"));
    // Typed in lower case. The match is registration 20250020879 of 04/06/2025, six days before
    // the test's date and so well within the thirty.
    f.Oggetto->setText(QStringLiteral("fornitura di materiale di medicazione"));
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    test::scriptedUi().queueAnswer(ui::Answer::No);
    premi(f, QStringLiteral("REGISTRA"));
    // The question itself counts as a message, so one entry here means that it was asked once and
    // nothing else was shown.
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi().first().contains(QStringLiteral("20250020879 del 04/06/2025  -  FATTURA N. 118/2025")));
    EXPECT_TRUE(richieste->empty());
    EXPECT_EQ(f.window()->focusWidget(), f.Oggetto);
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_EQ(richieste->size(), 1u);
    // Neither the failed check nor the answer No used up a number: the first free one is still
    // 20250020882.
    EXPECT_EQ(f.txtNumeroProtocollo->text(), QStringLiteral("20250020882"));
}

TEST_F(Registra, EveryReplyOtherThanSuccessLeavesTheFormAsItWas)
{
    // In these replies the first element is the status. With 991, as a number or as text, the
    // server's words are shown unchanged; with 7 just the number appears and the text is left out.
    // An empty titolo means the title is not compared.
    struct Caso {
        const char* name;
        std::function<Variant()> risposta;
        QString messaggio;
        QString titolo;
    } casi[] = {
        {"refusal", [] { return Variant::list({991, QStringLiteral("Numerazione bloccata dal responsabile"), Variant(), Variant()}); },
         QStringLiteral("Numerazione bloccata dal responsabile"), {}},
        {"refusal as text", [] { return Variant::list({QStringLiteral("991"), QStringLiteral("Rifiutata"), Variant(), Variant()}); },
         QStringLiteral("Rifiutata"), {}},
        {"another status", [] { return Variant::list({7, QStringLiteral("non mostrato"), Variant(), Variant()}); },
         QStringLiteral("Server Ole, Errore in Registrazione Protocollo 7"), QStringLiteral("Messaggio di Errore")},
        {"a reply that is no array", [] { return Variant(QStringLiteral("OK")); },
         QStringLiteral("Server Ole, Errore in Registrazione Protocollo : risposta del server non valida"),
         QStringLiteral("Messaggio di Errore")},
        {"success without a number", [] { return Variant::list({0, QString(), QString(), Variant()}); },
         QStringLiteral("Server Ole, Errore in Registrazione Protocollo : risposta del server non valida"),
         QStringLiteral("Messaggio di Errore")},
        {"the call raises", []() -> Variant { throw RuntimeError(-2147023174, QStringLiteral("Server RPC non disponibile")); },
         QStringLiteral("Server Ole, Errore in Registrazione Protocollo -2147023174 Server RPC non disponibile"),
         QStringLiteral("Messaggio di Errore")},
    };
    FrmProtocollo& f = apri();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        // The reset precedes the new entry, so the count of exactly one message below belongs to
        // this case.
        test::resetScriptedUi();
        *sostituta = c.risposta;
        compila(f, true, QStringLiteral("2"), QStringLiteral("FAT"), QStringLiteral("PREVENTIVO UNICO"));
        premi(f, QStringLiteral("REGISTRA"));
        ASSERT_EQ(test::scriptedUi().messages().size(), 1u) << messaggi().join(u'\n').toStdString();
        EXPECT_EQ(messaggi().first(), c.messaggio);
        if (!c.titolo.isEmpty()) {
            EXPECT_EQ(test::scriptedUi().messages().front().title, c.titolo);
        }
        EXPECT_TRUE(f.InInserimento) << "still entering";
        // A number on the form would tell the clerk that the document is registered, so it must
        // stay empty after a failed save.
        EXPECT_TRUE(f.txtNumeroProtocollo->text().isEmpty());
        EXPECT_EQ(f.Oggetto->text(), QStringLiteral("PREVENTIVO UNICO"));
        // These are the buttons of an entry in progress: the clerk can try the save again or give
        // it up.
        EXPECT_EQ(abilitati(), QStringList({"ESCI", "REGISTRA", "ANNULLA"}));
        EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE"));
        // The state panel has to return to ready on the failure paths too, including the one where
        // the call throws.
        EXPECT_EQ(status.panel(QStringLiteral("stato"))->text(), QStringLiteral("Pronto"));
        EXPECT_FALSE(core::gSrvProtocollo.Oggetto) << "the server object lives for one call";
    }

    test::resetScriptedUi();
    *sostituta = {};
    // With no factory behind the identifier the object cannot be created, so this failure comes
    // before there is a reply to judge. The replacement is emptied just above and plays no part.
    core::gSrvProtocollo.ProgID = QStringLiteral("Nessuno.Registrato");
    premi(f, QStringLiteral("REGISTRA"));
    ASSERT_FALSE(test::scriptedUi().messages().empty());
    // The last message is compared because others may precede it; the guard above keeps last from
    // being called on an empty list.
    EXPECT_EQ(messaggi().last(), QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!"));
    EXPECT_EQ(test::scriptedUi().messages().back().icon, ui::Icon::Critical);
    EXPECT_TRUE(f.InInserimento);
    EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE"));
}

// The form holds the state it read when the registration was opened, while the register has moved
// on. The save has to be judged against the stored row and not against what the screen still
// shows.
TEST_F(Registra, ASaveAgainDoesNotUndoACancellationMadeMeanwhile)
{
    FrmProtocollo& f = apri();
    mostra(f, QStringLiteral("E"), QStringLiteral("20250020881"));
    ASSERT_EQ(f.StatoProto->caption(), StatoAttivo);
    // Another workstation cancels it while it is on this screen.
    esegui("UPDATE Tab_Protocollo SET Tab_StatoProtocollo = 'C', Tab_MotivoCancellazione = '01' "
           "WHERE Tab_NumeroProtocollo = '20250020881'");
    // The changed subject makes the outcome visible: had the save gone through, the row would end
    // in CORRETTA.
    f.Oggetto->setText(QStringLiteral("NOTA DI CREDITO N. 12/2025 - CORRETTA"));
    premi(f, QStringLiteral("REGISTRA"));
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_FALSE(messaggi().first().isEmpty()) << "the server says why";
    // State and subject are read together: the cancellation is still in place and the new subject
    // has not been written either.
    EXPECT_EQ(leggi("SELECT Tab_StatoProtocollo || '|' || Tab_Oggetto FROM Tab_Protocollo "
                    "WHERE Tab_NumeroProtocollo = '20250020881'"),
              QStringLiteral("C|NOTA DI CREDITO N. 12/2025"));
    EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE"));
}

TEST_F(Registra, AnExportedRegistrationIsNotOfferedForSaving)
{
    FrmProtocollo& f = apri();
    mostra(f, QStringLiteral("U"), QStringLiteral("20250020876"));
    ASSERT_EQ(f.txM->text(), QStringLiteral("M"));
    EXPECT_FALSE(abilitati().contains(QStringLiteral("REGISTRA")));
    // Compared with the full list from 0 to 10, which an active registration shows in the next
    // test, the indexes 3, 4, 7 and 9 are missing.
    EXPECT_EQ(pulsanti(f), QStringLiteral("0;1;2;5;6;8;10"));

    // Opening an ordinary registration on the same form brings the save button back, so the
    // restriction follows the registration shown and not the form.
    mostra(f, QStringLiteral("E"), QStringLiteral("20250020881"));
    EXPECT_TRUE(abilitati().contains(QStringLiteral("REGISTRA")));
}

TEST_F(Registra, ANewRegistrationAfterACancelledOneShowsAsActive)
{
    FrmProtocollo& f = apri();
    mostra(f, QStringLiteral("E"), QStringLiteral("20250020875"));
    // Confirms that the cancelled state was really loaded, since the test is about that state not
    // passing on to the next registration.
    ASSERT_EQ(f.StatoProto->tag(), QStringLiteral("C"));
    compila(f, true, QStringLiteral("3"), QStringLiteral("LET"), QStringLiteral("ISTANZA DI RIESAME"));
    premi(f, QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    EXPECT_EQ(f.StatoProto->caption(), StatoAttivo);
    EXPECT_EQ(pulsanti(f), QStringLiteral("0;1;2;3;4;5;6;7;8;9;10"));
}

TEST_F(Registra, ReSaveAtAnInstallationOfLastRegistrationsOnly)
{
    // Set before the form is opened, so that it is already in force when the form starts.
    core::gParametri.UtenteTipo9 = true;
    FrmProtocollo& f = apri();
    compila(f, true, QStringLiteral("2"), QStringLiteral("FAT"), QStringLiteral("AVVISO DI PAGAMENTO"));
    premi(f, QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    // Pressed again without NUOVO: the form still shows the registration just made, so the request
    // has to be R and not a second A.
    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_EQ(richieste->back().at(0).text(), QStringLiteral("R")) << "a second save rewrites the new number";
    EXPECT_TRUE(f.Modificabile && f.DestinatariModificabili) << "the operator's last registration";

    mostra(f, QStringLiteral("E"), QStringLiteral("20250020881"));
    // After this save the form must lock itself: the registration is an existing one from the test
    // data and not the one this operator has just made.
    premi(f, QStringLiteral("REGISTRA"));
    EXPECT_FALSE(f.Modificabile || f.DestinatariModificabili) << "not the operator's last one";
    EXPECT_FALSE(f.FrP2->isEnabled());
}

// ---------------------------------------------------------------- the consultation search

TEST_F(Registra, SearchListsInRedTheCancelledAndTellsWhenNothingIsFound)
{
    FrmProtocollo& f = apri();
    premi(f, QStringLiteral("CERCA"));
    // Moves the start back to the first of June, earlier than the proposed week, so that more of
    // the test registrations are listed.
    f.R_DataInizio->setText(QStringLiteral("01/06/2025"));
    f.btnAvviaRic_Click();
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    const int n = f.LwProtocolli->listItems().count();
    ASSERT_GT(n, 2);
    for (int i = 1; i <= n; ++i) {
        const ui::ListItem* voce = f.LwProtocolli->listItems().item(i);
        // Keys follow the position in the list, K1 for the first row, and do not contain the
        // protocol number.
        EXPECT_EQ(voce->key(), QStringLiteral("K%1").arg(i));
        // The registration already cancelled in the test data; the others listed are expected in
        // blue.
        const bool cancellato = voce->subItem(1) == u"20250020875";
        EXPECT_EQ(voce->foreground(0).color(), cancellato ? QColor(255, 0, 0) : QColor(0, 0, 0xC0)) << i;
    }
    // isVisibleTo asks whether the widget would be seen if the form were shown, so the check does
    // not depend on the form being on the screen.
    EXPECT_TRUE(f.Label15->isVisibleTo(&f) && f.Command4->isVisibleTo(&f));

    // The start date typed above stays in force; the subject is what makes this search come back
    // empty.
    f.TxtOggetto->setText(QStringLiteral("nessuna registrazione ha questo oggetto"));
    f.btnAvviaRic_Click();
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral(
                              "Non esistono documenti protocollati che soddisfano i criteri di ricerca impostati o per "
                              "i quali l'utente è abilitato alla gestione.")});
    EXPECT_EQ(f.LwProtocolli->listItems().count(), 0);
    EXPECT_FALSE(f.Label15->isVisibleTo(&f));

    test::resetScriptedUi();
    f.TxtNumero->setText(QStringLiteral("12"));
    // One criterion that is no number is enough for the refusal, although the number beside it,
    // 12, is valid.
    f.TxtAProto->setText(QStringLiteral("25x"));
    // The previous search emptied the list, so a row is put in by hand. Without it a refused
    // search that cleared the list would look the same as one that left it alone.
    f.LwProtocolli->listItems().add(QStringLiteral("K1"), QStringLiteral("E"));
    f.btnAvviaRic_Click();
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral(
                              "specificare valori numerici per i campi relativi all'anno ed al numero di protocollo")});
    EXPECT_EQ(f.LwProtocolli->listItems().count(), 1) << "a refused search keeps the list";
}

TEST_F(Registra, SearchTellsWhenTheResultWasCutAtAThousand)
{
    // Makes 1001 rows, one more than the list can take. The counter is padded to seven digits
    // after the year: 5 gives 20240000005 and 1001 gives 20240001001.
    esegui("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1001) "
           "INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo, "
           "Tab_Oggetto, Tab_Intestatario, Tab_StatoProtocollo, Tab_SoggPrivacy) "
           "SELECT '001', 'E', '2024' || substr('0000000' || i, -7), '2024-03-01 00:00:00', 'MASSIVA ' || i, 1, 'A', 'N' FROM n");
    FrmProtocollo& f = apri();
    premi(f, QStringLiteral("CERCA"));
    f.TxtOggetto->setText(QStringLiteral("massiva"));
    // Both proposed dates are cleared because the rows are dated March 2024, far outside the last
    // week.
    f.R_DataInizio->setText(QString());
    f.R_DataFine->setText(QString());
    f.btnAvviaRic_Click();
    EXPECT_EQ(f.LwProtocolli->listItems().count(), 1000);
    EXPECT_EQ(f.LwProtocolli->listItems().item(1)->subItem(1), QStringLiteral("20240001001"));
    // Numbers run downwards from 1001, so the thousandth row is 1001 - 999 = 2. The row left out
    // is the lowest number, 20240000001.
    EXPECT_EQ(f.LwProtocolli->listItems().item(1000)->subItem(1), QStringLiteral("20240000002"));
    EXPECT_EQ(f.Label15->caption(), QStringLiteral("Sono stati trovati più di 1000 Protocolli: elencati i primi 1000 "));
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi().first().startsWith(QStringLiteral("La ricerca ha trovato più di 1000 protocolli")));

    test::resetScriptedUi();
    // Brings the matches down to exactly 1000, the limit itself, where the list looks equally full
    // but nothing is missing. The criteria typed before are still in the form, so the search is
    // simply started again.
    esegui("DELETE FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '20240001001'");
    f.btnAvviaRic_Click();
    EXPECT_EQ(f.LwProtocolli->listItems().count(), 1000);
    EXPECT_EQ(f.Label15->caption(), QStringLiteral("Sono stati trovati N. 1000 Protocolli "));
    EXPECT_TRUE(messaggi().isEmpty()) << "exactly a thousand: nothing was cut";
}

TEST_F(Registra, ColumnClickSortsOnceAndReverses)
{
    FrmProtocollo& f = apri();
    premi(f, QStringLiteral("CERCA"));
    f.R_DataInizio->setText(QStringLiteral("01/06/2025"));
    f.btnAvviaRic_Click();
    const int n = f.LwProtocolli->listItems().count();
    // With fewer rows the reversal of the order would hardly be tested.
    ASSERT_GT(n, 2);
    // The list starts ascending: the first click sorts descending, the next ascending.
    f.LwProtocolli_ColumnClick(f.LwProtocolli->columnHeaders().item(4));
    // The fourth heading is the subject and corresponds to sub-item 3, because the first column is
    // the item's own text and sub-items count from the second.
    const QString primo = f.LwProtocolli->listItems().item(1)->subItem(3);
    EXPECT_EQ(primo, QStringLiteral("TRASMISSIONE DELLA GRADUATORIA DEL CONCORSO PER COLLABORATORE AMMINISTRATIVO"))
        << "subjects, descending";
    // The sorting is switched off again after the click, so the list does not go on ordering its
    // rows by itself.
    EXPECT_FALSE(f.LwProtocolli->sorted());
    f.LwProtocolli_ColumnClick(f.LwProtocolli->columnHeaders().item(4));
    // After the second click the order is reversed, so the subject that came first is now in the
    // last row.
    EXPECT_EQ(f.LwProtocolli->listItems().item(n)->subItem(3), primo);
}

// ---------------------------------------------------------------- classification rows

class Classifica : public Registra {
protected:
    // A picker that confirms the given dossiers ("T.C.Cl.F" and "T\C\Cl\F" texts).
    void scegli(const QStringList& codici, const QStringList& descrizioni, bool conferma = true)
    {
        // A bare form takes the picker's place. The caller talks to it through named properties
        // alone, so setting those is enough to play the operator's choice.
        ui::registerForm(QStringLiteral("FrmInsClass"),
                         [] { return std::make_unique<ui::Form>(QStringLiteral("FrmInsClass")); });
        // Queued before the button is pressed and run when the picker opens, once per click. The
        // arguments are captured by value because scegli has already returned by then.
        test::scriptedUi().queueModal([=](QWidget& w) {
            // The picker has to open unconfirmed; otherwise closing it without a choice could be
            // taken for a confirmation.
            EXPECT_FALSE(w.property("SceltaConfermata").toBool());
            QStringList c = codici, d = descrizioni;
            // Two blank entries follow the chosen ones in both lists. The form must skip them, and
            // the row counts in the tests would show it if it did not.
            c << QString() << QString();
            d << QString() << QString();
            w.setProperty("CodiciFascicoli", c);
            w.setProperty("DescrizioniFascicoli", d);
            // With false the codes are still filled in, so a cancelled picker is recognised by
            // this flag and not by empty lists.
            w.setProperty("SceltaConfermata", conferma);
        });
    }
    // The rows as text from top to bottom, counting from 1 as the list does, so that a test can
    // compare contents and order in one step.
    static QStringList righe(const ui::ListView& l)
    {
        QStringList out;
        for (int i = 1; i <= l.listItems().count(); ++i)
            out << riga(l, i);
        return out;
    }
    QString fascicoli(const QString& numero)
    {
        return leggi("SELECT group_concat(Tab_Titolo || '.' || Tab_Categoria || '.' || Tab_Classe || '.' || "
                     "Tab_CodiceFascicolo || ' ' || Tab_Provenienza || ' ' || ifnull(Tab_CodOper, ''), ';') FROM "
                     "(SELECT * FROM Tab_ProFascicoli WHERE Tab_NumeroProtocollo = '" + numero + "' ORDER BY 1, 2, 3, 4, 5, 6, 7)");
    }
};

TEST_F(Classifica, WithoutThePickerTheButtonSaysSo)
{
    // An empty factory stands for a picker that does not exist, whatever another test registered
    // under this name before.
    ui::registerForm(QStringLiteral("FrmInsClass"), {});
    FrmProtocollo& f = apri();
    premi(f, QStringLiteral("NUOVO"));
    f.CmdNClasse_Click();
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("FrmInsClass non ancora disponibile")});
    EXPECT_EQ(f.LWClassifica->listItems().count(), 0);
}

TEST_F(Classifica, ANewRegistrationSendsItsRowsWithTheSave)
{
    // The starting count, compared later to show that choosing dossiers for an unsaved
    // registration writes nothing.
    const QString prima = leggi("SELECT COUNT(*) FROM Tab_ProFascicoli");
    FrmProtocollo& f = apri();
    compila(f, true, QStringLiteral("2"), QStringLiteral("FAT"), QStringLiteral("FATTURA DI LUGLIO"));
    scegli({"01.03.01.1", "01.02.01.7"}, {"Amministrazione\\Contabilita'\\Fatture passive\\Fornitori 2025",
                                          "Amministrazione\\Personale\\Concorsi\\Concorso 2025"});
    f.CmdNClasse_Click();
    // The same dossier as before, to see that a second choice of it is ignored.
    scegli({"01.03.01.1"}, {"Amministrazione\\Contabilita'\\Fatture passive\\Fornitori 2025"});
    f.CmdNClasse_Click();
    EXPECT_EQ(righe(*f.LWClassifica),
              QStringList({"|01 - Amministrazione|03 - Contabilita'|01 - Fatture passive|1 - Fornitori 2025",
                           "|01 - Amministrazione|02 - Personale|01 - Concorsi|7 - Concorso 2025"}))
        << "picker order; a dossier already listed is not added again";
    scegli({"01.02.01.7"}, {"x"}, false);
    f.CmdNClasse_Click();
    EXPECT_EQ(f.LWClassifica->listItems().count(), 2) << "a cancelled picker adds nothing";
    EXPECT_EQ(leggi("SELECT COUNT(*) FROM Tab_ProFascicoli"), prima) << "nothing written before the save";

    // Removing a row and choosing it again before the save must leave no trace: the save below is
    // expected to store each of the two dossiers once.
    f.LWClassifica->listItems().item(2)->setChecked(true);
    f.CmdElimina_Click();
    scegli({"01.02.01.7"}, {"Amministrazione\\Personale\\Concorsi\\Concorso 2025"});
    f.CmdNClasse_Click();
    premi(f, QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    const QString numero = f.txtNumeroProtocollo->text();
    EXPECT_EQ(fascicoli(numero), QStringLiteral("01.02.01.7 P OPER9;01.03.01.1 P OPER9"));
    ASSERT_TRUE(f.UltimaClassificazione.isArray());
    // The form keeps the classification of the last save. The dossier removed and chosen again is
    // found at row index 1, and its fourth level is at column 3, so columns count from 0.
    EXPECT_EQ(f.UltimaClassificazione.ubound(1), 2);
    EXPECT_EQ(f.UltimaClassificazione.at(1, 3).text(), QStringLiteral("7 - Concorso 2025"));
}

TEST_F(Classifica, AStoredRegistrationWritesEachChangeAtOnce)
{
    // The row is written without an operator, which is why it later reads as P followed by a
    // blank, while rows added through the form carry OPER9.
    esegui("INSERT INTO Tab_ProFascicoli (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Titolo, "
           "Tab_Categoria, Tab_Classe, Tab_CodiceFascicolo, Tab_Provenienza) "
           "VALUES ('001', 'E', '20250020879', '01', '03', '01', 1, 'P')");
    FrmProtocollo& f = apri();
    EXPECT_TRUE(f.LWClassifica->checkboxes()) << "the operator checks the rows to remove";
    mostra(f, QStringLiteral("E"), QStringLiteral("20250020879"));
    ASSERT_EQ(righe(*f.LWClassifica),
              QStringList{"|01 - Amministrazione|03 - Contabilita'|01 - Fatture passive|1 - Fornitori 2025"})
        << "loaded with the registration";

    scegli({"01.02.01.7"}, {"Amministrazione\\Personale\\Concorsi\\Concorso 2025"});
    f.CmdNClasse_Click();
    // REGISTRA has not been pressed: for a registration already stored the button alone writes the
    // row. The older row is left as it was, still without an operator.
    EXPECT_EQ(fascicoli(QStringLiteral("20250020879")), QStringLiteral("01.02.01.7 P OPER9;01.03.01.1 P "));
    // The test's current day with the time at midnight, so just the date of the operation is kept.
    EXPECT_EQ(leggi("SELECT Tab_DatOper FROM Tab_ProFascicoli WHERE Tab_CodiceFascicolo = 7 AND Tab_NumeroProtocollo = '20250020879'"),
              QStringLiteral("2025-06-10 00:00:00"));

    // A dossier the table refuses (the row is there already, written behind the form's back).
    esegui("INSERT INTO Tab_Fascicoli (Tab_Ente, Tab_Titolo, Tab_Categoria, Tab_Classe, Tab_CodiceFascicolo, "
           "Tab_Descrizione) VALUES ('001', '01', '02', '01', 8, 'Concorso 2026')");
    // Inserted after the form loaded its list, so the form does not know the row and cannot filter
    // it out as a duplicate. The refusal has to come from the table.
    esegui("INSERT INTO Tab_ProFascicoli (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Titolo, "
           "Tab_Categoria, Tab_Classe, Tab_CodiceFascicolo, Tab_Provenienza) "
           "VALUES ('001', 'E', '20250020879', '01', '02', '01', 8, 'P')");
    test::resetScriptedUi();
    // The refused dossier comes first on purpose: the second one shows that the loop goes on after
    // an error.
    scegli({"01.02.01.8", "01.03.01.2"}, {"A\\B\\C\\Concorso 2026", "A\\B\\C\\Altro"});
    f.CmdNClasse_Click();
    const QStringList m = messaggi();
    ASSERT_FALSE(m.isEmpty());
    // The last message is compared because the database error may be reported before it.
    EXPECT_EQ(m.last(), QStringLiteral("Errore durante l'inserimento del fascicolo  01.02.01.8  selezionato"));
    EXPECT_EQ(f.LWClassifica->listItems().count(), 3) << "the refused one is not listed, the next one is";

    // Removing two adjacent checked rows removes both, in the list and in the table.
    test::resetScriptedUi();
    // The rows are neighbours because removing the first moves the second up by one. A loop that
    // simply walked forward would step over it and leave it in the list.
    f.LWClassifica->listItems().item(1)->setChecked(true);
    f.LWClassifica->listItems().item(2)->setChecked(true);
    f.CmdElimina_Click();
    EXPECT_TRUE(messaggi().isEmpty());
    EXPECT_EQ(f.LWClassifica->listItems().count(), 1);
    // What remains in the table is the dossier chosen last and the row written behind the form's
    // back. The latter has no operator and was not in the list, so the removal did not touch it.
    EXPECT_EQ(fascicoli(QStringLiteral("20250020879")), QStringLiteral("01.02.01.8 P ;01.03.01.2 P OPER9"));
    f.CmdElimina_Click();
    EXPECT_EQ(f.LWClassifica->listItems().count(), 1) << "nothing checked, nothing removed";
}

} // namespace test_frmregistra
