// Pictures of the viewer on the demo's three-page invoice at the first zoom and at 200 %,
// and expanded, for a person to look at. Set VELMO_SCREENSHOT_DIR to keep them;
// otherwise they go to the test's work folder.

#include "documents/documenti_fixture.h"

#include "documents/frmvisdocu1.h"
#include "platform/ui/forms/screenshot.h"

#include <QFileInfo>

using namespace velmo;
using namespace velmo::documents;
using namespace velmo::test;

namespace schermate_documenti {

class SchermateDocumenti : public DocumentiFixture {
protected:
    void SetUp() override
    {
        DocumentiFixture::SetUp();
        // The demo organisation with its stored images.
        createDatabase(protocollo, {QStringLiteral("protocollo.sql"), QStringLiteral("demo/protocollo.sql")});
    }
};

} // namespace schermate_documenti

using namespace schermate_documenti;

TEST_F(SchermateDocumenti, TheViewerOnTheDemoInvoice)
{
    for (const char* numero : {"20250020879", "20250020880"}) {
        SCOPED_TRACE(numero);
        auto v = ui::makeForm<FrmVisDocu1>();
        const QString n = QString::fromLatin1(numero);
        v->setCaption(QStringLiteral("Visualizza i Documenti Scannerizzati collegati al Protocollo ") + n);
        v->txtAnno->setText(n.left(4));
        v->TxtNumero->setText(n.mid(4));
        v->TxtEU->setText(QStringLiteral("E"));
        v->show();
        v->activate();
        ASSERT_FALSE(v->isUnloaded());
        EXPECT_EQ(v->TxtNpag->text(), n.endsWith(u'9') ? QStringLiteral("3") : QStringLiteral("2"));
        if (!n.endsWith(u'9')) {
            v->Unload();
            continue;
        }
        salva(*v, QStringLiteral("frmvisdocu1.png"));
        v->Bottone_Click(2);
        v->Combo3->setText(QStringLiteral("200%"));
        salva(*v, QStringLiteral("frmvisdocu1_200.png"));
        v->Command1_Click();
        salva(*v, QStringLiteral("frmvisdocu1_espansa.png"));
        v->Unload();
    }
}
