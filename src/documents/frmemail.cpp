/*
 * Lets the operator pick addresses of one office, mails them a notice and then records the notice
 * as an iter movement. carica reads the office and its current components on the first activation,
 * filling the list box with the accepted addresses and destinatari_ with the office and
 * progressive number behind each one. Inoltra_Click validates the input, sends through inviaPosta
 * and, after a successful send, passes the chosen addresses to SalvaInIter, which looks them up
 * again in destinatari_. The list box and destinatari_ therefore have to come from the same load.
 */
#include "documents/frmemail.h"

#include "core/caricadati.h"
#include "core/errore_corrente.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "documents/posta.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"


namespace velmo::documents {

// carica applies this test to the office address and to each component address, so a refused one
// reaches neither the list box nor, as text, destinatari_.
bool indirizzoAccettato(const QString& indirizzo)
{
    return !vb::Trim(indirizzo).isEmpty() && indirizzo != u"@";
}

FrmEmail::FrmEmail()
    : FinestraInvio(NomeFrmEmail, QStringLiteral("Notifica via E-Mail di un Documento Protocollato "),
                    QStringLiteral("Notifica in corso ......."))
{
    LstDestinatari = new ui::ListBox(QStringLiteral("LstDestinatari"), this);
    LstDestinatari->setMultiSelect(ui::ListBox::Simple);
    TxtOgg = new ui::TextBox(QStringLiteral("TxtOgg"), this);
    // The opener supplies the subject and the operator is not meant to edit it, which is why
    // Inoltra_Click checks the body for emptiness but not the subject.
    TxtOgg->setLocked(true);
    disponi({{QStringLiteral("Destinatari e-mail:"), LstDestinatari, 1},
             {QStringLiteral("Oggetto:"), TxtOgg, 0},
             {QStringLiteral("Corpo del messaggio:"), TxtCorpo, 2}});
    resize(620, 520);
}

void FrmEmail::Form_Activate()
{
    // A later activation stops here; running carica again would clear the list box and with it the
    // operator's selection.
    if (caricata_)
        return;
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { carica(); });
    caricata_ = true;
}

