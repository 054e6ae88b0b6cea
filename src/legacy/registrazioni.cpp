/*
 * Gives the form registry one factory for each of the five older list editors, keyed by form name;
 * a factory builds a new window and hands it over as a unique_ptr.
 */
#include "legacy/registrazioni.h"

#include "legacy/frmcomponenti.h"
#include "legacy/frmdipartimenti.h"
#include "legacy/frmenti.h"
#include "legacy/frmuffici.h"

namespace velmo::legacy {

void registraFormLegacy()
{
    ui::registerForm(NomeFrmComponenti, [] { return std::make_unique<FrmComponenti>(); });
    ui::registerForm(NomeFrmComponentiNorvi, [] { return std::make_unique<FrmComponentiNorvi>(); });
    ui::registerForm(NomeFrmUffici, [] { return std::make_unique<FrmUffici>(); });
    ui::registerForm(NomeFrmDipartimenti, [] { return std::make_unique<frmDipartimenti>(); });
    ui::registerForm(NomeFrmEnti, [] { return std::make_unique<frmEnti>(); });
}

} // namespace velmo::legacy
