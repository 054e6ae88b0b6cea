#pragma once
// Column-header click of a list view in report layout: the clicked column becomes the
// sort key, the list's one sort order flips (whatever column was clicked before), the
// rows are sorted once by the column's text (dates and numbers as text) and automatic
// sorting is switched off again, so rows added later keep the order they come in.
//
//   connect(LwProtocolli, &ui::ListView::ColumnClick, this,
//           [this](ui::ColumnHeader* h) { core::OrdinaPerColonna(*LwProtocolli, h); });

#include "platform/ui/controls/listview.h"

namespace velmo::core {

// A null header does nothing.
void OrdinaPerColonna(ui::ListView& lista, ui::ColumnHeader* header);

} // namespace velmo::core
