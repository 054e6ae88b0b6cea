#pragma once
// The forms of the older structure list editors in the form registry.

namespace velmo::legacy {

// Registers the older list editors under their names.
void registraFormLegacy();

} // namespace velmo::legacy
