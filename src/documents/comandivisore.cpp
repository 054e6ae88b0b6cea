/*
 * Drives a page view and the controls around it through the life of one staged image file:
 * loading, paging, printing, copying and removal. mostraDocumento has to come first, because it
 * writes the page count into TxtNpag, and paging forward and the print checks read the total back
 * from there. The current page is held by the view itself. chiudiDocumento ends the cycle by
 * deleting the shown file, so a copy has to be saved before it.
 */
#include "documents/comandivisore.h"

#include "core/cursore.h"
#include "core/stampante.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>

namespace velmo::documents {

void mostraDocumento(const ControlliVisore& c, const QString& file)
{
    c.ImgEdit1->setImage(file);
    c.ImgEdit1->setZoom(50);
    c.ImgEdit1->setPage(1);
    const int pagine = c.ImgEdit1->pageCount();
    c.TxtNpag->setText(QString::number(pagine));
    c.Combo1->clear();
    for (int i = 1; i <= pagine; ++i)
        c.Combo1->addItem(QString::number(i));
    // A document without pages leaves the chooser with no entry to select.
    if (pagine > 0)
        c.Combo1->setListIndex(0);
    c.LblPagina->setText(QStringLiteral("Pagina 1"));
    // A count of 1 leaves previous and next disabled, since 1 > 1 is false; a count of 3 enables
    // them.
    const bool piuPagine = vb::Val(c.TxtNpag->text()) > 1;
    (*c.Bottone)(1)->setEnabled(piuPagine);
    (*c.Bottone)(2)->setEnabled(piuPagine);
    (*c.Bottone)(3)->setEnabled(true);
    c.TextI->setText(QStringLiteral("1"));
    c.TextF->setText(c.TxtNpag->text());
}

void paginaPrecedente(const ControlliVisore& c)
{
    if (c.ImgEdit1->page() <= 1)
        return;
    c.ImgEdit1->setPage(c.ImgEdit1->page() - 1);
    c.LblPagina->setText(QStringLiteral("Pagina ") + QString::number(c.ImgEdit1->page()));
    c.ImgEdit1->display();
}

void paginaSuccessiva(const ControlliVisore& c)
{
    // The total comes from TxtNpag: on page 3 of 3 the test 3 <= 3 returns, on page 2 it lets the
    // move to 3 through.
    if (vb::Val(c.TxtNpag->text()) <= c.ImgEdit1->page())
        return;
    c.ImgEdit1->setPage(c.ImgEdit1->page() + 1);
    c.LblPagina->setText(QStringLiteral("Pagina ") + QString::number(c.ImgEdit1->page()));
    c.ImgEdit1->display();
}

void scegliPagina(const ControlliVisore& c)
{
    // Val gives 0 for a text that does not begin with a number, and the range test below then
    // drops it.
    const int pagina = vb::CInt(Variant(vb::Val(c.Combo1->text())));
    if (pagina >= 1 && pagina != c.ImgEdit1->page()) {
        c.ImgEdit1->setPage(pagina);
        c.ImgEdit1->display();
    }
}

// The order of the checks matters: the start is held against the total, the end is cut to the
// total, and only then are the two compared. In a document of 5 pages, 3 to 9 becomes 3 to 5 and
// prints, while 4 to 2 is refused with the focus on TextF.
void stampaPagine(const ControlliVisore& c)
{
    if (!vb::IsNumeric(c.TextI->text())) {
        ui::msgBox(MsgValoreNumerico, ui::Buttons::Ok);
        c.TextI->setFocus();
        return;
    }
    if (!vb::IsNumeric(c.TextF->text())) {
        ui::msgBox(MsgValoreNumerico, ui::Buttons::Ok);
        c.TextF->setFocus();
        return;
    }
    const double pagine = vb::Val(c.TxtNpag->text());
    if (pagine < vb::Val(c.TextI->text())) {
        ui::msgBox(MsgPartenzaOltreTotale, ui::Buttons::Ok);
        c.TextI->setFocus();
        return;
    }
    if (pagine < vb::Val(c.TextF->text()))
        c.TextF->setText(c.TxtNpag->text());
    if (vb::Val(c.TextF->text()) < vb::Val(c.TextI->text())) {
        ui::msgBox(MsgPartenzaOltreFinale, ui::Buttons::Ok);
        c.TextF->setFocus();
        return;
    }
    const int prima = vb::CInt(Variant(vb::Val(c.TextI->text())));
    const int ultima = vb::CInt(Variant(vb::Val(c.TextF->text())));
    const std::unique_ptr<QPrinter> stampante = core::stampanteListati();
    core::CursoreAttesa();
    c.ImgEdit1->document().print(*stampante, prima, ultima);
    core::CursoreNormale();
}

void chiudiDocumento(imaging::PageView& ImgEdit1)
{
    core::CursoreNormale();
    // The name has to be read before clear() empties the view, or there would be nothing left to
    // tell which file to delete.
    const QString mostrato = ImgEdit1.image();
    ImgEdit1.clear();
    if (!mostrato.isEmpty())
        QFile::remove(mostrato);
}

QString salvaDocumento(QWidget* padre, const ControlliVisore& c, const QString& proposto, const QString& iniziale)
{
    QFileDialog dialogo(padre, QString(), iniziale);
    dialogo.setObjectName(QStringLiteral("Cdiag1"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.selectFile(proposto);
    // A cancelled dialog is told by its own answer, not by the name it leaves.
    if (ui::service().showModal(dialogo) != QDialog::Accepted)
        return {};
    const QString scelto = dialogo.selectedFiles().value(0).trimmed();
    if (scelto.isEmpty() || scelto == proposto)
        return {};
    const QString destinazione = percorso(scelto);
    // An existing folder cannot receive the copy, so the save ends like a cancelled one, with an
    // empty answer and no message.
    if (QFileInfo(destinazione).isDir())
        return {};
    const QString origine = c.ImgEdit1->image();
    if (origine.isEmpty() || !system::fileExists(origine))
        throw RuntimeError(53, QStringLiteral("File not found"));
    // When the target is the shown file itself, both steps are skipped: the removal would delete
    // the very source of the copy.
    if (QFileInfo(destinazione) != QFileInfo(origine)) {
        // QFile::copy does not overwrite, so an existing target has to go first.
        QFile::remove(destinazione);
        if (!QFile::copy(origine, destinazione))
            throw RuntimeError(75, QStringLiteral("Path/File access error"));
    }
    ui::msgBox(MsgRegistrazioneEffettuata, ui::Buttons::Ok);
    return destinazione;
}

} // namespace velmo::documents
