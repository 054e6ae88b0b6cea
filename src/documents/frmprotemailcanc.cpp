/*
 * Asks for a reason and marks the desk's current provisional message as cancelled, provided it is
 * still pending and has no official number. The form holds no copy of the message: it finds the
 * open desk by name and reads the number and type from its fields. OK validates, writes and then
 * goes through the same closing step as Annulla. The form's tag links the two: "1" tells the
 * closing step to reload the desk's list and empty its fields.
 */
#include "documents/frmprotemailcanc.h"

#include "core/barra.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "documents/frmprotemail.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace velmo::documents {

FrmProtEmailCanc::FrmProtEmailCanc() : ui::Form(NomeFrmProtEmailCanc)
{
    setCaption(QStringLiteral("Cancella Protocollo Email Provvissorio"));
    lblMotivo = new ui::Label(QStringLiteral("lblMotivo"), QStringLiteral("Motivo cancellazione"), this);
    Txtmotivo = new ui::TextBox(QStringLiteral("Txtmotivo"), this);
    cbok = new ui::CommandButton(QStringLiteral("cbok"), QStringLiteral("OK"), this);
    cbannulla = new ui::CommandButton(QStringLiteral("cbannulla"), QStringLiteral("Annulla"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblMotivo);
    l->addWidget(Txtmotivo);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(cbok);
    b->addWidget(cbannulla);
    l->addLayout(b);
    resize(460, 120);
    connect(cbok, &ui::CommandButton::Click, this, [this] { cbok_Click(); });
    connect(cbannulla, &ui::CommandButton::Click, this, [this] { cbannulla_Click(); });
}

// Looked up at each use instead of being kept, so a desk closed meanwhile gives null and not a
// dangling pointer. Callers must test the result.
FrmProtEmail* FrmProtEmailCanc::desk()
{
    return dynamic_cast<FrmProtEmail*>(ui::findForm(NomeFrmProtEmail));
}

void FrmProtEmailCanc::cbok_Click()
{
    using namespace core;
    // Without a reason the form stays open and nothing is written.
    if (Txtmotivo->text().isEmpty()) {
        ui::msgBox(protemailcanc::MsgMotivo + QStringLiteral("\r\n"));
        return;
    }
    Procedura p(objectName(), QStringLiteral("cbok_Click"));
    p.passo([&] {
        FrmProtEmail* d = desk();
        // This leaves the step, not the method: the tag is still set and the form still closes.
        if (!d)
            return;
        ScriviStato(QStringLiteral("ATTENDERE ... Aggiornamento Protocollo Temporaneo in corso ..."), 1);
        // The number enters the condition without quotes, so it must be 1 to 15 digits and nothing
        // else. "12A" or an empty field skips the update and ends in the error message.
        static const QRegularExpression numero(QStringLiteral("^[0-9]{1,15}$"));
        const QString provvisorio = d->txtNumeroProtocollo->text().trimmed();
        bool fatto = false;
        if (numero.match(provvisorio).hasMatch()) {
            // Only a message still pending is cancelled: one registered or taken by
            // another desk meanwhile keeps its state.
            gCondizione = QStringLiteral("Tab_Ente='") + TestoLetterale(gOperatore.Ente)
                + QStringLiteral("' and Tab_TipoProtocollo='") + TestoLetterale(vb::Left(d->TipoProto->caption(), 1))
                + QStringLiteral("' and Tab_NumeroProtocolloProvv=") + provvisorio
                + QStringLiteral(" and Tab_StatoProtocollo='A' and Tab_ProtocolloGenerale Is Null");
            // Six rows for five fields: row 5 stays unset, like the empty row the desk adds to its
            // own updates.
            Variant campi = Variant::array2(0, 5, 0, 1);
            const QString righe[][2] = {
                {QStringLiteral("Tab_DataCancellazione"), vb::dataMMGGAAAA(vb::Today())},
                {QStringLiteral("Tab_MotivoCancellazione"), Txtmotivo->text()},
                {QStringLiteral("Tab_CodiceOpeCanc"), gOperatore.Codice},
                {QStringLiteral("Tab_UfficioCancellazione"), gOperatore.Ufficio},
                {QStringLiteral("Tab_StatoProtocollo"), protemail::StatoCancellato},
            };
            for (int i = 0; i < 5; ++i) {
                campi(i, 0) = righe[i][0];
                campi(i, 1) = righe[i][1];
            }
            gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"),
                                          QStringLiteral("Tab_ProtocEmailProvvis"), QStringLiteral("R"), gCondizione,
                                          campi, true, 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
            // The outcome may be an array with the state first, or the bare state.
            const Variant stato = gEsitoUpdate.isArray() ? gEsitoUpdate.at(0) : gEsitoUpdate;
            // A good state alone is not enough: element 2 must be above 0. If it is 0, the user
            // gets the error and not the closing status.
            fatto = !stato.isBlank() && statoRiuscito(stato) && gEsitoUpdate.isArray() && gEsitoUpdate.ubound() >= 2
                && gEsitoUpdate.at(2).number() > 0;
        }
        if (!fatto)
            ui::msgBox(protemail::MsgErroreProvvisorio, ui::Buttons::Ok, ui::Icon::Critical);
        else
            ScriviStato(QStringLiteral("Aggiornamento Protocollo Temporaneo Terminato"), 0);
    });
    // Set whether or not the update succeeded. After a failure the desk must reload too, as its
    // row may have changed state elsewhere.
    setTag(QStringLiteral("1"));
    cbannulla_Click();
}

void FrmProtEmailCanc::cbannulla_Click()
{
    // Taken before Unload, because the desk is needed again afterwards to receive the focus.
    FrmProtEmail* d = desk();
    if (tag() == u"1" && d) {
        d->cbcarica_Click();
        d->SvuotaCampi();
    }
    Unload();
    if (d)
        d->setFocus();
}

void FrmProtEmailCanc::Form_Unload(bool& /*cancel*/)
{
    // Gives the desk its registration button back however this form is unloaded, provided the desk
    // is still open.
    if (FrmProtEmail* d = desk())
        d->cbprotocolla->setEnabled(true);
}

} // namespace velmo::documents
