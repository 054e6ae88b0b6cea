#pragma once
// The forms of the deadline subsystem in the form registry.

namespace velmo::deadlines {

// Registers every form of this folder under its name.
void registraFormScadenze();

} // namespace velmo::deadlines
