// FrmProtocollo: the keys "STAMPA" (receipt) and "ETICHETTA" (protocol label) of the
// registration shown. Not built yet: they show nothing and change nothing.

#include "registration/frmprotocollo.h"

namespace velmo::registration {

void FrmProtocollo::StampaRicevuta() {}

void FrmProtocollo::StampaEtichetta() {}

} // namespace velmo::registration
