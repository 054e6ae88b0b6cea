#pragma once
// The forms of the older structure list editors in the form registry.

namespace velmo::legacy {

// Registers FrmComponenti and FrmComponentiNorvi under their names.
void registraFormLegacy();

} // namespace velmo::legacy
