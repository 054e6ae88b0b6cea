/*
 * Exercises the main window MDIMenu: the menu built from a description table, the toolbar that
 * passes its keys to the active child, the items that open forms by registered name, the question
 * on closing and the notices at the first activation. The window is reached through
 * MDIMenu::istanza(), so a test and the code it calls share one object. Small fake forms, a
 * scripted message service and a fake server stand in for the surroundings. In the Notifiche tests
 * the operator, the installation code and the pending data must be set before the activation,
 * because they decide which requests are sent and which message appears.
 */
#include "shell_fixture.h"

#include "servergenerale_finto.h"
#include "core/sceltascanner.h"
#include "shell/frmmessaggio.h"
#include "shell/menudescrizione.h"

#include <QAction>
#include <QMenuBar>

using namespace velmo;
using namespace velmo::core;
using namespace velmo::shell;
using velmo::test::ServerGeneraleFinto;

namespace {

// A child form that records the toolbar keys it receives.
class FormProva : public ui::Form {
public:
    // Only two keys are declared, so a test can tell a button enabled for this form, such as
    // NUOVO, from a disabled one, such as REGISTRA.
    explicit FormProva(const QString& nome = "FrmProva") : ui::Form(nome) { setToolbarKeys("ESCI;NUOVO"); }
    void ELABORATBAR(const QString& key) override
    {
        // The key is noted before CANCELLA throws, so a test can see that the failing press did
        // arrive.
        tasti << key;
        if (key == "CANCELLA")
            throw RuntimeError(5, "errore del form");
    }
    QStringList tasti;
};

class MainWindow : public test::ShellFixture {
protected:
    MDIMenu& finestra() { return MDIMenu::istanza(); }
};

TEST_F(MainWindow, MenuIsBuiltFromTheDescription)
{
    MDIMenu& m = finestra();
    EXPECT_EQ(m.windowTitle(), "GESTIONE PROTOCOLLO INFORMATICO");
    // The loop below walks the described items only and would miss an extra one in the window, so
    // the counts are compared as well.
    EXPECT_EQ(m.vociMenu().size(), qsizetype(descrizioneMenu().voci.size()));
    for (const VoceMenu& v : descrizioneMenu().voci) {
        SCOPED_TRACE(v.nome.toStdString());
        QAction* a = m.voce(v.nome);
        // Stops the test at a missing item, because the next lines dereference it.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), v.caption);
        EXPECT_EQ(ui::tag(a), v.tag);
        EXPECT_EQ(a->isVisible(), v.visibile);
    }
    // Top level: the six menus, USCITA and the question mark.
    QStringList alto;
    for (QAction* a : m.menuBar()->actions())
        alto << a->objectName();
    // The order counts too: moving a top-level entry in the description breaks this expectation.
    EXPECT_EQ(alto, QStringList({"mnurubrica", "mnuprotocollo", "MnuRiepiloghi", "mnustampe", "fff",
                                 "MnuServizi", "MnuUscita", "MnuInformazioni"}));
    EXPECT_EQ(ui::tag(m.voce("MnuInformazioni")), "O");
    EXPECT_FALSE(m.voce("mnuProtDocEmerg")->isEnabled());
}

TEST_F(MainWindow, ToolbarAndStatusBarAreSharedThroughTheBar)
{
    MDIMenu& m = finestra();
    // Pointers are compared, not contents: gBarra has to refer to the window's own bars, or what
    // is written through it would not show in this window.
    EXPECT_EQ(gBarra.Strumenti, m.TbarMdi);
    EXPECT_EQ(gBarra.Stato, m.MdiStatusBar);
    EXPECT_EQ(gBarra.Tasti, tastiBarra());
    ASSERT_EQ(m.TbarMdi->buttonCount(), 16);
    for (int i = 0; i < 16; ++i) {
        // Buttons are numbered from 1 and the key list from 0, hence i + 1 against at(i).
        EXPECT_EQ(m.TbarMdi->button(i + 1)->key(), tastiBarra().at(i));
        EXPECT_FALSE(m.TbarMdi->button(i + 1)->icon().isNull());
    }
    EXPECT_EQ(m.MdiStatusBar->panel("stato")->text(), "Pronto");
    EXPECT_EQ(m.MdiStatusBar->panel("messaggio")->text(), "");
    EXPECT_NE(m.MdiStatusBar->panel("data"), nullptr);
    EXPECT_NE(m.MdiStatusBar->panel("ora"), nullptr);
}

TEST_F(MainWindow, ToolbarPassesTheKeyToTheActiveChildOnly)
{
    MDIMenu& m = finestra();
    // No child: nothing happens, nothing is shown.
    m.TbarMdi->button("NUOVO")->trigger();
    EXPECT_TRUE(test::scriptedUi().messages().empty());

    // The host takes ownership and gives back a bare pointer, good only while the child is open.
    // The cast holds because the object was just made as a FormProva. The child shown last is the
    // active one.
    auto* primo = static_cast<FormProva*>(m.host().showChild(std::make_unique<FormProva>("FrmUno")));
    auto* secondo = static_cast<FormProva*>(m.host().showChild(std::make_unique<FormProva>("FrmDue")));
    EXPECT_TRUE(m.TbarMdi->button("NUOVO")->isEnabled());
    EXPECT_FALSE(m.TbarMdi->button("REGISTRA")->isEnabled());
    // One press goes through the button's action, the next calls the handler directly, and both
    // reach the same form. CERCA is not among the keys FormProva declares and still arrives, so
    // the handler itself does not filter.
    m.TbarMdi->button("NUOVO")->trigger();
    m.TbarMdi_ButtonClick(m.TbarMdi->button("CERCA"));
    EXPECT_EQ(secondo->tasti, QStringList({"NUOVO", "CERCA"}));
    EXPECT_TRUE(primo->tasti.isEmpty());

    // An error inside the form's handler stays there.
    m.TbarMdi_ButtonClick(m.TbarMdi->button("CANCELLA"));
    EXPECT_EQ(secondo->tasti.last(), "CANCELLA");
    EXPECT_TRUE(test::scriptedUi().messages().empty());

    // A child without its own handler ignores the press.
    m.host().showChild(std::make_unique<ui::Form>("FrmMuto"));
    m.TbarMdi_ButtonClick(m.TbarMdi->button("ESCI"));
    // Still NUOVO, CERCA and CANCELLA: a press that the active child ignores does not fall back to
    // an earlier one.
    EXPECT_EQ(secondo->tasti.size(), 3);
    EXPECT_TRUE(test::scriptedUi().messages().empty());
}

TEST_F(MainWindow, ItemsWhoseFormIsNotBuiltStayDisabled)
{
    // A registered form name is what makes an item available; this one serves mnugestioneMD.
    ui::registerForm("FrmRubrica", [] { return std::make_unique<FormProva>("FrmRubrica"); });
    MDIMenu& m = finestra();
    m.DisabilitaVociNonDisponibili();
    EXPECT_TRUE(m.voce("mnugestioneMD")->isEnabled());
    const QStringList spente = m.vociNonDisponibili();
    EXPECT_FALSE(spente.contains("mnugestioneMD"));
    EXPECT_TRUE(spente.contains("MnuScanner"));
    for (const QString& nome : spente) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_FALSE(m.voce(nome)->isEnabled());
        const VoceMenu* v = descrizioneMenu().voce(nome);
        // MnuScanner depends on an offered scanner choice and not on a registered form, so it is
        // let through before v is read.
        EXPECT_TRUE(nome == "MnuScanner" || !ui::isFormRegistered(v->form));
    }
    // Submenus, window arrangement and the exit are never among them.
    EXPECT_TRUE(m.voce("mnurubrica")->isEnabled());
    EXPECT_TRUE(m.voce("mnusovrapponi")->isEnabled());
    EXPECT_TRUE(m.voce("MnuUscita")->isEnabled());
}

