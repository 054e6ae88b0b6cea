#pragma once
// The tabbed frame: pages with captions; each page is a container for the controls of
// its tab. Tabs count from 0.
//
//   SSTab1 = new TabbedFrame("SSTab1", this);
//   QWidget* carico = SSTab1->addTab("Documenti in Carico");
//   SSTab1->setTab(1);

#include "control.h"

#include <QTabWidget>

namespace velmo::ui {

class TabbedFrame : public QTabWidget, public WithTag<TabbedFrame> {
    Q_OBJECT
public:
    explicit TabbedFrame(const QString& name, QWidget* parent = nullptr);

    // Adds a page with its caption and answers it (owned by the frame).
    QWidget* addTab(const QString& caption);
    QWidget* page(int tab) const { return widget(tab); }
    int tabs() const { return count(); }
    int tab() const { return currentIndex(); }
    void setTab(int tab);
    QString tabCaption(int tab) const { return tabText(tab); }
    void setTabCaption(int tab, const QString& caption) { setTabText(tab, caption); }

signals:
    // The shown tab changed; the argument is the tab shown before.
    void Click(int previousTab);

private:
    int previous_ = -1;
};

} // namespace velmo::ui
