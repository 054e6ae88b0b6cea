#pragma once
// The about box: the program's title and version.

#include "platform/ui/controls/basic.h"
#include "platform/ui/forms/form.h"

#include <array>

namespace velmo::shell {

// The program's title and its version's four numbers (major, minor, third, revision).
QString titoloProgramma();
std::array<int, 4> versioneProgramma();

class frmAbout : public ui::Form {
    Q_OBJECT

public:
    frmAbout();

    ui::Label* lblTitle;
    ui::Label* lblVersion;
    ui::Label* lblDescription;
    ui::CommandButton* cmdOK;
    QFrame* Line1;

    void cmdOK_Click();

protected:
    void Form_Load() override;
};

} // namespace velmo::shell
