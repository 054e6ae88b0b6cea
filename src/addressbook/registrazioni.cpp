#include "addressbook/registrazioni.h"

#include "addressbook/frmgruppirubrica.h"
#include "addressbook/frmrubrica.h"
#include "platform/ui/forms/form.h"

namespace velmo::addressbook {

void registraFormRubrica()
{
    ui::registerForm(NomeFrmRubrica, [] { return std::make_unique<FrmRubrica>(); });
    ui::registerForm(NomeFrmGruppiRubrica, [] { return std::make_unique<FrmGruppiRubrica>(); });
}

} // namespace velmo::addressbook
