#include "classification/frmclassifica.h"

#include "classification/frminsclass.h"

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

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::classification {

using namespace velmo::core;

namespace frmclassifica_impl {

void aggiungiRiga(ui::ListView& lista, const QStringList& colonne)
{
    ui::ListItem* voce = lista.listItems().add(QString(), QString());
    for (int k = 0; k < 4; ++k)
        voce->setSubItem(k + 1, colonne.value(k));
}

QStringList codiciRiga(const ui::ListItem& voce)
{
    return registration::codiciClassifica({voce.subItem(1), voce.subItem(2), voce.subItem(3), voce.subItem(4)});
}

bool riuscito(const Variant& esito)
{
    return esito.isArray() && esito.at(esito.lbound()).number() == 0;
}

} // namespace frmclassifica_impl

FrmClassifica::FrmClassifica() : ui::Form(NomeFrmClassifica)
{
    setCaption(QStringLiteral("Classificazione del documento"));
    costruisci();
    connect(CmdRegistra, &ui::CommandButton::Click, this, &FrmClassifica::CmdRegistra_Click);
    connect(CmdCancella, &ui::CommandButton::Click, this, &FrmClassifica::CmdCancella_Click);
    connect(CmdEsci, &ui::CommandButton::Click, this, &FrmClassifica::CmdEsci_Click);
}

void FrmClassifica::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    auto* testa = new QHBoxLayout;
    LblProtocollo = new ui::Label(QStringLiteral("LblProtocollo"),
                                  QStringLiteral("Classificazione del documento di PROTOCOLLO N."), this);
    TxtTipoProtocollo = new ui::TextBox(QStringLiteral("TxtTipoProtocollo"), this);
    TxtTipoProtocollo->setLocked(true);
    TxtTipoProtocollo->setMaximumWidth(30);
    txtNumProtocollo = new ui::TextBox(QStringLiteral("txtNumProtocollo"), this);
    txtNumProtocollo->setLocked(true);
    txtNumProtocollo->setMaximumWidth(120);
    Text1 = new ui::TextBox(QStringLiteral("Text1"), this);
    Text1->setText(QStringLiteral("Modificabile"));
    Text1->setVisible(false);
    testa->addWidget(LblProtocollo);
    testa->addWidget(TxtTipoProtocollo);
    testa->addWidget(txtNumProtocollo);
    testa->addStretch(1);
    colonna->addLayout(testa);

    LWClassifica = new ui::ListView(QStringLiteral("LWClassifica"), this);
    LWClassifica->setCheckboxes(true);
    LWClassifica->columnHeaders().add(QStringLiteral("C0"), QString(), 330);
    LWClassifica->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Titolo"), 2600);
    LWClassifica->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Categoria"), 2600);
    LWClassifica->columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Classe"), 2600);
    LWClassifica->columnHeaders().add(QStringLiteral("C4"), QStringLiteral("Fascicolo"), 2600);
    LWClassifica->setMinimumHeight(160);
    colonna->addWidget(LWClassifica, 1);

    auto* pulsanti = new QHBoxLayout;
    CmdRegistra = new ui::CommandButton(QStringLiteral("CmdRegistra"), QStringLiteral("Inserisci in Fascicolo"), this);
    CmdCancella = new ui::CommandButton(QStringLiteral("CmdCancella"), QStringLiteral("Elimina da Fascicolo"), this);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Esci"), this);
    pulsanti->addWidget(CmdRegistra);
    pulsanti->addWidget(CmdCancella);
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdEsci);
    colonna->addLayout(pulsanti);
    resize(820, 360);
}

void FrmClassifica::Form_Activate()
{
    Carica_Fascicoli();
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] {
        const bool modificabile = Text1->text().toUpper() == QLatin1String("MODIFICABILE");
        CmdRegistra->setEnabled(modificabile);
        CmdCancella->setEnabled(modificabile);
    });
}

void FrmClassifica::Carica_Fascicoli()
{
    Procedura p(objectName(), QStringLiteral("Carica_Fascicoli"));
    p.passo([&] { LWClassifica->listItems().clear(); });
    Variant righe;
    p.passo([&] {
        righe = Caricadati(QStringLiteral("PROTOCOLLO"),
                           registration::istruzioneFascicoli(gOperatore.Ente, txtNumProtocollo->text()),
                           gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
    });
    p.passo([&] {
        for (const QStringList& colonne : registration::righeFascicoli(righe))
            frmclassifica_impl::aggiungiRiga(*LWClassifica, colonne);
    });
}

void FrmClassifica::CmdRegistra_Click()
{
    using namespace frmclassifica_impl;
    Procedura p(objectName(), QStringLiteral("CmdRegistra_Click"));
    std::vector<registration::SceltaFascicolo> scelte;
    p.passo([&] {
        auto picker = ui::makeForm<FrmInsClass>();
        if (picker->CodiciFascicoli.isArray()) {
            picker->CodiciFascicoli = Variant();
            picker->DescrizioniFascicoli = Variant();
        }
        picker->Confermato = false;
        picker->showModal();
        if (!picker->Confermato)
            return;
        scelte = registration::scelteFascicoli(picker->CodiciFascicoli, picker->DescrizioniFascicoli);
    });
    for (const registration::SceltaFascicolo& s : scelte) {
        p.passo([&] {
            const ui::ListItems& voci = LWClassifica->listItems();
            for (int i = 1; i <= voci.count(); ++i)
                if (codiciRiga(*voci.item(i)) == s.codici)
                    return;
            const Variant campi =
                registration::campiFascicolo(gOperatore.Ente, TxtTipoProtocollo->text(), txtNumProtocollo->text(),
                                             s.codici, gOperatore.Codice, vb::Today().date());
            gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_ProFascicoli"),
                                          QStringLiteral("A"), QString(), campi, true, 2, gSrvGenerale.ProgID,
                                          gSrvGenerale.Oggetto);
            if (!riuscito(gEsitoUpdate)) {
                ui::msgBox(QStringLiteral("Errore durante l'inserimento del fascicolo  ") + s.codici.join(u'.')
                               + QStringLiteral("  selezionato"),
                           ui::Buttons::Ok);
                return;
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

void FrmClassifica::CmdCancella_Click()
{
    using namespace frmclassifica_impl;
    Procedura p(objectName(), QStringLiteral("CmdCancella_Click"));
    ui::ListItems& voci = LWClassifica->listItems();
    int posizione = 1;
    while (posizione <= voci.count() && !p.abbandonata()) {
        bool tolta = false;
        p.passo([&] {
            ui::ListItem* voce = voci.item(posizione);
            if (!voce->checked())
                return;
            const QStringList codici = codiciRiga(*voce);
            gCondizione = registration::condizioneFascicolo(gOperatore.Ente, txtNumProtocollo->text(), codici);
            gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_ProFascicoli"),
                                          QStringLiteral("C"), gCondizione, Variant(), true, 2, gSrvGenerale.ProgID,
                                          gSrvGenerale.Oggetto);
            if (!riuscito(gEsitoUpdate)) {
                ui::msgBox(QStringLiteral("Errore durante la cancellazione del fascicolo  ") + codici.join(u'.')
                               + QStringLiteral("  selezionato"),
                           ui::Buttons::Ok);
                return;
            }
            voci.remove(posizione);
            tolta = true;
        });
        if (!tolta)
            ++posizione;
    }
}

void FrmClassifica::CmdEsci_Click()
{
    Unload();
}

} // namespace velmo::classification
