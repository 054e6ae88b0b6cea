#include "recovery/registrazioni.h"

#include "recovery/frmrecuperaproto.h"

namespace velmo::recovery {

void registraFormRecupero()
{
    ui::registerForm(NomeFrmRecuperaProto, [] { return std::make_unique<FrmRecuperaProto>(); });
}

} // namespace velmo::recovery
