#pragma once
// A small stand-in of the login form, registered as "PSWMask" only while no real login
// form is registered: the operator types code and password, which are checked against
// Tab_Operatori through the generic data server; OK completes the login. No password
// expiry, change, smart card or emergency login. It goes once the login form exists.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "shell/login.h"

namespace velmo::shell {

class LoginProvvisorio : public ui::Form, public LoginAvvio {
    Q_OBJECT

public:
    LoginProvvisorio();

    ui::Label* LblOperatore;
    ui::TextBox* txtOperatore;
    ui::Label* lblPassword;
    ui::TextBox* txtPassword;
    ui::CommandButton* cbuOk;
    ui::CommandButton* cbuEsci;

    void impostaModalitaAvvio(const QString& modalita) override { ModalitaAvvio = modalita; }
    void impostaOperatore(const QString& codice) override { txtOperatore->setText(codice); }
    void txtOperatore_LostFocus() override;
    void cbuOk_Click() override;

    // OK pressed by the operator: looks the operator up, checks the password, completes.
    void Accedi_Click();
    void cbuEsci_Click();

    QString ModalitaAvvio = QStringLiteral("0");

private:
    bool trovato_ = false;
};

// Registers the stand-in under "PSWMask" unless a login form is registered already.
void registraLoginProvvisorio();

} // namespace velmo::shell
