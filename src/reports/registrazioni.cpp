/*
 * Gives the form registry, under each window's name, a function that builds a new window at every
 * call.
 */
#include "reports/registrazioni.h"

#include "reports/frmstampe.h"
#include "reports/frmstamparegistro.h"

#include "platform/ui/forms/form.h"

namespace velmo::reports {

void registraFormStampe()
{
    ui::registerForm(NomeFrmStampaRegistro, [] { return std::make_unique<FrmStampaRegistro>(); });
    ui::registerForm(NomeFrmStampe, [] { return std::make_unique<FrmStampe>(); });
}

} // namespace velmo::reports
