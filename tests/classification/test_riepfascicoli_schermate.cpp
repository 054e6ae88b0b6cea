// Pictures of the browser with a class open and of the detail panel with its iter, for a
// person to look at. Set VELMO_SCREENSHOT_DIR to keep them; otherwise they go to the
// test's work folder.

#include "riepfascicoli_fixture.h"

#include "platform/ui/forms/screenshot.h"

#include <QFileInfo>

using namespace velmo;
using namespace velmo::test;

namespace riepfascicoli_schermate {

class Schermate : public RiepFascicoliFixture {
protected:
    QString file(const QString& nome) const
    {
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        return (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + nome;
    }
};

} // namespace riepfascicoli_schermate

using namespace riepfascicoli_schermate;

TEST_F(Schermate, BrowserWithAClassOpenAndDetail)
{
    popola();
    auto f = ui::makeForm<classification::FrmRiepFascicoli>();
    f->resize(ui::twipsToPixels(12000) + 200, ui::twipsToPixels(7450) + 60);
    f->TrwAlbero->nodes().item("S_02")->setExpanded(true);
    f->TrwAlbero->nodes().item("02|01")->setExpanded(true);
    f->TrwAlbero->nodes().item("02|01|01")->setExpanded(true);
    f->TrwAlbero->nodes().item("S_01")->setExpanded(true);
    f->cmbOperatori->setText(QStringLiteral(">="));
    f->DataProtocollo->setText(QStringLiteral("01/01/2025"));
    clic(*f, QString::fromLatin1(Classe));
    ASSERT_EQ(f->LwNomi->listItems().count(), 4);
    const QString a = file(QStringLiteral("frmriepfascicoli.png"));
    ASSERT_TRUE(ui::saveScreenshot(*f, a));
    EXPECT_GT(QFileInfo(a).size(), 0);

    dettaglio(*f, QString::fromLatin1(R1));
    ASSERT_FALSE(f->Picture1->isHidden());
    const QString b = file(QStringLiteral("frmriepfascicoli_dettaglio.png"));
    ASSERT_TRUE(ui::saveScreenshot(*f, b));
    f->btnTB_Click(2);
    const QString c = file(QStringLiteral("frmriepfascicoli_iter.png"));
    ASSERT_TRUE(ui::saveScreenshot(*f, c));
    EXPECT_GT(QFileInfo(c).size(), 0);
}
