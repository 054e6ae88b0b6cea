// Pictures of the operator registry browsing, changing an operator with the department
// pick list open, and of the operator's departments and offices, for a person to look at.
// Set VELMO_SCREENSHOT_DIR to keep them; otherwise they go to the test's work folder.
#include "operatori_fixture.h"

#include "operators/frmcambiadip.h"
#include "operators/frmhelpuff.h"
#include "operators/frmopdip.h"
#include "operators/frmpostazioni.h"
#include "platform/ui/forms/screenshot.h"

#include <QFileInfo>

using namespace velmo;
using namespace velmo::operators;

namespace test_schermate_operatori {

class Schermate : public test::OperatoriFixture {
protected:
    // ASSERT_TRUE returns from this helper only, not from the test that calls it. After a failed
    // save the test goes on and its later pictures are still taken.
    void salva(QWidget& w, const QString& nome)
    {
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        // An empty VELMO_SCREENSHOT_DIR counts as unset.
        const QString f = (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + nome;
        ASSERT_TRUE(ui::saveScreenshot(w, f));
        EXPECT_GT(QFileInfo(f).size(), 0);
    }
};

TEST_F(Schermate, RegistryAndDepartments)
{
    auto f = apri();
    f->show();
    salva(*f, QStringLiteral("frmoperatorinew.png"));
    carica(*f, QStringLiteral("OPER7"));
    f->Campo(7)->setText(QStringLiteral("Dip"));
    int invio = ui::key::Return;
    f->Campo_KeyPress(7, invio);
    // Without the open list the next picture would show nothing new, so the test stops here if the
    // typed text and Return did not bring it up.
    ASSERT_TRUE(f->ListDecod->isVisibleTo(f.get()));
    salva(*f, QStringLiteral("frmoperatorinew_lista.png"));

    auto d = ui::makeForm<FrmOpDip>();
    // The operator is filled in before activate(), so that the activation already finds it.
    d->TxtOper->setText(QStringLiteral("OPER7"));
    d->Label3->setCaption(QStringLiteral("Elenco Dipartimenti abilitati per l'operatore: OPER7"));
    d->activate();
    d->show();
    salva(*d, QStringLiteral("frmopdip.png"));
}

TEST_F(Schermate, DepartmentChangeWorkstationsAndOfficePicker)
{
    // gOperatore is shared by the whole program and is the way this test tells the form who is
    // working, so it is set before the form is made and activated.
    core::gOperatore.Codice = QStringLiteral("OPER8");
    core::gOperatore.Dipartimento = QStringLiteral("AMM");
    core::gOperatore.Ufficio = QStringLiteral("PERS");
    auto c = ui::makeForm<FrmCambiaDip>();
    c->show();
    c->activate();
    salva(*c, QStringLiteral("frmcambiadip.png"));

    auto p = ui::makeForm<frmPostazioni>();
    p->show();
    p->activate();
    doppioClic(*p, *p->LwAperture, QStringLiteral("PC02"), &frmPostazioni::LwAperture_DblClick);
    p->TxtUtil->setText(QStringLiteral("OPER"));
    p->TxtUtil_DblClick();
    ASSERT_TRUE(p->ListDecod->isVisibleTo(p.get()));
    salva(*p, QStringLiteral("frmpostazioni_lista.png"));

    auto h = ui::makeForm<FrmHelpUff>();
    h->show();
    // The click handler is called by hand after the index is set, and before the first entry of
    // cboUff is picked, so that the office is chosen from the list belonging to the department.
    h->CboDip->setListIndex(1);
    h->CboDip_Click();
    h->cboUff->setListIndex(0);
    salva(*h, QStringLiteral("frmhelpuff.png"));
}

} // namespace test_schermate_operatori
