// Pictures of the act-linking search: the criteria and the first registration found, for
// a person to look at. Set VELMO_SCREENSHOT_DIR to keep them.

#include "ricerca_fixture.h"

#include "platform/ui/forms/screenshot.h"
#include "search/frmricercaprot.h"

#include <QFileInfo>

using namespace velmo;
using namespace velmo::test;

namespace schermate_atti {

class SchermateAtti : public RicercaFixture {
protected:
    QString file(const QString& nome) const
    {
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        return (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + nome;
    }
};

} // namespace schermate_atti

using namespace schermate_atti;

TEST_F(SchermateAtti, CriteriaAndResults)
{
    std::unique_ptr<ui::Form> creata = ui::createForm(search::NomeFrmRicercaProt);
    ASSERT_TRUE(creata);
    creata->setTag(QStringLiteral("X"));
    auto* f = dynamic_cast<search::FrmRicercaProt*>(host.showChild(std::move(creata)));
    ASSERT_NE(f, nullptr);
    f->resize(f->sizeHint());
    f->Oggetto->setText(QStringLiteral("RICHIESTA"));
    const QString a = file(QStringLiteral("frmricercaprot.png"));
    ASSERT_TRUE(ui::saveScreenshot(*f, a));
    f->Oggetto->clear();
    f->ELABORATBAR(QStringLiteral("CERCA"));
    ASSERT_GT(f->LwProtocolli->listItems().count(), 1);
    const QString b = file(QStringLiteral("frmricercaprot_risultati.png"));
    ASSERT_TRUE(ui::saveScreenshot(*f, b));
    EXPECT_GT(QFileInfo(b).size(), 0);
}
