/*
 * Sends a free message to a single address typed or confirmed by the operator. The first
 * activation proposes the address of the office named in CodDest; Inoltra_Click then checks
 * address, subject and body in that order, stopping at the first problem with the focus on the
 * field concerned. The request goes out through inviaPosta, and the window closes only after a
 * successful send.
 */
#include "documents/frmemailgen.h"

#include "core/caricadati.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "documents/posta.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"


namespace velmo::documents {

FrmEmailGen::FrmEmailGen()
    : FinestraInvio(NomeFrmEmailGen, QStringLiteral("Invio messaggio in Posta Elettronica"),
                    QStringLiteral("Invio e-mail in corso ......."))
{
    TxtDirigente = new ui::TextBox(QStringLiteral("TxtDirigente"), this);
    TxtDirigente->setMaxLength(150);
    TxtOgg = new ui::TextArea(QStringLiteral("TxtOgg"), this);
    TxtOgg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Room for three lines of text plus 12 pixels: with a line spacing of 16 the limit is 60
    // pixels.
    TxtOgg->setMaximumHeight(fontMetrics().lineSpacing() * 3 + 12);
    disponi({{QStringLiteral("Indirizzo E-mail destinatario:"), TxtDirigente, 0},
             {QStringLiteral("Oggetto:"), TxtOgg, 0},
             {QStringLiteral("Corpo del messaggio:"), TxtCorpo, 1}});
    resize(620, 460);
}

void FrmEmailGen::Form_Activate()
{
    using namespace core;
    // Loading again on a later activation would overwrite an address the operator has already
    // changed.
    if (caricata_)
        return;
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] {
        const Variant r = CaricaVettore(
            QStringLiteral("PROTOCOLLO"),
            QStringLiteral("SELECT Tab_Email FROM Tab_Uffici WHERE tab_Ufficio='") + TestoLetterale(CodDest->caption())
                + QStringLiteral("' AND Tab_Ente='") + TestoLetterale(gOperatore.Ente) + QStringLiteral("'"),
            0, 2, QStringLiteral("PROTOCOLLO"), gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        // An office without a row leaves the field empty, and the operator can type the address by
        // hand.
        TxtDirigente->setText(r.isArray() && r.ubound() >= r.lbound() ? r.at(r.lbound()).text() : QString());
    });
    caricata_ = true;
}

void FrmEmailGen::Inoltra_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Inoltra_Click"));
    p.passo([&] {
        const QString indirizzo = TxtDirigente->text();
        if (vb::Trim(indirizzo).isEmpty()) {
            ui::msgBox(emailgen::MsgIndirizzoVuoto);
            TxtDirigente->setFocus();
            return;
        }
        // A minimal plausibility test on the text as typed: it needs an "@" and at least four
        // characters, so three characters are refused even with an "@" among them.
        if (indirizzo.size() < 4 || !indirizzo.contains(QLatin1Char('@'))) {
            ui::msgBox(emailgen::MsgIndirizzoErrato);
            TxtDirigente->setFocus();
            return;
        }
        if (vb::Trim(TxtOgg->text()).isEmpty()) {
            ui::msgBox(emailgen::MsgOggettoVuoto);
            TxtOgg->setFocus();
            return;
        }
        if (vb::Trim(TxtCorpo->text()).isEmpty()) {
            ui::msgBox(emailgen::MsgCorpoVuoto);
            TxtCorpo->setFocus();
            return;
        }
        // Values are read by position, so the empty eighth one has to stay to keep the mail port
        // in ninth place. The subject goes through righeCrLf like the body because its control is
        // a text area and can hold several lines.
        Variant richiesta = Variant::list(
            {gOperatore.Codice, gSessione.ServerPOP, gSessione.ServerSMTP, gOperatore.Email, vb::Trim(indirizzo),
             vb::Trim(righeCrLf(TxtOgg->text())), vb::Trim(righeCrLf(TxtCorpo->text())),
             QString(), gSessione.PortaServerPosta});
        const EsitoPosta esito = inviaPosta(OP_INVIA_EMAIL, richiesta, [&] { inInvio(true); });
        if (esito == EsitoPosta::NonCreato)
            return;
        // The window leaves its sending state before the result is examined, so after a failed
        // send the message is still there to be sent again.
        inInvio(false);
        LblNotifica->hide();
        if (esito != EsitoPosta::Inviata)
            return;
        ui::msgBox(posta::MsgTrasmissione);
        Unload();
    });
}

} // namespace velmo::documents
