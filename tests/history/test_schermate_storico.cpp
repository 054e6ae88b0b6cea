// Pictures of the former body's document viewer on the demo archive's three-page document,
// normal and expanded, and of the four archive windows, for a person to look at. Set
// VELMO_SCREENSHOT_DIR to keep them; otherwise they go to the test's work folder.

#include "history/storico_fixture.h"

#include "history/frmstorico.h"
#include "history/frmvisdocsto.h"

using namespace velmo;
using namespace velmo::history;
using namespace velmo::test;

namespace schermate_storico {

class SchermateStorico : public StoricoFixture {
protected:
    void SetUp() override
    {
        StoricoFixture::SetUp();
        // The demo's archive, with its operators and scanned documents.
        createDatabase(archivio, {QStringLiteral("protocollo.sql"), QStringLiteral("demo/archivionm.sql")});
        archivioAtteso = readFile(archivio);
    }
};

} // namespace schermate_storico

using namespace schermate_storico;

TEST_F(SchermateStorico, TheViewerOnTheDemoDocumentAndTheArchiveWindows)
{
    auto v = ui::makeForm<FrmVisDocSto>();
    v->setCaption(CaptionVisDocStoProtocollo + QStringLiteral("20030000001"));
    v->txtAnno->setText(QStringLiteral("2003"));
    v->TxtNumero->setText(QStringLiteral("0000001"));
    v->TxtEU->setText(QStringLiteral("E"));
    v->show();
    v->activate();
    ASSERT_FALSE(v->isUnloaded()) << ui.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(v->TxtNpag->text(), QStringLiteral("3"));
    salva(*v, QStringLiteral("frmvisdocsto.png"));
    v->Bottone_Click(2);
    v->Command1_Click();
    salva(*v, QStringLiteral("frmvisdocsto_espansa.png"));
    v->Unload();

    auto asl = ui::makeForm<FrmStoricoASL>();
    asl->txtNumeroProtocollo->setText(QStringLiteral("20030000004"));
    asl->ELABORATBAR(QStringLiteral("CERCA"));
    salva(*asl, QStringLiteral("frmstoricoasl.png"));
    salva(*ui::makeForm<FrmStoricoRProt>(), QStringLiteral("frmstoricorprot.png"));
    salva(*ui::makeForm<FrmStoricoAB>(), QStringLiteral("frmstoricoab.png"));
    salva(*ui::makeForm<FrmStorico>(), QStringLiteral("frmstorico.png"));
}
