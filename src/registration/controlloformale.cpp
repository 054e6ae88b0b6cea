/*
 * Checks a registration in a fixed order that stops at the first failure. Dates and times come
 * first, then the codes and the subject; codes are looked up with statements built here and run by
 * functions the caller passes in, so the check itself touches neither window nor database. The
 * outcome carries the failing step, the message, the control to focus and the descriptions found
 * on the way, even when a later step fails. A new registration ends with a question about recent
 * similar subjects, asked once everything else has passed.
 */
#include "registration/controlloformale.h"

#include "registration/testisql.h"

#include "platform/variant/vb.h"

#include <QTime>

#include <cmath>

namespace velmo::registration {

// Blank and unreadable text both give no date, so a caller that treats them differently has to
// test for blank itself, as steps 2 and 6 do. A time typed with the date is dropped.
std::optional<QDate> dataDigitata(const QString& testo)
{
    if (vb::Trim(testo).isEmpty())
        return std::nullopt;
    const auto d = vb::parseDate(vb::Trim(testo));
    if (!d)
        return std::nullopt;
    return d->date();
}

// Accepts hours 0 to 23 with minutes and, if typed, seconds: "9:05" passes, "24:00" does not.
// Blank text fails too, so an optional time is tested for blank first.
bool oraValida(const QString& testo)
{
    const QString t = vb::Trim(testo);
    for (const char* formato : {"H:m", "H:m:s"}) {
        if (QTime::fromString(t, QLatin1String(formato)).isValid())
            return true;
    }
    return false;
}

namespace controllo_impl {

bool vuoto(const QString& testo)
{
    return vb::Trim(testo).isEmpty();
}

std::optional<QDate> data(const QString& testo)
{
    return dataDigitata(testo);
}

bool ora(const QString& testo)
{
    return oraValida(testo);
}

// A number as a statement writes it: integers without decimals, "." as the point.
QString numero(double valore)
{
    // Whole values under 1e15 are exact in a double and fit a long long, so 12.0 becomes "12"; the
    // others get up to 15 significant digits.
    if (std::floor(valore) == valore && std::fabs(valore) < 1e15)
        return QString::number(static_cast<long long>(valore));
    return QString::number(valore, 'g', 15);
}

} // namespace controllo_impl

// The code goes in as an unquoted number, " 12 " as 12; the conversion counts on step 8 having
// refused text that is not numeric. Because of the inner join, a correspondent whose municipality
// is absent from Tab_Comuni gives no row and is reported as not found.
QString istruzioneMittente(const QString& ente, const QString& codice)
{
    return QStringLiteral("SELECT [Tab_Denominazione]+' - '+[com_comune]+'  - '+[tab_domicilio]+' '+[tab_numeroCivico] AS Espr1 "
                          "FROM Tab_Rubrica INNER JOIN Tab_Comuni ON Tab_Rubrica.Tab_ComuneUbicazione = Tab_Comuni.Com_Codcom "
                          "WHERE Tab_EnteRubrica='")
           + apici(ente) + QStringLiteral("' and tab_identificativo=")
           + controllo_impl::numero(vb::CDbl(Variant(vb::Trim(codice))));
}

QString istruzioneTipoDocumento(const QString& codice)
{
    return QStringLiteral("SELECT Tab_descrizione FROM Tab_TipoDocumento WHERE tab_codice='") + apici(codice)
           + QStringLiteral("'");
}

// Closed departments are left out only for a new registration; one saved again may keep a
// department that has been closed.
QString istruzioneDipartimento(const QString& ente, const QString& codice, bool inInserimento)
{
    return QStringLiteral("SELECT Dipa_Denominazione FROM Tab_Dipartimenti WHERE Dipa_CodiceEnte='") + apici(ente)
           + (inInserimento ? QStringLiteral("' AND Dipa_Chiuso<>'SI' and") : QStringLiteral("' AND"))
           + QStringLiteral(" Dipa_CodDipartimento='") + apici(codice) + QStringLiteral("'");
}

// An office is sought within its department, so a code that exists only under another department
// is not found.
QString istruzioneUfficio(const QString& ente, const QString& dipartimento, const QString& ufficio,
                          bool inInserimento)
{
    return QStringLiteral("SELECT Tab_descrizione FROM Tab_Uffici WHERE  ")
           + (inInserimento ? QStringLiteral("Tab_Chiuso<>'SI' and") : QString()) + QStringLiteral(" tab_ente='")
           + apici(ente) + QStringLiteral("' and tab_dipartimento='") + apici(dipartimento)
           + QStringLiteral("' and tab_ufficio='") + apici(ufficio) + QStringLiteral("'");
}

// Val takes the leading number, so "7x" looks for 7 and text without digits for 0.
QString istruzioneComponente(const QString& ente, const QString& ufficio, const QString& componente)
{
    return QStringLiteral("SELECT Tab_Componente FROM Tab_UfficiComponenti WHERE Tab_Ente='") + apici(ente)
           + QStringLiteral("' and Tab_Ufficio ='") + apici(vb::Trim(ufficio))
           + QStringLiteral("' and Tab_Progressivo =") + controllo_impl::numero(vb::Val(componente));
}

// Finds the typed subject anywhere inside a stored one, among registrations of the same area and
// type dated after the day 30 days back: with today 31/05/2023 the limit is #05/01/2023#, itself
// excluded. The month comes first because the # date literal is read that way.
QString istruzioneOggettiSimili(const QString& ente, const QString& tipo, const QString& oggetto, const QDate& oggi)
{
    return QStringLiteral("SELECT Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_Oggetto "
                          "From Tab_Protocollo WHERE Tab_Protocollo.Tab_Ente='")
           + apici(ente) + QStringLiteral("' AND Tab_TipoProtocollo='") + tipo
           + QStringLiteral("' AND Tab_Oggetto like '*") + contenuto(vb::Trim(oggetto))
           + QStringLiteral("*' and Tab_DataProtocollo>#") + oggi.addDays(-30).toString(QStringLiteral("MM/dd/yyyy"))
           + QStringLiteral("# ORDER by Tab_NumeroProtocollo Desc");
}

EsitoControllo controllaRegistrazione(const CampiControllo& c, const LettureControllo& letture, const QDate& oggi)
{
    using namespace controllo_impl;
    EsitoControllo e;
    // A look-up that failed outright (the database out of reach) was told to the clerk by
    // the read: the step stops without calling the code missing.
    bool letturaFallita = false;
    // Fills the outcome and returns a copy, so a step can end the check in one statement.
    // letturaFallita is captured by reference and reflects the last look-up; since a failed
    // look-up ends the check, it cannot blank a later step's message.
    const auto fallisce = [&](int passo, const char* messaggio, const char* fuoco) {
        e.valido = false;
        e.passo = passo;
        e.messaggio = letturaFallita ? QString() : QString::fromUtf8(messaggio);
        e.fuoco = QString::fromUtf8(fuoco);
        return e;
    };
    // A look-up: its first field goes into the label; false when nothing was read.
    const auto cerca = [&](const QString& istruzione, const char* etichetta) {
        const Variant r = letture.vettore(istruzione);
        // An empty variant means the read itself failed; another value that is not an array, or an
        // array without elements, means no match, and the step's message is given.
        letturaFallita = r.isEmpty();
        if (!r.isArray() || r.count() < 1)
            return false;
        e.etichette[QString::fromUtf8(etichetta)] = r.at(r.lbound()).text();
        return true;
    };

    if (!c.entrata && !c.uscita)
        return fallisce(1, "Indicare se il protocollo è di Entrata o di Uscita", "");
    const auto ricezione = data(c.dataRicezione);
    // A missing receipt date passes only for an outgoing registration with nothing typed; an
    // unreadable date fails in both directions.
    if (!ricezione && !(vuoto(c.dataRicezione) && c.uscita))
        return fallisce(2, "La DATA RICEZIONE deve essere valida e significativa.", "DataRicezione");
    if (!vuoto(c.oraRicezione) && !ora(c.oraRicezione))
        return fallisce(3, "L'ora di ricezione del documento deve essere valida e significativa.", "OraRicezione");
    const auto protocollo = data(c.dataProtocollo);
    if (!protocollo)
        return fallisce(4, "La DATA protocollo deve essere valida e significativa.", "DataProtocollo");
    // The same day is allowed: received and registered on 03/05 passes, received 03/05 and
    // registered 02/05 stops here.
    if (ricezione && *ricezione > *protocollo)
        return fallisce(5, "La DATA RICEZIONE deve essere minore o uguale della data di protocollo.", "DataRicezione");
    if (!vuoto(c.text2)) {
        const auto documento = data(c.text2);
        if (!documento)
            return fallisce(6, "La DATA del Documento in arrivo deve essere valida e significativa.", "Text2");
        // An outgoing registration without a receipt date has nothing to compare with.
        if (ricezione && *documento > *ricezione)
            return fallisce(7,
                            "La DATA del Documento in arrivo non può essere maggiore della data di ricezione del "
                            "documento stesso.",
                            "Text2");
    }
    if (vuoto(c.codiceMitDest) || !vb::IsNumeric(Variant(vb::Trim(c.codiceMitDest))))
        return fallisce(8, "IL codice Mittente/Destinatario deve essere numerico.", "CodiceMitDest");
    if (!cerca(istruzioneMittente(c.ente, c.codiceMitDest), "DescMitDest"))
        return fallisce(9, "IL Mittente/Destinatario specificato non è presente in archivio", "CodiceMitDest");
    if (vuoto(c.codTipoDoc))
        return fallisce(10, "IL Tipo Documento deve essere valido e significativo.", "CodTipoDoc");
    if (!cerca(istruzioneTipoDocumento(c.codTipoDoc), "DescTipoDoc"))
        return fallisce(11, "IL Tipo Documento specificato non è presente in archivio", "CodTipoDoc");
    if (vuoto(c.oggetto))
        return fallisce(12, "L'Oggetto deve essere valido e significativo.", "Oggetto");
    if (vuoto(c.codSedeRic))
        return fallisce(13, "la Sede di Ricezione Documento deve essere valida e significativa.", "CodSedeRic");
    if (!cerca(istruzioneDipartimento(c.ente, c.codSedeRic, c.inInserimento), "DescSedeRic"))
        return fallisce(14, "Il Codice Dipartimento specificato non è presente in archivio", "CodSedeRic");
    if (vuoto(c.codUfficio))
        return fallisce(15, "IL Codice Ufficio deve essere valido e significativo.", "CodUfficio");
    if (!cerca(istruzioneUfficio(c.ente, c.codSedeRic, c.codUfficio, c.inInserimento), "DescUfficio"))
        return fallisce(16, "Il Codice Ufficio specificato non è presente in archivio", "CodUfficio");
    // The component is optional. Its label is still rewritten, to empty, so that the description
    // of an earlier code does not remain on screen.
    if (vuoto(c.codOperatore))
        e.etichette[QStringLiteral("DescOperatore")] = QString();
    else if (!cerca(istruzioneComponente(c.ente, c.codUfficio, c.codOperatore), "DescOperatore"))
        return fallisce(17, "Il Componente specificato non è presente in archivio", "CodOperatore");

    if (c.inInserimento) {
        const Variant simili = letture.dati(istruzioneOggettiSimili(
            c.ente, c.entrata ? QStringLiteral("E") : QStringLiteral("U"), c.oggetto, oggi));
        // Columns are the first dimension and rows the second, so count(2) is the number of
        // similar registrations. A result of another shape passes without a question.
        if (simili.isArray() && simili.dimensions() == 2 && simili.count(2) > 0) {
            QString testo = QStringLiteral("ATTENZIONE! Sono stati già protocollati i seguenti documenti aventi un "
                                           "Oggetto simile a quello inserito:\n");
            for (int j = simili.lbound(2); j <= simili.ubound(2); ++j) {
                // Columns are offsets from the lower bound in the order of the SELECT: 0 number, 1
                // date, 2 subject.
                const Variant dataProt = simili.at(simili.lbound(1) + 1, j);
                testo += QStringLiteral("\n") + simili.at(simili.lbound(1), j).text() + QStringLiteral(" del ")
                         + vb::Format(dataProt, QStringLiteral("dd/mm/yyyy")) + QStringLiteral("  -  ")
                         + simili.at(simili.lbound(1) + 2, j).text();
            }
            testo += QStringLiteral("\n\nSe vuoi effettuare comunque la registrazione premi 'SI' altrimenti premi 'NO'.");
            // A No fails step 18 without a message, as the clerk has just chosen, and sends the
            // focus back to the subject.
            if (!letture.chiedi(testo)) {
                e.valido = false;
                e.passo = 18;
                e.fuoco = QStringLiteral("Oggetto");
                return e;
            }
        }
    }
    e.valido = true;
    return e;
}

} // namespace velmo::registration
