/*
 * Enters the deadline forms in the form registry, each name paired with a factory that builds the
 * form on demand.
 */
#include "deadlines/registrazioni.h"

#include "deadlines/frmscadpratiche.h"
#include "deadlines/frmrinviascad.h"
#include "deadlines/frmscadenzario.h"
#include "deadlines/frmsollecito.h"
#include "deadlines/frmstoricoscadenze.h"
#include "deadlines/frmstampascad.h"

#include "platform/ui/forms/form.h"

namespace velmo::deadlines {

void registraFormScadenze()
{
    // The lambdas capture nothing and no form is built here; each call of a factory returns a new
    // instance owned by the caller through its unique_ptr.
    ui::registerForm(NomeFrmScadPratiche, [] { return std::make_unique<FrmScadPratiche>(); });
    ui::registerForm(NomeFrmStampaScad, [] { return std::make_unique<FrmStampaScad>(); });
    ui::registerForm(NomeFrmRinviaScad, [] { return std::make_unique<FrmRinviaScad>(); });
    ui::registerForm(NomeFrmStoricoScadenze, [] { return std::make_unique<FrmStoricoScadenze>(); });
    ui::registerForm(NomeFrmScadenzario, [] { return std::make_unique<FrmScadenzario>(); });
    ui::registerForm(NomeFrmSollecito, [] { return std::make_unique<FrmSollecito>(); });
}

} // namespace velmo::deadlines
