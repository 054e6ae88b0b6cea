// The office list editor of the older chain: opening on a department (and on an office),
// its states and buttons, the save and its key, uniqueness in the area, the in-use reads
// before a delete, the municipality lookup on its own pick list, and the component
// window chosen by the installation.
#include "legacy/elenco.h"
#include "legacy/frmcomponenti.h"
#include "legacy/frmuffici.h"
#include "legacy/registrazioni.h"
#include "platform/ui/forms/screenshot.h"
#include "structure/frmguffici.h"
#include "structure/struttura_fixture.h"

#include "core/usocodice.h"

#include <QFileInfo>

using namespace velmo;
using namespace velmo::legacy;

namespace test_uffici_legacy {

// Fixture for the office window on top of the structure data. It opens the window on a department,
// loads offices through the list, and reads back rows, enabled buttons and focus, so each test can
// follow the window from browsing to editing and back.
class Uffici : public test::StrutturaFixture {
protected:
    void SetUp() override
    {
        StrutturaFixture::SetUp();
        registraFormLegacy();
    }
    // Opens the window on area 001 and a department, SAN unless told otherwise. An empty office
    // code leaves it on the list; a given one asks it to load that office at once.
    FrmUffici& apri(const QString& ufficio = {}, const QString& dipartimento = QStringLiteral("SAN"))
    {
        std::unique_ptr<ui::Form> f = ui::createForm(NomeFrmUffici);
        auto* u = dynamic_cast<FrmUffici*>(f.get());
        // Area and department go straight into the text boxes, and the office in as a member, all
        // before the window is shown and activated, because its first load depends on them.
        u->TxtEnte->setText(QStringLiteral("001"));
        u->txtDipartimento->setText(dipartimento);
        u->setMember("CodiceUfficio", ufficio);
        // The host owns the window from here on; the reference returned is to the shown window and
        // lasts as long as the host keeps it.
        auto* forma = dynamic_cast<FrmUffici*>(host.showChild(std::move(f)));
        forma->activate();
        return *forma;
    }
    static void carica(FrmUffici& f, const QString& codice)
    {
        // A failed ASSERT leaves only this helper: the double-click is skipped and the test is
        // marked failed, but the caller carries on with nothing loaded.
        ASSERT_TRUE(selezionaRiga(*f.LwUffici, codice)) << codice.toStdString();
        f.LwUffici_DblClick();
    }
    static QString fuoco(QWidget& f) { return f.window()->focusWidget() ? f.window()->focusWidget()->objectName() : QString(); }
    // Captions of the enabled buttons in index order, the simplest sign of which state the window
    // is in.
    static QStringList bottoni(FrmUffici& f)
    {
        QStringList out;
        for (int i : f.Bottoni.indexes())
            if (f.Bottoni(i)->isEnabled())
                out << f.Bottoni(i)->caption();
        return out;
    }
    // Office codes in the order shown, read from row 1, so a test can check both the content and
    // the sorting of the list.
    static QStringList righe(FrmUffici& f)
    {
        QStringList out;
        for (int i = 1; i <= f.LwUffici->listItems().count(); ++i)
            out << f.LwUffici->listItems().item(i)->text();
        return out;
    }
};

TEST_F(Uffici, OpensOnTheDepartmentAndMovesThroughItsStates)
{
    auto& f = apri();
    EXPECT_EQ(righe(f), (QStringList{"IGIEN", "VETER"})); // by name
    EXPECT_EQ(f.LwUffici->selectedItem(), nullptr);
    EXPECT_FALSE(f.PicCampi->isEnabled());
    EXPECT_FALSE(f.CmdComponenti->isEnabled());
    EXPECT_EQ(bottoni(f), (QStringList{"Esci", "Nuovo"}));
    EXPECT_EQ(statoBarra(), QStringLiteral("Anagrafiche Dipartimenti"));

    f.ELABORABOTT(QStringLiteral("NUOVO"));
    EXPECT_EQ(bottoni(f), (QStringList{"Esci", "Registra", "Annulla"}));
    // A new office starts on the fixture's current day. The box is locked, as the closing date is,
    // so neither can be typed while the office is being created.
    EXPECT_EQ(f.TxtDataA->text(), QStringLiteral("10/06/2025"));
    EXPECT_TRUE(f.TxtDataA->locked());
    EXPECT_TRUE(f.txtDataF->locked());
    // Despite the box's name, "SI" here means that the office is closed: the value is stored in
    // Tab_Chiuso, and VETER, which has a closing date, shows "SI" below. A new office therefore
    // starts at "NO".
    EXPECT_EQ(f.CboAttivo->text(), QStringLiteral("NO"));
    EXPECT_EQ(fuoco(f), QStringLiteral("TxtCodice"));
    // The list is disabled during editing, so another office cannot be loaded over an entry not
    // yet saved or cancelled.
    EXPECT_FALSE(f.LwUffici->isEnabled());
    f.ELABORABOTT(QStringLiteral("ANNULLA"));
    EXPECT_EQ(bottoni(f), (QStringList{"Esci", "Nuovo"}));
    EXPECT_EQ(statoBarra(), QStringLiteral("Anagrafica Uffici"));

    // An office loaded: its stored values, closing date open, the components button on.
    carica(f, QStringLiteral("VETER"));
    EXPECT_EQ(bottoni(f), (QStringList{"Esci", "Registra", "Cancella", "Annulla"}));
    EXPECT_EQ(f.txtNome->text(), QStringLiteral("Servizio Veterinario"));
    EXPECT_EQ(f.LBLDCom->caption(), leggi("SELECT com_comune FROM Tab_Comuni WHERE com_codcom='L000'"));
    EXPECT_EQ(f.txtDataF->text(), QStringLiteral("31/12/2024"));
    EXPECT_EQ(f.CboAttivo->text(), QStringLiteral("SI"));
    // The trailing blank belongs to the stored value and must reach the box unchanged.
    EXPECT_EQ(f.TxtPosta->text(), QStringLiteral("veterinario@valdoria.invalid "));
    // The code identifies the stored row, so it can be typed for a new office but not altered on a
    // loaded one.
    EXPECT_TRUE(f.TxtCodice->locked());
    EXPECT_FALSE(f.txtDataF->locked());
    EXPECT_TRUE(f.CmdComponenti->isEnabled());
    EXPECT_EQ(fuoco(f), QStringLiteral("txtNome"));
    for (const char* k : {"CERCA", "PRECEDENTE", "VARIA"})
        f.ELABORABOTT(QString::fromUtf8(k));
    // None of the three keys pressed above may switch this button on while an office is loaded.
    EXPECT_FALSE(f.Bottoni(6)->isEnabled());

    // Opened on an office: straight to it. An office without activation date shows none;
    // one whose municipality is unknown does not open.
    esegui("UPDATE Tab_Uffici SET Tab_DataInizio=NULL WHERE Tab_Ufficio='IGIEN'");
    auto& g = apri(QStringLiteral("IGIEN"));
    EXPECT_EQ(g.TxtCodice->text(), QStringLiteral("IGIEN"));
    EXPECT_EQ(g.TxtDataA->text(), QString());
    esegui("UPDATE Tab_Uffici SET Tab_Comune='Q9' WHERE Tab_Ufficio='IGIEN'");
    auto& h = apri(QStringLiteral("IGIEN"));
    // The window itself opens but stays on its list, with the detail disabled.
    EXPECT_FALSE(h.PicCampi->isEnabled());
    // The unknown municipality is passed over in silence: no message is shown for it.
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
}

TEST_F(Uffici, SavesSixteenFieldsUniqueInTheAreaAndKeepsTheClosingRules)
{
    auto& f = apri();
    // Starts a new office and fills the fields a save needs. The blanks around name and street
    // number are there to show how each is stored: the name comes back trimmed, the number as
    // typed.
    auto nuovo = [&](const QString& codice) {
        f.ELABORABOTT(QStringLiteral("NUOVO"));
        f.TxtCodice->setText(codice);
        f.txtNome->setText(QStringLiteral(" UFFICIO NUOVO "));
        f.txtDom->setText(QStringLiteral("VIA ROMA"));
        f.TxtCivico->setText(QStringLiteral(" 4 "));
        f.TxtCCom->setText(QStringLiteral("L000"));
    };
    // A code of another department of the area is refused; a quote is a character like any.
    nuovo(QStringLiteral("RAG"));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{"Il Codice Ufficio è già presente nella tabella Uffici"});
    EXPECT_EQ(fuoco(f), QStringLiteral("TxtCodice"));
    f.ELABORABOTT(QStringLiteral("ANNULLA"));
    test::resetScriptedUi();
    nuovo(QStringLiteral("O'K "));
    // Marked as closed with no closing date, the first of the mismatches between the two fields
    // that the save must refuse.
    f.CboAttivo->setText(QStringLiteral("SI"));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{"specificare la data di chiusura dell'ufficio"});
    EXPECT_EQ(fuoco(f), QStringLiteral("txtDataF"));
    test::resetScriptedUi();
    f.CboAttivo->setText(QStringLiteral("NO"));
    // The refused save left the entry on screen, so correcting the one field is enough to save it;
    // nothing else is typed again.
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
    // The code was typed as "O'K " and is found as O'K, so it is stored without its blank. An
    // empty mail address is stored as an empty string, while the missing closing date is NULL.
    EXPECT_EQ(leggi("SELECT Tab_Ente || '|' || Tab_Dipartimento || '|' || Tab_Descrizione || '|' || Tab_Numero_Civico || '|' || "
                    "Tab_Email || '|' || Tab_DataInizio || '|' || ifnull(Tab_DataFine, 'NULL') || '|' || Tab_Chiuso || '|' || "
                    "tab_CodOper FROM Tab_Uffici WHERE Tab_Ufficio='O''K'"),
              QStringLiteral("001|SAN|UFFICIO NUOVO| 4 | |2025-06-10 00:00:00|NULL|NO|OPER9"));
    // O'K comes last because rows are sorted by name, and "UFFICIO NUOVO" follows "Servizio
    // Veterinario".
    EXPECT_EQ(righe(f), (QStringList{"IGIEN", "VETER", "O'K"}));
    EXPECT_EQ(bottoni(f), (QStringList{"Esci", "Nuovo"}));
    EXPECT_EQ(statoBarra(), QStringLiteral("Gestione Anagrafiche Uffici"));

    // Closing it: "SI" and a date not before the activation; the same day passes.
    carica(f, QStringLiteral("O'K"));
    f.txtDataF->setText(QStringLiteral("10/06/2025"));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{"la data di chiusura dell'ufficio non può essere inserita se l'ufficio non è chiuso"});
    // The date is filled but the box still says "NO", so the focus goes to the box, the field that
    // has to change.
    EXPECT_EQ(fuoco(f), QStringLiteral("CboAttivo"));
    test::resetScriptedUi();
    f.CboAttivo->setText(QStringLiteral("SI"));
    // One day before the activation of 10/06/2025, the nearest date that must be refused; the day
    // itself is tried next.
    f.txtDataF->setText(QStringLiteral("09/06/2025"));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{"la data di chiusura non può essere minore della data di attivazione"});
    test::resetScriptedUi();
    f.txtDataF->setText(QStringLiteral("10/06/2025"));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_TRUE(messaggi().isEmpty());
    EXPECT_EQ(leggi("SELECT Tab_DataFine || '|' || Tab_Chiuso FROM Tab_Uffici WHERE Tab_Ufficio='O''K'"),
              QStringLiteral("2025-06-10 00:00:00|SI"));
}

