/*
 * Wraps the e-mail server for the windows that send mail, together with the clock, line-ending and
 * configuration helpers they share. A send runs in a fixed order: waiting notice, server object
 * created, the caller's hook, the call, object released, reply read. The object sits in the shared
 * gSrvPosta, so a failed creation, a failed call and a completed one each reset it before
 * returning.
 */
#include "documents/posta.h"

#include "core/attesa.h"
#include "core/caricadati.h"
#include "core/errore_corrente.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::documents {

EsitoPosta inviaPosta(int16_t codice, Variant& richiesta, const std::function<void()>& prima, bool esaminaStato)
{
    using namespace core;
    ImpostaAvvisoAttesa(QStringLiteral("OLE - Invio E-mail"));
    if (!CreaOggettoOle(gSrvPosta.ProgID, gSrvPosta.Oggetto)) {
        gSrvPosta.Oggetto.reset();
        ui::msgBox(posta::MsgCreazioneOle, ui::Buttons::Ok, ui::Icon::Critical);
        return EsitoPosta::NonCreato;
    }
    // Runs only after the server exists, so a failed creation leaves whatever the hook does
    // undone.
    if (prima)
        prima();
    Variant risposta;
    try {
        PuntatoreAttesa attesa;
        risposta = gSrvPosta.Oggetto->Elabora(Variant::integer(codice), richiesta);
    } catch (const std::exception& e) {
        const ErroreCorrente errore = erroreDa(e);
        gSrvPosta.Oggetto.reset();
        MostraMessaggio(posta::MsgErroreChiamata + QString::number(errore.numero) + QStringLiteral(" ")
                        + errore.descrizione);
        return EsitoPosta::Errore;
    }
    gSrvPosta.Oggetto.reset();
    if (!esaminaStato)
        return EsitoPosta::Inviata;
    // A reply counts as sent only when it is an array whose first element is a non-blank success
    // status; a bare value is refused whatever it holds.
    const bool array = risposta.isArray() && risposta.ubound() >= risposta.lbound();
    const Variant stato = array ? risposta.at(risposta.lbound()) : risposta;
    if (array && statoRiuscito(stato) && !stato.isBlank())
        return EsitoPosta::Inviata;
    // The second element is the server's explanation; a one-element reply gives an empty one.
    const QString messaggio =
        array && risposta.ubound() > risposta.lbound() ? risposta.at(risposta.lbound() + 1).text() : QString();
    MostraMessaggio(posta::MsgErroreStato + stato.text() + QStringLiteral(" - ") + messaggio);
    return EsitoPosta::Rifiutata;
}

std::optional<QDateTime> orologioServer()
{
    using namespace core;
    const QString istruzione = gSrvGenerale.ProgID.toUpper().right(7) == u"BRISANT" ? QStringLiteral("SELECT getdate() ")
                                                                                   : QStringLiteral("SELECT NOW() ");
    const Variant r = CaricaVettore(QStringLiteral("PROTOCOLLO"), istruzione, 0, 2, QStringLiteral("PROTOCOLLO"),
                                    gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    if (!r.isArray() || r.ubound() < r.lbound() || !vb::IsDate(r.at(r.lbound())))
        return std::nullopt;
    return vb::CDate(r.at(r.lbound()));
}

QString righeCrLf(QString testo)
{
    // Existing CR LF pairs are reduced to LF first so that they are not doubled: "a\r\nb\nc"
    // becomes "a\nb\nc", then "a\r\nb\r\nc".
    return testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

bool postaConfigurata()
{
    return !core::gSessione.ServerSMTP.isEmpty() || !core::gSessione.ServerPOP.isEmpty();
}

} // namespace velmo::documents
