// The menu items of the former bodies' archives: the two shown items open their windows
// as released children, the two hidden ones appear only when Tab_Funzioni lists them, and
// "ESCI" closes each window.

#include "shell_fixture.h"

#include "core/abilitamenu.h"
#include "history/frmstorico.h"

#include <QAction>

using namespace velmo;
using namespace velmo::shell;

namespace menustorico_test {

class MenuArchivi : public test::ShellFixture {
protected:
    void TearDown() override
    {
        core::impostaLetturaTabFunzioni({});
        test::ShellFixture::TearDown();
    }
};

} // namespace menustorico_test

using menustorico_test::MenuArchivi;

TEST_F(MenuArchivi, TheArchiveWindowsOpenFromTheirItemsAndTheHiddenOnesShowOnlyWhenListed)
{
    history::registraFormStorico();
    MDIMenu& m = MDIMenu::istanza();
    m.DisabilitaVociNonDisponibili();
    struct Voce {
        const char* nome;
        const char* form;
        bool visibile;
    } voci[] = {
        {"mnuSTAB", "FrmStoricoRProt", true},
        {"MnuStorico", "FrmStorico", true},
        {"mnustAP", "FrmStoricoAB", false},
        {"MnuStoricoASL", "FrmStoricoASL", false},
    };
    for (const Voce& v : voci) {
        SCOPED_TRACE(v.nome);
        EXPECT_EQ(m.voce(v.nome)->isVisible(), v.visibile);
        EXPECT_FALSE(m.vociNonDisponibili().contains(QString::fromLatin1(v.nome)));
        // Each choice opens a fresh child window, released when "ESCI" closes it.
        m.Voce_Click(v.nome);
        m.Voce_Click(v.nome);
        EXPECT_EQ(m.host().children().size(), 2);
        while (ui::Form* f = m.host().child(QString::fromLatin1(v.form)))
            f->ELABORATBAR(QStringLiteral("ESCI"));
        EXPECT_TRUE(m.host().children().isEmpty());
    }

    // Listed in Tab_Funzioni, the hidden items appear and follow the operator's rights.
    core::impostaLetturaTabFunzioni([](const QString&, const QString&) {
        Variant r = Variant::array2(0, 1, 0, 1);
        r(0, 0) = QStringLiteral("mnustAP");
        r(1, 0) = QStringLiteral("17.1");
        r(0, 1) = QStringLiteral("MnuStoricoASL");
        r(1, 1) = QStringLiteral("17.2");
        return r;
    });
    core::AbilitaMenu(m, QStringLiteral("-17.2-"));
    EXPECT_TRUE(m.voce("mnustAP")->isVisible());
    EXPECT_TRUE(m.voce("mnustAP")->isEnabled());
    EXPECT_TRUE(m.voce("MnuStoricoASL")->isVisible());
    EXPECT_FALSE(m.voce("MnuStoricoASL")->isEnabled()) << "a right the operator lacks";
}
