// The editors of titles, categories and classes as an operator drives them through the
// toolbar: their modes and keys, the checks of a save, deletions refused while something
// depends on an entry, the deactivation that runs down a branch, the next level opened
// for its parent.
#include "classificazione_fixture.h"

#include "classification/frmfascicoli.h"
#include "classification/livelli.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::classification;

namespace test_editori {

// Drives the three editors through the windows the operator uses: titoli() opens the first from
// the host, while categorie() and classi() pick a row in the parent editor and press its button
// for the next level. Keys go through the host to whichever window is active, so a test that has
// moved between windows activates the one it means before pressing. Results are read back from the
// enabled keys, the status bar, the recorded messages and the tables.
class Editori : public test::ClassificazioneFixture {
protected:
    // The helpers throw instead of asserting: they return a reference, and the ASSERT macros of
    // GoogleTest work only in functions returning void. A window of the wrong type would otherwise
    // be used through a null pointer.
    FrmTitoli& titoli()
    {
        auto* f = dynamic_cast<FrmTitoli*>(host.openChild(NomeFrmTitoli));
        if (!f)
            throw std::runtime_error("FrmTitoli not opened");
        return *f;
    }
    // The category editor of a title, opened from the title editor as the operator does.
    FrmCategorie& categorie(FrmTitoli& t, const QString& titolo, bool attivo = true)
    {
        // The order matters. The button asks for a title when none is picked, and the box is set
        // after the pick because the category editor takes the parent's state from the box as it
        // stands, saved or not. The default ticks the box whatever the table holds, so a caller
        // that wants an inactive parent passes false.
        doppioClic(t, *t.lwTitoli, titolo, &FrmTitoli::Lista_DblClick);
        t.ChkAttivo->setValue(attivo ? ui::CheckBox::Checked : ui::CheckBox::Unchecked);
        t.CmdCategorie_Click();
        // The new editor is expected to be the active child. If the button had answered with a
        // message only, the title editor would still be active and the cast would give null.
        auto* c = dynamic_cast<FrmCategorie*>(host.activeChild());
        if (!c)
            throw std::runtime_error("FrmCategorie not opened");
        return *c;
    }
    // Unlike categorie(), this leaves the parent's active box as the pick left it, so the class
    // editor opens with the category's own state.
    frmClassi& classi(FrmCategorie& c, const QString& categoria)
    {
        doppioClic(c, *c.lwCategorie, categoria, &FrmCategorie::Lista_DblClick);
        c.CmdClassi_Click();
        auto* k = dynamic_cast<frmClassi*>(host.activeChild());
        if (!k)
            throw std::runtime_error("frmClassi not opened");
        return *k;
    }
    // The key goes to the host and not to a form, and it is also pressed while it is not enabled:
    // several tests use that to show that the editor itself refuses the action.
    void premi(const QString& tasto) { host.toolbarKey(tasto); }
    // The key sets stand for three states: nothing in the detail, a new entry or one that
    // something depends on, and an existing entry that may be deleted. Comparing the whole list
    // also catches a key that is enabled by mistake.
    const QStringList consultazione{"ESCI", "NUOVO"};
    const QStringList modifica{"ESCI", "REGISTRA", "ANNULLA"};
    const QStringList modificaCancella{"ESCI", "REGISTRA", "ANNULLA", "CANCELLA"};
};

// Follows one title, 5A, through its whole life: refused saves, insertion, a rewrite, an abandoned
// edit, a deletion declined and then confirmed. The table goes from 4 rows to 5 and back to 4.
TEST_F(Editori, TitlesAddedCheckedChangedAndDeleted)
{
    FrmTitoli& f = titoli();
    EXPECT_EQ(f.caption(), QStringLiteral("Gestione Titoli "));
    // Stops the test on a mismatch, because the later counts start from these four rows. A row
    // reads code, description, active flag; the inactive title 04 is listed like the others.
    ASSERT_EQ(righe(*f.lwTitoli),
              QStringList({"01|Amministrazione|1", "02|Assistenza sanitaria|1", "03|Affari generali|1",
                           "04|Archivio degli enti soppressi|0"}));
    EXPECT_EQ(abilitati(), consultazione);
    EXPECT_EQ(statoBarra(), QStringLiteral("Anagrafica Titoli"));
    EXPECT_FALSE(f.Frame1->isEnabled());
    EXPECT_TRUE(f.CmdCategorie->isEnabled()) << "enabled when the window opens";
    f.CmdCategorie_Click();
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Selezionare un Titolo dall'elenco.")});
    // Empties the recorded messages, so that the next comparison with messaggi() sees just what
    // follows.
    test::resetScriptedUi();

    premi(QStringLiteral("NUOVO"));
    EXPECT_EQ(abilitati(), modifica);
    EXPECT_EQ(statoBarra(), QStringLiteral("Anagrafiche Titoli"));
    EXPECT_FALSE(f.lwTitoli->isEnabled());
    EXPECT_TRUE(f.Frame1->isEnabled());
    // A new title starts active. The test does not touch the box again before the save, so this is
    // where the flag 1 in the stored row comes from.
    EXPECT_EQ(f.ChkAttivo->value(), ui::CheckBox::Checked);
    EXPECT_FALSE(f.CmdCategorie->isEnabled());

    struct Caso {
        const char* nome;
        QString codice, descrizione, messaggio;
    };
    // Every case breaks one rule and fills the other box acceptably, so the message can come from
    // one check alone. The missing values are blanks and not empty strings: text made of blanks
    // has to count as missing.
    const Caso rifiutati[] = {
        {"code in the list", "01", "X", "Codice Titolo gia' presente nella tabella Titoli"},
        {"no code", " ", "X", "Il campo Codice Titolo deve essere significativo"},
        {"no description", "5", "  ", "Il campo Descrizione Titolo deve essere significativo"},
    };
    for (const Caso& c : rifiutati) {
        SCOPED_TRACE(c.nome);
        f.TxtCodCate->setText(c.codice);
        f.TxtDesCate->setText(c.descrizione);
        premi(QStringLiteral("REGISTRA"));
        EXPECT_EQ(messaggi(), QStringList{c.messaggio});
        EXPECT_EQ(abilitati(), modifica) << "the window stays in its mode";
        test::resetScriptedUi();
    }
    // Still the four rows of the start: none of the three refused saves wrote anything.
    EXPECT_EQ(leggi("SELECT COUNT(*) FROM Tab_Titolo"), QStringLiteral("4"));

    // The last refused case left "5" and two blanks in the boxes. They are emptied so that the new
    // title consists of the typed text alone.
    f.TxtCodCate->clear();
    f.TxtDesCate->clear();
    // Typed, not assigned as in the refused cases, because the upper-casing is expected of typed
    // text: "5a" is shown and stored as "5A", while the accented letter stays small.
    digita(f.TxtCodCate, QStringLiteral("5a"));
    digita(f.TxtDesCate, QStringLiteral("tributi è 2"));
    EXPECT_EQ(f.TxtCodCate->text(), QStringLiteral("5A"));
    EXPECT_EQ(f.TxtDesCate->text(), QStringLiteral("TRIBUTI è 2")) << "accented letters and digits as typed";
    premi(QStringLiteral("REGISTRA"));
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    // The row carries the area, the operator and the working day besides what was typed. The date
    // is stored with midnight as its time; further on a clock pinned at 08:00 also gives 00:00:00.
    EXPECT_EQ(leggi("SELECT Tab_Ente || '|' || Tab_Descrizione || '|' || Tab_Attivo || '|' || Tab_CodOper || '|' || "
                    "Tab_DatOper FROM Tab_Titolo WHERE Tab_Codice = '5A'"),
              QStringLiteral("001|TRIBUTI è 2|1|OPER9|2025-06-10 00:00:00"));
    EXPECT_EQ(abilitati(), consultazione);
    EXPECT_EQ(statoBarra(), QStringLiteral("Gestione Anagrafiche Titoli"));
    EXPECT_EQ(f.lwTitoli->listItems().count(), 5);
    EXPECT_TRUE(f.TxtCodCate->text().isEmpty());
    EXPECT_FALSE(f.Frame1->isEnabled());

    // A title nothing depends on: changed, then deleted after the question.
    doppioClic(f, *f.lwTitoli, QStringLiteral("5A"), &FrmTitoli::Lista_DblClick);
    // Nothing refers to the title just added, so CANCELLA joins the keys. For a title with
    // categories the same double click gives the shorter list.
    EXPECT_EQ(abilitati(), modificaCancella);
    EXPECT_FALSE(f.TxtCodCate->isEnabled()) << "the key is not changed";
    EXPECT_TRUE(f.CmdCategorie->isEnabled());
    f.TxtDesCate->setText(QStringLiteral("TRIBUTI LOCALI"));
    premi(QStringLiteral("REGISTRA"));
    EXPECT_EQ(leggi("SELECT Tab_Descrizione FROM Tab_Titolo WHERE Tab_Codice = '5A'"), QStringLiteral("TRIBUTI LOCALI"));
    EXPECT_EQ(f.lwTitoli->listItems().count(), 5) << "a rewrite, not a second row";

    doppioClic(f, *f.lwTitoli, QStringLiteral("5A"), &FrmTitoli::Lista_DblClick);
    premi(QStringLiteral("ANNULLA"));
    EXPECT_EQ(abilitati(), consultazione);
    EXPECT_EQ(statoBarra(), QStringLiteral("Anagrafica Titoli"));
    // The button was enabled when the window opened, but leaving an edit disables it until a title
    // is picked again.
    EXPECT_FALSE(f.CmdCategorie->isEnabled());

    doppioClic(f, *f.lwTitoli, QStringLiteral("5A"), &FrmTitoli::Lista_DblClick);
    // The answer is queued before the key is pressed, because the question is put and answered
    // while the press is being handled.
    test::scriptedUi().queueAnswer(ui::Answer::No);
    premi(QStringLiteral("CANCELLA"));
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("CONFERMI LA CANCELLAZIONE DEL CODICE CORRENTE ?")});
    EXPECT_EQ(test::scriptedUi().messages().back().icon, ui::Icon::Critical);
    // Answering No leaves both the row and the detail as they were, so the second CANCELLA works
    // on the same title without another double click.
    EXPECT_EQ(leggi("SELECT COUNT(*) FROM Tab_Titolo"), QStringLiteral("5"));
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    premi(QStringLiteral("CANCELLA"));
    EXPECT_EQ(leggi("SELECT COUNT(*) FROM Tab_Titolo"), QStringLiteral("4"));
    EXPECT_EQ(abilitati(), consultazione);
    EXPECT_EQ(statoBarra(), QStringLiteral("Gestione Anagrafiche Titoli"));
}