TEST_F(MainWindow, ScannerListOpensTheChoiceOfferedByTheScanningForms)
{
    MDIMenu& m = finestra();
    QWidget* padre = nullptr;
    int aperture = 0;
    // The callback refers to locals of this test, so it has to be taken out again before they go
    // out of scope. The empty one registered below does that and makes the item unavailable.
    registraSceltaScanner([&](QWidget* p) {
        padre = p;
        ++aperture;
    });
    EXPECT_FALSE(m.vociNonDisponibili().contains("MnuScanner"));
    m.DisabilitaVociNonDisponibili();
    EXPECT_TRUE(m.voce("MnuScanner")->isEnabled());
    m.voce("MnuScanner")->trigger();
    EXPECT_EQ(aperture, 1);
    // The main window is handed over as the parent of the choice.
    EXPECT_EQ(padre, &m);
    registraSceltaScanner({});
    EXPECT_TRUE(m.vociNonDisponibili().contains("MnuScanner"));
    // Nothing offered: the click does nothing.
    m.Voce_Click("MnuScanner");
    EXPECT_EQ(aperture, 1);
}

TEST_F(MainWindow, MenuItemsOpenTheirFormsAsDescribed)
{
    // Each fake is registered and named alike, so the host can find it by that name.
    // FrmTreeStruttura is left out, which brings the message expected near the end.
    ui::registerForm("FrmRubrica", [] { return std::make_unique<FormProva>("FrmRubrica"); });
    ui::registerForm("FrmFiltroRProt", [] { return std::make_unique<FormProva>("FrmFiltroRProt"); });
    ui::registerForm("FrmStampe", [] { return std::make_unique<FormProva>("FrmStampe"); });
    ui::registerForm("FrmCancProto", [] { return std::make_unique<FormProva>("FrmCancProto"); });
    ui::registerForm("FrmRicercaProt", [] { return std::make_unique<FormProva>("FrmRicercaProt"); });
    MDIMenu& m = finestra();

    // A child is shown again when chosen again.
    m.Voce_Click("mnugestioneMD");
    m.Voce_Click("mnugestioneMD");
    EXPECT_EQ(m.host().children().size(), 1);
    // A released child opens afresh at every choice.
    m.Voce_Click("mnuricercaprot");
    m.Voce_Click("mnuricercaprot");
    // One address form plus two searches make 3: the first item reuses its child, the second adds
    // one at each choice.
    EXPECT_EQ(m.host().children().size(), 3);
    // A modal form is shown modally and released.
    m.Voce_Click("mnuregprotgen");
    // The modal form goes to the scripted service and does not join the children, whose number
    // stays at 3.
    ASSERT_EQ(test::scriptedUi().modals().size(), 1u);
    EXPECT_EQ(test::scriptedUi().modals()[0].objectName, "FrmStampe");
    EXPECT_EQ(m.host().children().size(), 3);
    // The cancellation form gets its tag before it is shown.
    m.Voce_Click("mnucancprot");
    EXPECT_EQ(m.host().child("FrmCancProto")->tag(), "CANCELLA");
    // The link to acts disables the search until its form gives it back.
    m.Voce_Click("mnucollegprovv");
    EXPECT_FALSE(m.voce("mnuricercaprot")->isEnabled());
    EXPECT_EQ(m.host().child("FrmRicercaProt")->tag(), "X");
    // The structure registry closes every child first.
    m.Voce_Click("mnudatiente");
    // The children are gone although the new form could not be opened, so they are closed before
    // the opening is tried.
    EXPECT_TRUE(m.host().children().isEmpty());
    EXPECT_EQ(test::scriptedUi().messageTexts(),
              QStringList({"FrmTreeStruttura non ancora disponibile"}));
    // "Crea Elenco funzioni" does nothing.
    m.Voce_Click("mnuRG");
    // The count is still that of the message above, so this item does not even report a form as
    // not available.
    EXPECT_EQ(test::scriptedUi().messages().size(), 1u);
}

