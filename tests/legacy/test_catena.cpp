// The head of the older chain of structure editors: the area list editor on the main
// toolbar and the department list editor with their checks, saves and deletes, the
// counters window each opens, and the whole chain from a new area down to a component
// seen in the structure tree.
#include "legacy/elenco.h"
#include "legacy/frmcomponenti.h"
#include "legacy/frmdipartimenti.h"
#include "legacy/frmenti.h"
#include "legacy/frmuffici.h"
#include "legacy/registrazioni.h"
#include "platform/ui/forms/screenshot.h"
#include "structure/frmgdipartimenti.h"
#include "structure/frmtreestruttura.h"
#include "structure/struttura_fixture.h"

#include "core/usocodice.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>

using namespace velmo;
using namespace velmo::legacy;

namespace test_catena {

// Fixture for tests that call the forms' own handlers directly (ELABORABOTT, ELABORATBAR, the
// Click and DblClick methods) and then look at the messages, the focus and the database rows. The
// pattern is to open a form, fill it with a valid record, send a command by its key such as
// REGISTRA, and check. The compila helpers supply that valid record, so a test needs to change
// only the field it is about.
class Catena : public test::StrutturaFixture {
protected:
    // The base set-up runs first and the legacy forms are registered after it, before a test opens
    // one by its name.
    void SetUp() override
    {
        StrutturaFixture::SetUp();
        registraFormLegacy();
    }
    // Builds the form by name, sets its area before it is shown, and activates it by hand so that
    // the activation code has run when the reference is returned. The host takes over the form, so
    // the caller must not delete it.
    frmDipartimenti& dipartimenti(const QString& ente = QStringLiteral("001"))
    {
        std::unique_ptr<ui::Form> f = ui::createForm(NomeFrmDipartimenti);
        f->setMember("CodiceEnte", ente);
        auto* forma = dynamic_cast<frmDipartimenti*>(host.showChild(std::move(f)));
        forma->activate();
        return *forma;
    }
    // Asks the window for its focus widget rather than the application: Qt remembers the last
    // child given the focus even when the window is not the active one. The result is an object
    // name, or an empty string when no child has had the focus.
    static QString fuoco(QWidget& f) { return f.window()->focusWidget() ? f.window()->focusWidget()->objectName() : QString(); }
    // Lists the captions of the enabled buttons only, in the order of the control array's indexes.
    // A button missing from the result may still be there but disabled.
    static QStringList bottoni(const ui::ControlArray<ui::CommandButton>& b)
    {
        QStringList out;
        for (int i : b.indexes())
            if (b(i)->isEnabled())
                out << b(i)->caption();
        return out;
    }
    // Loads a record the way a user does: selects its row, then runs the form's double-click
    // handler, passed as a member pointer. The assertion needs a void function, and when the row
    // is not found it leaves this helper only, so the handler is not run.
    template <class F>
    static void carica(F& f, ui::ListView& lista, const QString& codice, void (F::*doppio)())
    {
        ASSERT_TRUE(selezionaRiga(lista, codice)) << codice.toStdString();
        (f.*doppio)();
    }
    // Starts a new record and fills just what a save requires. The mail address stays empty, which
    // this editor accepts, and L000 is a municipality that passes the lookup. NUOVO comes first
    // because the fields belong to the record it opens.
    static void compilaDipartimento(frmDipartimenti& d, const QString& codice)
    {
        d.ELABORABOTT(QStringLiteral("NUOVO"));
        d.TxtCodiceDip->setText(codice);
        d.txtDenominaz->setText(QStringLiteral("DIPARTIMENTO NUOVO"));
        d.txtDom->setText(QStringLiteral("VIA ROMA 1"));
        d.TxtCCom->setText(QStringLiteral("L000"));
    }
    // The area needs more than the department: a mail address and the POP and SMTP server names
    // are compulsory here. Region, VAT number, port and the two combo boxes keep what NUOVO gives
    // them, and a save accepts that.
    static void compilaEnte(frmEnti& e, const QString& codice)
    {
        e.ELABORATBAR(QStringLiteral("NUOVO"));
        e.TxtCodice->setText(codice);
        e.txtNome->setText(QStringLiteral("AREA NUOVA"));
        e.txtDom->setText(QStringLiteral("VIA ROMA 1"));
        e.TxtCCom->setText(QStringLiteral("L000"));
        e.TxtPosta->setText(QStringLiteral("area@nuova.invalid"));
        e.TxtPOP->setText(QStringLiteral("pop.nuova.invalid"));
        e.TxtSMTP->setText(QStringLiteral("smtp.nuova.invalid"));
    }
};

// ---------------------------------------------------------------- departments

TEST_F(Catena, DepartmentChecksInOrderWithMessageAndFocus)
{
    struct Caso {
        const char* nome;
        // Spoils one field of a record that is otherwise valid, so that the first message can come
        // only from the check on that field.
        std::function<void(frmDipartimenti&)> cambia;
        QString messaggio;
        const char* fuoco; // "" where the focus stays in the code box it started in
    };
    const QString data = QStringLiteral("Inserire una data corretta");
    // A single blank counts as a missing code, and AMM is refused because it is already in the
    // table. 31/02/2025 has the form of a date but is not a day of the calendar. The last two
    // cases differ by one blank: " SI" is refused as a flag, while "SI" is accepted and so makes
    // the closing date compulsory, which moves the focus to TxtDataDisattiv.
    const std::vector<Caso> casi = {
        {"code", [](auto& d) { d.TxtCodiceDip->setText(" "); }, "Inserire il codice Dipartimento", "TxtCodiceDip"},
        {"code of the area", [](auto& d) { d.TxtCodiceDip->setText("AMM"); },
         "Il Codice Dipartimento è già presente nella tabella Dipartimenti", ""},
        {"name", [](auto& d) { d.txtDenominaz->clear(); }, "Inserire la denominazione del Dipartimento", "txtDenominaz"},
        {"address", [](auto& d) { d.txtDom->setText("  "); }, "Inserire il domicilio del Dipartimento", "txtDom"},
        {"municipality", [](auto& d) { d.TxtCCom->clear(); }, "Inserire il comune", "TxtCCom"},
        {"unknown municipality", [](auto& d) { d.TxtCCom->setText("Q9"); }, "il codice inserito non esiste in archivio", "TxtCCom"},
        {"mail", [](auto& d) { d.TxtPosta->setText("x"); }, "L'indirizzo di posta elettronica indicato non è corretto", "TxtPosta"},
        {"activation", [](auto& d) { d.TxtDataAttiv->setText("31/02/2025"); }, data, "TxtDataAttiv"},
        {"closed blank", [](auto& d) { d.TxtChiuso->setText(" SI"); }, "digitare 'SI' o 'NO'", "TxtChiuso"},
        {"closed without date", [](auto& d) { d.TxtChiuso->setText("SI"); }, data, "TxtDataDisattiv"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Clears the messages of the case before, otherwise first() would go on returning the
        // earliest one.
        test::resetScriptedUi();
        auto& d = dipartimenti();
        compilaDipartimento(d, QStringLiteral("NUO"));
        c.cambia(d);
        d.ELABORABOTT(QStringLiteral("REGISTRA"));
        ASSERT_FALSE(messaggi().isEmpty());
        EXPECT_EQ(messaggi().first(), c.messaggio);
        // An empty expected name stands for the code box. For AMM the first character of fuoco is
        // the terminator, so the comparison is made with TxtCodiceDip.
        EXPECT_EQ(fuoco(d), QString::fromUtf8(*c.fuoco ? c.fuoco : "TxtCodiceDip"));
        d.Unload();
    }
    // The name is part of the condition because AMM already has a row of its own. Only a row
    // written or overwritten by one of the refused saves would carry DIPARTIMENTO NUOVO.
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Dipartimenti WHERE Dipa_CodDipartimento IN ('NUO', 'AMM') AND "
                    "Dipa_Denominazione='DIPARTIMENTO NUOVO'"),
              0);
}