// An unsaved change of a title has to survive a trip to the category editor and back: the
// description, the locked-in code and the set of keys are all checked on return.
TEST_F(Editori, SwitchingWindowsKeepsATitlesEdit)
{
    FrmTitoli& f = titoli();
    doppioClic(f, *f.lwTitoli, QStringLiteral("02"), &FrmTitoli::Lista_DblClick);
    f.TxtDesCate->setText(QStringLiteral("SANITA'"));
    // The helper picks title 02 a second time while its edit is open. The description typed above
    // must outlast that pick as well as the change of window.
    FrmCategorie& c = categorie(f, QStringLiteral("02"));
    EXPECT_EQ(host.activeChild(), &c);
    host.activateChild(&f);
    EXPECT_EQ(abilitati(), modifica) << "the title is in use: no CANCELLA";
    EXPECT_EQ(f.TxtDesCate->text(), QStringLiteral("SANITA'"));
    EXPECT_EQ(f.TxtCodCate->text(), QStringLiteral("02"));
}

// Goes down the three levels with entries held by different things: rows of the next level for
// title 01 and category 01/02, a registration's link alone for title 06 and category 01/09,
// dossiers for class 01/02/01. Class 01/01/01, held by nothing in area 001, is the one that can
// go.
TEST_F(Editori, WhatDependsOnAnEntryKeepsItFromDeletion)
{
    // Title 06 has no category but a dossier link; category 01/09 no class but a link;
    // class 01/01/01 nothing at all.
    esegui("INSERT INTO Tab_Titolo (Tab_Ente, Tab_Codice, Tab_Descrizione, Tab_Attivo) VALUES ('001', '06', 'Vecchio', 1)");
    esegui("INSERT INTO Tab_Categoria (Tab_Ente, Tab_CodiceTitolo, Tab_Codice, Tab_Descrizione, Tab_Attivo) "
           "VALUES ('001', '01', '09', 'Vecchia', 1)");
    // The links name a category below 06 and a class below 01/09 that have no rows of their own.
    // The entries therefore count as used because of the link itself, not through a row of the
    // level below.
    esegui("INSERT INTO Tab_ProFascicoli (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Titolo, Tab_Categoria, "
           "Tab_Classe, Tab_CodiceFascicolo, Tab_Provenienza) VALUES ('001', 'E', '20250020878', '06', '01', '01', 1, 'P'), "
           "('001', 'E', '20250020878', '01', '09', '01', 1, 'P')");
    // The same codes in another area count for nothing here.
    esegui("INSERT INTO Tab_Classe (Tab_Ente, Tab_CodiceTitolo, Tab_CodiceCategoria, Tab_Codice, Tab_Descrizione) "
           "VALUES ('002', '01', '01', '01', 'Altro ente')");

    FrmTitoli& t = titoli();
    for (const char* codice : {"01", "06"}) {
        SCOPED_TRACE(codice);
        doppioClic(t, *t.lwTitoli, QString::fromLatin1(codice), &FrmTitoli::Lista_DblClick);
        // The double click already settles whether the title is in use, which is why CANCELLA is
        // missing from the keys. The key is pressed all the same, and the editor has to answer
        // with the refusal and not with the question.
        EXPECT_TRUE(t.CodiceUsato);
        EXPECT_EQ(abilitati(), modifica);
        premi(QStringLiteral("CANCELLA"));
        EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Cancellazione del Titolo non effettuabile. Esistono in archivio "
                                                         "informazioni ad esso correlate.")});
        test::resetScriptedUi();
        // Leaves the edit, so that the next code is picked from the list with nothing in the
        // detail.
        premi(QStringLiteral("ANNULLA"));
    }
    // The four demo titles plus 06, all still there; the area is named because the count concerns
    // this one alone.
    EXPECT_EQ(leggi("SELECT COUNT(*) FROM Tab_Titolo WHERE Tab_Ente = '001'"), QStringLiteral("5"));

    FrmCategorie& c = categorie(t, QStringLiteral("01"));
    for (const char* codice : {"02", "09"}) {
        SCOPED_TRACE(codice);
        doppioClic(c, *c.lwCategorie, QString::fromLatin1(codice), &FrmCategorie::Lista_DblClick);
        EXPECT_EQ(abilitati(), modifica);
        premi(QStringLiteral("CANCELLA"));
        EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Cancellazione della categoria non effettuabile. La categoria  è "
                                                         "già stata usata in fase di registrazione di un protocollo")});
        test::resetScriptedUi();
        premi(QStringLiteral("ANNULLA"));
    }

    frmClassi& k = classi(c, QStringLiteral("02"));
    doppioClic(k, *k.lwClassi, QStringLiteral("01"), &frmClassi::Lista_DblClick);
    EXPECT_EQ(abilitati(), modifica) << "a class with dossiers";
    premi(QStringLiteral("CANCELLA"));
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Cancellazione della Classe non effettuabile. La Classe  è già stata "
                                                     "usata in fase di registrazione di un protocollo")});
    test::resetScriptedUi();
    k.Unload();

    // The category editor still holds 01/02, from which the class editor was opened. That edit is
    // left before the helper picks category 01.
    host.activateChild(&c);
    premi(QStringLiteral("ANNULLA"));
    frmClassi& libera = classi(c, QStringLiteral("01"));
    doppioClic(libera, *libera.lwClassi, QStringLiteral("01"), &frmClassi::Lista_DblClick);
    EXPECT_EQ(abilitati(), modificaCancella) << "nothing below it in this area";
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    premi(QStringLiteral("CANCELLA"));
    EXPECT_TRUE(libera.CmdClassi->isEnabled()) << "the class editor leaves its button after a deletion";
    // Joins the areas that still have a class 01/01/01. Before the deletion both 001 and 002 had
    // one; a delete that did not name the area would have removed both and left nothing to join.
    EXPECT_EQ(leggi("SELECT group_concat(Tab_Ente) FROM Tab_Classe WHERE Tab_CodiceTitolo = '01' AND "
                    "Tab_CodiceCategoria = '01' AND Tab_Codice = '01'"),
              QStringLiteral("002"));
    // The deletion emptied the detail, so the enabled button has no class to open and asks for
    // one. The last message is compared because the question of the deletion was recorded before
    // it.
    libera.CmdClassi_Click();
    EXPECT_EQ(messaggi().last(), QStringLiteral("Selezionare una Classe dall'elenco."));
}

