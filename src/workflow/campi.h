#pragma once
// Small pieces the workflow windows share.

#include "platform/ui/controls/textbox.h"
#include "platform/variant/variant.h"

namespace velmo::workflow {

// A read-only text box.
ui::TextBox* casellaSola(const QString& nome, QWidget* parent);

// A stored date as "dd/mm/yyyy"; empty for a missing value or one that is no date.
QString dataBreve(const Variant& v);

} // namespace velmo::workflow