TEST_F(Catena, DepartmentSavedEndsAsADeleteDoesAndDeletesAreRefusedWhileInUse)
{
    auto& d = dipartimenti();
    EXPECT_EQ(bottoni(d.Bottoni), (QStringList{"Esci", "Nuovo"}));
    EXPECT_FALSE(d.Frame1->isEnabled());
    // A stored code longer than the box is shown whole; a new one is typed within it.
    carica(d, *d.LwDipartimenti, QStringLiteral("PROT"), &frmDipartimenti::LwDipartimenti_DblClick);
    // PROT has four letters, while the box takes three for a new code. A limit still in force
    // while the record loads could cut it to PRO.
    EXPECT_EQ(d.TxtCodiceDip->text(), QStringLiteral("PROT"));
    d.ELABORABOTT(QStringLiteral("ANNULLA"));
    // Typed letters become capitals in the name, the address and the closed flag only.
    compilaDipartimento(d, QString());
    EXPECT_EQ(d.TxtCodiceDip->maxLength(), 3);
    // Emptied first, so that the name holds only what is typed next.
    d.txtDenominaz->clear();
    digita(d.txtDenominaz, QStringLiteral("dip à1"));
    digita(d.TxtCodiceDip, QStringLiteral("nu"));
    // Only the plain letters are raised: "dip à1" gives "DIP à1", with the accented letter left as
    // it is. The code keeps its small letters, which is why the queries below look for 'nu'.
    EXPECT_EQ(d.txtDenominaz->text(), QStringLiteral("DIP à1"));
    EXPECT_EQ(d.TxtCodiceDip->text(), QStringLiteral("nu"));
    EXPECT_EQ(d.TxtChiuso->text(), QStringLiteral("NO"));
    // With the closed flag at NO there is no closing date to give, so its box is locked.
    EXPECT_TRUE(d.TxtDataDisattiv->locked());
    d.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
    // The closing date goes through ifnull because one NULL operand would turn the whole joined
    // string into NULL. The start date and the operator were not typed by the test: the save
    // supplies them.
    EXPECT_EQ(leggi("SELECT Dipa_CodiceEnte || '|' || Dipa_Denominazione || '|' || Dipa_DataInizio || '|' || "
                    "ifnull(Dipa_DataFine, 'NULL') || '|' || Dipa_Chiuso || '|' || Dipa_CodOper FROM Tab_Dipartimenti "
                    "WHERE Dipa_CodDipartimento='nu'"),
              QStringLiteral("001|DIP à1|2025-06-10 00:00:00|NULL|NO|OPER9"));
    // The detail closed as after a delete: a further "Registra" cannot rewrite anything.
    EXPECT_FALSE(d.Frame1->isEnabled());
    EXPECT_FALSE(d.CmdStart->isEnabled());
    EXPECT_FALSE(d.CmdUff->isEnabled());
    EXPECT_EQ(bottoni(d.Bottoni), (QStringList{"Esci", "Nuovo"}));
    EXPECT_EQ(statoBarra(), QStringLiteral("Gestione Anagrafiche Dipartimenti"));
    // The new-record state has to end with the save as well, otherwise the form would still take
    // the next command as part of an insert.
    EXPECT_FALSE(d.nuovoDipartimento());

    // In use in any area, or a read that fails: refused before the question.
    carica(d, *d.LwDipartimenti, QStringLiteral("nu"), &frmDipartimenti::LwDipartimenti_DblClick);
    // The operator belongs to area A01 while the department was saved under 001. A check limited
    // to the department's own area would miss it and let the delete through.
    esegui("INSERT INTO Tab_Operatori (Op_Codice_Operatore, Op_Ente, Op_Dipartimento) VALUES ('OPX', 'A01', 'nu')");
    d.ELABORABOTT(QStringLiteral("CANCELLA"));
    // The whole list is compared: one message and no question after it, with no answer queued.
    EXPECT_EQ(messaggi(), QStringList{structure::MsgDipartimentoUsato});
    esegui("DELETE FROM Tab_Operatori WHERE Op_Codice_Operatore='OPX'");
    test::resetScriptedUi();
    *rifiuta = [](int codice, const Variant& p) { return codice == 110 && p.at(p.lbound() + 1).text().contains("Tab_schedario"); };
    // With the read of Tab_schedario refused, the form cannot tell whether the department is in
    // use. It must treat that as a reason to stop, not as "not in use".
    d.ELABORABOTT(QStringLiteral("CANCELLA"));
    EXPECT_EQ(messaggi(), QStringList{core::MsgErroreLetturaUso});
    *rifiuta = nullptr;
    test::resetScriptedUi();
    // An answer is queued before the command that asks for it. The same delete runs twice: No has
    // to leave the row in place, and Yes has to remove it.
    test::scriptedUi().queueAnswer(ui::Answer::No);
    d.ELABORABOTT(QStringLiteral("CANCELLA"));
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Dipartimenti WHERE Dipa_CodDipartimento='nu'"), 1);
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    d.ELABORABOTT(QStringLiteral("CANCELLA"));
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Dipartimenti WHERE Dipa_CodDipartimento='nu'"), 0);
    EXPECT_EQ(bottoni(d.Bottoni), (QStringList{"Esci", "Nuovo"}));
    d.ELABORABOTT(QStringLiteral("ANNULLA"));
    // After a delete the detail is already closed, yet ANNULLA leaves its own button enabled. This
    // is a different set from the one that follows a save or a delete.
    EXPECT_EQ(bottoni(d.Bottoni), (QStringList{"Esci", "Nuovo", "Annulla"}));
}

