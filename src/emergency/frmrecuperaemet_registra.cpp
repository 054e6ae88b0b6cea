// FrmRecuperaEmeT: "REGISTRA", the transcription of the loaded registration into the
// general register (code 10), the general number written back and the images copied.

#include "emergency/frmrecuperaemet.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/cursore.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "emergency/copiaimmagine.h"
#include "emergency/regole.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/inviaregistrazione.h"

#include <limits>

namespace velmo::emergency {

using namespace velmo::core;
using namespace recuperaemet;

namespace recuperaemet_registra_impl {

// The correspondent's identifier: a whole number of 32 bits above 0.
std::optional<int32_t> identificativo(const QString& testo)
{
    // The text is read into 64 bits and only then compared with the 32 bit limit, so 3000000000 is
    // refused instead of wrapping to another number; 2147483647 is the highest accepted. An empty
    // text, "12a" or a value beyond 64 bits leaves ok false. After these tests the cast below
    // cannot lose anything.
    bool ok = false;
    const qlonglong n = vb::Trim(testo).toLongLong(&ok);
    if (!ok || n <= 0 || n > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(n);
}

// A typed date as "mm/dd/yyyy", Null when the text is no date.
Variant dataMeseGiorno(const QString& testo)
{
    // dataStatement() answers a text that is no date with an empty string; it becomes Null here,
    // so the column receives a missing value and not an empty text.
    const QString d = dataStatement(testo);
    return d.isEmpty() ? Variant::null() : Variant(d);
}

// A general number as the register gives it: eleven digits.
bool numeroGenerale(const QString& n)
{
    // The characters are compared with '0' and '9' directly because QChar::isDigit() would also
    // accept the digits of other scripts. "00000000123" passes, "123" fails on its length and
    // "0000000012A" on its last character.
    if (n.size() != 11)
        return false;
    for (QChar c : n)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace recuperaemet_registra_impl

// The checks run in order and stop at the first one that fails, with its message and the focus on
// the box to correct. Besides answering, the method refreshes the two descriptions from the
// tables, so they match the codes about to be sent. valido turns true only on the last line, hence
// each earlier exit means false. Registra relies on a true answer when it reads the identifier
// again.
bool FrmRecuperaEmeT::Ctrl_Formale()
{
    using namespace recuperaemet_registra_impl;
    Procedura p(objectName(), QStringLiteral("Ctrl_Formale"));
    bool valido = false;
    // It returns nothing, so "return rifiuta(...)" both reports the problem and leaves the step.
    const auto rifiuta = [&](const QString& messaggio, QWidget* campo) {
        ui::msgBox(messaggio);
        campo->setFocus();
    };
    p.passo([&] {
        if (vb::Trim(txtMDNuovo->text()).isEmpty())
            return rifiuta(MsgMittente, txtMDNuovo);
        // Only a whole identifier is sent: "12a" would register someone else's number or nothing.
        const auto id = identificativo(txtMDNuovo->text());
        if (!id)
            return rifiuta(MsgMittenteNumero, txtMDNuovo);
        // The statement takes the parsed number and not the typed text, so " 007" is looked up as
        // 7. The correspondent must belong to the operator's own Ente.
        TestoSQL = QStringLiteral("SELECT Tab_denominazione FROM Tab_Rubrica WHERE Tab_EnteRubrica='")
            + TestoLetterale(gOperatore.Ente) + QStringLiteral("' and tab_identificativo=") + QString::number(*id);
        const Variant mitt = CaricaVettore(QStringLiteral("PROTOCOLLO"), TestoSQL, 0, 2, QStringLiteral("PROTOCOLLO"),
                                           gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        // Anything but an array counts as "not found": no code goes on without a matching row.
        if (!mitt.isArray())
            return rifiuta(MsgMittenteAssente, txtMDNuovo);
        DescMitDest->setCaption(mitt.at(mitt.lbound()).text());
        if (vb::Trim(CodTipoDoc->text()).isEmpty())
            return rifiuta(MsgTipoDocumento, CodTipoDoc);
        // Unlike the correspondent, the document type is looked up by code alone, with no
        // condition on the Ente.
        TestoSQL = QStringLiteral("SELECT Tab_descrizione FROM Tab_TipoDocumento WHERE tab_codice='")
            + TestoLetterale(CodTipoDoc->text()) + QStringLiteral("'");
        const Variant tipoDoc = CaricaVettore(QStringLiteral("PROTOCOLLO"), TestoSQL, 0, 2, QStringLiteral("PROTOCOLLO"),
                                              gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        if (!tipoDoc.isArray())
            return rifiuta(MsgTipoAssente, CodTipoDoc);
        DescTipoDoc->setCaption(tipoDoc.at(tipoDoc.lbound()).text());
        valido = true;
    });
    return valido;
}

// The order matters: checks, server clock, sending, and only then the general number on the form,
// the images and the emergency row. Up to the sending nothing has been stored, so each early
// return can simply be followed by another attempt. A registration that already shows a general
// number is left alone, which keeps it from being sent twice.
void FrmRecuperaEmeT::Registra()
{
    using namespace recuperaemet_registra_impl;
    if (!vb::Trim(ProtoGenerale->text()).isEmpty())
        return;
    if (vb::Trim(txtNumeroProtocollo->text()).isEmpty()) {
        ui::msgBox(MsgSelezionaProtocollo);
        return;
    }
    if (!Ctrl_Formale())
        return;

    // The server's clock: the registration's date and time are the register's.
    const bool sqlServer = gSrvGenerale.ProgID.right(7).toUpper() == u"BRISANT";
    const Variant ora = CaricaVettore(QStringLiteral("PROTOCOLLO"),
                                      sqlServer ? QStringLiteral("SELECT getdate() ") : QStringLiteral("SELECT NOW() "), 0,
                                      2, QStringLiteral("PROTOCOLLO"), gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    // A missing row and a text that does not read as a date both end as an empty optional, and the
    // registration stops there instead of falling back on the clock of the workstation.
    const std::optional<QDateTime> server =
        ora.isArray() ? vb::parseDate(ora.at(ora.lbound()).text()) : std::optional<QDateTime>();
    if (!server) {
        ui::msgBox(MsgOrologio);
        return;
    }
    // The time goes into its box now because row 30 of the table below reads it back from there.
    OraProtocollo->setText(vb::oraHHNNSS(*server));

    ScriviStato(QStringLiteral("ASSEGNAZIONE DEFINITIVA PROTOCOLLO EMERGENZA"), 1);
    // From here on the wait cursor is on, so each way out of the method has to call
    // CursoreNormale().
    CursoreAttesa();
    ScriviStato(QStringLiteral("ATTENDERE ... Registrazione Protocollo Definitivo in corso ..."), 1);

    // gCondizione is shared and still holds the condition that scriviGenerale() wrote for an
    // earlier registration. It is emptied because it travels in the request as element 1.
    gCondizione.clear();
    const QString dataServer = vb::dataMMGGAAAA(*server);
    // This is the workstation's clock, used only for the trace of the operation in Tab_DatOper and
    // in element 4 of the request. The dates of the registration itself come from dataServer.
    const QDateTime adesso = vb::Now();
    const QString oggi = vb::dataMMGGAAAA(adesso);
    const QString emergenza = txtNumeroProtocollo->text();
    const auto dataEmergenza = vb::parseDate(DataProtocollo->text());
    // The table has 33 rows of two columns, the name of a field and its value. Rows 18 to 21 get
    // neither, as the numbering passes from 17 to 22.
    Variant campi = Variant::array2(0, 32, 0, 1);
    const auto riga = [&](int i, const char* nome, const Variant& v) { rigaCampo(campi, i, nome, v); };
    riga(0, "Tab_TipoProtocollo", tipo());
    // The box is blank at this point, as tested at the start: the number is not proposed from here
    // but comes back in the answer.
    riga(1, "Tab_NumeroProtocollo", ProtoGenerale->text());
    riga(2, "Tab_DataRegistrazione", dataServer);
    riga(3, "Tab_DataProtocollo", dataServer);
    riga(4, "Tab_DataRicezione", dataMeseGiorno(DataRicezione->text()));
    riga(5, "Tab_SedeRicezione", gOperatore.Dipartimento);
    riga(6, "Tab_CodiceOpeReg", gOperatore.Codice);
    riga(7, "Tab_UfficioRegistrazione", gOperatore.Ufficio);
    riga(8, "Tab_Oggetto", Oggetto->text());
    riga(9, "Tab_Tipologia", CodTipoDoc->text());
    // The optional is read without a test because Ctrl_Formale() has just accepted this same text;
    // without that call before it, an invalid identifier would make this undefined behaviour.
    riga(10, "Tab_Intestatario", Variant::lng(*identificativo(txtMDNuovo->text())));
    riga(11, "Tab_Annotazioni", mRigaEmergenza.isArray() ? mRigaEmergenza.at(12).text() : QString());
    riga(12, "Tab_Categoria", QString());
    riga(13, "Tab_Classe", QString());
    riga(14, "Tab_Titolo", QString()); // the register keeps no dossier column
    riga(15, "Tab_NomeImpronta", QString());
    riga(16, "Tab_RegistroTemporaneo", Sessione->text());
    // Mid counts from 1, so seven characters are taken from the fifth on: the emergency number
    // "00010000123" dated 15/03/2024 gives "0000123|15/03/2024". A date that cannot be read is
    // appended as it is written in the box.
    riga(17, "Tab_ProtocolloTemporaneo",
         vb::Mid(emergenza, 5, 7) + QStringLiteral("|")
             + (dataEmergenza ? vb::dataGGMMAAAA(*dataEmergenza) : DataProtocollo->text()));
    riga(22, "Tab_StatoProtocollo", QStringLiteral("A"));
    riga(23, "Tab_Ente", gOperatore.Ente);
    riga(24, "Tab_CodOper", gOperatore.Codice);
    riga(25, "Tab_DatOper", oggi);
    riga(26, "Tab_ProtDocArrivo", Text1->text());
    riga(27, "Tab_DataProtDocArrivo", dataMeseGiorno(Text2->text()));
    riga(28, "Tab_SoggPrivacy", QStringLiteral("N"));
    riga(29, "Tab_ComponenteUfficio", Variant::lng(0));
    riga(30, "Tab_OraProtocollo", OraProtocollo->text());
    riga(31, "Tab_OraRicezione", OraRicezione->text());
    riga(32, "Tab_Stampato", QStringLiteral("N"));

    // The request has seven elements, and element 5 is left unset. Element 6 says whether the
    // operator's department is the one named in gParametri.
    Variant richiesta = Variant::array1(0, 6);
    richiesta(0) = QStringLiteral("A");
    richiesta(1) = gCondizione;
    richiesta(2) = campi;
    richiesta(3) = gOperatore.Codice;
    richiesta(4) = Variant(adesso.date());
    richiesta(6) = gOperatore.Dipartimento == gParametri.CodiceDIP ? QStringLiteral("SI") : QStringLiteral("NO");

    // Already transcribed (an earlier answer lost, or its number not written here): the
    // server refuses it with the number it has, which goes back into the row as if given.
    const std::optional<registration::EsitoRegistrazione> esito =
        registration::InviaRegistrazione(richiesta, true, true);
    // Without an answer the method ends with ProtoGenerale still blank, so the same registration
    // can be sent again.
    if (!esito) {
        CursoreNormale();
        return;
    }
    const QString numero = vb::Trim(esito->numero);
    // The number is tested before it touches anything: a malformed one would otherwise end up on
    // the form, among the images and in the emergency row.
    if (!numeroGenerale(numero)) {
        CursoreNormale();
        MostraMessaggio(MsgErroreRegistrazione + QStringLiteral("numero di protocollo non valido: ") + numero);
        return;
    }
    // With this box filled, the first test of Registra refuses a second sending of what is on the
    // form.
    ProtoGenerale->setText(numero);
    // The list shows the new number at once, without being read again. There may be no selected
    // row, hence the test.
    if (ui::ListItem* voce = LwProtEmerg->selectedItem())
        voce->setSubItem(1, numero);

    ScriviStato(QStringLiteral("ATTENDERE ... Aggiornamento Protocollo Temporaneo in corso ..."), 1);
    // The images first: a row holding its general number has its images on the server.
    // Should the copy fail, the row stays without the number, and the next "REGISTRA" of
    // it gets the same number back from the server and copies them again.
    if (copiaImmagini(numero)) {
        // The row is written only after a successful copy. Each of the two steps has its own
        // message, and a failure of either does not undo the general registration; both paths go
        // on to the closing lines.
        if (!scriviGenerale(numero))
            ui::msgBox(MsgErroreAggiornamento, ui::Buttons::Ok, ui::Icon::Critical);
    } else {
        ui::msgBox(MsgErroreImmagine, ui::Buttons::Ok, ui::Icon::Critical);
    }
    CursoreNormale();
    ScriviStato(QStringLiteral("Aggiornamento Protocollo Temporaneo Terminato"), 0);
    Variazione();
}

// Writes the general number into the emergency row of the local table, together with the operator
// and the day. The condition names type and emergency number under Ente '999', the value the
// emergency rows are searched by, and not under the operator's own Ente. It is left in the shared
// gCondizione, which Registra empties before the next sending.
bool FrmRecuperaEmeT::scriviGenerale(const QString& generale)
{
    gCondizione = QStringLiteral("Tab_Ente='999' and Tab_TipoProtocollo='") + TestoLetterale(tipo())
        + QStringLiteral("' and Tab_NumeroProtocollo='") + TestoLetterale(txtNumeroProtocollo->text())
        + QStringLiteral("'");
    Variant campi = Variant::array2(0, 3, 0, 1);
    rigaCampo(campi, 0, "Tab_ProtocolloGenerale", generale);
    rigaCampo(campi, 1, "Tab_CodOper", gOperatore.Codice);
    rigaCampo(campi, 2, "Tab_DatOper", vb::dataMMGGAAAA(vb::Now()));
    automation::ObjectPtr nessuno;
    const Variant esito = Update_Tabella(gDBTabLocal, gConfig.PathTabLocal, QStringLiteral("Tab_ProtocolloEmergenza"),
                                         QStringLiteral("R"), gCondizione, campi, true, 0, QString(), nessuno);
    // Success is only an array whose first element is 0; any other answer, including none at all,
    // counts as a failure.
    return esito.isArray() && esito.at(0).number() == 0;
}

// The emergency number goes first and the general one second. All three arguments are strings, so
// swapping them would still compile.
bool FrmRecuperaEmeT::copiaImmagini(const QString& generale)
{
    // The image server keeps one image per registration: a copy sent again replaces it.
    return Scrivi_immagine_su_Server(txtNumeroProtocollo->text(), generale, tipo());
}

} // namespace velmo::emergency
