// The area and department editors: the shared frame (buttons, capitals, the municipality
// and region lookups), the checks in order with their messages and focus, the field
// arrays written, the in-use reads before a delete and the counters window.
#include "struttura_fixture.h"

#include "core/usocodice.h"
#include "platform/ui/controls/listview.h"
#include "shell/frmstart.h"
#include "structure/frmgdipartimenti.h"
#include "structure/frmgenti.h"
#include "structure/frmtreestruttura.h"

using namespace velmo;
using namespace velmo::structure;

namespace test_editori {

// Fixture for the area and department editors. Its two form builders fill a new record that passes
// the checks, so a test can spoil one field and know which check answers. Results are read back
// from the message list, the focused control, the recorded calls and the register itself.
class Editori : public test::StrutturaFixture {
protected:
    // The constructor runs before SetUp, so the extra region is already in `righe` by the time the
    // fixture is set up.
    Editori()
    {
        // Region 08, which the demo area names with its trailing blank.
        righe = QStringLiteral("INSERT INTO Tab_Regioni (Reg_Codreg, Reg_Descrizione) VALUES ('08', 'PIANA DEL MARNO');");
    }

    // Qt remembers the focus widget of a window even when that window is not active, so this works
    // without a real desktop focus. With no focused control it gives an empty string instead of
    // dereferencing null.
    static QString fuoco(QWidget& f) { return f.window()->focusWidget() ? f.window()->focusWidget()->objectName() : QString(); }
    static QStringList abilitati(const EditorStruttura& f)
    {
        // Captions come out in the order of the control array's indexes, not of the words given to
        // AttivaBottoni, so the expected lists must follow the array.
        QStringList out;
        for (int i : f.Bottoni.indexes())
            if (f.Bottoni(i)->isEnabled())
                out << f.Bottoni(i)->caption();
        return out;
    }

    // Opens the area editor on a new record with a free code. The port and the two combo boxes are
    // not touched, so they keep what "NUOVO" leaves in them; the tests of those fields rely on
    // that value being accepted.
    frmGEnti& nuovaArea()
    {
        auto& f = apriForm<frmGEnti>(NomeFrmGEnti);
        f.ELABORABOTT(QStringLiteral("NUOVO"));
        f.TxtCodice->setText(QStringLiteral("002"));
        // The blanks around the name are there to be trimmed: the saved row must hold "AZIENDA
        // NUOVA".
        f.txtNome->setText(QStringLiteral(" AZIENDA NUOVA "));
        f.txtDom->setText(QStringLiteral("VIA ROMA 1"));
        f.TxtCCom->setText(QStringLiteral("L001"));
        f.TxtRegione->setText(QStringLiteral("08"));
        f.TxtPosta->setText(QStringLiteral("posta@nuova.invalid"));
        // Outer blanks and an inner quote together: what is stored must be segreta'1, trimmed but
        // with its quote intact.
        f.TxtPWD->setText(QStringLiteral(" segreta'1 "));
        f.TxtPOP->setText(QStringLiteral("pop.nuova.invalid"));
        f.TxtSMTP->setText(QStringLiteral("smtp.nuova.invalid"));
        return f;
    }

    // Opens the department editor on a new record of area 001. The activation date and the closed
    // flag stay as "NUOVO" fills them, 10/06/2025 and NO, which the checks accept.
    frmGDipartimenti& nuovoDipartimento()
    {
        auto& f = apriForm<frmGDipartimenti>(NomeFrmGDipartimenti);
        f.TxtCodice->setText(QStringLiteral("001 - Azienda Sanitaria Locale di Valdoria"));
        // The tag holds the bare area code, while the text is just the code and name for display.
        // It is set by hand here because no department has been loaded to fill it.
        f.TxtCodice->setTag(QStringLiteral("001"));
        f.ELABORABOTT(QStringLiteral("NUOVO"));
        f.TxtCodiceDip->setText(QStringLiteral("NEW"));
        f.txtDenominaz->setText(QStringLiteral("NUOVO DIPARTIMENTO"));
        f.txtDom->setText(QStringLiteral("VIA NUOVA 2"));
        f.TxtCCom->setText(QStringLiteral("L002"));
        return f;
    }

