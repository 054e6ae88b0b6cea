#pragma once
// Multi-page TIFF files for the tests: page n is (100 + 10 n) x (140 + 10 n) pixels with
// a black band n pixels high, so a page is told by its size.

#include "platform/imaging/document.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace velmo::test {

inline QImage paginaDiProva(int n)
{
    QImage img(100 + 10 * n, 140 + 10 * n, QImage::Format_Grayscale8);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(0, 0, img.width(), n, Qt::black);
    return img;
}

// The bytes of a TIFF of `pagine` pages (written through `cartella`).
inline QByteArray tiffDiProva(const QString& cartella, int pagine)
{
    QList<QImage> l;
    for (int i = 1; i <= pagine; ++i)
        l << paginaDiProva(i);
    const QString f = QDir(cartella).filePath(QStringLiteral("prova.tif"));
    if (!imaging::writeMultiPageTiff(f, l))
        return {};
    QFile file(f);
    file.open(QIODevice::ReadOnly);
    const QByteArray b = file.readAll();
    file.close();
    QFile::remove(f);
    return b;
}

} // namespace velmo::test
