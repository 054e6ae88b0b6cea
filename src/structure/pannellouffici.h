#pragma once
// The detail of one office as both office editors (the tree's and the older list's) show,
// check and write it: the detail read by position, the twelve checks in order, the
// sixteen fields of Tab_Uffici and the key of a rewrite or delete.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/variant/variant.h"

#include <QString>

namespace velmo::structure {

struct PannelloUfficio {
    ui::TextBox* TxtCodice;
    ui::TextBox* txtNome;
    ui::TextBox* txtDom;
    ui::TextBox* TxtCivico;
    ui::TextBox* TxtCCom;
    ui::Label* LBLDCom;
    ui::TextBox* TxtTel;
    ui::TextBox* TxtFax;
    ui::TextBox* TxtResp;
    ui::TextBox* TxtPosta;
    ui::TextBox* TxtDataA;
    ui::TextBox* txtDataF;
    ui::ComboBox* CboAttivo;
};

// The read of one office with its municipality's name (an office whose municipality is
// not in Tab_Comuni is not found).
QString istruzioneDettaglioUfficio(const QString& ente, const QString& dipartimento, const QString& ufficio);
// The panel filled from that read's row; a date not stored shows empty.
void mostraUfficio(const PannelloUfficio& p, const Variant& riga);
// Every field emptied, "NO" and today's date as the activation date.
void svuotaUfficio(const PannelloUfficio& p);
// The checks in order: the first that fails shows its message, moves the focus and
// answers false. The code must be new in the area when `nuovo`.
bool controllaUfficio(const PannelloUfficio& p, bool nuovo, const QString& ente);
// The field array of a write of Tab_Uffici.
Variant campiUfficio(const PannelloUfficio& p, const QString& ente, const QString& dipartimento);
// The key of a rewrite or delete.
QString condizioneUfficio(const QString& ente, const QString& dipartimento, const QString& ufficio);

} // namespace velmo::structure
