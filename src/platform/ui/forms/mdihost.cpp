#include "mdihost.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <utility>

namespace velmo::ui {

namespace mdihost_detail {

QList<MdiHost*>& hosts()
{
    static QList<MdiHost*> h;
    return h;
}

// A child window kept inside the visible area: a window placed lower than the ones
// before it (the area cascades them) is made shorter, down to its minimum, then moved up;
// the same across.
void entroArea(QMdiSubWindow* sub, const QSize& area)
{
    if (area.isEmpty())
        return;
    QRect g = sub->geometry();
    const QSize minimo = sub->minimumSizeHint().expandedTo(sub->minimumSize());
    const auto adatta = [](int inizio, int lunghezza, int minimo, int spazio) {
        if (inizio < 0)
            inizio = 0;
        if (inizio + lunghezza > spazio)
            lunghezza = std::max(minimo, spazio - inizio);
        if (inizio + lunghezza > spazio)
            inizio = std::max(0, spazio - lunghezza);
        return std::pair{inizio, std::min(lunghezza, std::max(minimo, spazio))};
    };
    const auto [y, h] = adatta(g.y(), g.height(), minimo.height(), area.height());
    const auto [x, w] = adatta(g.x(), g.width(), minimo.width(), area.width());
    g.setRect(x, y, w, h);
    if (g != sub->geometry())
        sub->setGeometry(g);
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
