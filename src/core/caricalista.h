#pragma once
// Fills a list view in report layout with the rows of one SELECT statement on a
// database set: one column per field (keys "C0", "C1", ...), one item per row, the
// first field as the item's text and the others as its sub-items.
//
//   Variant intestazioni = vb::Split("Codice;Descrizione", ";");
//   Variant larghezze = vb::Split("6;30", ";");
//   Variant esito = CaricaLWDaQuery(*LwStart, gDBProtocollo, sql, Variant(), false, intestazioni,
//                                   larghezze, "PROTOCOLLO", 2, gSrvGenerale.ProgID,
//                                   gSrvGenerale.Oggetto);

#include "platform/automation/object.h"
#include "platform/jet/jet.h"
#include "platform/ui/controls/listview.h"
#include "platform/variant/variant.h"

#include <QString>

#include <cstdint>

namespace velmo::core {

// Loads the list. Mode 2 asks the generic data server (code 101 with nomeSet and the
// statement; `oggetto` is created from progId and released afterwards); any other mode
// reads locally on `database`. Optional arrays are Empty when missing:
// - formati: per column a Format mask, or "A" for plain text;
// - intestazioni: header texts; on return a blank or Null entry holds the field name;
// - larghezze: minimum widths in characters; on return each holds the width used (the
//   larger of the request and the longest text of the column).
// `flag` is not read. Answers (0) status, (1) message, (2) False, (3) Empty: (0, "")
// when loaded, also when no row was found (the items are cleared, the column headers
// stay); the engine's code and message when the local open fails; 88889 when the
// server cannot be created; the server's status when it refuses. After a failure the
// list is left as it was. An error raised by the server call reaches the caller.
Variant CaricaLWDaQuery(ui::ListView& lista, const jet::DatabasePtr& database,
                        const QString& istruzione, const Variant& formati, bool flag,
                        Variant& intestazioni, Variant& larghezze, const QString& nomeSet,
                        int16_t modo, const QString& progId, automation::ObjectPtr& oggetto);

// Fills the list from a code-101 reply layout: `colonne` (field, 0 name / 2 type) and
// `dati` (row 1 to R, field 0 to F, slot F unused). Used by CaricaLWDaQuery for both
// modes.
void RiempiLista(ui::ListView& lista, const Variant& colonne, const Variant& dati,
                 const Variant& formati, Variant& intestazioni, Variant& larghezze);

// Loads the list through the generic data server on the protocol set, under these
// titles and widths (";"-separated); the answer as CaricaLWDaQuery's.
Variant CaricaElencoProtocollo(ui::ListView& lista, const QString& istruzione, const QString& titoli,
                               const QString& larghezze);

// The row chosen in the list; null when the list is empty, nothing is selected or the
// row's key is blank.
ui::ListItem* RigaScelta(const ui::ListView& lista);

} // namespace velmo::core
