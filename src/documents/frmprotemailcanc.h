#pragma once
// "frmProtEmailCanc" ("Cancella Protocollo Email Provvissorio"): the reason of the
// cancellation of the message shown in the e-mail desk, opened beside the desk; "OK"
// marks the provisional row cancelled ("C") and refreshes the desk.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::documents {

inline const QString NomeFrmProtEmailCanc = QStringLiteral("frmProtEmailCanc");

namespace protemailcanc {
inline const QString MsgMotivo = QStringLiteral("ATTENZIONE ! Inserire una motivazione valida e significativa ");
} // namespace protemailcanc

class FrmProtEmail;

class FrmProtEmailCanc : public ui::Form {
    Q_OBJECT

public:
    FrmProtEmailCanc();

    ui::Label* lblMotivo;
    ui::TextBox* Txtmotivo;
    ui::CommandButton* cbok;
    ui::CommandButton* cbannulla;

    void cbok_Click();
    void cbannulla_Click();

protected:
    void Form_Unload(bool& cancel) override;

private:
    static FrmProtEmail* desk();
};

} // namespace velmo::documents
