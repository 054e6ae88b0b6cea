#pragma once
// "FrmKeyGen" ("Generazione Abilitazioni "): shows once the enabling code of a new
// emergency session. The emergency-sessions form fills Anno, Tipo, ID and Sessione, shows
// it modally and releases it; the administrator copies the code from the screen. It does
// not close before a code has been generated.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::shell {

inline const QString MsgGeneraPrimaDiUscire =
    QStringLiteral("Generare la Password di abilitazione prima di uscire dalla maschera.");

class FrmKeyGen : public ui::Form {
    Q_OBJECT

public:
    FrmKeyGen();

    ui::Label* Label1;
    ui::Label* Label6;
    ui::TextBox* Anno;
    ui::TextBox* Tipo;
    ui::TextBox* ID;
    ui::Label* Label5;
    ui::TextBox* Sessione;
    ui::Label* Label4;
    ui::TextBox* Abilitaz;
    ui::CommandButton* cmdOkAbil;
    ui::CommandButton* cmdEsciAbil;

    void cmdOkAbil_Click();
    void cmdEsciAbil_Click();

protected:
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode modo) override;

private:
    bool uscitaConsentita() const;
};

} // namespace velmo::shell
