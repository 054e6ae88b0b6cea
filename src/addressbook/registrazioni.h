#pragma once
// The forms of the address book subsystem in the form registry.

namespace velmo::addressbook {

// Registers every form of this folder under its name.
void registraFormRubrica();

} // namespace velmo::addressbook
