/*
 * Registers the seven operator forms with the ui layer, each under its name constant with a
 * function that builds it.
 */
#include "operators/registrazioni.h"

#include "operators/frmcambiadip.h"
#include "operators/frmhelpuff.h"
#include "operators/frmlogaccessi.h"
#include "operators/frmopdip.h"
#include "operators/frmoperatorinew.h"
#include "operators/frmpostazioni.h"
#include "operators/frmstoricoope.h"

namespace velmo::operators {

void registraFormOperatori()
{
    // Registering builds no window: each lambda makes a new form when called and hands its
    // ownership to the caller. frmPostazioni and frmStoricoOPE pass the same constant to their
    // base class.
    ui::registerForm(NomeFrmOperatoriNew, [] { return std::make_unique<FrmOperatoriNew>(); });
    ui::registerForm(NomeFrmOpDip, [] { return std::make_unique<FrmOpDip>(); });
    ui::registerForm(NomeFrmCambiaDip, [] { return std::make_unique<FrmCambiaDip>(); });
    ui::registerForm(NomeFrmPostazioni, [] { return std::make_unique<frmPostazioni>(); });
    ui::registerForm(NomeFrmHelpUff, [] { return std::make_unique<FrmHelpUff>(); });
    ui::registerForm(NomeFrmStoricoOPE, [] { return std::make_unique<frmStoricoOPE>(); });
    ui::registerForm(NomeFrmLogAccessi, [] { return std::make_unique<FrmLogAccessi>(); });
}

} // namespace velmo::operators
