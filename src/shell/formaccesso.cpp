/*
 * Hands the form registry one factory per login form, so a caller can ask for a form by name and
 * each run of the factory builds a new object.
 */
#include "shell/formaccesso.h"

#include "shell/creatabmenu.h"
#include "shell/frmkeygen.h"
#include "shell/newpwd.h"
#include "shell/pswmask.h"

namespace velmo::shell {

void registraFormAccesso()
{
    ui::registerForm(NomeFormLogin, [] { return std::make_unique<PSWMask>(); });
    ui::registerForm(QStringLiteral("NewPwd"), [] { return std::make_unique<NewPwd>(); });
    ui::registerForm(QStringLiteral("FrmKeyGen"), [] { return std::make_unique<FrmKeyGen>(); });
    ui::registerForm(QStringLiteral("CreaTabMenu"), [] { return std::make_unique<CreaTabMenu>(); });
}

} // namespace velmo::shell
