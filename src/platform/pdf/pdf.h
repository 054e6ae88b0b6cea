#pragma once
// PDF files read and drawn page by page. The reader lives in a module of its own
// (modulopdf.cpp, Qt Pdf), opened the first time a PDF is loaded, so the program starts
// without Qt Pdf; a missing module reads as a file that is no readable PDF.

#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>

namespace velmo::pdf {

// What the module implements.
class Lettore {
public:
    virtual ~Lettore() = default;
    virtual bool carica(const QString& file) = 0;
    virtual void chiudi() = 0;
    virtual int pagine() const = 0;
    virtual QSizeF misuraPunti(int pagina) const = 0;
    virtual QImage disegna(int pagina, const QSize& misura) = 0;
};

class Documento {
public:
    Documento();
    ~Documento();
    Documento(const Documento&) = delete;
    Documento& operator=(const Documento&) = delete;

    // False when the file is no readable PDF (or PDFs cannot be read here).
    bool load(const QString& file);
    void close();
    int pageCount() const;
    // A page's size in points (1/72 inch); empty outside the pages.
    QSizeF pagePointSize(int page) const;
    // The page drawn at that size; transparent where the page has no paint.
    QImage render(int page, const QSize& size);

private:
    std::unique_ptr<Lettore> lettore_;
};

} // namespace velmo::pdf