// Deactivates ever larger branches, a category, a class, then a whole title, and compares whole
// tables after the steps, so that a flag or date changed outside the branch shows up too. Later
// steps build on the earlier ones, so their order cannot be changed without changing the expected
// strings.
TEST_F(Editori, SavingAnEntryInactiveDeactivatesItsBranchOnly)
{
    // Area 002 keeps a branch with the same codes.
    esegui("INSERT INTO Tab_Categoria (Tab_Ente, Tab_CodiceTitolo, Tab_Codice, Tab_Descrizione, Tab_Attivo) "
           "VALUES ('002', '01', '02', 'Personale', 1)");
    // Dossier 01/02/01/7 exists in area 001 as well. If the closing did not keep to its own area,
    // this one would be closed along with title 01.
    esegui("INSERT INTO Tab_Fascicoli (Tab_Ente, Tab_Titolo, Tab_Categoria, Tab_Classe, Tab_CodiceFascicolo, "
           "Tab_Descrizione, Tab_Apertura) VALUES ('002', '01', '02', '01', 7, 'Altro', '2025-01-01 00:00:00')");
    const auto stato = [&](const char* sql) { return leggi(QString::fromLatin1(sql)); };
    // An item is area, title and category run together, then the flag: 0010102=0 is category 01/02
    // of area 001, inactive. The inner query sorts by the table's first three columns to give the
    // string a steady order.
    const char* attiviCategorie =
        "SELECT group_concat(Tab_Ente || Tab_CodiceTitolo || Tab_Codice || '=' || Tab_Attivo, ',') FROM "
        "(SELECT * FROM Tab_Categoria ORDER BY 1, 2, 3)";
    // The same with the class added: 001010203=0 is class 01/02/03 of area 001.
    const char* attiviClassi =
        "SELECT group_concat(Tab_Ente || Tab_CodiceTitolo || Tab_CodiceCategoria || Tab_Codice || '=' || Tab_Attivo, ',') "
        "FROM (SELECT * FROM Tab_Classe ORDER BY 1, 2, 3, 4)";
    // Here the dossier code comes last: 0010102017 is dossier 7 of class 01/02/01 in area 001. An
    // open dossier has a null closing date, and group_concat skips nulls, so without ifnull it
    // would drop out of the string instead of reading "aperto".
    const char* chiusure =
        "SELECT group_concat(Tab_Ente || Tab_Titolo || Tab_Categoria || Tab_Classe || Tab_CodiceFascicolo || '=' || "
        "ifnull(substr(Tab_Chiusura, 1, 10), 'aperto'), ',') FROM (SELECT * FROM Tab_Fascicoli ORDER BY 1, 2, 3, 4, 5)";

    FrmTitoli& t = titoli();
    FrmCategorie& c = categorie(t, QStringLiteral("02"));
    doppioClic(c, *c.lwCategorie, QStringLiteral("02"), &FrmCategorie::Lista_DblClick);
    c.ChkAttivo->setValue(ui::CheckBox::Unchecked);
    premi(QStringLiteral("REGISTRA"));
    EXPECT_EQ(statoBarra(), QStringLiteral("Gestione Anagrafiche Categorie"));
    // The save turned off 001020201 and left its neighbour 001020101 alone. The other two zeros,
    // 001010203 and 001040101, belong to branches this step does not touch.
    EXPECT_EQ(stato(attiviClassi),
              QStringLiteral("001010101=1,001010201=1,001010202=1,001010203=0,001010301=1,001010302=1,001020101=1,"
                             "001020201=0,001030101=1,001030201=1,001040101=0"))
        << "only the class of category 02/02";
    EXPECT_EQ(stato("SELECT Tab_Chiusura FROM Tab_Fascicoli WHERE Tab_Titolo = '02'"),
              QStringLiteral("2025-06-10 00:00:00"));
    EXPECT_FALSE(c.CmdClassi->isEnabled()) << "the category editor disables its button after a save";

    // A class saved inactive closes its dossiers only.
    frmClassi& k = classi(c, QStringLiteral("01"));
    // Goes away from the class editor and back, so that the list is used after a new activation;
    // the title and category codes checked below must still be 02 and 01, since the save is keyed
    // on them.
    host.activateChild(&c);
    host.activateChild(&k);
    doppioClic(k, *k.lwClassi, QStringLiteral("01"), &frmClassi::Lista_DblClick);
    EXPECT_EQ(k.txtTit->text() + k.txtCat->text(), QStringLiteral("0201"));
    k.ChkAttivo->setValue(ui::CheckBox::Unchecked);
    premi(QStringLiteral("REGISTRA"));
    EXPECT_EQ(statoBarra(), QStringLiteral("Gestione Anagrafiche Categorie"));
    EXPECT_EQ(stato("SELECT Tab_Attivo FROM Tab_Classe WHERE Tab_CodiceTitolo = '02' AND Tab_CodiceCategoria = '01'"),
              QStringLiteral("0"));
    EXPECT_TRUE(k.CmdClassi->isEnabled()) << "left as it was after saving a changed row";
    // Deactivation runs downwards only: category 02/01 stays active although its class is now off.
    // The 0 is category 02/02, saved inactive in the first step.
    EXPECT_EQ(stato("SELECT group_concat(Tab_Attivo) FROM Tab_Categoria WHERE Tab_CodiceTitolo = '02'"),
              QStringLiteral("1,0"));

    // The whole title 01, twice: closed dossiers keep their date, the flags are written again.
    host.activateChild(&t);
    // The title editor still holds 02, from which the categories were opened; its edit is left
    // before title 01 is picked.
    premi(QStringLiteral("ANNULLA"));
    doppioClic(t, *t.lwTitoli, QStringLiteral("01"), &FrmTitoli::Lista_DblClick);
    t.ChkAttivo->setValue(ui::CheckBox::Unchecked);
    premi(QStringLiteral("REGISTRA"));
    EXPECT_EQ(stato(attiviCategorie),
              QStringLiteral("0010101=0,0010102=0,0010103=0,0010201=1,0010202=0,0010301=1,0010302=1,0010401=0,"
                             "0020102=1"));
    // Dossiers 6 of 01/02/01 and 1 of 01/02/03 had been closed earlier and keep 2024-12-20 and
    // 2025-03-01; the open ones below title 01 get the working day. 0010202011 was closed by the
    // first step, and dossier 7 of area 002 stays open.
    EXPECT_EQ(stato(chiusure),
              QStringLiteral("0010102016=2024-12-20,0010102017=2025-06-10,0010102021=2025-06-10,"
                             "0010102031=2025-03-01,0010103011=2025-06-10,0010103012=2025-06-10,"
                             "0010103021=2025-06-10,0010202011=2025-06-10,0010301011=aperto,0010302011=aperto,"
                             "0010401011=2019-12-31,0020102017=aperto"));
    // The flag and the date are joined without a separator, so the leading 0 of "02025-06-10" is
    // the inactive flag.
    EXPECT_EQ(stato("SELECT Tab_Attivo || Tab_DatOper FROM Tab_Titolo WHERE Tab_Codice = '01' AND Tab_Ente = '001'"),
              QStringLiteral("02025-06-10 00:00:00"));

    // Moving to the next day tells a second write from the first: the flags' date becomes 11 June,
    // while dossier 7, already closed, keeps 10 June.
    clock::pin(QDateTime(QDate(2025, 6, 11), QTime(8, 0)));
    doppioClic(t, *t.lwTitoli, QStringLiteral("01"), &FrmTitoli::Lista_DblClick);
    premi(QStringLiteral("REGISTRA"));
    EXPECT_EQ(stato("SELECT DISTINCT Tab_DatOper FROM Tab_Classe WHERE Tab_CodiceTitolo = '01' AND Tab_Ente = '001'"),
              QStringLiteral("2025-06-11 00:00:00"));
    EXPECT_EQ(stato("SELECT Tab_Chiusura FROM Tab_Fascicoli WHERE Tab_CodiceFascicolo = 7 AND Tab_Ente = '001'"),
              QStringLiteral("2025-06-10 00:00:00"));

    // Checking it again reactivates the title alone.
    doppioClic(t, *t.lwTitoli, QStringLiteral("01"), &FrmTitoli::Lista_DblClick);
    t.ChkAttivo->setValue(ui::CheckBox::Checked);
    premi(QStringLiteral("REGISTRA"));
    EXPECT_EQ(stato("SELECT Tab_Attivo FROM Tab_Titolo WHERE Tab_Codice = '01' AND Tab_Ente = '001'"), QStringLiteral("1"));
    // The highest flag being 0 means that no category of title 01 came back with it. Reactivating
    // a branch has to be done entry by entry.
    EXPECT_EQ(stato("SELECT max(Tab_Attivo) FROM Tab_Categoria WHERE Tab_CodiceTitolo = '01' AND Tab_Ente = '001'"),
              QStringLiteral("0"));
}

