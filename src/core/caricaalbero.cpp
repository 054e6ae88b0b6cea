/*
 * Fills a tree control from a two-dimensional array with one node per row: column 0 holds the
 * parent key, 1 the node's key, 2 its text, and those from 3 on feed the tag. Keys are converted
 * in the caller's array itself before the node is added, so the caller sees them changed
 * afterwards.
 */
#include "caricaalbero.h"

#include "platform/variant/vb.h"

namespace velmo::core {

namespace caricaalbero_impl {

QString etichetta(const Variant& righe, int riga, int modo, const QString& separatore)
{
    const int ultimaColonna = righe.ubound(1);
    if (modo == 0)
        return ultimaColonna >= 3 ? righe.at(3, riga).text() : QString();
    QString testo;
    for (int c = 3; c <= ultimaColonna; ++c) {
        // The first null or empty column ends the tag, even if later ones are filled.
        const Variant& valore = righe.at(c, riga);
        if (valore.isNull() || valore.text().isEmpty())
            break;
        testo += separatore + valore.text();
    }
    // Drops the separator put before the first value: with ";", ";A;B" becomes "A;B".
    return testo.mid(1);
}

} // namespace caricaalbero_impl

Variant chiaveNodo(const Variant& valore)
{
    // Parent and node keys share this rule, so 12 becomes "S_12" in both and they still match.
    if (vb::IsNumeric(valore))
        return QStringLiteral("S_") + valore.text();
    return valore;
}

void CaricaAlbero(ui::TreeView& albero, Variant& righe, const Variant& modo,
                  const Variant& immagine, const Variant& separatore)
{
    // Nothing here reaches the caller: a bad row costs only its own node.
    try {
        albero.nodes().clear();
        albero.setLineStyle(1);
        if (righe.dimensions() != 2)
            return;
        // Stays 1, the joined tag, when the mode does not convert to a number.
        int modoEtichetta = 1;
        try {
            modoEtichetta = vb::CInt(modo);
        } catch (const std::exception&) {
        }
        const QString sep = separatore.text();
        for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
            try {
                righe(0, r) = chiaveNodo(righe.at(0, r));
                righe(1, r) = chiaveNodo(righe.at(1, r));
                const QString padre = righe.at(0, r).text();
                const QString chiave = righe.at(1, r).text();
                const QString testo = righe.at(2, r).text();
                // An empty parent key makes a root node.
                ui::TreeNode* nodo = padre.isEmpty()
                    ? albero.nodes().add(chiave, testo)
                    : albero.nodes().add(padre, ui::TreeNodes::Child, chiave, testo);
                // Mode 0 takes column 3 alone, 2 sets no tag, other values join the columns.
                if (modoEtichetta != 2)
                    nodo->setTag(caricaalbero_impl::etichetta(righe, r, modoEtichetta, sep));
                if (!immagine.isEmpty())
                    nodo->setImage(immagine.text());
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
}

} // namespace velmo::core
