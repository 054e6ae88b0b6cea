#pragma once
// The forms of the emergency registry in the form registry.

namespace velmo::emergency {

// Registers frmAnaRegistriEme, frmSessioniEme, frmProtocolloEme and frmRicercaEmergenza
// under their names.
void registraFormEmergenza();

} // namespace velmo::emergency
