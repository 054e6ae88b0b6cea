/*
 * Builds a toolbar whose buttons are actions found by key or by position from 1. addButton creates
 * the action, lets the toolbar make its widget, watches that widget for tool tip events and
 * forwards the action's trigger as ButtonClick; buttons_ keeps the order of adding, which gives
 * the positions.
 */
#include "toolbar.h"

#include <QEvent>
#include <QToolButton>

namespace velmo::ui {

ToolbarButton::ToolbarButton(const QString& key, const QString& caption, QObject* parent)
    : QAction(caption, parent), key_(key)
{
    setObjectName(key);
}

void ToolbarButton::setToolTipText(const QString& text)
{
    // Kept apart because QAction::toolTip() answers the caption when the tip is empty, and
    // eventFilter needs to tell the two cases apart.
    toolTip_ = text;
    setToolTip(text);
}

Toolbar::Toolbar(const QString& name, QWidget* parent) : QToolBar(parent)
{
    setObjectName(name);
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Hidden (while no form is active, a modal one among them), it keeps its place: the
    // windows under it do not move up and back.
    QSizePolicy politica = sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    setSizePolicy(politica);
}

ToolbarButton* Toolbar::addButton(const QString& key, const QString& caption, const QIcon& icon,
                                  const QString& toolTip)
{
    auto* b = new ToolbarButton(key, caption, this);
    if (!icon.isNull())
        b->setIcon(icon);
    b->setToolTipText(toolTip);
    addAction(b);
    // The widget exists only once the action has been added, so the filter goes on after
    // addAction.
    if (QWidget* w = widgetForAction(b))
        w->installEventFilter(this);
    buttons_.push_back(b);
    b->index_ = buttonCount();
    connect(b, &QAction::triggered, this, [this, b] { emit ButtonClick(b); });
    return b;
}

bool Toolbar::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        if (auto* tb = qobject_cast<QToolButton*>(watched)) {
            auto* b = qobject_cast<ToolbarButton*>(tb->defaultAction());
            // Returning true ends the event here, so no caption appears as a tip.
            if (b && b->toolTipText().isEmpty())
                return true;
        }
    }
    return QToolBar::eventFilter(watched, e);
}

ToolbarButton* Toolbar::button(const QString& key) const
{
    for (ToolbarButton* b : buttons_)
        if (b->key().compare(key, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

ToolbarButton* Toolbar::button(int index) const
{
    return (index >= 1 && index <= buttonCount()) ? buttons_[static_cast<size_t>(index - 1)]
                                                  : nullptr;
}

} // namespace velmo::ui
