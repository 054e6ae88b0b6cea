/*
 * Pairs five form names with factory lambdas in the form registry, so a window is built when its
 * factory runs, not when it is registered.
 */
#include "addressbook/registrazioni.h"

#include "addressbook/frmgruppirubrica.h"
#include "addressbook/frmrubrica.h"
#include "addressbook/frmcodici.h"
#include "addressbook/frmcomuni.h"
#include "addressbook/frmoggettir.h"
#include "platform/ui/forms/form.h"

namespace velmo::addressbook {

void registraFormRubrica()
{
    ui::registerForm(NomeFrmRubrica, [] { return std::make_unique<FrmRubrica>(); });
    ui::registerForm(NomeFrmGruppiRubrica, [] { return std::make_unique<FrmGruppiRubrica>(); });
    // These three names are literals, unlike the constants above, so a rename here has to be
    // repeated by hand wherever they are used.
    ui::registerForm(QStringLiteral("frmCodici"), [] { return std::make_unique<frmCodici>(); });
    ui::registerForm(QStringLiteral("FrmComuni"), [] { return std::make_unique<FrmComuni>(); });
    ui::registerForm(QStringLiteral("FrmOggettiR"), [] { return std::make_unique<FrmOggettiR>(); });
}

} // namespace velmo::addressbook