    QString colonna(const QString& sql) const { return leggi(sql); }
};

// ---------------------------------------------------------------- the frame

TEST_F(Editori, ButtonsFollowTheWordsOfTheListAndTypedLettersBecomeCapitals)
{
    auto& d = apriForm<frmGDipartimenti>(NomeFrmGDipartimenti);
    // Pairs of a word list and the captions it must leave enabled. In the second pair "ANNULLA"
    // comes before "CANCELLA" but the captions come back the other way round, in array order. The
    // lower-case pair enables nothing, so the words are matched with their case.
    struct Caso {
        const char* lista;
        QStringList dipartimento;
    } casi[] = {
        {"ESCI;NUOVO", {"Esci", "Nuovo"}},
        {"ESCI;REGISTRA;ANNULLA;CANCELLA", {"Esci", "Registra", "Cancella", "Annulla"}},
        {"ESCI;NUOVO;ANNULLA", {"Esci", "Nuovo", "Annulla"}},
        {"esci;nuovo", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.lista);
        d.AttivaBottoni(QString::fromUtf8(c.lista));
        EXPECT_EQ(abilitati(d), c.dipartimento);
    }
    auto& a = apriForm<frmGEnti>(NomeFrmGEnti);
    EXPECT_EQ(a.caption(), QStringLiteral("Anagrafica Aree Organizzarive Omogenee"));
    a.AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
    // The same list that enables four buttons in the department editor enables three here: the
    // area editor has no delete button, and the word for it is passed over without effect.
    EXPECT_EQ(abilitati(a), (QStringList{"Esci", "Registra", "Annulla"}));

    a.ELABORABOTT(QStringLiteral("NUOVO"));
    // Plain letters typed are raised, while accented letters, digits and signs stay: "àbc1-èz"
    // becomes "àBC1-èZ". The mail field below is exempt and keeps lower case.
    digita(a.txtNome, QStringLiteral("àbc1-èz"));
    EXPECT_EQ(a.txtNome->text(), QStringLiteral("àBC1-èZ"));
    digita(a.TxtPosta, QStringLiteral("abc"));
    EXPECT_EQ(a.TxtPosta->text(), QStringLiteral("abc"));
    d.ELABORABOTT(QStringLiteral("NUOVO"));
    // Emptied first so that the typed letters stand alone and are not added to the value "NUOVO"
    // put there.
    d.TxtChiuso->clear();
    digita(d.TxtChiuso, QStringLiteral("si"));
    EXPECT_EQ(d.TxtChiuso->text(), QStringLiteral("SI"));
}

// Follows one lookup through its outcomes: too short, found by code, found by name, not found,
// several found. The steps share one form, so each starts by setting the text again.
TEST_F(Editori, MunicipalityLookupByCodeByNameAndThroughTheList)
{
    auto& f = apriForm<frmGEnti>(NomeFrmGEnti);
    f.ELABORABOTT(QStringLiteral("NUOVO"));
    // Too short: a message, nothing searched.
    for (const char* t : {"", "L0"}) {
        SCOPED_TRACE(t);
        test::resetScriptedUi();
        f.TxtCCom->setText(QString::fromUtf8(t));
        // Reading the recorded statements also empties the record. Called for its effect, it drops
        // what opening the form read, so the check below sees the double click alone.
        letture();
        f.TxtCCom_DblClick();
        EXPECT_EQ(messaggi(), QStringList{MsgTreCaratteri});
        EXPECT_TRUE(letture().isEmpty());
        EXPECT_TRUE(f.ListDecod->isHidden());
    }
    test::resetScriptedUi();
    // An exact code; then a name that one municipality starts with.
    f.TxtCCom->setText(QStringLiteral("L003"));
    // Enter in the field starts the same lookup as a double click. The code matches, so a single
    // statement is recorded and the search by name is not made.
    digita(f.TxtCCom, QStringLiteral("\r"));
    EXPECT_EQ(f.LBLDCom->caption(), QStringLiteral("BORGO LIETO"));
    EXPECT_EQ(letture(), QStringList{"SELECT com_codcom,com_comune FROM Tab_Comuni WHERE com_codcom='L003' order by com_comune"});
    f.TxtCCom->setText(QStringLiteral(" pra"));
    // The leading blank is trimmed before the search, giving 'pra*', and case does not matter:
    // PRATOLUNGO is found. As it is the one match, its code replaces the typed text and no list
    // opens.
    f.TxtCCom_DblClick();
    EXPECT_EQ(f.TxtCCom->text(), QStringLiteral("L011"));
    EXPECT_EQ(f.LBLDCom->caption(), QStringLiteral("PRATOLUNGO"));
    EXPECT_EQ(letture().last(),
              QStringLiteral("SELECT com_codcom,com_comune FROM Tab_Comuni WHERE com_comune LIKE 'pra*' order by com_comune"));
    // Nothing found: the typed text stays, the name goes. A quote is searched as typed.
    f.TxtCCom->setText(QStringLiteral("X'Y"));
    f.TxtCCom_DblClick();
    EXPECT_EQ(f.TxtCCom->text(), QStringLiteral("X'Y"));
    EXPECT_EQ(f.LBLDCom->caption(), QString());
    EXPECT_TRUE(messaggi().isEmpty());
    // Several: the list, its first row chosen with Enter.
    f.TxtCCom->setText(QStringLiteral("SAN"));
    f.TxtCCom_DblClick();
    // A fatal check, since the row and key checks that follow make no sense if the list did not
    // open.
    ASSERT_TRUE(f.ListDecod->isHidden() == false);
    EXPECT_EQ(f.ListDecod->tag(), TagComune);
    EXPECT_EQ(f.ListDecod->listCount(), 2);
    // A row is the code, three blanks, a dash and a blank, then the name padded to 40: 4 + 3 + 2 +
    // 40 = 49 characters. A change to these widths also changes what a choice from the list puts
    // in the label.
    EXPECT_EQ(f.ListDecod->list(0), QStringLiteral("L004   - ") + QStringLiteral("SAN FELICE AL MARNO").leftJustified(40));
    EXPECT_EQ(f.ListDecod->list(0).size(), 49);
    digita(f.ListDecod, QStringLiteral("\r"));
    EXPECT_TRUE(f.ListDecod->isHidden());
    EXPECT_EQ(f.TxtCCom->text(), QStringLiteral("L004"));
    // The label takes the name as it stands in the row, padding included, unlike the direct match
    // above, which shows it without trailing blanks.
    EXPECT_EQ(f.LBLDCom->caption(), QStringLiteral("SAN FELICE AL MARNO").leftJustified(40));
    // Escape while the list is shown, and leaving it, clear the area editor's code.
    f.TxtCCom->setText(QStringLiteral("SAN"));
    f.TxtCCom_DblClick();
    digita(f.TxtCCom, QString(QChar(27)));
    EXPECT_TRUE(f.ListDecod->isHidden());
    EXPECT_EQ(f.TxtCCom->text(), QString());
    f.TxtCCom->setText(QStringLiteral("SAN"));
    f.TxtCCom_DblClick();
    f.ListDecod_LostFocus();
    EXPECT_EQ(f.TxtCCom->text(), QString());
    // Three blanks list every municipality; leaving three blanks searches nothing.
    f.TxtCCom->setText(QStringLiteral("   "));
    // The minimum length counts the blanks, so three of them pass where "L0" is refused; trimmed,
    // they leave a search that every name meets.
    f.TxtCCom_DblClick();
    EXPECT_EQ(f.ListDecod->listCount(), leggi("SELECT count(*) FROM Tab_Comuni").toInt());
    f.ListDecod_LostFocus();
    f.TxtCCom->setText(QStringLiteral("   "));
    // A marker text, so that the empty caption checked afterwards proves leaving the field cleared
    // the label and did not merely find it empty.
    f.LBLDCom->setCaption(QStringLiteral("X"));
    letture();
    f.TxtCCom_LostFocus();
    EXPECT_TRUE(letture().isEmpty());
    EXPECT_EQ(f.LBLDCom->caption(), QString());
}

// The department editor treats leaving the list differently from the area editor: the code and the
// label survive. Escape still clears the code in both.
TEST_F(Editori, DepartmentLookupKeepsTheTextWhenTheListIsLeftAndRegionHasNoMinimum)
{
    auto& d = nuovoDipartimento();
    d.TxtCCom->setText(QStringLiteral("SAN"));
    d.LBLDCom->setCaption(QStringLiteral("PRIMA"));
    letture();
    d.TxtCCom_DblClick();
    // The typed text is tried as a code first, even when it looks like the start of a name. This
    // editor's statement also reads COM_CAP, which the area editor's does not.
    EXPECT_EQ(letture().first(), QStringLiteral("SELECT com_codcom,com_comune,COM_CAP FROM Tab_Comuni WHERE com_codcom='SAN' order by com_comune"));
    ASSERT_TRUE(d.ListDecod->isHidden() == false);
    d.ListDecod_LostFocus();
    EXPECT_TRUE(d.ListDecod->isHidden());
    EXPECT_EQ(d.TxtCCom->text(), QStringLiteral("SAN"));
    EXPECT_EQ(d.LBLDCom->caption(), QStringLiteral("PRIMA"));
    d.TxtCCom_DblClick();
    digita(d.TxtCCom, QString(QChar(27)));
    EXPECT_EQ(d.TxtCCom->text(), QString());

    auto& a = apriForm<frmGEnti>(NomeFrmGEnti);
    a.ELABORABOTT(QStringLiteral("NUOVO"));
    // One letter is searched without a message; an empty text lists every region.
    a.TxtRegione->setText(QStringLiteral("V"));
    // "V" alone matches one region by its name, so code 01 is filled in directly. The
    // three-character minimum of the municipality lookup does not apply here.
    a.TxtRegione_DblClick();
    EXPECT_TRUE(messaggi().isEmpty());
    EXPECT_EQ(a.TxtRegione->text(), QStringLiteral("01"));
    EXPECT_EQ(a.LBLRegione->caption(), QStringLiteral("VALDESE ORIENTALE"));
    a.TxtRegione->clear();
    a.TxtRegione_DblClick();
    ASSERT_TRUE(a.ListDecod->isHidden() == false);
    EXPECT_EQ(a.ListDecod->tag(), TagRegione);
    // The four regions include the 08 row added by the constructor; changing `righe` changes this
    // count.
    EXPECT_EQ(a.ListDecod->listCount(), 4);
    EXPECT_EQ(a.ListDecod->list(0).size(), 46);
    a.ListDecod_DblClick();
    // The first row is region 03 although 01 exists, so the list is not in code order.
    EXPECT_EQ(a.TxtRegione->text(), QStringLiteral("03"));
    a.TxtRegione->clear();
    a.TxtRegione_DblClick();
    digita(a.TxtRegione, QString(QChar(27)));
    EXPECT_EQ(a.TxtRegione->text(), QString());
    EXPECT_EQ(a.LBLRegione->caption(), QString());
}

// ---------------------------------------------------------------- area editor

TEST_F(Editori, AreaChecksInOrderWithMessageAndFocus)
{
    // One fault per case: `cambia` spoils a field of a valid form, and the message and the focused
    // control tell which check stopped the save.
    struct Caso {
        const char* nome;
        std::function<void(frmGEnti&)> cambia;
        QString messaggio;
        const char* fuoco;
    };
    // The cases stand in the order the checks run. By the usual check digit rule 1234567890 calls
    // for a final 3, so 12345678901 has the right length but is still malformed. A single blank
    // counts as empty for the code, the name and the SMTP server.
    const std::vector<Caso> casi = {
        {"code", [](frmGEnti& f) { f.TxtCodice->setText(" "); }, "inserire il codice Ente", "TxtCodice"},
        {"code used", [](frmGEnti& f) { f.TxtCodice->setText("001"); },
         "Il codice specificato esiste già in archivio. Modificarlo e rieffettuare la registrazione.", "TxtCodice"},
        {"name", [](frmGEnti& f) { f.txtNome->setText(" "); }, "inserire la denominazione dell'Ente", "txtNome"},
        {"address", [](frmGEnti& f) { f.txtDom->clear(); }, "inserire l'indirizzo dell'Ente", "txtDom"},
        {"municipality", [](frmGEnti& f) { f.TxtCCom->clear(); }, "inserire il comune di residenza dell'Ente", "TxtCCom"},
        {"unknown municipality", [](frmGEnti& f) { f.TxtCCom->setText("Q999"); },
         "Il codice Comune specificato non esiste in archivio", "TxtCCom"},
        {"unknown region", [](frmGEnti& f) { f.TxtRegione->setText("99"); },
         "Il codice Regione specificato non esiste in archivio", "TxtRegione"},
        {"VAT", [](frmGEnti& f) { f.TxtPIva->setText("12345678901"); }, "la partita IVA inserita non è formalmente corretta",
         "TxtPIva"},
        {"mail", [](frmGEnti& f) { f.TxtPosta->clear(); }, "inserire l'indirizzo di posta elettronica dell'ente", "TxtPosta"},
        {"mail without @", [](frmGEnti& f) { f.TxtPosta->setText("posta"); },
         "l'indirizzo di posta elettronica inserito non è formalmente corretto", "TxtPosta"},
        {"port", [](frmGEnti& f) { f.TxtPorta->setText("abc"); }, "inserire lun valore numerico", "TxtPorta"},
        {"PD", [](frmGEnti& f) { f.CboPD->setText("X"); }, "selezionare un valore dall'elenco", "CboPD"},
        {"SP", [](frmGEnti& f) { f.CboSP->setText(""); }, "selezionare un valore dall'elenco", "CboSP"},
        {"POP", [](frmGEnti& f) { f.TxtPOP->clear(); },
         "inserire il nome del server POP di posta elettronica utilizzato dall'ente", "TxtPOP"},
        {"SMTP", [](frmGEnti& f) { f.TxtSMTP->setText(" "); },
         "inserire il nome del server SMTP di posta elettronica utilizzato dall'ente", "TxtSMTP"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::resetScriptedUi();
        auto& f = nuovaArea();
        // Two faults: the first of the checks is the one told.
        f.TxtSMTP->setText(c.fuoco == QStringLiteral("TxtSMTP") ? f.TxtSMTP->text() : QString());
        c.cambia(f);
        f.ELABORABOTT(QStringLiteral("REGISTRA"));
        // Fatal because first() on an empty list is not allowed.
        ASSERT_FALSE(messaggi().isEmpty());
        EXPECT_EQ(messaggi().first(), c.messaggio);
        EXPECT_EQ(fuoco(f), QString::fromUtf8(c.fuoco));
        // The demo area is still the single row, so the refused save wrote nothing.
        EXPECT_EQ(conta("SELECT count(*) FROM Tab_Enti"), 1);
        f.Unload();
    }
}

TEST_F(Editori, NewAreaWritesNineteenRowsAndARewriteLeavesTheCounterAlone)
{
    // The tree is opened before the save so that its refresh can be observed; the node count is
    // the baseline for that.
    auto& albero = apriForm<FrmTreeStruttura>(NomeFrmTreeStruttura);
    const int nodi = albero.TrwAlbero->nodes().count();
    auto& f = nuovaArea();
    // An empty port is accepted on saving and stored as 25, unlike "abc", which the checks refuse.
    f.TxtPorta->clear();
    f.TxtRegione->setText(QStringLiteral("08"));
    // Calls made while opening and filling the forms are dropped, so the write found below belongs
    // to this save.
    chiamate->clear();
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_TRUE(messaggi().isEmpty()); // no confirmation box
    ASSERT_FALSE(chiamate->empty());
    // The write is the recorded call with code 120. Its parameter 3 tells an added record, "A",
    // from a rewritten one, "R", and parameter 5 is the array of fields.
    const auto scrittura = std::find_if(chiamate->begin(), chiamate->end(), [](const auto& c) { return c.codice == 120; });
    ASSERT_NE(scrittura, chiamate->end());
    const Variant& p = scrittura->parametri;
    EXPECT_EQ(p.at(3).text(), QStringLiteral("A"));
    const Variant campi = p.at(5);
    // Nineteen fields and the spare row a rewrite leaves alone.
    EXPECT_EQ(campi.ubound(1), 19);
    EXPECT_EQ(campi.at(18, 0).text(), QStringLiteral("Ente_ProgressivoRubrica"));
    EXPECT_TRUE(campi.at(19, 0).isEmpty());
    // The row shows the conversions together: name and password trimmed, quote kept, region "08"
    // padded to "08 ", the empty port turned into 25 and the counter started at 0.
    EXPECT_EQ(leggi("SELECT Ente_Denominazione || '|' || Ente_Codice_Regione || '|' || Ente_PWD_Posta || '|' || "
                    "Ente_Posta_PortaServer || '|' || Ente_ProgressivoRubrica FROM Tab_Enti WHERE Ente_Codice='002'"),
              QStringLiteral("AZIENDA NUOVA|08 |segreta'1|25|0"));
    // After a save the editor is back to its idle state, with the fields cleared and the
    // new-record flag down, so a second "REGISTRA" cannot be started from the buttons.
    EXPECT_EQ(abilitati(f), (QStringList{"Esci", "Nuovo"}));
    EXPECT_EQ(f.txtNome->text(), QString());
    EXPECT_FALSE(f.nuovoRecord());
    EXPECT_GT(albero.TrwAlbero->nodes().count(), nodi);
    EXPECT_NE(albero.TrwAlbero->nodes().item(QStringLiteral("S_002")), nullptr);

    // Loaded back: region found despite its blank, the password masked; saved twice
    // the region stays and no counter is sent.
    esegui("UPDATE Tab_Enti SET Ente_ProgressivoRubrica = 7 WHERE Ente_Codice='002'");
    // The second round loads what the first one saved, so a region code damaged by the rewrite
    // would show up there.
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        f.Carica_Ente(QStringLiteral("002"));
        EXPECT_EQ(f.TxtRegione->text(), QStringLiteral("08"));
        EXPECT_EQ(f.LBLRegione->caption(), QStringLiteral("PIANA DEL MARNO"));
        EXPECT_EQ(f.TxtPWD->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(f.TxtCodice->locked());
        EXPECT_TRUE(f.CmdStart->isEnabled());
        chiamate->clear();
        f.ELABORABOTT(QStringLiteral("REGISTRA"));
        const auto w = std::find_if(chiamate->begin(), chiamate->end(), [](const auto& c) { return c.codice == 120; });
        ASSERT_NE(w, chiamate->end());
        EXPECT_EQ(w->parametri.at(3).text(), QStringLiteral("R"));
        // On a rewrite the counter's row in the field array is left empty instead of naming the
        // field, which is what keeps the stored value.
        EXPECT_TRUE(w->parametri.at(5).at(18, 0).isEmpty());
    }
    EXPECT_EQ(leggi("SELECT Ente_Codice_Regione || '|' || Ente_ProgressivoRubrica FROM Tab_Enti WHERE Ente_Codice='002'"),
              QStringLiteral("08 |7"));
    // The password reaches neither the log nor the messages.
    const QString log = QString::fromUtf8(test::readFile(core::gLog.FileLog));
    // The search is for the part before the quote, so a statement logged with the quote doubled,
    // segreta''1, would be caught as well.
    EXPECT_FALSE(log.contains(QStringLiteral("segreta")));
    EXPECT_FALSE(QString::fromUtf8(test::readFile(dir.file(QStringLiteral("messaggi.dat")))).contains(QStringLiteral("segreta")));
}

TEST_F(Editori, DemoAreaKeepsItsRegionAndTypedCodeWithBlankIsNotFoundAsTaken)
{
    auto& f = apriForm<frmGEnti>(NomeFrmGEnti);
    f.Carica_Ente(QStringLiteral("001"));
    EXPECT_EQ(f.TxtRegione->text(), QStringLiteral("08"));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(leggi("SELECT Ente_Codice_Regione FROM Tab_Enti WHERE Ente_Codice='001'"), QStringLiteral("08 "));
    EXPECT_EQ(f.TxtPorta->text(), QStringLiteral("25"));

    // A new area typed "001 " is found taken: the engine compares codes without their
    // trailing blanks.
    test::resetScriptedUi();
    auto& n = nuovaArea();
    n.TxtCodice->setText(QStringLiteral("001 "));
    n.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{"Il codice specificato esiste già in archivio. Modificarlo e rieffettuare la registrazione."});
    // The row count alone would not reveal an overwrite, so the demo area's name is read to show
    // that it was not replaced by the new one.
    EXPECT_EQ(leggi("SELECT Ente_Denominazione FROM Tab_Enti WHERE Ente_Codice='001'"),
              QStringLiteral("Azienda Sanitaria Locale di Valdoria"));
    // After the refusal the form is still on a new record, so a corrected code can be saved as an
    // addition.
    EXPECT_TRUE(n.nuovoRecord());
    // Unloading hides the main toolbar; an unknown key does nothing.
    toolbar.setVisible(true);
    n.ELABORABOTT(QStringLiteral("CANCELLA"));
    n.ELABORABOTT(QStringLiteral("ESCI"));
    EXPECT_FALSE(toolbar.isVisible());
}

TEST_F(Editori, CountersWindowGetsTheAreaOrTheDepartment)
{
    QString ente, dip, tabella, titolo;
    // Runs while the counters window is up and copies what it was given into locals, as the checks
    // come after the modal call has returned. The cast to a reference throws if a different window
    // was opened.
    auto cattura = [&](QWidget& w) {
        auto& s = dynamic_cast<shell::FrmStart&>(w);
        ente = s.CodiceEnte, dip = s.CodiceDipartimento, tabella = s.NomeTabella, titolo = s.Label1->caption();
    };
    auto& a = apriForm<frmGEnti>(NomeFrmGEnti);
    a.Carica_Ente(QStringLiteral("001"));
    // The handler must be queued before the click, because the click does not return until the
    // modal window is done.
    test::scriptedUi().queueModal(cattura);
    a.CmdStart_Click();
    // For an area the department code stays empty; the table name tells the window which set of
    // counters to work on.
    EXPECT_EQ(QStringList({ente, dip, tabella, titolo}),
              (QStringList{"001", "", "TAB_STARTPROTOCOLLO", "CONTATORI ENTE Azienda Sanitaria Locale di Valdoria"}));

    auto& d = apriForm<frmGDipartimenti>(NomeFrmGDipartimenti);
    // No department is loaded yet, so the click ends in a message. No modal handler is queued for
    // it.
    d.CmdStart_Click();
    EXPECT_EQ(messaggi().last(), QStringLiteral("Selezionare un Dipartimento dall'elenco"));
    d.Carica_Dipartimento(QStringLiteral("001"), QStringLiteral("001 - AZIENDA"), QStringLiteral("AMM"));
    test::scriptedUi().queueModal(cattura);
    d.CmdStart_Click();
    EXPECT_EQ(QStringList({ente, dip, tabella, titolo}),
              (QStringList{"001", "AMM", "TAB_STARTDIPARTIMENTI", "START DIPARTIMENTO Dipartimento Amministrativo"}));
}

// ---------------------------------------------------------------- department editor

TEST_F(Editori, DepartmentChecksInOrderWithMessageAndFocus)
{
    struct Caso {
        const char* nome;
        std::function<void(frmGDipartimenti&)> cambia;
        QString messaggio;
        const char* fuoco;
    };
    const QString data = QStringLiteral("Inserire una data corretta");
    // Again in the order of the checks. " AMM" is found taken, so the leading blank is dropped
    // before the search. 31/02/2025 has the right shape but is no real day. "SI" in the last case
    // fails because a closed department needs a closing date, and that field is still empty.
    const std::vector<Caso> casi = {
        {"code", [](auto& f) { f.TxtCodiceDip->setText(" "); }, "Inserire il codice Dipartimento", "TxtCodiceDip"},
        {"code used", [](auto& f) { f.TxtCodiceDip->setText(" AMM"); },
         "Il Codice Dipartimento è già presente nella tabella Dipartimenti", "TxtCodiceDip"},
        {"name", [](auto& f) { f.txtDenominaz->clear(); }, "Inserire la denominazione del Dipartimento", "txtDenominaz"},
        {"address", [](auto& f) { f.txtDom->clear(); }, "Inserire il domicilio del Dipartimento", "txtDom"},
        {"municipality", [](auto& f) { f.TxtCCom->setText("  "); }, "Inserire il comune", "TxtCCom"},
        {"unknown municipality", [](auto& f) { f.TxtCCom->setText("Q999"); }, "il codice inserito non esiste in archivio",
         "TxtCCom"},
        {"mail", [](auto& f) { f.TxtPosta->setText("posta"); }, "L'indirizzo di posta elettronica indicato non è corretto",
         "TxtPosta"},
        {"activation date", [](auto& f) { f.TxtDataAttiv->setText("31/02/2025"); }, data, "TxtDataAttiv"},
        {"closed", [](auto& f) { f.TxtChiuso->setText("S"); }, "digitare 'SI' o 'NO'", "TxtChiuso"},
        {"closing date", [](auto& f) { f.TxtChiuso->setText("SI"); }, data, "TxtDataDisattiv"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::resetScriptedUi();
        auto& f = nuovoDipartimento();
        // "X" in the closed flag is the second, later fault for the first eight cases. The last
        // two keep the valid flag here, since one spoils it itself and the other needs to get past
        // it to reach the closing date.
        f.TxtChiuso->setText(c.fuoco == QStringLiteral("TxtChiuso") || c.fuoco == QStringLiteral("TxtDataDisattiv")
                                 ? f.TxtChiuso->text()
                                 : QStringLiteral("X"));
        c.cambia(f);
        f.ELABORABOTT(QStringLiteral("REGISTRA"));
        ASSERT_FALSE(messaggi().isEmpty());
        EXPECT_EQ(messaggi().first(), c.messaggio);
        EXPECT_EQ(fuoco(f), QString::fromUtf8(c.fuoco));
        f.Unload();
    }
    // Checked once after the loop, as none of the refused saves may have left a row.
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Dipartimenti WHERE Dipa_CodDipartimento='NEW'"), 0);
}

TEST_F(Editori, DepartmentSavedNewThenRewrittenAndTheSameCodeInAnotherArea)
{
    // The code NEW is already taken in area A01. The save into 001 must still succeed, so the
    // duplicate check has to look within one area.
    esegui("INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione) VALUES ('A01', 'NEW', 'ALTRO')");
    auto& f = nuovoDipartimento();
    EXPECT_EQ(f.TxtDataAttiv->text(), QStringLiteral("10/06/2025"));
    // The closing date cannot be typed on a new record; it is unlocked once a saved department is
    // loaded.
    EXPECT_TRUE(f.TxtDataDisattiv->locked());
    f.TxtPosta->setText(QStringLiteral(" nuovo@asl.invalid "));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{MsgSalvataggioOk});
    // Joining NULL with || gives NULL in SQL, so ifnull keeps the missing closing date from
    // blanking the whole result. It also shows that the date is stored as NULL and not as an empty
    // text.
    EXPECT_EQ(leggi("SELECT Dipa_Denominazione || '|' || Dipa_Comune || '|' || Dipa_PostaElettronica || '|' || "
                    "Dipa_DataInizio || '|' || ifnull(Dipa_DataFine, 'NULL') || '|' || Dipa_Chiuso || '|' || Dipa_CodOper "
                    "FROM Tab_Dipartimenti WHERE Dipa_CodiceEnte='001' AND Dipa_CodDipartimento='NEW'"),
              QStringLiteral("NUOVO DIPARTIMENTO|L002|nuovo@asl.invalid|2025-06-10 00:00:00|NULL|NO|OPER9"));
    EXPECT_EQ(abilitati(f), (QStringList{"Esci", "Nuovo"}));
    EXPECT_TRUE(f.Frame1->isEnabled());

    test::resetScriptedUi();
    f.Carica_Dipartimento(QStringLiteral("001"), QStringLiteral("001 - AZIENDA"), QStringLiteral("NEW"));
    EXPECT_EQ(f.TxtCodice->tag(), QStringLiteral("001"));
    EXPECT_EQ(abilitati(f), (QStringList{"Esci", "Registra", "Cancella", "Annulla"}));
    EXPECT_TRUE(f.TxtCodiceDip->locked());
    EXPECT_FALSE(f.TxtDataDisattiv->locked());
    // Closed with a closing date before the activation: accepted; no duplicate check.
    f.TxtChiuso->setText(QStringLiteral("SI"));
    // The activation date is 10/06/2025, so this closing date comes six years earlier; the two are
    // not compared.
    f.TxtDataDisattiv->setText(QStringLiteral("01/01/2019"));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{MsgSalvataggioOk});
    EXPECT_EQ(leggi("SELECT Dipa_Chiuso || '|' || Dipa_DataFine FROM Tab_Dipartimenti WHERE Dipa_CodiceEnte='001' AND "
                    "Dipa_CodDipartimento='NEW'"),
              QStringLiteral("SI|2019-01-01 00:00:00"));
    // The namesake in A01 is unchanged, so the rewrite is bound to area and code together, not to
    // the code alone.
    EXPECT_EQ(leggi("SELECT Dipa_Denominazione FROM Tab_Dipartimenti WHERE Dipa_CodiceEnte='A01'"), QStringLiteral("ALTRO"));

