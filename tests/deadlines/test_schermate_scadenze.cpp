// Pictures of the deadline windows for a person to look at: the search with results, the
// detail of a practice with its iter, the deadline dialog, the history, the reminders,
// the deadline print form and the activity diary. Set VELMO_SCREENSHOT_DIR to keep them.

#include "scadenze_fixture.h"

#include "deadlines/frmrinviascad.h"
#include "deadlines/frmscadenzario.h"
#include "deadlines/frmscadpratiche.h"
#include "deadlines/frmsollecito.h"
#include "deadlines/frmstampascad.h"
#include "deadlines/frmstoricoscadenze.h"

#include <QFileInfo>

using namespace velmo;
using namespace velmo::test;

namespace schermate_scadenze {

// Opens each window on prepared data and saves a picture of it. The test can only tell that a
// picture was written and is not empty; whether the window looks right is left to the person who
// opens it.
class Schermate : public ScadenzeFixture {
protected:
    void foto(QWidget& w, const char* nome)
    {
        const QString f = file(QString::fromLatin1(nome));
        // A failure here leaves only this helper, not the test that called it, so the remaining
        // windows are still photographed.
        ASSERT_TRUE(ui::saveScreenshot(w, f));
        EXPECT_GT(QFileInfo(f).size(), 0);
    }
};

} // namespace schermate_scadenze

using namespace schermate_scadenze;

// All the windows share one database and one run, so rows are inserted just before the window that
// shows them. The forms stay alive until the end of the test.
TEST_F(Schermate, DeadlineWindows)
{
    operatore(7);
    core::gOperatore.Livello = 9;
    auto& f = apriForm<deadlines::FrmScadPratiche>(deadlines::NomeFrmScadPratiche);
    // The child window inside the MDI area takes the form's size.
    if (f.parentWidget())
        f.parentWidget()->resize(f.sizeHint() + QSize(16, 40));
    f.resize(f.sizeHint());
    // Searches for deadlines within the next 30 days, which finds two registrations.
    f.OptinScad->setValue(true);
    f.cmbGG->setText(QStringLiteral("30"));
    f.ELABORATBAR(QStringLiteral("CERCA"));
    // Stops the test if the search finds anything else, since the second row is selected below.
    ASSERT_EQ(f.LwProtocolli->listItems().count(), 2);
    foto(f, "frmscadpratiche.png");
    f.LwProtocolli->setSelectedItem(f.LwProtocolli->listItems().item(2));
    // Selecting a row from code is followed by an explicit call of the click handler, which brings
    // up the detail.
    f.LwProtocolli_Click();
    foto(f, "frmscadpratiche_dettaglio.png");
    f.btnTB_Click(2);
    foto(f, "frmscadpratiche_iter.png");

    // Two steps in the history of one registration: the first deadline of 1 June, and its
    // postponement to 9 June, marked by the flag 1.
    esegui(QStringLiteral("INSERT INTO Tab_ProScadenza (Tab_Ente, Tab_Protocollo, Tab_flagRinvio, Tab_DataScadenza, "
                          "Tab_FunzionarioAutorizzante, Tab_EstremiAutorizzazione, Tab_Note_Scadenza, Tab_DataOperazione, "
                          "Tab_Operatore) VALUES ('001', '20250000201', 0, '2025-06-01 00:00:00', 'Dott. Bianchi', "
                          "'Nota 12/2025', 'Termine di legge', '2025-05-02 00:00:00', 'OPER9'), ('001', '20250000201', 1, "
                          "'2025-06-09 00:00:00', 'Dott. Bianchi', '', 'Documentazione incompleta', '2025-05-30 00:00:00', 'OPER8')"));
    auto storico = ui::createForm(deadlines::NomeFrmStoricoScadenze);
    auto& s = dynamic_cast<deadlines::FrmStoricoScadenze&>(*storico);
    // The window learns which registration to show from this label, so it is filled before
    // activation.
    s.lblnumprot->setText(QString::fromLatin1(P1));
    s.activate();
    s.show();
    foto(s, "frmstoricoscadenze.png");

    auto rinvio = ui::createForm(deadlines::NomeFrmRinviaScad);
    // This dialog is shown without being activated, with its boxes filled by hand. The current
    // deadline, 09/06/2025, agrees with the postponement inserted above.
    auto& r = dynamic_cast<deadlines::FrmRinviaScad&>(*rinvio);
    r.TxtTipoProtocollo->setText(QStringLiteral("E"));
    r.txtNumProtocollo->setText(QString::fromLatin1(P1));
    r.TxtdPro->setText(QStringLiteral("02/05/2025"));
    r.TxtScadAtt->setText(QStringLiteral("09/06/2025"));
    r.TxtDataScadenza->setText(QStringLiteral("30/06/2025"));
    r.TxtFunz->setText(QStringLiteral("Dott. Bianchi"));
    r.TxtMotivo->setText(QStringLiteral("Richiesta integrazione documentale"));
    r.show();
    foto(r, "frmrinviascad.png");

    auto sollecito = ui::createForm(deadlines::NomeFrmSollecito);
    auto& so = dynamic_cast<deadlines::FrmSollecito&>(*sollecito);
    // As with the history, the registration number is in place before the window is activated.
    so.NProto->setText(QString::fromLatin1(P1));
    so.CodDest->setText(QStringLiteral("Dipartimento Amministrativo - Ragioneria"));
    so.activate();
    so.show();
    foto(so, "frmsollecito.png");

    // No cast is needed here, because the picture is taken of the form as it opens and none of its
    // own members are touched.
    auto stampa = ui::createForm(deadlines::NomeFrmStampaScad);
    stampa->show();
    foto(*stampa, "frmstampascad.png");

    // Inserted before the diary is created, so that its list has entries to show.
    esegui(QStringLiteral("INSERT INTO Tab_Scadenzario (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_DataOraRegistrazione, "
                          "Tab_DataScadenza, Tab_OraScadenza, Tab_Oggetto) VALUES ('001', 'AMM', 'RAG', '202506011200', "
                          "'2025-06-15 00:00:00', '12.00', 'Chiusura del bilancio'), ('001', 'PROT', 'UPROT', "
                          "'202506021000', '2025-06-20 00:00:00', '09.30', 'Udienza al TAR')"));
    auto diario = ui::createForm(deadlines::NomeFrmScadenzario);
    auto& d = dynamic_cast<deadlines::FrmScadenzario&>(*diario);
    d.activate();
    d.show();
    // Begins a third entry and fills it without sending REGISTRA. The picture then shows the boxes
    // in use beside the list, and nothing more is written to the table.
    d.ELABORABOTT(QStringLiteral("NUOVO"));
    d.TxtData->setText(QStringLiteral("25/06/2025"));
    d.TxtOra->setText(QStringLiteral("11.00"));
    d.TxtOggetto->setText(QStringLiteral("Consegna relazione annuale"));
    foto(d, "frmscadenzario.png");
}