TEST_F(Uffici, InUseUnreadableDeclinedThenDeleted)
{
    // LIB has nothing that refers to it, so each use added later is the only reason for a refusal.
    // It is stored before the window opens and is therefore already in the list.
    esegui("INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Descrizione, Tab_Comune) VALUES "
           "('001', 'SAN', 'LIB', 'LIBERO', 'L000')");
    auto& f = apri();
    // One statement for each place where an office can be named: operators, registrations and
    // integrations. The area is left as %1 so the same row can be added for this area and then for
    // another.
    const QStringList usi = {
        "INSERT INTO Tab_Operatori (Op_Codice_Operatore, Op_Ente, Op_CodiceUfficio) VALUES ('OPX', '%1', 'LIB')",
        "INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_UfficioRegistrazione) "
        "VALUES ('%1', 'E', '20250000001', 'LIB')",
        "INSERT INTO Tab_prointegrazioni (Tab_Ente, Tab_ufficiointegrazione) VALUES ('%1', 'LIB')",
    };
    for (const QString& uso : usi) {
        SCOPED_TRACE(uso.toStdString());
        esegui(uso.arg(QStringLiteral("001")));
        test::resetScriptedUi();
        carica(f, QStringLiteral("LIB"));
        f.ELABORABOTT(QStringLiteral("CANCELLA"));
        EXPECT_EQ(messaggi(), QStringList{structure::MsgUfficioUsato});
        // Back to browsing, so the next round can load LIB from the list again.
        f.ELABORABOTT(QStringLiteral("ANNULLA"));
        // The third word of the statement is the table name, which is emptied so that this use
        // does not also block the next round.
        esegui(QStringLiteral("DELETE FROM %1").arg(uso.section(u' ', 2, 2)));
        // This row stays in place: the later rounds and the final delete run with it present, and
        // the delete must still go through.
        esegui(uso.arg(QStringLiteral("A01"))); // another area's use does not count
    }
    carica(f, QStringLiteral("LIB"));
    test::resetScriptedUi();
    *rifiuta = [](int codice, const Variant& p) { return codice == 110 && p.at(p.lbound() + 1).text().contains("Tab_schedario"); };
    f.ELABORABOTT(QStringLiteral("CANCELLA"));
    // No row of this area uses LIB any more, yet the delete is refused: a read that fails is not
    // taken as "not used".
    EXPECT_EQ(messaggi(), QStringList{core::MsgErroreLetturaUso});
    *rifiuta = nullptr;
    test::resetScriptedUi();
    test::scriptedUi().queueAnswer(ui::Answer::No);
    f.ELABORABOTT(QStringLiteral("CANCELLA"));
    EXPECT_EQ(messaggi(), QStringList{"CONFERMI LA CANCELLAZIONE DEL CODICE CORRENTE ?"});
    // Answering No keeps the office loaded, so the second attempt needs no new selection.
    EXPECT_EQ(bottoni(f), (QStringList{"Esci", "Registra", "Cancella", "Annulla"}));
    // The same delete, this time confirmed: the row goes, the list is read again and the window
    // returns to browsing.
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    f.ELABORABOTT(QStringLiteral("CANCELLA"));
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Uffici WHERE Tab_Ufficio='LIB'"), 0);
    EXPECT_EQ(righe(f), (QStringList{"IGIEN", "VETER"}));
    EXPECT_EQ(bottoni(f), (QStringList{"Esci", "Nuovo"}));
}

