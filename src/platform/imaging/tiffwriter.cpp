/*
 * Writes images as the pages of one TIFF file through libtiff, loaded on first use.
 * writeMultiPageTiff() checks the pages, writes them to a temporary file beside the destination
 * and swaps it in only when all were written. scriviPagina() sets the tags of one page, then its
 * rows, then closes its directory. appendPages() decodes the existing pages and rewrites the whole
 * file, so memory use grows with the document.
 */
#include "platform/imaging/document.h"

#include "platform/system/system.h"

#include <QFile>

#include "platform/system/libreria.h"

#include <tiffio.h>

#include <vector>

namespace velmo::imaging {

namespace tiff_impl {

// libtiff, opened on the first file written rather than at start-up.
#define VELMO_TIFF_FUNZIONI(X)                                                                   \
    X(TIFFOpen) X(TIFFClose) X(TIFFSetField) X(TIFFDefaultStripSize) X(TIFFWriteScanline)        \
    X(TIFFWriteDirectory)

VELMO_LIBRERIA(LibTiff, VELMO_TIFF_FUNZIONI)

const LibTiff* libreria()
{
    return system::tabellaLibreria<LibTiff>(VELMO_LIBTIFF_SONAME);
}

// Closes the file on leaving the scope, early returns included; a file that failed to open is
// skipped.
struct Chiudi {
    TIFF* t;
    ~Chiudi()
    {
        if (t)
            libreria()->TIFFClose(t);
    }
};

// Dots per inch of a page, 200 when the image does not say.
float dpi(int puntiPerMetro)
{
    // Qt keeps dots per metre: 11811 times 0.0254 gives about 300 dpi.
    return puntiPerMetro > 0 ? static_cast<float>(puntiPerMetro * 0.0254) : 200.0f;
}

bool scriviPagina(TIFF* t, const QImage& origine, int numero, int totale)
{
    const LibTiff& tiff = *libreria();
    const bool bianconero = origine.depth() == 1;
    QImage img;
    uint16_t bit = 8, campioni = 1, fotometria = PHOTOMETRIC_MINISBLACK, compressione = COMPRESSION_LZW;
    if (bianconero) {
        // Going through gray applies the image's own colour table, so the packing below can test
        // darkness without knowing which bit value meant black.
        img = origine.convertToFormat(QImage::Format_Grayscale8);
        bit = 1;
        fotometria = PHOTOMETRIC_MINISWHITE;
        compressione = COMPRESSION_CCITTFAX4;
    } else if (origine.allGray()) {
        img = origine.convertToFormat(QImage::Format_Grayscale8);
    } else {
        img = origine.convertToFormat(QImage::Format_RGB888);
        campioni = 3;
        fotometria = PHOTOMETRIC_RGB;
    }
    const auto w = static_cast<uint32_t>(img.width());
    const auto h = static_cast<uint32_t>(img.height());
    tiff.TIFFSetField(t, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    tiff.TIFFSetField(t, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(numero), static_cast<uint16_t>(totale));
    tiff.TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
    tiff.TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
    tiff.TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, bit);
    tiff.TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, campioni);
    tiff.TIFFSetField(t, TIFFTAG_PHOTOMETRIC, fotometria);
    tiff.TIFFSetField(t, TIFFTAG_COMPRESSION, compressione);
    tiff.TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    tiff.TIFFSetField(t, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    // A one-bit page is a single strip. For the others libtiff derives the strip size from the
    // width, depth and samples, so those tags must be set before this.
    tiff.TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, bianconero ? h : tiff.TIFFDefaultStripSize(t, 0));
    tiff.TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    tiff.TIFFSetField(t, TIFFTAG_XRESOLUTION, dpi(origine.dotsPerMeterX()));
    tiff.TIFFSetField(t, TIFFTAG_YRESOLUTION, dpi(origine.dotsPerMeterY()));

    // One-bit rows round up to whole bytes: 10 pixels take 2. Pixel 9 then goes to byte 1 with
    // mask 0x40.
    std::vector<uint8_t> riga(static_cast<size_t>(bianconero ? (w + 7) / 8 : w * campioni));
    for (uint32_t y = 0; y < h; ++y) {
        const uchar* sorgente = img.constScanLine(static_cast<int>(y));
        if (bianconero) {
            std::fill(riga.begin(), riga.end(), 0);
            for (uint32_t x = 0; x < w; ++x) {
                if (sorgente[x] < 128) // dark: a set bit is black under MINISWHITE
                    riga[x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
            }
        } else {
            // riga has the unpadded length, so the padding Qt adds at the end of a row is left
            // out.
            std::copy(sorgente, sorgente + riga.size(), riga.begin());
        }
        if (tiff.TIFFWriteScanline(t, riga.data(), y, 0) < 0)
            return false;
    }
    // This ends the page, and the next one starts with fresh tags; that is why each page sets them
    // all.
    return tiff.TIFFWriteDirectory(t) != 0;
}

} // namespace tiff_impl

bool writeMultiPageTiff(const QString& path, const QList<QImage>& pages)
{
    if (pages.isEmpty())
        return false;
    // Null images are refused before any file is touched.
    for (const QImage& p : pages) {
        if (p.isNull())
            return false;
    }
    const QString destinazione = percorso(path);
    const QString provvisorio = destinazione + QStringLiteral(".nuovo");
    if (!tiff_impl::libreria())
        return false;
    bool riuscito = true;
    {
        // This block closes the file before the rename below, so that libtiff has finished with
        // it.
        tiff_impl::Chiudi c{tiff_impl::libreria()->TIFFOpen(QFile::encodeName(provvisorio).constData(), "w")};
        if (!c.t)
            return false;
        const int totale = static_cast<int>(pages.size());
        for (int i = 0; i < totale && riuscito; ++i)
            riuscito = tiff_impl::scriviPagina(c.t, pages.at(i), i, totale);
    }
    if (riuscito) {
        // QFile::rename does not overwrite, so the old file has to go first. It stays untouched
        // while the pages are being written.
        QFile::remove(destinazione);
        riuscito = QFile::rename(provvisorio, destinazione);
    }
    if (!riuscito)
        QFile::remove(provvisorio);
    return riuscito;
}

bool appendPages(const QString& path, const QList<QImage>& pages)
{
    QList<QImage> tutte;
    if (system::fileExists(path)) {
        const Document d(path);
        // An existing file without readable pages is refused, since writing on would replace it
        // with the new pages alone.
        if (d.pageCount() == 0)
            return false;
        for (int i = 1; i <= d.pageCount(); ++i) {
            const QImage p = d.page(i);
            if (p.isNull())
                return false;
            tutte << p;
        }
    }
    tutte << pages;
    return writeMultiPageTiff(path, tutte);
}

} // namespace velmo::imaging
