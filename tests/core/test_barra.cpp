// The shared toolbar and status bar: which buttons a form's key list shows and enables,
// the filter rule of the button tags, the status panels, and the bridge that publishes a
// form's keys when it is activated.

#include "core/barra.h"

#include "platform/ui/forms/form.h"

#include <gtest/gtest.h>

#include <memory>

using namespace velmo;
using namespace velmo::core;

namespace barra_test {

// Order matters here: SetUp adds the buttons in this order and enabled() and shown() report them
// in it, so expected lists must follow it. There are 16 keys, which the count of 15 further down
// relies on.
const QStringList kTasti = {"ESCI", "NUOVO", "REGISTRA", "AGGIORNA", "ANNULLA", "CANCELLA",
                            "CERCA", "ORDINAC", "ORDINAD", "PRIMO", "ULTIMO", "FILTRA",
                            "STAMPA", "PRECEDENTE", "SUCCESSIVO", "ETICHETTA"};

// Each test gets a fresh toolbar and status bar, published through the global gBarra, with the
// bridge of BarraDelleForm() installed. Code under test that reads gBarra therefore works on these
// members.
class BarraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const QString& k : kTasti)
            toolbar.addButton(k, k.toLower());
        // ScriviStato looks its panels up by these two keys; a bar lacking "stato" is tried
        // separately below.
        status.addPanel(QStringLiteral("messaggio"), ui::StatusBar::Text, 6000, true);
        status.addPanel(QStringLiteral("stato"));
        gBarra.Strumenti = &toolbar;
        gBarra.Stato = &status;
        gBarra.Tasti = kTasti;
        gBarra.TastiAttivi.clear();
        // The call hands back the bridge that was in place, kept so that TearDown can put it back
        // for later tests.
        previous = ui::setToolbarBridge(&BarraDelleForm());
    }
    void TearDown() override
    {
        // gBarra points at members that are destroyed with the fixture, so it is emptied while
        // they still exist.
        gBarra = BarraStrumenti{};
        ui::setToolbarBridge(previous);
    }

    // Collects keys in toolbar order, not in the order they were requested.
    QStringList enabled() const
    {
        QStringList out;
        for (ui::ToolbarButton* b : toolbar.buttons())
            if (b->isEnabled())
                out << b->key();
        return out;
    }
    QStringList shown() const
    {
        QStringList out;
        for (ui::ToolbarButton* b : toolbar.buttons())
            if (b->isVisible())
                out << b->key();
        return out;
    }

    ui::Toolbar toolbar{QStringLiteral("TbarMdi")};
    ui::StatusBar status{QStringLiteral("MdiStatusBar")};
    ui::ToolbarBridge* previous = nullptr;
};

// Adds no behaviour of its own, so what the tests see comes from ui::Form and the bridge.
class FrmConTasti : public ui::Form {
public:
    FrmConTasti() : ui::Form(QStringLiteral("FrmConTasti")) {}
};

} // namespace barra_test

using barra_test::BarraTest;
using barra_test::kTasti;

