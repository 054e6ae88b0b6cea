// The classification picker (lookups, decode list, dossier list, validation, the arrays it
// hands back, a quick dossier made from inside it), the dossiers of a registered document,
// and a new registration of the registration form classified through the picker.
#include "classificazione_fixture.h"

#include "classification/frmclassifica.h"
#include "classification/frmfascicolilight.h"
#include "classification/frminsclass.h"
#include "support/serverfinto.h"
#include "registration/frmprotocollo.h"
#include "registration/registrazioni.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::classification;

namespace test_picker {

// Helpers shared by the tests below. They render lists and returned arrays as string lists, so one
// comparison covers content, order and selection. Typed input goes through the boxes, while
// choices and clicks call the form's handlers directly.
class Picker : public test::ClassificazioneFixture {
protected:
    std::unique_ptr<FrmInsClass> apri()
    {
        auto f = ui::makeForm<FrmInsClass>();
        f->activate();
        return f;
    }
    // A selected row gets a trailing " *", so an expectation written without the mark also asserts
    // that the row is not selected.
    static QStringList voci(const ui::ListBox& l)
    {
        QStringList out;
        for (int i = 0; i < l.listCount(); ++i)
            out << l.list(i) + (l.selected(i) ? QStringLiteral(" *") : QString());
        return out;
    }
    // Walks from the array's own lower bound to its upper bound and keeps empty elements, so
    // expectations must list the unused slots as "".
    static QStringList testi(const Variant& a)
    {
        QStringList out;
        for (int i = a.lbound(); i <= a.ubound(); ++i)
            out << a.at(i).text();
        return out;
    }
    // The carriage return is what starts the lookup. The box is cleared first so that the text
    // replaces the old code instead of extending it; an empty testo sends Enter alone.
    static void invio(ui::TextBox* casella, const QString& testo)
    {
        casella->clear();
        digita(casella, testo + QStringLiteral("\r"));
    }
    // Builds a decode row of fixed width: the code padded or cut to 3 characters, " - ", then the
    // description padded or cut to 50. The description therefore starts at the seventh character:
    // "03" gives "03  - Affari generali" and trailing blanks, 56 characters in all.
    static QString decodifica(const QString& codice, const QString& descrizione)
    {
        return codice.leftJustified(3, u' ', true) + QStringLiteral(" - ") + descrizione.leftJustified(50, u' ', true);
    }
};

TEST_F(Picker, LookupsByCodeAndByDescriptionWithTheDecodeList)
{
    auto f = apri();
    EXPECT_EQ(f->caption(), QStringLiteral("Classificazione del documento"));
    invio(f->CodTitolo, QString());
    ASSERT_TRUE(f->ListDecod->isVisibleTo(f.get())) << "an empty box matches every active title by description";
    EXPECT_EQ(f->ListDecod->tag(), QStringLiteral("36"));
    EXPECT_EQ(voci(*f->ListDecod), QStringList({decodifica("03", "Affari generali") + " *",
                                                decodifica("01", "Amministrazione"),
                                                decodifica("02", "Assistenza sanitaria")}))
        << "active titles only, by description, the first selected";
    // Takes the second row, not the preselected first, so the "01" found in the box afterwards can
    // come only from the row set here.
    f->ListDecod->setListIndex(1);
    f->ListDecod_DblClick();
    EXPECT_FALSE(f->ListDecod->isVisibleTo(f.get()));
    EXPECT_EQ(f->CodTitolo->text(), QStringLiteral("01"));
    EXPECT_EQ(f->DescTitolo->caption(), QStringLiteral("Amministrazione").leftJustified(50))
        << "the entry from its seventh character, padding included";
    EXPECT_EQ(f->ListDecod->listCount(), 0);

    // A code that finds one category fills the caption straight from the lookup, so it carries no
    // padding, unlike the title taken from the decode list above.
    invio(f->CodCategoria, QStringLiteral("03"));
    EXPECT_EQ(f->DescCategoria->caption(), QStringLiteral("Contabilita'"));
    invio(f->CodClasse, QStringLiteral("fat"));
    EXPECT_EQ(f->CodClasse->text(), QStringLiteral("01")) << "typed in capitals; one class by description";
    EXPECT_EQ(f->DescClasse->caption(), QStringLiteral("Fatture passive"));
    EXPECT_EQ(voci(*f->LstSchedario), QStringList({"00001 - Fornitori 2025", "00002 - NOTE DI CREDITO 2025"}))
        << "open dossiers by description, none selected";

    // Changing the text is enough to clear the levels below; no Enter is sent. Code that fills the
    // three boxes must therefore set the title first, then the category, then the class.
    f->CodTitolo->setText(QStringLiteral("02"));
    EXPECT_TRUE(f->DescTitolo->caption().isEmpty());
    EXPECT_TRUE(f->CodCategoria->text().isEmpty());
    EXPECT_TRUE(f->CodClasse->text().isEmpty());
    EXPECT_EQ(f->LstSchedario->listCount(), 0) << "a new title empties the lower levels";

    // The three refusals that follow, counting the category typed without a title, only empty the
    // box: the test ends by checking that no message was shown.
    f->CodTitolo->clear();
    invio(f->CodCategoria, QStringLiteral("01"));
    EXPECT_TRUE(f->CodCategoria->text().isEmpty()) << "no title, no category";
    invio(f->CodTitolo, QStringLiteral("04"));
    EXPECT_TRUE(f->CodTitolo->text().isEmpty()) << "an inactive title is not found";
    EXPECT_TRUE(messaggi().isEmpty());
}

// A typed text no column can hold is refused by the name of its box before any read.
TEST_F(Picker, ATextNoColumnCanHoldIsRefusedByName)
{
    auto f = apri();
    // The NUL is put in with setText and Enter is simulated by calling the key handler with 13, so
    // the text reaches the check exactly as built.
    f->CodTitolo->setText(QStringLiteral("A") + QChar(0));
    int tasto = 13;
    f->CodTitolo_KeyPress(tasto);
    // A valid title has to be in place first, because a category typed without a title is emptied
    // silently and its text would not get as far as this refusal.
    invio(f->CodTitolo, QStringLiteral("01"));
    // 0xD800 is the first half of a surrogate pair with no second half after it. The key is set to
    // 13 again so that the second call does not depend on what the first left in the variable.
    f->CodCategoria->setText(QStringLiteral("X") + QChar(0xD800));
    tasto = 13;
    f->CodCategoria_KeyPress(tasto);
    EXPECT_EQ(messaggi(), QStringList({"Il campo Titolo contiene un carattere nullo (NUL), che non si può cercare",
                                       "Il campo Categoria contiene un carattere incompleto (surrogato isolato), che non "
                                       "si può cercare"}));
    EXPECT_FALSE(f->ListDecod->isVisibleTo(f.get()));
}

TEST_F(Picker, ConfirmationChecksTheChoiceAndHandsBackTheChosenDossiers)
{
    // The code 123456 is wider than the five digits a row shows: it is listed as "23456 - ZETA",
    // while 12 is listed as "00012 - Appalti". A code read back from the row text would name
    // another dossier.
    esegui("INSERT INTO Tab_Fascicoli (Tab_Ente, Tab_Titolo, Tab_Categoria, Tab_Classe, Tab_CodiceFascicolo, "
           "Tab_Descrizione, Tab_Apertura) VALUES ('001', '01', '03', '01', 12, 'Appalti', '2025-01-01 00:00:00'), "
           "('001', '01', '03', '01', 123456, 'ZETA', '2025-01-01 00:00:00')");
    auto f = apri();
    struct Caso {
        const char* nome;
        QString titolo, categoria, classe, messaggio;
        const char* fuoco;
    };
    // The rows go one level deeper at a time, and a title of a single blank counts as missing. The
    // inactive branch passes all three code checks and stops only at the empty selection. The last
    // row must stay a valid class with dossiers, because the checks after the loop use the list it
    // loads.
    const Caso casi[] = {
        {"no title", " ", "", "", "Inserire il codice del Titolo ", "CodTitolo"},
        {"unknown title", "09", "", "", "Il Titolo specificato non è presente in archivio", "CodTitolo"},
        {"no category", "01", "", "", "Inserire il codice della Categoria", "CodCategoria"},
        {"unknown category", "01", "07", "", "La Categoria specificata non è presente in archivio", "CodCategoria"},
        {"no class", "01", "03", "", "Inserire il codice della Classe", "CodClasse"},
        {"unknown class", "01", "03", "09", "la Classe specificata non è presente in archivio", "CodClasse"},
        {"inactive branch, typed, no open dossier", "04", "01", "01", "selezionare almeno un fascicolo dall'elenco",
         nullptr},
        {"nothing selected", "01", "03", "01", "selezionare almeno un fascicolo dall'elenco", nullptr},
    };
    // One form serves all the cases, which works because a refused confirmation leaves it loaded.
    // The title is set first since a new title empties the other two boxes. The reset at the end
    // of each pass leaves a single message to compare in the next.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        f->CodTitolo->setText(c.titolo);
        f->CodCategoria->setText(c.categoria);
        f->CodClasse->setText(c.classe);
        f->CmdRegistra_Click();
        EXPECT_EQ(messaggi(), QStringList{c.messaggio});
        EXPECT_FALSE(f->Confermato);
        EXPECT_FALSE(f->isUnloaded());
        test::resetScriptedUi();
    }
    EXPECT_EQ(f->DescTitolo->caption(), QStringLiteral("Amministrazione")) << "the checks write the descriptions";
    // An assertion that stops the test, because rows 0 and 3 are selected by position just below.
    ASSERT_EQ(voci(*f->LstSchedario),
              QStringList({"00012 - Appalti", "00001 - Fornitori 2025", "00002 - NOTE DI CREDITO 2025", "23456 - ZETA"}))
        << "loaded by the confirmation";
    f->LstSchedario->setSelected(0, true);
    f->LstSchedario->setSelected(3, true);
    f->CmdRegistra_Click();
    EXPECT_TRUE(messaggi().isEmpty());
    EXPECT_TRUE(f->Confermato);
    EXPECT_TRUE(f->isUnloaded());
    // The array has one slot for each listed row, with the chosen codes packed at the front: four
    // rows with two selected give two codes and two empty strings. The codes come without the zero
    // padding of the list.
    EXPECT_EQ(testi(f->CodiciFascicoli), QStringList({"01.03.01.12", "01.03.01.123456", "", ""}))
        << "the dossier chosen, not the one its five shown digits would name";
    // Runs parallel to the codes: the same position holds the path of title, category, class and
    // dossier descriptions, joined by backslashes.
    EXPECT_EQ(testi(f->DescrizioniFascicoli),
              QStringList({"Amministrazione\\Contabilita'\\Fatture passive\\Appalti",
                           "Amministrazione\\Contabilita'\\Fatture passive\\ZETA", "", ""}));
    // The form is unloaded by now but the object is still held by f, so its results can be read.
    // Here they are reached by name, which also works for a caller that does not know the form's
    // type.
    EXPECT_EQ(f->member("CodiciFascicoli").toStringList().first(), QStringLiteral("01.03.01.12"));
    EXPECT_TRUE(f->member("SceltaConfermata").toBool()) << "the registration form's name of the flag";
}