TEST_F(Catena, CountersOfficesAndTheInstallationCaption)
{
    // Set before the form is opened, so that it is in force when the button takes its caption.
    core::gParametri.CodiceASL = QStringLiteral("391");
    auto& d = dipartimenti();
    EXPECT_EQ(d.CmdUff->caption(), QStringLiteral("Gestione Unità Operative"));
    // Nothing on screen: the two messages, as they are stored.
    d.CmdUff_Click();
    d.CmdStart_Click();
    EXPECT_EQ(messaggi(), (QStringList{"Selezionare un Dipartimento dall'eleco", "Selezionare un Dipartimento dall'elenco"}));
    // Both handlers stop at their message, and neither goes on to open a window with an empty
    // department.
    EXPECT_TRUE(test::scriptedUi().modals().empty());

    carica(d, *d.LwDipartimenti, QStringLiteral("SAN"), &frmDipartimenti::LwDipartimenti_DblClick);
    QString contatori;
    // The handler runs while the modal window is open, inside the click below, so it must be
    // queued beforehand. It copies what it needs into a string that outlives the window.
    test::scriptedUi().queueModal([&](QWidget& w) {
        auto* f = dynamic_cast<ui::Form*>(&w);
        contatori = QStringList{f->objectName(), f->property("CodiceEnte").toString(),
                                f->property("CodiceDipartimento").toString(), f->property("NomeTabella").toString(),
                                f->control<ui::Label>(QStringLiteral("Label1"))->caption()}
                        .join(u'|');
    });
    d.CmdStart_Click();
    EXPECT_EQ(contatori, QStringLiteral("FrmStart|001|SAN|TAB_STARTDIPARTIMENTI|START DIPARTIMENTO ") + d.txtDenominaz->text());
    QString uffici;
    test::scriptedUi().queueModal([&](QWidget& w) {
        // The cast to a reference throws if another kind of window opens, so the values read next
        // are sure to come from an offices window.
        auto& u = dynamic_cast<FrmUffici&>(w);
        uffici = QStringList{u.TxtEnte->text(), u.txtDipartimento->text(), u.CodiceUfficio,
                             QString::number(u.LwUffici->listItems().count())}
                     .join(u'|');
    });
    d.CmdUff_Click();
    // The empty third part is the office code, since no office has been picked yet. The 2 is the
    // number of offices listed for SAN.
    EXPECT_EQ(uffici, QStringLiteral("001|SAN||2"));
    // Back from them: the list reloaded, the department still on screen and its keys.
    d.deactivate();
    d.activate();
    EXPECT_TRUE(d.LwDipartimenti->isEnabled());
    EXPECT_FALSE(d.Frame1->isEnabled());
    EXPECT_EQ(d.TxtCodiceDip->text(), QStringLiteral("SAN"));
    // A loaded department offers Registra and Cancella but not Nuovo: ANNULLA comes first.
    EXPECT_EQ(bottoni(d.Bottoni), (QStringList{"Esci", "Registra", "Cancella", "Annulla"}));
}

