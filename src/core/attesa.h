#pragma once
// The hourglass around a piece of work that may end in any way.

#include "core/cursore.h"

namespace velmo::core {

// Hourglass pointer for the lifetime of the value, the normal pointer afterwards.
class PuntatoreAttesa {
public:
    PuntatoreAttesa() { CursoreAttesa(); }
    ~PuntatoreAttesa() { CursoreNormale(); }
    PuntatoreAttesa(const PuntatoreAttesa&) = delete;
    PuntatoreAttesa& operator=(const PuntatoreAttesa&) = delete;
};

} // namespace velmo::core
