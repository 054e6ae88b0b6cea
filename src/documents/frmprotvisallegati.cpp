/*
 * Shows an attachment inside the program when it is an image, a PDF or a text of moderate size,
 * and otherwise offers to open it with the system's application. Navigate classifies the file by
 * its content, clears the previous one, fills the matching pane and brings it to the front. The
 * type it settles on is the shared state: page count, printing and the form's print button all
 * depend on it, so Navigate has to come first. The form itself adds a caption and two buttons
 * around the viewer.
 */
#include "documents/frmprotvisallegati.h"

#include "core/cursore.h"
#include "core/stampante.h"
#include "platform/system/system.h"

#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMimeDatabase>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace velmo::documents {

namespace visallegati_impl {

// Text files are read whole into the preview up to this size.
constexpr qint64 MassimoTesto = 8 << 20;

// The first test that matches decides. Only the content is examined, so a PDF named "lettera.txt"
// is still a PDF. An image must also be readable by Qt; one without a reader moves on to the later
// tests.
VisoreAllegato::Tipo tipoDi(const QString& file)
{
    using Tipo = VisoreAllegato::Tipo;
    if (!system::fileExists(file))
        return Tipo::Nessuno;
    const QMimeType m = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchContent);
    if (m.inherits(QStringLiteral("application/pdf")))
        return Tipo::Pdf;
    QImageReader r(file);
    r.setDecideFormatFromContent(true);
    if (m.name().startsWith(u"image/") && r.canRead())
        return Tipo::Immagine;
    // Types derived from plain text, such as CSV, are accepted too. The limit is 8388608 bytes
    // inclusive; a larger text is left to the external application.
    if (m.inherits(QStringLiteral("text/plain")) && system::fileSize(file) <= MassimoTesto)
        return Tipo::Testo;
    return Tipo::Esterno;
}

} // namespace visallegati_impl

// The panes are created without a parent and get one when they are added to the stack, which then
// owns them. The PDF document is no widget and belongs to its unique_ptr.
VisoreAllegato::VisoreAllegato(const QString& name, QWidget* parent)
    : QWidget(parent), pile_(new QStackedWidget(this)), immagine_(new imaging::PageView(name + QStringLiteral("_immagine"))),
      pdf_(std::make_unique<pdf::Documento>()), vistaPdf_(new QScrollArea), paginePdf_(new QWidget),
      colonnaPdf_(new QVBoxLayout(paginePdf_)), testo_(new QPlainTextEdit), esterno_(new QWidget)
{
    setObjectName(name);
    vistaPdf_->setObjectName(name + QStringLiteral("_pdf"));
    vistaPdf_->setBackgroundRole(QPalette::Dark);
    vistaPdf_->setAlignment(Qt::AlignHCenter);
    vistaPdf_->setWidget(paginePdf_);
    vistaPdf_->setWidgetResizable(true);
    testo_->setObjectName(name + QStringLiteral("_testo"));
    testo_->setReadOnly(true);
    auto* v = new QVBoxLayout(esterno_);
    auto* avviso = new QLabel(QStringLiteral("Anteprima non disponibile per questo tipo di file."), esterno_);
    // The program's own button: Return presses it when it has the focus, as in every window.
    auto* apri = new ui::CommandButton(name + QStringLiteral("_esterno"), QStringLiteral("Apri con l'applicazione predefinita"),
                                       esterno_);
    v->addStretch();
    v->addWidget(avviso, 0, Qt::AlignCenter);
    v->addWidget(apri, 0, Qt::AlignCenter);
    v->addStretch();
    connect(apri, &ui::CommandButton::Click, this, &VisoreAllegato::apriEsterno);
    // Navigate turns the type straight into a page index, so the panes must be added in the order
    // of the values of Tipo. The first is a blank page for a missing file.
    pile_->addWidget(new QWidget);
    pile_->addWidget(immagine_);
    pile_->addWidget(vistaPdf_);
    pile_->addWidget(testo_);
    pile_->addWidget(esterno_);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pile_);
}

VisoreAllegato::~VisoreAllegato() = default;

// Can be called again for another file: the old contents are dropped whatever the new type is, so
// nothing of the previous attachment stays open or visible.
void VisoreAllegato::Navigate(const QString& file)
{
    file_ = percorso(file);
    tipo_ = visallegati_impl::tipoDi(file_);
    pdf_->close();
    immagine_->clear();
    testo_->clear();
    switch (tipo_) {
    case Tipo::Immagine:
        immagine_->setImage(file_);
        immagine_->setZoom(100);
        immagine_->display();
        break;
    case Tipo::Pdf:
        // A PDF that can't be loaded or has no pages becomes external. The button pane then
        // appears, and printing hands the file to the system's application.
        if (!pdf_->load(file_) || pdf_->pageCount() < 1)
            tipo_ = Tipo::Esterno;
        else
            mostraPdf();
        break;
    case Tipo::Testo: {
        QFile f(file_);
        // The bytes are read as UTF-8. If the file can't be opened, the pane stays empty from the
        // clearing above.
        if (f.open(QIODevice::ReadOnly))
            testo_->setPlainText(QString::fromUtf8(f.readAll()));
        break;
    }
    case Tipo::Nessuno:
    case Tipo::Esterno:
        break;
    }
    // Must follow the switch, because the PDF case may have changed the type.
    pile_->setCurrentIndex(static_cast<int>(tipo_));
}

