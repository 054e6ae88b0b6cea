// The periodic prints dialog: its defaults and options by level, the department and
// office lists, and the checks of "Avvia Stampa" in their order.

#include "stampe_fixture.h"

#include <QFileInfo>

using namespace velmo;
using namespace velmo::test;
using reports::FrmStampe;

namespace frmstampe_test {

// The helpers are static because they work only on the dialog or control handed to them; each test
// opens its own dialog with apri().
class Dialogo : public StampeFixture {
protected:
    // Both ends are set at midnight, so a period of a single day has two equal values and the
    // start counts as later only from the next day on.
    static void periodo(FrmStampe& f, const QDate& dal, const QDate& al)
    {
        f.DataInizio->setValue(Variant(QDateTime(dal, QTime(0, 0))));
        f.DataFine->setValue(Variant(QDateTime(al, QTime(0, 0))));
    }
    // Copies the entries in list order, so that a whole list compares at once and the copy
    // survives a later refill of the combo box.
    static QStringList voci(const ui::ComboBox& c)
    {
        QStringList out;
        for (int i = 0; i < c.listCount(); ++i)
            out << c.list(i);
        return out;
    }
    // The value is set before Click is emitted, so a handler of Click finds the option already
    // chosen.
    static void scegli(ui::OptionButton* o)
    {
        o->setValue(true);
        emit o->Click();
    }
};

} // namespace frmstampe_test

using namespace frmstampe_test;

TEST_F(Dialogo, DefaultsOptionsAndListsByLevel)
{
    // What one level must see: the three flags are the enabled state of optCarichiLav,
    // OptDocUfficio and optRegGen, and the two lists are complete, dashes included.
    struct Caso {
        int livello;
        bool carichi, ufficio, registro;
        QStringList dip, uff;
    };
    const QString trattini = QStringLiteral("--------------------");
    // The rights shrink with the level: 8 loses the register, 7 also the workloads, 6 and 5 the
    // office documents too. Level 9 has no offices until a department is chosen.
    const Caso casi[] = {
        {9, true, true, true,
         {trattini, "AMM   - Dipartimento Amministrativo", "SAN   - Dipartimento di Prevenzione",
          "PROT  - Protocollo Generale"},
         {}},
        {8, true, true, false, {trattini, "AMM   - Dipartimento Amministrativo"},
         {trattini, "PERS  - Gestione del Personale", "RAG   - Ragioneria"}},
        {7, false, true, false, {trattini, "AMM   - Dipartimento Amministrativo"}, {trattini, "RAG   - Ragioneria"}},
        {6, false, false, false, {trattini, "PROT  - Protocollo Generale"}, {trattini, "UPROT - Ufficio Protocollo"}},
        {5, false, false, false, {trattini, "PROT  - Protocollo Generale"}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.livello);
        // The level has to be in place before the dialog opens, since the lists and options are
        // compared right after apri().
        operatore(c.livello);
        auto& f = apri();
        EXPECT_EQ(f.windowTitle(), "Selezione Stampe");
        EXPECT_EQ(f.DataInizio->value().text(), "10/05/2025");
        EXPECT_EQ(f.DataFine->value().text(), "10/06/2025");
        EXPECT_EQ(f.optCarichiLav->isEnabled(), c.carichi);
        EXPECT_EQ(f.OptDocUfficio->isEnabled(), c.ufficio);
        EXPECT_EQ(f.optRegGen->isEnabled(), c.registro);
        for (ui::OptionButton* o : {f.OptGenerale, f.OptTrasmissione, f.OptNonAssegnati, f.OptNonClassif,
                                    f.OptNonIncarico, f.OptArchiviati}) {
            EXPECT_TRUE(o->isEnabled());
            EXPECT_FALSE(o->value());
        }
        EXPECT_EQ(voci(*f.Dip), c.dip);
        EXPECT_EQ(f.Dip->text(), trattini);
        // Level 5 falls outside this range, so the empty office list in its row is a filler and
        // not an expectation.
        if (c.livello >= 6 && c.livello <= 9) {
            EXPECT_EQ(voci(*f.Uff), c.uff);
        }
        // A department chosen below level 9 changes no office list.
        const QStringList uffici = voci(*f.Uff);
        // Index 1 is the first department after the dashes. The handler is called directly, so it
        // runs whether or not setListIndex raises the event.
        f.Dip->setListIndex(1);
        f.Dip_Click();
        if (c.livello != 9) {
            EXPECT_EQ(voci(*f.Uff), uffici);
        }
        f.Unload();
    }
}

