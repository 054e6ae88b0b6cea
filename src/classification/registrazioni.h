#pragma once
// The forms of the classification subsystem in the form registry.

namespace velmo::classification {

// Registers every form of this folder under its name.
void registraFormClassificazione();

} // namespace velmo::classification
