/*
 * Binds three form names to factories, so that registering builds no form: each lambda makes a new
 * object when it is called, and its caller owns it.
 */
#include "registration/registrazioni.h"

#include "registration/frmaltridest.h"
#include "registration/frmmittlight.h"
#include "registration/frmprotocollo.h"

namespace velmo::registration {

void registraFormRegistrazione()
{
    ui::registerForm(QStringLiteral("frmMittLight"), [] { return std::make_unique<frmMittLight>(); });
    ui::registerForm(QStringLiteral("FrmAltriDest"), [] { return std::make_unique<FrmAltriDest>(); });
    ui::registerForm(NomeFrmProtocollo, [] { return std::make_unique<FrmProtocollo>(); });
}

} // namespace velmo::registration