void FrmEmail::carica()
{
    using namespace core;
    LstDestinatari->clear();
    const QString ufficio = CodDest->caption();
    const Variant ufficioRiga = CaricaVettore(
        QStringLiteral("PROTOCOLLO"),
        QStringLiteral("SELECT Tab_Email FROM Tab_Uffici WHERE tab_Ufficio='") + TestoLetterale(ufficio)
            + QStringLiteral("' AND Tab_Ente='") + TestoLetterale(gOperatore.Ente) + QStringLiteral("'"),
        0, 2, QStringLiteral("PROTOCOLLO"), gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    QString indirizzoUfficio;
    // The bounds test comes before the read because an array without elements has no first item to
    // look at.
    if (ufficioRiga.isArray() && ufficioRiga.ubound() >= ufficioRiga.lbound()
        && indirizzoAccettato(ufficioRiga.at(ufficioRiga.lbound()).text())) {
        indirizzoUfficio = ufficioRiga.at(ufficioRiga.lbound()).text();
        LstDestinatari->addItem(indirizzoUfficio);
    }
    const Variant componenti = Caricadati(
        QStringLiteral("PROTOCOLLO"),
        QStringLiteral("SELECT Tab_PostaElettronica, Tab_IdUser, Tab_Progressivo From Tab_UfficiComponenti ")
            + QStringLiteral("WHERE  Tab_Ente='") + TestoLetterale(gOperatore.Ente)
            + QStringLiteral("' AND (Tab_Ufficio = '") + TestoLetterale(ufficio)
            + QStringLiteral("')  AND (Tab_DataFine IS NULL OR Tab_DataFine >= GetDate()) Order by Tab_PostaElettronica "),
        gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
    destinatari_.clear();
    // The office row goes in even when its address was refused and is still empty; SalvaInIter
    // skips rows with an empty address. Progressive "0" sets the office apart from the values read
    // for components.
    destinatari_.push_back({ufficio, indirizzoUfficio, QStringLiteral("0")});
    if (componenti.isArray() && componenti.dimensions() == 2) {
        // The result is indexed (column, row), so dimension 2 runs over the components; column 0
        // is the address and column 2 the progressive number.
        for (int i = componenti.lbound(2); i <= componenti.ubound(2); ++i) {
            const QString indirizzo = componenti.at(0, i).text();
            if (indirizzoAccettato(indirizzo)) {
                LstDestinatari->addItem(indirizzo);
                destinatari_.push_back({ufficio, indirizzo, componenti.at(2, i).text()});
            } else {
                // The blank row keeps the positions aligned with the rows read: if the second of
                // three components is refused, the third still lands at index 3.
                destinatari_.push_back({});
            }
        }
    }
    if (LstDestinatari->listCount() == 0)
        ui::msgBox(email::MsgNessunIndirizzo);
}

void FrmEmail::Inoltra_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Inoltra_Click"));
    p.passo([&] {
        QStringList scelti;
        for (int i = 0; i < LstDestinatari->listCount(); ++i)
            if (LstDestinatari->selected(i))
                scelti << LstDestinatari->list(i);
        const QString indirizzi = scelti.join(QLatin1Char(';'));
        if (vb::Trim(indirizzi).isEmpty()) {
            ui::msgBox(email::MsgNessunDestinatario);
            return;
        }
        const QString corpo = righeCrLf(TxtCorpo->text());
        // Line breaks are taken out of a copy, so a body made only of empty lines is refused while
        // corpo keeps its breaks for sending.
        if (vb::Trim(QString(corpo).remove(QStringLiteral("\r\n"))).isEmpty()) {
            ui::msgBox(email::MsgCorpoVuoto);
            TxtCorpo->setFocus();
            return;
        }
        Variant richiesta = Variant::list({gOperatore.Ente, gOperatore.Codice, NProto->caption(), gSessione.ServerPOP,
                                           gSessione.ServerSMTP, gOperatore.Email, vb::Trim(indirizzi),
                                           vb::Trim(TxtOgg->text()), vb::Trim(corpo), gSessione.PortaServerPosta,
                                           gOperatore.UserEmail, gOperatore.PwdEmail});
        // NonCreato leaves at once, without touching the sending state; the other unsuccessful
        // results switch it off again and keep the window open with its contents.
        const EsitoPosta esito = inviaPosta(OP_INVIA_NOTIFICA, richiesta, [&] { inInvio(true); });
        if (esito == EsitoPosta::NonCreato)
            return;
        if (esito != EsitoPosta::Inviata) {
            inInvio(false);
            return;
        }
        // The list is split from the untrimmed string because SalvaInIter compares addresses
        // exactly. Recording comes after the send, so a failure there is reported but the mail has
        // already gone, and the window still closes.
        SalvaInIter(indirizzi.split(QLatin1Char(';')));
        ui::msgBox(posta::MsgTrasmissione);
        Unload();
    });
}

void FrmEmail::SalvaInIter(const QStringList& indirizzi)
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("SalvaInIter"));
    p.passo([&] {
        const auto ora = orologioServer();
        if (!ora) {
            ui::msgBox(posta::MsgOrologio);
            return;
        }
        // Only the addresses that match an office or component row become rows: a row
        // left empty would be an iter recipient without office.
        std::vector<const Destinatario*> righe;
        for (const QString& indirizzo : indirizzi) {
            const Destinatario* trovato = nullptr;
            // The scan runs to the end, so the last matching row wins: an address shared by the
            // office and a component is recorded with the component's progressive number.
            for (const Destinatario& d : destinatari_)
                if (!d.indirizzo.isEmpty() && d.indirizzo == indirizzo)
                    trovato = &d;
            if (trovato)
                righe.push_back(trovato);
        }
        const QString adesso = vb::CStr(Variant(vb::Now()));
        // The upper bound is the row count minus one but never below 0: three recipients give rows
        // 0 to 2, and no match still gives a valid 0 to 0 table.
        Variant tabella = Variant::array2(0, std::max<int>(static_cast<int>(righe.size()), 1) - 1, 0, 6);
        for (int k = 0; k < static_cast<int>(righe.size()); ++k) {
            const QString valori[] = {QStringLiteral("I"), righe[k]->ufficio, righe[k]->progressivo, QStringLiteral("3"),
                                      QString(), adesso, righe[k]->indirizzo};
            for (int c = 0; c < 7; ++c)
                tabella(k, c) = valori[c];
        }
        // The server reads these values by position, so their order must not change. The movement
        // key is built from the server clock obtained above, not from the time written in the
        // rows.
        Variant richiesta = Variant::list({gOperatore.Ente, TipoProtocollo, NProto->caption(), gOperatore.Codice,
                                           gOperatore.Ufficio, vb::chiaveMovimento(*ora), QString(),
                                           gOperatore.Dipartimento, tabella, Variant(), Variant()});
        ImpostaAvvisoAttesa(QStringLiteral("OLE - Spedizione Documenti"));
        if (!CreaOggettoOle(gSrvProtocollo.ProgID, gSrvProtocollo.Oggetto)) {
            gSrvProtocollo.Oggetto.reset();
            ui::msgBox(email::MsgCreazioneProtocollo);
            return;
        }
        Variant risposta;
        try {
            risposta = gSrvProtocollo.Oggetto->Elabora(Variant::integer(OP_SALVA_IN_ITER), richiesta);
        } catch (const std::exception& e) {
            const ErroreCorrente errore = erroreDa(e);
            gSrvProtocollo.Oggetto.reset();
            MostraMessaggio(email::MsgErroreIter + QString::number(errore.numero) + QStringLiteral(" ")
                            + errore.descrizione);
            return;
        }
        // The server object is released after the call on success as well as on error, so the next
        // use has to create it again.
        gSrvProtocollo.Oggetto.reset();
        const bool array = risposta.isArray() && risposta.ubound() >= risposta.lbound();
        const Variant stato = array ? risposta.at(risposta.lbound()) : risposta;
        // Success needs an array whose first element is a successful, non-blank status; a bare
        // value is reported as an error. The server's own text is added only when a second element
        // exists.
        if (!(array && !stato.isBlank() && statoRiuscito(stato))) {
            const QString messaggio =
                array && risposta.ubound() > risposta.lbound() ? risposta.at(risposta.lbound() + 1).text() : QString();
            MostraMessaggio(messaggio + QStringLiteral("  (Err.Num=") + stato.text() + QStringLiteral(")"));
        }
    });
}

} // namespace velmo::documents