TEST_F(Uffici, ComponentsOpenOnlyForALoadedOfficeAndANewCodeIsCheckedAsStored)
{
    auto& f = apri();
    // The button follows a loaded office: off after "Annulla", a save, a delete and "Nuovo".
    const std::vector<std::pair<const char*, std::function<void()>>> passi = {
        {"Annulla", [&] { f.ELABORABOTT(QStringLiteral("ANNULLA")); }},
        {"a save", [&] { f.ELABORABOTT(QStringLiteral("REGISTRA")); }},
        {"Nuovo", [&] { f.ELABORABOTT(QStringLiteral("NUOVO")); }},
    };
    for (const auto& [nome, passo] : passi) {
        SCOPED_TRACE(nome);
        carica(f, QStringLiteral("IGIEN"));
        EXPECT_TRUE(f.CmdComponenti->isEnabled());
        passo();
        EXPECT_FALSE(f.CmdComponenti->isEnabled());
        // The code is emptied together with the button, so no trace of the previous office remains
        // for the component window to open on.
        EXPECT_TRUE(f.TxtCodice->text().isEmpty());
        // "Nuovo" leaves the window editing with its list disabled; this brings it back to
        // browsing so the next round can load a row.
        f.ELABORABOTT(QStringLiteral("ANNULLA"));
    }
    esegui("INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Descrizione, Tab_Comune) VALUES "
           "('001', 'SAN', 'LIB', 'LIBERO', 'L000')");
    // LIB was inserted behind the window's back, so the list has to be read again before its row
    // can be selected.
    f.CaricaFlex();
    carica(f, QStringLiteral("LIB"));
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    f.ELABORABOTT(QStringLiteral("CANCELLA"));
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Uffici WHERE Tab_Ufficio='LIB'"), 0);
    EXPECT_FALSE(f.CmdComponenti->isEnabled()) << "after a delete";
    // Even clicked without an office, nothing opens.
    test::resetScriptedUi();
    // The handler is called directly because a disabled button would not pass a click on; the
    // handler must refuse by itself.
    f.CmdComponenti_Click();
    EXPECT_TRUE(test::scriptedUi().modals().empty());

    // A code of the area typed with a trailing blank is the stored code: refused.
    f.ELABORABOTT(QStringLiteral("NUOVO"));
    // Compared as typed, "RAG " would differ from the stored RAG and slip through, then be stored
    // trimmed as a second RAG in the area. The check therefore has to use the trimmed code.
    f.TxtCodice->setText(QStringLiteral("RAG "));
    f.txtNome->setText(QStringLiteral("RAGIONERIA BIS"));
    f.txtDom->setText(QStringLiteral("VIA ROMA"));
    f.TxtCCom->setText(QStringLiteral("L000"));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{"Il Codice Ufficio è già presente nella tabella Uffici"});
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Uffici WHERE Tab_Ente='001' AND Tab_Ufficio='RAG'"), 1);
    // A uniqueness read that fails refuses the save.
    test::resetScriptedUi();
    // The refused entry is still open, so only the code changes, to one that is free.
    f.TxtCodice->setText(QStringLiteral("NUO"));
    *rifiuta = [](int, const Variant& p) { return p.at(p.lbound() + 1).text().contains("from Tab_uffici WHERE Tab_Ufficio"); };
    // The uniqueness read now fails. Treating a failure as "not found" could let a duplicate in,
    // so nothing is saved.
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    *rifiuta = nullptr;
    EXPECT_EQ(messaggi(), QStringList{core::MsgErroreLetturaUso});
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Uffici WHERE Tab_Ufficio='NUO'"), 0);
}

