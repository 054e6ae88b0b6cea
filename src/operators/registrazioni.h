#pragma once
// The forms of the operators and workstations, in the form registry.

namespace velmo::operators {

void registraFormOperatori();

} // namespace velmo::operators