TEST_F(MainWindow, CloseAsksForConfirmationUnlessTheSessionEnds)
{
    MDIMenu& m = finestra();
    // Answers are queued before the question is put. The returned value tells whether closing is
    // cancelled: true after No, false after Yes. With AppWindows it is false without a question,
    // which keeps the message count at 2.
    test::scriptedUi().queueAnswer(ui::Answer::No);
    EXPECT_TRUE(m.MDIForm_QueryUnload(ui::UnloadMode::ControlMenu));
    ASSERT_EQ(test::scriptedUi().messages().size(), 1u);
    EXPECT_EQ(test::scriptedUi().messages()[0].text, MsgUscita);
    EXPECT_EQ(test::scriptedUi().messages()[0].buttons, ui::Buttons::YesNo);

    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    EXPECT_FALSE(m.MDIForm_QueryUnload(ui::UnloadMode::ControlMenu));
    EXPECT_FALSE(m.MDIForm_QueryUnload(ui::UnloadMode::AppWindows));
    EXPECT_EQ(test::scriptedUi().messages().size(), 2u);

    // The unload ends the program by throwing, so the FAIL line is reached only if it returned
    // normally.
    try {
        m.MDIForm_Unload();
        FAIL() << "the program went on";
    } catch (const FineProgramma& f) {
        EXPECT_EQ(f.codice, 0);
    }
    EXPECT_EQ(MDIMenu::corrente(), nullptr);
    EXPECT_EQ(test::scriptedUi().messages().size(), 2u); // a silent end
    // The unload has cleared the current window but not destroyed the object, so the test releases
    // it here; m must not be used after this.
    delete &m;
}

