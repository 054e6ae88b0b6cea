/*
 * Ties the names of three shell forms to factories, each building a new instance when called, so
 * that a form can be made by name.
 */
#include "shell/registrazioni.h"

#include "shell/frmabout.h"
#include "shell/frmmessaggio.h"
#include "shell/frmstart.h"

namespace velmo::shell {

void registraFormShell()
{
    ui::registerForm(QStringLiteral("frmAbout"), [] { return std::make_unique<frmAbout>(); });
    ui::registerForm(QStringLiteral("FRMMessaggio"), [] { return std::make_unique<FRMMessaggio>(); });
    ui::registerForm(QStringLiteral("FrmStart"), [] { return std::make_unique<FrmStart>(); });
}

} // namespace velmo::shell
