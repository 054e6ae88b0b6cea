// Operator rights on the main window's menu items.

#include "core/abilitamenu.h"

#include "support/scripted_ui.h"

#include "platform/ui/controls/control.h"
#include "platform/ui/controls/toolbar.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <vector>

using namespace velmo;
using namespace velmo::core;

namespace abilitamenu_test {

// A window with the menu items the tests look at, in their designed state.
class Finestra : public QMainWindow {
public:
    // The items start in mixed states, some disabled, some hidden, one both, so that a test can
    // tell what AbilitaMenu changed from what it left alone. Object names are the keys that tie an
    // item to its table row.
    Finestra()
    {
        QMenu* prot = menuBar()->addMenu(QStringLiteral("PROTOCOLLO"));
        // The menu's heading is an action too and gets a name, so the tests can look it up like
        // any other item.
        prot->menuAction()->setObjectName(QStringLiteral("mnuprotocollo"));
        voce(prot, "mnuProtDoc", "Protocollo Documenti");
        voce(prot, "mnuProtDocEmerg", "Protocollo Emergenza")->setEnabled(false);
        voce(prot, "mnuiter", "Iter Documento");
        QMenu* riep = menuBar()->addMenu(QStringLiteral("RIEPILOGHI"));
        riep->menuAction()->setObjectName(QStringLiteral("MnuRiepiloghi"));
        // Hidden and disabled, and absent from the default table: both states must survive a call.
        QAction* ap = voce(riep, "mnustAP", "Consulta Storico Acquedotto Pervano");
        ap->setVisible(false);
        ap->setEnabled(false);
        voce(riep, "mnuRG", "Crea Elenco funzioni")->setVisible(false);
        ui::setTag(voce(riep, "mnuNascosta", "Sempre nascosta"), QStringLiteral("D"));
        // Sits directly on the menu bar without a submenu, so the rights must reach items at that
        // level as well.
        QAction* uscita = menuBar()->addAction(QStringLiteral("USCITA"));
        uscita->setObjectName(QStringLiteral("MnuUscita"));
        ui::setTag(uscita, QStringLiteral("O"));
        // A toolbar button that happens to share a listed name is not a menu item.
        auto* barra = new ui::Toolbar(QStringLiteral("TbarMdi"), this);
        barra->addButton(QStringLiteral("mnuiter"), QStringLiteral("Iter"));
        addToolBar(barra);
    }
    // Gives null for a name that no action carries, and the tests use the result at once, so a
    // name here must match an object name exactly, capitals included.
    QAction* operator[](const char* nome) const
    {
        return findChild<QAction*>(QString::fromLatin1(nome));
    }

private:
    // Returns the new action so the constructor can set its state or tag in the same statement.
    // The menu owns it.
    QAction* voce(QMenu* menu, const char* nome, const char* testo)
    {
        QAction* a = menu->addAction(QString::fromUtf8(testo));
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    }
};

// Rows of Tab_Funzioni as the query answers them: fields first, rows second.
Variant righe(const std::vector<std::pair<const char*, Variant>>& funzioni)
{
    // The first index is the field (0 name, 1 code) and the second is the row, both from 0, so six
    // functions give an upper row bound of 5.
    Variant v = Variant::array2(0, 1, 0, static_cast<int>(funzioni.size()) - 1);
    for (size_t r = 0; r < funzioni.size(); ++r) {
        v(0, static_cast<int>(r)) = Variant(funzioni[r].first);
        v(1, static_cast<int>(r)) = funzioni[r].second;
    }
    return v;
}

class AbilitaMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Notes the set and the statement, then answers with tabella as it is at the moment of the
        // call. A test can therefore change the table first and call AbilitaMenu afterwards.
        impostaLetturaTabFunzioni([this](const QString& set, const QString& sql) {
            letture << set + QStringLiteral(" | ") + sql;
            return tabella;
        });
        impostaChiusuraFatale([this] { ++chiusure; });
    }
    void TearDown() override
    {
        impostaLetturaTabFunzioni({});
        impostaChiusuraFatale({});
    }

    // There is no row for mnustAP or for the menu headings. The two tagged items do have rows,
    // which sets their tag against the table.
    Variant tabella = righe({{"mnuProtDoc", Variant("2.1")},
                             {"mnuProtDocEmerg", Variant("2.2")},
                             {"mnuiter", Variant("2.4")},
                             {"mnuRG", Variant("6.5")},
                             {"MnuUscita", Variant("7")},
                             {"mnuNascosta", Variant("6.6")}});
    QStringList letture;
    int chiusure = 0;
    Finestra finestra;
};

} // namespace abilitamenu_test

using abilitamenu_test::AbilitaMenuTest;
using abilitamenu_test::righe;

