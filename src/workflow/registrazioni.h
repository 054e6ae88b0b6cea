#pragma once
// The forms of the workflow subsystem in the form registry.

namespace velmo::workflow {

// Registers every form of this folder under its name.
void registraFormWorkflow();

} // namespace velmo::workflow
