#include "mdihost.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace velmo::ui {

namespace mdihost_detail {

QList<MdiHost*>& hosts()
{
    static QList<MdiHost*> h;
    return h;
}

// A rectangle kept inside an area: one that runs past an edge is moved back, and made
// shorter (down to its minimum) only when the whole area is not long enough; the same
// across.
QRect entro(QRect g, const QSize& minimo, const QRect& area)
{
    const auto adatta = [](int inizio, int lunghezza, int minimo, int da, int spazio) {
        inizio = std::max(inizio - da, 0);
        if (inizio + lunghezza > spazio)
            inizio = std::max(0, spazio - lunghezza);
        if (inizio + lunghezza > spazio)
            lunghezza = std::max(minimo, spazio - inizio);
        return std::pair{da + inizio, lunghezza};
    };
    const auto [y, h] = adatta(g.y(), g.height(), minimo.height(), area.y(), area.height());
    const auto [x, w] = adatta(g.x(), g.width(), minimo.width(), area.x(), area.width());
    g.setRect(x, y, w, h);
    return g;
}

// A window given a size of its own widened, as far as `larghezza` goes, to what its
// contents ask for (the columns of its lists), so that they do not scroll sideways.
void allarga(QWidget& w, int larghezza)
{
    const int voluta = std::min(w.sizeHint().width(), larghezza);
    if (voluta > w.width())
        w.resize(voluta, w.height());
}

// A child window kept inside the visible area: a window placed lower than the ones
// before it (the area cascades them) is moved up, and made shorter only when taller than
// the area; a window narrower than its contents ask is widened as far as the area goes.
void entroArea(QMdiSubWindow* sub, const QSize& area)
{
    if (area.isEmpty())
        return;
    allarga(*sub, area.width());
    const QSize minimo = sub->minimumSizeHint().expandedTo(sub->minimumSize());
    const QRect g = entro(sub->geometry(), minimo, QRect(QPoint(0, 0), area));
    if (g != sub->geometry())
        sub->setGeometry(g);
}

// The window's frame around its client area: the one the window manager gave when the
// window was shown, else a title bar of the style's height.
QMargins cornice(const QWidget& w)
{
    const QRect fuori = w.frameGeometry();
    const QRect dentro = w.geometry();
    if (fuori != dentro)
        return {dentro.left() - fuori.left(), dentro.top() - fuori.top(), fuori.right() - dentro.right(),
                fuori.bottom() - dentro.bottom()};
    return {0, w.style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0};
}

// Where a frame of that size goes centred over the active window (or the area).
QPoint centrata(const QWidget& w, const QSize& esterno, const QRect& area)
{
    QRect sopra = area;
    if (QWidget* attiva = QApplication::activeWindow(); attiva && attiva != &w && attiva->isVisible())
        sopra = attiva->frameGeometry();
    QRect r(QPoint(0, 0), esterno);
    r.moveCenter(sopra.center());
    return r.topLeft();
}

} // namespace mdihost_detail

MdiHost::MdiHost(QMdiArea* area, QObject* parent) : QObject(parent), area_(area)
{
    connect(area, &QMdiArea::subWindowActivated, this, &MdiHost::onSubWindowActivated);
    mdihost_detail::hosts().append(this);
}

MdiHost::~MdiHost()
{
    mdihost_detail::hosts().removeAll(this);
}

MdiHost* MdiHost::of(const QWidget* w)
{
    for (MdiHost* h : mdihost_detail::hosts())
        if (h->area_ && w && h->area_->isAncestorOf(w))
            return h;
    return nullptr;
}

Form* MdiHost::formOf(QMdiSubWindow* w)
{
    return w ? qobject_cast<Form*>(w->widget()) : nullptr;
}

