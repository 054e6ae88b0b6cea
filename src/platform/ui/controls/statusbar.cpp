/*
 * Builds a status bar whose panels are found by key or by position from 1. addPanel registers each
 * panel in panels_, which both lookups and refreshClock read, and the first date or time panel
 * starts a one-second timer that rewrites such panels.
 */
#include "statusbar.h"

#include "platform/variant/vb.h"

namespace velmo::ui {

StatusPanel::StatusPanel(const QString& key, int style, QWidget* parent)
    : QLabel(parent), key_(key), style_(style)
{
    setObjectName(key);
    setTextFormat(Qt::PlainText);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setMargin(1);
}

StatusBar::StatusBar(const QString& name, QWidget* parent) : QStatusBar(parent)
{
    setObjectName(name);
    setSizeGripEnabled(true);
    clockTimer_.setInterval(1000);
    connect(&clockTimer_, &QTimer::timeout, this, &StatusBar::refreshClock);
}

StatusPanel* StatusBar::addPanel(const QString& key, int style, int minWidthTwips, bool spring)
{
    auto* p = new StatusPanel(key, style, this);
    p->setMinimumWidth(twipsToPixels(minWidthTwips));
    addPermanentWidget(p, spring ? 1 : 0);
    panels_.push_back(p);
    // Taken after push_back, so the first panel gets 1, matching panel(int).
    p->index_ = panelCount();
    if (style == Date || style == Time) {
        // Fills the panel at once instead of leaving it blank until the first tick; it must
        // already be in panels_, since refreshClock looks there.
        refreshClock();
        clockTimer_.start();
    }
    return p;
}

StatusPanel* StatusBar::panel(const QString& key) const
{
    for (StatusPanel* p : panels_)
        if (p->key().compare(key, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

StatusPanel* StatusBar::panel(int index) const
{
    return (index >= 1 && index <= panelCount()) ? panels_[static_cast<size_t>(index - 1)]
                                                 : nullptr;
}

void StatusBar::refreshClock()
{
    const QDateTime now = clock::now();
    for (StatusPanel* p : panels_) {
        if (p->style() == Date)
            p->setText(vb::dataGGMMAAAA(now));
        else if (p->style() == Time)
            p->setText(now.toString(QStringLiteral("HH:mm")));
    }
}

} // namespace velmo::ui
