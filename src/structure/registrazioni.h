#pragma once
// The forms of the organisation structure in the form registry.

namespace velmo::structure {

// Registers FrmTreeStruttura and its editors, FrmGruppiUffici, FrmAggStrutture and the two
// history windows under their names.
void registraFormStruttura();

} // namespace velmo::structure
