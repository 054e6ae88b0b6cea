#pragma once
// The forms of registration recovery in the form registry.

namespace velmo::recovery {

// Registers FrmRecuperaProto and FrmProtoManuale under their names.
void registraFormRecupero();

} // namespace velmo::recovery
