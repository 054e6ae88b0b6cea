// FrmProtocollo: the classification rows of a registration (its dossiers in
// Tab_ProFascicoli). A registration not numbered yet keeps them in the list until the save
// sends them; a stored one writes each addition and removal at once.

#include "registration/frmprotocollo.h"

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

void aggiungiRiga(ui::ListView& lista, const QStringList& colonne)
{
    ui::ListItem* voce = lista.listItems().add(QString(), QString());
    for (int k = 0; k < 4; ++k)
        voce->setSubItem(k + 1, colonne.value(k));
}

QStringList codiciRiga(const ui::ListItem& voce)
{
    return codiciClassifica({voce.subItem(1), voce.subItem(2), voce.subItem(3), voce.subItem(4)});
}

Variant lista(const QStringList& testi)
{
    std::vector<Variant> v(testi.cbegin(), testi.cend());
    return Variant::list(v);
}

} // namespace frmprotocollo_classifica

void FrmProtocollo::Carica_Fascicoli()
{
    Procedura p(objectName(), QStringLiteral("Carica_Fascicoli"));
    p.passo([&] { LWClassifica->listItems().clear(); });
    p.passo([&] {
        TestoSQL = istruzioneFascicoli(gOperatore.Ente, txtNumeroProtocollo->text());
        RisultatoQuery = Caricadati(QStringLiteral("PROTOCOLLO"), TestoSQL, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
    });
    p.passo([&] {
        for (const QStringList& colonne : righeFascicoli(RisultatoQuery))
            frmprotocollo_classifica::aggiungiRiga(*LWClassifica, colonne);
    });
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
        ui::service().showModal(*picker);
        if (!picker->property("SceltaConfermata").toBool())
            return;
        scelte = scelteFascicoli(lista(picker->property("CodiciFascicoli").toStringList()),
                                 lista(picker->property("DescrizioniFascicoli").toStringList()));
    });

    for (const SceltaFascicolo& s : scelte) {
        p.passo([&] {
            const ui::ListItems& voci = LWClassifica->listItems();
            for (int i = 1; i <= voci.count(); ++i) {
                if (codiciRiga(*voci.item(i)) == s.codici)
                    return;
            }
            if (!vb::Trim(txtNumeroProtocollo->text()).isEmpty()) {
                const Variant campi = campiFascicolo(gOperatore.Ente, tipoProtocollo(OptTipoProtocollo(0)->value()),
                                                     txtNumeroProtocollo->text(), s.codici, gOperatore.Codice,
                                                     vb::Today().date());
                gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"),
                                              QStringLiteral("Tab_ProFascicoli"), QStringLiteral("A"), QString(), campi,
                                              true, 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
                if (gEsitoUpdate.at(0).number() != 0) {
                    ui::msgBox(QStringLiteral("Errore durante l'inserimento del fascicolo  ") + s.codici.join(u'.')
                               + QStringLiteral("  selezionato"));
                    return;
                }
            }
            QStringList colonne;
            for (int k = 0; k < 4; ++k)
                colonne << s.codici.at(k) + QStringLiteral(" - ") + s.descrizioni.at(k);
            aggiungiRiga(*LWClassifica, colonne);
        });
        if (p.abbandonata())
            return;
    }
}

void FrmProtocollo::CmdElimina_Click()
{
    using namespace frmprotocollo_classifica;
    Procedura p(objectName(), QStringLiteral("CmdElimina_Click"));
    ui::ListItems& voci = LWClassifica->listItems();
    const int n = voci.count();
    int posizione = 1;
    for (int giro = 0; giro < n; ++giro, ++posizione) {
        p.passo([&] {
            ui::ListItem* voce = voci.item(posizione);
            if (!voce || !voce->checked())
                return;
            if (!vb::Trim(txtNumeroProtocollo->text()).isEmpty()) {
                const QStringList codici = codiciRiga(*voce);
                gCondizione = condizioneFascicolo(gOperatore.Ente, txtNumeroProtocollo->text(), codici);
                gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"),
                                              QStringLiteral("Tab_ProFascicoli"), QStringLiteral("C"), gCondizione,
                                              Variant(), true, 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
                if (gEsitoUpdate.at(0).number() != 0) {
                    ui::msgBox(QStringLiteral("Errore durante la cancellazione del fascicolo  ") + codici.join(u'.')
                               + QStringLiteral("  selezionato"));
                    return;
                }
            }
            voci.remove(posizione);
            --posizione;
        });
        if (p.abbandonata())
            return;
    }
}

} // namespace velmo::registration
