#pragma once
// A window's refusal of a search whose typed text no column can hold, for the windows
// whose search has no refusal of its own to carry it.

#include "core/istruzioni.h"

#include <initializer_list>

class QWidget;

namespace velmo::core {

// Shows the refusal of the first text no column can hold, by its field's name, and puts
// the focus on its control (the child of `finestra` of that name); true when refused,
// false when every text can be searched.
bool rifiutaTestiCercati(QWidget& finestra, std::initializer_list<TestoCercato> testi);

} // namespace velmo::core
