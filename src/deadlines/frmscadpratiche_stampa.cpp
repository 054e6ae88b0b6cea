// The print of the listed practices through the report engine and their export to an
// .xlsx workbook.

#include "deadlines/frmscadpratiche.h"

#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/updatetabella.h"
#include "core/stampareport.h"
#include "deadlines/scadenze_regole.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QFileDialog>
#include <QFileInfo>

namespace velmo::deadlines {

// Copies the listed practices into the report table and prints from there, so the paper shows the
// rows on screen without a new search. Failing to empty the table, or to add one row, ends the
// method before the print: old rows or a partial list never reach the report.
void FrmScadPratiche::StampaScaduti(const QString& titolo)
{
    if (!core::svuotaTabReport())
        return;
    const Variant riga = core::leggiRiga(istruzioneArea(core::gOperatore.Ente));
    // A missing area row leaves the name empty and does not stop the print.
    const QString area = riga.isArray() ? riga.at(riga.lbound()).text() : QString();
    for (int i = 1; i <= LwProtocolli->listItems().count(); ++i) {
        if (!core::aggiungiRigaReport(campiPraticheScadute(colonneRiga(i), titolo, area))) {
            ui::msgBox(messaggi::ErroreStampa, ui::Buttons::Ok);
            return;
        }
    }
    core::StampaReport(Report, QStringLiteral("PraticheScadute.rpt"), titolo);
}

// Three outcomes: no value when the dialog is cancelled, an empty string when it was accepted
// without a file, otherwise the path. The caller stays silent on the first and shows a message on
// the second.
std::optional<QString> FrmScadPratiche::chiediFile()
{
    // The stem of the original name, in the format the spreadsheet layer writes.
    const QString proposto = QFileInfo(scadpratiche::NomeFoglio).completeBaseName() + QStringLiteral(".xlsx");
    // When set, this callback answers in place of the dialog and receives the same proposed name.
    if (sceltaFile)
        return sceltaFile(proposto);
    QFileDialog dialogo(this, QString(), system::documentsFolder(), QStringLiteral("File Excel (*.xlsx)"));
    dialogo.setObjectName(QStringLiteral("CDiag1"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setDefaultSuffix(QStringLiteral("xlsx"));
    dialogo.selectFile(proposto);
    if (ui::service().showModal(dialogo) != QDialog::Accepted)
        return std::nullopt;
    const QStringList scelti = dialogo.selectedFiles();
    return scelti.isEmpty() ? QString() : scelti.constFirst();
}

void FrmScadPratiche::CmdEsporta_Click()
{
    if (LwProtocolli->listItems().count() == 0)
        return;
    const std::optional<QString> file = chiediFile();
    if (!file)
        return;
    if (file->isEmpty()) {
        ui::msgBox(scadpratiche::MsgNomeFile, ui::Buttons::Ok);
        return;
    }
    // The window is disabled while the sheet is written, so a second click cannot start another
    // export. A return inside the step leaves only the lambda, and the window is still enabled
    // again at the end.
    setEnabled(false);
    core::Procedura p(objectName(), QStringLiteral("CmdEsporta_Click"));
    p.passo([&] {
        spreadsheet::Workbook foglio;
        foglio.setText(QStringLiteral("A1"), titoloFoglio(OptScadute->value(), cmbGG->text(), clock::now().date()));
        const char* intestazioni[] = {"Tipo", "N. Protocollo", "Data Protocollo", "Oggetto", "Mittente/Destinatario",
                                      "Indirizzo Mittente/Destinatario", "Ufficio Competente"};
        // Headings go on row 3, below the title in A1; the first practice follows on row 4.
        for (int c = 0; c < 7; ++c)
            foglio.setText(3, c, QString::fromUtf8(intestazioni[c]));
        // Columns of the list in the order of the sheet's A to G.
        const int colonne[] = {2, 3, 4, 5, 6, 12, 7};
        for (int i = 1; i <= LwProtocolli->listItems().count(); ++i) {
            const QStringList riga = colonneRiga(i);
            // The column numbers count from one and the string list from zero: the sixth cell uses
            // column 12, which is element 11. value() gives an empty string when the row is
            // shorter.
            for (int c = 0; c < 7; ++c)
                foglio.setText(3 + i, c, riga.value(colonne[c] - 1));
        }
        // A file that could not be written is said so, never reported as generated.
        if (const QString errore = foglio.saveAs(*file); !errore.isEmpty()) {
            ui::msgBox(scadpratiche::MsgFoglioNonSalvato + errore, ui::Buttons::Ok);
            return;
        }
        ui::msgBox(scadpratiche::MsgFoglioCompletato, ui::Buttons::Ok);
    });
    setEnabled(true);
}

} // namespace velmo::deadlines
