// FrmProtocollo: the save of a registration and its validation, the consultation
// search and the classification rows. Not built yet: each handler leaves the form as
// it is and shows nothing.

#include "registration/frmprotocollo.h"

namespace velmo::registration {

void FrmProtocollo::Registra_Protocollo() {}

bool FrmProtocollo::Ctrl_Formale()
{
    return false;
}

void FrmProtocollo::btnAvviaRic_Click() {}

void FrmProtocollo::LwProtocolli_ColumnClick(ui::ColumnHeader*) {}

void FrmProtocollo::Carica_Fascicoli() {}

void FrmProtocollo::CmdNClasse_Click() {}

void FrmProtocollo::CmdElimina_Click() {}

} // namespace velmo::registration
