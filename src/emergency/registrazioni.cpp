#include "emergency/registrazioni.h"

#include "emergency/frmanaregistrieme.h"
#include "emergency/frmsessionieme.h"

namespace velmo::emergency {

void registraFormEmergenza()
{
    ui::registerForm(NomeFrmAnaRegistriEme, [] { return std::make_unique<frmAnaRegistriEme>(); });
    ui::registerForm(NomeFrmSessioniEme, [] { return std::make_unique<frmSessioniEme>(); });
}

} // namespace velmo::emergency
