#pragma once
// The detail of one department as both department editors (the tree's and the older
// list's) show, check and write it: the detail read by position, the checks in order,
// the fields of Tab_Dipartimenti and the keys of a save and of a delete.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/textbox.h"
#include "platform/variant/variant.h"

#include <QString>

namespace velmo::structure {

struct PannelloDipartimento {
    ui::TextBox* TxtCodiceDip;
    ui::TextBox* txtDenominaz;
    ui::TextBox* txtDom;
    ui::TextBox* TxtCCom;
    ui::Label* LBLDCom;
    ui::TextBox* TxtTelefono;
    ui::TextBox* TxtFax;
    ui::TextBox* TxtPosta;
    ui::TextBox* TxtDataAttiv;
    ui::TextBox* TxtDataDisattiv;
    ui::TextBox* TxtChiuso;
};

// The read of one department of an area with its municipality's name, when there is one.
QString istruzioneDettaglioDipartimento(const QString& ente, const QString& dipartimento);
// The panel filled from that read's row (Null shown empty).
void mostraDipartimento(const PannelloDipartimento& p, const Variant& riga);
// Every field emptied and "NO" as closed.
void svuotaDipartimento(const PannelloDipartimento& p);
// The checks in order: the first that fails shows its message, moves the focus and
// answers false. A code already in the area is refused when `nuovo`; the focus then goes
// to `fuocoDoppione` (none: it stays).
bool controllaDipartimento(const PannelloDipartimento& p, bool nuovo, const QString& ente, QWidget* fuocoDoppione);
// The field array of a write of Tab_Dipartimenti.
Variant campiDipartimento(const PannelloDipartimento& p, const QString& ente);
// The key of a save (it begins with a blank) or of a delete.
QString condizioneDipartimento(const QString& ente, const QString& dipartimento, bool perCancellare);

} // namespace velmo::structure
