/*
 * Fills the form registry with one factory for each maintenance window, stored under that window's
 * name.
 */
#include "maintenance/registrazioni.h"

#include "maintenance/frmcancproto.h"
#include "maintenance/frmcollega.h"
#include "maintenance/frmdetcollegati.h"
#include "maintenance/frmdettaglioprotocollo.h"
#include "maintenance/frmmodifproto.h"
#include "maintenance/frmprotpreced.h"
#include "platform/ui/forms/form.h"

namespace velmo::maintenance {

void registraFormManutenzione()
{
    // Each lambda builds a new window on every call, so no window exists merely because it was
    // registered; the lambdas capture nothing and can safely outlive this function.
    ui::registerForm(NomeFrmCancProto, [] { return std::make_unique<FrmCancProto>(); });
    ui::registerForm(NomeFrmModifProto, [] { return std::make_unique<FrmModifProto>(); });
    ui::registerForm(NomeFrmProtPreced, [] { return std::make_unique<FrmProtPreced>(); });
    ui::registerForm(NomeFrmCollega, [] { return std::make_unique<FrmCollega>(); });
    ui::registerForm(NomeFrmDetCollegati, [] { return std::make_unique<FrmDetCollegati>(); });
    ui::registerForm(NomeFrmDettaglioProtocollo, [] { return std::make_unique<frmDettaglioProtocollo>(); });
}

} // namespace velmo::maintenance
