#pragma once
// The message form: a heading and a list of lines set by the caller, closed by ESCI.
//
//   auto f = ui::makeForm<FRMMessaggio>();
//   f->Label1->setCaption("Sono intervenute ...");
//   f->List1->addItem("   - ATTIVAZIONE DEL DIPARTIMENTO: ...");
//   f->showModal();

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/forms/form.h"

namespace velmo::shell {

class FRMMessaggio : public ui::Form {
    Q_OBJECT

public:
    FRMMessaggio();

    ui::Label* Label1;
    ui::ListBox* List1;
    ui::CommandButton* Command1;

    void Command1_Click();
};

} // namespace velmo::shell