TEST_F(Uffici, MunicipalityLookupOnItsOwnList)
{
    auto& f = apri();
    f.ELABORABOTT(QStringLiteral("NUOVO"));
    // Too short, by any way in: the message, nothing read.
    for (const char* t : {"L", "L0"}) {
        SCOPED_TRACE(t);
        test::resetScriptedUi();
        f.TxtCCom->setText(QString::fromUtf8(t));
        // Called for its side effect: the reads logged so far are dropped, so the check below sees
        // just those of this round.
        letture();
        f.TxtCCom_LostFocus();
        // "\r" is the Enter key. Leaving the field and pressing Enter each give the message once,
        // hence two in the expected list.
        digita(f.TxtCCom, QStringLiteral("\r"));
        EXPECT_EQ(messaggi(), (QStringList{structure::MsgTreCaratteri, structure::MsgTreCaratteri}));
        EXPECT_TRUE(letture().isEmpty());
    }
    test::resetScriptedUi();
    f.TxtCCom->clear();
    // An empty field is also under the three-character minimum and gets the same message.
    f.TxtCCom_DblClick();
    EXPECT_EQ(messaggi(), QStringList{structure::MsgTreCaratteri});
    // An exact code, then a name one municipality starts with, typed in small letters.
    f.TxtCCom->setText(QStringLiteral("L003"));
    f.TxtCCom_DblClick();
    EXPECT_EQ(f.LBLDCom->caption(), QStringLiteral("BORGO LIETO"));
    f.TxtCCom->clear();
    // "pra" is shorter than a code and in small letters, yet it finds PRATOLUNGO, and the field
    // then receives its code L011.
    digita(f.TxtCCom, QStringLiteral("pra\r"));
    EXPECT_EQ(f.TxtCCom->text(), QStringLiteral("L011"));
    EXPECT_EQ(f.LBLDCom->caption(), QStringLiteral("PRATOLUNGO"));
    // A quote is searched as typed and finds nothing: the text stays, the name goes.
    test::resetScriptedUi();
    letture();
    f.TxtCCom->setText(QStringLiteral("D'A"));
    f.TxtCCom_DblClick();
    EXPECT_EQ(f.TxtCCom->text(), QStringLiteral("D'A"));
    EXPECT_EQ(f.LBLDCom->caption(), QString());
    // The last read is the search by name: the quote is doubled so it stays inside the literal,
    // and * is the wildcard in this SQL.
    EXPECT_EQ(letture().last(),
              QStringLiteral("SELECT com_codcom,com_comune FROM Tab_Comuni WHERE com_comune LIKE 'D''A*' order by com_comune"));
    EXPECT_TRUE(messaggi().isEmpty());
    // Several: the list opens beside the field at its designed size, first row chosen.
    f.LBLDCom->setCaption(QStringLiteral("PRIMA"));
    f.TxtCCom->setText(QStringLiteral("SAN"));
    f.TxtCCom_DblClick();
    ASSERT_FALSE(f.ListDecod->isHidden());
    EXPECT_EQ(f.ListDecod->listIndex(), 0);
    // Its designed size, narrower only where the window ends first.
    EXPECT_EQ(f.ListDecod->height(), 1140 / 15);
    // 5505 / 15 is 367 pixels, and the height above is 76. If only 300 pixels were left between
    // the list and the window's right edge, the width would be 300.
    EXPECT_EQ(f.ListDecod->width(), std::min(5505 / 15, f.width() - f.ListDecod->x()));
    EXPECT_EQ(f.ListDecod->font().pointSizeF(), 12.0);
    EXPECT_EQ(f.LBLDCom->caption(), QStringLiteral("PRIMA"));
    // A row is the code, three blanks, a dash and the name padded to 40 characters, so the whole
    // text must match, trailing blanks included.
    EXPECT_EQ(f.ListDecod->list(0), QStringLiteral("L004   - ") + QStringLiteral("SAN FELICE AL MARNO").leftJustified(40));
    digita(f.ListDecod, QStringLiteral("\r"));
    EXPECT_TRUE(f.ListDecod->isHidden());
    EXPECT_EQ(f.TxtCCom->text(), QStringLiteral("L004"));
    // Focus returns to the code field, so leaving it runs the search again, this time on the
    // complete code L004.
    EXPECT_EQ(fuoco(f), QStringLiteral("TxtCCom"));
    // The search again after a choice finds the chosen code.
    f.TxtCCom_LostFocus();
    EXPECT_EQ(f.LBLDCom->caption(), QStringLiteral("SAN FELICE AL MARNO"));
    // Leaving the list, or Escape, empties code and name.
    for (const bool esc : {false, true}) {
        // Two ways of giving up with the list open: the handler for losing focus is called on the
        // list, while Escape is typed in the code field.
        f.TxtCCom->setText(QStringLiteral("SAN"));
        f.TxtCCom_DblClick();
        if (esc)
            digita(f.TxtCCom, QString(QChar(27)));
        else
            f.ListDecod_LostFocus();
        EXPECT_TRUE(f.ListDecod->isHidden());
        EXPECT_EQ(f.TxtCCom->text(), QString());
        EXPECT_EQ(f.LBLDCom->caption(), QString());
    }
    // Three blanks pass the minimum and list every municipality.
    f.TxtCCom->setText(QStringLiteral("   "));
    f.TxtCCom_DblClick();
    // The expected number is read from the table, so the check holds whatever municipalities the
    // fixture contains.
    EXPECT_EQ(f.ListDecod->listCount(), leggi("SELECT count(*) FROM Tab_Comuni").toInt());
}

