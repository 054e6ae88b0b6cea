#include "legacy/registrazioni.h"

#include "legacy/frmcomponenti.h"

namespace velmo::legacy {

void registraFormLegacy()
{
    ui::registerForm(NomeFrmComponenti, [] { return std::make_unique<FrmComponenti>(); });
    ui::registerForm(NomeFrmComponentiNorvi, [] { return std::make_unique<FrmComponentiNorvi>(); });
}

} // namespace velmo::legacy
