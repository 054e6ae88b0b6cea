#pragma once
// The child windows of a main window: forms shown in a QMdiArea, the active child, and
// the passing of toolbar keys to it. The main window owns one; tests build one over
// their own QMdiArea, so a form can be opened as a child window without the main window.
//
//   MdiHost host(&area);
//   host.openChild("FrmRubrica");          // or host.showChild(makeForm<FrmRubrica>())
//   host.toolbarKey("NUOVO");              // -> active child's ELABORATBAR("NUOVO")

#include "form.h"

#include <QObject>
#include <QMdiArea>
#include <QPointer>

class QMdiSubWindow;

namespace velmo::ui {

class MdiHost : public QObject {
    Q_OBJECT
public:
    explicit MdiHost(QMdiArea* area, QObject* parent = nullptr);
    ~MdiHost() override;

    QMdiArea* area() const { return area_; }
    // The host whose area holds the widget (a child window opening a sibling child
    // window), or nullptr.
    static MdiHost* of(const QWidget* w);

    // Shows a loaded form as a child window and makes it the active child (give it the
    // focus too when focus is true). The host owns it from now on and releases it when
    // it closes. Answers the form; nullptr when the form unloaded itself while loading.
    Form* showChild(std::unique_ptr<Form> form, bool focus = true);
    // The open child window of that name (compared in capitals), or nullptr.
    Form* child(const QString& name) const;
    // The menu's way to open a form: the open child of that name is shown again and
    // activated; otherwise a fresh one is built through the form registry (a name not
    // registered shows its message and answers nullptr).
    Form* openChild(const QString& name, bool focus = true);
    // Open child windows, in the order they were opened.
    QList<Form*> children() const;
    Form* activeChild() const { return current_; }
    void activateChild(Form* form);

    // The toolbar press: the active child's ELABORATBAR with the key. Nothing happens
    // without an active child; whatever the call raises is ignored (forms report their
    // own errors).
    void toolbarKey(const QString& key);

    // Unloads the active child until none is left; false when one refused to close.
    bool closeAll(UnloadMode mode = UnloadMode::Code);

    // The main window's work area on the screen, in global coordinates: the MDI area of
    // the first host shown (below the menu bar and the toolbar); the screen's available
    // area when no host is shown.
    static QRect mainArea();

private:
    void onSubWindowActivated(QMdiSubWindow* w);
    void onUnloaded(Form* form);
    void switchTo(Form* form);
    static Form* formOf(QMdiSubWindow* w);

    QPointer<QMdiArea> area_;
    QPointer<Form> current_;
    // Children in the order they were last activated, the most recent last.
    QList<QPointer<Form>> history_;
    // Set while a closing child's window goes away: the area then activates a window of
    // its own choosing, and the host picks the next child itself.
    bool closingChild_ = false;
};

// Places a window of its own (a modal form, a free window) over the main window before it
// is shown: a position given with move() is read from the corner of the main area, as the
// stored layouts give it over a main window that fills the screen; without one the window
// is centred over the active window. Then it is moved, and shrunk down to its minimum
// when larger, so that it lies inside the main area, title bar included.
void placeInMainArea(QWidget& window);

} // namespace velmo::ui
