#pragma once
// The base of every form: a QWidget shown as a child window of the main window's MDI
// area (MdiHost) or modally (showModal), with the original's life cycle and the toolbar
// contract.
//
//   class FrmEsempio : public velmo::ui::Form {
//       Q_OBJECT
//   public:
//       FrmEsempio();                                  // builds controls, connects handlers
//       void ELABORATBAR(const QString& key) override; // toolbar keys arrive here
//       QString FormChiamante;                         // public value set by a caller
//   protected:
//       void Form_Load() override;                     // first reads, key list
//       void Form_Activate() override;                 // status bar, focus
//   };
//
// Life cycle: construct -> load() (Form_Load, once) -> shown: each activation runs
// Form_Activate, each deactivation Form_Deactivate -> Unload() or the close button:
// Form_QueryUnload (may cancel), Form_Unload (may cancel), then the form is unloaded and
// no longer found by findForm. Every opening builds a fresh object: a modal form is
// released by its opener (a unique_ptr) after showModal returns; a child window is
// released by its host when it closes.
//
// Toolbar keys: setToolbarKeys("ESCI;NUOVO") keeps the form's key list; whenever the
// form is activated, or changes its list while active, the toolbar bridge (installed by
// the core services) shows and enables the buttons; deactivation and unload hide them.
// A form that never sets a key list takes no part in the toolbar.

#include "platform/ui/controls/control.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

namespace velmo::ui {

class Form;

// Why a form is being closed (the QueryUnload modes of the original).
enum class UnloadMode : int {
    ControlMenu = 0, // the operator closed the window
    Code = 1,        // Unload() from the program
    AppWindows = 2,  // the session is ending
    TaskManager = 3,
    MdiForm = 4,     // the main window is closing its child windows
};

// What the core services do with a form's toolbar keys; platform code cannot see core,
// so core installs one of these at start-up (and tests a recording one).
class ToolbarBridge {
public:
    virtual ~ToolbarBridge() = default;
    // The form became active: show the toolbar and enable the form's keys.
    virtual void formActivated(Form& form) = 0;
    // The form changed its key list (active or not: the bridge decides what to apply).
    virtual void formKeysChanged(Form& form) = 0;
    // The form stopped being active, or was unloaded: hide the toolbar.
    virtual void formDeactivated(Form& form) = 0;
};
// Not owned; nullptr removes it. Answers the previous bridge.
ToolbarBridge* setToolbarBridge(ToolbarBridge* bridge);
ToolbarBridge* toolbarBridge();

class Form : public QWidget, public WithTag<Form>, public KeyPreviewer {
    Q_OBJECT
public:
    // name becomes the objectName; the caption is the window title.
    explicit Form(const QString& name, QWidget* parent = nullptr);
    ~Form() override;

    // The toolbar contract: the main window passes the pressed button's key; a form with
    // its own button bar passes the upper-cased caption. The default ignores both.
    virtual void ELABORATBAR(const QString& key);
    virtual void ELABORABOTT(const QString& caption);

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // Runs Form_Load once; opening a form (makeForm, createForm, MdiHost, showModal)
    // does it for the caller.
    void load();
    bool isLoaded() const { return loaded_; }
    // Shows the form modally through the ui service and returns when it has closed.
    // The form that was active is deactivated meanwhile and activated again after.
    // Answers the service's result.
    int showModal();
    bool isModal() const { return modal_; }
    // Closes the form from the program (UnloadMode::Code); false when a handler cancelled.
    bool Unload();
    // Closes with a given mode (the main window closing its children uses MdiForm).
    bool unloadWith(UnloadMode mode);
    bool isUnloaded() const { return unloaded_; }
    bool isActive() const { return active_; }

    // The form's toolbar key list, ";"-separated as the forms write it.
    void setToolbarKeys(const QString& keys);
    QStringList toolbarKeys() const { return keys_; }
    QString toolbarKeysText() const { return keys_.join(QLatin1Char(';')); }
    bool publishesToolbarKeys() const { return publishes_; }

    // Form-level key handling before the controls (the original's KeyPreview).
    void setKeyPreview(bool on) { keyPreview_ = on; }
    bool keyPreviewEnabled() const override { return keyPreview_; }

    // A control of this form by objectName, for callers that do not know the form's class
    // (forms of later subsystems opened by name); nullptr when absent or of another kind.
    template <class T>
    T* control(const QString& name) const { return findChild<T*>(name); }
    // Public values declared with Q_PROPERTY(... MEMBER ...), set or read by name by
    // callers that do not know the form's class. Setting an undeclared name answers
    // false and changes nothing.
    bool setMember(const char* name, const QVariant& value);
    QVariant member(const char* name) const;

    // Activation and deactivation as the hosts call them (MdiHost, showModal); tests of
    // a form may call them to run the handlers.
    void activate();
    void deactivate();

signals:
    void activated();
    void deactivated();
    // Raised once, when the form has accepted to close.
    void unloaded();

protected:
    // The original's events; the defaults do nothing.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_QueryUnload(bool& cancel, UnloadMode mode) {}
    virtual void Form_Unload(bool& cancel) {}
    virtual void Form_KeyDown(int& keyCode, int shift) {}
    virtual void Form_KeyPress(int& keyAscii) {}

    void previewKeyDown(int& keyCode, int shift) override { Form_KeyDown(keyCode, shift); }
    void previewKeyPress(int& keyAscii) override { Form_KeyPress(keyAscii); }
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool runUnload(UnloadMode mode);

    QStringList keys_;
    bool publishes_ = false;
    bool loaded_ = false;
    bool active_ = false;
    bool unloaded_ = false;
    bool modal_ = false;
    bool keyPreview_ = false;
    UnloadMode pendingMode_ = UnloadMode::ControlMenu;
    bool closing_ = false;
};

// ---------------------------------------------------------------- opening forms

// Builds a fresh form of a known class and loads it.
template <class F, class... A>
std::unique_ptr<F> makeForm(A&&... args)
{
    auto f = std::make_unique<F>(std::forward<A>(args)...);
    f->load();
    return f;
}

using FormFactory = std::function<std::unique_ptr<Form>()>;

// Registers how to build a form by name (names compared without regard to case). Each
// subsystem registers its forms from one function that the program calls at start-up.
void registerForm(const QString& name, FormFactory factory);
bool isFormRegistered(const QString& name);
// Builds a fresh, loaded form by name. A name nobody registered shows
// "<name> non ancora disponibile" through the ui service and answers nullptr.
std::unique_ptr<Form> createForm(const QString& name);

// The live form with that name, or tag, compared in capitals (the most recently built
// when several are open); unloaded forms do not count. nullptr when none.
Form* findForm(const QString& name);
// Every live form, oldest first.
QList<Form*> liveForms();
// The form whose activation ran last and that has not been deactivated since.
Form* activeForm();

} // namespace velmo::ui
