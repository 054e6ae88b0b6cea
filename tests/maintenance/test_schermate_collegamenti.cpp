// Pictures of the link window with its candidates, of the list of links with a detail
// and of the registration detail with its iter, for a person to look at. Set
// VELMO_SCREENSHOT_DIR to keep them; otherwise they go to the test's work folder.

#include "collegamenti_fixture.h"

#include "platform/ui/forms/screenshot.h"

#include <QFileInfo>

namespace velmo::maintenance {
namespace test_schermate_collegamenti {

class SchermateTest : public test::CollegamentiFixture {
protected:
    QString file(const QString& nome) const
    {
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        return (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + nome;
    }
};

TEST_F(SchermateTest, LinkWindowWithCandidatesListOfLinksAndDetail)
{
    auto finestra = ui::makeForm<FrmCollega>();
    finestra->ProtocolloPrincipale = QStringLiteral("20250020879");
    finestra->TipoPrincipale = QStringLiteral("E");
    finestra->FormChiamante = QStringLiteral("FRMPROTOCOLLO");
    finestra->activate();
    finestra->AvviaRicerca();
    finestra->LwProtocolli->setSelectedItem(finestra->LwProtocolli->listItems().item(2));
    finestra->LwProtocolli_Click();
    finestra->resize(980, 640);
    const QString a = file(QStringLiteral("frmcollega.png"));
    ASSERT_TRUE(ui::saveScreenshot(*finestra, a));
    EXPECT_GT(QFileInfo(a).size(), 0);

    collega(QStringLiteral("E-20250020879"), QStringLiteral("U-20250020880"));
    auto elenco = ui::makeForm<FrmDetCollegati>();
    elenco->ProtocolloSelezionato = QStringLiteral("E-20250020879");
    elenco->OggettoSelezionato = QStringLiteral("FATTURA N. 118/2025 PER LA FORNITURA DI MATERIALE DI MEDICAZIONE");
    elenco->activate();
    elenco->LWCollegati->setSelectedItem(elenco->LWCollegati->listItems().item(1));
    elenco->LWCollegati_DblClick();
    const QString b = file(QStringLiteral("frmdetcollegati.png"));
    ASSERT_TRUE(ui::saveScreenshot(*elenco, b));
    EXPECT_GT(QFileInfo(b).size(), 0);

    auto dettaglio = ui::makeForm<frmDettaglioProtocollo>();
    ASSERT_TRUE(dettaglio->VisualizzaDocumento(QStringLiteral("20250020879")));
    const QString c = file(QStringLiteral("frmdettaglioprotocollo.png"));
    ASSERT_TRUE(ui::saveScreenshot(*dettaglio, c));
    EXPECT_GT(QFileInfo(c).size(), 0);
}

} // namespace test_schermate_collegamenti
} // namespace velmo::maintenance
