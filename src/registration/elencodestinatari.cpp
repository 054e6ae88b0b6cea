/*
 * Reads the recipients of one movement with a single statement and appends a line for each,
 * leaving the lines already in the list untouched.
 */
#include "registration/elencodestinatari.h"

#include "core/decodifica.h"
#include "core/letture.h"
#include "registration/iterdocumento.h"

namespace velmo::registration {

void aggiungiDestinatari(ui::ListView& lista, const QString& ente, const QString& tipo, const QString& numero,
                         const QString& chiave, bool conNote)
{
    const Variant righe = core::leggiRighe(istruzioneDestinatari(ente, tipo, numero, chiave, conNote));
    if (!core::haRighe(righe))
        return;
    const int f = righe.lbound(1);
    // The statement gets the same conNote: fields f + 1 to f + 3 fill sub-items 2 to 4, and the
    // notes, field f + 4, go to sub-item 5.
    const int ultimo = conNote ? 4 : 3;
    for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
        ui::ListItem* it = lista.listItems().add({}, core::testoCampo(righe(f, r)));
        it->setSubItem(1, QStringLiteral("                   a:"));
        for (int i = 1; i <= ultimo; ++i)
            it->setSubItem(i + 1, core::testoCampo(righe(f + i, r)));
    }
}

} // namespace velmo::registration
