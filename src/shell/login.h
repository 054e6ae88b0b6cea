#pragma once
// What the start-up needs of the login form "PSWMask". The start-up creates the form
// through the form registry by that name, so the login form only has to derive from this
// interface (besides its form base) and register itself under "PSWMask".

#include <QString>

namespace velmo::shell {

// Registered name of the login form.
inline const QString NomeFormLogin = QStringLiteral("PSWMask");

class LoginAvvio {
public:
    virtual ~LoginAvvio() = default;

    // ModalitaAvvio: "0" shown by the start-up, "1" driven from the command line (the
    // form is never shown and its lookup moves no focus).
    virtual void impostaModalitaAvvio(const QString& modalita) = 0;
    // The text of the operator-code box txtOperatore.
    virtual void impostaOperatore(const QString& codice) = 0;
    // The operator lookup: fills gOperatore and gSessione, or shows why it cannot.
    virtual void txtOperatore_LostFocus() = 0;
    // Completes the login: applies the operator's rights, closes the login and the
    // background and shows the main window.
    virtual void cbuOk_Click() = 0;
};

} // namespace velmo::shell
