#pragma once
// "FrmCambiaDip" ("Cambio Dipartimento ed Ufficio di lavoro"): the logged-in operator
// switches the running session to one of its enabled department and office pairs. Only
// the session's area, department and office change; nothing is stored.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::operators {

inline const QString NomeFrmCambiaDip = QStringLiteral("FrmCambiaDip");

class FrmCambiaDip : public ui::Form {
    Q_OBJECT
public:
    FrmCambiaDip();

    ui::Label* Label4;
    ui::TextBox* Text3;
    ui::Label* Label1;
    ui::TextBox* Text1;
    ui::Label* Label2;
    ui::TextBox* Text2;
    ui::Label* Label3;
    ui::ListView* LWDip;
    ui::CommandButton* Command2;
    ui::CommandButton* Command3;

    void Riempi_Corrente();
    void Command2_Click();
    void Command3_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void etichette();
    void CaricaElencoAbilitati();

    bool attivata_ = false;
};

} // namespace velmo::operators
