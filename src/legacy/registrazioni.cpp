#include "legacy/registrazioni.h"

#include "legacy/frmcomponenti.h"
#include "legacy/frmuffici.h"

namespace velmo::legacy {

void registraFormLegacy()
{
    ui::registerForm(NomeFrmComponenti, [] { return std::make_unique<FrmComponenti>(); });
    ui::registerForm(NomeFrmComponentiNorvi, [] { return std::make_unique<FrmComponentiNorvi>(); });
    ui::registerForm(NomeFrmUffici, [] { return std::make_unique<FrmUffici>(); });
}

} // namespace velmo::legacy