// The parent's state decides whether NUOVO is offered, but existing entries can still be opened
// and saved. Both cases go through the same steps, once with a title stored inactive and once with
// one merely unchecked on screen.
TEST_F(Editori, UnderAnInactiveParentOnlyExistingEntriesAreChanged)
{
    FrmTitoli& t = titoli();
    struct Caso {
        const char* nome;
        QString titolo;
        bool attivo;
    };
    // A stored inactive title, and an active one unchecked in the detail but not saved.
    for (const Caso& caso : {Caso{"inactive title", "04", false}, Caso{"unchecked, not saved", "01", false}}) {
        SCOPED_TRACE(caso.nome);
        host.activateChild(&t);
        premi(QStringLiteral("ANNULLA"));
        FrmCategorie& c = categorie(t, caso.titolo, caso.attivo);
        // The tag of the title's box carries the parent's active state. For title 01 the table
        // still says active, so the 0 can only have come from the unsaved check box.
        EXPECT_EQ(c.txtTit->tag(), QStringLiteral("0"));
        EXPECT_EQ(abilitati(), QStringList{"ESCI"});
        EXPECT_EQ(statoBarra(), QStringLiteral("Anagrafiche Categorie"));
        // NUOVO is not among the enabled keys; it is pressed anyway, and the detail must stay
        // closed.
        premi(QStringLiteral("NUOVO"));
        EXPECT_FALSE(c.Frame1->isEnabled()) << "no new category below an inactive title";
        // Takes the first listed code (items count from 1), so the same steps serve both titles
        // without naming a category.
        const QString codice = c.lwCategorie->listItems().item(1)->text();
        doppioClic(c, *c.lwCategorie, codice, &FrmCategorie::Lista_DblClick);
        EXPECT_EQ(abilitati(), modifica);
        c.TxtDesCate->setText(QStringLiteral("RINOMINATA"));
        premi(QStringLiteral("REGISTRA"));
        // After the save the window goes back to ESCI alone and not to the usual browsing keys,
        // since the parent is still inactive.
        EXPECT_EQ(abilitati(), QStringList{"ESCI"});
        EXPECT_EQ(leggi("SELECT Tab_Descrizione FROM Tab_Categoria WHERE Tab_Ente = '001' AND Tab_CodiceTitolo = '"
                        + caso.titolo + "' AND Tab_Codice = '" + codice + "'"),
                  QStringLiteral("RINOMINATA"));
        c.Unload();
    }
}

