/*
 * Puts text, rules and boxes on a printer from a position kept in twips, converted to device dots
 * at the moment of drawing. The first drawing, page change or closing starts the document through
 * pittore(), so the orientation has to be chosen before that. The font setters change what later
 * measurements answer, and with them the column and line steps. Text is checked against the page
 * height before it is drawn; lines and boxes go where they are told. Once fine() or interrompi()
 * has completed, the object starts no further document.
 */
#include "stampante.h"

#include "platform/variant/variant.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPen>
#include <QPrinter>
#include <QStringList>

namespace velmo::core {

namespace stampante_impl {

constexpr double TwipsPerPollice = 1440.0;
constexpr double TwipsPerPunto = 20.0;
constexpr double SpessoreLinea = 15.0; // twips

[[noreturn]] void erroreStampante()
{
    throw RuntimeError(482, QStringLiteral("Errore della stampante"));
}

std::function<std::unique_ptr<QPrinter>()>& fabbrica()
{
    static std::function<std::unique_ptr<QPrinter>()> f;
    return f;
}

} // namespace stampante_impl

StampanteTesto::StampanteTesto(QPrinter& stampante) : stampante_(stampante)
{
    // With full page off, the painter's origin is the corner of the printable area, which is where
    // x_ and y_ count from.
    stampante_.setFullPage(false);
    const QPageLayout layout = stampante_.pageLayout();
    stampante_.setPageMargins(layout.minimumMargins(), layout.units());
    carattere_.setStyleHint(QFont::TypeWriter);
    carattere_.setFixedPitch(true);
}

// A document left open is ended here as if finished, not aborted; dropping it takes a call to
// interrompi() first.
StampanteTesto::~StampanteTesto()
{
    if (pittore_.isActive())
        pittore_.end();
}

void StampanteTesto::impostaCarattere(const QString& nome, double punti, bool grassetto)
{
    carattere_.setFamily(nome);
    carattere_.setPointSizeF(punti);
    carattere_.setBold(grassetto);
}

void StampanteTesto::impostaDimensione(double punti)
{
    carattere_.setPointSizeF(punti);
}

void StampanteTesto::impostaGrassetto(bool grassetto)
{
    carattere_.setBold(grassetto);
}

void StampanteTesto::impostaOrientamento(int orientamento)
{
    if (pittore_.isActive())
        return;
    stampante_.setPageOrientation(orientamento == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
}

QPainter& StampanteTesto::pittore()
{
    if (!pittore_.isActive()) {
        // After the end begin() is not tried again, so late output raises 482 instead of opening a
        // second document.
        if (finito_ || !pittore_.begin(&stampante_))
            stampante_impl::erroreStampante();
    }
    return pittore_;
}

// At 600 dots per inch one dot is 1440 / 600 = 2.4 twips, so 1200 dots are 2880 twips.
double StampanteTesto::twips(double puntiDispositivo) const
{
    return puntiDispositivo * stampante_impl::TwipsPerPollice / stampante_.resolution();
}

double StampanteTesto::dispositivo(double valoreTwips) const
{
    return valoreTwips * stampante_.resolution() / stampante_impl::TwipsPerPollice;
}

double StampanteTesto::altezzaRiga() const
{
    return twips(QFontMetricsF(carattere_, &stampante_).lineSpacing());
}

double StampanteTesto::larghezzaColonna() const
{
    return twips(QFontMetricsF(carattere_, &stampante_).horizontalAdvance(QLatin1Char('0')));
}

void StampanteTesto::tab(int colonna)
{
    // With columns 120 twips wide, column 4 starts at 360: from x_ 400 the position moves back to
    // 360 on the same line, from 430 it goes to the next line.
    const double dove = (std::max(colonna, 1) - 1) * larghezzaColonna();
    // Half a column of tolerance: positions come from summed text advances.
    if (x_ > dove + larghezzaColonna() / 2)
        aCapo();
    x_ = dove;
}

void StampanteTesto::scrivi(const QString& testo)
{
    QString righe = testo;
    // The pair goes first, otherwise "\r\n" would become two breaks and leave an empty line.
    righe.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList pezzi = righe.split(QLatin1Char('\n'));
    for (qsizetype k = 0; k < pezzi.size(); ++k) {
        if (k > 0)
            aCapo();
        const QString& pezzo = pezzi.at(k);
        if (pezzo.isEmpty())
            continue;
        QPainter& p = pittore();
        // Tested for each non-empty piece, so trailing breaks alone open no page; y_ > 0 keeps a
        // font taller than the page from leaving a blank one.
        if (y_ > 0 && y_ + altezzaRiga() > altezzaStampabile())
            nuovaPagina();
        p.setFont(carattere_);
        const QFontMetricsF metriche(carattere_, &stampante_);
        // drawText takes the baseline, while y_ is the top of the line, hence the ascent.
        p.drawText(QPointF(dispositivo(x_), dispositivo(y_) + metriche.ascent()), pezzo);
        x_ += twips(metriche.horizontalAdvance(pezzo));
    }
}

void StampanteTesto::aCapo()
{
    y_ += altezzaRiga();
    x_ = 0;
}

void StampanteTesto::linea(double x1, double y1, double x2, double y2)
{
    QPainter& p = pittore();
    p.setPen(QPen(Qt::black, dispositivo(stampante_impl::SpessoreLinea)));
    p.drawLine(QPointF(dispositivo(x1), dispositivo(y1)), QPointF(dispositivo(x2), dispositivo(y2)));
    x_ = x2;
    y_ = y2;
}

void StampanteTesto::riquadro(double x1, double y1, double x2, double y2)
{
    QPainter& p = pittore();
    p.setPen(QPen(Qt::black, dispositivo(stampante_impl::SpessoreLinea)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(QPointF(dispositivo(x1), dispositivo(y1)), QPointF(dispositivo(x2), dispositivo(y2))));
    x_ = x2;
    y_ = y2;
}

void StampanteTesto::nuovaPagina()
{
    pittore();
    if (!stampante_.newPage())
        stampante_impl::erroreStampante();
    ++pagina_;
    x_ = 0;
    y_ = 0;
}

void StampanteTesto::fine()
{
    // Starts the document if nothing was drawn, so an empty listing can be ended too.
    pittore();
    if (!pittore_.end())
        stampante_impl::erroreStampante();
    finito_ = true;
}

void StampanteTesto::interrompi()
{
    if (pittore_.isActive()) {
        // The abort has to precede end(), which would otherwise close the job normally.
        stampante_.abort();
        pittore_.end();
    }
    finito_ = true;
}

double StampanteTesto::lunghezzaPagina() const
{
    return stampante_.pageLayout().fullRect(QPageLayout::Point).height() * stampante_impl::TwipsPerPunto;
}

double StampanteTesto::altezzaStampabile() const
{
    return twips(stampante_.pageRect(QPrinter::DevicePixel).height());
}

double StampanteTesto::larghezzaStampabile() const
{
    return twips(stampante_.pageRect(QPrinter::DevicePixel).width());
}

std::unique_ptr<QPrinter> stampanteListati()
{
    if (stampante_impl::fabbrica())
        return stampante_impl::fabbrica()();
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

void impostaStampanteListati(std::function<std::unique_ptr<QPrinter>()> fabbrica)
{
    stampante_impl::fabbrica() = std::move(fabbrica);
}

} // namespace velmo::core
