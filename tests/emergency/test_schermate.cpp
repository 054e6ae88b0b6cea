// Pictures of the register window changing a register and of the session window with an
// open session and the reason pick list, for a person to look at. Set
// VELMO_SCREENSHOT_DIR to keep them; otherwise they go to the test's work folder.
#include "emergenza_fixture.h"

#include "emergency/frmanaregistrieme.h"
#include "emergency/frmsessionieme.h"
#include "platform/ui/forms/screenshot.h"

#include <QFileInfo>

using namespace velmo;
using namespace velmo::emergency;

namespace test_schermate {

class Schermate : public test::EmergenzaFixture {
protected:
    void salva(QWidget& w, const QString& nome)
    {
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        const QString f = (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + nome;
        ASSERT_TRUE(ui::saveScreenshot(w, f));
        EXPECT_GT(QFileInfo(f).size(), 0);
    }
};

TEST_F(Schermate, RegisterAndSessionWindows)
{
    auto registri = ui::makeForm<frmAnaRegistriEme>();
    registri->activate();
    doppioClic(*registri, *registri->LwAperture, QStringLiteral("2025/T/PC01"), &frmAnaRegistriEme::LwAperture_DblClick);
    salva(*registri, QStringLiteral("frmanaregistrieme.png"));

    auto sessioni = ui::makeForm<frmSessioniEme>();
    sessioni->activate();
    doppioClic(*sessioni, *sessioni->LWAperture1, QStringLiteral("2025/T/PC01"), &frmSessioniEme::LWAperture1_DblClick);
    doppioClic(*sessioni, *sessioni->LwAperture, QStringLiteral("2"), &frmSessioniEme::LwAperture_DblClick);
    salva(*sessioni, QStringLiteral("frmsessionieme.png"));
    sessioni->MotivoA->clear(); // every reason
    sessioni->MotivoA_DblClick();
    salva(*sessioni, QStringLiteral("frmsessionieme_motivi.png"));
}

} // namespace test_schermate