    // A department not found changes nothing; "ANNULLA" disables the frame.
    test::resetScriptedUi();
    f.Carica_Dipartimento(QStringLiteral("A01"), QStringLiteral("A01 - ALTRA"), QStringLiteral("NONE"));
    EXPECT_EQ(messaggi(), QStringList{"Errore nella visualizzazioen dell'anagrafica del Dipartimento"});
    // The failed load leaves the tag on 001 and does not move it to A01, so the form still belongs
    // to the department loaded before.
    EXPECT_EQ(f.TxtCodice->tag(), QStringLiteral("001"));
    f.ELABORABOTT(QStringLiteral("ANNULLA"));
    EXPECT_FALSE(f.Frame1->isEnabled());
    EXPECT_EQ(abilitati(f), (QStringList{"Esci", "Nuovo", "Annulla"}));
    EXPECT_EQ(f.TxtChiuso->text(), QStringLiteral("NO"));
}

TEST_F(Editori, DepartmentInUseAnywhereOrUnreadableIsNotDeleted)
{
    // A department that no other table names, so each refusal below is caused by the one row its
    // case adds.
    esegui("INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione, Dipa_Comune) "
           "VALUES ('001', 'LIB', 'LIBERO', 'L000')");
    // The rows belong to area A01 while the department being deleted is in 001: the use of a code
    // in another area is enough to keep it. The column varies too, such as Tab_SedeRicezione in
    // the register and Tab_DipartimentoGruppo in the groups.
    struct Caso {
        const char* tabella;
        const char* riga;
    } casi[] = {
        {"Tab_Uffici", "INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio) VALUES ('A01', 'LIB', 'X')"},
        {"Tab_Operatori", "INSERT INTO Tab_Operatori (Op_Codice_Operatore, Op_Dipartimento, Op_Ente) VALUES ('OPX', 'LIB', 'A01')"},
        {"Tab_Protocollo", "INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_SedeRicezione) "
                           "VALUES ('A01', 'E', '20250000001', 'LIB')"},
        {"Tab_Rubrica", "INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, tab_dipartimento) VALUES (99, 'A01', 'LIB')"},
        {"Tab_schedario", "INSERT INTO Tab_schedario (Tab_Ente, Tab_Dipartimento) VALUES ('A01', 'LIB')"},
        {"Tab_Scadenzario", "INSERT INTO Tab_Scadenzario (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_DataOraRegistrazione) "
                            "VALUES ('A01', 'LIB', 'X', '20250101000000')"},
        {"Tab_proschedari", "INSERT INTO Tab_proschedari (Tab_Ente, Tab_Dipartimento) VALUES ('A01', 'LIB')"},
        {"Tab_UfficiGruppi", "INSERT INTO Tab_UfficiGruppi (Tab_Ente, Tab_DipartimentoGruppo, Tab_raggruppamento, "
                             "Tab_Dipartimento, Tab_Ufficio) VALUES ('A01', 'LIB', 'GRUPPO', 'SAN', 'IGIEN')"},
        {"Tab_Operatori_DIP", "INSERT INTO Tab_Operatori_DIP (Op_Codice, Op_Ente, Op_DIP, Op_Uff) VALUES ('OPX', 'A01', 'LIB', 'X')"},
    };
    auto& f = apriForm<frmGDipartimenti>(NomeFrmGDipartimenti);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tabella);
        esegui(QString::fromUtf8(c.riga));
        test::resetScriptedUi();
        f.Carica_Dipartimento(QStringLiteral("001"), QStringLiteral("001 - AZIENDA"), QStringLiteral("LIB"));
        f.ELABORABOTT(QStringLiteral("CANCELLA"));
        // The refusal is the single message, so the confirmation question is not reached when the
        // department is in use.
        EXPECT_EQ(messaggi(), QStringList{MsgDipartimentoUsato});
        EXPECT_EQ(conta("SELECT count(*) FROM Tab_Dipartimenti WHERE Dipa_CodDipartimento='LIB'"), 1);
        // Empties the whole table, so that the next case is decided by its own table alone.
        esegui(QStringLiteral("DELETE FROM ") + QString::fromUtf8(c.tabella));
    }
    // A failed read refuses; "No" keeps it; "Yes" deletes it and rebuilds the tree.
    auto& albero = apriForm<FrmTreeStruttura>(NomeFrmTreeStruttura);
    // Tree keys of departments join area and code with a bar. The node is confirmed here so that
    // its absence at the end means something.
    EXPECT_NE(albero.TrwAlbero->nodes().item(QStringLiteral("001|LIB")), nullptr);
    f.Carica_Dipartimento(QStringLiteral("001"), QStringLiteral("001 - AZIENDA"), QStringLiteral("LIB"));
    test::resetScriptedUi();
    *rifiuta = [](int codice, const Variant& p) { return codice == 110 && p.at(p.lbound() + 1).text().contains("Tab_rubrica"); };
    // No row names LIB now, but the read of one table fails, and a use that cannot be ruled out
    // counts against deleting.
    f.ELABORABOTT(QStringLiteral("CANCELLA"));
    EXPECT_EQ(messaggi(), QStringList{core::MsgErroreLetturaUso});
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Dipartimenti WHERE Dipa_CodDipartimento='LIB'"), 1);
    *rifiuta = nullptr;
    test::resetScriptedUi();
    // The answer is queued before the click that asks for it. After "No" the department stays
    // loaded, which is why the next "CANCELLA" works without loading it again.
    test::scriptedUi().queueAnswer(ui::Answer::No);
    f.ELABORABOTT(QStringLiteral("CANCELLA"));
    EXPECT_EQ(messaggi(), QStringList{"CONFERMI LA CANCELLAZIONE DEL CODICE CORRENTE ?"});
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Dipartimenti WHERE Dipa_CodDipartimento='LIB'"), 1);
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    f.ELABORABOTT(QStringLiteral("CANCELLA"));
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Dipartimenti WHERE Dipa_CodDipartimento='LIB'"), 0);
    EXPECT_EQ(albero.TrwAlbero->nodes().item(QStringLiteral("001|LIB")), nullptr);
    EXPECT_EQ(abilitati(f), (QStringList{"Esci", "Nuovo"}));
}

} // namespace test_editori
