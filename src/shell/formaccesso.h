#pragma once
// The forms of the login in the form registry.

namespace velmo::shell {

// Registers PSWMask (the login), NewPwd, FrmKeyGen and CreaTabMenu under their names.
void registraFormAccesso();

} // namespace velmo::shell
