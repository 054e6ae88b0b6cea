#pragma once

namespace velmo::reports {

// Puts the windows of the register prints and of the periodic prints in the form registry.
void registraFormStampe();

} // namespace velmo::reports
