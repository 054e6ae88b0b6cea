#pragma once
// The toolbar: buttons addressed by key (compared without regard to case) or position
// from 1, each with a caption, an icon, a tool tip and a tag. A press raises ButtonClick
// with the button; the main window passes its key to the active form. A hidden toolbar
// keeps its space in the window.
//
//   ToolbarButton* b = TbarMdi->addButton("NUOVO", "Nuovo", icon);
//   b->setTag("FILTRO");                 // only callers passing that filter enable it
//   connect(TbarMdi, &Toolbar::ButtonClick, this, &MDIMenu::TbarMdi_ButtonClick);

#include "control.h"

#include <QAction>
#include <QToolBar>

#include <vector>

namespace velmo::ui {

class ToolbarButton : public QAction {
    Q_OBJECT
public:
    ToolbarButton(const QString& key, const QString& caption, QObject* parent);

    QString key() const { return key_; }
    QString tag() const { return ui::tag(this); }
    void setTag(const QString& value) { ui::setTag(this, value); }
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    // The tool tip as set ("" shows none, where the toolkit would show the caption).
    QString toolTipText() const { return toolTip_; }
    void setToolTipText(const QString& text);
    int index() const { return index_; }

private:
    friend class Toolbar;
    QString key_;
    QString toolTip_;
    int index_ = 0;
};

class Toolbar : public QToolBar, public WithTag<Toolbar> {
    Q_OBJECT
public:
    explicit Toolbar(const QString& name, QWidget* parent = nullptr);

    ToolbarButton* addButton(const QString& key, const QString& caption = {},
                             const QIcon& icon = {}, const QString& toolTip = {});
    int buttonCount() const { return static_cast<int>(buttons_.size()); }
    // nullptr when no button has that key or position.
    ToolbarButton* button(const QString& key) const;
    ToolbarButton* button(int index) const;
    const std::vector<ToolbarButton*>& buttons() const { return buttons_; }

signals:
    void ButtonClick(velmo::ui::ToolbarButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::vector<ToolbarButton*> buttons_;
};

} // namespace velmo::ui
