#pragma once
// Automation objects: the servers Velmo reaches by program identifier. Every server
// answers one method, Elabora(code, params), and exposes the property "Errore"
// (0 when ready). Objects are shared like the original's reference-counted objects:
// dropping the last ObjectPtr releases the server (an out-of-process one ends).

#include "platform/variant/variant.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace velmo::automation {

// Error numbers raised by this layer (velmo::RuntimeError::number()). They are those
// the original platform gives, so handlers that print or test them keep working.
namespace errors {
// Creation failed: identifier not registered, program missing or not starting,
// no valid answer from the program, the server refused the object.
constexpr int CannotCreateObject = 429;
// A property (or method) the object does not have.
constexpr int NotSupported = 438;
// A failure inside the server that carried no number of its own.
constexpr int AutomationError = 440;
// The server ended (crashed) during the call, or answered something unreadable.
constexpr int CallFailed = -2147023170;       // 0x800706BE
// The server is gone: it ended or was stopped by an earlier failure.
constexpr int ServerUnavailable = -2147023174; // 0x800706BA
// The server did not answer within the call timeout; it has been stopped.
constexpr int Timeout = -2147023436;           // 0x800705B4
} // namespace errors

// Raises RuntimeError errors::CannotCreateObject: "Impossibile creare l'oggetto
// <progId>: <reason>", with progId as the source.
[[noreturn]] void raiseCannotCreate(const QString& progId, const QString& reason);

class Object {
public:
    // Every object starts with the property "Errore" = 0 (Long).
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The remote call. params goes by reference: the server may change it and the
    // caller sees the change. An error of the server arrives as velmo::RuntimeError
    // with the server's number; a crash or a hang as errors::CallFailed / Timeout.
    Variant Elabora(const Variant& code, Variant& params) { return call(code, params); }
    // The same with params by value (a temporary or a const array).
    Variant Elabora(const Variant& code, const Variant& params);

    // Properties by name, without regard to case ("errore" reads "Errore").
    // An unknown name raises RuntimeError errors::NotSupported.
    virtual Variant property(const QString& name);
    virtual void setProperty(const QString& name, const Variant& value);

    // The property "Errore" read as the client tests it after creation.
    Variant errore() { return property(QStringLiteral("Errore")); }

protected:
    // What Elabora does; params may be changed in place.
    virtual Variant call(const Variant& code, Variant& params) = 0;

    // Adds a property (or resets its value) readable and writable by name.
    void declareProperty(const QString& name, const Variant& initial = {});

private:
    std::map<QString, Variant> properties_; // key: case-folded name
};

using ObjectPtr = std::shared_ptr<Object>;

// An object whose Elabora runs a function: the quickest in-process stand-in or fake.
class FunctionObject : public Object {
public:
    using Handler = std::function<Variant(const Variant& code, Variant& params)>;
    explicit FunctionObject(Handler handler);

protected:
    Variant call(const Variant& code, Variant& params) override;

private:
    Handler handler_;
};

} // namespace velmo::automation
