#pragma once
// The forms of registration recovery in the form registry.

namespace velmo::recovery {

// Registers FrmRecuperaProto under its name.
void registraFormRecupero();

} // namespace velmo::recovery
