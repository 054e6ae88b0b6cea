// FrmProtocollo: the classification rows of a registration (its dossiers in
// Tab_ProFascicoli). A registration not numbered yet keeps them in the list until the save
// sends them; a stored one writes each addition and removal at once.

#include "registration/frmprotocollo.h"

#include "registration/elencofascicoli.h"
#include "registration/fascicoli.h"
#include "registration/recordprotocollo.h"

#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::registration {

using namespace velmo::core;

// The classification picker of the classification subsystem, opened by name. Before it is
// shown its property "SceltaConfermata" is set false; after it closes the properties
// "SceltaConfermata" (bool), "CodiciFascicoli" and "DescrizioniFascicoli" (lists of texts,
// one entry per dossier offered, the chosen ones first) hold the choice.
inline const QString NomeFrmInsClass = QStringLiteral("FrmInsClass");

namespace frmprotocollo_classifica {

Variant lista(const QStringList& testi)
{
    std::vector<Variant> v(testi.cbegin(), testi.cend());
    return Variant::list(v);
}

} // namespace frmprotocollo_classifica

void FrmProtocollo::Carica_Fascicoli()
{
    Procedura p(objectName(), QStringLiteral("Carica_Fascicoli"));
    caricaElencoFascicoli(*LWClassifica, txtNumeroProtocollo->text(), p);
}

void FrmProtocollo::CmdNClasse_Click()
{
    using namespace frmprotocollo_classifica;
    Procedura p(objectName(), QStringLiteral("CmdNClasse_Click"));
    std::vector<SceltaFascicolo> scelte;
    p.passo([&] {
        std::unique_ptr<ui::Form> picker = ui::createForm(NomeFrmInsClass);
        if (!picker)
            return;
        picker->setProperty("SceltaConfermata", false);
        // Shown as a form, so it is the active one while open: the quick dossier it opens
        // returns to it, not to this form.
        picker->showModal();
        if (!picker->property("SceltaConfermata").toBool())
            return;
        scelte = scelteFascicoli(lista(picker->property("CodiciFascicoli").toStringList()),
                                 lista(picker->property("DescrizioniFascicoli").toStringList()));
    });
    if (p.abbandonata())
        return;
    aggiungiAdElencoFascicoli(*LWClassifica, scelte, tipoProtocollo(OptTipoProtocollo(0)->value()),
                              txtNumeroProtocollo->text(), p);
}

void FrmProtocollo::CmdElimina_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdElimina_Click"));
    togliDaElencoFascicoli(*LWClassifica, txtNumeroProtocollo->text(), p);
}

} // namespace velmo::registration
