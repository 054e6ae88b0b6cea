/*
 * Wraps a tab widget so that a change of page reports the page that was left, which previous_
 * remembers between changes.
 */
#include "tabbedframe.h"

#include "platform/variant/variant.h"

namespace velmo::ui {

TabbedFrame::TabbedFrame(const QString& name, QWidget* parent) : QTabWidget(parent)
{
    setObjectName(name);
    // Going from tab 0 to tab 2 emits Click(0); the first page added moves previous_ from -1 to 0
    // and emits nothing.
    connect(this, &QTabWidget::currentChanged, this, [this](int now) {
        const int before = previous_;
        previous_ = now;
        if (before >= 0 && now >= 0)
            emit Click(before);
    });
}

QWidget* TabbedFrame::addTab(const QString& caption)
{
    auto* page = new QWidget(this);
    page->setObjectName(objectName() + QStringLiteral("_tab") + QString::number(count()));
    QTabWidget::addTab(page, caption);
    if (previous_ < 0)
        previous_ = currentIndex();
    return page;
}

void TabbedFrame::setTab(int tab)
{
    if (tab < 0 || tab >= count())
        throw RuntimeError(380, QStringLiteral("Invalid property value"));
    setCurrentIndex(tab);
}

} // namespace velmo::ui
