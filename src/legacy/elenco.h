#pragma once
// What the older list editors share about their lists.

#include "platform/ui/controls/listview.h"

#include <QString>

namespace velmo::legacy {

// The row whose text is `testo` (whole text), or none.
inline ui::ListItem* trovaRiga(ui::ListView& lista, const QString& testo)
{
    for (int i = 1; i <= lista.listItems().count(); ++i)
        if (lista.listItems().item(i)->text() == testo)
            return lista.listItems().item(i);
    return nullptr;
}

// Selects the row whose text is `testo`; false when there is none.
inline bool selezionaRiga(ui::ListView& lista, const QString& testo)
{
    ui::ListItem* riga = trovaRiga(lista, testo);
    if (riga)
        lista.setSelectedItem(riga);
    return riga != nullptr;
}

} // namespace velmo::legacy
