/*
 * Fills the form registry with the windows of the organisation structure, pairing each name with a
 * function that builds a fresh form whenever it is called.
 */
#include "structure/registrazioni.h"

#include "structure/frmaggstrutture.h"
#include "structure/frmgcomponenti.h"
#include "structure/frmgruppiuffici.h"
#include "structure/frmstorico.h"
#include "structure/frmgdipartimenti.h"
#include "structure/frmgenti.h"
#include "structure/frmguffici.h"
#include "structure/frmtreestruttura.h"

namespace velmo::structure {

// No form is built here, so the call is cheap, but it has to come before any of these windows is
// asked for by name.
void registraFormStruttura()
{
    ui::registerForm(NomeFrmTreeStruttura, [] { return std::make_unique<FrmTreeStruttura>(); });
    ui::registerForm(NomeFrmGEnti, [] { return std::make_unique<frmGEnti>(); });
    ui::registerForm(NomeFrmGDipartimenti, [] { return std::make_unique<frmGDipartimenti>(); });
    ui::registerForm(NomeFrmGUffici, [] { return std::make_unique<FrmGUffici>(); });
    ui::registerForm(NomeFrmGComponenti, [] { return std::make_unique<FrmGComponenti>(); });
    ui::registerForm(NomeFrmGruppiUffici, [] { return std::make_unique<FrmGruppiUffici>(); });
    ui::registerForm(NomeFrmAggStrutture, [] { return std::make_unique<FrmAggStrutture>(); });
    // Both history windows are one class: the constructor's argument chooses offices here and
    // departments in the next line.
    ui::registerForm(NomeFrmUffStorico, [] { return std::make_unique<FormStorico>(FormStorico::Storico::Uffici); });
    ui::registerForm(NomeFrmDipStorico, [] { return std::make_unique<FormStorico>(FormStorico::Storico::Dipartimenti); });
}

} // namespace velmo::structure
