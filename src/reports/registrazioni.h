#pragma once

namespace velmo::reports {

// Puts the windows of the register prints in the form registry.
void registraFormStampe();

} // namespace velmo::reports
