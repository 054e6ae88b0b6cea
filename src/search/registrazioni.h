#pragma once
// The forms of the registration search subsystem in the form registry.

namespace velmo::search {

// Registers every form of this folder under its name.
void registraFormRicerca();

} // namespace velmo::search