// The rights deny 2.1 and 7, while 6.4 matches no row. A denied item stays visible and is only
// greyed. MnuUscita is denied through 7 and mnuNascosta is allowed through 6.6, yet their tags
// lead to the opposite result.
TEST_F(AbilitaMenuTest, DeniedCodesDisableTheirItemsAndListedItemsBecomeVisible)
{
    AbilitaMenu(finestra, QStringLiteral("-2.1--6.4--7-"));
    // One entry means the table is read once per call, not once per menu item.
    EXPECT_EQ(letture, QStringList{"PROTOCOLLO | Select tf_nome,tf_codice FROM Tab_Funzioni"});
    EXPECT_TRUE(finestra["mnuProtDoc"]->isVisible());
    EXPECT_FALSE(finestra["mnuProtDoc"]->isEnabled());
    // Listed and not denied: shown and enabled, even when designed disabled or hidden.
    EXPECT_TRUE(finestra["mnuProtDocEmerg"]->isEnabled());
    EXPECT_TRUE(finestra["mnuiter"]->isEnabled());
    EXPECT_TRUE(finestra["mnuRG"]->isVisible());
    // Not in the table: as designed.
    EXPECT_FALSE(finestra["mnustAP"]->isVisible());
    EXPECT_FALSE(finestra["mnustAP"]->isEnabled());
    EXPECT_TRUE(finestra["mnuprotocollo"]->isVisible());
    // The tags win over the table: "O" shown with its state as it was, "D" hidden.
    EXPECT_TRUE(finestra["MnuUscita"]->isVisible());
    EXPECT_TRUE(finestra["MnuUscita"]->isEnabled());
    EXPECT_FALSE(finestra["mnuNascosta"]->isVisible());
    EXPECT_EQ(chiusure, 0);
    EXPECT_TRUE(test::scriptedUi().messages().empty());
}

TEST_F(AbilitaMenuTest, ACodeCountsOnlyWhenWrittenWholeBetweenDashes)
{
    struct Case {
        const char* name;
        const char* diritti;
        bool abilitata;
    };
    const Case cases[] = {
        {"denied", "-2.1-", false},
        {"among others", "-6.4--2.1--9-", false},
        {"a longer code that contains it", "-12.1-", true},
        {"a code that starts with it", "-2.1.3-", true},
        {"without the dashes", "2.1", true},
        {"nothing denied", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same window serves all the cases, so the item is enabled again first and a disabled
        // result can only come from this call.
        finestra["mnuProtDoc"]->setEnabled(true);
        AbilitaMenu(finestra, QString::fromLatin1(c.diritti));
        EXPECT_EQ(finestra["mnuProtDoc"]->isEnabled(), c.abilitata);
    }
}

TEST_F(AbilitaMenuTest, TheFirstRowNamingAnItemDecidesAndNamesMatchExactly)
{
    // mnuiter has two rows: 3.1 is not denied and 2.4 is. The item must end up enabled, which
    // happens only if the first row wins.
    tabella = righe({{"mnuiter", Variant("3.1")},
                     {"mnuiter", Variant("2.4")},
                     {"MNUPROTDOC", Variant("2.1")}});
    // Hidden beforehand because a listed item is made visible even when denied. If the capitals
    // were ignored, the third row would match and show it.
    finestra["mnuProtDoc"]->setVisible(false);
    AbilitaMenu(finestra, QStringLiteral("-2.4--2.1-"));
    EXPECT_TRUE(finestra["mnuiter"]->isEnabled());
    // Case counts: the row names another item, so the designed state stays.
    EXPECT_FALSE(finestra["mnuProtDoc"]->isVisible());
    // The toolbar button of the same name was not touched.
    auto* barra = finestra.findChild<ui::Toolbar*>();
    EXPECT_TRUE(barra->button(QStringLiteral("mnuiter"))->isEnabled());
}

TEST_F(AbilitaMenuTest, AnUnreadableOrEmptyTableTellsTheOperatorAndClosesTheProgram)
{
    // Four answers that hold no usable rows: False, a text, an Empty value, and an array whose
    // upper row bound is -1, so it has both fields but no row.
    const Variant letture[] = {Variant(false), Variant(QStringLiteral("\u00a7\u00a7\u00a7")),
                               Variant(), Variant::array2(0, 1, 0, -1)};
    for (const Variant& risposta : letture) {
        SCOPED_TRACE(risposta.debugString().toStdString());
        // Messages and the closing count add up across calls, so both are cleared to let each
        // answer be checked for exactly one of each.
        test::resetScriptedUi();
        chiusure = 0;
        tabella = risposta;
        finestra["mnuProtDoc"]->setEnabled(true);
        AbilitaMenu(finestra, QString());
        // Stops the test if the count is wrong, because the first message is read right after.
        ASSERT_EQ(test::scriptedUi().messages().size(), 1u);
        const auto& m = test::scriptedUi().messages()[0];
        EXPECT_EQ(m.text, QStringLiteral("Contattare Responsabile della Procedura. Errore nella "
                                         "gestione delle abilitazioni dell'operatore."));
        EXPECT_EQ(m.buttons, ui::Buttons::Ok);
        EXPECT_EQ(m.title, ui::programTitle());
        EXPECT_EQ(chiusure, 1);
        // Nothing was applied.
        EXPECT_TRUE(finestra["mnuProtDoc"]->isEnabled());
        EXPECT_FALSE(finestra["mnustAP"]->isVisible());
    }
}
