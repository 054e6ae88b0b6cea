/*
 * Ties the name of each emergency form to a function that builds a fresh instance, so that the
 * form registry can create the forms by name.
 */
#include "emergency/registrazioni.h"

#include "emergency/frmanaregistrieme.h"
#include "emergency/frmprotocolloeme.h"
#include "emergency/frmrecuperaemet.h"
#include "emergency/frmricercaemergenza.h"
#include "emergency/frmsessionieme.h"

namespace velmo::emergency {

// Has to run before one of these forms is requested by name; a new form needs its own line here.
void registraFormEmergenza()
{
    ui::registerForm(NomeFrmAnaRegistriEme, [] { return std::make_unique<frmAnaRegistriEme>(); });
    ui::registerForm(NomeFrmSessioniEme, [] { return std::make_unique<frmSessioniEme>(); });
    ui::registerForm(NomeFrmProtocolloEme, [] { return std::make_unique<frmProtocolloEme>(); });
    ui::registerForm(NomeFrmRecuperaEmeT, [] { return std::make_unique<FrmRecuperaEmeT>(); });
    ui::registerForm(NomeFrmRicercaEmergenza, [] { return std::make_unique<frmRicercaEmergenza>(); });
}

} // namespace velmo::emergency
