/*
 * Takes forms through loading, activation, modal display and unloading, and builds or finds them
 * by name. Function-local statics hold the shared state: the toolbar bridge, the active form, the
 * list of constructed forms and the factories. Activating a form first deactivates the one before
 * it, then loads the new one if needed, tells the bridge and runs the handlers. Unloading goes
 * through the close event when the window is visible and straight to runUnload otherwise, so both
 * ways ask the same two handlers. An unloaded form stays listed until its destructor runs, so the
 * lookups skip it.
 */
#include "form.h"

#include "platform/ui/forms/mdihost.h"
#include "platform/ui/service.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMetaProperty>

#include <map>

namespace velmo::ui {

namespace form_detail {

ToolbarBridge*& bridge()
{
    static ToolbarBridge* b = nullptr;
    return b;
}

// A QPointer, so a form destroyed while still active reads as null here instead of dangling.
QPointer<Form>& active()
{
    static QPointer<Form> f;
    return f;
}

QList<Form*>& live()
{
    static QList<Form*> forms;
    return forms;
}

std::map<QString, FormFactory>& factories()
{
    static std::map<QString, FormFactory> m;
    return m;
}

// Registration and lookup both pass through this, so " frmRubrica" and "FRMRUBRICA" reach the same
// factory.
QString nameKey(const QString& name)
{
    return name.trimmed().toUpper();
}

} // namespace form_detail

ToolbarBridge* setToolbarBridge(ToolbarBridge* bridge)
{
    ToolbarBridge* old = form_detail::bridge();
    form_detail::bridge() = bridge;
    return old;
}

ToolbarBridge* toolbarBridge()
{
    return form_detail::bridge();
}

// ---------------------------------------------------------------- Form

Form::Form(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    form_detail::live().append(this);
}

Form::~Form()
{
    form_detail::live().removeAll(this);
}

void Form::ELABORATBAR(const QString&) {}

void Form::ELABORABOTT(const QString&) {}

void Form::load()
{
    if (loaded_)
        return;
    // Set before the handler runs, so that a load() reached from inside Form_Load returns at once.
    loaded_ = true;
    Form_Load();
}

void Form::setToolbarKeys(const QString& keys)
{
    keys_ = keys.split(QLatin1Char(';'));
    // Stays true from here on, even for an empty list; without it the form's activation and
    // unloading do not reach the bridge.
    publishes_ = true;
    if (ToolbarBridge* b = form_detail::bridge())
        b->formKeysChanged(*this);
}

void Form::activate()
{
    if (unloaded_ || active_)
        return;
    Form* previous = form_detail::active();
    if (previous && previous != this)
        previous->deactivate();
    load();
    // Form_Load may have unloaded the form, which must not then become the active one.
    if (unloaded_)
        return;
    active_ = true;
    form_detail::active() = this;
    if (publishes_)
        if (ToolbarBridge* b = form_detail::bridge())
            b->formActivated(*this);
    Form_Activate();
    emit activated();
}

void Form::deactivate()
{
    if (!active_)
        return;
    active_ = false;
    if (form_detail::active() == this)
        form_detail::active() = nullptr;
    if (publishes_)
        if (ToolbarBridge* b = form_detail::bridge())
            b->formDeactivated(*this);
    Form_Deactivate();
    emit deactivated();
}

int Form::showModal()
{
    load();
    if (unloaded_)
        return 0;
    // Held in a QPointer because the earlier form may be destroyed while this one is displayed.
    QPointer<Form> previous = form_detail::active();
    if (previous == this)
        previous = nullptr;
    modal_ = true;
    activate();
    int result = 0;
    if (!unloaded_) {
        // Made a window before it is placed: placeInMainArea moves it in screen coordinates, which
        // a child widget would read relative to its parent.
        if (!isWindow())
            setWindowFlag(Qt::Window, true);
        placeInMainArea(*this);
        result = service().showModal(*this);
    }
    // Closed without unloading (hidden, or a close that a handler refused while the
    // display ended anyway): it is no longer the active form.
    deactivate();
    modal_ = false;
    if (previous && !previous->isUnloaded())
        previous->activate();
    return result;
}

bool Form::Unload()
{
    return unloadWith(UnloadMode::Code);
}

bool Form::unloadWith(UnloadMode mode)
{
    if (unloaded_)
        return true;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QWidget* window = sub ? static_cast<QWidget*>(sub) : this;
    if (!window->isVisible())
        return runUnload(mode);
    // A close event carries no mode, so it is left here for closeEvent; closing_ tells this close
    // from the operator's, which counts as ControlMenu.
    pendingMode_ = mode;
    closing_ = true;
    window->close();
    closing_ = false;
    return unloaded_;
}

bool Form::runUnload(UnloadMode mode)
{
    if (unloaded_)
        return true;
    bool cancel = false;
    // Form_Unload is asked only if this handler did not cancel, and the flags below change only
    // after both have agreed.
    Form_QueryUnload(cancel, mode);
    if (cancel)
        return false;
    Form_Unload(cancel);
    if (cancel)
        return false;
    unloaded_ = true;
    const bool wasActive = active_;
    active_ = false;
    if (form_detail::active() == this)
        form_detail::active() = nullptr;
    if (wasActive && publishes_)
        if (ToolbarBridge* b = form_detail::bridge())
            b->formDeactivated(*this);
    emit unloaded();
    return true;
}

void Form::closeEvent(QCloseEvent* e)
{
    const UnloadMode mode = closing_ ? pendingMode_ : UnloadMode::ControlMenu;
    if (!runUnload(mode)) {
        e->ignore();
        return;
    }
    e->accept();
}

void Form::keyPressEvent(QKeyEvent* e)
{
    // Keys reach the form itself only when no control has the focus.
    if (keyPreview_) {
        int code = keyCode(*e);
        bool swallowed = false;
        if (code != 0) {
            // The code goes by reference: a handler that sets it to 0 swallows the key, and
            // Form_KeyPress is then skipped.
            Form_KeyDown(code, shiftState(*e));
            swallowed = code == 0;
        }
        int ascii = keyAscii(*e);
        if (!swallowed && ascii != 0)
            Form_KeyPress(ascii);
    }
    QWidget::keyPressEvent(e);
}

bool Form::setMember(const char* name, const QVariant& value)
{
    // Looked up in the meta-object because setProperty would add a dynamic property under an
    // undeclared name.
    const int i = metaObject()->indexOfProperty(name);
    if (i < 0)
        return false;
    return metaObject()->property(i).write(this, value);
}

QVariant Form::member(const char* name) const
{
    const int i = metaObject()->indexOfProperty(name);
    return i < 0 ? QVariant() : metaObject()->property(i).read(this);
}

// ---------------------------------------------------------------- registry

void registerForm(const QString& name, FormFactory factory)
{
    form_detail::factories()[form_detail::nameKey(name)] = std::move(factory);
}

bool isFormRegistered(const QString& name)
{
    return form_detail::factories().count(form_detail::nameKey(name)) != 0;
}

std::unique_ptr<Form> createForm(const QString& name)
{
    const auto it = form_detail::factories().find(form_detail::nameKey(name));
    std::unique_ptr<Form> f;
    if (it != form_detail::factories().end() && it->second)
        f = it->second();
    if (!f) {
        msgBox(QStringLiteral("%1 non ancora disponibile").arg(name.trimmed()), Buttons::Ok,
               Icon::Information);
        return nullptr;
    }
    // Form_Load may unload the form, which is returned even so; callers check isUnloaded(), as
    // showChild does.
    f->load();
    return f;
}

Form* findForm(const QString& name)
{
    const QString key = form_detail::nameKey(name);
    const QList<Form*>& forms = form_detail::live();
    // Walked from the end, where the newest forms are.
    for (auto it = forms.crbegin(); it != forms.crend(); ++it)
        if (!(*it)->isUnloaded() && (*it)->objectName().toUpper() == key)
            return *it;
    return nullptr;
}

QList<Form*> liveForms()
{
    QList<Form*> out;
    for (Form* f : form_detail::live())
        if (!f->isUnloaded())
            out.append(f);
    return out;
}

Form* activeForm()
{
    return form_detail::active();
}

} // namespace velmo::ui
