#include "search/registrazioni.h"

#include "search/frmfiltrorprot.h"

#include "platform/ui/forms/form.h"

namespace velmo::search {

void registraFormRicerca()
{
    ui::registerForm(NomeFrmFiltroRProt, [] { return std::make_unique<FrmFiltroRProt>(); });
}

} // namespace velmo::search
