/*
 * Builds as text the SQL of the periodic lists and the UPDATE that writes their headings, without
 * running either. queryElenco picks the builder of a list; the builders join fixed pieces of SQL
 * with the dates and codes of Criteri and the limits set by the operator's level and privacy
 * right. intestazioneElenco picks, for the same list, the columns of Tab_Report that receive the
 * period and the organisation. The pieces are simply concatenated, so the spaces, quotes and "#"
 * at their ends are part of the contract between them.
 */
#include "reports/stampe_regole.h"

#include "core/istruzioni.h"
#include "platform/variant/vb.h"

#include <QStringList>

namespace velmo::reports {

namespace stampe_impl {

// Every text value taken from the operator, the dialog or the heading goes through here before it
// is put between single quotes; without it an apostrophe, as in "L'Aquila", would end the literal
// early. A new condition on a text must do the same.
QString q(const QString& s)
{
    return core::RaddoppiaApici(s);
}

// The month comes first because a date between "#" signs is read that way in Access SQL: 2 March
// 2024 must be 03/02/2024, while 02/03/2024 would mean 3 February. An invalid QDate gives an empty
// text, so the callers need valid dates.
QString mdy(const QDate& d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// Year, month and day at fixed width sort as text in the order of time: 2 March 2024 gives
// 20240302. trasmissione relies on this to compare serial dates as strings.
QString ymd(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// The code of a list entry, or "" for the dash entry and an empty text.
QString codiceScelto(const QString& voce)
{
    // Five dashes are enough to recognise the "nothing chosen" entry, whatever its full length.
    // Otherwise the code is what the first five characters hold without spaces: "AB1  - Name"
    // gives "AB1". A longer code would be cut, and a text of blanks gives "", which the caller
    // takes as no filter.
    if (voce.isEmpty() || vb::Left(voce, 5) == u"-----")
        return QString();
    return vb::Left(voce, 5).trimmed();
}

// Stops right after the opening "#": whoever uses it must append the date from mdy and then the
// closing "#".
const QString PeriodoRegistrazione = QStringLiteral("Tab_Protocollo.Tab_DataRegistrazione >= #");

// Each part is either empty or starts with "and" and ends with a space. It can therefore only
// follow a condition already written, and the text before it must end with a space. For level 9
// without the privacy limit the result is empty.
QString filtriComuni(const core::DatiOperatore& o)
{
    return filtroLivello(o) + filtroPrivacy(o);
}

// One row per operator, office and registration date, with the number of registrations and the sum
// of their documents. The conditions stand in HAVING, so each column they test must also be in
// GROUP BY: that is why the area is grouped though not selected, and the operator's department is
// added at level 8.
QString carichiLavoro(const Criteri& c, const core::DatiOperatore& o)
{
    // This flag drives two places that must change together, the longer GROUP BY and the condition
    // on Op_Dipartimento; the condition without the grouping would be refused by the engine. The
    // department compared is that of the operator who registered, not the one that received the
    // document.
    const bool livello8 = o.Livello == 8;
    return QStringLiteral(
               "SELECT Tab_Operatori.Op_Codice_Operatore, Tab_Operatori.Op_Cognome, Tab_Operatori.Op_Nome, "
               "Tab_Uffici.Tab_Ufficio, Tab_Uffici.Tab_Descrizione, Count(Tab_Protocollo.Tab_NumeroProtocollo) AS "
               "ConteggioDiTab_NumeroProtocollo, Sum(Tab_Protocollo.Tab_NumeroDocumenti) AS SommaDiTab_NumeroDocumenti, "
               "Tab_Protocollo.Tab_DataRegistrazione ")
        + QStringLiteral(
               "FROM (Tab_Operatori INNER JOIN Tab_Protocollo ON Tab_Operatori.Op_Codice_Operatore = "
               "Tab_Protocollo.Tab_CodiceOpeReg) INNER JOIN Tab_Uffici ON (Tab_Protocollo.Tab_Ente = Tab_Uffici.Tab_Ente) "
               "AND (Tab_Protocollo.Tab_UfficioRegistrazione = Tab_Uffici.Tab_Ufficio) ")
        + (livello8 ? QStringLiteral("GROUP BY Tab_Operatori.Op_Codice_Operatore, Tab_Operatori.Op_Cognome, "
                                     "Tab_Operatori.Op_Nome, Tab_Uffici.Tab_Ufficio, Tab_Uffici.Tab_Descrizione, "
                                     "Tab_Protocollo.Tab_DataRegistrazione, Tab_Uffici.Tab_Ente,"
                                     "Tab_Operatori.Op_Dipartimento ")
                    : QStringLiteral("GROUP BY Tab_Operatori.Op_Codice_Operatore, Tab_Operatori.Op_Cognome, "
                                     "Tab_Operatori.Op_Nome, Tab_Uffici.Tab_Ufficio, Tab_Uffici.Tab_Descrizione, "
                                     "Tab_Protocollo.Tab_DataRegistrazione, Tab_Uffici.Tab_Ente "))
        + QStringLiteral("Having ") + PeriodoRegistrazione + mdy(c.inizio)
        + QStringLiteral("# And Tab_Protocollo.Tab_DataRegistrazione <= #") + mdy(c.fine)
        + QStringLiteral("# And Tab_Uffici.Tab_Ente = '") + q(o.Ente) + QStringLiteral("' ")
        + (livello8 ? QStringLiteral("and Tab_Operatori.Op_Dipartimento='") + q(o.Dipartimento) + QStringLiteral("' ")
                    : QString())
        + QStringLiteral("ORDER BY Tab_Operatori.Op_Codice_Operatore, Tab_Protocollo.Tab_DataRegistrazione");
}

// One row per department, office and type of registration, with the number of registrations. The
// office is matched on area, department and office code together, so offices with the same code in
// two departments stay apart.
QString docUfficio(const Criteri& c, const core::DatiOperatore& o)
{
    // Levels 6, 7 and 8 see only their own department; the other levels get the counts of the
    // whole area. filtriComuni is not used here, so this range is the whole of the level rule for
    // this list.
    const bool dipartimento = o.Livello >= 6 && o.Livello <= 8;
    return QStringLiteral("SELECT Tab_Dipartimenti.Dipa_Denominazione, Tab_Uffici.Tab_Descrizione,  "
                          "Tab_Protocollo.Tab_TipoProtocollo, Count(Tab_Protocollo.Tab_NumeroProtocollo) AS "
                          "ConteggioDiTab_NumeroProtocollo ")
        + QStringLiteral(
               "FROM Tab_Uffici INNER JOIN (Tab_Protocollo INNER JOIN Tab_Dipartimenti ON (Tab_Protocollo.Tab_SedeRicezione "
               "= Tab_Dipartimenti.Dipa_CodDipartimento) AND (Tab_Protocollo.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte)) "
               "ON (Tab_Uffici.Tab_Ufficio = Tab_Protocollo.Tab_UfficioRegistrazione) AND (Tab_Uffici.Tab_Dipartimento = "
               "Tab_Protocollo.Tab_SedeRicezione) AND (Tab_Uffici.Tab_Ente = Tab_Protocollo.Tab_Ente) ")
        + QStringLiteral("Where ") + PeriodoRegistrazione + mdy(c.inizio)
        + QStringLiteral("# And Tab_Protocollo.Tab_DataProtocollo <= #") + mdy(c.fine)
        + QStringLiteral("# And Tab_Uffici.Tab_Ente = '") + q(o.Ente) + QStringLiteral("' ")
        + (dipartimento ? QStringLiteral("and Tab_Protocollo.Tab_SedeRicezione='") + q(o.Dipartimento)
                              + QStringLiteral("' ")
                        : QString())
        + QStringLiteral("GROUP BY Tab_Dipartimenti.Dipa_Denominazione, Tab_Uffici.Tab_Descrizione,"
                         "Tab_Protocollo.Tab_TipoProtocollo ")
        + QStringLiteral("ORDER BY Tab_Dipartimenti.Dipa_Denominazione, Tab_Uffici.Tab_Descrizione,"
                         "Tab_Protocollo.Tab_TipoProtocollo ");
}

// Lists incoming registrations ('E') with the offices they were sent to: movements of type 4 for
// the first assignment, of type 2 otherwise. There is no DISTINCT, so a registration sent to three
// offices gives three rows. All the joins are inner: a registration whose correspondent, office or
// department has no matching row does not appear.
QString trasmissione(const Criteri& c, const core::DatiOperatore& o)
{
    // Tab_DataSerialeMov is text that begins with yyyymmdd, and Mid rearranges it: "20240302..."
    // is shown as 02/03/2024. The period is compared as text too: from 1 to 31 March 2024 the
    // bounds are 20240301000000 and 20240331999999, so whatever six digits follow the date, the
    // last day is included whole.
    QString s =
        QStringLiteral("SELECT Tab_Dipartimenti.Dipa_Denominazione, Tab_Uffici.Tab_Descrizione, ")
        + QStringLiteral("Mid([tab_iter_documento].[Tab_DataSerialeMov],7,2)+'/'+Mid([tab_iter_documento].[Tab_DataSerialeMov],"
                         "5,2)+'/'+Mid([tab_iter_documento].[Tab_DataSerialeMov],1,4) AS [Data Operazione],")
        + QStringLiteral("Tab_Rubrica.Tab_Denominazione, Tab_Protocollo.Tab_NumeroProtocollo, Tab_Protocollo.Tab_DataProtocollo, ")
        + QStringLiteral("Tab_Protocollo.Tab_Oggetto,tab_protocollo.tab_soggPrivacy ")
        + QStringLiteral("FROM ((((Tab_Rubrica INNER JOIN Tab_Protocollo ON (Tab_Rubrica.Tab_Identificativo = "
                         "Tab_Protocollo.Tab_Intestatario) AND (Tab_Rubrica.Tab_EnteRubrica = Tab_Protocollo.Tab_Ente)) ")
        + QStringLiteral("INNER JOIN Tab_Iter_Documento ON (Tab_Protocollo.Tab_NumeroProtocollo = "
                         "Tab_Iter_Documento.Tab_NumeroProtocollo) AND (Tab_Protocollo.Tab_TipoProtocollo = "
                         "Tab_Iter_Documento.Tab_TipoProtocollo) ")
        + QStringLiteral("AND (Tab_Protocollo.Tab_Ente = Tab_Iter_Documento.Tab_Ente)) INNER JOIN Tab_Iter_Destinatari ON "
                         "(Tab_Iter_Documento.Tab_DataSerialeMov = Tab_Iter_Destinatari.Tab_DataSerialeMov) AND ")
        + QStringLiteral("(Tab_Iter_Documento.Tab_NumeroProtocollo = Tab_Iter_Destinatari.Tab_NumeroProtocollo) AND "
                         "(Tab_Iter_Documento.Tab_TipoProtocollo = Tab_Iter_Destinatari.Tab_TipoProtocollo) AND ")
        + QStringLiteral("(Tab_Iter_Documento.Tab_Ente = Tab_Iter_Destinatari.Tab_Ente)) INNER JOIN Tab_Uffici ON "
                         "(Tab_Iter_Destinatari.Tab_UfficioDestinatario = Tab_Uffici.Tab_Ufficio) AND "
                         "(Tab_Iter_Destinatari.Tab_Ente = Tab_Uffici.Tab_Ente)) ")
        + QStringLiteral("INNER JOIN Tab_Dipartimenti ON (Tab_Uffici.Tab_Dipartimento = Tab_Dipartimenti.Dipa_CodDipartimento) "
                         "AND (Tab_Uffici.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte) ")
        + (c.primaAssegnazione ? QStringLiteral("Where Tab_Iter_Documento.Tab_TipoMovimento=4 And Tab_Protocollo.Tab_Ente='")
                               : QStringLiteral("Where Tab_Iter_Documento.Tab_TipoMovimento=2 And Tab_Protocollo.Tab_Ente='"))
        + q(o.Ente) + QStringLiteral("' And Tab_Protocollo.Tab_TipoProtocollo='E' And ")
        + QStringLiteral("tab_iter_documento.Tab_DataSerialeMov>='") + ymd(c.inizio) + QStringLiteral("000000")
        + QStringLiteral("' AND tab_iter_documento.Tab_DataSerialeMov<='") + ymd(c.fine) + QStringLiteral("999999' ");
    // The text built so far ends with a space, which this piece needs because it starts directly
    // with "and". The optional conditions below only narrow the result further.
    s += filtriComuni(o);
    // Trimmed first, so a box holding only spaces adds no condition; otherwise the text may occur
    // anywhere in the subject.
    const QString oggetto = c.oggetto.trimmed();
    if (!oggetto.isEmpty())
        s += QStringLiteral("and Tab_Protocollo.Tab_Oggetto like'%") + q(oggetto) + QStringLiteral("%' ");
    // Department and office are independent filters: either, both or neither may be set. The
    // department is that of the receiving office.
    const QString dip = codiceScelto(c.dipartimento);
    if (!dip.isEmpty())
        s += QStringLiteral(" AND Tab_Dipartimenti.Dipa_CodDipartimento='") + q(dip) + QStringLiteral("'");
    // Tested on the recipient of the movement, not on the office that made the registration.
    const QString uff = codiceScelto(c.ufficio);
    if (!uff.isEmpty())
        s += QStringLiteral(" AND Tab_Iter_Destinatari.Tab_UfficioDestinatario='") + q(uff) + QStringLiteral("'");
    return s + QStringLiteral("ORDER BY Tab_Dipartimenti.Dipa_Denominazione, Tab_Uffici.Tab_Descrizione, "
                              "Tab_Protocollo.Tab_NumeroProtocollo");
}

// The joins of the registration to its correspondent, municipality, office and department
// shared by the lists of registrations never assigned and without classification.
const QString CorrispondenteUfficio = QStringLiteral(
    "Tab_Rubrica ON Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica AND "
    "Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo INNER JOIN "
    "Tab_Comuni ON Tab_Rubrica.Tab_ComuneUbicazione = Tab_Comuni.Com_Codcom INNER JOIN "
    "Tab_Uffici ON Tab_Protocollo.Tab_Ente = Tab_Uffici.Tab_Ente AND Tab_Protocollo.Tab_SedeRicezione = "
    "Tab_Uffici.Tab_Dipartimento AND "
    "Tab_Protocollo.Tab_UfficioRegistrazione = Tab_Uffici.Tab_Ufficio INNER JOIN "
    "Tab_Dipartimenti ON Tab_Uffici.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte AND "
    "Tab_Uffici.Tab_Dipartimento = Tab_Dipartimenti.Dipa_CodDipartimento ");

// Ends with "AS " so that the query using it supplies the column name right after. A row reads
// like "Name - Via Roma, 12 - Torino". It needs Tab_Rubrica and Tab_Comuni among the joined
// tables, which CorrispondenteUfficio brings in.
const QString MittDest = QStringLiteral(
    "Tab_Rubrica.Tab_Denominazione + ' - ' + Tab_Rubrica.Tab_Domicilio + ', ' + Tab_Rubrica.Tab_NumeroCivico + ' - ' + "
    "Tab_Comuni.Com_COMUNE AS ");

// Both ends of the period are included, and only registrations in state 'A' pass. The state column
// is written without its table, so a query using this piece must not join another table with a
// column of that name. The final space lets filtriComuni follow.
QString periodoProtocollo(const Criteri& c)
{
    return QStringLiteral("Tab_Protocollo.Tab_DataProtocollo>=#") + mdy(c.inizio)
        + QStringLiteral("# And Tab_Protocollo.Tab_DataProtocollo<=#") + mdy(c.fine) + QStringLiteral("# ")
        + QStringLiteral("AND tab_Statoprotocollo ='A' ");
}

// Starts from the movements, so a registration needs at least one to be listed; DISTINCT folds
// several movements of the same registration into one row. The subquery collects the numbers that
// have a recipient in the area, and NOT IN drops them.
QString nonAssegnati(const Criteri& c, const core::DatiOperatore& o)
{
    QString s = QStringLiteral("SELECT DISTINCT Tab_Protocollo.Tab_TipoProtocollo, Tab_Iter_Documento.Tab_NumeroProtocollo, "
                               "Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_Oggetto, ")
        + MittDest
        + QStringLiteral("MittDest , Tab_Dipartimenti.Dipa_Denominazione + ' - ' + Tab_Uffici.Tab_Descrizione AS "
                         "Dip,tab_soggPrivacy ")
        + QStringLiteral("FROM Tab_Iter_Documento INNER JOIN Tab_Protocollo ON Tab_Iter_Documento.Tab_Ente = "
                         "Tab_Protocollo.Tab_Ente AND ")
        + QStringLiteral("Tab_Iter_Documento.Tab_TipoProtocollo = Tab_Protocollo.Tab_TipoProtocollo AND ")
        + QStringLiteral("Tab_Iter_Documento.Tab_NumeroProtocollo = Tab_Protocollo.Tab_NumeroProtocollo INNER JOIN ")
        + CorrispondenteUfficio + QStringLiteral("WHERE Tab_Iter_Documento.Tab_Ente = '") + q(o.Ente)
        + QStringLiteral("' AND Tab_Iter_Documento.Tab_NumeroProtocollo NOT IN ")
        + QStringLiteral("(SELECT DISTINCT Tab_NumeroProtocollo From Tab_Iter_Destinatari WHERE Tab_Ente = '") + q(o.Ente)
        + QStringLiteral("') ") + QStringLiteral("AND ") + periodoProtocollo(c) + filtriComuni(o);
    // Only one box ticked narrows the list to that direction. Both ticked or neither leaves the
    // query as it is, so incoming and outgoing registrations come together.
    if (c.entrata && !c.uscita)
        s += QStringLiteral(" and Tab_Protocollo.Tab_TipoProtocollo = 'E' ");
    else if (c.uscita && !c.entrata)
        s += QStringLiteral(" and Tab_Protocollo.Tab_TipoProtocollo = 'U' ");
    return s;
}

// Starts from the registrations themselves, unlike nonAssegnati, so one without movements can be
// listed too. The shared joins still require its correspondent, municipality, office and
// department to be found.
QString nonClassificati(const Criteri& c, const core::DatiOperatore& o)
{
    return QStringLiteral("SELECT DISTINCT Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, "
                          "Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_Oggetto, ")
        + MittDest
        + QStringLiteral("MittDest, Tab_Dipartimenti.Dipa_Denominazione + ' - ' + Tab_Uffici.Tab_Descrizione AS "
                         "Dip,tab_soggprivacy ")
        + QStringLiteral("FROM Tab_Protocollo INNER JOIN ") + CorrispondenteUfficio
        + QStringLiteral("WHERE Tab_Protocollo.Tab_Titolo='' AND Tab_Protocollo.Tab_Ente = '") + q(o.Ente)
        + QStringLiteral("' AND ") + periodoProtocollo(c) + filtriComuni(o);
}

// One row per transmission: the serial date is among the selected columns, so DISTINCT keeps two
// transmissions of one registration apart when their dates differ. The join to the office members
// is a left one: a transmission without a matching member stays in the list, with Null in
// Tab_Componente.
QString nonInCarico(const Criteri& c, const core::DatiOperatore& o)
{
    return QStringLiteral("SELECT DISTINCT Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, "
                          "Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_Oggetto, ")
        + QStringLiteral("Tab_Iter_Trasmissioni.Tab_DataSerialeMov, Tab_Dipartimenti.Dipa_Denominazione, "
                         "Tab_Uffici.Tab_Descrizione, ")
        + QStringLiteral("Tab_UfficiComponenti.Tab_Componente,Tab_soggprivacy ")
        + QStringLiteral("FROM Tab_Iter_Trasmissioni INNER JOIN Tab_Protocollo ON Tab_Iter_Trasmissioni.Tab_Ente = "
                         "Tab_Protocollo.Tab_Ente AND ")
        + QStringLiteral("Tab_Iter_Trasmissioni.Tab_TipoProtocollo = Tab_Protocollo.Tab_TipoProtocollo AND ")
        + QStringLiteral("Tab_Iter_Trasmissioni.Tab_NumeroProtocollo = Tab_Protocollo.Tab_NumeroProtocollo INNER JOIN ")
        + QStringLiteral("Tab_Uffici ON Tab_Iter_Trasmissioni.Tab_Ente = Tab_Uffici.Tab_Ente AND ")
        + QStringLiteral("Tab_Iter_Trasmissioni.Tab_UfficioDestinatario = Tab_Uffici.Tab_Ufficio INNER JOIN ")
        + QStringLiteral("Tab_Dipartimenti ON Tab_Uffici.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte AND ")
        + QStringLiteral("Tab_Uffici.Tab_Dipartimento = Tab_Dipartimenti.Dipa_CodDipartimento LEFT OUTER JOIN ")
        + QStringLiteral("Tab_UfficiComponenti ON Tab_Iter_Trasmissioni.Tab_Ente = Tab_UfficiComponenti.Tab_Ente AND ")
        + QStringLiteral("Tab_Iter_Trasmissioni.Tab_UfficioDestinatario = Tab_UfficiComponenti.Tab_Ufficio AND ")
        + QStringLiteral("Tab_Iter_Trasmissioni.Tab_Componente = Tab_UfficiComponenti.Tab_Progressivo ")
        + QStringLiteral("WHERE Tab_Protocollo.Tab_Ente = '") + q(o.Ente) + QStringLiteral("' AND ")
        + periodoProtocollo(c) + filtriComuni(o);
}

// Takes the registrations in state 'A' that have a movement of type 5. Without DISTINCT, each such
// movement gives its own row.
QString archiviati(const Criteri& c, const core::DatiOperatore& o)
{
    return QStringLiteral("SELECT Tab_Protocollo.Tab_NumeroProtocollo, Tab_Protocollo.Tab_DataProtocollo, "
                          "Tab_Protocollo.Tab_TipoProtocollo, Tab_Rubrica.Tab_Denominazione, ")
        + QStringLiteral("Tab_Protocollo.Tab_Oggetto, Tab_Iter_Documento.Tab_ProtoEvasione, "
                         "Tab_Iter_Documento.Tab_DataChiusuraProcedimento ")
        + QStringLiteral("FROM Tab_Protocollo INNER JOIN ")
        + QStringLiteral("Tab_Iter_Documento ON Tab_Protocollo.Tab_Ente = Tab_Iter_Documento.Tab_Ente AND ")
        + QStringLiteral("Tab_Protocollo.Tab_TipoProtocollo = Tab_Iter_Documento.Tab_TipoProtocollo AND ")
        + QStringLiteral("Tab_Protocollo.Tab_NumeroProtocollo = Tab_Iter_Documento.Tab_NumeroProtocollo INNER JOIN ")
        + QStringLiteral("Tab_Rubrica ON Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica AND ")
        + QStringLiteral("Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo ")
        + QStringLiteral("WHERE Tab_Protocollo.Tab_Ente = '") + q(o.Ente)
        + QStringLiteral("' AND Tab_Iter_Documento.Tab_TipoMovimento = 5 AND ")
        + QStringLiteral("(Tab_Iter_Documento.Tab_DataChiusuraProcedimento >='") + mdy(c.inizio)
        + QStringLiteral("' And Tab_Protocollo.Tab_DataProtocollo<='") + mdy(c.fine) + QStringLiteral("') ")
        + QStringLiteral("AND Tab_Protocollo.tab_StatoProtocollo ='A' ") + filtriComuni(o);
}

// The statement has no WHERE, so every row in Tab_Report gets the same values; the staging must
// have filled the table before it runs. At least one column is needed, or nothing would follow
// SET.
QString aggiorna(const std::vector<std::pair<int, QString>>& colonne)
{
    QStringList parti;
    // The position is padded to two digits to match the column names: 9 becomes Rep_Campo09. The
    // value is joined after arg() has run, so a "%1" inside a name stays as written.
    for (const auto& [n, valore] : colonne)
        parti << QStringLiteral("Tab_Report.Rep_Campo%1 = '").arg(n, 2, 10, QLatin1Char('0')) + q(valore)
                + QLatin1Char('\'');
    return QStringLiteral("UPDATE Tab_Report SET ") + parti.join(QStringLiteral(", "));
}

} // namespace stampe_impl

QString filtroLivello(const core::DatiOperatore& o)
{
    using stampe_impl::q;
    // A level not listed falls to the default and sees just its own registrations, so a new level
    // starts with the narrow filter until it gets a case. For level 8 and department "D1" the text
    // is: and Tab_Protocollo.Tab_SedeRicezione='D1' followed by a space.
    switch (o.Livello) {
    case 7:
        return QStringLiteral("and Tab_Protocollo.Tab_UfficioRegistrazione='") + q(o.Ufficio) + QStringLiteral("' ");
    case 8:
        return QStringLiteral("and Tab_Protocollo.Tab_SedeRicezione='") + q(o.Dipartimento) + QStringLiteral("' ");
    case 9:
        return QString();
    default:
        return QStringLiteral("and Tab_Protocollo.Tab_CodiceOpeReg='") + q(o.Codice) + QStringLiteral("' ");
    }
}

QString filtroPrivacy(const core::DatiOperatore& o)
{
    // The comparison is exact: any value other than "N", the empty one included, adds no
    // condition.
    return o.AbilPrivacy == u"N" ? QStringLiteral("and Tab_Protocollo.Tab_soggPrivacy='N' ") : QString();
}

QString queryElenco(Elenco e, const Criteri& c, const core::DatiOperatore& o)
{
    using namespace stampe_impl;
    // Without a default branch, compilers that check enum switches can warn when a new list has no
    // case here; intestazioneElenco needs one as well.
    switch (e) {
    case Elenco::CarichiLavoro:
        return carichiLavoro(c, o);
    case Elenco::DocUfficio:
        return docUfficio(c, o);
    case Elenco::Trasmissione:
        return trasmissione(c, o);
    case Elenco::NonAssegnati:
        return nonAssegnati(c, o);
    case Elenco::NonClassificati:
        return nonClassificati(c, o);
    case Elenco::NonInCarico:
        return nonInCarico(c, o);
    case Elenco::Archiviati:
        return archiviati(c, o);
    }
    // Reached only with a value outside the seven lists; the caller then gets an empty text
    // instead of a query.
    return QString();
}

// The period lands in different columns depending on the list, while the organisation is in 20 for
// all of them. Whatever reads Tab_Report has to expect the same positions, and the rows staged for
// a list should leave them free, since the UPDATE overwrites them.
QString intestazioneElenco(Elenco e, const Criteri& c, const Richiedente& r)
{
    using stampe_impl::aggiorna;
    const QString inizio = dataBreve(c.inizio);
    const QString fine = dataBreve(c.fine);
    switch (e) {
    case Elenco::CarichiLavoro:
    case Elenco::DocUfficio:
        return aggiorna({{9, inizio}, {10, fine}, {20, r.organizzazione}});
    case Elenco::Trasmissione:
        return aggiorna({{18, inizio}, {19, fine}, {20, r.organizzazione}});
    case Elenco::NonAssegnati:
    case Elenco::NonInCarico:
        return aggiorna({{17, inizio}, {18, fine}, {20, r.organizzazione}});
    case Elenco::NonClassificati:
        // This list alone carries the operator's privacy right after the name.
        return aggiorna({{17, inizio}, {18, fine}, {20, r.organizzazione + r.operatore.AbilPrivacy}});
    // Here the period is not split over two columns but written into a single title, for example
    // "Elenco documenti archiviati nel periodo: 01/03/2024 - 31/03/2024".
    case Elenco::Archiviati:
        return aggiorna({{9, QStringLiteral("Elenco documenti archiviati nel periodo: ") + inizio
                                 + QStringLiteral(" - ") + fine},
                         {20, r.organizzazione}});
    }
    return QString();
}

// Day first, for people to read. It must not replace mdy inside a query, where 02/03/2024 would be
// taken as 3 February.
QString dataBreve(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The position in the array is the only thing that tells the values apart, so their order must not
// change. The dates go month first through mdy, and the texts go as they are, without doubled
// apostrophes, because no SQL is built here.
Variant richiestaRegistroMensile(const QString& organizzazione, const QDate& inizio, const QDate& fine,
                                 const QString& ente)
{
    Variant r = Variant::array1(0, 4);
    r(0) = organizzazione;
    r(1) = stampe_impl::mdy(inizio);
    r(2) = stampe_impl::mdy(fine);
    r(3) = ente;
    r(4) = QString();
    return r;
}

std::pair<QDate, QDate> annoRegistro(const QDate& inizio, const QDate& fine)
{
    // Each end is widened on its own, so a period across two years covers both: 15/11/2023 to
    // 10/02/2024 becomes 01/01/2023 to 31/12/2024. An invalid date has year 0 and gives an invalid
    // date back.
    return {QDate(inizio.year(), 1, 1), QDate(fine.year(), 12, 31)};
}

} // namespace velmo::reports
