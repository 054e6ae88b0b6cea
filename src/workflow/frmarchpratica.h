#pragma once
// "Archiviazione Pratica": from the registration form, the registration shown becomes the
// closing note of a practice chosen from the practices assigned for competence within the
// operator's reach that are still open, or typed. A registration that already closes a
// practice opens on that closing, to correct it (code 304 carries the closing replaced).

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

namespace velmo::workflow {

inline const QString NomeFrmArchPratica = QStringLiteral("frmArchPratica");

class FrmArchPratica : public ui::Form {
    Q_OBJECT

public:
    FrmArchPratica();
    ~FrmArchPratica() override;

    ui::TextBox* TxtAPChiusura = nullptr;
    ui::TextBox* TxtNPChiusura = nullptr;
    ui::TextBox* TxtDChiusura = nullptr;
    ui::TextBox* TxtTArch = nullptr;
    ui::TextBox* TxtAArch = nullptr;
    ui::TextBox* TxtNArch = nullptr;
    ui::TextBox* TxtDataChiusura = nullptr;
    ui::TextArea* TxtMotivo = nullptr;
    ui::ListView* LwProtocolli = nullptr;
    ui::CommandButton* cbok = nullptr;
    ui::CommandButton* cbannulla = nullptr;

    void LwProtocolli_DblClick();
    void cbok_Click();
    void cbannulla_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
};

} // namespace velmo::workflow
