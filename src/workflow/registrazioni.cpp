#include "workflow/registrazioni.h"

#include "platform/ui/forms/form.h"
#include "workflow/frmassegna.h"
#include "workflow/frmgestiter.h"
#include "workflow/frmincarico.h"
#include "workflow/frmspediti.h"
#include "workflow/frmtrasmetti.h"

namespace velmo::workflow {

void registraFormWorkflow()
{
    ui::registerForm(NomeFrmAssegna, [] { return std::make_unique<FrmAssegna>(); });
    ui::registerForm(NomeFrmGestIter, [] { return std::make_unique<FrmGestIter>(); });
    ui::registerForm(NomeFrmInCarico, [] { return std::make_unique<FrmInCarico>(); });
    ui::registerForm(NomeFrmTrasmetti, [] { return std::make_unique<FrmTrasmetti>(); });
    ui::registerForm(NomeFrmSpediti, [] { return std::make_unique<FrmSpediti>(); });
}

} // namespace velmo::workflow