TEST_F(Picker, ALookUpThatCannotReachTheRegisterStopsWithTheServersMessageAlone)
{
    auto f = apri();
    // A data server that cannot reach its database, as after the register's server went down.
    const QString motivo = QStringLiteral("Il server del registro non è raggiungibile: nessuna operazione è stata registrata.");
    // The picker was opened before the substitution, so only the confirmation meets the failing
    // server. The substitution is declared after the fake and is therefore destroyed before it.
    test::ServerFinto server(QStringLiteral("VELMO.DATIIRRAGGIUNGIBILI"));
    server.risposta = [&](int, Variant&) { return test::ServerFinto::rispondi(Variant::lng(3051), motivo); };
    const test::ServerGeneraleSostituito sostituito(server.progId);
    f->CodTitolo->setText(QStringLiteral("01"));
    f->CodCategoria->setText(QStringLiteral("03"));
    f->CodClasse->setText(QStringLiteral("01"));
    test::resetScriptedUi();
    f->CmdRegistra_Click();
    EXPECT_EQ(messaggi(), QStringList{motivo}) << "not also that the title is missing";
    EXPECT_FALSE(f->Confermato);
    // Focus stays on the title because the failed read of the first level ends the confirmation,
    // so the category and class are not reported either.
    EXPECT_EQ(f->focusWidget(), f->CodTitolo);
}