TEST_F(Dialogo, DepartmentChosenAtLevelNineListsItsOffices)
{
    auto& f = apri();
    f.Dip->setText(QStringLiteral("AMM   - Dipartimento Amministrativo"));
    f.Dip_Click();
    // The same two offices that a level 8 operator of this department finds at opening, with the
    // dashes put first and selected again.
    EXPECT_EQ(voci(*f.Uff), (QStringList{"--------------------", "PERS  - Gestione del Personale", "RAG   - Ragioneria"}));
    EXPECT_EQ(f.Uff->text(), "--------------------");
    // The dashes keep the offices listed.
    f.Dip->setListIndex(0);
    f.Dip_Click();
    EXPECT_EQ(voci(*f.Uff).size(), 3);
}

TEST_F(Dialogo, OptionsShowTheirOwnCriteria)
{
    auto& f = apri();
    // isVisibleTo() tells whether the widget would show once the dialog is shown, so the check
    // does not depend on the window being on screen.
    EXPECT_FALSE(f.Frame2->isVisibleTo(&f));
    EXPECT_FALSE(f.TipoLabel->isVisibleTo(&f));
    struct Caso {
        ui::OptionButton* opzione;
        bool oggetto, assegnazione, tipo;
    };
    // All rows use one dialog, so their order matters: the transmission list shows Frame2, and the
    // row after it proves that another option hides it again.
    const Caso casi[] = {
        {f.OptTrasmissione, true, true, false}, {f.OptNonAssegnati, false, false, true},
        {f.OptGenerale, true, false, false},    {f.optRegGen, false, false, false},
        {f.optCarichiLav, false, false, false}, {f.OptArchiviati, false, false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.opzione->objectName().toStdString());
        // OptS is chosen beforehand so that OptP found true afterwards comes from choosing the
        // transmission list and not from the starting state.
        f.OptS->setValue(true);
        scegli(c.opzione);
        EXPECT_EQ(f.TxtOgg->isEnabled(), c.oggetto);
        EXPECT_EQ(f.Frame2->isVisibleTo(&f), c.assegnazione);
        if (c.assegnazione) {
            EXPECT_TRUE(f.OptP->value());
        }
        for (QWidget* w : std::initializer_list<QWidget*>{f.TipoLabel, f.EntrataChk, f.UscitaChk})
            EXPECT_EQ(w->isVisibleTo(&f), c.tipo);
    }
}

