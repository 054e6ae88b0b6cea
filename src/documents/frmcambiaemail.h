#pragma once
// "FrmCambiaEmail" ("Cambio Indirizzo Email"): the logged-in operator's sender address,
// mailbox user name and mailbox password, written into the operator's row of
// Tab_Operatori (the password enciphered) and into the session at once.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::documents {

inline const QString NomeFrmCambiaEmail = QStringLiteral("FrmCambiaEmail");

namespace cambiaemail {
inline const QString MsgIndirizzoVuoto = QStringLiteral("inserire l'indirizzo di posta elettronica");
inline const QString MsgIndirizzoErrato = QStringLiteral("specificare un indirizzo di posta elettronica corretto");
inline const QString MsgFatto = QStringLiteral("Aggiornamento effettuato con successo");
inline const QString MsgErrore = QStringLiteral(
    "Contattare esperto della Procedura. Si è verificato un errore nell'aggiornamento dell'indirizzo E-mail "
    "dell'operatore.");
} // namespace cambiaemail

class FrmCambiaEmail : public ui::Form {
    Q_OBJECT

public:
    FrmCambiaEmail();

    ui::TextBox* Text1;
    ui::TextBox* Text2;
    ui::TextBox* UsernameTxt;
    ui::TextBox* Text3;
    ui::CommandButton* Command2;
    ui::CommandButton* Command3;

    void Command2_Click();
    void Command3_Click();

protected:
    void Form_Activate() override;

private:
    bool attivata_ = false;
};

} // namespace velmo::documents