TEST_F(Picker, ANewDossierFromThePickerIsAppendedAndSelected)
{
    auto f = apri();
    f->cmdSchedarioSu_Click();
    EXPECT_EQ(messaggi(),
              QStringList{QStringLiteral("Inserire prima i dati relativi al titolo, categoria e  classe.\r\n")});
    test::resetScriptedUi();

    invio(f->CodTitolo, QStringLiteral("01"));
    invio(f->CodCategoria, QStringLiteral("03"));
    invio(f->CodClasse, QStringLiteral("01"));
    // Selected beforehand to show that adding a dossier keeps an earlier choice.
    f->LstSchedario->setSelected(1, true);

    // A failed registration first: the quick dossier stays open, the list is unchanged.
    *sostituta = [](int) { return Variant::list({Variant(5), QStringLiteral("x")}); };
    // The handler must be queued before the click, since it acts as the operator while the modal
    // form is open. After the failed registration it has to leave with Esci, because the form does
    // not close by itself.
    test::scriptedUi().queueModal([&](QWidget& w) {
        auto& q = dynamic_cast<frmFascicoliLighT&>(w);
        EXPECT_EQ(q.FormChiamante, QStringLiteral("FrmInsClass"));
        EXPECT_EQ(q.TxtDCla->text(), QStringLiteral("Fatture passive"));
        digita(q.TxtDesCate, QStringLiteral("spese legali"));
        q.Bottoni_Click(frmFascicoliLighT::Registra);
        EXPECT_FALSE(q.isUnloaded());
        q.Bottoni_Click(frmFascicoliLighT::Esci);
    });
    f->cmdSchedarioSu_Click();
    EXPECT_EQ(messaggi().last(), QStringLiteral("Registrazione non effettuata. Contattare esperto procedura."));
    EXPECT_EQ(f->LstSchedario->listCount(), 2);
    *sostituta = nullptr;
    // Drops the failure message, so that the empty message list checked after the second attempt
    // speaks for that attempt alone.
    test::resetScriptedUi();

    test::scriptedUi().queueModal([&](QWidget& w) {
        auto& q = dynamic_cast<frmFascicoliLighT&>(w);
        digita(q.TxtDesCate, QStringLiteral("spese legali"));
        q.Bottoni_Click(frmFascicoliLighT::Registra);
        EXPECT_TRUE(q.isUnloaded());
        EXPECT_TRUE(q.FormChiamante.isEmpty());
    });
    f->cmdSchedarioSu_Click();
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    const Variant& r = richieste->back().parametri;
    EXPECT_EQ(r.at(0).text() + r.at(1).text(), QStringLiteral("A"));
    // The date travels month first: 06/10/2025 is 10 June.
    EXPECT_EQ(r.at(2).at(6, 1).text(), QStringLiteral("06/10/2025"));
    EXPECT_TRUE(r.at(2).at(7, 1).isNull());
    EXPECT_EQ(voci(*f->LstSchedario), QStringList({"00001 - Fornitori 2025", "00002 - NOTE DI CREDITO 2025 *",
                                                   "00003 - SPESE LEGALI *"}))
        << "appended at the end, selected beside the earlier choice";
    // ifnull turns a missing closing date into a visible mark; without it, joining NULL would make
    // the whole result NULL. The description typed in small letters is stored in capitals.
    EXPECT_EQ(leggi("SELECT Tab_Descrizione || ifnull(Tab_Chiusura, '|open') FROM Tab_Fascicoli WHERE "
                    "Tab_CodiceFascicolo = 3 AND Tab_Categoria = '03'"),
              QStringLiteral("SPESE LEGALI|open"));
    f->CmdRegistra_Click();
    // Three rows with the last two selected: the codes still start at the first slot, and the
    // empty one comes last.
    EXPECT_EQ(testi(f->CodiciFascicoli), QStringList({"01.03.01.2", "01.03.01.3", ""}));
}