Form* MdiHost::showChild(std::unique_ptr<Form> form, bool focus)
{
    if (!form || !area_)
        return nullptr;
    form->load();
    if (form->isUnloaded())
        return nullptr;
    Form* f = form.release();
    QMdiSubWindow* sub = area_->addSubWindow(f);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(f->caption());
    connect(f, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
    connect(f, &Form::unloaded, this, [this, f] { onUnloaded(f); });
    sub->show();
    mdihost_detail::entroArea(sub, area_->viewport()->size());
    // Once more when the window's layout has settled its size: after its first activation,
    // which may fill its lists and grids, and the layouts those changed.
    QMetaObject::invokeMethod(
        sub,
        [sub, area = area_] {
            if (!area)
                return;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            mdihost_detail::entroArea(sub, area->viewport()->size());
        },
        Qt::QueuedConnection);
    switchTo(f);
    area_->setActiveSubWindow(sub);
    if (focus)
        f->setFocus(Qt::OtherFocusReason);
    return f;
}

Form* MdiHost::child(const QString& name) const
{
    const QString key = name.trimmed().toUpper();
    for (Form* f : children())
        if (f->objectName().toUpper() == key)
            return f;
    return nullptr;
}

Form* MdiHost::openChild(const QString& name, bool focus)
{
    if (Form* open = child(name)) {
        activateChild(open);
        if (focus)
            open->setFocus(Qt::OtherFocusReason);
        return open;
    }
    std::unique_ptr<Form> f = createForm(name);
    if (!f)
        return nullptr;
    return showChild(std::move(f), focus);
}

QList<Form*> MdiHost::children() const
{
    QList<Form*> out;
    if (!area_)
        return out;
    for (QMdiSubWindow* w : area_->subWindowList(QMdiArea::CreationOrder))
        if (Form* f = formOf(w); f && !f->isUnloaded())
            out.append(f);
    return out;
}

void MdiHost::activateChild(Form* form)
{
    if (!form || form->isUnloaded() || !area_)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        if (sub->isMinimized())
            sub->showNormal();
        switchTo(form);
        area_->setActiveSubWindow(sub);
    }
}

void MdiHost::onSubWindowActivated(QMdiSubWindow* w)
{
    // A null window only means the main window lost the activation to another window
    // (a modal form, another program): the active child stays the same.
    if (closingChild_)
        return;
    Form* f = formOf(w);
    if (f && f != current_ && !f->isUnloaded())
        switchTo(f);
}

void MdiHost::switchTo(Form* form)
{
    if (current_ && current_ != form && !current_->isUnloaded())
        current_->deactivate();
    current_ = form;
    if (!form)
        return;
    history_.removeAll(form);
    history_.removeAll(nullptr);
    history_.append(form);
    form->activate();
}

void MdiHost::onUnloaded(Form* form)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (form == current_)
        current_ = nullptr;
    history_.removeAll(form);
    // Closing the window releases it; when the form was unloaded without its window
    // closing (a window never shown), close it now. Closing one that is already closing
    // does nothing.
    if (sub) {
        closingChild_ = true;
        sub->close();
        closingChild_ = false;
    }
    if (current_ || !area_)
        return;
    // The child used before the one that closed becomes the active one.
    for (auto it = history_.crbegin(); it != history_.crend(); ++it) {
        Form* next = it->data();
        if (next && !next->isUnloaded()) {
            activateChild(next);
            return;
        }
    }
}

void MdiHost::toolbarKey(const QString& key)
{
    Form* f = current_;
    if (!f || f->isUnloaded())
        return;
    try {
        f->ELABORATBAR(key);
    } catch (...) {
        // The form reports its own errors; the toolbar press ignores what escapes.
    }
}

QRect MdiHost::mainArea()
{
    for (MdiHost* h : mdihost_detail::hosts())
        if (h->area_ && h->area_->isVisible())
            return QRect(h->area_->mapToGlobal(QPoint(0, 0)), h->area_->size());
    if (QScreen* s = QApplication::primaryScreen())
        return s->availableGeometry();
    return {};
}

void placeInMainArea(QWidget& window)
{
    using namespace mdihost_detail;
    const QRect area = MdiHost::mainArea();
    // A window never shown has the toolkit's default size: take the one it asks for, as
    // far as the area goes (the toolkit's own adjustment stops at two thirds of the screen).
    if (!window.testAttribute(Qt::WA_Resized)) {
        window.adjustSize();
        if (!area.isEmpty() && window.sizeHint().isValid())
            window.resize(window.sizeHint().boundedTo(area.size()).expandedTo(window.size()));
    }
    if (area.isEmpty())
        return;
    // One given a size of its own still opens as wide as its contents ask.
    allarga(window, area.width());
    // The frame's rectangle: move() places the frame of a window.
    const QMargins m = cornice(window);
    const QSize esterno = window.size().grownBy(m);
    const QPoint angolo = window.testAttribute(Qt::WA_Moved) ? area.topLeft() + window.pos()
                                                             : centrata(window, esterno, area);
    const QSize minimo = window.minimumSizeHint().expandedTo(window.minimumSize()).grownBy(m);
    const QRect fuori = entro(QRect(angolo, esterno), minimo, area);
    if (fuori.size() != esterno)
        window.resize(fuori.size().shrunkBy(m));
    window.move(fuori.topLeft());
}

bool MdiHost::closeAll(UnloadMode mode)
{
    for (;;) {
        const QList<Form*> open = children();
        if (open.isEmpty())
            return true;
        Form* f = (current_ && !current_->isUnloaded()) ? current_.data() : open.last();
        if (!f->unloadWith(mode))
            return false;
    }
}

} // namespace velmo::ui
