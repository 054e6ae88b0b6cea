// Pictures of the attachments window with its list and of the preview of a PDF and of an
// image, for a person to look at. Set VELMO_SCREENSHOT_DIR to keep them; otherwise they
// go to the test's work folder.

#include "documents/documenti_fixture.h"

#include "documents/frmprotallegati.h"
#include "documents/frmprotvisallegati.h"
#include "platform/ui/forms/screenshot.h"

#include <QFileInfo>

using namespace velmo;
using namespace velmo::documents;
using namespace velmo::test;

namespace schermate_allegati {

// Fills the attachments table of protocol 20260000003 with a PDF, a two-page TIFF and a text, then
// opens the list window on it and saves pictures as the window changes. The list is taken with a
// checked row and during an insertion that is left unregistered; double clicks on the first two
// rows then give the previews.
class SchermateAllegati : public DocumentiFixture {};

} // namespace schermate_allegati

using namespace schermate_allegati;

TEST_F(SchermateAllegati, TheListAndThePreviewOfAPdfAndOfAnImage)
{
    core::gOperatore.AbilPrivacy = QStringLiteral("S");
    const QByteArray relazione = pdfDiProva();
    const QByteArray tif = tiffDiProva(work.path(), 2);
    // The type column takes the first three letters after the last dot, so "planimetria.tif" gives
    // "tif"; the bytes go in as a hexadecimal blob literal.
    const auto inserisci = [&](const QString& descrizione, const QString& nome, const QByteArray& dati) {
        execSql(protocollo, QStringLiteral("INSERT INTO Tab_Allegati (num_ProtocolloGenerale, Cod_ente, "
                                           "Descrizione_allegato, nome_allegato, tipo_doc_allegato, allegato, Compresso) "
                                           "VALUES ('20260000003', '001', '%1', '%2', '%3', X'%4', '0')")
                                .arg(descrizione, nome, nome.section(u'.', -1).left(3), QString::fromLatin1(dati.toHex())));
    };
    inserisci(QStringLiteral("Relazione tecnica"), QStringLiteral("relazione.pdf"), relazione);
    inserisci(QStringLiteral("Planimetria scansionata"), QStringLiteral("planimetria.tif"), tif);
    inserisci(QStringLiteral("Nota"), QStringLiteral("nota.txt"), "Nota di accompagnamento.\n");

    auto f = ui::makeForm<FrmProtAllegati>();
    f->lblnumprot->setText(QStringLiteral("20260000003"));
    f->TxtForm->setText(QStringLiteral("FRMPROTO"));
    f->show();
    f->activate();
    // List items count from 1, so this is the third row.
    f->LWallegati->listItems().item(3)->setChecked(true);
    salva(*f, QStringLiteral("frmprotallegati.png"));
    f->CmdAggiungi_Click();
    f->TxtDescr->setText(QStringLiteral("Verbale della riunione"));
    f->TxtFile->setText(QStringLiteral("/home/operatore/verbale.pdf"));
    salva(*f, QStringLiteral("frmprotallegati_inserimento.png"));
    f->CmdEsci_Click();

    for (int i : {1, 2}) {
        f->LWallegati->setSelectedItem(f->LWallegati->listItems().item(i));
        // Queued before the double click because the preview is modal: the picture is taken while
        // LWallegati_DblClick is still running.
        ui.queueModal([&, i](QWidget& w) {
            salva(w, i == 1 ? QStringLiteral("frmprotvisallegati_pdf.png") : QStringLiteral("frmprotvisallegati_tif.png"));
        });
        f->LWallegati_DblClick();
    }
    // A picture still queued here would mean that a double click opened no preview.
    EXPECT_EQ(ui.pendingModals(), 0u);
    f->Unload();
}
