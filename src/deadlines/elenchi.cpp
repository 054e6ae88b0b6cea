/*
 * Fills the department and office lists with rows fetched by the caller's leggi. riempiComboBase
 * chooses the statements from gOperatore, cliccaDipartimento replaces the offices when a
 * department is picked, and both hand the rows to riempi. nomeVoce goes the other way and takes
 * the name out of an entry.
 */
#include "deadlines/elenchi.h"

#include "core/letture.h"
#include "core/records.h"
#include "deadlines/scadenze_regole.h"
#include "platform/variant/vb.h"
#include "search/ricerca_regole.h"

namespace velmo::deadlines {

namespace elenchi_impl {

// A coded list from a two-field answer: the dash entry, then one entry per row.
void riempi(ui::ComboBox& elenco, const Variant& r)
{
    // Keeps the refill from setting off handlers connected to the list, until the function
    // returns.
    const QSignalBlocker silenzio(&elenco);
    elenco.clear();
    elenco.addItem(search::VoceNessuna);
    const int c0 = r.lbound(1);
    for (int j = r.lbound(2); j <= r.ubound(2); ++j)
        elenco.addItem(search::voceCodice(vb::Left(r.at(c0, j).text(), 5), r.at(c0 + 1, j).text(), 5));
    elenco.setListIndex(0);
}

} // namespace elenchi_impl

void riempiComboBase(ui::ComboBox& dip, ui::ComboBox& uff, const Lettura& leggi)
{
    const Variant d = leggi(istruzioneDipartimenti(core::gOperatore));
    if (core::haRighe(d))
        elenchi_impl::riempi(dip, d);
    const std::optional<QString> uffici = istruzioneUffici(core::gOperatore);
    if (!uffici)
        return;
    const Variant u = leggi(*uffici);
    if (core::haRighe(u))
        elenchi_impl::riempi(uff, u);
}

void cliccaDipartimento(const ui::ComboBox& dip, ui::ComboBox& uff, const Lettura& leggi)
{
    // The dash entry names no department, so the offices stay as they are.
    if (vb::Left(dip.text(), 5) == u"-----" || core::gOperatore.Livello != 9)
        return;
    const Variant r = leggi(istruzioneUfficiDipartimento(core::gOperatore.Ente, search::codiceVoce(dip.text(), 5)));
    if (core::haRighe(r))
        elenchi_impl::riempi(uff, r);
}

QString nomeVoce(const QString& voce)
{
    if (voce.isEmpty() || vb::Left(voce, 5) == u"-----")
        return {};
    // In "00012 - Ufficio - A" the first separator is at 5, so mid(8) gives "Ufficio - A".
    const int i = voce.indexOf(QStringLiteral(" - "));
    return i < 0 ? QString() : voce.mid(i + 3);
}

} // namespace velmo::deadlines
