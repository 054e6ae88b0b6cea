/*
 * Ties the two search form names to factories, so the form registry can build a new instance by
 * name.
 */
#include "search/registrazioni.h"

#include "search/frmfiltrorprot.h"
#include "search/frmricercaprot.h"

#include "platform/ui/forms/form.h"

namespace velmo::search {

void registraFormRicerca()
{
    ui::registerForm(NomeFrmFiltroRProt, [] { return std::make_unique<FrmFiltroRProt>(); });
    ui::registerForm(NomeFrmRicercaProt, [] { return std::make_unique<FrmRicercaProt>(); });
}

} // namespace velmo::search