// The notices of the first activation, answered by a fake generic data server.
class Notifiche : public test::ShellFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so nothing it sets can replace the values below. They
        // describe a level 8 operator, and each test changes only what it is about.
        ShellFixture::SetUp();
        gSrvGenerale.ProgID = server.progId();
        gOperatore.Codice = "OPER8";
        gOperatore.Ente = "001";
        gOperatore.Dipartimento = "AMM";
        gOperatore.Ufficio = "PERS";
        gOperatore.Livello = 8;
        // Chooses the answer by the SQL text and reads the members at the moment of the call, so a
        // test may set them up to attiva(). The match is case-sensitive: the count request writes
        // the structure table in capitals and the list request does not. A request that matches
        // nothing gets no row, which means nothing pending.
        server.rispondi([this](const ServerGeneraleFinto::Chiamata& c) {
            // Answered with a row even when the number is 0, as a SELECT with count gives one in
            // any case.
            if (c.istruzione.contains("count(ID)"))
                return ServerGeneraleFinto::righe({{Variant(variazioniPendenti)}});
            if (c.istruzione.contains("Prot_Strutture_I") && !variazioniApplicate.empty())
                return ServerGeneraleFinto::righe(variazioniApplicate);
            if (c.istruzione.contains("Tab_Iter_Trasmissioni") && documenti)
                return ServerGeneraleFinto::righe({{Variant("20250000001")}});
            if (c.istruzione.contains("ProtocolliAssegnati_Competenza") && scadenze)
                return ServerGeneraleFinto::righe({{Variant("20250000002")}});
            return ServerGeneraleFinto::nessunaRiga();
        });
    }

    // avvioCompletato() must come first: an activation before the start-up has ended sends no
    // request.
    void attiva()
    {
        MDIMenu& m = MDIMenu::istanza();
        m.avvioCompletato();
        m.MDIForm_Activate();
    }
    // Keeps the order of sending, so an index names a request: without structure questions the
    // in-tray is 0 and the deadlines are 1.
    QStringList istruzioni() const
    {
        QStringList out;
        for (const auto& c : server.chiamate())
            out << c.istruzione;
        return out;
    }

    ServerGeneraleFinto server;
    int variazioniPendenti = 0;
    std::vector<std::vector<Variant>> variazioniApplicate;
    // One row is enough, since the notice says that documents are waiting and not which ones.
    bool documenti = false;
    bool scadenze = false;
};

const QString Attenzione = "ATTENZIONE!\r\n\r\n";

