/*
 * Sorts a list view once by a clicked column, flipping its order.
 */
#include "core/ordinacolonna.h"

namespace velmo::core {

void OrdinaPerColonna(ui::ListView& lista, ui::ColumnHeader* header)
{
    if (!header)
        return;
    // Column 1 gives sort key 0, since headers count from 1.
    lista.setSortKey(header->index() - 1);
    lista.setSortOrder(lista.sortOrder() == ui::ListView::Descending ? ui::ListView::Ascending
                                                                      : ui::ListView::Descending);
    lista.setSorted(true);
    lista.setSorted(false);
}

} // namespace velmo::core
