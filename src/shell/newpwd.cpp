/*
 * Lets the operator replace his password and records the outcome for whoever opened the form.
 * Loading resets the count of OK presses, activation turns away an operator without the right, and
 * deactivation closes the form. Return leads from the first box to the second and then to OK,
 * whose handler does all the checking and is the only place that stores anything. After a
 * successful write it brings gOperatore in line with the stored hash and sets cambiata_, so both
 * change only once the server has accepted the password.
 */
#include "shell/newpwd.h"

#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "shell/accesso.h"
#include "shell/guardia.h"
#include "shell/passwordoperatore.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::shell {

using namespace core;

namespace newpwddetail {

const QString kModulo = QStringLiteral("NewPwd");

} // namespace newpwddetail

NewPwd::NewPwd() : ui::Form(QStringLiteral("NewPwd"))
{
    setCaption(QStringLiteral("Nuova Password"));
    lblNewPwd = new ui::Label(QStringLiteral("lblNewPwd"), QStringLiteral("Nuova Password"), this);
    txtNewPwd = new ui::TextBox(QStringLiteral("txtNewPwd"), this);
    lblConfPwd = new ui::Label(QStringLiteral("lblConfPwd"), QStringLiteral("Conferma Password"), this);
    txtConfPwd = new ui::TextBox(QStringLiteral("txtConfPwd"), this);
    // With LunghezzaMinimaPassword this leaves room for 8 to 10 characters; blanks typed at the
    // ends use up part of the ten.
    for (ui::TextBox* t : {txtNewPwd, txtConfPwd}) {
        t->setPasswordChar(QStringLiteral("*"));
        t->setMaxLength(10);
    }
    cbuOk = new ui::CommandButton(QStringLiteral("cbuOk"), QStringLiteral("OK"), this);
    cbuEsci = new ui::CommandButton(QStringLiteral("cbuEsci"), QStringLiteral("ESCI"), this);

    auto* campi = new QGridLayout;
    campi->addWidget(lblNewPwd, 0, 0);
    campi->addWidget(txtNewPwd, 0, 1);
    campi->addWidget(lblConfPwd, 1, 0);
    campi->addWidget(txtConfPwd, 1, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cbuOk);
    pulsanti->addWidget(cbuEsci);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campi);
    layout->addLayout(pulsanti);
    // Keeps the window at the size its contents ask for, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtNewPwd, &ui::TextBox::KeyPress, this, &NewPwd::txtNewPwd_KeyPress);
    connect(txtConfPwd, &ui::TextBox::KeyPress, this, &NewPwd::txtConfPwd_KeyPress);
    connect(cbuOk, &ui::CommandButton::Click, this, &NewPwd::cbuOk_Click);
    connect(cbuEsci, &ui::CommandButton::Click, this, &NewPwd::cbuEsci_Click);
}

void NewPwd::Form_Load()
{
    Guardia(objectName(), QStringLiteral("Form_Load"), [&] {
        ScriviTrace(QStringLiteral("init"), QStringLiteral("Form_Load"), newpwddetail::kModulo);
        pressioni_ = 0;
        ScriviTrace(QStringLiteral("fine"), QStringLiteral("Form_Load"), newpwddetail::kModulo);
    });
}

void NewPwd::Form_Activate()
{
    Guardia(objectName(), QStringLiteral("Form_Activate"), [&] {
        // Any value other than exactly "S", an empty one included, refuses the change.
        if (gOperatore.FlagPassword != QLatin1String("S")) {
            ui::msgBox(MsgNonAbilitatoCambio, ui::Buttons::Ok, ui::Icon::Critical);
            Unload();
        }
    });
}

void NewPwd::Form_Deactivate()
{
    // Whatever was typed is dropped, as nothing is written before OK has passed its checks.
    Unload();
}

void NewPwd::txtNewPwd_KeyPress(int& keyAscii)
{
    if (keyAscii == ui::key::Return) {
        // keyAscii is a reference, so the zero goes back to the sender in place of Return.
        keyAscii = 0;
        txtConfPwd->setFocus();
    }
}

void NewPwd::txtConfPwd_KeyPress(int& keyAscii)
{
    if (keyAscii == ui::key::Return) {
        keyAscii = 0;
        // Only moves the focus: the password is not checked or stored until OK itself is pressed.
        cbuOk->setFocus();
    }
}

void NewPwd::cbuOk_Click()
{
    // Each return below leaves the lambda and hands control back to Guardia, not straight to the
    // caller.
    Guardia(objectName(), QStringLiteral("cbuOk_Click"), [&] {
        ScriviTrace(QStringLiteral("init"), QStringLiteral("cbuOk_Click"), newpwddetail::kModulo);
        // Counted before any check, so a press with empty boxes uses up a try as well. Presses 1
        // to 4 go on to the checks; the fifth makes the count 5, which is over 4, and closes the
        // form.
        ++pressioni_;
        if (pressioni_ > MassimoTentativiNuovaPassword) {
            MostraMessaggio(MsgTentativiNuovaEsauriti);
            Unload();
            return;
        }
        // The login compares what is typed without blanks at either end: the password is
        // checked and stored the same way, so its owner can always type it back.
        const QString nuova = vb::Trim(txtNewPwd->text());
        if (nuova.isEmpty()) {
            MostraMessaggio(MsgNuovaNonCorretta);
            txtNewPwd->setFocus();
            return;
        }
        // The length is taken after trimming: seven characters with a blank on either side count
        // as 7 and are refused, 8 pass.
        if (nuova.size() < LunghezzaMinimaPassword) {
            MostraMessaggio(MsgAlmenoOtto);
            txtNewPwd->setFocus();
            return;
        }
        // Compared in clear and with case, so this has to come before the hashing.
        if (nuova == vb::Trim(PasswordInUso)) {
            MostraMessaggio(MsgUgualeAttuale);
            txtNewPwd->clear();
            txtConfPwd->clear();
            txtNewPwd->setFocus();
            return;
        }
        // Both sides are trimmed, so a stray blank at the end of one box is no mismatch. Only the
        // confirmation is cleared, and the new password need not be typed again.
        if (vb::Trim(txtConfPwd->text()) != nuova) {
            MostraMessaggio(MsgConfermaErrata);
            txtConfPwd->clear();
            txtConfPwd->setFocus();
            return;
        }
        const QString hash = HashPassword(nuova);
        const Variant esito = ScriviPasswordOperatore(gOperatore.Codice, hash, vb::dataMMGGAAAA(vb::Now()));
        // The first element of the answer holds the outcome. On failure gOperatore and cambiata_
        // stay as they were and the form stays open; trying again counts as another press.
        if (!statoRiuscito(esito.at(0))) {
            ui::msgBox(MsgErroreVariazione + gOperatore.Cognome, ui::Buttons::Ok, ui::Icon::Critical);
            txtConfPwd->clear();
            txtConfPwd->setFocus();
            return;
        }
        // The record keeps the password as stored, never in clear.
        gOperatore.Password = hash;
        // Set before Unload, so the flag is already true when the form closes.
        cambiata_ = true;
        Unload();
        ScriviTrace(QStringLiteral("fine"), QStringLiteral("cbuOk_Click"), newpwddetail::kModulo);
    });
}

void NewPwd::cbuEsci_Click()
{
    Guardia(objectName(), QStringLiteral("cbuEsci_Click"), [&] {
        ScriviTrace(QStringLiteral("init"), QStringLiteral("cbuEsci_Click"), newpwddetail::kModulo);
        Unload();
    });
}

} // namespace velmo::shell