TEST_F(Notifiche, DeadlinesAloneFollowFourLineBreaks)
{
    // The in-tray text is missing, but the two line breaks that separate the notices are added all
    // the same; with the two that close the heading that makes four.
    scadenze = true;
    attiva();
    EXPECT_EQ(test::scriptedUi().messageTexts(),
              QStringList({Attenzione + "\r\n\r\n" + MsgPraticheInScadenza}));
    const QStringList s = istruzioni();
    ASSERT_EQ(s.size(), 2);
    // Level 8 gets two alternatives joined by OR: rows of office PERS with component 0, or rows of
    // that office tied to user OPER8.
    EXPECT_TRUE(s[0].startsWith("SELECT top 1 tab_protocollo.Tab_NumeroProtocollo FROM ((Tab_Uffici"));
    EXPECT_TRUE(s[0].endsWith("WHERE (Tab_Iter_Trasmissioni.Tab_Componente=0 AND "
                              "Tab_Iter_Trasmissioni.Tab_UfficioDestinatario='PERS' AND "
                              "Tab_Iter_Trasmissioni.Tab_Ente='001') OR "
                              "(Tab_Iter_Trasmissioni.Tab_UfficioDestinatario='PERS' AND "
                              "Tab_Iter_Trasmissioni.Tab_Ente='001' AND "
                              "Tab_UfficiComponenti.Tab_IdUser='OPER8') AND "
                              "tab_protocollo.tab_statoprotocollo<>'C'"));
    // The reach of the deadline request follows the level: 8 is held to the department AMM, 6 to
    // the operator's own code, and 9 sees the whole area.
    EXPECT_TRUE(s[1].endsWith("AND (Tab_Ente = '001') AND "
                              "(ProtocolliAssegnati_Competenza.Dipa_CodDipartimento='AMM')"));
    EXPECT_EQ(server.chiamate()[0].codice, 110);
    EXPECT_EQ(server.chiamate()[0].set, "PROTOCOLLO");
}

TEST_F(Notifiche, InTrayAndDeadlinesTogetherAndOnlyOnce)
{
    documenti = true;
    scadenze = true;
    gOperatore.Livello = 6;
    attiva();
    EXPECT_EQ(test::scriptedUi().messageTexts(),
              QStringList({Attenzione + MsgDocumentiAssegnati + "\r\n\r\n" + MsgPraticheInScadenza}));
    EXPECT_TRUE(istruzioni()[0].contains("WHERE Tab_Iter_Trasmissioni.Tab_UfficioDestinatario='PERS' "
                                         "AND Tab_Iter_Trasmissioni.Tab_Ente='001' AND "
                                         "Tab_UfficiComponenti.Tab_IdUser='OPER8' AND"));
    EXPECT_TRUE(istruzioni()[1].endsWith(" AND ProtocolliAssegnati_Competenza.Tab_codiceOpe='OPER8'"));
    // Coming back from a modal form: no notice again.
    MDIMenu::istanza().MDIForm_Activate();
    EXPECT_EQ(test::scriptedUi().messages().size(), 1u);
    // Still the two requests of the first activation: the second one does not even ask.
    EXPECT_EQ(server.chiamate().size(), 2u);
}

TEST_F(Notifiche, NothingPendingShowsNothing)
{
    attiva();
    EXPECT_TRUE(test::scriptedUi().messages().empty());
    // Both requests were sent and came back empty, so the silence comes from the answers and not
    // from a skipped check.
    EXPECT_EQ(server.chiamate().size(), 2u);
}

TEST_F(Notifiche, EmergencySessionAsksNothing)
{
    // A document is waiting, so the silence can only come from the emergency session.
    documenti = true;
    gSessione.Emergenza = true;
    attiva();
    EXPECT_TRUE(server.chiamate().empty());
    EXPECT_TRUE(test::scriptedUi().messages().empty());
}

TEST_F(Notifiche, NoNoticeBeforeTheStartUpHasEnded)
{
    documenti = true;
    // Called without avvioCompletato(), unlike attiva(), and with a document waiting that would
    // otherwise be announced.
    MDIMenu::istanza().MDIForm_Activate();
    EXPECT_TRUE(server.chiamate().empty());
}

