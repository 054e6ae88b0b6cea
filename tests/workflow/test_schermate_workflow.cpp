// Pictures of the in-tray with its deliveries and of the detail panel with the iter
// history, for a person to look at. Set VELMO_SCREENSHOT_DIR to keep them; otherwise
// they go to the test's work folder.

#include "incarico_fixture.h"

#include "platform/ui/forms/screenshot.h"
#include "workflow/frmassegna.h"
#include "workflow/frmgestiter.h"
#include "workflow/frmspediti.h"
#include "workflow/frmtrasmetti.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace velmo;
using namespace velmo::workflow;

namespace test_schermate_workflow {

// Prepares the register, opens a window and calls the handlers that a clerk's clicks would reach,
// so the pictures show states produced by the forms themselves. The checks cover little: that the
// forms open and that each picture is saved and not empty. What the picture shows is not compared
// with anything.
class SchermateWorkflow : public test::IncaricoFixture {
protected:
    void salva(ui::Form& f, const QString& nome)
    {
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        const QString a = (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + nome;
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its next
        // picture.
        ASSERT_TRUE(ui::saveScreenshot(f, a));
        EXPECT_GT(QFileInfo(a).size(), 0);
    }
};

TEST_F(SchermateWorkflow, InCaricoEDettaglio)
{
    operatore(QStringLiteral("OPER8"), QStringLiteral("N"));
    // Written before the window opens, so that its first reading of the register already finds the
    // flag.
    esegui(QStringLiteral("UPDATE Tab_Protocollo SET Tab_SoggPrivacy = 'S' WHERE Tab_NumeroProtocollo = '20250020873'"));
    auto& f = apriInCarico();
    area.resize(1300, 800);
    // When the form sits in a frame, the frame is made a little larger than the form (1120 by 660
    // against 1100 by 620) so that it does not cut the picture.
    if (f.parentWidget())
        f.parentWidget()->resize(1120, 660);
    f.resize(1100, 620);
    f.show();
    // Lets the pending show and resize events run before the controls are used and drawn.
    QCoreApplication::processEvents();
    f.lswArrivo->listItems().item(1)->setChecked(true);
    f.txtNoteRicezione->setText(QStringLiteral("Ricevuto in ufficio"));
    salva(f, QStringLiteral("frmincarico.png"));

    // The double-click handler takes no argument, so the row must be selected first; the tick set
    // above is a separate state.
    f.lswArrivo->setSelectedItem(f.lswArrivo->listItems().item(1));
    f.lswArrivo_DblClick();
    f.btnTB_Click(3);
    QCoreApplication::processEvents();
    salva(f, QStringLiteral("frmincarico_dettaglio.png"));
}

TEST_F(SchermateWorkflow, Assegnazione)
{
    operatore(QStringLiteral("OPER9"));
    esegui(QStringLiteral("DELETE FROM Tab_Iter_Trasmissioni WHERE Tab_progressivo = 3"));
    auto forma = ui::createForm(NomeFrmAssegna);
    // A cast to a reference throws if the factory returns another type, so the test fails here and
    // not on a null pointer.
    auto& f = dynamic_cast<FrmAssegna&>(*forma);
    f.TxtEUI->setText(QStringLiteral("E"));
    f.TxtProtI->setText(QStringLiteral("20250020879"));
    f.TxtDataI->setText(QStringLiteral("04/06/2025"));
    // This form is created without a host window, so the test itself calls load and then activate.
    f.load();
    f.activate();
    // The department's handler runs before an office is chosen, because the office index refers to
    // the list for that department. Combo indexes start at 0, list items at 1.
    f.CboDip->setListIndex(2);
    f.CboDip_Click();
    f.cboUff->setListIndex(0);
    f.cboUff_Click();
    f.OptCopiaConoscenza->setValue(true);
    // Adds the recipient to the window's list; the save button is not pressed, so the picture
    // shows an assignment still being prepared.
    f.Command1_Click();
    salva(f, QStringLiteral("frmassegna.png"));
}

TEST_F(SchermateWorkflow, ScrivaniaIter)
{
    operatore(QStringLiteral("OPER8"));
    // Gives OPER8 a document already taken in charge (movement 3, flag S) before the desk window
    // is opened.
    esegui(QStringLiteral("INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                          "Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_Annotazioni, "
                          "Tab_InCarico) VALUES ('001', 'E', '20250020879', '20250608100000', 3, 'PERS', 'OPER8', "
                          "'presa', 'S')"));
    auto* f = dynamic_cast<FrmGestIter*>(host.openChild(NomeFrmGestIter));
    // Stops the test before the pointer is used if the host returned no form of this type.
    ASSERT_TRUE(f);
    area.resize(1300, 800);
    if (f->parentWidget())
        f->parentWidget()->resize(1120, 680);
    f->show();
    salva(*f, QStringLiteral("frmgestiter.png"));
    f->lswinCarico->setSelectedItem(f->lswinCarico->listItems().item(1));
    f->lswinCarico_ItemClick();
    salva(*f, QStringLiteral("frmgestiter_dettaglio.png"));
}

TEST_F(SchermateWorkflow, TrasmissioneEUscita)
{
    operatore(QStringLiteral("OPER9"));
    auto forma = ui::createForm(NomeFrmTrasmetti);
    auto& f = dynamic_cast<FrmTrasmetti&>(*forma);
    f.load();
    f.TxtEUI->setText(QStringLiteral("E"));
    f.TxtProtI->setText(QStringLiteral("20250020878"));
    f.TxtDataI->setText(QStringLiteral("03/06/2025"));
    f.activate();
    // Adds one recipient, going from department to office to component: each handler must run
    // before the next index is set.
    const auto aggiungi = [&](int dip, int uff, int comp, bool competenza) {
        f.CboDip->setListIndex(dip);
        f.CboDip_Click();
        f.cboUff->setListIndex(uff);
        f.cboUff_Click();
        f.CboComp->setListIndex(comp);
        (competenza ? f.OptCompetenza : f.OptCopiaConoscenza)->setValue(true);
        f.Command1_Click();
    };
    // One recipient is a component for competence, the other a whole office for information, so
    // the picture shows both kinds.
    aggiungi(0, 1, 1, true);
    aggiungi(0, 0, 0, false);
    f.txtAnnotazioniSped->setText(QStringLiteral("Per il parere di competenza"));
    salva(f, QStringLiteral("frmtrasmetti.png"));

    auto uscita = ui::createForm(NomeFrmSpediti);
    auto& u = dynamic_cast<FrmSpediti&>(*uscita);
    u.load();
    u.activate();
    u.resize(1100, 600);
    // The row is only ticked for the picture; no command is run on it.
    u.lswUscita->listItems().item(1)->setChecked(true);
    salva(u, QStringLiteral("frmspediti.png"));
}

} // namespace test_schermate_workflow
