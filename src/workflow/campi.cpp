/*
 * Shared helpers for the workflow windows: a locked text box, the document-type filter, short
 * dates and the filling of practice lists. Rows arrive as Variant matrices indexed field first and
 * row second, and are walked from their own lower bounds.
 */
#include "workflow/campi.h"

#include "core/decodifica.h"
#include "core/letture.h"
#include "core/records.h"
#include "workflow/gestiter_regole.h"
#include "platform/variant/vb.h"

namespace velmo::workflow {

ui::TextBox* casellaSola(const QString& nome, QWidget* parent)
{
    auto* t = new ui::TextBox(nome, parent);
    t->setLocked(true);
    return t;
}

void caricaTipiDocumento(ui::ComboBox* combo)
{
    using namespace core;
    // Clearing first lets the filter be loaded again without doubling its entries.
    combo->clear();
    // filtroScrivania takes the first three characters of the chosen item, so this entry reaches
    // the desk filter as "AAA".
    combo->addItem(QStringLiteral("AAA - Tutte le tipologie"));
    const Variant righe =
        leggiRighe(QStringLiteral("SELECT Tab_codice, Tab_descrizione FROM Tab_TipoDocumento order by tab_descrizione"));
    if (haRighe(righe)) {
        const int f = righe.lbound(1);
        for (int r = righe.lbound(2); r <= righe.ubound(2); ++r)
            combo->addItem(testoCampo(righe(f, r)) + QStringLiteral(" - ") + testoCampo(righe(f + 1, r)));
    }
    combo->setListIndex(0);
}

QString dataBreve(const Variant& v)
{
    // Both tests come before CDate, so it is called only on a value already recognised as a date.
    if (vb::Trim(core::testoCampo(v)).isEmpty() || !vb::IsDate(v))
        return {};
    return vb::dataGGMMAAAA(vb::CDate(v));
}

void riempiPratiche(ui::ListView& lista, const Variant& righe, bool ritardo)
{
    // Read once, so every row's delay is reckoned from the same day.
    const QDate oggi = vb::Today().date();
    int n = 0;
    // The bounds are read without a haRighe test and the list is not cleared, so the caller passes
    // a matrix with rows and prepares the list. Keys restart from K1 at each call.
    for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
        const RigaScadenza l = rigaScadenza(righe, r, core::gOperatore.AbilPrivacy, ritardo, oggi);
        ui::ListItem* it = lista.listItems().add(QStringLiteral("K") + QString::number(++n), l.scadenza);
        const QString sub[] = {l.tipo,    l.numero,       l.dataProtocollo, l.oggetto, l.corrispondente,
                               l.ufficio, l.assegnazione, l.ritardo,        l.seriale, l.codiceUfficio};
        for (int i = 0; i < 10; ++i)
            it->setSubItem(i + 1, sub[i]);
    }
}

} // namespace velmo::workflow