TEST_F(Picker, NoNewDossierUnderAnInactiveClass)
{
    // Typed codes are checked without the active flag, as at confirmation; a new dossier
    // follows the dossier editor's rule.
    auto f = apri();
    f->CodTitolo->setText(QStringLiteral("01"));
    f->CodCategoria->setText(QStringLiteral("02"));
    f->CodClasse->setText(QStringLiteral("03"));
    // The flag is set only if a modal form really opens, so it proves that the refusal comes
    // before the quick dossier is shown.
    bool aperto = false;
    test::scriptedUi().queueModal([&](QWidget&) { aperto = true; });
    f->cmdSchedarioSu_Click();
    EXPECT_EQ(messaggi(), QStringList{MsgClasseNonAttiva});
    EXPECT_FALSE(aperto);
    EXPECT_TRUE(richieste->empty());
    // The class description is filled in, so the typed codes were accepted and the refusal
    // concerns the inactive class alone.
    EXPECT_EQ(f->DescClasse->caption(), QStringLiteral("Formazione"));
}

// ---------------------------------------------------------------- FrmClassifica

class DossierDelDocumento : public Picker {
protected:
    // The picker confirms these dossiers of class 01/03/01 (list positions).
    void scegli(std::vector<int> posizioni)
    {
        // The positions are captured by value because the handler runs later, when the picker
        // opens and this function has already returned.
        test::scriptedUi().queueModal([posizioni](QWidget& w) {
            auto& p = dynamic_cast<FrmInsClass&>(w);
            p.CodTitolo->setText(QStringLiteral("01"));
            p.CodCategoria->setText(QStringLiteral("03"));
            p.CodClasse->setText(QStringLiteral("01"));
            // Setting the codes does not fill the list, so it is loaded here; the rows must exist
            // before they can be selected by position.
            p.Carica_Fascicoli();
            for (int i : posizioni)
                p.LstSchedario->setSelected(i, true);
            p.CmdRegistra_Click();
        });
    }
    // The document type, its number and the mode are written before activation, since the tests
    // expect the rows and the enabled buttons to be ready as soon as this returns.
    std::unique_ptr<FrmClassifica> apriClassifica(const QString& tipo, const QString& numero,
                                                  const QString& modo = QStringLiteral("Modificabile"))
    {
        auto f = ui::makeForm<FrmClassifica>();
        f->TxtTipoProtocollo->setText(tipo);
        f->txtNumProtocollo->setText(numero);
        f->Text1->setText(modo);
        f->activate();
        return f;
    }
    QString collegamenti(const QString& numero)
    {
        // The inner query sorts the joined text, not the numbers, which makes the result stable
        // but puts dossier 12 before dossier 1: in "12P" and "1P" the second characters compare as
        // "2" before "P".
        return leggi("SELECT group_concat(r, ';') FROM (SELECT Tab_TipoProtocollo || Tab_Titolo || '.' || Tab_Categoria "
                     "|| '.' || Tab_Classe || '.' || Tab_CodiceFascicolo || Tab_Provenienza AS r FROM Tab_ProFascicoli "
                     "WHERE Tab_NumeroProtocollo = '" + numero + "' ORDER BY 1)");
    }
};

