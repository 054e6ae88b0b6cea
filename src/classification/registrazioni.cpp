#include "classification/registrazioni.h"

#include "classification/frmriepfascicoli.h"
#include "platform/ui/forms/form.h"

namespace velmo::classification {

void registraFormClassificazione()
{
    ui::registerForm(NomeFrmRiepFascicoli, [] { return std::make_unique<FrmRiepFascicoli>(); });
}

} // namespace velmo::classification
