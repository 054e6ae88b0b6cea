#pragma once
// The forms of the shell in the form registry.

namespace velmo::shell {

// Registers frmAbout, FRMMessaggio and FrmStart under their names.
void registraFormShell();

} // namespace velmo::shell
