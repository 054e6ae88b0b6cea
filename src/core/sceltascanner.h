#pragma once
// The choice among the workstation's scanners. The scanning forms offer it; the main
// window's "Elenco Scanner Attivi" opens it too, and stays disabled while nobody offers it.

#include <functional>

class QWidget;

namespace velmo::core {

using SceltaScanner = std::function<void(QWidget* parent)>;

// An empty function withdraws the choice.
void registraSceltaScanner(SceltaScanner scelta);
bool sceltaScannerDisponibile();
// Shows the choice; does nothing when none is offered.
void ApriSceltaScanner(QWidget* parent);

} // namespace velmo::core
