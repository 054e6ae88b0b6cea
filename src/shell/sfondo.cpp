/*
 * Shows the background window behind the login and, while building it, prepares the program's
 * working folders. The constructor runs Form_Load, which creates the folders, looks for a picture
 * file and sizes the window; without a usable picture, painting falls back to a drawing made in
 * code. One instance at most is tracked, through a guarded pointer that mostraSfondo fills and
 * chiudiSfondo clears.
 */
#include "shell/sfondo.h"

#include "core/scrittori.h"
#include "platform/system/system.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace velmo::shell {

namespace sfondodetail {

// Creates a folder when missing; true when this call created it.
bool creaSeManca(const QString& cartella)
{
    // False covers both a folder that was already there and one that could not be made, so callers
    // prepare contents only in a folder that is really new.
    if (system::folderExists(cartella))
        return false;
    return system::makePath(cartella);
}

// A file holding one empty line, as the programs that read these files expect.
void fileConRigaVuota(const QString& file)
{
    // A file that cannot be written is passed over, so the remaining folders are still prepared.
    try {
        core::aggiungiRiga(file, QString());
    } catch (const std::exception&) {
    }
}

// The program's own picture, 800 x 600, drawn stretched over `area`.
const QSize MisuraDisegno(800, 600);

void disegna(QPainter& painter, const QRect& area)
{
    painter.save();
    painter.translate(area.topLeft());
    // Everything below is laid out in 800 x 600 units and stretched on each axis separately: an
    // area of 1600 x 900 scales by 2 across and 1.5 down, text included.
    painter.scale(qreal(area.width()) / MisuraDisegno.width(), qreal(area.height()) / MisuraDisegno.height());
    const QRect r(QPoint(0, 0), MisuraDisegno);
    QLinearGradient g(0, 0, 0, r.height());
    g.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
    g.setColorAt(1, QColor(0x6f, 0x8f, 0xaf));
    painter.fillRect(r, g);
    painter.setPen(QColor(255, 255, 255, 200));
    QFont f = painter.font();
    f.setPointSize(28);
    f.setBold(true);
    painter.setFont(f);
    painter.drawText(r, Qt::AlignCenter, QStringLiteral("Velmo\nProtocollo Informatico"));
    painter.restore();
}

QPointer<Sfondo>& istanza()
{
    static QPointer<Sfondo> s;
    return s;
}

} // namespace sfondodetail

void PreparaCartelle(const QString& cartellaProgramma)
{
    using namespace sfondodetail;
    const QString c = cartellaProgramma;
    creaSeManca(c + QStringLiteral("\\tempOle"));
    creaSeManca(c + QStringLiteral("\\temp"));
    // The subfolders are made only along with a new documenti folder; one deleted later is not put
    // back while documenti exists.
    if (creaSeManca(c + QStringLiteral("\\documenti"))) {
        creaSeManca(c + QStringLiteral("\\documenti\\appoimg"));
        creaSeManca(c + QStringLiteral("\\documenti\\Appoggio"));
        creaSeManca(c + QStringLiteral("\\documenti\\transitoIMG"));
    }
    // Tied to the creation of the folder, so later starts do not append another empty line.
    if (creaSeManca(c + QStringLiteral("\\StoricoEMail")))
        fileConRigaVuota(c + QStringLiteral("\\StoricoEMail\\StoricoEMail.txt"));
    if (creaSeManca(c + QStringLiteral("\\New"))) {
        fileConRigaVuota(c + QStringLiteral("\\New\\Scarico.txt"));
        fileConRigaVuota(c + QStringLiteral("\\Scarico.txt"));
    }
}

Sfondo::Sfondo(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Sfondo"));
    setWindowTitle(QStringLiteral("Velmo"));
    setAttribute(Qt::WA_DeleteOnClose);
    Form_Load();
}

void Sfondo::Form_Load()
{
    const QString cartella = system::programFolder();
    PreparaCartelle(cartella);
    const QString file = cartella + QStringLiteral("/Sfondo.jpg");
    if (system::fileExists(file))
        immagine_.load(percorso(file));
    // Without a picture of its own the window draws it straight at its size when painted:
    // no picture to fill and then scale before the login window appears.
    disegnata_ = immagine_.isNull();
    const QScreen* schermo = QGuiApplication::primaryScreen();
    const QRect area = schermo ? schermo->availableGeometry() : QRect(0, 0, 1024, 768);
    // Three quarters of the available screen, centred: 1920 x 1040 at the origin gives a window of
    // 1440 x 780 at (240, 130).
    resize(area.size() * 3 / 4);
    move(area.center() - rect().center());
}

// Builds the drawn picture on the first request and keeps it; a picture loaded from file is
// returned as it is. Painting does not need this call.
const QPixmap& Sfondo::immagine() const
{
    if (disegnata_ && immagine_.isNull()) {
        immagine_ = QPixmap(sfondodetail::MisuraDisegno);
        QPainter p(&immagine_);
        sfondodetail::disegna(p, immagine_.rect());
    }
    return immagine_;
}

void Sfondo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (disegnata_)
        sfondodetail::disegna(p, rect());
    else
        p.drawPixmap(rect(), immagine_);
}

Sfondo* sfondo()
{
    return sfondodetail::istanza();
}

void mostraSfondo()
{
    auto& s = sfondodetail::istanza();
    if (!s)
        s = new Sfondo();
    s->show();
}

void chiudiSfondo()
{
    auto& s = sfondodetail::istanza();
    if (s) {
        s->close();
        // WA_DeleteOnClose deletes the window later, from the event loop. Clearing the pointer now
        // makes a following mostraSfondo build a new window instead of reusing the closing one.
        s = nullptr;
    }
}

} // namespace velmo::shell
