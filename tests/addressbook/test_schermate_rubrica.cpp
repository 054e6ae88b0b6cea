// Pictures of the address book with a correspondent loaded and of the groups window with
// a group open and its member search, for a person to look at. Set VELMO_SCREENSHOT_DIR
// to keep them; otherwise they go to the test's work folder.

#include "rubrica_fixture.h"

#include "addressbook/frmgruppirubrica.h"
#include "addressbook/frmrubrica.h"
#include "platform/ui/forms/screenshot.h"

#include <QFileInfo>

namespace velmo::addressbook {
namespace test_schermate_rubrica {

class SchermateRubrica : public test::RubricaFixture {
protected:
    QString file(const QString& nome) const
    {
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        return (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + nome;
    }
};

TEST_F(SchermateRubrica, AddressBookAndGroups)
{
    auto rubrica = ui::makeForm<FrmRubrica>();
    rubrica->activate();
    seleziona(*rubrica->LwNomi, QStringLiteral("2"));
    rubrica->LwNomi_DblClick();
    rubrica->resize(900, 720);
    const QString a = file(QStringLiteral("frmrubrica.png"));
    ASSERT_TRUE(ui::saveScreenshot(*rubrica, a));
    EXPECT_GT(QFileInfo(a).size(), 0);

    rubrica->ELABORATBAR(QStringLiteral("NUOVO"));
    rubrica->TxtCCom->setText(QStringLiteral("ROM"));
    int invio = ui::key::Return;
    rubrica->TxtCCom_KeyPress(invio);
    const QString b = file(QStringLiteral("frmrubrica_comuni.png"));
    ASSERT_TRUE(ui::saveScreenshot(*rubrica, b));

    auto gruppi = ui::makeForm<FrmGruppiRubrica>();
    gruppi->activate();
    seleziona(*gruppi->LwNomi, QStringLiteral("FORNITORI"));
    gruppi->LwNomi_DblClick();
    gruppi->resize(980, 560);
    const QString c = file(QStringLiteral("frmgruppirubrica.png"));
    ASSERT_TRUE(ui::saveScreenshot(*gruppi, c));
    gruppi->CmdAggiungi_Click();
    const QString d = file(QStringLiteral("frmgruppirubrica_ricerca.png"));
    ASSERT_TRUE(ui::saveScreenshot(*gruppi, d));
    EXPECT_GT(QFileInfo(d).size(), 0);
}

} // namespace test_schermate_rubrica
} // namespace velmo::addressbook
