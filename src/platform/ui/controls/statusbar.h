#pragma once
// The status bar with panels addressed by key ("messaggio", "stato", ...) or by position
// from 1. Date and time panels are kept up to date by the bar itself.
//
//   MdiStatusBar->addPanel("messaggio", StatusBar::Text, 6000, true);
//   MdiStatusBar->addPanel("stato", StatusBar::Text, 1500);
//   MdiStatusBar->addPanel("data", StatusBar::Date);
//   MdiStatusBar->panel("stato")->setText("Pronto");

#include "control.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include <vector>

namespace velmo::ui {

class StatusPanel : public QLabel {
    Q_OBJECT
public:
    StatusPanel(const QString& key, int style, QWidget* parent);
    QString key() const { return key_; }
    int style() const { return style_; }
    int index() const { return index_; }

private:
    friend class StatusBar;
    QString key_;
    int style_;
    int index_ = 0;
};

class StatusBar : public QStatusBar, public WithTag<StatusBar> {
    Q_OBJECT
public:
    enum Style { Text = 0, Date = 6, Time = 5 };

    explicit StatusBar(const QString& name, QWidget* parent = nullptr);

    // Adds a panel at the right of the others; a spring panel takes the free width.
    StatusPanel* addPanel(const QString& key, int style = Text, int minWidthTwips = 1440,
                          bool spring = false);
    int panelCount() const { return static_cast<int>(panels_.size()); }
    // nullptr when there is no such panel; keys are compared without regard to case.
    StatusPanel* panel(const QString& key) const;
    StatusPanel* panel(int index) const;
    // Rewrites the date and time panels from the program clock.
    void refreshClock();

private:
    std::vector<StatusPanel*> panels_;
    QTimer clockTimer_;
};

} // namespace velmo::ui
