#pragma once
// Small pieces the workflow windows share.

#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/variant/variant.h"

namespace velmo::workflow {

// A read-only text box.
ui::TextBox* casellaSola(const QString& nome, QWidget* parent);

// The document-type filter of the workflow lists: "AAA - Tutte le tipologie" first and
// chosen, then "code - description" of every type by description.
void caricaTipiDocumento(ui::ComboBox* combo);

// A stored date as "dd/mm/yyyy"; empty for a missing value or one that is no date.
QString dataBreve(const Variant& v);

// Fills a list of practices on the view of competence assignments (item text the
// deadline, sub-items 1 to 10 as the due-date list), keyed "K" and the position from 1;
// the delay when `ritardo`.
void riempiPratiche(ui::ListView& lista, const Variant& righe, bool ritardo);

} // namespace velmo::workflow
