#pragma once
// "FrmHelpUff" ("Seleziona Ufficio"): an open department of the area and one of its open
// offices, written as the description of the workstation being edited.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/forms/form.h"

#include <QPointer>

namespace velmo::operators {

class frmPostazioni;

inline const QString NomeFrmHelpUff = QStringLiteral("FrmHelpUff");

class FrmHelpUff : public ui::Form {
    Q_OBJECT
public:
    FrmHelpUff();

    ui::ComboBox* CboDip;
    ui::ComboBox* cboUff;
    ui::CommandButton* Command2;
    ui::CommandButton* Command3;
    ui::ControlArray<ui::Label> Label{QStringLiteral("Label")};

    // The workstation window whose description the choice replaces.
    QPointer<frmPostazioni> postazioni;

    void CboDip_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void Form_Load() override;
};

} // namespace velmo::operators
