/*
 * Ties each form name to a factory that builds a new window, so both forms can be created by name.
 */
#include "recovery/registrazioni.h"

#include "recovery/frmprotomanuale.h"
#include "recovery/frmrecuperaproto.h"

namespace velmo::recovery {

void registraFormRecupero()
{
    ui::registerForm(NomeFrmRecuperaProto, [] { return std::make_unique<FrmRecuperaProto>(); });
    ui::registerForm(NomeFrmProtoManuale, [] { return std::make_unique<FrmProtoManuale>(); });
}

} // namespace velmo::recovery
