// Pictures of the structure windows for a person to look at: the tree expanded with a
// node's menu, and each editor beside the tree as the tree's commands open it (the area
// and department editors with their municipality list open). Set VELMO_SCREENSHOT_DIR to
// keep them; otherwise they go to the test's work folder.
#include "struttura_fixture.h"

#include "platform/ui/forms/screenshot.h"
#include "structure/frmgcomponenti.h"
#include "structure/frmgdipartimenti.h"
#include "structure/frmgenti.h"
#include "structure/frmguffici.h"
#include "structure/frmtreestruttura.h"

#include <QFileInfo>
#include <QMenu>
#include <QPainter>

using namespace velmo;
using namespace velmo::structure;

namespace test_schermate {

class Schermate : public test::StrutturaFixture {
protected:
    QString file(const QString& nome)
    {
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        return (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + nome;
    }
    void salva(QWidget& w, const QString& nome)
    {
        ASSERT_TRUE(ui::saveScreenshot(w, file(nome)));
        EXPECT_GT(QFileInfo(file(nome)).size(), 0);
    }
    ui::Form* comando(FrmTreeStruttura& albero, const QString& chiave, const QString& voce)
    {
        albero.TrwAlbero->setSelectedItem(albero.TrwAlbero->nodes().item(chiave));
        return albero.Comando(voce);
    }
};

TEST_F(Schermate, TreeAndEditorsBesideIt)
{
    area.show();
    auto& albero = apriForm<FrmTreeStruttura>(NomeFrmTreeStruttura);
    albero.activate();
    albero.cmdEspandi_Click();
    salva(area, QStringLiteral("albero.png"));
    // The area's menu over the tree, painted where it opens.
    albero.TrwAlbero->setSelectedItem(albero.TrwAlbero->nodes().item(QStringLiteral("001|AMM")));
    albero.MnuDIP->popup(area.mapToGlobal(QPoint(180, 120)));
    QPixmap quadro = area.grab();
    {
        QPainter p(&quadro);
        p.drawPixmap(QPoint(180, 120), albero.MnuDIP->grab());
    }
    ASSERT_TRUE(quadro.save(file(QStringLiteral("albero_menu.png"))));
    albero.MnuDIP->hide();

    auto* enti = dynamic_cast<frmGEnti*>(comando(albero, QStringLiteral("S_001"), QStringLiteral("MnuDettaglioAOO")));
    ASSERT_NE(enti, nullptr);
    enti->TxtCCom->setText(QStringLiteral("SAN"));
    enti->TxtCCom_DblClick();
    salva(area, QStringLiteral("frmgenti.png"));

    auto* dip = dynamic_cast<frmGDipartimenti*>(comando(albero, QStringLiteral("001|AMM"), QStringLiteral("MnuDettaglioDip")));
    ASSERT_NE(dip, nullptr);
    dip->TxtCCom->setText(QStringLiteral("CAS"));
    dip->TxtCCom_DblClick();
    dip->TxtCCom->setText(QStringLiteral("   "));
    dip->TxtCCom_DblClick();
    salva(area, QStringLiteral("frmgdipartimenti.png"));

    ASSERT_NE(comando(albero, QStringLiteral("001|AMM|RAG"), QStringLiteral("MnuDettaglioUO")), nullptr);
    salva(area, QStringLiteral("frmguffici.png"));
    ASSERT_NE(comando(albero, QStringLiteral("001|PROT|UPROT|2"), QStringLiteral("MnuDettaglioComp")), nullptr);
    salva(area, QStringLiteral("frmgcomponenti.png"));
}

} // namespace test_schermate
