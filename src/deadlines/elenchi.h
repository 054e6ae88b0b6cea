#pragma once
// The department and office lists of the deadline search and print: filled by the
// operator's level, the offices of a chosen department for level 9.

#include "platform/ui/controls/lists.h"

#include <QString>
#include <functional>

namespace velmo::deadlines {

using Lettura = std::function<Variant(const QString&)>;

// Level 9: every department of the area and no office until one is chosen; level 8: the
// own department and its offices; below: the own department and office. A list whose
// read finds nothing keeps its entries.
void riempiComboBase(ui::ComboBox& dip, ui::ComboBox& uff, const Lettura& leggi);
// The offices of the chosen department, for level 9 only.
void cliccaDipartimento(const ui::ComboBox& dip, ui::ComboBox& uff, const Lettura& leggi);
// The name of a list entry: what follows the first " - "; empty for the dash entry.
QString nomeVoce(const QString& voce);

} // namespace velmo::deadlines
