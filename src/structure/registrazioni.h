#pragma once
// The forms of the organisation structure in the form registry.

namespace velmo::structure {

// Registers FrmTreeStruttura and its editors under their names.
void registraFormStruttura();

} // namespace velmo::structure
