/*
 * Replaces the operator's e-mail address, user name and password, both in the database and in the
 * running session. Form_Activate shows the current address from core::gOperatore; Command2_Click
 * checks the new one, updates Tab_Operatori and, only after a successful write, copies the values
 * into gOperatore. A refused address or a write reported as failed leaves the session values and
 * the typed text as they were. The condition and the outcome of the write pass through the globals
 * gCondizione and gEsitoUpdate.
 */
#include "documents/frmcambiaemail.h"

#include "core/cifra.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::documents {

FrmCambiaEmail::FrmCambiaEmail() : ui::Form(NomeFrmCambiaEmail)
{
    setCaption(QStringLiteral("Cambio Indirizzo Email"));
    Text1 = new ui::TextBox(QStringLiteral("Text1"), this);
    // The current address is for display only; the new one is typed into Text2.
    Text1->setLocked(true);
    Text1->setEnabled(false);
    Text2 = new ui::TextBox(QStringLiteral("Text2"), this);
    Text2->setMaxLength(100);
    UsernameTxt = new ui::TextBox(QStringLiteral("UsernameTxt"), this);
    UsernameTxt->setMaxLength(100);
    Text3 = new ui::TextBox(QStringLiteral("Text3"), this);
    Text3->setMaxLength(20);
    Text3->setPasswordChar(QStringLiteral("*"));
    Command2 = new ui::CommandButton(QStringLiteral("Command2"), QStringLiteral("Registra nuovo indirizzo"), this);
    Command3 = new ui::CommandButton(QStringLiteral("Command3"), QStringLiteral("Esci"), this);

    auto* l = new QVBoxLayout(this);
    auto* campi = new QFormLayout;
    campi->addRow(new ui::Label(QStringLiteral("Label1"), QStringLiteral("Indirizzo E-mail  corrente:"), this), Text1);
    campi->addRow(new ui::Label(QStringLiteral("Label2"), QStringLiteral("Nuovo Indirizzo E-mail:"), this), Text2);
    campi->addRow(new ui::Label(QStringLiteral("Label3"), QStringLiteral("Username E-mail:"), this), UsernameTxt);
    campi->addRow(new ui::Label(QStringLiteral("Label4"), QStringLiteral("Password E-mail:"), this), Text3);
    l->addLayout(campi);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(Command2);
    b->addWidget(Command3);
    l->addLayout(b);
    resize(520, 200);

    connect(Command2, &ui::CommandButton::Click, this, [this] { Command2_Click(); });
    connect(Command3, &ui::CommandButton::Click, this, [this] { Command3_Click(); });
}

void FrmCambiaEmail::Form_Activate()
{
    // Activation can come more than once in a window's life. The flag limits the fill to the first
    // time, so later changes of Text1 have to come from Command2_Click.
    if (attivata_)
        return;
    attivata_ = true;
    Text1->setText(core::gOperatore.Email);
}

void FrmCambiaEmail::Command2_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Command2_Click"));
    // The returns inside leave the lambda, not Command2_Click directly.
    p.passo([&] {
        // An address made only of blanks trims to nothing and is refused as empty.
        const QString indirizzo = vb::Trim(Text2->text());
        if (indirizzo.isEmpty()) {
            ui::msgBox(cambiaemail::MsgIndirizzoVuoto);
            Text2->setFocus();
            return;
        }
        if (!Text2->text().contains(QLatin1Char('@'))) {
            ui::msgBox(cambiaemail::MsgIndirizzoErrato);
            Text2->setFocus();
            return;
        }
        // Neither value is checked: a press with only the address filled in also replaces the user
        // name and password with blank entries.
        const QString utente = vb::Trim(UsernameTxt->text());
        const QString password = vb::Trim(Text3->text());
        // Confines the update to this operator's code.
        gCondizione = QStringLiteral("Op_Codice_Operatore='") + TestoLetterale(gOperatore.Codice) + QStringLiteral("'");
        // Bounds are inclusive: rows 0 to 4 hold five fields, with the name in column 0 and the
        // value in column 1. A further field needs this bound, the list below and the loop limit
        // changed together.
        Variant campi = Variant::array2(0, 4, 0, 1);
        // The password goes to the table through Cifra, while gOperatore receives it as typed,
        // apart from the trimming; the two forms must not be exchanged. The last two fields carry
        // the operator's code and today's date.
        const QString righe[][2] = {
            {QStringLiteral("Op_Email"), indirizzo},
            {QStringLiteral("Op_UserNameEmail"), utente},
            {QStringLiteral("Op_PwdEmail"), Cifra(1, chiaviCifratura().Password, password, true)},
            {QStringLiteral("Op_Codoper"), gOperatore.Codice},
            {QStringLiteral("Op_Datoper"), vb::dataMMGGAAAA(vb::Today())},
        };
        for (int i = 0; i < 5; ++i) {
            campi(i, 0) = righe[i][0];
            campi(i, 1) = righe[i][1];
        }
        gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_Operatori"),
                                      QStringLiteral("R"), gCondizione, campi, true, 2, gSrvGenerale.ProgID,
                                      gSrvGenerale.Oggetto);
        // The outcome may be an array, whose first element is the status, or a single value that
        // is the status itself.
        const Variant stato = gEsitoUpdate.isArray() ? gEsitoUpdate.at(gEsitoUpdate.lbound()) : gEsitoUpdate;
        // A blank status counts as a failure and is caught before statoRiuscito is asked.
        if (stato.isBlank() || !statoRiuscito(stato)) {
            ui::msgBox(cambiaemail::MsgErrore);
            return;
        }
        ui::msgBox(cambiaemail::MsgFatto);
        // The session follows the table only from here on, so code that reads gOperatore gets the
        // new values without reading the row again.
        gOperatore.Email = indirizzo;
        gOperatore.UserEmail = utente;
        gOperatore.PwdEmail = password;
        Text1->setText(indirizzo);
        // With the boxes emptied, a second press stops at the check for an empty address instead
        // of writing again.
        Text2->clear();
        UsernameTxt->clear();
        Text3->clear();
    });
}

void FrmCambiaEmail::Command3_Click()
{
    Unload();
}

} // namespace velmo::documents
