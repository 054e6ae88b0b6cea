/*
 * Ties the form names of the classification subsystem to functions that build the forms.
 * Registering creates no form: each lambda makes a new instance when the registry calls it, so two
 * openings under one name do not share an object.
 */
#include "classification/registrazioni.h"

#include "classification/frmriepfascicoli.h"
#include "classification/frmclassifica.h"
#include "classification/frmfascicoli.h"
#include "classification/frmfascicolilight.h"
#include "classification/frminsclass.h"
#include "classification/livelli.h"

#include "platform/ui/forms/form.h"

namespace velmo::classification {

void registraFormClassificazione()
{
    // Name and class must stay paired here: a wrong pairing still compiles, because the lambdas
    // differ only in the type they build.
    ui::registerForm(NomeFrmRiepFascicoli, [] { return std::make_unique<FrmRiepFascicoli>(); });
    ui::registerForm(NomeFrmTitoli, [] { return std::make_unique<FrmTitoli>(); });
    ui::registerForm(NomeFrmCategorie, [] { return std::make_unique<FrmCategorie>(); });
    ui::registerForm(NomeFrmClassi, [] { return std::make_unique<frmClassi>(); });
    ui::registerForm(NomeFrmFascicoli, [] { return std::make_unique<frmFascicoli>(); });
    ui::registerForm(NomeFrmFascicoliLight, [] { return std::make_unique<frmFascicoliLighT>(); });
    ui::registerForm(NomeFrmInsClass, [] { return std::make_unique<FrmInsClass>(); });
    ui::registerForm(NomeFrmClassifica, [] { return std::make_unique<FrmClassifica>(); });
}

} // namespace velmo::classification
