#pragma once
// What the older list editors share about their lists.

#include "platform/ui/controls/listview.h"

#include <QString>

namespace velmo::legacy {

// Selects the row whose text is `testo` (whole text); false when there is none.
inline bool selezionaRiga(ui::ListView& lista, const QString& testo)
{
    for (int i = 1; i <= lista.listItems().count(); ++i)
        if (lista.listItems().item(i)->text() == testo) {
            lista.setSelectedItem(lista.listItems().item(i));
            return true;
        }
    return false;
}

} // namespace velmo::legacy
