// Pictures of the cancellation window with a registration shown and the correspondent
// pick list open, of the type change with a registration found, and of a correspondent's
// registrations with a detail, for a person to look at. Set VELMO_SCREENSHOT_DIR to keep
// them; otherwise they go to the test's work folder.
#include "manutenzione_fixture.h"

#include "maintenance/frmcancproto.h"
#include "maintenance/frmmodifproto.h"
#include "maintenance/frmprotpreced.h"
#include "platform/ui/forms/screenshot.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::maintenance;

namespace test_schermate_manutenzione {

class SchermateManutenzione : public test::ManutenzioneFixture {
protected:
    QString file(const QString& nome) const
    {
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        return (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + nome;
    }
    void salva(ui::Form& f, const QString& nome)
    {
        const QString a = file(nome);
        ASSERT_TRUE(ui::saveScreenshot(f, a));
        EXPECT_GT(QFileInfo(a).size(), 0);
    }
};

TEST_F(SchermateManutenzione, CancellationTypeChangeAndCorrespondentsRegistrations)
{
    // A window of its own, so that it is laid out as on screen before the lookup places its list.
    auto cancellazione = ui::makeForm<FrmCancProto>();
    auto& canc = *cancellazione;
    canc.resize(900, 640);
    canc.show();
    // The window laid out as the operator finds it before typing.
    QCoreApplication::processEvents();
    canc.Command1_Click();
    canc.LwProtocolli->setSelectedItem(canc.LwProtocolli->listItems().item(2));
    canc.LwProtocolli_DblClick();
    canc.txtCodMotivoCanc->setText(QStringLiteral("02"));
    canc.TxtNote->setText(QStringLiteral("registrata due volte"));
    esegui(QStringLiteral("INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Attivo) "
                          "VALUES (14, '001', 'VERDI ANNA', 1)"));
    int invio = ui::key::Return;
    canc.R_MitDest->setText(QStringLiteral("VERDI"));
    canc.R_MitDest_KeyPress(invio);
    ASSERT_FALSE(canc.ListDecod->isHidden());
    EXPECT_EQ(canc.ListDecod->height(), static_cast<int>(canc.lblMitDest->height() * 4.2));
    salva(canc, QStringLiteral("frmcancproto.png"));
    canc.Unload();

    auto& modif = apriFiglio<FrmModifProto>(NomeFrmModifProto);
    modif.TxtNumero->setText(QStringLiteral("20250020880"));
    modif.Command1_Click();
    ASSERT_TRUE(modif.Frame2->isEnabled());
    salva(modif, QStringLiteral("frmmodifproto.png"));
    modif.Unload();

    auto preced = ui::createForm(NomeFrmProtPreced);
    ASSERT_TRUE(preced);
    preced->setMember("QueryElenco",
                      QStringLiteral("SELECT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,Tab_DataRicezione,"
                                     "Tab_Oggetto,Tab_SoggPrivacy FROM Tab_Protocollo WHERE Tab_Ente='001' and "
                                     "Tab_Intestatario =2 ORDER BY Tab_NumeroProtocollo DESC"));
    bool visto = false;
    test::scriptedUi().queueModal([&](QWidget& w) {
        auto& f = dynamic_cast<FrmProtPreced&>(w);
        visto = true;
        f.LwPrecedenti->setSelectedItem(f.LwPrecedenti->listItems().item(2));
        f.LwPrecedenti_DblClick();
        salva(f, QStringLiteral("frmprotpreced.png"));
    });
    preced->showModal();
    EXPECT_TRUE(visto);
}

} // namespace test_schermate_manutenzione
