#pragma once
// Fills a flexible grid with the rows of one SELECT statement on a database set, locally
// through the engine or through the generic data server (code 101).
//
//   Variant intestazioni = vb::Split("Codice;Comune;CAP", ";");
//   Variant larghezze = vb::Split("6;30;5", ";");
//   Variant esito = CaricaGrigliaDaQuery(*flxComuni, gDBProtocollo, sql, Variant(), false,
//                                        intestazioni, larghezze, "PROTOCOLLO", 2,
//                                        gSrvGenerale.ProgID, gSrvGenerale.Oggetto);

#include "platform/automation/object.h"
#include "platform/jet/jet.h"
#include "platform/ui/controls/flexgrid.h"
#include "platform/variant/variant.h"

#include <QString>

#include <cstdint>

namespace velmo::core {

// Empties the grid down to `righe` rows (at least 2): the cells of the non-fixed rows
// lose their text and picture and are aligned left, centred vertically.
void PreparaGriglia(ui::FlexGrid& griglia, const Variant& righe);

// Loads the grid: row 0 the headers, one row per record from row 1 (the grid never has
// fewer than 2 rows). Mode 2 asks the generic data server (code 101 with nomeSet and the
// statement; `oggetto` is created from progId and released afterwards); any other mode
// reads locally on `database`. Optional arrays are Empty when missing:
// - formati: per column a Format mask, or "A" for plain text;
// - intestazioni: header texts (locally a blank entry is replaced by the field name);
// - larghezze: minimum widths in characters; a column ends as wide as the larger of its
//   request and the text of the last row loaded (110 twips per character).
// `flag` is not read. Answers (0) status, (1) the column descriptions (field, 0 name,
// 1 width in characters, 2 type) or a message, (2) False, (3) Empty. Failures as the
// list-view loader's: the engine's code and message, 88889 when the server cannot be
// created, the server's status when it refuses. A remote query with no row answers
// (0, ""). An error raised by the server call reaches the caller.
Variant CaricaGrigliaDaQuery(ui::FlexGrid& griglia, const jet::DatabasePtr& database,
                             const QString& istruzione, const Variant& formati, bool flag,
                             Variant& intestazioni, Variant& larghezze, const QString& nomeSet,
                             int16_t modo, const QString& progId, automation::ObjectPtr& oggetto);

} // namespace velmo::core
