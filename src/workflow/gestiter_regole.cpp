/*
 * Builds the SQL statements, report fields, label lines and message text for a desk where an
 * operator follows registered documents. Nothing here runs a query or keeps state: the operator,
 * the filter and the date come in as arguments, and the caller executes the returned text. The
 * desk search checks the typed filter first and hands back either a statement or a message with
 * the field to focus. Result rows return by column position to rigaScadenza and
 * righeEtichettaPresaInCarico, so the SELECT lists of the matching statements and the indexes read
 * there must change together. Lines made by rigaScadenza then feed campiStampaScadenza for
 * printing.
 */
#include "workflow/gestiter_regole.h"

#include "core/istruzioni.h"
#include "core/stampafile.h"
#include "platform/variant/vb.h"
#include "workflow/iter.h"

namespace velmo::workflow {

namespace gestiter_impl {

// Returns the text without surrounding quotes; each caller writes the apostrophes around it.
// Values meant for a LIKE pattern go through testoLike or core::TestoLikeServer instead, because
// wildcards need their own treatment there.
QString qs(const QString& testo)
{
    return core::TestoLetterale(testo);
}

// Empty text counts as not numeric, and so does a sign, a space or a decimal separator. The desk
// search trims year and number before asking.
bool soloCifre(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace gestiter_impl

using gestiter_impl::qs;

// Prepares typed text for a LIKE pattern whose wildcards are * ? and #. Apostrophes are doubled so
// the SQL literal does not end early, and each wildcard or opening bracket is put in brackets so
// that it matches itself. For example, dell'atto 5* becomes dell''atto 5[*]. The caller adds the
// outer asterisks afterwards, since they would be bracketed too if they passed through here.
QString testoLike(const QString& testo)
{
    QString out;
    for (const QChar c : testo) {
        if (c == u'\'')
            out += QStringLiteral("''");
        else if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            out += u'[' + QString(c) + u']';
        else
            out += c;
    }
    return out;
}

// Limits a statement to what the operator may see, first by scope and then by privacy. The result
// is empty or starts with " AND", so it can only follow an existing WHERE condition. The host
// statement must have Tab_Iter_documento in its FROM, plus Tab_uffici for the department scope and
// Tab_protocollo for the privacy test.
QString condizioneIterScrivania(const core::DatiOperatore& o)
{
    QString s;
    const QString codice = qs(o.Codice);
    switch (portata(o.Livello)) {
    case Portata::Operatore:
        s += QStringLiteral(" AND Tab_Iter_documento.Tab_codiceOpe='") + codice + u'\'';
        break;
    // Office and department scopes also admit movements under the operator's own code, even when
    // these belong to another office. The parentheses are needed: without them the OR would escape
    // the AND conditions written before it.
    case Portata::Ufficio:
        s += QStringLiteral(" AND (Tab_Iter_documento.Tab_ufficio='") + qs(o.Ufficio)
            + QStringLiteral("' OR Tab_Iter_documento.Tab_codiceOpe='") + codice + QStringLiteral("') ");
        break;
    case Portata::Dipartimento:
        s += QStringLiteral(" AND (Tab_uffici.Tab_dipartimento='") + qs(o.Dipartimento)
            + QStringLiteral("' OR Tab_Iter_documento.Tab_codiceOpe='") + codice + QStringLiteral("') ");
        break;
    // The area scope adds no limit of its own, but the privacy condition below still applies.
    case Portata::Area:
        break;
    }
    // An empty right sees no more than "N".
    if (!vedeRiservati(o.AbilPrivacy))
        s += QStringLiteral(" AND (Tab_protocollo.Tab_SoggPrivacy='N' OR (Tab_protocollo.Tab_SoggPrivacy='S' and "
                            "Tab_Iter_documento.Tab_codiceOpe='")
            + codice + QStringLiteral("'))");
    return s;
}

// Counterpart of condizioneIterScrivania for statements that read ProtocolliAssegnati_Competenza.
// It tests the numeric level directly: 6 limits to the operator, 7 to the office, 8 to the
// department, and other levels add nothing. There is no privacy condition here; for due-date rows,
// rigaScadenza passes the texts through testoRiservato instead.
QString condizioneVista(const core::DatiOperatore& o)
{
    switch (o.Livello) {
    case 6:
        return QStringLiteral(" AND ProtocolliAssegnati_Competenza.Tab_codiceOpe='") + qs(o.Codice) + u'\'';
    case 7:
        return QStringLiteral(" AND ProtocolliAssegnati_Competenza.Tab_Ufficio='") + qs(o.Ufficio) + u'\'';
    case 8:
        return QStringLiteral(" AND (ProtocolliAssegnati_Competenza.Dipa_CodDipartimento='") + qs(o.Dipartimento)
            + QStringLiteral("')");
    default:
        return {};
    }
}

// Returns true when the subject or sender text is refused, and then fills r with the message and
// the field to focus. On false r is untouched and the caller goes on building the statement.
bool testiNonCercabili(const FiltroScrivania& f, IstruzioneScrivania& r)
{
    const core::RifiutoRicerca rifiuto = core::rifiutoRicerca(
        {{QStringLiteral("TxtOgg"), QStringLiteral("Oggetto"), f.oggetto}, {QStringLiteral("R_MitDest"), QStringLiteral("Mittente"), f.mittente}});
    if (rifiuto.messaggio.isEmpty())
        return false;
    r.messaggio = rifiuto.messaggio;
    // The control names given to rifiutoRicerca above are matched again here. If TxtOgg is renamed
    // in one place only, a refused subject would send the focus to the sender.
    r.fuoco = rifiuto.fuoco == u"TxtOgg" ? IstruzioneScrivania::Oggetto : IstruzioneScrivania::Mittente;
    return true;
}

// Builds the search for documents in charge. On a refused filter it returns at once with messaggio
// and fuoco set and istruzione still empty, so callers must look at the message before running
// anything. The date texts to display may already be filled in at that point.
IstruzioneScrivania istruzioneInCaricoScrivania(const core::DatiOperatore& o, const FiltroScrivania& f,
                                                const QDateTime& adesso)
{
    IstruzioneScrivania r;
    if (testiNonCercabili(f, r))
        return r;
    // The iter table is joined twice: the first copy supplies the movement in charge that the
    // filters test, the second only the tab_dataEvasione of a movement of type 4. As the join is
    // an inner one, a document without such a movement does not appear. DISTINCT merges rows that
    // are equal in all selected columns.
    QString s = QStringLiteral(
        "SELECT distinct Tab_Iter_Documento.Tab_TipoProtocollo, Tab_Iter_Documento.Tab_NumeroProtocollo, "
        "Tab_Protocollo.Tab_DataProtocollo, Tab_Rubrica.Tab_Denominazione, Tab_Protocollo.Tab_Oggetto, "
        "Tab_Iter_Documento_1.tab_dataEvasione "
        "FROM (((Tab_Iter_Documento INNER JOIN Tab_Protocollo ON (Tab_Iter_Documento.Tab_Ente = Tab_Protocollo.Tab_Ente) "
        "AND (Tab_Iter_Documento.Tab_TipoProtocollo = Tab_Protocollo.Tab_TipoProtocollo) AND "
        "(Tab_Iter_Documento.Tab_NumeroProtocollo = Tab_Protocollo.Tab_NumeroProtocollo)) "
        "INNER JOIN Tab_Rubrica ON (Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica) AND "
        "(Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo)) "
        "INNER JOIN Tab_Uffici ON (Tab_Iter_Documento.Tab_Ente = Tab_Uffici.Tab_Ente) AND "
        "(Tab_Iter_Documento.Tab_Ufficio = Tab_Uffici.Tab_Ufficio)) "
        "INNER JOIN Tab_Iter_Documento AS Tab_Iter_Documento_1 ON (Tab_Iter_Documento.Tab_Ente = "
        "Tab_Iter_Documento_1.Tab_Ente) AND (Tab_Iter_Documento.Tab_NumeroProtocollo = "
        "Tab_Iter_Documento_1.Tab_NumeroProtocollo) "
        "WHERE Tab_Iter_Documento.Tab_Ente='")
        + qs(o.Ente)
        + QStringLiteral("' AND Tab_Iter_Documento.Tab_InCarico='S' AND Tab_Protocollo.Tab_StatoProtocollo<>'C' "
                         "AND Tab_Iter_Documento_1.Tab_TipoMovimento=4");
    // The type is filtered only when exactly one of the two boxes is ticked. Both ticked and none
    // ticked give the same result: incoming and outgoing together.
    if (f.entrata != f.uscita)
        s += QStringLiteral(" AND Tab_Iter_Documento.Tab_TipoProtocollo='") + (f.entrata ? u'E' : u'U') + u'\'';

    // Bounds are built as yyyyMMddHHmmss text of fixed width, so comparing them as strings gives
    // time order. An empty start becomes today at 000000 and the display text is set to today, so
    // the operator sees the range really used.
    const QString oggi = vb::dataGGMMAAAA(adesso);
    QString inizio;
    QString fine;
    r.dalMostrato = f.dal;
    r.alMostrato = f.al;
    if (vb::Trim(f.dal).isEmpty()) {
        r.dalMostrato = oggi;
        inizio = adesso.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("000000");
    } else if (const auto d = dataDigitata(f.dal)) {
        inizio = d->toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("000000");
    } else {
        r.messaggio = MsgDataCorretta;
        r.fuoco = IstruzioneScrivania::Dal;
        return r;
    }
    // An empty end means the present moment, while a typed end runs to 235959 of that day. Typing
    // 05/03/2024 in both fields gives 20240305000000 to 20240305235959, the whole day.
    if (vb::Trim(f.al).isEmpty()) {
        r.alMostrato = oggi;
        fine = adesso.toString(QStringLiteral("yyyyMMddHHmmss"));
    } else if (const auto d = dataDigitata(f.al)) {
        fine = d->toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("235959");
    } else {
        r.messaggio = MsgDataCorretta;
        r.fuoco = IstruzioneScrivania::Al;
        return r;
    }
    // This also catches an empty start with a past end: the start has already become today, so
    // yesterday as end date is refused here.
    if (fine < inizio) {
        r.messaggio = MsgFinePrimaInizio;
        r.fuoco = IstruzioneScrivania::Dal;
        return r;
    }
    s += QStringLiteral(" AND (Tab_Iter_Documento.Tab_DataSerialeMov>'") + inizio
        + QStringLiteral("' AND Tab_Iter_Documento.Tab_DataSerialeMov<'") + fine + QStringLiteral("')");

    if (!vb::Trim(f.oggetto).isEmpty())
        s += QStringLiteral(" AND Tab_Protocollo.Tab_Oggetto LIKE '*") + testoLike(f.oggetto) + QStringLiteral("*'");
    // Only the first three characters count, so a choice such as "ABC - text" filters on ABC. AAA
    // and an empty choice add no condition.
    const QString tipoDoc = f.tipoDoc.left(3);
    if (tipoDoc != u"AAA" && !tipoDoc.isEmpty())
        s += QStringLiteral(" AND Tab_Protocollo.Tab_Tipologia='") + qs(tipoDoc) + u'\'';
    if (!vb::Trim(f.mittente).isEmpty())
        s += QStringLiteral(" AND Tab_Rubrica.Tab_denominazione like '%") + core::TestoLikeServer(vb::Trim(f.mittente))
            + QStringLiteral("%'");
    // Year and number go together: either both are given or neither. They narrow the date range
    // above rather than replace it, so a document whose movement lies outside the range is not
    // found by its number.
    const QString anno = vb::Trim(f.anno);
    const QString numero = vb::Trim(f.numero);
    if (!anno.isEmpty() || !numero.isEmpty()) {
        if (anno.isEmpty() || numero.isEmpty()) {
            r.messaggio = MsgAnnoENumero;
            r.fuoco = IstruzioneScrivania::Anno;
            return r;
        }
        // The length limits keep the key at 11 characters, because the padding below only widens
        // and never cuts.
        if (!gestiter_impl::soloCifre(anno) || !gestiter_impl::soloCifre(numero) || anno.size() > 4 || numero.size() > 7) {
            r.messaggio = MsgNumerici;
            r.fuoco = IstruzioneScrivania::Anno;
            return r;
        }
        // The stored number is the year on 4 digits followed by the number on 7, both padded with
        // zeros: 2004 and 123 give 20040000123. A short year is only padded, so 24 becomes 0024
        // and not 2024.
        s += QStringLiteral(" AND Tab_protocollo.Tab_numeroProtocollo='")
            + QStringLiteral("%1%2").arg(anno.toInt(), 4, 10, QLatin1Char('0')).arg(numero.toLongLong(), 7, 10, QLatin1Char('0'))
            + u'\'';
    }
    // Scope and privacy come after the filters and before ORDER BY, which has to close the
    // statement. The sort column is also in the SELECT list, as SELECT DISTINCT requires.
    s += condizioneIterScrivania(o);
    s += QStringLiteral(" ORDER BY Tab_Iter_Documento.Tab_NumeroProtocollo DESC");
    r.istruzione = s;
    return r;
}

// Reads one document by its full key. The inner joins mean that a document whose correspondent,
// municipality or document type has no matching row yields nothing. The empty columns v1 to v3
// hold positions 8 to 10, which puts Tab_ProtocolloTemporaneo at position 11 counting from 0. The
// titolare text is joined with +, where a NULL part normally makes the whole text NULL.
QString istruzioneDettaglioScrivania(const QString& ente, const QString& tipo, const QString& numero)
{
    return QStringLiteral(
               "SELECT Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, Tab_Protocollo.Tab_DataProtocollo, "
               "Tab_Protocollo.Tab_StatoProtocollo, Tab_TipoDocumento.Tab_Descrizione, Tab_Rubrica.Tab_Identificativo, "
               "Tab_Rubrica.Tab_Denominazione + ' - ' + Tab_Rubrica.Tab_Domicilio + ', ' + Tab_Rubrica.Tab_NumeroCivico + ' - ' "
               "+ Tab_Comuni.Com_COMUNE AS titolare, Tab_Protocollo.Tab_Oggetto, '' AS v1, '' AS v2, '' AS v3, "
               "Tab_Protocollo.Tab_ProtocolloTemporaneo "
               "FROM ((Tab_Comuni INNER JOIN Tab_Rubrica ON Tab_Comuni.Com_Codcom = Tab_Rubrica.Tab_ComuneUbicazione) "
               "INNER JOIN Tab_Protocollo ON (Tab_Rubrica.Tab_Identificativo = Tab_Protocollo.Tab_Intestatario) AND "
               "(Tab_Rubrica.Tab_EnteRubrica = Tab_Protocollo.Tab_Ente)) INNER JOIN Tab_TipoDocumento ON "
               "Tab_Protocollo.Tab_Tipologia = Tab_TipoDocumento.Tab_Codice "
               "WHERE Tab_Protocollo.Tab_Ente='")
        + qs(ente) + QStringLiteral("' AND Tab_Protocollo.Tab_TipoProtocollo='") + qs(tipo)
        + QStringLiteral("' AND Tab_Protocollo.Tab_NumeroProtocollo='") + qs(numero) + u'\'';
}

// Answers only whether the document has an entry among the linked ones. The number returned is the
// one passed in, so what matters is whether a row comes back; top 1 is enough for that.
QString istruzioneCollegata(const QString& ente, const QString& tipo, const QString& numero)
{
    return QStringLiteral("SELECT top 1 Tab_Protocollo.Tab_NumeroProtocollo FROM Tab_Protocollo INNER JOIN "
                          "Tab_ProtocolliCollegati ON (Tab_Protocollo.Tab_NumeroProtocollo = "
                          "Tab_ProtocolliCollegati.Tab_NumeroProtocollo) AND (Tab_Protocollo.Tab_TipoProtocollo = "
                          "Tab_ProtocolliCollegati.Tab_TipoProtocollo) AND (Tab_Protocollo.Tab_Ente = "
                          "Tab_ProtocolliCollegati.Tab_Ente) WHERE Tab_Protocollo.Tab_Ente='")
        + qs(ente) + QStringLiteral("' AND Tab_Protocollo.Tab_TipoProtocollo='") + qs(tipo)
        + QStringLiteral("' AND Tab_Protocollo.Tab_NumeroProtocollo='") + qs(numero) + u'\'';
}

// Lists the movements of one document, oldest first. The serial in the first column is the kind of
// key that istruzioneDestinatariScrivania expects as chiave to list the recipients of one
// movement.
QString istruzioneIterScrivania(const QString& ente, const QString& tipo, const QString& numero)
{
    return QStringLiteral(
               "SELECT Tab_Iter_Documento.Tab_DataSerialeMov, Tab_TipoMovimento.Tab_Descrizione, "
               "Tab_Dipartimenti.Dipa_Denominazione, Tab_Uffici.Tab_Descrizione, Tab_Iter_Documento.Tab_CodiceOpe, "
               "Tab_Iter_Documento.Tab_Annotazioni, Tab_TipoMovimento.Tab_codice, Tab_Iter_Documento.Tab_dataEvasione "
               "FROM ((Tab_Iter_Documento INNER JOIN Tab_TipoMovimento ON Tab_TipoMovimento.Tab_Codice = "
               "Tab_Iter_Documento.Tab_TipoMovimento) INNER JOIN Tab_Uffici ON (Tab_Uffici.Tab_Ente = "
               "Tab_Iter_Documento.Tab_Ente) AND (Tab_Uffici.Tab_Ufficio = Tab_Iter_Documento.Tab_Ufficio)) "
               "INNER JOIN Tab_Dipartimenti ON (Tab_Dipartimenti.Dipa_CodDipartimento = Tab_Uffici.Tab_Dipartimento) AND "
               "(Tab_Dipartimenti.Dipa_CodiceEnte = Tab_Uffici.Tab_Ente) "
               "WHERE Tab_Iter_Documento.Tab_Ente='")
        + qs(ente) + QStringLiteral("' AND Tab_Iter_Documento.Tab_TipoProtocollo='") + qs(tipo)
        + QStringLiteral("' AND Tab_Iter_Documento.Tab_NumeroProtocollo='") + qs(numero)
        + QStringLiteral("' ORDER BY Tab_Iter_Documento.Tab_DataSerialeMov");
}

// Lists the recipients of the single movement identified by chiave, matched against
// Tab_DataSerialeMov. Tab_UfficiComponenti is joined with LEFT JOIN so that a recipient without a
// matching component still appears, with NULL in Tab_Componente; an inner join would drop it.
QString istruzioneDestinatariScrivania(const QString& ente, const QString& tipo, const QString& numero,
                                       const QString& chiave)
{
    return QStringLiteral(
               "SELECT Tab_Iter_Destinatari.Tab_DataEffettivaAssegnazione, Tab_Dipartimenti.Dipa_Denominazione, "
               "Tab_Uffici.Tab_Descrizione, Tab_UfficiComponenti.Tab_Componente, Tab_Iter_Destinatari.Tab_tipoAssegnazione, "
               "Tab_Iter_Destinatari.Tab_UfficioDestinatario, Tab_Iter_Destinatari.Tab_Annotazioni "
               "FROM ((Tab_Iter_Destinatari INNER JOIN Tab_Uffici ON (Tab_Iter_Destinatari.Tab_UfficioDestinatario = "
               "Tab_Uffici.Tab_Ufficio) AND (Tab_Iter_Destinatari.Tab_Ente = Tab_Uffici.Tab_Ente)) INNER JOIN "
               "Tab_Dipartimenti ON (Tab_Uffici.Tab_Dipartimento = Tab_Dipartimenti.Dipa_CodDipartimento) AND "
               "(Tab_Uffici.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte)) LEFT JOIN Tab_UfficiComponenti ON "
               "(Tab_Iter_Destinatari.Tab_UfficioDestinatario = Tab_UfficiComponenti.Tab_Ufficio) AND "
               "(Tab_Iter_Destinatari.Tab_Ente = Tab_UfficiComponenti.Tab_Ente) AND (Tab_Iter_Destinatari.Tab_Componente = "
               "Tab_UfficiComponenti.Tab_Progressivo) WHERE Tab_Iter_Destinatari.Tab_Ente='")
        + qs(ente) + QStringLiteral("' AND Tab_Iter_Destinatari.Tab_TipoProtocollo='") + qs(tipo)
        + QStringLiteral("' AND Tab_Iter_Destinatari.Tab_NumeroProtocollo='") + qs(numero)
        + QStringLiteral("' AND Tab_Iter_Destinatari.Tab_DataSerialeMov='") + qs(chiave)
        + QStringLiteral("' ORDER BY Tab_Iter_Destinatari.Tab_DataEffettivaAssegnazione");
}

// Builds the list of documents about to fall due, or already overdue when inScadenza is false;
// giorni is used only in the first case. The order of the SELECT columns is what rigaScadenza
// reads by position, from Tab_TipoProtocollo at 0 to Tab_SoggPrivacy at 10.
QString istruzioneScadenzeScrivania(const core::DatiOperatore& o, bool inScadenza, int giorni)
{
    const QString ente = qs(o.Ente);
    // Leaves out documents of this body that have a movement of type 5. The fragment carries its
    // own parentheses, so it fits both WHERE forms below.
    const QString chiuse = QStringLiteral("(Tab_NumeroProtocollo NOT IN (SELECT Tab_numeroProtocollo ")
        + QStringLiteral("From Tab_iter_Documento WHERE Tab_TipoMovimento='5' AND Tab_Ente='") + ente
        + QStringLiteral("'))");
    QString s = QStringLiteral("SELECT DISTINCT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,Tab_Oggetto,")
        + QStringLiteral("Tab_Denominazione,Tab_DataSerialeMov,Tab_DataEvasione,Dipa_Denominazione,Tab_Descrizione,"
                         "Tab_Ufficio,Tab_SoggPrivacy ")
        + QStringLiteral("From ProtocolliAssegnati_Competenza ");
    // The two cases meet at the server's current time, not at midnight. A due date stored as today
    // at 00:00 therefore counts as overdue during the day, and ritardoGiorni gives it a delay of
    // 0. With giorni at 7, the first case covers what falls after now and up to the same time
    // seven days later.
    if (inScadenza)
        s += QStringLiteral("WHERE (Tab_DataEvasione <= dateadd(dd,") + QString::number(giorni)
            + QStringLiteral(",GETDATE())AND ") + chiuse + QStringLiteral(") AND ")
            + QStringLiteral("(Tab_DataEvasione > GETDATE()) ");
    else
        s += QStringLiteral("WHERE (Tab_DataEvasione < GETDATE()) AND ") + chiuse;
    s += QStringLiteral(" AND ProtocolliAssegnati_Competenza.Tab_Ente='") + ente + QStringLiteral("'  ");
    s += condizioneVista(o);
    s += QStringLiteral(" ORDER BY ProtocolliAssegnati_Competenza.Tab_DataEvasione ");
    return s;
}

// Whole days from the due date to oggi: 01/03/2024 seen on 5 March gives 4, and a date still to
// come gives a negative number. Text that cannot be read as a date gives 0, the same as a document
// due today.
int ritardoGiorni(const QString& scadenza, const QDate& oggi)
{
    const auto d = dataDigitata(scadenza);
    return d ? static_cast<int>(d->date().daysTo(oggi)) : 0;
}

// The day and month are written without leading zeros. For documents falling due the heading shows
// the last day of the period: 28 January 2024 with 7 days gives 4/2/2024.
QString intestazioneStampaScadenze(bool scadute, int giorni, const QDate& oggi)
{
    const auto dmy = [](const QDate& d) { return QStringLiteral("%1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year()); };
    return scadute ? QStringLiteral("Documenti non ancora evasi alla data del ") + dmy(oggi)
                   : QStringLiteral("Documenti in scadenza entro il ") + dmy(oggi.addDays(giorni));
}

// Turns row r of the due-date result into display text. The array is indexed by column first and
// row second, and column numbers are counted from its lower bound. The positions follow the SELECT
// list of istruzioneScadenzeScrivania.
RigaScadenza rigaScadenza(const Variant& righe, int r, const QString& abilPrivacy, bool scadute, const QDate& oggi)
{
    const int f = righe.lbound(1);
    // NULL and empty values become empty text before CStr is reached, so a missing column leaves a
    // blank cell.
    const auto campo = [&](int i) {
        const Variant v = righe(f + i, r);
        return v.isNull() || v.isEmpty() ? QString() : vb::CStr(v);
    };
    const Variant privacy = righe(f + 10, r);
    RigaScadenza l;
    const Variant scadenza = righe(f + 6, r);
    // The due date is written day first because ritardoGiorni and campiStampaScadenza read this
    // text back through dataDigitata. A change of format here has to remain readable there.
    l.scadenza = scadenza.isNull() || scadenza.isEmpty() ? QString() : vb::Format(scadenza, QStringLiteral("dd/mm/yyyy"));
    l.tipo = campo(0);
    l.numero = campo(1);
    l.dataProtocollo = campo(2);
    // Subject and correspondent pass through testoRiservato with the row's privacy mark and the
    // operator's right, since the statement itself does not filter on privacy.
    l.oggetto = testoRiservato(campo(3), privacy, abilPrivacy, 49);
    l.corrispondente = testoRiservato(campo(4), privacy, abilPrivacy, 49);
    l.ufficio = campo(7) + QStringLiteral(" - ") + campo(8);
    l.seriale = campo(5);
    l.assegnazione = dataMovimento(l.seriale, QStringLiteral("  "));
    // The delay is filled only in the overdue list and only when there is a due date; otherwise
    // the cell stays empty instead of showing 0.
    l.ritardo = scadute && !l.scadenza.isEmpty() ? QString::number(ritardoGiorni(l.scadenza, oggi)) : QString();
    l.codiceUfficio = campo(9);
    return l;
}

// Builds the name and value pairs for one printed row: 12 rows, with the column name at index 0
// and its value at index 1.
Variant campiStampaScadenza(const RigaScadenza& riga, bool privato, const QString& intestazione,
                            const QString& denominazioneEnte)
{
    // The list shows dates day first; the staged columns hold them month first, as every
    // print staged for the report engine does (the report turns them back on paper).
    const auto data = [](const QString& testo) -> Variant {
        // Only the first ten characters are read, which drops a time of day: "05/03/2024 10:15"
        // becomes 03/05/2024. Text that is not a date is passed on unchanged.
        if (const auto d = dataDigitata(testo.left(10)))
            return d->date().toString(QStringLiteral("MM/dd/yyyy"));
        return testo;
    };
    Variant c = Variant::array2(0, 11, 0, 1);
    // Names count from 01 while rows count from 0, so the heading in row 9 lands in Rep_Campo10.
    // Unused columns also get an empty text, so all twelve names have a value.
    for (int i = 0; i < 12; ++i)
        c(i, 0) = QStringLiteral("Rep_Campo%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    c(0, 1) = riga.numero;
    c(1, 1) = data(riga.dataProtocollo);
    // The mask has a fixed length of 35, so it does not reveal how long the hidden subject is.
    c(2, 1) = privato ? QString(35, u'*') : riga.oggetto;
    c(3, 1) = data(riga.scadenza);
    c(4, 1) = riga.corrispondente;
    for (int i = 5; i <= 8; ++i)
        c(i, 1) = QString();
    c(9, 1) = intestazione;
    c(10, 1) = denominazioneEnte;
    c(11, 1) = QString();
    return c;
}

// Finds the movement of type 3 recorded for this document in the operator's own department and
// office. The five columns are read by position in righeEtichettaPresaInCarico: serial, department
// code, office code, department name, office name.
QString istruzioneEtichettaPresaInCarico(const core::DatiOperatore& o, const QString& numero)
{
    return QStringLiteral("SELECT Tab_Iter_Documento.Tab_DataSerialeMov, Tab_Uffici.Tab_Dipartimento, "
                          "Tab_Uffici.Tab_Ufficio, Tab_Dipartimenti.Dipa_Denominazione, ")
        + QStringLiteral("       Tab_Uffici.Tab_Descrizione ") + QStringLiteral("FROM   Tab_Iter_Documento INNER JOIN ")
        + QStringLiteral("       Tab_Uffici ON Tab_Iter_Documento.Tab_Ente = Tab_Uffici.Tab_Ente AND "
                         "Tab_Iter_Documento.Tab_Ufficio = Tab_Uffici.Tab_Ufficio INNER JOIN ")
        + QStringLiteral("       Tab_Dipartimenti ON Tab_Uffici.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte AND ")
        + QStringLiteral("       Tab_Uffici.Tab_Dipartimento = Tab_Dipartimenti.Dipa_CodDipartimento ")
        + QStringLiteral("WHERE (Tab_Iter_Documento.Tab_TipoMovimento = 3) AND (Tab_Uffici.Tab_Dipartimento='")
        + qs(o.Dipartimento) + QStringLiteral("') AND ") + QStringLiteral("      (Tab_Uffici.Tab_Ufficio='") + qs(o.Ufficio)
        + QStringLiteral("') AND  ") + QStringLiteral("      (Tab_Iter_Documento.Tab_Ente='") + qs(o.Ente)
        + QStringLiteral("') AND (Tab_Iter_Documento.Tab_NumeroProtocollo='") + qs(numero) + QStringLiteral("')");
}

// Composes the printer commands for the label, one per array element, in the order in which they
// must be sent. N clears the image buffer and so precedes the drawing commands, and P1 prints, so
// it must be last.
Variant righeEtichettaPresaInCarico(const QString& denominazioneEnte, const QString& codiceASL, const Variant& riga)
{
    const auto campo = [&](int i) {
        // A value that is not an array, or one with too few elements, gives empty fields, so the
        // label is still composed with its captions.
        if (!riga.isArray() || riga.lbound() + i > riga.ubound())
            return QString();
        const Variant v = riga.at(riga.lbound() + i);
        return v.isNull() || v.isEmpty() ? QString() : vb::CStr(v);
    };
    const QString chiave = campo(0);
    // Mid counts from 1, so the serial 20240305101500 is cut into 05-03-2024.
    const QString data = chiave.isEmpty() ? QString()
                                          : vb::Mid(chiave, 7, 2) + u'-' + vb::Mid(chiave, 5, 2) + u'-' + vb::Mid(chiave, 1, 4);
    // Only the vertical position changes from one text line to the next; the other settings are
    // shared.
    const auto testo = [](int y, const QString& t) {
        return core::RigaTestoEtichetta(QStringLiteral("A16,%1,0,2,1,1,N,").arg(y), t);
    };
    QStringList l = {QStringLiteral("ZB"), QStringLiteral("JB"), QStringLiteral("N"), QStringLiteral("D10")};
    for (int i = 0; i < 3; ++i)
        l << QStringLiteral("X0,8,4,468,252");
    l << testo(48, QStringLiteral("REGIONE OSTRELIA"));
    l << testo(78, QStringLiteral("AOO: ") + vb::Left(denominazioneEnte, 30));
    // A long name continues on a second line, and characters after the sixtieth are dropped. The
    // gap between 78 and 128 is already reserved for it, so the lines below do not move.
    if (denominazioneEnte.size() > 30)
        l << testo(98, QStringLiteral("   ") + vb::Mid(denominazioneEnte, 31, 30));
    l << testo(128, QStringLiteral("Preso in Carico il:  ") + data);
    l << testo(178, QStringLiteral("Dipartimento: ") + campo(1) + u'-' + vb::Left(campo(3), 24));
    // The code changes only the caption; the office code and the name, cut to 26 characters, are
    // the same in both cases.
    l << testo(198, (codiceASL == u"391" ? QStringLiteral("U. Operativa: ") : QStringLiteral("Ufficio: ")) + campo(2)
                        + u'-' + vb::Left(campo(4), 26));
    l << QStringLiteral("P1");
    // The array is sized from the list because the optional name line makes it 13 or 14 elements.
    Variant v = Variant::array1(0, static_cast<int>(l.size()) - 1);
    for (int i = 0; i < l.size(); ++i)
        v(i) = l.at(i);
    return v;
}

// Composes the plain text of a notification. The number is split at the fixed width used by the
// desk search, so 20040000123 reads 2004-0000123.
QString corpoNotificaScrivania(const QString& numero, const QString& dataProtocollo, const QString& corrispondente,
                               const QString& tipoDocumento, const QString& oggetto)
{
    const QString a = QStringLiteral("\r\n");
    // Captions are padded to 25 characters so that the values line up in a fixed-width font. A
    // caption longer than that would not be cut and would push its value to the right.
    const auto etichetta = [](const char* t) { return QString::fromLatin1(t).leftJustified(25, u' '); };
    return QStringLiteral("PROTOCOLLO N. ") + vb::Mid(numero, 1, 4) + u'-' + vb::Mid(numero, 5, 7)
        + QStringLiteral("  DEL ") + dataProtocollo + a + a + a + etichetta("MITTENTE:") + corrispondente + a
        + etichetta("TIPO DOCUMENTO:") + vb::LCase(tipoDocumento) + a + a + etichetta("OGGETTO:") + oggetto + a + a;
}

} // namespace velmo::workflow
