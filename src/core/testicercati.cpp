/*
 * Has rifiutoRicerca() judge the typed texts and turns a non-empty message into a box, moving the
 * focus once the box is closed.
 */
#include "core/testicercati.h"

#include "platform/ui/service.h"

#include <QWidget>

namespace velmo::core {

bool rifiutaTestiCercati(QWidget& finestra, std::initializer_list<TestoCercato> testi)
{
    const RifiutoRicerca r = rifiutoRicerca(testi);
    if (r.messaggio.isEmpty())
        return false;
    ui::msgBox(r.messaggio, ui::Buttons::Ok);
    if (auto* campo = finestra.findChild<QWidget*>(r.fuoco))
        campo->setFocus();
    return true;
}

} // namespace velmo::core