// Two category editors and a class editor are open together, and a half-finished entry is left and
// resumed in them, first a new row and then a changed one. Activation must not overwrite the
// detail, the mode or the keys of an edit in progress.
TEST_F(Editori, SwitchingWindowsMidEditKeepsTheCategoryAndClassEditorsEdit)
{
    FrmTitoli& t = titoli();
    FrmCategorie& uno = categorie(t, QStringLiteral("02"));
    host.activateChild(&t);
    premi(QStringLiteral("ANNULLA"));
    FrmCategorie& due = categorie(t, QStringLiteral("03"));
    EXPECT_NE(&uno, &due) << "one window per click, the earlier stays open";
    // The title editor and the two category editors.
    EXPECT_EQ(host.children().size(), 3);

    host.activateChild(&uno);
    premi(QStringLiteral("NUOVO"));
    uno.TxtCodCate->setText(QStringLiteral("03"));
    uno.TxtDesCate->setText(QStringLiteral("FARMACEUTICA"));
    premi(QStringLiteral("REGISTRA"));
    EXPECT_EQ(uno.lwCategorie->listItems().count(), 3);
    EXPECT_EQ(righe(*due.lwCategorie).size(), 2) << "the other editor is reloaded only when activated";

    // A new row half typed, another window, back: the entry keeps its keys and is saved.
    premi(QStringLiteral("NUOVO"));
    uno.TxtCodCate->setText(QStringLiteral("04"));
    uno.TxtDesCate->setText(QStringLiteral("OSPEDALIERA"));
    host.activateChild(&due);
    EXPECT_EQ(due.lwCategorie->listItems().count(), 2);
    host.activateChild(&uno);
    EXPECT_EQ(abilitati(), modifica) << "the entry keeps its keys";
    EXPECT_TRUE(uno.Frame1->isEnabled()) << "the detail stays in its mode";
    EXPECT_FALSE(uno.lwCategorie->isEnabled());
    EXPECT_EQ(uno.TxtDesCate->text(), QStringLiteral("OSPEDALIERA"));
    premi(QStringLiteral("REGISTRA"));
    // The two demo categories of title 02, then 03 and 04. The row interrupted halfway was saved
    // once, under its own title and not under that of the other window.
    EXPECT_EQ(uno.lwCategorie->listItems().count(), 4);
    EXPECT_EQ(abilitati(), consultazione);

    // A change of a class in the class editor, the same.
    frmClassi& k = classi(uno, QStringLiteral("04"));
    // Category 04 was added a moment ago and has no classes. Class 01 is thus new and without
    // dossiers, which is why CANCELLA is offered when it is picked.
    premi(QStringLiteral("NUOVO"));
    k.TxtCodCate->setText(QStringLiteral("01"));
    k.TxtDesCate->setText(QStringLiteral("RICOVERI"));
    premi(QStringLiteral("REGISTRA"));
    doppioClic(k, *k.lwClassi, QStringLiteral("01"), &frmClassi::Lista_DblClick);
    EXPECT_EQ(abilitati(), modificaCancella);
    k.TxtDesCate->setText(QStringLiteral("RICOVERI ORDINARI"));
    host.activateChild(&due);
    host.activateChild(&k);
    // CANCELLA is still there, so the window also remembers that nothing depends on the class, not
    // just that an edit is open.
    EXPECT_EQ(abilitati(), modificaCancella);
    premi(QStringLiteral("REGISTRA"));
    EXPECT_EQ(leggi("SELECT Tab_Descrizione FROM Tab_Classe WHERE Tab_CodiceTitolo = '02' AND "
                    "Tab_CodiceCategoria = '04' AND Tab_Codice = '01'"),
              QStringLiteral("RICOVERI ORDINARI"));
    EXPECT_EQ(abilitati(), consultazione);
}

