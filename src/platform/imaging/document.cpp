/*
 * Counts the pages of a file once, at construction, and then decodes each requested page from disk
 * with a new reader. Printing asks page() for one image at a time, so a long document is never
 * held whole in memory. Callers count pages from 1, while Qt's reader counts from 0.
 */
#include "platform/imaging/document.h"

#include "platform/system/system.h"

#include <QImageReader>
#include <QPainter>
#include <QPrinter>

namespace velmo::imaging {

namespace document_impl {

QImageReader* apri(QImageReader& r)
{
    r.setDecideFormatFromContent(true);
    return &r;
}

} // namespace document_impl

Document::Document(const QString& path) : path_(percorso(path))
{
    if (!system::fileExists(path_))
        return;
    QImageReader r(path_);
    document_impl::apri(r);
    if (!r.canRead())
        return;
    const int n = r.imageCount();
    // Formats of one image answer 0 here.
    pages_ = n > 0 ? n : 1;
}

QImage Document::page(int n) const
{
    if (n < 1 || n > pages_)
        return {};
    QImageReader r(path_);
    document_impl::apri(r);
    // Page 1 needs no jump, so formats whose reader cannot seek still give their image.
    if (n > 1 && !r.jumpToImage(n - 1))
        return {};
    QImage img;
    if (!r.read(&img))
        return {};
    return img;
}

bool Document::print(QPrinter& printer, int first, int last) const
{
    // A request for 0..99 on three pages becomes 1..3; with no pages, last becomes 0 and the
    // printer is never started.
    first = std::max(first, 1);
    last = std::min(last, pages_);
    if (first > last)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = printer.pageRect(QPrinter::DevicePixel).toRect();
    const QRect foglio(0, 0, area.width(), area.height());
    for (int n = first; n <= last; ++n) {
        if (n > first && !printer.newPage()) {
            painter.end();
            return false;
        }
        const QImage img = page(n);
        if (img.isNull())
            continue;
        // A 1000x2000 image on a 2000x3000 area becomes 1500x3000, placed at the top left.
        QSize misura = img.size();
        misura.scale(foglio.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint(0, 0), misura), img);
    }
    return painter.end();
}

} // namespace velmo::imaging
