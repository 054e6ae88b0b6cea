#pragma once
// The forms of the emergency registry in the form registry.

namespace velmo::emergency {

// Registers frmAnaRegistriEme and frmSessioniEme under their names.
void registraFormEmergenza();

} // namespace velmo::emergency
