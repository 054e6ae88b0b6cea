/*
 * Shows the dossiers a registered document is filed in and lets the operator add or remove links.
 * Activation reloads the list for the number in txtNumProtocollo and sets the two edit buttons
 * from the hidden Text1, so the opener must fill these boxes before showing the form. Listing,
 * adding and removing are left to the registration helpers, which work on the same LWClassifica;
 * this class adds the picker dialog and hands over the protocol type and number.
 */
#include "classification/frmclassifica.h"

#include "classification/frminsclass.h"

#include "registration/elencofascicoli.h"

#include "core/procedura.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::classification {

using namespace velmo::core;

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
    // Hidden box used as a flag, not for input. It starts as "Modificabile", so an opener that
    // leaves it alone gets both edit buttons enabled.
    Text1 = new ui::TextBox(QStringLiteral("Text1"), this);
    Text1->setText(QStringLiteral("Modificabile"));
    Text1->setVisible(false);
    testa->addWidget(LblProtocollo);
    testa->addWidget(TxtTipoProtocollo);
    testa->addWidget(txtNumProtocollo);
    testa->addStretch(1);
    colonna->addLayout(testa);

    LWClassifica = new ui::ListView(QStringLiteral("LWClassifica"), this);
    registration::preparaElencoFascicoli(*LWClassifica);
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
        // Case does not matter: "Modificabile" becomes "MODIFICABILE" and matches, while other
        // text, empty included, disables both buttons. It is read at activation because the opener
        // can write Text1 only after construction.
        const bool modificabile = Text1->text().toUpper() == QLatin1String("MODIFICABILE");
        CmdRegistra->setEnabled(modificabile);
        CmdCancella->setEnabled(modificabile);
    });
}

void FrmClassifica::Carica_Fascicoli()
{
    Procedura p(objectName(), QStringLiteral("Carica_Fascicoli"));
    registration::caricaElencoFascicoli(*LWClassifica, txtNumProtocollo->text(), p);
}

void FrmClassifica::CmdRegistra_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdRegistra_Click"));
    std::vector<registration::SceltaFascicolo> scelte;
    p.passo([&] {
        auto picker = ui::makeForm<FrmInsClass>();
        // Arrays from an earlier choice and the confirmation flag are reset before showing, so
        // what is read afterwards belongs to this showing.
        if (picker->CodiciFascicoli.isArray()) {
            picker->CodiciFascicoli = Variant();
            picker->DescrizioniFascicoli = Variant();
        }
        picker->Confermato = false;
        picker->showModal();
        // This return leaves only the lambda, not the method. After a cancelled picker scelte
        // stays empty, so the call further down has no dossier to add.
        if (!picker->Confermato)
            return;
        scelte = registration::scelteFascicoli(picker->CodiciFascicoli, picker->DescrizioniFascicoli);
    });
    if (p.abbandonata())
        return;
    registration::aggiungiAdElencoFascicoli(*LWClassifica, scelte, TxtTipoProtocollo->text(), txtNumProtocollo->text(),
                                            p);
}

void FrmClassifica::CmdCancella_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdCancella_Click"));
    registration::togliDaElencoFascicoli(*LWClassifica, txtNumProtocollo->text(), p);
}

void FrmClassifica::CmdEsci_Click()
{
    Unload();
}

} // namespace velmo::classification