TEST_F(DossierDelDocumento, LinksAreAddedAndRemovedOneRowAtATime)
{
    auto f = apriClassifica(QStringLiteral("E"), QStringLiteral("20250020881"));
    EXPECT_TRUE(f->CmdRegistra->isEnabled());
    EXPECT_TRUE(f->CmdCancella->isEnabled());
    EXPECT_EQ(righe(*f->LWClassifica).size(), 2);
    EXPECT_TRUE(righe(*f->LWClassifica).contains(
        QStringLiteral("|01 - Amministrazione|03 - Contabilita'|01 - Fatture passive|2 - NOTE DI CREDITO 2025")));

    esegui("INSERT INTO Tab_Fascicoli (Tab_Ente, Tab_Titolo, Tab_Categoria, Tab_Classe, Tab_CodiceFascicolo, "
           "Tab_Descrizione, Tab_Apertura) VALUES ('001', '01', '03', '01', 12, 'Appalti', '2025-01-01 00:00:00')");
    scegli({0, 1, 2}); // Appalti (new), Fornitori and note di credito (linked already)
    f->CmdRegistra_Click();
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    // Three links, not five: the two dossiers already linked are chosen again without being stored
    // twice.
    EXPECT_EQ(collegamenti(QStringLiteral("20250020881")),
              QStringLiteral("E01.03.01.12P;E01.03.01.1P;E01.03.01.2P"));
    EXPECT_EQ(righe(*f->LWClassifica).size(), 3) << "only the new link is appended";
    EXPECT_EQ(righe(*f->LWClassifica).last(),
              QStringLiteral("|01 - Amministrazione|03 - Contabilita'|01 - Fatture passive|12 - Appalti"));
    EXPECT_EQ(leggi("SELECT Tab_CodOper || substr(Tab_DatOper, 1, 10) FROM Tab_ProFascicoli WHERE Tab_CodiceFascicolo = 12"),
              QStringLiteral("OPER92025-06-10"));

    test::scriptedUi().queueModal([](QWidget& w) { dynamic_cast<FrmInsClass&>(w).CmdEsci_Click(); });
    f->CmdRegistra_Click();
    EXPECT_EQ(righe(*f->LWClassifica).size(), 3) << "a picker left with Esci changes nothing";

    f->CmdCancella_Click();
    EXPECT_EQ(righe(*f->LWClassifica).size(), 3) << "nothing ticked, nothing removed";
    // Items are counted from 1, so these are the last two of three rows. Adjacent rows matter
    // because removing one shifts the next into its place, and a forward walk would skip it.
    f->LWClassifica->listItems().item(2)->setChecked(true);
    f->LWClassifica->listItems().item(3)->setChecked(true);
    f->CmdCancella_Click();
    EXPECT_EQ(righe(*f->LWClassifica).size(), 1) << "two adjacent rows";
    EXPECT_EQ(leggi("SELECT COUNT(*) FROM Tab_ProFascicoli WHERE Tab_NumeroProtocollo = '20250020881'"),
              QStringLiteral("1"));
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(DossierDelDocumento, OnlyTheModeWordMakesTheListEditable)
{
    for (const char* modo : {"MODIFICABILE", "modificabile", "", "Sola lettura"}) {
        SCOPED_TRACE(modo);
        auto f = apriClassifica(QStringLiteral("U"), QStringLiteral("20250020880"), QString::fromLatin1(modo));
        // The comparison ignores case, so the first two words enable the buttons while the empty
        // text and "Sola lettura" do not. The existing row is shown in all four modes.
        const bool atteso = QString::fromLatin1(modo).toUpper() == QLatin1String("MODIFICABILE");
        EXPECT_EQ(f->CmdRegistra->isEnabled(), atteso);
        EXPECT_EQ(f->CmdCancella->isEnabled(), atteso);
        EXPECT_EQ(righe(*f->LWClassifica),
                  QStringList{"|01 - Amministrazione|02 - Personale|01 - Concorsi|7 - Concorso collaboratore "
                              "amministrativo 2025"});
    }
}

TEST_F(DossierDelDocumento, ARegistrationClassifiedThroughThePickerIsSavedWithItsDossiers)
{
    using registration::FrmProtocollo;
    // The global settings are replaced and the form is registered under its name before it is
    // opened, because openChild finds it by that name.
    core::gParametri = core::ParametriEnte{};
    core::gParametri.CodiceASL = QStringLiteral("100");
    core::gParametri.CodiceDIP = QStringLiteral("PROT");
    core::gOperatore.Abilitazioni = QStringLiteral("0");
    core::gOperatore.AbilPrivacy = QStringLiteral("S");
    registration::registraFormRegistrazione();
    auto* f = dynamic_cast<FrmProtocollo*>(host.openChild(registration::NomeFrmProtocollo));
    ASSERT_TRUE(f);
    host.toolbarKey(QStringLiteral("NUOVO"));
    f->OptTipoProtocollo(0)->setValue(true);
    f->CodiceMitDest->setText(QStringLiteral("2"));
    f->CodTipoDoc->setText(QStringLiteral("FAT"));
    f->Oggetto->setText(QStringLiteral("FATTURA N. 300 PER SPESE LEGALI"));

    // The operator looks the class up by code in the real picker and picks two dossiers.
    test::scriptedUi().queueModal([f](QWidget& w) {
        auto& p = dynamic_cast<FrmInsClass&>(w);
        EXPECT_TRUE(p.isActive()) << "the picker, not the registration form, is the active form while open";
        EXPECT_FALSE(f->isActive());
        invio(p.CodTitolo, QStringLiteral("01"));
        invio(p.CodCategoria, QStringLiteral("03"));
        invio(p.CodClasse, QStringLiteral("01"));
        p.LstSchedario->setSelected(0, true);
        p.LstSchedario->setSelected(1, true);
        p.CmdRegistra_Click();
    });
    f->CmdNClasse_Click();
    EXPECT_TRUE(f->isActive());
    // The chosen dossiers are already listed here, although the registration is saved only by the
    // REGISTRA key below.
    EXPECT_EQ(righe(*f->LWClassifica),
              QStringList({"|01 - Amministrazione|03 - Contabilita'|01 - Fatture passive|1 - Fornitori 2025",
                           "|01 - Amministrazione|03 - Contabilita'|01 - Fatture passive|2 - NOTE DI CREDITO 2025"}));
    host.toolbarKey(QStringLiteral("REGISTRA"));
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    // The number is read after saving and the links are looked up under it. Its length is asserted
    // first, so the test stops here if no full number was given.
    const QString numero = f->txtNumeroProtocollo->text();
    ASSERT_EQ(numero.size(), 11);
    EXPECT_EQ(collegamenti(numero), QStringLiteral("E01.03.01.1P;E01.03.01.2P"));
    servers::protocollo::chiudiArchivio();
}

} // namespace test_picker
