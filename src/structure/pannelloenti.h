#pragma once
// The detail of one area as both area editors (the tree's and the older list's) show,
// check and write it: the detail read by position, the checks that follow the code's
// own, the fields of Tab_Enti and the key of a rewrite. The mailbox password is written
// as typed: a program outside this one reads the column.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/variant/variant.h"

#include <QString>

namespace velmo::structure {

struct PannelloEnte {
    ui::TextBox* TxtCodice;
    ui::TextBox* txtNome;
    ui::TextBox* txtDom;
    ui::TextBox* TxtCCom;
    ui::Label* LBLDCom;
    ui::TextBox* TxtRegione;
    ui::Label* LBLRegione;
    ui::TextBox* txtCF;
    ui::TextBox* TxtPIva;
    ui::TextBox* TxtTel;
    ui::TextBox* TxtFax;
    ui::TextBox* TxtPosta;
    ui::TextBox* TxtPWD;
    ui::ComboBox* CboPD;
    ui::ComboBox* CboSP;
    ui::TextBox* TxtPOP;
    ui::TextBox* TxtSMTP;
    ui::TextBox* TxtPorta;
};

// The read of one area with its municipality's and region's names; a region stored with
// its trailing blank ("08 ") is still found.
QString istruzioneDettaglioEnte(const QString& codice);
// The panel filled from that read's row (Null shown empty).
void mostraEnte(const PannelloEnte& p, const Variant& riga);
// Every field and both names emptied, "N" in both lists, `porta` as the mail port.
void svuotaEnte(const PannelloEnte& p, const QString& porta);
// The checks after the code's own, in order from the name: the first that fails shows
// its message, moves the focus and answers false. An empty port becomes "25".
bool controllaEnte(const PannelloEnte& p);
// The field array of a write of Tab_Enti; a new area also starts its address-book counter.
Variant campiEnte(const PannelloEnte& p, bool nuovo);
// The key of a rewrite.
QString condizioneEnte(const QString& codice);

} // namespace velmo::structure
