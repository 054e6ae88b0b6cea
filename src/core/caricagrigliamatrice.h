#pragma once
// Fills a flexible grid from a two-dimensional array indexed (field, row), as the data
// loaders answer it: row 0 the header, data row r in grid row r + 1, field c in column c.
//
//   CaricaGrigliaDaMatrice(*FlexAccessi, risultato, Variant(), formato);

#include "platform/ui/controls/flexgrid.h"
#include "platform/variant/variant.h"

#include <QString>

namespace velmo::core {

// Twips a character of a header text takes when a format string sizes a column.
inline constexpr int TwipsCarattereFormato = 120;

// The grid's header and widths from a format string: "|"-separated header texts, each
// column as wide as its text (trailing blanks included); a leading "<", "^" or ">" aligns
// the column left, centred or right and is not shown.
void ImpostaFormatString(ui::FlexGrid& griglia, const QString& formato);

// When `dati` is not an array the grid is only cleared. Otherwise: the rows become the
// data rows + 1, the columns the fields (one more, column 0 holding the progressive
// number, when the format string begins with "@PROG" in any case), the format string is
// applied, and columns 1 to 4 are marked for merging when field 1 of a row equals field 1
// of the row before (the first row compared with ""), unmarked otherwise.
// Optional, Empty when not given:
// - descrizioni: column descriptions (field, 0 name, 1 width in characters, 2 type) as
//   the grid loader answers them: header texts, widths, numeric fields right-aligned and
//   formatted "###,###,##0" (whole numbers) or "###,###,##0.0#";
// - autoLarghezza 1: each column as wide as its longest text x 80 twips;
// - formati: per field a Format mask applied to its values;
// - larghezze: per column a width in twips.
void CaricaGrigliaDaMatrice(ui::FlexGrid& griglia, const Variant& dati, const Variant& descrizioni = {},
                            const QString& formato = {}, const Variant& autoLarghezza = {},
                            const Variant& formati = {}, const Variant& larghezze = {});

} // namespace velmo::core