void VisoreAllegato::mostraPdf()
{
    // takeAt hands over the layout item but not its widget, so both are deleted. The closing
    // stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* i = colonnaPdf_->takeAt(0)) {
        delete i->widget();
        delete i;
    }
    // Pages drawn at the screen's usual 96 dots per inch, one under the other.
    for (int i = 0; i < pdf_->pageCount(); ++i) {
        // Page sizes come in points, 72 to the inch: an A4 page of 595 by 842 points becomes 793
        // by 1123 pixels.
        const QSize misura = (pdf_->pagePointSize(i) * 96.0 / 72.0).toSize();
        // The renderer leaves the paper transparent.
        QImage foglio(misura, QImage::Format_RGB32);
        foglio.fill(Qt::white);
        // The temporary painter ends with this statement, before the sheet is turned into a
        // pixmap.
        QPainter(&foglio).drawImage(0, 0, pdf_->render(i, misura));
        auto* pagina = new QLabel(paginePdf_);
        pagina->setPixmap(QPixmap::fromImage(foglio));
        colonnaPdf_->addWidget(pagina, 0, Qt::AlignHCenter);
    }
    // Takes up the height left over, so a short document stays at the top.
    colonnaPdf_->addStretch();
}

// A text counts as one page whatever its length; a missing or external file has none.
int VisoreAllegato::pagine() const
{
    switch (tipo_) {
    case Tipo::Immagine:
        return immagine_->pageCount();
    case Tipo::Pdf:
        return pdf_->pageCount();
    case Tipo::Testo:
        return 1;
    default:
        return 0;
    }
}

// Prints what the preview holds, not the file read again. It returns false when there is nothing
// it can print itself.
bool VisoreAllegato::stampa(QPrinter& printer) const
{
    switch (tipo_) {
    case Tipo::Immagine:
        return immagine_->document().print(printer, 1, immagine_->pageCount());
    case Tipo::Pdf: {
        QPainter painter;
        // begin fails when the printer can't be opened; nothing has been drawn by then.
        if (pdf_->pageCount() < 1 || !painter.begin(&printer))
            return false;
        const QRect area = printer.pageRect(QPrinter::DevicePixel).toRect();
        for (int i = 0; i < pdf_->pageCount(); ++i) {
            // begin has already opened the first sheet, so a new one is asked for from the second
            // page on; otherwise a blank sheet would come out first.
            if (i > 0)
                printer.newPage();
            // Rendered at 300 dots per inch at most, then scaled to the page: the printer's
            // own resolution would make images of hundreds of megabytes.
            const QSizeF punti = pdf_->pagePointSize(i);
            // On a 600 dpi printer the 300 limit applies, and A4 is rendered at 2479 by 3508
            // pixels; a 200 dpi printer keeps its own 200.
            const QSize misura = (punti * std::min(printer.resolution(), 300) / 72.0).toSize();
            QImage foglio(misura, QImage::Format_RGB32);
            foglio.fill(Qt::white);
            QPainter(&foglio).drawImage(0, 0, pdf_->render(i, misura));
            QSize destinazione = misura;
            // Grows or shrinks the page to the largest size that fits without distortion: 2479 by
            // 3508 in an area of 4800 by 6800 becomes 4800 by 6792, as the width is the tighter
            // side.
            destinazione.scale(area.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRect(QPoint(0, 0), destinazione), foglio);
        }
        return painter.end();
    }
    case Tipo::Testo: {
        // A separate document lays the text out across the printer's pages, leaving the one on
        // screen as it is.
        QTextDocument d;
        d.setPlainText(testo_->toPlainText());
        d.print(&printer);
        return true;
    }
    default:
        return false;
    }
}

void VisoreAllegato::apriEsterno() const
{
    // The path is empty until Navigate has been called, and then there is nothing to open.
    if (!file_.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(file_));
}

FrmProtVisAllegati::FrmProtVisAllegati() : ui::Form(NomeFrmProtVisAllegati)
{
    setCaption(QStringLiteral("Visualizzazione Allegato "));
    WB1 = new VisoreAllegato(QStringLiteral("WB1"), this);
    Label2 = new ui::Label(QStringLiteral("Label2"),
                           QStringLiteral("Preview Allegato    (doppio click per visualizzazione completa)"), this);
    Command1 = new ui::CommandButton(QStringLiteral("Command1"), QStringLiteral("Stampa"), this);
    cbannulla = new ui::CommandButton(QStringLiteral("cbannulla"), QStringLiteral("Chiudi"), this);
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(Label2, 1);
    bottoni->addWidget(Command1);
    bottoni->addWidget(cbannulla);
    auto* l = new QVBoxLayout(this);
    l->addLayout(bottoni);
    l->addWidget(WB1, 1);
    setMinimumSize(640, 480);
    resize(760, 640);
    connect(Command1, &ui::CommandButton::Click, this, &FrmProtVisAllegati::Command1_Click);
    connect(cbannulla, &ui::CommandButton::Click, this, &FrmProtVisAllegati::cbannulla_Click);
}

// Prints the attachment, or opens it in its own application when the viewer can't show it, so that
// the user prints from there. The wait cursor covers both branches.
void FrmProtVisAllegati::Command1_Click()
{
    core::CursoreAttesa();
    if (WB1->tipo() == VisoreAllegato::Tipo::Esterno) {
        WB1->apriEsterno();
    } else {
        // The printer lives until the end of this block, so it outlasts the whole print.
        const std::unique_ptr<QPrinter> stampante = core::stampanteListati();
        WB1->stampa(*stampante);
    }
    core::CursoreNormale();
}

void FrmProtVisAllegati::cbannulla_Click()
{
    Unload();
}

} // namespace velmo::documents
