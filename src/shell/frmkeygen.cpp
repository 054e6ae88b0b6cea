/*
 * Makes the code for one session and holds the window open until there is one. cmdOkAbil_Click
 * writes the code into Abilitaz, and that box's text is the only state behind the exit rule:
 * uscitaConsentita reads it for the Esci button and for Form_QueryUnload alike. Both click
 * handlers run their work through Guardia, so an error in them goes to its dialog.
 */
#include "shell/frmkeygen.h"

#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "shell/codiceabilitazione.h"
#include "shell/guardia.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::shell {

FrmKeyGen::FrmKeyGen() : ui::Form(QStringLiteral("FrmKeyGen"))
{
    setCaption(QStringLiteral("Generazione Abilitazioni "));
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Generazione Abilitazione per Sessione di Emergenza"), this);
    Label6 = new ui::Label(QStringLiteral("Label6"), QStringLiteral("Registro di Emergenza:"), this);
    Anno = new ui::TextBox(QStringLiteral("Anno"), this);
    Anno->setMaxLength(5);
    Tipo = new ui::TextBox(QStringLiteral("Tipo"), this);
    Tipo->setMaxLength(1);
    Tipo->setMaximumWidth(Tipo->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 16);
    ID = new ui::TextBox(QStringLiteral("ID"), this);
    ID->setMaxLength(5);
    Label5 = new ui::Label(QStringLiteral("Label5"), QStringLiteral("Sessione:"), this);
    Sessione = new ui::TextBox(QStringLiteral("Sessione"), this);
    Sessione->setMaxLength(5);
    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("Codice di Abilitazione:"), this);
    Abilitaz = new ui::TextBox(QStringLiteral("Abilitaz"), this);
    cmdOkAbil = new ui::CommandButton(QStringLiteral("cmdOkAbil"), QStringLiteral("Genera"), this);
    cmdEsciAbil = new ui::CommandButton(QStringLiteral("cmdEsciAbil"), QStringLiteral("Esci"), this);

    auto* campi = new QGridLayout;
    campi->addWidget(Label6, 0, 0);
    campi->addWidget(Anno, 0, 1);
    campi->addWidget(Tipo, 0, 2);
    campi->addWidget(ID, 0, 3);
    campi->addWidget(Label5, 1, 0);
    campi->addWidget(Sessione, 1, 1);
    campi->addWidget(Label4, 2, 0);
    campi->addWidget(Abilitaz, 2, 1, 1, 3);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdOkAbil);
    pulsanti->addWidget(cmdEsciAbil);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(campi);
    layout->addLayout(pulsanti);
    // The window takes the size its fields need and cannot be stretched.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOkAbil, &ui::CommandButton::Click, this, &FrmKeyGen::cmdOkAbil_Click);
    connect(cmdEsciAbil, &ui::CommandButton::Click, this, &FrmKeyGen::cmdEsciAbil_Click);
}

void FrmKeyGen::Form_Activate()
{
    // A code left in the box by an earlier showing would open the way out at once, so each
    // activation starts empty.
    Abilitaz->clear();
}

void FrmKeyGen::cmdOkAbil_Click()
{
    // Only Sessione and ID enter the code; Anno and Tipo are not read here. If the computation
    // fails, setText is not reached and the box stays as it was.
    Guardia(objectName(), QStringLiteral("cmdOkAbil_Click"),
            [&] { Abilitaz->setText(CodiceAbilitazione(Sessione->text(), ID->text())); });
}

bool FrmKeyGen::uscitaConsentita() const
{
    // Blanks alone do not count as a code.
    return !vb::Trim(Abilitaz->text()).isEmpty();
}

void FrmKeyGen::cmdEsciAbil_Click()
{
    Guardia(objectName(), QStringLiteral("cmdEsciAbil_Click"), [&] {
        // Checked before Unload because Form_QueryUnload refuses only closings of mode
        // ControlMenu.
        if (uscitaConsentita())
            Unload();
        else
            ui::msgBox(MsgGeneraPrimaDiUscire);
    });
}

void FrmKeyGen::Form_QueryUnload(bool& cancel, ui::UnloadMode modo)
{
    // Closed by the operator any other way than Esci: the same rule, the code must have
    // been shown. The end of the session is not held up.
    if (modo != ui::UnloadMode::ControlMenu || uscitaConsentita())
        return;
    Guardia(objectName(), QStringLiteral("Form_QueryUnload"), [&] { ui::msgBox(MsgGeneraPrimaDiUscire); });
    // Outside the guard, so the closing is refused even when the message step is skipped.
    cancel = true;
}

} // namespace velmo::shell
