#pragma once
// The recipients of one movement under its line in an iter list: one line each, the
// assignment date as text, "a:" indented in the second column, then department, office,
// component and, when asked, the recipient's notes.

#include "platform/ui/controls/listview.h"

#include <QString>

namespace velmo::registration {

// Nothing is added when the movement has no recipients or they cannot be read.
void aggiungiDestinatari(ui::ListView& lista, const QString& ente, const QString& tipo, const QString& numero,
                         const QString& chiave, bool conNote);

} // namespace velmo::registration
