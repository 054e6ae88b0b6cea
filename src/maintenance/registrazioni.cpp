#include "maintenance/registrazioni.h"

#include "maintenance/frmcancproto.h"
#include "maintenance/frmmodifproto.h"
#include "maintenance/frmprotpreced.h"
#include "platform/ui/forms/form.h"

namespace velmo::maintenance {

void registraFormManutenzione()
{
    ui::registerForm(NomeFrmCancProto, [] { return std::make_unique<FrmCancProto>(); });
    ui::registerForm(NomeFrmModifProto, [] { return std::make_unique<FrmModifProto>(); });
    ui::registerForm(NomeFrmProtPreced, [] { return std::make_unique<FrmProtPreced>(); });
}

} // namespace velmo::maintenance