TEST_F(BarraTest, AbilitaBottoniEnablesExactlyTheListedKeysUnderTheFilter)
{
    // STAMPA is the one tagged button, so the last three cases differ by filter alone: "*" and
    // "PROT" let it through, "ALTRO" holds it back while untagged ESCI stays enabled.
    toolbar.button(QStringLiteral("STAMPA"))->setTag(QStringLiteral("PROT"));
    struct Case {
        const char* name;
        QStringList tasti;
        QString filtro;
        QStringList attesi;
    };
    const Case cases[] = {
        {"empty list disables everything", {}, "*", {}},
        {"listed keys only", {"ESCI", "NUOVO"}, "*", {"ESCI", "NUOVO"}},
        {"unknown and empty keys are skipped", {"ESCI", "", "INESISTENTE", "CERCA"}, "*",
         {"ESCI", "CERCA"}},
        {"keys are found in any case", {"esci"}, "*", {"ESCI"}},
        {"tagged button with the default filter", {"ESCI", "STAMPA"}, "*", {"ESCI", "STAMPA"}},
        {"tagged button with its own filter", {"ESCI", "STAMPA"}, "PROT", {"ESCI", "STAMPA"}},
        {"tagged button with another filter; untagged ones follow the list",
         {"ESCI", "STAMPA"}, "ALTRO", {"ESCI"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting with everything enabled forces AbilitaBottoni to disable what is left out.
        // Starting from disabled, the empty list would pass without any work being done.
        for (ui::ToolbarButton* b : toolbar.buttons())
            b->setEnabled(true);
        AbilitaBottoni(&toolbar, c.tasti, c.filtro);
        EXPECT_EQ(enabled(), c.attesi);
    }
    // A null toolbar is accepted and ignored.
    EXPECT_NO_THROW(AbilitaBottoni(nullptr, {QStringLiteral("ESCI")}));
}

TEST_F(BarraTest, VisualizzaBottoniShowsTheListedKeysAndSetsTheirToolTips)
{
    // The old tip is a marker: wherever it survives, the call did not touch that button's tip.
    for (ui::ToolbarButton* b : toolbar.buttons())
        b->setToolTipText(QStringLiteral("vecchio"));
    toolbar.button(QStringLiteral("CERCA"))->setTag(QStringLiteral("PROT"));

    // Tips pair with keys by position, so the first one goes to ESCI and the second to NUOVO.
    VisualizzaBottoni(&toolbar, {QStringLiteral("ESCI"), QStringLiteral("NUOVO")}, QStringLiteral("*"),
                      QStringList{QStringLiteral("Esci dalla maschera"), QStringLiteral("Nuovo")});
    EXPECT_EQ(shown(), (QStringList{"ESCI", "NUOVO"}));
    EXPECT_EQ(toolbar.button(QStringLiteral("ESCI"))->toolTipText(), QStringLiteral("Esci dalla maschera"));
    EXPECT_EQ(toolbar.button(QStringLiteral("CERCA"))->toolTipText(), QStringLiteral("vecchio"));

    // Without tool tips every listed button loses its tip.
    VisualizzaBottoni(&toolbar, kTasti, QStringLiteral("ALTRO"));
    // All 16 keys are listed, but CERCA is tagged PROT and the filter is ALTRO, which leaves 15.
    EXPECT_EQ(shown().size(), 15);
    EXPECT_FALSE(toolbar.button(QStringLiteral("CERCA"))->isVisible());
    EXPECT_EQ(toolbar.button(QStringLiteral("NUOVO"))->toolTipText(), QString());

    VisualizzaBottoni(&toolbar, {});
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(BarraTest, ScriviStatoWritesOnlyWhatItIsGiven)
{
    ui::StatusPanel* stato = status.panel(QStringLiteral("stato"));
    ui::StatusPanel* messaggio = status.panel(QStringLiteral("messaggio"));
    ScriviStato(QStringLiteral("Registrazione Protocolli"), 0);
    EXPECT_EQ(stato->text(), QStringLiteral("Pronto"));
    EXPECT_EQ(messaggio->text(), QStringLiteral("Registrazione Protocolli"));
    // A missing message keeps the old text, unlike the empty QString passed further down, which
    // clears it. State 0 writes "Pronto", 1 writes "Attesa" and 2 empties the panel.
    ScriviStato(std::nullopt, 1);
    EXPECT_EQ(stato->text(), QStringLiteral("Attesa"));
    EXPECT_EQ(messaggio->text(), QStringLiteral("Registrazione Protocolli"));
    // State 3 changes only the message; no arguments change nothing.
    ScriviStato(QStringLiteral("altro"), 3);
    EXPECT_EQ(stato->text(), QStringLiteral("Attesa"));
    EXPECT_EQ(messaggio->text(), QStringLiteral("altro"));
    ScriviStato();
    EXPECT_EQ(messaggio->text(), QStringLiteral("altro"));
    ScriviStato(QString(), 2);
    EXPECT_EQ(stato->text(), QString());
    EXPECT_EQ(messaggio->text(), QString());

    // No status bar yet, or no such panel: nothing happens and nothing is raised.
    ui::StatusBar senzaStato(QStringLiteral("Parziale"));
    senzaStato.addPanel(QStringLiteral("messaggio"));
    gBarra.Stato = &senzaStato;
    EXPECT_NO_THROW(ScriviStato(QStringLiteral("x"), 0));
    // The message panel exists but stays empty: with "stato" missing, neither text is written.
    EXPECT_EQ(senzaStato.panel(QStringLiteral("messaggio"))->text(), QString());
    gBarra.Stato = nullptr;
    EXPECT_NO_THROW(ScriviStato(QStringLiteral("x"), 0));
}

TEST_F(BarraTest, AFormPublishesItsKeysWhenActivatedAndHidesTheToolbarWhenLeft)
{
    // Hidden beforehand, so that finding it shown later can only be the work of activate().
    toolbar.setVisible(false);
    barra_test::FrmConTasti form;
    form.setToolbarKeys(QStringLiteral("ESCI;NUOVO"));
    // The key string is published at once, even though the form is not active.
    EXPECT_EQ(gBarra.TastiAttivi, QStringLiteral("ESCI;NUOVO"));
    // Not active yet: the toolbar is left alone.
    EXPECT_TRUE(toolbar.isHidden());

    form.activate();
    EXPECT_FALSE(toolbar.isHidden());
    // Activation shows every key of kTasti but enables just the form's own two.
    EXPECT_EQ(shown(), kTasti);
    EXPECT_EQ(enabled(), (QStringList{"ESCI", "NUOVO"}));

    // A change of state while active applies at once.
    form.setToolbarKeys(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
    EXPECT_EQ(enabled(), (QStringList{"ESCI", "REGISTRA", "ANNULLA"}));
    EXPECT_EQ(gBarra.TastiAttivi, QStringLiteral("ESCI;REGISTRA;ANNULLA"));

    form.deactivate();
    EXPECT_TRUE(toolbar.isHidden());
    // Reactivation restores the form's own list, whatever another form wrote meanwhile.
    AbilitaBottoni(&toolbar, {QStringLiteral("CERCA")});
    form.activate();
    EXPECT_EQ(enabled(), (QStringList{"ESCI", "REGISTRA", "ANNULLA"}));
    // Unloading an active form hides the toolbar without a deactivate() call first.
    form.Unload();
    EXPECT_TRUE(toolbar.isHidden());
}

TEST_F(BarraTest, AFormWithoutKeysLeavesTheToolbarAlone)
{
    toolbar.setVisible(true);
    AbilitaBottoni(&toolbar, {QStringLiteral("CERCA")});
    barra_test::FrmConTasti form;
    form.activate();
    form.deactivate();
    EXPECT_FALSE(toolbar.isHidden());
    // CERCA is still the one enabled button, so a form without keys neither replaces the list nor
    // hides the bar.
    EXPECT_EQ(enabled(), QStringList{"CERCA"});
}
