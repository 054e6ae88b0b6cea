#pragma once
// "FrmStampaScad" ("STAMPA Scadenzario Pratiche"): the practices of the area due in a
// period or on a day, not closed, optionally of one department and office, staged one row
// per practice and grouped by registration, printed through the report engine.

#include "platform/report/control.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::deadlines {

inline const QString NomeFrmStampaScad = QStringLiteral("FrmStampaScad");

class FrmStampaScad : public ui::Form {
    Q_OBJECT

public:
    FrmStampaScad();

    ui::OptionButton* OptScad1;
    ui::TextBox* TxtD1;
    ui::TextBox* TxtD2;
    ui::OptionButton* OptScad2;
    ui::TextBox* TxtD3;
    ui::ComboBox* Dip;
    ui::ComboBox* Uff;
    ui::CommandButton* CmdStampa;
    ui::CommandButton* CmdEsci;
    report::ReportControl Report;

    void Riempi_Combo_Base();
    void CmdStampa_Click();
    void CmdEsci_Click();
    void Dip_Click();

    const QString& testoSQL() const { return TestoSQL; }

protected:
    void Form_Load() override;

private:
    Variant leggi(const QString& istruzione);
    QString TestoSQL;
};

} // namespace velmo::deadlines
