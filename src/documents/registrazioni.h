#pragma once
// The forms of the documents subsystem in the form registry.

namespace velmo::documents {

// Registers every form of this folder under its name.
void registraFormDocumenti();

} // namespace velmo::documents
