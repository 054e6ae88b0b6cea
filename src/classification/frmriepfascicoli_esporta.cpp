// The export of the listed registrations to an .xlsx workbook, with the latest state of
// each one's iter.

#include "classification/frmriepfascicoli.h"

#include "classification/riepfascicoli_regole.h"
#include "core/caricadati.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"

#include <QFileDialog>

namespace velmo::classification {

namespace esportadetail {

// The file chosen in the save dialog; nullopt when the operator cancelled.
std::optional<QString> scegliFile(QWidget* padre)
{
    // Proposed in the user's documents, not in the program's folder.
    QFileDialog dialogo(padre, QString(), system::documentsFolder(), riepfascicoli::FiltroFile);
    dialogo.setObjectName(QStringLiteral("CDiag1"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setDefaultSuffix(QStringLiteral("xlsx"));
    dialogo.selectFile(riepfascicoli::NomeProposto);
    if (ui::service().showModal(dialogo) != QDialog::Accepted)
        return std::nullopt;
    const QStringList scelti = dialogo.selectedFiles();
    return scelti.isEmpty() ? QString() : scelti.constFirst();
}

} // namespace esportadetail

void FrmRiepFascicoli::CmdEsporta_Click()
{
    if (LwNomi->listItems().count() == 0)
        return;
    const std::optional<QString> file = esportadetail::scegliFile(this);
    if (!file)
        return;
    if (file->isEmpty()) {
        ui::msgBox(riepfascicoli::MsgNomeFile, ui::Buttons::Ok);
        return;
    }

    setEnabled(false);
    core::Procedura p(objectName(), QStringLiteral("CmdEsporta_Click"));
    p.passo([&] {
        std::vector<VoceElenco> voci;
        voci.reserve(size_t(LwNomi->listItems().count()));
        for (int i = 1; i <= LwNomi->listItems().count(); ++i) {
            const ui::ListItem* it = LwNomi->listItems().item(i);
            voci.push_back({it->text(), it->subItem(1), it->subItem(2), it->subItem(3), it->subItem(4),
                            it->subItem(5)});
        }
        const QString ente = core::gOperatore.Ente;
        spreadsheet::Workbook foglio;
        const std::optional<QString> fallito =
            riempiFoglio(foglio, Label7->text(), Label3->text(), voci, [&](const QString& numero) {
                return core::Caricadati(QStringLiteral("Protocollo"), istruzioneIter(ente, numero),
                                        core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto, 2);
            });
        if (fallito) {
            ui::msgBox(riepfascicoli::MsgErroreIter + *fallito, ui::Buttons::Ok);
            return;
        }
        // A file that could not be written is said so, never reported as generated.
        if (const QString errore = foglio.saveAs(*file); !errore.isEmpty()) {
            ui::msgBox(riepfascicoli::MsgNonSalvato + errore, ui::Buttons::Ok);
            return;
        }
        ui::msgBox(riepfascicoli::MsgCompletato, ui::Buttons::Ok);
    });
    setEnabled(true);
}

} // namespace velmo::classification
