/*
 * Checks the transcription of a document first numbered in a paper emergency register, and builds
 * the request that saves it. controllaTrascrizione goes through numbered checks and stops at the
 * first failure, returning its step, message and control name. It reaches the database and the
 * operator only through the callbacks it is given, so it needs no window. The duplicate check and
 * the saved fields compose the register key and padded number with the same helpers, so a stored
 * entry can be found again. parametriTrascrizione checks nothing, so the checks must come first.
 */
#include "recovery/trascrizione.h"

#include "registration/controlloformale.h"
#include "registration/testisql.h"

#include "platform/variant/vb.h"

#include <cmath>

namespace velmo::recovery {

using registration::apici;

namespace trascrizione_impl {

bool vuoto(const QString& testo)
{
    return vb::Trim(testo).isEmpty();
}

bool numerico(const QString& testo)
{
    return !vuoto(testo) && vb::IsNumeric(Variant(testo));
}

// Val reads the leading number and the mask pads it: "7" with "000" gives "007". A longer number
// is not cut, so "1234" stays "1234".
QString cifre(const QString& testo, const char* maschera)
{
    return vb::Format(Variant(vb::Val(testo)), QString::fromLatin1(maschera));
}

} // namespace trascrizione_impl

using namespace trascrizione_impl;

// Makes a number that can stand unquoted in a statement: "12abc" gives "12" and "12.50" gives
// "12.5". Text with no leading number gives "0".
QString numeroDi(const QString& testo)
{
    const double v = vb::Val(testo);
    // The limit must come before the cast below, since converting a double outside the range of
    // long long is undefined.
    if (!std::isfinite(v) || std::fabs(v) >= 1e15)
        return QStringLiteral("0");
    if (std::floor(v) == v)
        return QString::number(static_cast<long long>(v));
    return QString::number(v, 'g', 15);
}

// Year "2003", register "0001" and progressive "5" give "2003C0001005". Changing this format would
// cut the duplicate check off from entries already stored.
QString chiaveRegistroCartaceo(const QString& anno, const QString& idReg, const QString& numReg)
{
    return anno + QLatin1Char('C') + idReg + cifre(numReg, "000");
}

QString numeroEmergenza(const QString& numero)
{
    return cifre(numero, "0000000");
}

// "152" with 05/01/2003 gives "0000152|05/01/2003". A date that cannot be parsed is kept as typed,
// trimmed.
QString protocolloTemporaneo(const QString& numero, const QString& dataTesto)
{
    const auto d = registration::dataDigitata(dataTesto);
    return numeroEmergenza(numero) + QLatin1Char('|')
        + (d ? d->toString(QStringLiteral("dd/MM/yyyy")) : vb::Trim(dataTesto));
}

// The progressive is compared as a number, without quotes, so it goes through numeroDi; the other
// typed values are quoted and go through apici.
QString istruzioneRegistroCartaceo(const QString& ente, const QString& anno, const QString& idReg,
                                   const QString& numReg)
{
    return QStringLiteral("SELECT tab_numeroregistro FROM Tab_AnaRegistriEme  ") + QStringLiteral("WHERE Tab_Ente='")
        + apici(ente) + QStringLiteral("' and Tab_AnnoRegistro='") + apici(anno)
        + QStringLiteral("' AND tab_tipoRegistro='C' AND tab_IDRegistro='") + apici(vb::Trim(idReg))
        + QStringLiteral("' AND tab_NumeroRegistro=") + numeroDi(numReg);
}

QString istruzioneGiaTrascritto(const QString& ente, const QString& chiave, const QString& numero,
                                const QString& escludi)
{
    QString s = QStringLiteral("SELECT tab_numeroprotocollo FROM Tab_Protocollo  ") + QStringLiteral("WHERE Tab_Ente='")
        + apici(ente) + QStringLiteral("' and Tab_RegistroTemporaneo='") + apici(chiave)
        + QStringLiteral("' AND Tab_ProtocolloTemporaneo like '") + apici(numeroEmergenza(numero))
        + QStringLiteral("*'");
    // On a re-save the registration's own number is left out, or it would be found as its own
    // duplicate.
    if (!vb::Trim(escludi).isEmpty())
        s += QStringLiteral(" AND Tab_NumeroProtocollo<>'") + apici(escludi) + QStringLiteral("'");
    return s;
}

// Looks at incoming registrations only and needs one match. controllaTrascrizione reads the three
// columns by position, so their order matters.
QString istruzioneStessoOggetto(const QString& ente, const QString& oggetto)
{
    return QStringLiteral("SELECT top 1 Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo ")
        + QStringLiteral("From Tab_Protocollo WHERE Tab_Protocollo.Tab_Ente='") + apici(ente)
        + QStringLiteral("' AND Tab_TipoProtocollo='E' AND Tab_Oggetto='") + apici(vb::Trim(oggetto))
        + QStringLiteral("'");
}

// The order of the checks is part of the logic: later ones dereference dates that earlier ones
// have proved valid. Captions found before a failure are returned with it in etichette.
EsitoTrascrizione controllaTrascrizione(const CampiTrascrizione& c, const LettureTrascrizione& letture)
{
    EsitoTrascrizione e;
    const auto fallisce = [&](int passo, const char* messaggio, const char* fuoco) {
        e.valido = false;
        e.passo = passo;
        e.messaggio = QString::fromUtf8(messaggio);
        e.fuoco = QString::fromUtf8(fuoco);
        return e;
    };
    // A failed read and a read without rows both become nullopt, so the look-ups report either one
    // as a missing code. Step 15 uses letture.dati instead because it has to tell them apart.
    const auto trovato = [&](const QString& istruzione) {
        const Variant r = letture.vettore(istruzione);
        return r.isArray() && r.count() > 0 ? std::optional<Variant>(r) : std::nullopt;
    };
    // A look-up whose first value goes into a label; false when nothing was read.
    const auto cerca = [&](const QString& istruzione, const char* etichetta) {
        const auto r = trovato(istruzione);
        if (!r)
            return false;
        e.etichette[QString::fromUtf8(etichetta)] = r->at(r->lbound()).text();
        return true;
    };
    // After a save the paper entry is checked again, against every registration but the
    // one being saved, so a re-save never moves it onto another entry or register.
    const bool controllaEntrata = c.nuova || !vb::Trim(c.numero).isEmpty();

    if (!c.entrata && !c.uscita)
        return fallisce(1, "Indicare se il protocollo è di Entrata o di Uscita", "");
    // Numeric is not enough: "03" is refused, because the year opens the register key and must
    // have at least four characters.
    if (!numerico(c.anno) || c.anno.size() < 4)
        return fallisce(2, "Specificare l'anno del registro di emergenza.", "TxtAnno");
    if (vuoto(c.idReg))
        return fallisce(3, "Specificare il codice identificativo del registro di emergenza.", "TxtidReg");
    if (c.idReg.size() < 4)
        return fallisce(4, "Il codice identificativo del registro di emergenza deve essere di 4 caratteri.",
                        "TxtidReg");
    if (!numerico(c.numReg))
        return fallisce(5, "Specificare il progressivo del registro di emergenza.", "TxtNumReg");
    // Skipped only for a registration that is not new and has no number.
    if (controllaEntrata && !trovato(istruzioneRegistroCartaceo(c.ente, c.anno, c.idReg, c.numReg)))
        return fallisce(6, "IL Registro cartaceo indicato non è stato codificato.", "TxtAnno");
    if (!numerico(c.nProtoEme))
        return fallisce(7, "Specificare il numero di protocollo assegnato in emergenza.", "TxtNProtoEme");
    const auto emergenza = registration::dataDigitata(c.dProtoEme);
    if (!emergenza)
        return fallisce(8, "Specificare la data di effettuazione del protocollo in emergenza.", "TxtDProtoEme");
    // Required for incoming documents only. For an outgoing one it may stay blank, which leaves
    // ricezione empty; that is why steps 12 and 17 test it before use.
    if (vuoto(c.dataRicezione) && c.entrata)
        return fallisce(9, "Indicare la data di ricezione", "DataRicezione");
    const auto ricezione = registration::dataDigitata(c.dataRicezione);
    if (!vuoto(c.dataRicezione) && !ricezione)
        return fallisce(10, "La DATA RICEZIONE deve essere valida e significativa.", "DataRicezione");
    if (!vuoto(c.oraRicezione) && !registration::oraValida(c.oraRicezione))
        return fallisce(11, "L'ora di ricezione del documento deve essere valida e significativa.", "OraRicezione");
    // emergenza can be dereferenced because step 8 has already returned when it is empty. Equal
    // dates pass.
    if (ricezione && *ricezione > *emergenza)
        return fallisce(12, "La DATA RICEZIONE deve essere minore o uguale della data del protocollo di emergenza.",
                        "DataRicezione");
    const auto protocollo = registration::dataDigitata(c.dataProtocollo);
    if (!protocollo)
        return fallisce(13, "La DATA protocollo deve essere valida e significativa.", "DataProtocollo");
    // Together with step 12 this keeps reception <= emergency <= protocol date: 3, 4 and 10 March
    // pass, while an emergency date of 11 March fails here.
    if (*emergenza > *protocollo)
        return fallisce(14, "La DATA di protocollazione in emergenza deve essere minore o uguale della data corrente.",
                        "TxtDProtoEme");
    if (controllaEntrata) {
        // The same key that parametriTrascrizione writes to Tab_RegistroTemporaneo.
        const QString chiave = chiaveRegistroCartaceo(c.anno, c.idReg, c.numReg);
        // A new entry excludes nothing; a re-save passes its own number so that it does not
        // collide with itself.
        const Variant r = letture.dati(istruzioneGiaTrascritto(c.ente, chiave, c.nProtoEme, c.nuova ? QString() : c.numero));
        // A read that failed cannot tell that the entry is free: the save waits.
        const bool nessuna = r.isString() && r.text() == QStringLiteral("§§§");
        if (!r.isArray() && !nessuna) {
            e.passo = 15;
            e.messaggio = MsgVerificaNonRiuscita;
            e.fuoco = QStringLiteral("TxtNProtoEme");
            return e;
        }
        if (r.isArray() && r.count() > 0)
            return fallisce(15, "IL protocollo specificato è già stato inserito in archivio.", "TxtNProtoEme");
    }
    if (!vuoto(c.text2)) {
        const auto documento = registration::dataDigitata(c.text2);
        if (!documento)
            return fallisce(16, "La DATA del Documento in arrivo deve essere valida e significativa.", "Text2");
        // With a blank reception date the document date only has to be valid.
        if (ricezione && *ricezione < *documento)
            return fallisce(17,
                            "La DATA del Documento in arrivo non può essere maggiore della data di ricezione del "
                            "documento stesso.",
                            "Text2");
    }
    // Must precede the look-up, because numeroDi turns unreadable text into "0" and would search
    // for that code.
    if (!numerico(vb::Trim(c.codiceMitDest)))
        return fallisce(18, "IL codice Mittente/Destinatario deve essere numerico.", "CodiceMitDest");
    if (!cerca(registration::istruzioneMittente(c.ente, QString(numeroDi(c.codiceMitDest))), "DescMitDest"))
        return fallisce(19, "IL Mittente/Destinatario specificato non è presente in archivio", "CodiceMitDest");
    if (vuoto(c.codTipoDoc))
        return fallisce(20, "IL Tipo Documento deve essere valido e significativo.", "CodTipoDoc");
    if (!cerca(registration::istruzioneTipoDocumento(c.codTipoDoc), "DescTipoDoc"))
        return fallisce(21, "IL Tipo Documento specificato non è presente in archivio", "CodTipoDoc");
    if (vuoto(c.oggetto))
        return fallisce(22, "L'Oggetto deve essere valido e significativo.", "Oggetto");
    if (vuoto(c.codSedeRic))
        return fallisce(23, "la Sede di Ricezione Documento deve essere valida e significativa.", "CodSedeRic");
    if (!cerca(registration::istruzioneDipartimento(c.ente, c.codSedeRic, c.nuova), "DescSedeRic"))
        return fallisce(24, "Il Codice Dipartimento specificato non è presente in archivio", "CodSedeRic");
    if (vuoto(c.codUfficio))
        return fallisce(25, "IL Codice Ufficio deve essere valido e significativo.", "CodUfficio");
    if (!cerca(registration::istruzioneUfficio(c.ente, c.codSedeRic, c.codUfficio, c.nuova), "DescUfficio"))
        return fallisce(26, "Il Codice Ufficio specificato non è presente in archivio", "CodUfficio");
    // A blank component is accepted, and the empty caption is still returned so that an earlier
    // name gets replaced.
    if (vuoto(c.codOperatore))
        e.etichette[QStringLiteral("DescOperatore")] = QString();
    else if (!cerca(registration::istruzioneComponente(c.ente, c.codUfficio, c.codOperatore), "DescOperatore"))
        return fallisce(27, "Il Componente specificato non è presente in archivio", "CodOperatore");
    if (c.entrata && c.nuova) {
        // At least three values are required because the message reads positions b to b + 2.
        if (const auto r = trovato(istruzioneStessoOggetto(c.ente, c.oggetto)); r && r->count() >= 3) {
            const int b = r->lbound();
            const auto dataProt = registration::dataDigitata(r->at(b + 2).text());
            const QString testo =
                QStringLiteral("ATTENZIONE! Esiste già il seguente documento protocollato con lo stesso oggetto: ")
                + r->at(b).text() + QLatin1Char('/') + r->at(b + 1).text() + QStringLiteral(" del ")
                + (dataProt ? dataProt->toString(QStringLiteral("dd/MM/yyyy")) : r->at(b + 2).text())
                + QLatin1Char('\r')
                + QStringLiteral("Se vuoi effettuare comunque la registrazione premi 'SI' altrimenti premi 'NO'.");
            // The same subject is a warning, not an error. Refusing stops at step 28 without a
            // message, since the question has already told the operator why.
            if (!letture.chiedi(testo)) {
                e.passo = 28;
                e.fuoco = QStringLiteral("Oggetto");
                return e;
            }
        }
    }
    // Reached only when no check has returned, and the one place where valido becomes true.
    e.valido = true;
    return e;
}

// Starts from the ordinary registration request and replaces only what a transcription changes, so
// other parameters stay as parametriRegistrazione built them.
Variant parametriTrascrizione(const registration::DatiRegistrazione& d, const EntrataCartacea& e,
                              const std::vector<QStringList>& righe, const QDate& oggi)
{
    Variant p = registration::parametriRegistrazione(d, righe, oggi);
    Variant campi = p(2);
    // Rows are addressed by position, so these indexes depend on the layout made by
    // parametriRegistrazione. For rows 16 and 17 both name and value are written; for row 22 only
    // the value, keeping the name already there.
    campi(16, 0) = QStringLiteral("Tab_RegistroTemporaneo");
    campi(16, 1) = chiaveRegistroCartaceo(e.anno, e.idReg, e.numReg);
    campi(17, 0) = QStringLiteral("Tab_ProtocolloTemporaneo");
    campi(17, 1) = protocolloTemporaneo(e.nProtoEme, e.dProtoEme);
    campi(22, 1) = QStringLiteral("A");
    // Puts the changed field array back into its place in the request.
    p(2) = campi;
    return p;
}

} // namespace velmo::recovery
