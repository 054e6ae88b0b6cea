#pragma once
// Rebuilds a tree view from rows that name their parent, their own key and their text.
//
//   Variant righe = Caricadati("PROTOCOLLO", sql, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
//   CaricaAlbero(*TrwStruttura, righe, 1, Variant(), QStringLiteral(";"));

#include "platform/ui/controls/treeview.h"
#include "platform/variant/variant.h"

namespace velmo::core {

// Key of a node as the tree uses it: a value that reads as a number gets "S_" in front
// (12 gives "S_12"), any other value is used as it is.
Variant chiaveNodo(const Variant& valore);

// Clears `albero` and adds one node per row of `righe` (first index the column, second
// the row): column 0 the parent's key ("" for a root), 1 the node's key, 2 its text,
// 3 and up the values of its tag. Columns 0 and 1 are rewritten with the keys as used
// (see chiaveNodo). Tag by `modo`: 2 none; 0 column 3; any other value the columns from 3
// up to the first Null or empty one, joined by `separatore`. `immagine` (Empty: none)
// is given to every node. A row whose parent is not yet in the tree, or whose key is
// already used, is left out; nothing is reported and nothing is raised.
void CaricaAlbero(ui::TreeView& albero, Variant& righe, const Variant& modo,
                  const Variant& immagine, const Variant& separatore);

} // namespace velmo::core