TEST_F(Dialogo, ChecksInTheirOrder)
{
    // The row "of today" holds only while this is the day the dialog takes as the current one; it
    // is also the default end date, 10/06/2025.
    const QDate oggi(2025, 6, 10);
    // `prepara` changes a freshly opened dialog, `risposte` are the answers to its questions and
    // `attesi` is the full list of messages in order; `icona` concerns only the last of them.
    struct Caso {
        const char* name;
        std::function<void(FrmStampe&)> prepara;
        std::vector<ui::Answer> risposte;
        QStringList attesi;
        ui::Icon icona;
        bool stampa;
    };
    // A row that breaks two rules shows which check comes first: with no option and reversed dates
    // only the missing option is reported.
    const Caso casi[] = {
        {"no option, even with wrong dates",
         [&](FrmStampe& f) { periodo(f, oggi, oggi.addDays(-1)); },
         {},
         {"ATTENZIONE ! Selezionare la stampa da effettuare!"},
         ui::Icon::Critical,
         false},
        {"a date missing",
         [&](FrmStampe& f) {
             f.OptNonClassif->setValue(true);
             // The check box comes first because a date picker can be without a date only when it
             // has one.
             f.DataFine->setCheckBox(true);
             f.DataFine->setValue(Variant::null());
         },
         {},
         {"ATTENZIONE! Ricontrollare le date !"},
         ui::Icon::Critical,
         false},
        {"start a day after the end",
         [&](FrmStampe& f) {
             f.OptNonClassif->setValue(true);
             periodo(f, oggi, oggi.addDays(-1));
         },
         {},
         {"ATTENZIONE! la data di inizio periodo non può essere maggiore della data di fine periodo."},
         ui::Icon::Critical,
         false},
        {"the same day, for a list",
         [&](FrmStampe& f) {
             f.OptNonClassif->setValue(true);
             // Equal dates pass, as only a start greater than the end is refused. One print and no
             // message are expected, so the icon is not compared.
             periodo(f, QDate(2025, 6, 6), QDate(2025, 6, 6));
         },
         {},
         {},
         ui::Icon::None,
         true},
        {"the transmission list of today asks nothing",
         [&](FrmStampe& f) {
             scegli(f.OptTrasmissione);
             // No question is expected for today's date, so no answer is queued; the request goes
             // as far as the staging and stops there for lack of data.
             periodo(f, oggi, oggi);
         },
         {},
         {"Attenzione ! Errore In Riempimento TAB_REPORT. RC=1 - Nessun dato trovato"},
         ui::Icon::Critical,
         false},
        {"the transmission list of another period, answered No",
         [&](FrmStampe& f) { scegli(f.OptTrasmissione); },
         {ui::Answer::No},
         {"Confermi la richiesta di stampa della distinta di trasmissione per il periodo 10/05/2025 - 10/06/2025"},
         ui::Icon::Critical,
         false},
        {"the transmission list without an assignment type",
         [&](FrmStampe& f) {
             scegli(f.OptTrasmissione);
             // OptP is cleared after the option is chosen, because choosing the transmission list
             // sets it. The question on the period comes first and needs its Yes before this check
             // is reached.
             f.OptP->setValue(false);
         },
         {ui::Answer::Yes},
         {"Confermi la richiesta di stampa della distinta di trasmissione per il periodo 10/05/2025 - 10/06/2025",
          "Specificare per quale tipo di assegnazione si vuole effettuare la ricerca"},
         ui::Icon::None,
         false},
        {"the general register across two years",
         [&](FrmStampe& f) {
             f.optRegGen->setValue(true);
             // Two consecutive days are enough to fail: the years are compared, 2024 against 2025,
             // not the length of the period.
             periodo(f, QDate(2024, 12, 31), QDate(2025, 1, 1));
         },
         {},
         {"L'anno della data iniziale e di quella finale devono essere uguali."},
         ui::Icon::None,
         false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        resetScriptedUi();
        auto& f = apri();
        c.prepara(f);
        // The answers must be queued before Inoltra_Click, which asks its questions while it runs.
        for (ui::Answer a : c.risposte)
            scriptedUi().queueAnswer(a);
        f.Inoltra_Click();
        EXPECT_EQ(messaggi(), c.attesi);
        // Without this guard back() would be called on an empty list in the row that expects no
        // message.
        if (!c.attesi.isEmpty()) {
            EXPECT_EQ(scriptedUi().messages().back().icon, c.icona);
        }
        EXPECT_EQ(previste(), c.stampa ? 1 : 0);
        f.Unload();
    }
}

// A picture of the dialog for a person to look at (VELMO_SCREENSHOT_DIR keeps it): level
// 9, the transmission list chosen, a department and an office picked.
TEST_F(Dialogo, Picture)
{
    auto& f = apri();
    scegli(f.OptTrasmissione);
    f.Dip->setText(QStringLiteral("AMM   - Dipartimento Amministrativo"));
    f.Dip_Click();
    // The offices are listed by Dip_Click, so this must follow it; index 2 is "RAG   -
    // Ragioneria", after the dashes and "PERS".
    f.Uff->setListIndex(2);
    f.TxtOgg->setText(QStringLiteral("fattura"));
    const QString png = file(QStringLiteral("frmstampe.png"));
    ASSERT_TRUE(ui::saveScreenshot(f, png));
    // Only a file with some content is required; the image itself is not compared with anything.
    EXPECT_GT(QFileInfo(png).size(), 0);
}
