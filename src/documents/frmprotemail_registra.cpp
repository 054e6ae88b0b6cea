// The definitive registration of the message shown in the e-mail desk: the claim of the
// provisional row, code 10 of the protocol server, the number written back and the
// receipt to the sender.

#include "documents/frmprotemail.h"

#include "core/attesa.h"
#include "core/barra.h"
#include "core/cursore.h"
#include "core/errore_corrente.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "documents/posta.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::documents {

namespace protemail_registra_impl {

constexpr int16_t OP_REGISTRA_PROTOCOLLO = 10;

// The correspondent's identifier: a whole number of 32 bits above 0, typed or picked.
std::optional<int32_t> identificativo(const QString& testo)
{
    // The whole text must be a number: "12A" and an empty string fail the conversion. 2147483647
    // is accepted and 2147483648 refused, so the cast below cannot overflow.
    bool ok = false;
    const qlonglong n = vb::Trim(testo).toLongLong(&ok);
    if (!ok || n <= 0 || n > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(n);
}

// Builds the table of names and values that the writers take: column 0 holds the name, column 1
// the value. The rows counted by vuote are added at the end and left unset.
Variant campi(std::initializer_list<std::pair<QString, Variant>> righe, int vuote)
{
    // Bounds are inclusive, hence the minus 1: three pairs and one empty row give rows 0 to 3,
    // with row 3 unset.
    Variant c = Variant::array2(0, static_cast<int>(righe.size()) + vuote - 1, 0, 1);
    int i = 0;
    for (const auto& [nome, valore] : righe) {
        c(i, 0) = nome;
        c(i, 1) = valore;
        ++i;
    }
    return c;
}

} // namespace protemail_registra_impl

// Gathers the messages of all failed checks and shows them in one box. For the sender there is at
// most one, missing or not numeric. True means that identificativo accepts the sender's text,
// which cbprotocolla_Click relies on.
bool FrmProtEmail::Ctrl_Formale()
{
    QString messaggio;
    const auto riga = [&](const QString& t) { messaggio += t + QStringLiteral("\r\n"); };
    if (vb::Trim(txtMitNuovo->text()).isEmpty())
        riga(protemail::MsgMittente);
    else if (!protemail_registra_impl::identificativo(txtMitNuovo->text()))
        riga(protemail::MsgMittenteNumero);
    if (vb::Trim(CodTipoDoc->text()).isEmpty())
        riga(protemail::MsgTipoDocumento);
    if (vb::Trim(CodiceSedeRicezione.text()).isEmpty())
        riga(protemail::MsgSede);
    if (messaggio.isEmpty())
        return true;
    ui::msgBox(QStringLiteral("ATTENZIONE ") + QStringLiteral("\r\n") + messaggio);
    return false;
}

// Checks the form, claims the provisional row, asks the protocol server for the number, writes it
// back, then sends the receipt and reloads the list. The claim has to come before the server call,
// otherwise two desks could register the same message.
void FrmProtEmail::cbprotocolla_Click()
{
    using namespace core;
    using namespace protemail_registra_impl;
    if (flxProtEml->col() == 0) {
        ui::msgBox(protemail::MsgScegliDaProtocollare);
        return;
    }
    // A number in this field means that the message is registered already. The field is filled
    // below as soon as the server answers, so a further click on the same message stops here.
    if (!vb::Trim(ProtoGenerale->text()).isEmpty()) {
        ui::msgBox(protemail::MsgGiaProtocollata);
        return;
    }
    cbcancella->setEnabled(false);
    if (!Ctrl_Formale()) {
        cbcancella->setEnabled(true);
        return;
    }
    // Without a filter there is no row to claim, so the method ends before anything is written.
    const auto filtro = filtroProvvisorio();
    if (!filtro) {
        ui::msgBox(protemail::MsgScegliDaProtocollare);
        cbcancella->setEnabled(true);
        return;
    }
    ScriviStato(QStringLiteral("ASSEGNAZIONE DEFINITIVA PROTOCOLLO EMAIL"), 1);
    CursoreAttesa();
    ScriviStato(QStringLiteral("ATTENDERE ... Registrazione Protocollo Definitivo in corso ..."), 1);

    // One reading of the clock serves the dates and times of the whole operation, so they agree
    // even when it runs across midnight.
    const QDateTime adesso = vb::Now();
    const QString oggi = vb::dataMMGGAAAA(adesso);
    // A date that can be parsed is brought to the common format; other text is passed as it was
    // typed.
    const QString dataProtocollo = vb::parseDate(txtDataProtocollo->text())
        ? vb::dataMMGGAAAA(*vb::parseDate(txtDataProtocollo->text()))
        : txtDataProtocollo->text();
    // An empty or unreadable reference date leaves this without a value, and the register then
    // receives null instead of a text.
    const auto rifData = vb::parseDate(vb::Trim(Text2->text()));

    // The claim: only a row still pending passes to "in lavorazione"; a desk that finds
    // it taken registers nothing.
    long long prese = 0;
    // The state is tested in the condition of the write itself, not by a read beforehand. When two
    // desks try in turn, the second no longer finds state 'A' and its count of rows taken stays 0.
    const QString pendente = *filtro + QStringLiteral(" and Tab_StatoProtocollo='A' and Tab_ProtocolloGenerale Is Null");
    // A failed write and a write that takes no row are different outcomes: the first is an error
    // reported here, the second is handled below through prese.
    if (!scriviProvvisorio(pendente,
                           campi({{QStringLiteral("Tab_StatoProtocollo"), protemail::StatoInLavorazione},
                                  {QStringLiteral("Tab_CodOper"), gOperatore.Codice},
                                  {QStringLiteral("Tab_DatOper"), oggi}},
                                 1),
                           &prese)) {
        ui::msgBox(protemail::MsgErroreProvvisorio, ui::Buttons::Ok, ui::Icon::Critical);
        CursoreNormale();
        return;
    }
    // Nothing failed, the row simply belongs to another desk now. The list is reloaded and the
    // fields emptied so that the message can't be tried again from old data.
    if (prese == 0) {
        ui::msgBox(protemail::MsgPresaAltrove);
        cbcarica_Click();
        SvuotaCampi();
        return;
    }
    // After the claim the row no longer matches the pending condition, so releasing it and writing
    // the number both look for state 'L'.
    const QString inLavorazione = *filtro + QStringLiteral(" and Tab_StatoProtocollo='L'");
    // Gives the claim back when no registration was obtained. Each early return after this point
    // calls it, otherwise the row would stay in 'L' and no desk could take it.
    const auto rilascia = [&] {
        scriviProvvisorio(inLavorazione, campi({{QStringLiteral("Tab_StatoProtocollo"), protemail::StatoInAttesa}}, 1));
    };

    // This global is shared with other writers, among them the cancellation form, and travels in
    // slot 1 of the request; emptying it keeps an old condition out of the registration.
    gCondizione.clear();
    const QString tipo = vb::Left(TipoProto->caption(), 1);
    // The record has 33 rows, 0 to 32, with no spare one at the end. The four unnamed pairs hold
    // rows 18 to 21, so the state stays at row 22; removing them would shift all that follows. The
    // official number is still blank here, since the server supplies it. The identifier is
    // dereferenced without a test because Ctrl_Formale has already refused text that gives none.
    Variant registrazione = campi(
        {{QStringLiteral("Tab_TipoProtocollo"), tipo},
         {QStringLiteral("Tab_NumeroProtocollo"), ProtoGenerale->text()},
         {QStringLiteral("Tab_DataRegistrazione"), oggi},
         {QStringLiteral("Tab_DataProtocollo"), dataProtocollo},
         {QStringLiteral("Tab_DataRicezione"), dataProtocollo},
         {QStringLiteral("Tab_SedeRicezione"), CodiceSedeRicezione.text()},
         {QStringLiteral("Tab_CodiceOpeReg"), gOperatore.Codice},
         {QStringLiteral("Tab_UfficioRegistrazione"), gOperatore.Ufficio},
         {QStringLiteral("Tab_Oggetto"), Txtsubj->text()},
         {QStringLiteral("Tab_Tipologia"), CodTipoDoc->text()},
         {QStringLiteral("Tab_Intestatario"), Variant::lng(*identificativo(txtMitNuovo->text()))},
         {QStringLiteral("Tab_Annotazioni"), QString()},
         {QStringLiteral("Tab_Categoria"), QString()},
         {QStringLiteral("Tab_Classe"), QString()},
         {QStringLiteral("Tab_Titolo"), QString()}, // the register keeps no dossier column here
         {QStringLiteral("Tab_NomeImpronta"), QStringLiteral(" ")},
         {QStringLiteral("Tab_RegistroTemporaneo"), QString()},
         {QStringLiteral("Tab_ProtocolloTemporaneo"), txtNumeroProtocollo->text()},
         {QString(), Variant()},
         {QString(), Variant()},
         {QString(), Variant()},
         {QString(), Variant()},
         {QStringLiteral("Tab_StatoProtocollo"), QStringLiteral("A")},
         {QStringLiteral("Tab_Ente"), gOperatore.Ente},
         {QStringLiteral("Tab_CodOper"), gOperatore.Codice},
         {QStringLiteral("Tab_DatOper"), oggi},
         {QStringLiteral("Tab_ProtDocArrivo"), Text1->text()},
         {QStringLiteral("Tab_DataProtDocArrivo"), rifData ? Variant(vb::dataMMGGAAAA(*rifData)) : Variant::null()},
         {QStringLiteral("Tab_SoggPrivacy"), QStringLiteral("N")},
         {QStringLiteral("Tab_ComponenteUfficio"), Variant::integer(0)},
         {QStringLiteral("Tab_OraProtocollo"), vb::oraHHNNSS(adesso)},
         {QStringLiteral("Tab_OraRicezione"), adesso.toString(QStringLiteral("HH:mm"))},
         {QStringLiteral("Tab_Stampato"), QStringLiteral("N")}},
        0);
    // Seven slots, 0 to 6; slot 5 is not assigned, and the department flag keeps its place at 6.
    Variant richiesta = Variant::array1(0, 6);
    richiesta(0) = QStringLiteral("A");
    richiesta(1) = gCondizione;
    richiesta(2) = registrazione;
    richiesta(3) = gOperatore.Codice;
    richiesta(4) = Variant(adesso.date());
    richiesta(6) = gOperatore.Dipartimento == gParametri.CodiceDIP ? QStringLiteral("SI") : QStringLiteral("NO");

    ImpostaAvvisoAttesa(QStringLiteral("OLE - Protocollo Email"));
    // Nothing has been sent yet at this point, so a failed creation gives the claim back and ends.
    if (!CreaOggettoOle(gSrvProtocollo.ProgID, gSrvProtocollo.Oggetto)) {
        gSrvProtocollo.Oggetto.reset();
        ui::msgBox(posta::MsgCreazioneOle, ui::Buttons::Ok, ui::Icon::Critical);
        rilascia();
        CursoreNormale();
        return;
    }
    Variant risposta;
    try {
        // The object is dropped after the call on both paths, by the handler and by the normal
        // flow, so the next registration creates a new one.
        risposta = gSrvProtocollo.Oggetto->Elabora(Variant::integer(OP_REGISTRA_PROTOCOLLO), richiesta);
    } catch (const std::exception& e) {
        const ErroreCorrente errore = erroreDa(e);
        gSrvProtocollo.Oggetto.reset();
        MostraMessaggio(protemail::MsgErroreRegistrazione + QString::number(errore.numero) + QStringLiteral(" ")
                        + errore.descrizione);
        rilascia();
        return;
    }
    gSrvProtocollo.Oggetto.reset();
    // A good reply is an array with the state at 0 and the number at 2. A shorter array or a plain
    // value counts as a failure, but its state is still picked out for the message: a one-element
    // array shows element 0, a plain value shows itself.
    const bool array = risposta.isArray() && risposta.ubound() >= 2;
    const Variant stato = risposta.isArray() && risposta.ubound() >= 0 ? risposta.at(0) : risposta;
    if (!array || stato.isBlank() || !statoRiuscito(stato)) {
        MostraMessaggio(protemail::MsgErroreRegistrazione + stato.text());
        rilascia();
        return;
    }
    // Set before the write, since the row, the log entry and the receipt all take the number from
    // this field.
    ProtoGenerale->setText(risposta.at(2).text());

    // The number goes back into the row, which leaves the claim; should that fail, the
    // row stays claimed (never pending again) and the number is in the log.
    ScriviStato(QStringLiteral("ATTENDERE ... Aggiornamento Protocollo Temporaneo in corso ..."), 1);
    // The state returns to waiting together with the number. The row can't be claimed or cancelled
    // again, because both conditions also ask for a null Tab_ProtocolloGenerale.
    const Variant numero = campi({{QStringLiteral("Tab_ProtocolloGenerale"), ProtoGenerale->text()},
                                  {QStringLiteral("Tab_CodOper"), gOperatore.Codice},
                                  {QStringLiteral("Tab_DatOper"), oggi},
                                  {QStringLiteral("Tab_StatoProtocollo"), protemail::StatoInAttesa}},
                                 1);
    // The second call runs only when the first has failed: one retry with the same condition and
    // values before the number is put in the log.
    if (!scriviProvvisorio(inLavorazione, numero) && !scriviProvvisorio(inLavorazione, numero)) {
        ScriviLog(QStringLiteral("E-mail provvisoria ") + txtNumeroProtocollo->text()
                      + QStringLiteral(" registrata con il protocollo ") + ProtoGenerale->text()
                      + QStringLiteral(": numero non scritto nel registro provvisorio"),
                  QStringLiteral("cbprotocolla_Click"), objectName(), false);
        ui::msgBox(protemail::MsgErroreProvvisorio, ui::Buttons::Ok, ui::Icon::Critical);
    }
    ScriviStato(QStringLiteral("Aggiornamento Protocollo Temporaneo Terminato"), 0);

    // The receipt goes to the address in the sender field, and its body ends with the number just
    // assigned. The order of the elements is the layout handed to inviaPosta.
    Variant ricevuta = Variant::list({gOperatore.Codice, gSessione.ServerPOP, gSessione.ServerSMTP, gOperatore.Email,
                                      txtfrom->text(), protemail::OggettoRicevuta,
                                      protemail::CorpoRicevuta + ProtoGenerale->text(), QString(),
                                      gSessione.PortaServerPosta});
    inviaPosta(OP_INVIA_EMAIL, ricevuta);
    CursoreNormale();
    // The registration stands whatever became of the receipt: the list moves on.
    cbcarica_Click();
}

} // namespace velmo::documents
