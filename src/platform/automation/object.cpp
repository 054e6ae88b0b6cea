/*
 * Gives automation objects their common base: a table of named properties and the by-value form of
 * the call, which ends in the virtual call(). Reading or writing a name that was not declared
 * raises an error instead of creating it. FunctionObject supplies call() from a plain function.
 */
#include "object.h"

namespace velmo::automation {

namespace objectdetail {

QString propertyKey(const QString& name) { return name.toCaseFolded(); }

[[noreturn]] void notSupported(const QString& name)
{
    throw RuntimeError(errors::NotSupported,
        QStringLiteral("L'oggetto non supporta questa proprietà o metodo: ") + name);
}

} // namespace objectdetail

void raiseCannotCreate(const QString& progId, const QString& reason)
{
    throw RuntimeError(errors::CannotCreateObject,
        QStringLiteral("Impossibile creare l'oggetto %1: %2").arg(progId, reason), progId);
}

Object::Object() { declareProperty(QStringLiteral("Errore"), Variant(0)); }

Object::~Object() = default;

Variant Object::Elabora(const Variant& code, const Variant& params)
{
    // The copy is not const, so it can bind to the reference that call() takes; changes made to it
    // are dropped on return.
    Variant copy(params);
    return call(code, copy);
}

Variant Object::property(const QString& name)
{
    const auto it = properties_.find(objectdetail::propertyKey(name));
    if (it == properties_.end())
        objectdetail::notSupported(name);
    return it->second;
}

void Object::setProperty(const QString& name, const Variant& value)
{
    const auto it = properties_.find(objectdetail::propertyKey(name));
    if (it == properties_.end())
        objectdetail::notSupported(name);
    it->second = value;
}

void Object::declareProperty(const QString& name, const Variant& initial)
{
    // Declaring "ERRORE" resets "Errore", since both are stored under "errore".
    properties_[objectdetail::propertyKey(name)] = initial;
}

FunctionObject::FunctionObject(Handler handler) : handler_(std::move(handler)) {}

Variant FunctionObject::call(const Variant& code, Variant& params)
{
    // An empty handler answers a default Variant instead of throwing std::bad_function_call.
    return handler_ ? handler_(code, params) : Variant();
}

} // namespace velmo::automation
