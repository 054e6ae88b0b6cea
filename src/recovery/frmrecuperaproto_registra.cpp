// FrmRecuperaProto: the checks before a save and the save through the protocol server
// (code 110: the number and the date travel from here; the server re-checks both under
// its write lock, since another workstation may take the number meanwhile).

#include "recovery/frmrecuperaproto.h"
#include "recovery/recuperoregole.h"

#include "registration/controlloformale.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <optional>

namespace velmo::recovery {

using namespace velmo::core;

namespace recuperaproto_registra_impl {

// OP_REGISTRA_PROTOCOLLO_NUMERO: a registration under a number and a date given here.
constexpr int16_t OpRegistraProtocolloNumero = 110;

// Followed by the error number and description when the call throws, or by the status text when
// the server answers with one.
const QString PrefissoErrore = QStringLiteral("Server Ole, Errore in Registrazione Protocollo ");
const QString MsgNonRiuscita = QStringLiteral("Registrazione non andata a buon fine.");
// A failed read of the number's own check is told, never taken for a free number.
const QString MsgVerificaNumero =
    QStringLiteral("Contattare esperto procedura: problemi nella verifica del numero di protocollo.");

// The answer of a read through the generic data server: rows, none, or a failure.
enum class Lettura { Righe, Nessuna, Fallita };
// Rows are tested first, then the "§§§" text that marks a read with no rows. Everything else, an
// empty Variant included, counts as a failure, so an unknown answer never passes for "none".
Lettura esitoLettura(const Variant& r)
{
    if (haRighe(r))
        return Lettura::Righe;
    if (r.isString() && r.text() == u"§§§")
        return Lettura::Nessuna;
    return Lettura::Fallita;
}

// Starts from the lower bounds of both dimensions, so it does not depend on the array's base. Call
// it only after esitoLettura has answered Righe, since it indexes without testing.
QString primoValore(const Variant& r)
{
    return testoCampo(r(r.lbound(1), r.lbound(2)));
}

} // namespace recuperaproto_registra_impl

using namespace recuperaproto_registra_impl;

// The lambda controlli runs the checks in order and returns at the first refusal. On the way it
// has side effects: it copies the protocol date into DataRicezione, refreshes the description
// captions and overwrites TestoSQL and Risultato.
bool FrmRecuperaProto::Ctrl_Formale()
{
    Procedura p(objectName(), QStringLiteral("Ctrl_Formale"));
    bool valido = false;
    // Returning false lets a check refuse in a single return statement. A null fuoco leaves the
    // focus where it is, for a refusal that belongs to no single box.
    const auto rifiuta = [](const QString& messaggio, QWidget* fuoco) {
        ui::msgBox(messaggio);
        if (fuoco)
            fuoco->setFocus();
        return false;
    };
    // A look-up that read no row: the code is missing, unless the read could not reach the
    // database at all (nothing came back), which the read has already told the clerk.
    const auto mancante = [&rifiuta](const Variant& r, const QString& messaggio, QWidget* fuoco) {
        if (!r.isEmpty())
            return rifiuta(messaggio, fuoco);
        // Here fuoco must not be null, unlike in rifiuta, because it is used without a test.
        fuoco->setFocus();
        return false;
    };
    const auto controlli = [&]() -> bool {
        const QString ente = gOperatore.Ente;
        // Year and sequence are checked before anything else because toInt and numeroRecupero
        // below rely on plain digits.
        if (!annoValido(TxtAnnoProtocollo->text()))
            return rifiuta(QStringLiteral("Specificare l'anno del Protocollo da recuperare."), TxtAnnoProtocollo);
        if (!sequenzaValida(txtNumeroProtocollo->text()))
            return rifiuta(QStringLiteral("Specificare un numero di protocollo corretto."), txtNumeroProtocollo);
        const std::optional<QDate> giorno = registration::dataDigitata(DataProtocollo->text());
        if (!giorno)
            return rifiuta(QStringLiteral("Inserire la data di protocollo del documento."), DataProtocollo);
        // The reception date gets no check of its own: each run replaces it with the protocol date
        // just accepted, and anything typed there is lost.
        DataRicezione->setText(DataProtocollo->text());
        // With year 2003 a date of 05/01/2004 is refused. The number begins with the year, so the
        // two must agree before the range is read.
        if (giorno->year() != TxtAnnoProtocollo->text().toInt())
            return rifiuta(QStringLiteral("incongruenza tra l'anno del protocollo e l'anno specificato nella data di "
                                          "protocollazione"),
                           DataProtocollo);
        const QString numero = numeroRecupero(TxtAnnoProtocollo->text(), txtNumeroProtocollo->text());

        // The statement filters on area and number, not on type, so a number used by an incoming
        // registration is also taken for an outgoing one.
        TestoSQL = istruzioneNumeroLibero(ente, numero);
        Risultato = leggiRighe(TestoSQL);
        switch (esitoLettura(Risultato)) {
        case Lettura::Righe:
            return rifiuta(QStringLiteral("IL Numero di protocollo indicato è già stato utilizzato."), txtNumeroProtocollo);
        case Lettura::Fallita:
            return rifiuta(MsgVerificaNumero, txtNumeroProtocollo);
        // The only outcome that lets the checks go on.
        case Lettura::Nessuna:
            break;
        }
        // An aggregate answers one row; its value is empty over no registration.
        TestoSQL = istruzioneLimiteInferiore(ente, *giorno);
        Risultato = leggiRighe(TestoSQL);
        // Nessuna is therefore a failure here, whereas it was the good answer in the check above.
        if (esitoLettura(Risultato) != Lettura::Righe)
            return rifiuta(QStringLiteral("Contattare esperto procedura: problemi nella ricerca del minimo sul protocollo."),
                           DataProtocollo);
        // Taken out now because the next read overwrites Risultato.
        const QString inferiore = primoValore(Risultato);
        TestoSQL = istruzioneLimiteSuperiore(ente, *giorno);
        Risultato = leggiRighe(TestoSQL);
        if (esitoLettura(Risultato) != Lettura::Righe)
            return rifiuta(
                QStringLiteral("Contattare esperto procedura: problemi nella ricerca del massimo sul protocollo."),
                DataProtocollo);
        const QString superiore = primoValore(Risultato);
        // With limits 20030000150 and 20030000160, number 20030000152 passes and 20030000149 is
        // refused. When no later registration exists superiore is empty and every number is
        // refused.
        if (!nelRange(numero, inferiore, superiore))
            return rifiuta(QStringLiteral("Il numero di protocollo indicato non ricade nel range di valori utilizzabili "
                                          "per la data specificata."),
                           DataProtocollo);

        // Once one of the two options is known to be on, Registra_ProtocolloNumero can read
        // "option 0 is off" as "U".
        if (!OptTipoProtocollo(0)->value() && !OptTipoProtocollo(1)->value())
            return rifiuta(QStringLiteral("Indicare se il protocollo è di Entrata o di Uscita"), nullptr);
        // A blank time is accepted; only a typed one has to be valid.
        if (!vb::Trim(OraRicezione->text()).isEmpty() && !registration::oraValida(OraRicezione->text()))
            return rifiuta(QStringLiteral("L'ora di ricezione del documento deve essere valida e significativa."),
                           OraRicezione);
        // The sender's date is optional too. When given it may equal the protocol date but not
        // follow it: with a protocol date of 10 March, 10 March passes and 11 March does not.
        if (!vb::Trim(Text2->text()).isEmpty()) {
            const std::optional<QDate> rif = registration::dataDigitata(Text2->text());
            if (!rif)
                return rifiuta(QStringLiteral("La DATA del Documento in arrivo deve essere valida e significativa."), Text2);
            if (*rif > *giorno)
                return rifiuta(QStringLiteral("La DATA del Documento in arrivo non può essere maggiore della data di "
                                              "ricezione del documento stesso."),
                               Text2);
        }
        // campiRecupero later converts this code with CLng, which needs numeric text.
        if (!vb::IsNumeric(Variant(vb::Trim(CodiceMitDest->text()))))
            return rifiuta(QStringLiteral("IL codice Mittente/Destinatario deve essere numerico."), CodiceMitDest);
        // leggiRiga answers with a one-dimensional array whose first field is the description.
        // Without an array the row is missing or the read failed, and mancante tells the two
        // apart. The look-ups below follow the same pattern.
        Variant r = leggiRiga(registration::istruzioneMittente(ente, CodiceMitDest->text()));
        if (!r.isArray())
            return mancante(r, QStringLiteral("IL Mittente/Destinatario specificato non è presente in archivio"), CodiceMitDest);
        DescMitDest->setCaption(testoCampo(r(r.lbound())));

        if (vb::Trim(CodTipoDoc->text()).isEmpty())
            return rifiuta(QStringLiteral("IL Tipo Documento deve essere valido e significativo."), CodTipoDoc);
        r = leggiRiga(registration::istruzioneTipoDocumento(CodTipoDoc->text()));
        if (!r.isArray())
            return mancante(r, QStringLiteral("IL Tipo Documento specificato non è presente in archivio"), CodTipoDoc);
        DescTipoDoc->setCaption(testoCampo(r(r.lbound())));

        if (vb::Trim(Oggetto->text()).isEmpty())
            return rifiuta(QStringLiteral("L'Oggetto deve essere valido e significativo."), Oggetto);

        if (vb::Trim(CodSedeRic->text()).isEmpty())
            return rifiuta(QStringLiteral("la Sede di Ricezione Documento deve essere valida e significativa."), CodSedeRic);
        r = leggiRiga(registration::istruzioneDipartimento(ente, CodSedeRic->text(), NuovoProtocollo));
        if (!r.isArray())
            return mancante(r, QStringLiteral("Il Codice Dipartimento specificato non è presente in archivio"), CodSedeRic);
        DescSedeRic->setCaption(testoCampo(r(r.lbound())));

        if (vb::Trim(CodUfficio->text()).isEmpty())
            return rifiuta(QStringLiteral("IL Codice Ufficio deve essere valido e significativo."), CodUfficio);
        // The office statement takes the department as well, which is why the department is
        // checked first.
        r = leggiRiga(registration::istruzioneUfficio(ente, CodSedeRic->text(), CodUfficio->text(), NuovoProtocollo));
        if (!r.isArray())
            return mancante(r, QStringLiteral("Il Codice Ufficio specificato non è presente in archivio"), CodUfficio);
        DescUfficio->setCaption(testoCampo(r(r.lbound())));

        // The component is optional. Blank ends the checks with success, and the caption is
        // emptied so that no earlier name stays beside an empty code.
        if (vb::Trim(CodOperatore->text()).isEmpty()) {
            DescOperatore->setCaption(QString());
            return true;
        }
        r = leggiRiga(registration::istruzioneComponente(ente, CodUfficio->text(), CodOperatore->text()));
        if (!r.isArray())
            return mancante(r, QStringLiteral("Il Componente specificato non è presente in archivio"), CodOperatore);
        DescOperatore->setCaption(testoCampo(r(r.lbound())));
        return true;
    };
    // valido starts false and is assigned only when controlli returns, so checks broken off by an
    // error cannot count as passed.
    p.passo([&] { valido = controlli(); });
    return valido && !p.abbandonata();
}

// Runs the checks, gathers the window into a DatiRecupero, builds the parameters from it, then
// calls the server and reads its status. Only status "0" leads on to NUOVO; every other way out
// leaves the entry on screen.
void FrmRecuperaProto::Registra_ProtocolloNumero()
{
    Procedura p(objectName(), QStringLiteral("Registra_ProtocolloNumero"));
    if (!Ctrl_Formale())
        return;
    DatiRecupero d;
    Variant parametri;
    p.passo([&] { ScriviStato(QStringLiteral("REGISTRAZIONE PROTOCOLLO"), 1); });
    p.passo([&] {
        d.ente = gOperatore.Ente;
        d.operatore = gOperatore.Codice;
        d.tipo = OptTipoProtocollo(0)->value() ? QStringLiteral("E") : QStringLiteral("U");
        d.anno = TxtAnnoProtocollo->text();
        d.sequenza = txtNumeroProtocollo->text();
        // Ctrl_Formale has just parsed the same text, so the fallback to an invalid QDate is there
        // to unwrap the optional, not as a value to save.
        d.dataProtocollo = registration::dataDigitata(DataProtocollo->text()).value_or(QDate());
        d.dataRicezione = DataRicezione->text();
        d.oraRicezione = OraRicezione->text();
        d.sede = CodSedeRic->text();
        d.ufficio = CodUfficio->text();
        d.componente = CodOperatore->text();
        d.tipoDocumento = CodTipoDoc->text();
        d.corrispondente = CodiceMitDest->text();
        d.oggetto = Oggetto->text();
        d.annotazioni = Annotazioni->text();
        d.rifNumero = Text1->text();
        d.rifData = Text2->text();
        d.privacy = Check1->value();
        // The list counts from 1. Sub-items 1 to 4 become positions 0 to 3, which
        // righeClassificazioneRecupero reads as titolo, categoria, classe and codice fascicolo, so
        // this order must not change.
        for (int i = 1; i <= LWClassifica->listItems().count(); ++i) {
            const ui::ListItem* voce = LWClassifica->listItems().item(i);
            d.classificazione.push_back({voce->subItem(1), voce->subItem(2), voce->subItem(3), voce->subItem(4)});
        }
        d.oggi = vb::Today().date();
        d.dipartimentoOperatore = gOperatore.Dipartimento;
        // Sent only as a comparison: parametriRecupero turns this and the operator's department
        // into "SI" or "NO".
        d.dipartimentoRegistro = gParametri.CodiceDIP;
        // The same text travels as parameter 1 of the request.
        gCondizione = condizioneRecupero(d);
        parametri = parametriRecupero(d);
    });
    // If gathering failed, parametri may be empty or incomplete, so the server must not be called.
    if (p.abbandonata())
        return;

    // From here on nothing reaches the fatal-error dialog: the outcome is tested.
    ImpostaAvvisoAttesa(QStringLiteral("OLE - Protocollo Documenti"));
    // Set to true in one place, on status "0". A missing object, a failed call or a reply that is
    // not an array all fall through to the common failure message.
    bool riuscita = false;
    try {
        if (!CreaOggettoOle(gSrvProtocollo.ProgID, gSrvProtocollo.Oggetto)) {
            ui::msgBox(QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!"), ui::Buttons::Ok,
                       ui::Icon::Critical);
        } else {
            Variant risposta;
            bool chiamata = true;
            try {
                risposta = gSrvProtocollo.Oggetto->Elabora(Variant::integer(OpRegistraProtocolloNumero), parametri);
            } catch (const RuntimeError& e) {
                // Marks the reply as not received, so risposta is not examined after a call that
                // threw.
                chiamata = false;
                MostraMessaggio(PrefissoErrore + QString::number(e.number()) + QLatin1Char(' ') + e.description());
            }
            // Released as soon as the call is over, whether it succeeded or threw a RuntimeError;
            // the outer handler does it for other exceptions.
            gSrvProtocollo.Oggetto.reset();
            if (chiamata && risposta.isArray()) {
                // The first element of the reply is the status. "0" means saved, "991" brings a
                // message for the operator in the second element, and any other status is shown
                // after the prefix.
                const Variant stato = risposta.at(risposta.lbound());
                const QString testo = stato.text().trimmed();
                if (testo == u"0") {
                    riuscita = true;
                } else if (testo == u"991") {
                    ui::msgBox(risposta.at(risposta.lbound() + 1).text());
                } else {
                    MostraMessaggio(PrefissoErrore + testo);
                }
            }
        }
    } catch (...) {
        // Nothing is shown here for an exception of another kind: riuscita is still false, so the
        // message below reports the failure.
        gSrvProtocollo.Oggetto.reset();
    }
    if (!riuscita) {
        // Comes after any specific message, so a 991 reply shows two boxes: the server's text,
        // then this one.
        ui::msgBox(MsgNonRiuscita);
        return;
    }
    ui::msgBox(QStringLiteral("Registrazione effettuata con successo"));
    // Clears the fields and opens the next entry, so several numbers can be recovered one after
    // the other.
    ELABORATBAR(QStringLiteral("NUOVO"));
}

} // namespace velmo::recovery
