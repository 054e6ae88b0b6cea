#pragma once
// The forms of the registration subsystem in the form registry.

namespace velmo::registration {

// Registers every form of this folder under its name.
void registraFormRegistrazione();

} // namespace velmo::registration