// ---------------------------------------------------------------- areas

TEST_F(Catena, AreaChecksInOrderWithMessageAndFocus)
{
    struct Caso {
        const char* nome;
        // Works as in the department test: one field is spoiled after a valid fill, so the first
        // message belongs to that field.
        std::function<void(frmEnti&)> cambia;
        QString messaggio;
        const char* fuoco;
    };
    // A blank mail address and a malformed one get different messages, because the area must have
    // one. An index of -1 leaves a combo box with nothing chosen. The VAT number has the right
    // eleven digits but a wrong last one: the first ten digits give 25 in the odd places and 22 in
    // the even ones after doubling, 47 in all, so the check digit would be 3 and not 1.
    const std::vector<Caso> casi = {
        {"code in the list", [](auto& e) { e.TxtCodice->setText("001"); }, "il Codice Ente digitato è già presente in archivio", "TxtCodice"},
        {"code", [](auto& e) { e.TxtCodice->setText("  "); }, "inserire il codice Ente", "TxtCodice"},
        {"name", [](auto& e) { e.txtNome->clear(); }, "inserire la denominazione dell'Ente", "txtNome"},
        {"address", [](auto& e) { e.txtDom->clear(); }, "inserire l'indirizzo dell'Ente", "txtDom"},
        {"municipality", [](auto& e) { e.TxtCCom->clear(); }, "inserire il comune di residenza dell'Ente", "TxtCCom"},
        {"unknown municipality", [](auto& e) { e.TxtCCom->setText("Q9"); }, "Il codice Comune specificato non esiste in archivio", "TxtCCom"},
        {"unknown region", [](auto& e) { e.TxtRegione->setText("99"); }, "Il codice Regione specificato non esiste in archivio", "TxtRegione"},
        {"VAT number", [](auto& e) { e.TxtPIva->setText("12345678901"); }, "la partita IVA inserita non è formalmente corretta", "TxtPIva"},
        {"no mail", [](auto& e) { e.TxtPosta->setText(" "); }, "inserire l'indirizzo di posta elettronica dell'ente", "TxtPosta"},
        {"mail", [](auto& e) { e.TxtPosta->setText("area"); }, "l'indirizzo di posta elettronica inserito non è formalmente corretto", "TxtPosta"},
        {"port", [](auto& e) { e.TXTPorta->setText("2a"); }, "inserire lun valore numerico", "TXTPorta"},
        {"departmental", [](auto& e) { e.CboPD->setListIndex(-1); }, "selezionare un valore dall'elenco", "CboPD"},
        {"scanning", [](auto& e) { e.CboSP->setListIndex(-1); }, "selezionare un valore dall'elenco", "CboSP"},
        {"POP", [](auto& e) { e.TxtPOP->clear(); }, "inserire il nome del server POP di posta elettronica utilizzato dall'ente", "TxtPOP"},
        {"SMTP", [](auto& e) { e.TxtSMTP->clear(); }, "inserire il nome del server SMTP di posta elettronica utilizzato dall'ente", "TxtSMTP"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::resetScriptedUi();
        auto& e = apriForm<frmEnti>(NomeFrmEnti);
        compilaEnte(e, QStringLiteral("T01"));
        c.cambia(e);
        e.ELABORATBAR(QStringLiteral("REGISTRA"));
        ASSERT_FALSE(messaggi().isEmpty());
        EXPECT_EQ(messaggi().first(), c.messaggio);
        EXPECT_EQ(fuoco(e), QString::fromUtf8(c.fuoco));
        // Each case opens its own form, so this one is closed before the next.
        e.Unload();
    }
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Enti WHERE Ente_Denominazione='AREA NUOVA'"), 0);
}

TEST_F(Catena, AreaOnTheToolbarWithItsPasswordAsTypedAndMasked)
{
    auto& e = apriForm<frmEnti>(NomeFrmEnti);
    EXPECT_EQ(e.ElencoTasti(), (QStringList{"ESCI", "NUOVO"}));
    // The same state is seen from two sides: ElencoTasti is the list the form gives, abilitati
    // what is enabled outside it. They have to change together when NUOVO starts a record.
    EXPECT_TRUE(abilitati().contains("NUOVO"));
    EXPECT_FALSE(abilitati().contains("REGISTRA"));
    EXPECT_EQ(statoBarra(), QStringLiteral("Anagrafiche Enti"));
    compilaEnte(e, QStringLiteral("T01"));
    EXPECT_TRUE(abilitati().contains("REGISTRA"));
    // The apostrophe tests that the value reaches the database intact, and the blanks at both ends
    // that they are dropped: the row below holds Pa'ss without them.
    e.TxtPWD->setText(QStringLiteral(" Pa'ss "));
    EXPECT_EQ(e.TxtPWD->echoMode(), QLineEdit::Password);
    for (const char* k : {"CANCELLA", "PRECEDENTE", "SUCCESSIVO", "PRIMO", "ULTIMO"})
        e.ELABORATBAR(QString::fromUtf8(k));
    // The five keys sent just before must have no effect on a record being entered. Had one of
    // them moved, cleared or asked something, this save would show a message or store other
    // values.
    e.ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
    // The brackets make a region of one blank visible. Port 25, the counter at 0 and the two N
    // flags were not typed by the test: they are what a new area gets when those fields are left
    // alone.
    EXPECT_EQ(leggi("SELECT Ente_PWD_Posta || '|' || Ente_Posta_PortaServer || '|' || '[' || Ente_Codice_Regione || ']' || '|' || "
                    "Ente_ProgressivoRubrica || '|' || Ente_ScanPost || Ente_ProtocolliDipartimento FROM Tab_Enti WHERE Ente_Codice='T01'"),
              QStringLiteral("Pa'ss|25|[ ]|0|NN"));
    EXPECT_EQ(statoBarra(), QStringLiteral("Gestione Anagrafiche Enti"));
    EXPECT_EQ(e.ElencoTasti(), (QStringList{"ESCI", "NUOVO"}));
    EXPECT_FALSE(e.PicCampi->isEnabled());
    // Nothing that was written or shown carries the password.
    for (const QString& m : messaggi())
        EXPECT_FALSE(m.contains("Pa'ss"));
    // A rewrite sends no address-book counter; the region stored with its blank comes back.
    esegui("UPDATE Tab_Enti SET Ente_ProgressivoRubrica=41 WHERE Ente_Codice='T01'");
    // Added before area 001 is loaded, because its region code 08 is decoded into the label during
    // the load.
    esegui("INSERT INTO Tab_Regioni (Reg_Codreg, Reg_Descrizione) VALUES ('08', 'VALDORIA')");
    carica(e, *e.LwEnti, QStringLiteral("001"), &frmEnti::LwEnti_DblClick);
    EXPECT_EQ(e.TxtRegione->text() + "|" + e.LBLRegione->caption(), QStringLiteral("08|VALDORIA"));
    // The code identifies the stored row, so it cannot be edited once an area is loaded. Only a
    // new record leaves it open.
    EXPECT_TRUE(e.TxtCodice->locked());
    EXPECT_TRUE(e.CmdDip->isEnabled());
    e.ELABORATBAR(QStringLiteral("ANNULLA"));
    carica(e, *e.LwEnti, QStringLiteral("T01"), &frmEnti::LwEnti_DblClick);
    EXPECT_EQ(e.TxtPWD->text(), QStringLiteral("Pa'ss"));
    e.ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_EQ(leggi("SELECT Ente_ProgressivoRubrica FROM Tab_Enti WHERE Ente_Codice='T01'"), QStringLiteral("41"));
    // The counters of the area.
    carica(e, *e.LwEnti, QStringLiteral("T01"), &frmEnti::LwEnti_DblClick);
    QString contatori;
    test::scriptedUi().queueModal([&](QWidget& w) {
        auto* f = dynamic_cast<ui::Form*>(&w);
        contatori = QStringList{f->property("CodiceEnte").toString(), f->property("CodiceDipartimento").toString(),
                                f->property("NomeTabella").toString(), f->control<ui::Label>(QStringLiteral("Label1"))->caption()}
                        .join(u'|');
    });
    e.CmdStart_Click();
    // The same counters window serves both levels. For an area the department is empty and the
    // table is TAB_STARTPROTOCOLLO, while the department editor passes its code and
    // TAB_STARTDIPARTIMENTI.
    EXPECT_EQ(contatori, QStringLiteral("T01||TAB_STARTPROTOCOLLO|CONTATORI ENTE AREA NUOVA"));
}

TEST_F(Catena, LookupsOfTheAreaAndDepartmentWindows)
{
    auto& e = apriForm<frmEnti>(NomeFrmEnti);
    e.ELABORATBAR(QStringLiteral("NUOVO"));
    // The region has no minimum: an empty field lists every region.
    letture();
    e.TxtRegione->clear();
    e.TxtRegione_DblClick();
    EXPECT_TRUE(messaggi().isEmpty());
    ASSERT_FALSE(e.ListDecod->isHidden());
    // One list box serves several fields, and its tag says which. Choosing, escaping and leaving
    // all depend on it to reach the right field.
    EXPECT_EQ(e.ListDecod->tag(), structure::TagRegione);
    EXPECT_EQ(e.ListDecod->listCount(), leggi("SELECT count(*) FROM Tab_Regioni").toInt());
    EXPECT_EQ(e.ListDecod->list(0).size(), 46);
    // Heights are written in twips, 15 to a pixel at 96 dots per inch: 960 / 15 gives 64 pixels.
    EXPECT_EQ(e.ListDecod->height(), 960 / 15);
    EXPECT_EQ(e.ListDecod->font().pointSizeF(), 9.0);
    // Escape empties the field the list serves.
    e.TxtRegione->setText(QStringLiteral("0"));
    e.TxtRegione_DblClick();
    digita(e.TxtRegione, QString(QChar(27)));
    EXPECT_TRUE(e.ListDecod->isHidden());
    EXPECT_EQ(e.TxtRegione->text(), QString());
    e.TxtRegione->setText(QStringLiteral("02"));
    // Enter decodes a complete code straight into the label, with no need for the list.
    digita(e.TxtRegione, QStringLiteral("\r"));
    EXPECT_EQ(e.LBLRegione->caption(), QStringLiteral("MARCA DI SERRONE"));
    // Leaving an open municipality list empties the code here.
    e.TxtCCom->setText(QStringLiteral("SAN"));
    e.TxtCCom_DblClick();
    EXPECT_EQ(e.ListDecod->tag(), structure::TagComune);
    // Called directly in place of a real loss of focus. The tag is now that of the municipality,
    // so only TxtCCom is emptied and the region typed earlier has to stay.
    e.ListDecod_LostFocus();
    EXPECT_EQ(e.TxtCCom->text(), QString());
    EXPECT_EQ(e.TxtRegione->text(), QStringLiteral("02"));

    // The department window reads the postal code too, and leaving its list keeps the text.
    auto& d = dipartimenti();
    d.ELABORABOTT(QStringLiteral("NUOVO"));
    // The result is dropped on purpose: the call empties the log of reads, so that first() below
    // is the statement of this lookup and not one from opening the form.
    letture();
    d.TxtCCom->setText(QStringLiteral("SAN"));
    d.TxtCCom_DblClick();
    EXPECT_EQ(letture().first(), QStringLiteral("SELECT com_codcom,com_comune,COM_CAP FROM Tab_Comuni WHERE com_codcom='SAN' "
                                                "order by com_comune"));
    EXPECT_EQ(d.ListDecod->font().pointSizeF(), 9.75);
    EXPECT_EQ(d.ListDecod->height(), 1020 / 15);
    d.ListDecod_LostFocus();
    EXPECT_TRUE(d.ListDecod->isHidden());
    EXPECT_EQ(d.TxtCCom->text(), QStringLiteral("SAN"));
    // Leaving hid the list, so it is opened again to give Escape something to close. Escape
    // empties the code here too, unlike leaving.
    d.TxtCCom_DblClick();
    digita(d.TxtCCom, QString(QChar(27)));
    EXPECT_EQ(d.TxtCCom->text(), QString());
}

// ---------------------------------------------------------------- the chain

TEST_F(Catena, ANewAreaDownToAComponentThenInTheTree)
{
    // The operator carries the codes T01, D1 and U1 before those records exist. It has to be on
    // file when the component names OPT as its user.
    esegui("INSERT INTO Tab_Operatori (Op_Codice_Operatore, Op_Ente, Op_Dipartimento, Op_CodiceUfficio) VALUES "
           "('OPT', 'T01', 'D1', 'U1')");
    auto& e = apriForm<frmEnti>(NomeFrmEnti);
    compilaEnte(e, QStringLiteral("T01"));
    e.ELABORATBAR(QStringLiteral("REGISTRA"));
    // Saving closed the detail, so the new area is loaded from the list before its departments can
    // be opened.
    carica(e, *e.LwEnti, QStringLiteral("T01"), &frmEnti::LwEnti_DblClick);

    QStringList titoli;
    auto& ui = test::scriptedUi();
    // The three handlers are queued from the outermost window to the innermost, and each ends with
    // the click that opens the next. They run nested, all within the single CmdDip_Click below, so
    // an inner one works while the outer windows are still open.
    ui.queueModal([&](QWidget& w) {
        auto& d = dynamic_cast<frmDipartimenti&>(w);
        titoli << d.caption() + " / " + d.Label1->caption();
        // The area code box and its label are there but hidden.
        for (auto* l : d.Frame1->findChildren<ui::Label*>())
            if (l->caption() == QLatin1String("Codice ENTE"))
                titoli << QStringLiteral("Codice ENTE ") + (l->isVisibleTo(&d) || d.TxtCodice->isVisibleTo(&d) ? "visible" : "hidden");
        compilaDipartimento(d, QStringLiteral("D1"));
        d.ELABORABOTT(QStringLiteral("REGISTRA"));
        // The save disabled CmdUff along with the detail. Loading D1 again puts it on screen as a
        // stored department, which is what the offices window is opened for.
        carica(d, *d.LwDipartimenti, QStringLiteral("D1"), &frmDipartimenti::LwDipartimenti_DblClick);
        d.CmdUff_Click();
    });
    ui.queueModal([&](QWidget& w) {
        auto& u = dynamic_cast<FrmUffici&>(w);
        titoli << u.caption() + " / " + u.Label1->caption();
        u.ELABORABOTT(QStringLiteral("NUOVO"));
        u.TxtCodice->setText(QStringLiteral("U1"));
        u.txtNome->setText(QStringLiteral("UFFICIO UNO"));
        u.txtDom->setText(QStringLiteral("VIA ROMA"));
        u.TxtCCom->setText(QStringLiteral("L000"));
        u.ELABORABOTT(QStringLiteral("REGISTRA"));
        carica(u, *u.LwUffici, QStringLiteral("U1"), &FrmUffici::LwUffici_DblClick);
        u.CmdComponenti_Click();
    });
    ui.queueModal([&](QWidget& w) {
        auto& c = dynamic_cast<FrmComponenti&>(w);
        titoli << c.caption() + " / " + c.Label1->caption();
        c.ELABORABOTT(QStringLiteral("NUOVO"));
        c.txtNome->setText(QStringLiteral("ROSSI ANNA"));
        c.TxtUser->setText(QStringLiteral("OPT"));
        c.CmbSN->setText(QStringLiteral("SI"));
        // The innermost step opens nothing further, so when this handler returns the windows close
        // one after the other back to the area.
        c.ELABORABOTT(QStringLiteral("REGISTRA"));
    });
    e.CmdDip_Click();
    // A window that failed to open would leave its handler waiting here, and the checks inside it
    // would have been skipped without a sign.
    EXPECT_EQ(ui.pendingModals(), 0u);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
    EXPECT_EQ(titoli, (QStringList{"Gestione Dipartimenti Ente AREA NUOVA / GESTIONE DIPARTIMENTI ENTE: AREA NUOVA",
                                   "Codice ENTE hidden",
                                   "Gestione Uffici Dip. DIPARTIMENTO NUOVO / GESTIONE UFFICI DIP. DIPARTIMENTO NUOVO",
                                   "Gestione Componenti dell'Ufficio U1 / GESTIONE COMPONENTI DELL'UFFICIO: UFFICIO UNO"}));

    auto& albero = apriForm<structure::FrmTreeStruttura>(structure::NomeFrmTreeStruttura);
    albero.activate();
    // The node key joins the three codes chosen above and ends in 1 for the one component saved.
    // Finding it proves that each level was stored under the right parent.
    EXPECT_NE(albero.TrwAlbero->nodes().item(QStringLiteral("T01|D1|U1|1")), nullptr);
}

TEST_F(Catena, PicturesOfTheAreaAndOfTheChainOpen)
{
    area.show();
    const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
    // Without the variable the pictures go to the test's own directory. A directory given through
    // it must already exist, because QPixmap::save does not create one and the assertion would
    // fail.
    const QString cartella = env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env);
    auto& e = apriForm<frmEnti>(NomeFrmEnti);
    carica(e, *e.LwEnti, QStringLiteral("001"), &frmEnti::LwEnti_DblClick);
    // Lets pending layout and paint work finish before the widgets are grabbed.
    QCoreApplication::processEvents();
    {
        // The main toolbar the window drives, above it.
        const QPixmap barra = toolbar.grab();
        QPixmap quadro(area.width(), barra.height() + area.height());
        quadro.fill(Qt::white);
        QPainter p(&quadro);
        p.drawPixmap(0, 0, barra);
        p.drawPixmap(0, barra.height(), area.grab());
        // The painter must let go of the pixmap before it is saved.
        p.end();
        ASSERT_TRUE(quadro.save(cartella + QStringLiteral("/frmEnti.png")));
    }

    // The four windows one over the other, as the chain opens them.
    QList<QWidget*> aperte;
    auto& ui = test::scriptedUi();
    ui.queueModal([&](QWidget& w) {
        // The pointers are good only while the windows are open. The third handler can use them
        // because the first two are still waiting inside their own clicks; after the chain closes
        // only the count is read.
        aperte << &w;
        auto& d = dynamic_cast<frmDipartimenti&>(w);
        carica(d, *d.LwDipartimenti, QStringLiteral("PROT"), &frmDipartimenti::LwDipartimenti_DblClick);
        d.CmdUff_Click();
    });
    ui.queueModal([&](QWidget& w) {
        aperte << &w;
        auto& u = dynamic_cast<FrmUffici&>(w);
        carica(u, *u.LwUffici, QStringLiteral("UPROT"), &FrmUffici::LwUffici_DblClick);
        u.CmdComponenti_Click();
    });
    ui.queueModal([&](QWidget& w) {
        aperte << &w;
        QPixmap quadro(1400, 900);
        quadro.fill(Qt::darkGray);
        QPainter p(&quadro);
        p.drawPixmap(0, 0, area.grab());
        // The same value serves as x and y, so the windows step down at 60, 180 and 300. At the
        // minimum size of 760 by 480 the third ends at 1060 by 780, within the 1400 by 900 canvas.
        int x = 60;
        for (QWidget* f : aperte) {
            // Takes the larger of the hint and the minimum in each direction, so a small hint does
            // not give a cramped picture.
            f->resize(f->sizeHint().expandedTo(QSize(760, 480)));
            QCoreApplication::processEvents();
            p.drawPixmap(x, x, f->grab());
            x += 120;
        }
        p.end();
        ASSERT_TRUE(quadro.save(cartella + QStringLiteral("/catena.png")));
    });
    e.CmdDip_Click();
    // Three windows were opened over the area editor, which is itself the fourth and was drawn as
    // the background.
    EXPECT_EQ(aperte.size(), 3);
}

} // namespace test_catena
