// Pictures of the search window with results, of the detail panel and of its iter, for a
// person to look at. Set VELMO_SCREENSHOT_DIR to keep them; otherwise they go to the
// test's work folder.

#include "ricerca_fixture.h"

#include "platform/ui/forms/screenshot.h"

#include <QFileInfo>

using namespace velmo;
using namespace velmo::test;

namespace schermate_ricerca {

class Schermate : public RicercaFixture {
protected:
    QString file(const QString& nome) const
    {
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        return (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + nome;
    }
};

} // namespace schermate_ricerca

using namespace schermate_ricerca;

TEST_F(Schermate, ResultsDetailAndIter)
{
    operatore(7);
    core::gSessione.DipUffAbilitati = coppie({{"AMM", "PERS"}});
    auto& f = apri();
    // The child window inside the MDI area takes the form's size.
    f.parentWidget()->resize(f.sizeHint() + QSize(16, 40));
    f.resize(f.sizeHint());
    f.ELABORATBAR(QStringLiteral("CERCA"));
    ASSERT_EQ(f.LwProtocolli->listItems().count(), 3);
    const QString a = file(QStringLiteral("frmfiltrorprot.png"));
    ASSERT_TRUE(ui::saveScreenshot(f, a));
    EXPECT_GT(QFileInfo(a).size(), 0);

    dettaglio(f, QString::fromLatin1(R1));
    ASSERT_FALSE(f.Picture1->isHidden());
    const QString b = file(QStringLiteral("frmfiltrorprot_dettaglio.png"));
    ASSERT_TRUE(ui::saveScreenshot(f, b));
    f.btnTB_Click(2);
    const QString c = file(QStringLiteral("frmfiltrorprot_iter.png"));
    ASSERT_TRUE(ui::saveScreenshot(f, c));
    EXPECT_GT(QFileInfo(c).size(), 0);

    f.btnTB_Click(2);
    dettaglio(f, QString::fromLatin1(R3));
    f.StatoProto_Click();
    const QString d = file(QStringLiteral("frmfiltrorprot_cancellazione.png"));
    ASSERT_TRUE(ui::saveScreenshot(f, d));
}
