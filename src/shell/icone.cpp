/*
 * Draws the toolbar pictures with vector strokes on a 24 by 24 grid. disegni maps each key to a
 * function that paints on that grid, some of them built from the shared shapes foglio, freccia,
 * fine and ordina; iconaTasto looks the key up and runs the function once per picture size. The
 * drawings leave pen and brush changed, so each one sets what it needs before its first stroke.
 */
#include "shell/icone.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>

namespace velmo::shell {

namespace iconedetail {

using Disegno = std::function<void(QPainter&)>;

const QColor Blu(0x1f, 0x4e, 0x8c);
const QColor Verde(0x2e, 0x7d, 0x32);
const QColor Rosso(0xc6, 0x28, 0x28);
const QColor Grigio(0x55, 0x55, 0x55);

QPen penna(const QColor& c, qreal w = 2.0)
{
    // The width counts in grid units and grows with the painter's scale: 2.0 gives 4 pixels in the
    // 48 pixel picture.
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void foglio(QPainter& p)
{
    p.setPen(penna(Grigio, 1.5));
    p.setBrush(Qt::white);
    QPainterPath f;
    // The outline cuts the corner from (15, 2) to (20, 7); the two lines drawn after it make the
    // folded flap.
    f.moveTo(5, 2);
    f.lineTo(15, 2);
    f.lineTo(20, 7);
    f.lineTo(20, 22);
    f.lineTo(5, 22);
    f.closeSubpath();
    p.drawPath(f);
    p.drawLine(QPointF(15, 2), QPointF(15, 7));
    p.drawLine(QPointF(15, 7), QPointF(20, 7));
}

void freccia(QPainter& p, bool destra, const QColor& c)
{
    // Leaves the painter without a pen and with brush c: a caller that draws lines afterwards must
    // set a pen again.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPolygonF t;
    if (destra)
        t << QPointF(7, 4) << QPointF(19, 12) << QPointF(7, 20);
    else
        t << QPointF(17, 4) << QPointF(5, 12) << QPointF(17, 20);
    p.drawPolygon(t);
}

void fine(QPainter& p, bool destra)
{
    p.setPen(penna(Blu, 3));
    const qreal x = destra ? 20 : 4;
    p.drawLine(QPointF(x, 4), QPointF(x, 20));
    // Unshifted, the tip would run into the bar: to the right it lies at x 19 against a bar at 20,
    // 3 wide. The shift brings it to 17, and save and restore keep that shift from whatever is
    // drawn next.
    p.save();
    p.translate(destra ? -2 : 2, 0);
    freccia(p, destra, Blu);
    p.restore();
}

void ordina(QPainter& p, bool crescente)
{
    p.setPen(penna(Blu, 2));
    for (int i = 0; i < 3; ++i) {
        // Ascending gives lengths 4, 7 and 10 from top to bottom, descending 10, 7 and 4, so the
        // arrow's head lies beside the shortest line both ways.
        const int l = crescente ? 4 + 3 * i : 10 - 3 * i;
        p.drawLine(QPointF(3, 6 + 6 * i), QPointF(3 + l, 6 + 6 * i));
    }
    p.setPen(penna(Verde, 2));
    p.drawLine(QPointF(18, 4), QPointF(18, 20));
    if (crescente) {
        p.drawLine(QPointF(18, 4), QPointF(14, 8));
        p.drawLine(QPointF(18, 4), QPointF(22, 8));
    } else {
        p.drawLine(QPointF(18, 20), QPointF(14, 16));
        p.drawLine(QPointF(18, 20), QPointF(22, 16));
    }
}

const std::map<QString, Disegno>& disegni()
{
    // Built at the first call and kept for the rest of the run, so the reference returned stays
    // valid. Keys match with case counting: "nuovo" finds nothing.
    static const std::map<QString, Disegno> d = {
        {"ESCI", [](QPainter& p) {
             p.setPen(penna(Grigio, 1.5));
             p.setBrush(QColor(0xd7, 0xcc, 0xc8));
             p.drawRect(QRectF(4, 3, 10, 18));
             freccia(p, true, Rosso);
         }},
        {"NUOVO", [](QPainter& p) {
             foglio(p);
             p.setPen(penna(Verde, 2.5));
             p.drawLine(QPointF(12.5, 10), QPointF(12.5, 18));
             p.drawLine(QPointF(8.5, 14), QPointF(16.5, 14));
         }},
        {"REGISTRA", [](QPainter& p) {
             p.setPen(penna(Blu, 1.5));
             p.setBrush(Blu);
             p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(7, 3, 10, 6));
             p.drawRect(QRectF(6, 13, 12, 8));
         }},
        {"AGGIORNA", [](QPainter& p) {
             p.setPen(penna(Verde, 2.5));
             p.setBrush(Qt::NoBrush);
             // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock: the
             // arc runs from 30 to 330 degrees and leaves a gap of 60 on the right, with the
             // arrowhead at its upper end.
             p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 300 * 16);
             p.setBrush(Verde);
             p.setPen(Qt::NoPen);
             p.drawPolygon(QPolygonF() << QPointF(15, 2) << QPointF(22, 6) << QPointF(15, 10));
         }},
        {"ANNULLA", [](QPainter& p) {
             p.setPen(penna(Rosso, 2.5));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(4, 4, 16, 16));
             p.drawLine(QPointF(7.5, 16.5), QPointF(16.5, 7.5));
         }},
        {"CANCELLA", [](QPainter& p) {
             p.setPen(penna(Rosso, 3));
             p.drawLine(QPointF(6, 6), QPointF(18, 18));
             p.drawLine(QPointF(18, 6), QPointF(6, 18));
         }},
        {"CERCA", [](QPainter& p) {
             p.setPen(penna(Blu, 2.5));
             p.setBrush(QColor(0xe3, 0xf2, 0xfd));
             p.drawEllipse(QRectF(3, 3, 12, 12));
             p.setPen(penna(Grigio, 3.5));
             p.drawLine(QPointF(13.5, 13.5), QPointF(20, 20));
         }},
        {"ORDINAC", [](QPainter& p) { ordina(p, true); }},
        {"ORDINAD", [](QPainter& p) { ordina(p, false); }},
        {"PRIMO", [](QPainter& p) { fine(p, false); }},
        {"ULTIMO", [](QPainter& p) { fine(p, true); }},
        {"FILTRA", [](QPainter& p) {
             p.setPen(penna(Grigio, 1.5));
             p.setBrush(QColor(0xff, 0xca, 0x28));
             p.drawPolygon(QPolygonF() << QPointF(3, 4) << QPointF(21, 4) << QPointF(14, 12)
                                       << QPointF(14, 20) << QPointF(10, 18) << QPointF(10, 12));
         }},
        {"STAMPA", [](QPainter& p) {
             p.setPen(penna(Grigio, 1.5));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(7, 3, 10, 7));
             p.setBrush(QColor(0x90, 0xa4, 0xae));
             p.drawRoundedRect(QRectF(3, 9, 18, 8), 2, 2);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(7, 14, 10, 7));
         }},
        {"PRECEDENTE", [](QPainter& p) { freccia(p, false, Blu); }},
        {"SUCCESSIVO", [](QPainter& p) { freccia(p, true, Blu); }},
        {"ETICHETTA", [](QPainter& p) {
             p.setPen(penna(Grigio, 1.5));
             p.setBrush(QColor(0xff, 0xf3, 0xe0));
             p.drawPolygon(QPolygonF() << QPointF(3, 6) << QPointF(16, 6) << QPointF(21, 12)
                                       << QPointF(16, 18) << QPointF(3, 18));
             p.setBrush(Grigio);
             p.drawEllipse(QRectF(14, 10.5, 3, 3));
             p.drawLine(QPointF(6, 10), QPointF(11, 10));
             p.drawLine(QPointF(6, 14), QPointF(11, 14));
         }},
    };
    return d;
}

} // namespace iconedetail

QIcon iconaTasto(const QString& tasto)
{
    const auto& d = iconedetail::disegni();
    const auto it = d.find(tasto);
    if (it == d.end())
        return {};
    QIcon icona;
    // Two sizes let Qt use the larger one for big or high-density buttons instead of enlarging the
    // small one.
    for (int lato : {24, 48}) {
        QPixmap pm(lato, lato);
        // A new pixmap's content is undefined; without this the background could show leftovers.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(lato / 24.0, lato / 24.0);
        it->second(p);
        // The painter must let go of the pixmap before the icon takes it.
        p.end();
        icona.addPixmap(pm);
    }
    return icona;
}

} // namespace velmo::shell
