// FrmProtocollo: the button bar btnTB and the side buttons. The actions that open other
// windows or devices are not built yet: their handlers leave the form as it is.

#include "registration/frmprotocollo.h"

namespace velmo::registration {

void FrmProtocollo::btnTB_Click(int) {}

void FrmProtocollo::CmdMitt_Click() {}

void FrmProtocollo::Command2_Click() {}

void FrmProtocollo::CmdAltri_Click() {}

void FrmProtocollo::Command3_Click() {}

void FrmProtocollo::CmdNCollega_Click() {}

void FrmProtocollo::CmdCancella_Click() {}

void FrmProtocollo::CmdDoc_Click() {}

void FrmProtocollo::CmdEsci_Click() {}

void FrmProtocollo::Command1_Click()
{
    FraCancellazione->setVisible(false);
}

void FrmProtocollo::Esci_Click(int)
{
    FraCancellazione->setVisible(false);
}

void FrmProtocollo::Command4_Click() {}

void FrmProtocollo::Annotazioni_KeyDown(int&, int) {}

} // namespace velmo::registration