TEST_F(Notifiche, Installation582OffersPendingChangesToLevelNine)
{
    // Installation 582, level 9 and a count above zero together bring the question, which comes
    // before the in-tray and the deadlines.
    gParametri.CodiceASL = "582";
    gOperatore.Livello = 9;
    variazioniPendenti = 2;
    documenti = true;
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    attiva();
    const auto& m = test::scriptedUi().messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, MsgVariazioniStruttura + "\r" + MsgVediVariazioni);
    EXPECT_EQ(m[0].buttons, ui::Buttons::YesNo);
    // Yes tries to open FrmAggStrutture, which is not registered in this test, so the second
    // message reports it as not available.
    EXPECT_EQ(m[1].text, "FrmAggStrutture non ancora disponibile");
    // Yes ends the activation work: no in-tray notice.
    EXPECT_EQ(server.chiamate().size(), 1u);
    EXPECT_EQ(istruzioni()[0], "SELECT count(ID) FROM PROT_STRUTTURE_I WHERE (Stato_Acquisizione = '0' "
                               "OR Stato_Acquisizione IS NULL)");
}

TEST_F(Notifiche, Installation582LevelNineWhoSaysNoGetsTheOtherNotices)
{
    gParametri.CodiceASL = "582";
    gOperatore.Livello = 9;
    variazioniPendenti = 2;
    documenti = true;
    test::scriptedUi().queueAnswer(ui::Answer::No);
    attiva();
    // value(1) is the message after the question. The three requests are the count, the in-tray
    // and the deadlines.
    EXPECT_EQ(test::scriptedUi().messageTexts().value(1), Attenzione + MsgDocumentiAssegnati);
    EXPECT_EQ(server.chiamate().size(), 3u);
}

TEST_F(Notifiche, Installation582ListsRecentChangesToTheOtherLevels)
{
    gParametri.CodiceASL = "582";
    documenti = true;
    // Three codes, their three names, the kind of change and a last text. The deepest code filled
    // in decides what is named, and the codes are joined: AMM, RAG and S1 give the service
    // AMMRAGS1. A stands for activation, D for deactivation and M for modification; the row with X
    // yields an empty line and is not dropped.
    variazioniApplicate = {
        {"AMM", "", "", "Amministrazione", "", "", "A", "1"},
        {"AMM", "RAG", "", "", "Ragioneria", "", "D", "2"},
        {"AMM", "RAG", "S1", "", "", "Cassa", "M", "3"},
        {"AMM", "", "", "", "", "", "X", "4"},
    };
    QString titolo;
    QStringList righe;
    // Runs while the form is open and copies its texts out, because the test cannot reach the form
    // once attiva() has returned. The reference cast throws if another kind of form was opened.
    test::scriptedUi().queueModal([&](QWidget& w) {
        auto& f = dynamic_cast<FRMMessaggio&>(w);
        titolo = f.Label1->caption();
        for (int i = 0; i < f.List1->listCount(); ++i)
            righe << f.List1->list(i);
    });
    attiva();
    EXPECT_EQ(titolo, MsgModificheStruttura);
    EXPECT_EQ(righe, QStringList({"   - ATTIVAZIONE DEL DIPARTIMENTO: AMM - Amministrazione",
                                  "   - DISATTIVAZIONE DELL'UFFICIO: AMMRAG - Ragioneria",
                                  "   - MODIFICA DEL SERVIZIO: AMMRAGS1 - Cassa", ""}));
    // DATEDIFF counts day boundaries: a change of 7 days ago is still listed, one of 8 days ago is
    // not.
    EXPECT_TRUE(istruzioni()[0].endsWith(
        "WHERE (DATEDIFF(dd, Data_Eff, GETDATE()) < 8) AND (Stato_Acquisizione = '2')"));
    // The list replaces the other notices.
    EXPECT_TRUE(test::scriptedUi().messages().empty());
    EXPECT_EQ(server.chiamate().size(), 1u);
}

TEST_F(Notifiche, Without582TheStructureIsNotAsked)
{
    // Level 9 and five pending changes would bring the question under 582, so only the
    // installation code keeps it away.
    gParametri.CodiceASL = "100";
    gOperatore.Livello = 9;
    variazioniPendenti = 5;
    attiva();
    // Compared without regard to case, because the count and the list spell the table name
    // differently.
    for (const QString& s : istruzioni())
        EXPECT_FALSE(s.contains("PROT_STRUTTURE_I", Qt::CaseInsensitive));
    EXPECT_TRUE(istruzioni().value(1).endsWith("AND (Tab_Ente = '001')")); // level 9: the whole area
}

} // namespace