// The dossier editor is modal: the click on the button returns when it closes. The class editor
// must then be active again with the same keys, code and mode as before the click.
TEST_F(Editori, TheClassEditorWaitsOnTheDossierEditorAndComesBackAsItWas)
{
    FrmTitoli& t = titoli();
    FrmCategorie& c = categorie(t, QStringLiteral("01"));
    frmClassi& k = classi(c, QStringLiteral("03"));
    EXPECT_EQ(k.caption(), QStringLiteral("Classi di Archiviazione  Documenti"));
    EXPECT_EQ(k.txtCat->tag(), QStringLiteral("1"));
    EXPECT_EQ(k.TxtDcat->text(), QStringLiteral("Contabilita'"));
    EXPECT_EQ(righe(*k.lwClassi), QStringList({"01|Fatture passive|1", "02|Bilancio|1"}));
    doppioClic(k, *k.lwClassi, QStringLiteral("01"), &frmClassi::Lista_DblClick);
    const QStringList tastiPrima = abilitati();
    ASSERT_EQ(tastiPrima, modifica);

    // The modal window can be looked at only while the click is running, so the callback copies
    // what it shows into this list. If the window did not open, the list would stay empty and the
    // comparison would fail.
    QStringList vistiNelDossier;
    test::scriptedUi().queueModal([&](QWidget& w) {
        auto& d = dynamic_cast<frmFascicoli&>(w);
        vistiNelDossier << d.txtTit->text() + d.txtCat->text() + d.TxtCla->text() << d.TxtCla->tag() << d.TxtDCla->text()
                        << QString::number(d.lwClassi->listItems().count());
    });
    k.CmdClassi_Click();
    // Title 01, category 03 and class 01 run together, the class's active state from the tag, its
    // description, and the number of dossiers listed.
    EXPECT_EQ(vistiNelDossier, QStringList({"010301", "1", "Fatture passive", "2"}));
    EXPECT_EQ(host.activeChild(), &k);
    EXPECT_EQ(abilitati(), tastiPrima);
    EXPECT_EQ(k.TxtCodCate->text(), QStringLiteral("01"));
    EXPECT_FALSE(k.lwClassi->isEnabled());
    EXPECT_TRUE(k.Frame1->isEnabled());

    premi(QStringLiteral("ANNULLA"));
    premi(QStringLiteral("NUOVO"));
    k.TxtCodCate->setText(QStringLiteral("03"));
    k.TxtDesCate->setText(QStringLiteral("NOTE SPESE"));
    premi(QStringLiteral("REGISTRA"));
    // Saving a new class disables the button, whereas saving a changed one leaves it as it was.
    EXPECT_FALSE(k.CmdClassi->isEnabled()) << "disabled after saving a new row";
    EXPECT_EQ(leggi("SELECT Tab_CodiceTitolo || Tab_CodiceCategoria || Tab_Descrizione || Tab_Attivo FROM Tab_Classe "
                    "WHERE Tab_Codice = '03' AND Tab_CodiceCategoria = '03'"),
              QStringLiteral("0103NOTE SPESE1"));
}

} // namespace test_editori
