#include "registration/registrazioni.h"

#include "registration/frmaltridest.h"
#include "registration/frmmittlight.h"

namespace velmo::registration {

void registraFormRegistrazione()
{
    ui::registerForm(QStringLiteral("frmMittLight"), [] { return std::make_unique<frmMittLight>(); });
    ui::registerForm(QStringLiteral("FrmAltriDest"), [] { return std::make_unique<FrmAltriDest>(); });
}

} // namespace velmo::registration
