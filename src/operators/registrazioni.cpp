#include "operators/registrazioni.h"

#include "operators/frmopdip.h"
#include "operators/frmoperatorinew.h"

namespace velmo::operators {

void registraFormOperatori()
{
    ui::registerForm(NomeFrmOperatoriNew, [] { return std::make_unique<FrmOperatoriNew>(); });
    ui::registerForm(NomeFrmOpDip, [] { return std::make_unique<FrmOpDip>(); });
}

} // namespace velmo::operators
