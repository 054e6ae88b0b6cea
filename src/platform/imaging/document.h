#pragma once
// A scanned document: a multi-page TIFF file read through Qt's TIFF image plugin, its
// pages printed scaled to the printed page, and multi-page TIFF files written through
// libtiff (Qt writes one page only).
//
//   imaging::Document d(path);            // 0 pages when the file is missing or damaged
//   QImage p = d.page(2);                 // pages counted from 1
//   d.print(printer, 1, d.pageCount());
//
// Nothing here raises: a damaged file has no pages, a page that cannot be read is a
// null image, a failed print or write answers false.

#include <QImage>
#include <QList>
#include <QString>

class QPrinter;

namespace velmo::imaging {

class Document {
public:
    Document() = default;
    // Paths may use "\" as folder separator.
    explicit Document(const QString& path);

    const QString& path() const { return path_; }
    int pageCount() const { return pages_; }
    // Page n (from 1); a null image outside 1..pageCount or when the page is unreadable.
    QImage page(int n) const;

    // Prints pages first..last (clamped to the document), each scaled to fit the
    // printable area with its proportions kept, one printed page per page. False when
    // the range holds no page or the printer cannot be started.
    bool print(QPrinter& printer, int first, int last) const;

private:
    QString path_;
    int pages_ = 0;
};

// Writes `pages` as one multi-page TIFF file (replacing the file): one-bit pages with
// CCITT group 4 compression, others as 8-bit grey or RGB with LZW. False, and no file
// left, when there is no page or the file cannot be written.
bool writeMultiPageTiff(const QString& path, const QList<QImage>& pages);
// Appends `pages` after the pages of the file at `path` (a new file when there is none);
// false, and the file as it was, when a page cannot be read or the file written.
bool appendPages(const QString& path, const QList<QImage>& pages);

} // namespace velmo::imaging
