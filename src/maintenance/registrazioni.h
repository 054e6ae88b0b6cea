#pragma once
// The forms of the registration maintenance subsystem in the form registry.

namespace velmo::maintenance {

// Registers every form of this folder under its name.
void registraFormManutenzione();

} // namespace velmo::maintenance
