// The PDF reader on Qt Pdf, built as a module that documento.cpp opens on first use.

#include "platform/pdf/pdf.h"

#include <QPdfDocument>

namespace {

class LettoreQt final : public velmo::pdf::Lettore {
public:
    bool carica(const QString& file) override { return doc_.load(file) == QPdfDocument::Error::None; }
    void chiudi() override { doc_.close(); }
    int pagine() const override { return doc_.pageCount(); }
    QSizeF misuraPunti(int pagina) const override { return doc_.pagePointSize(pagina); }
    QImage disegna(int pagina, const QSize& misura) override { return doc_.render(pagina, misura); }

private:
    QPdfDocument doc_;
};

} // namespace

extern "C" Q_DECL_EXPORT velmo::pdf::Lettore* velmo_pdf_lettore()
{
    return new LettoreQt;
}
