#include "reports/registrazioni.h"

#include "reports/frmstamparegistro.h"

#include "platform/ui/forms/form.h"

namespace velmo::reports {

void registraFormStampe()
{
    ui::registerForm(NomeFrmStampaRegistro, [] { return std::make_unique<FrmStampaRegistro>(); });
}

} // namespace velmo::reports
