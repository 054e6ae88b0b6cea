/*
 * Hands page calls to a reader made by a separate module, which is looked up at the first load;
 * until a load has made the reader, the other calls answer with no pages, an empty size or a null
 * image.
 */
#include "platform/pdf/pdf.h"

#include "platform/system/libreria.h"

#include <QFile>

namespace velmo::pdf {

namespace {

using NuovoLettore = Lettore* (*)();

NuovoLettore fabbrica()
{
    // The lookup runs once per process and its result is kept, a failure too, so later loads do
    // not try the module again.
    static const NuovoLettore f = [] {
        static system::Libreria modulo(QFile::encodeName(system::percorsoModulo(QStringLiteral("velmo_pdf"))).constData());
        NuovoLettore nuovo = nullptr;
        modulo.risolvi(nuovo, "velmo_pdf_lettore");
        return modulo.pronta() ? nuovo : nullptr;
    }();
    return f;
}

} // namespace

Documento::Documento() = default;
Documento::~Documento() = default;

bool Documento::load(const QString& file)
{
    if (!lettore_) {
        const NuovoLettore nuovo = fabbrica();
        if (!nuovo)
            return false;
        lettore_.reset(nuovo());
    }
    return lettore_->carica(file);
}

void Documento::close()
{
    if (lettore_)
        lettore_->chiudi();
}

int Documento::pageCount() const
{
    return lettore_ ? lettore_->pagine() : 0;
}

QSizeF Documento::pagePointSize(int page) const
{
    return lettore_ ? lettore_->misuraPunti(page) : QSizeF();
}

QImage Documento::render(int page, const QSize& size)
{
    return lettore_ ? lettore_->disegna(page, size) : QImage();
}

} // namespace velmo::pdf
