#pragma once
// The emergency list-and-detail windows: registry windows with a button bar of their own.

#include "core/formbottoni.h"

namespace velmo::emergency {

class FormEmergenza : public core::FormBottoni {
protected:
    explicit FormEmergenza(const QString& nome) : core::FormBottoni(nome) {}
};

} // namespace velmo::emergency
