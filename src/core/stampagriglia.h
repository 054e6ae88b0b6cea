#pragma once
// Plain text listings of what a form shows, in a fixed-pitch font: a centred title, a
// header line underlined by a rule, one line per row with every cell padded or cut to
// its column's width. They go to the listings' printer (stampanteListati(): the
// default printer), or to the printer given.
//
//   StampaListView(*LwProtocolli, "Stampa Elenco Documenti Protocollati", 2);
//
// A failure while printing is shown ("Errore di Stampa: " number " - " description)
// and the document is dropped; nothing is raised.

#include "platform/ui/controls/flexgrid.h"
#include "platform/ui/controls/listview.h"
#include "platform/variant/variant.h"

#include <QString>

class QPrinter;

namespace velmo::core {

// The grid: row 0 as header, rows 1 on; column widths of 120 twips per character
// (a hidden column prints as two blanks). Orientation 1 portrait, any other value
// landscape, Empty leaves the printer's. No page numbers.
void StampaFlexGrid(ui::FlexGrid& griglia, const QString& titolo, const Variant& orientamento = {});
void StampaFlexGrid(ui::FlexGrid& griglia, const QString& titolo, const Variant& orientamento,
                    QPrinter& stampante);

// The grid of a code table as a text table: each column as wide as its longest trimmed
// text plus 2 (one character of the 10-point fixed-pitch font is one unit of 120 twips),
// a bold title boxed and centred on 70 columns, an optional subtitle, the heading row
// underlined, "Pag. n" at the foot of every page that another follows. Orientation 2 is
// landscape, anything else portrait; columns wider than the portrait page turn it to
// landscape whatever was asked. The printer's orientation is put back afterwards. A
// failure is shown ("Errore di Stampa: " number " - " description) and the document
// cancelled.
void StampaGriglia(ui::FlexGrid& griglia, const QString& titolo = {}, const QString& sottotitolo = {},
                   const Variant& orientamento = {});
void StampaGriglia(ui::FlexGrid& griglia, const QString& titolo, const QString& sottotitolo,
                   const Variant& orientamento, QPrinter& stampante);

// The list view: its column headers as header, its items in the order shown; column
// widths of 99 twips per character, a column narrower than one character is left
// out. Every page is numbered at its foot ("Pagina n. " and the number).
void StampaListView(ui::ListView& lista, const QString& titolo, const Variant& orientamento);
void StampaListView(ui::ListView& lista, const QString& titolo, const Variant& orientamento,
                    QPrinter& stampante);

// Column where a title starts so that it is centred on `larghezza` columns (0 when it
// does not fit): its length is up to its first carriage return when `finoACapo`.
int colonnaTitolo(const QString& titolo, int larghezza, bool finoACapo);

} // namespace velmo::core
