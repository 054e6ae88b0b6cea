#pragma once
// The password change "NewPwd" ("Nuova Password"): an operator allowed to manage his own
// password (gOperatore.FlagPassword "S") types a new one twice; it is stored as a hash
// in TAB_Operatori through the generic data server, with the date of the change. The
// login opens it modally and releases it when it closes.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

#include <cstdint>

namespace velmo::shell {

inline const QString MsgNonAbilitatoCambio = QStringLiteral("Operatore Non Abilitato al cambio Password !!!");
inline const QString MsgTentativiNuovaEsauriti = QStringLiteral("Numero di tentativi nuova Password esaurito ");
inline const QString MsgNuovaNonCorretta = QStringLiteral("Nuova Password non corretta ");
inline const QString MsgAlmenoOtto = QStringLiteral("la Password deve essere composta da almeno 8 caratteri ");
inline const QString MsgUgualeAttuale =
    QStringLiteral("La nuova Password non può essere uguale a quella attualmente in uso.");
inline const QString MsgConfermaErrata = QStringLiteral("Password di conferma errata ");
inline const QString MsgErroreVariazione = QStringLiteral("ATTENZIONE ! Errore in Variazione Password Operatore ");

// OK presses the form accepts; the next one closes it unchecked.
constexpr int16_t MassimoTentativiNuovaPassword = 4;
// Shortest password stored.
constexpr int LunghezzaMinimaPassword = 8;

class NewPwd : public ui::Form {
    Q_OBJECT

public:
    NewPwd();

    ui::Label* lblNewPwd;
    ui::TextBox* txtNewPwd;
    ui::Label* lblConfPwd;
    ui::TextBox* txtConfPwd;
    ui::CommandButton* cbuOk;
    ui::CommandButton* cbuEsci;

    // The text still held by the login's password box, set by the login before showing.
    QString PasswordInUso;

    void txtNewPwd_KeyPress(int& keyAscii);
    void txtConfPwd_KeyPress(int& keyAscii);
    void cbuOk_Click();
    void cbuEsci_Click();

    int16_t pressioni() const { return pressioni_; }
    // True once the new password has been stored.
    bool cambiata() const { return cambiata_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;

private:
    int16_t pressioni_ = 0;
    bool cambiata_ = false;
};

} // namespace velmo::shell
