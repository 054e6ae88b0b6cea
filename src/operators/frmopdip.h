#pragma once
// "FrmOpDip" ("Dipartimenti/Uffici abilitati per l'operatore"): the further departments
// and offices an operator is enabled for (Tab_Operatori_DIP), opened by the operator
// registry for the operator on screen. Areas, departments and offices are chosen in a
// cascade; "000 - Tutti" stands for every open office of the department not yet held.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::operators {

inline const QString NomeFrmOpDip = QStringLiteral("FrmOpDip");

// The item of a department or office box: code padded or cut to five characters, then
// " - " and the name; a closed one shows " - (*) " and " (Non Attivo)".
QString voceStruttura(const QString& codice, const QString& nome, bool chiuso);

class FrmOpDip : public ui::Form {
    Q_OBJECT
public:
    FrmOpDip();

    ui::TextBox* TxtOper;
    ui::TextBox* TxtEnte;
    ui::TextBox* txtDipartimento;
    ui::TextBox* TxtUff;
    ui::Label* Label3;
    ui::Frame* Frame1;
    ui::Label* Label1;
    ui::ComboBox* CboEnte;
    ui::Label* Label4;
    ui::ComboBox* Combo3;
    ui::Label* Label5;
    ui::ComboBox* Combo2;
    ui::CommandButton* Command1;
    ui::CommandButton* Command2;
    ui::CommandButton* Command3;
    ui::ListView* LWDip;

    void Riempi_Combo();
    void CboEnte_Click();
    void Combo3_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void CaricaFlex();
    void etichette();
    bool inserisci(const QString& a, const QString& d, const QString& u);

    bool attivata_ = false;
};

} // namespace velmo::operators
