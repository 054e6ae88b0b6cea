#pragma once
// Small pieces the workflow windows share.

#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/service.h"
#include "platform/variant/variant.h"
#include "workflow/gestiter_regole.h"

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

// The desk filters of a window that shows them in the desk's criteria controls (OptE,
// OptU, TxtI, TxtF, TxtOgg, cmbTipoDoc, R_MitDest, TxtAProto, TxtNumero).
template <class Finestra>
FiltroScrivania filtroScrivania(const Finestra& w)
{
    FiltroScrivania f;
    f.entrata = w.OptE->value() == 1;
    f.uscita = w.OptU->value() == 1;
    f.dal = w.TxtI->text();
    f.al = w.TxtF->text();
    f.oggetto = w.TxtOgg->text();
    f.tipoDoc = w.cmbTipoDoc->text().left(3);
    f.mittente = w.R_MitDest->text();
    f.anno = w.TxtAProto->text();
    f.numero = w.TxtNumero->text();
    return f;
}

// A refused filter: the operator reads why and the field at fault takes the focus.
template <class Finestra>
void mostraRifiuto(Finestra& w, const IstruzioneScrivania& r)
{
    ui::msgBox(r.messaggio);
    QWidget* campo = w.TxtI;
    switch (r.fuoco) {
    case IstruzioneScrivania::Al: campo = w.TxtF; break;
    case IstruzioneScrivania::Anno: campo = w.TxtAProto; break;
    case IstruzioneScrivania::Oggetto: campo = w.TxtOgg; break;
    case IstruzioneScrivania::Mittente: campo = w.R_MitDest; break;
    default: break;
    }
    campo->setFocus();
}

} // namespace velmo::workflow
