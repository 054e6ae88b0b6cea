/*
 * Ties the name of each workflow window to a factory in the form registry, so that a window can be
 * made from its name; a new form of this kind needs its include and its line here.
 */
#include "workflow/registrazioni.h"

#include "platform/ui/forms/form.h"
#include "workflow/frmarchivia.h"
#include "workflow/frmarchiviati.h"
#include "workflow/frmarchpratica.h"
#include "workflow/frmassegna.h"
#include "workflow/frmgestiter.h"
#include "workflow/frmincarico.h"
#include "workflow/frmriepiloghiiter.h"
#include "workflow/frmspediti.h"
#include "workflow/frmtrasmetti.h"

namespace velmo::workflow {

void registraFormWorkflow()
{
    // Registering builds no window. Each lambda captures nothing and makes a new form whenever it
    // is called, handing ownership to its caller through the unique_ptr.
    ui::registerForm(NomeFrmAssegna, [] { return std::make_unique<FrmAssegna>(); });
    ui::registerForm(NomeFrmGestIter, [] { return std::make_unique<FrmGestIter>(); });
    ui::registerForm(NomeFrmInCarico, [] { return std::make_unique<FrmInCarico>(); });
    ui::registerForm(NomeFrmTrasmetti, [] { return std::make_unique<FrmTrasmetti>(); });
    ui::registerForm(NomeFrmSpediti, [] { return std::make_unique<FrmSpediti>(); });
    ui::registerForm(NomeFrmArchivia, [] { return std::make_unique<FrmArchivia>(); });
    ui::registerForm(NomeFrmArchPratica, [] { return std::make_unique<FrmArchPratica>(); });
    ui::registerForm(NomeFrmArchiviati, [] { return std::make_unique<FrmArchiviati>(); });
    ui::registerForm(NomeFrmRiepiloghiIter, [] { return std::make_unique<FrmRiepiloghiIter>(); });
}

} // namespace velmo::workflow
