/*
 * Holds the small steps the emergency windows share: checking a search year, handling a key in a
 * code box and deleting rows. The delete takes its filter from the shared gCondizione, so the
 * caller must set that first.
 */
#include "emergency/formemergenza.h"

#include "core/gestionedb.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::emergency {

using namespace velmo::core;

bool FormEmergenza::annoAccettato(ui::TextBox& anno)
{
    if (vb::Trim(anno.text()).isEmpty() || vb::IsNumeric(Variant(anno.text())))
        return true;
    ui::msgBox(QStringLiteral("Inserire un valore numerico."));
    anno.setFocus();
    return false;
}

bool FormEmergenza::invio(int& keyAscii)
{
    // Comes before the Enter test, so the capital reaches the caller even when the answer is
    // false.
    maiuscole(keyAscii);
    if (keyAscii != ui::key::Return)
        return false;
    keyAscii = 0;
    return true;
}

bool FormEmergenza::cancellaRighe(const QString& tabella)
{
    gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), tabella, QStringLiteral("C"), gCondizione,
                                  Variant(), true, 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    return gEsitoUpdate.isArray() && gEsitoUpdate.at(gEsitoUpdate.lbound()).number() == 0;
}

} // namespace velmo::emergency