TEST_F(Uffici, ComponentWindowAndCaptionsFollowTheInstallation)
{
    // What one installation code must produce: the class opened, its caption and title, and the
    // caption of the office window itself.
    struct Caso {
        const char* installazione;
        QString classe, caption, titolo, finestra;
    } casi[] = {
        {"100", "velmo::legacy::FrmComponenti", "Gestione Componenti dell'Ufficio IGIEN",
         "GESTIONE COMPONENTI DELL'UFFICIO: Igiene Pubblica", "Uffici del dipartimento"},
        {"391", "velmo::legacy::FrmComponentiNorvi", "Gestione Uffici IGIEN", "GESTIONE UFFICI DELL'UNITA' OP.: Igiene Pubblica",
         "Gestione Unità Operative"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.installazione);
        // Set before the window is opened, because the captions and the class of the component
        // window depend on it.
        core::gParametri.CodiceASL = QString::fromUtf8(c.installazione);
        auto& f = apri(QStringLiteral("IGIEN"));
        // A caption put in by hand, to see what activation does with it: "100" leaves it as it is,
        // "391" replaces it with its own.
        f.setCaption(QStringLiteral("Uffici del dipartimento"));
        QString caption, titolo, membri;
        // The function runs while the component window is open, inside the click below. It copies
        // the texts into local variables so the checks after the click do not touch a window that
        // may be gone.
        test::scriptedUi().queueModal([&](QWidget& w) {
            // Works for both classes because the "391" window derives from FrmComponenti; a window
            // of another kind would throw here.
            auto& comp = dynamic_cast<FrmComponenti&>(w);
            caption = comp.caption();
            titolo = comp.Label1->caption();
            // Area, department, office, office name and component in one string. The component is
            // empty, so the expected text ends with a separator and the window opens on its list.
            membri = QStringList{comp.CodiceEnte, comp.CodiceDipartimento, comp.CodiceUfficio, comp.DescrizioneUfficio,
                                 comp.CodiceComponente}
                         .join(u'|');
        });
        f.CmdComponenti_Click();
        // Stops here if no window was opened, since back() on an empty list is not allowed.
        ASSERT_FALSE(test::scriptedUi().modals().empty());
        EXPECT_EQ(test::scriptedUi().modals().back().className, c.classe);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(titolo, c.titolo);
        EXPECT_EQ(membri, QStringLiteral("001|SAN|IGIEN|Igiene Pubblica|"));
        // Back from the components: every activation puts the installation's words back.
        f.deactivate();
        f.activate();
        EXPECT_EQ(f.caption(), c.finestra);
        // Only "391" renames the list label and the components button; the trailing blank is part
        // of that button's caption.
        if (QString::fromUtf8(c.installazione) == u"391") {
            EXPECT_EQ(f.Label2->caption(), QStringLiteral("Elenco Unità Operative"));
            EXPECT_EQ(f.CmdComponenti->caption(), QStringLiteral("Gestione Uffici "));
        }
        f.Unload();
    }
}

TEST_F(Uffici, PictureWithTheMunicipalityListOpen)
{
    area.show();
    auto& f = apri(QStringLiteral("IGIEN"));
    // The list's width is limited by the window's width, so the window is maximised and the
    // pending events are handled before the search opens the list.
    f.showMaximized();
    QCoreApplication::processEvents();
    f.TxtCCom->setText(QStringLiteral("SAN"));
    f.TxtCCom_DblClick();
    // Without the open list the picture would not show what it is meant to, so the test stops
    // before writing it.
    ASSERT_FALSE(f.ListDecod->isHidden());
    const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
    const QString file = (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QStringLiteral("/FrmUffici.png");
    ASSERT_TRUE(ui::saveScreenshot(f, file));
    EXPECT_GT(QFileInfo(file).size(), 0);
}

} // namespace test_uffici_legacy
