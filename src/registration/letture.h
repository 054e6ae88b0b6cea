#pragma once
// The reads of the registration forms: always the set "PROTOCOLLO" through the generic
// data server.

#include "core/letture.h"

namespace velmo::registration {

using core::haRighe;
using core::leggiRiga;
using core::leggiRighe;

} // namespace velmo::registration
