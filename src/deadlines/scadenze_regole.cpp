/*
 * Turns criteria and query results into what the deadline forms use: SQL statements, grid rows,
 * report fields, titles and diary keys. Nothing here touches the database: the forms run the
 * statements and hand the results back as arrays of field by record. The column order of a SELECT
 * is therefore a contract with the function that reads its rows by position. Text values enter the
 * statements through q or testoLike and dates through mmdd-based literals. Confidential data is
 * masked while rows are built, by one rule, riservato. The functions keep no state, and those that
 * need today's date mostly receive it as a parameter.
 */
#include "deadlines/scadenze_regole.h"

#include "core/istruzioni.h"
#include "platform/variant/vb.h"
#include "registration/iterdocumento.h"
#include "search/ricerca_regole.h"
#include "workflow/gestiter_regole.h"

namespace velmo::deadlines {

using core::TestoLetterale;

namespace regole_impl {

QString q(const QString& t)
{
    return TestoLetterale(t);
}

// Month first: 3 April 2024 becomes "04/03/2024".
QString mmdd(const QDate& d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// A Jet date literal is delimited by # and read month first, whatever the regional settings, so 3
// April 2024 is written #04/03/2024#.
QString dataJet(const QDate& d)
{
    return QLatin1Char('#') + mmdd(d) + QLatin1Char('#');
}

// A value read as a date, written "mm/dd/yyyy"; a text that is no date stays as it is.
QString mmddValore(const Variant& v)
{
    if (v.isNull() || v.isEmpty())
        return {};
    // This test must come before CDate, which is reached only with a value that is no text or with
    // text recognised as a date.
    if (v.isString() && (v.text().trimmed().isEmpty() || !vb::IsDate(v)))
        return v.text();
    // Only the day is kept; a time of day in the value is dropped.
    return vb::CDate(v).date().toString(QStringLiteral("MM/dd/yyyy"));
}

// Null and empty database values become an empty string, so callers can join and compare texts
// without testing each field.
QString testo(const Variant& v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.text();
}

// A practice closed by a movement 5 of its area, type and number.
QString nonChiusa(const QString& vista, const QString& ente)
{
    // NOT EXISTS makes the condition true for practices that have no such movement. vista names
    // the table or view of the outer query: number and type are tied to its current row, while the
    // area is a literal.
    return QStringLiteral("(NOT EXISTS (SELECT Tab_numeroProtocollo From Tab_iter_Documento WHERE Tab_TipoMovimento='5' AND Tab_iter_Documento.Tab_Ente='")
        + q(ente) + QStringLiteral("' AND Tab_iter_Documento.Tab_NumeroProtocollo=") + vista
        + QStringLiteral(".Tab_NumeroProtocollo AND Tab_iter_Documento.Tab_TipoProtocollo=") + vista
        + QStringLiteral(".Tab_TipoProtocollo))");
}

// Returns conditions that each begin with AND, so the text can only be appended after an existing
// WHERE condition. An entry without a code adds nothing; with neither code the result is empty and
// all departments and offices stay in.
QString filtroStruttura(const QString& dipartimento, const QString& ufficio)
{
    QString f;
    const QString d = search::codiceVoce(dipartimento, 5);
    const QString u = search::codiceVoce(ufficio, 5);
    if (!d.isEmpty())
        f += QStringLiteral(" AND ProtocolliAssegnati_Competenza.Dipa_CodDipartimento='") + q(d) + QStringLiteral("'");
    if (!u.isEmpty())
        f += QStringLiteral(" AND ProtocolliAssegnati_Competenza.Tab_Ufficio='") + q(u) + QStringLiteral("'");
    return f;
}

} // namespace regole_impl

using namespace regole_impl;

std::optional<QDate> dataDigitata(const QString& testo)
{
    // Blank text and text that is no date both give nullopt, so a caller sees one kind of failure;
    // a typed time is discarded.
    const Variant v(vb::Trim(testo));
    if (v.text().isEmpty() || !vb::IsDate(v))
        return std::nullopt;
    return vb::CDate(v).date();
}

// Year first with fixed width, so comparing the texts compares the dates: 3 April 2024 gives
// "20240403".
QString aaaammgg(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

bool riservato(const QString& soggPrivacy, const QString& abilPrivacy)
{
    // The comparison is exact: a document marked "S" is hidden from an operator whose flag is
    // empty or anything but "S", while a document with any other mark stays visible.
    return soggPrivacy == u"S" && abilPrivacy != u"S";
}

// The result carries either a message, with the control to focus where there is one, or a
// statement. The checks run in order and the first refusal ends the function, so a caller must
// look at the message before using the statement.
IstruzionePratiche istruzionePratiche(const CriteriPratiche& c, const core::DatiOperatore& o)
{
    IstruzionePratiche esito;
    if (!c.scadute && !c.inScadenza) {
        esito.messaggio = messaggi::TipoRicerca;
        return esito;
    }
    // Val reads the number at the start of the text and gives 0 for a blank one, and the
    // conversion drops decimals: "30" gives 30, "0.5" gives 0. Zero is refused only for the search
    // of coming deadlines, as the overdue one does not use the days.
    const qint64 giorni = qint64(vb::Val(Variant(c.giorni)));
    if (c.inScadenza && giorni == 0) {
        esito.messaggio = messaggi::Giorni;
        esito.fuoco = QStringLiteral("cmbGG");
        return esito;
    }
    // Each entry gives the control name, the label and the text to check; the name comes back as
    // the focus when the text is refused.
    if (const core::RifiutoRicerca r = core::rifiutoRicerca({{QStringLiteral("CodiceMitDest"), QStringLiteral("Mittente/Destinatario"), c.mittDest},
                                                             {QStringLiteral("Oggetto"), QStringLiteral("Oggetto"), c.oggetto}});
        !r.messaggio.isEmpty()) {
        esito.messaggio = r.messaggio;
        esito.fuoco = r.fuoco;
        return esito;
    }
    const QString vista = QStringLiteral("ProtocolliAssegnati_Competenza");
    // rigaPratica reads these columns by position: 0 type, 1 number, 5 movement serial, 6
    // deadline, 9 office, 10 confidentiality, 11 address. A new column belongs at the end. The
    // outer join on the municipalities keeps practices whose correspondent has no matching
    // municipality.
    QString s = QStringLiteral("SELECT DISTINCT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,Tab_Oggetto,")
        + QStringLiteral("       tab_rubrica.Tab_Denominazione,Tab_DataSerialeMov,Tab_DataEvasione,Dipa_Denominazione,Tab_Descrizione,Tab_Ufficio,Tab_SoggPrivacy, ")
        + QStringLiteral("       Tab_Rubrica.Tab_Domicilio + ', ' + Tab_Rubrica.Tab_NumeroCivico + ' - ' + Tab_Comuni.Com_CAP + '   ' + Tab_Comuni.Com_COMUNE AS indirizzo ")
        + QStringLiteral("FROM   ProtocolliAssegnati_Competenza INNER JOIN ")
        + QStringLiteral("       Tab_Rubrica ON ProtocolliAssegnati_Competenza.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica AND  ")
        + QStringLiteral("       ProtocolliAssegnati_Competenza.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo LEFT OUTER JOIN ")
        + QStringLiteral("       Tab_Comuni ON Tab_Rubrica.Tab_ComuneUbicazione = Tab_Comuni.Com_CodCom ");
    // Coming deadlines win if both flags are set. The window opens after the present moment and
    // closes the given days later: with 15 days, on 10 March at 9:00 it runs to 25 March at 9:00.
    if (c.inScadenza) {
        s += QStringLiteral("WHERE (Tab_DataEvasione <= dateadd(dd,") + QString::number(giorni)
            + QStringLiteral(",GETDATE())AND ") + nonChiusa(vista, o.Ente) + QStringLiteral(") AND ")
            + QStringLiteral("(Tab_DataEvasione > GETDATE()) ");
    } else {
        // GETDATE includes the time of day, so the comparison is with the present moment and not
        // with the start of today.
        s += QStringLiteral("WHERE (Tab_DataEvasione < GETDATE()) AND ") + nonChiusa(vista, o.Ente);
    }
    s += QStringLiteral(" AND ProtocolliAssegnati_Competenza.Tab_Ente='") + q(o.Ente) + QStringLiteral("'  ");
    // Text that is blank after trimming adds no condition; otherwise the trimmed text may occur
    // anywhere in the name.
    if (!vb::Trim(c.mittDest).isEmpty())
        s += QStringLiteral(" AND ProtocolliAssegnati_Competenza.Tab_denominazione like '*")
            + workflow::testoLike(vb::Trim(c.mittDest)) + QStringLiteral("*'");
    if (!vb::Trim(c.oggetto).isEmpty())
        s += QStringLiteral(" AND ProtocolliAssegnati_Competenza.Tab_oggetto like '*")
            + workflow::testoLike(vb::Trim(c.oggetto)) + QStringLiteral("*'");
    s += filtroStruttura(c.dipartimento, c.ufficio);
    // The switch works on the result of livelloVisibilita: 6 limits to the operator's own code, 7
    // to the office, 8 to the department, and other values add no limit. These conditions are
    // joined by AND to the chosen filters, so a choice in the combos can narrow what an operator
    // sees but not widen it.
    switch (search::livelloVisibilita(o.Livello)) {
    case 6:
        s += QStringLiteral(" AND ProtocolliAssegnati_Competenza.Tab_codiceOpe='") + q(o.Codice) + QStringLiteral("'");
        break;
    case 7:
        s += QStringLiteral(" AND ProtocolliAssegnati_Competenza.Tab_Ufficio='") + q(o.Ufficio) + QStringLiteral("'");
        break;
    case 8:
        s += QStringLiteral(" AND (ProtocolliAssegnati_Competenza.Dipa_CodDipartimento='") + q(o.Dipartimento)
            + QStringLiteral("')");
        break;
    default:
        break;
    }
    // Has to be appended after every condition; the earliest deadline comes first.
    s += QStringLiteral(" ORDER BY ProtocolliAssegnati_Competenza.Tab_DataEvasione ");
    esito.istruzione = s;
    return esito;
}

namespace regole_impl {

// Copies the operator's identity into the form the search module expects, so the department and
// office lists here follow the same rules as the searches there.
search::Ricercatore ricercatore(const core::DatiOperatore& o)
{
    search::Ricercatore chi;
    chi.ente = o.Ente;
    chi.codice = o.Codice;
    chi.dipartimento = o.Dipartimento;
    chi.ufficio = o.Ufficio;
    chi.livello = o.Livello;
    return chi;
}

} // namespace regole_impl

QString istruzioneDipartimenti(const core::DatiOperatore& o)
{
    return search::istruzioneDipartimenti(ricercatore(o));
}

// The nullopt of the search module is passed on unchanged, so the caller must test the result
// before running it.
std::optional<QString> istruzioneUffici(const core::DatiOperatore& o)
{
    return search::istruzioneUffici(ricercatore(o));
}

// Has no condition on closed offices, unlike istruzioneUfficioDiario with soloAperti, so offices
// marked closed are listed too.
QString istruzioneUfficiDipartimento(const QString& ente, const QString& dipartimento)
{
    return QStringLiteral("SELECT tab_Ufficio,Tab_descrizione FROM Tab_Uffici WHERE tab_ente='") + q(ente)
        + QStringLiteral("' and Tab_Dipartimento='") + q(dipartimento) + QStringLiteral("' ")
        + QStringLiteral("Order by tab_descrizione");
}

QString dataAssegnazione(const QString& chiave)
{
    // A blank key gives an empty date here and never reaches dataMovimento.
    return chiave.trimmed().isEmpty() ? QString() : registration::dataMovimento(chiave, QStringLiteral("  "));
}

QString dataBreve(const Variant& v)
{
    // Text that is no date is shown as it stands; null, empty and other values that are no date
    // give an empty cell.
    if (v.isNull() || v.isEmpty() || (v.isString() && v.text().trimmed().isEmpty()) || !vb::IsDate(v))
        return v.isString() ? v.text() : QString();
    return vb::CDate(v).date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Counts calendar days, ignoring the time: a deadline of 1 March seen on 10 March gives 9, one
// still to come gives a negative number, and a value that is no date gives 0.
qint64 giorniRitardo(const Variant& scadenza, const QDate& oggi)
{
    if (!vb::IsDate(scadenza))
        return 0;
    return vb::CDate(scadenza).date().daysTo(oggi);
}

// Builds one grid row from record j. The order of the cells is the one campiPraticheScadute reads,
// counted from 1: deadline first, delay ninth. Change both together.
QStringList rigaPratica(const Variant& r, int j, bool scadute, const QString& abilPrivacy, const QDate& oggi)
{
    const int c0 = r.lbound(1);
    auto f = [&](int i) { return r.at(c0 + i, j); };
    // Decided once for the record and applied to the subject, the correspondent and the address,
    // so the three are masked or shown together.
    const bool nascosto = riservato(testo(f(10)), abilPrivacy);
    return {dataBreve(f(6)),
            testo(f(0)),
            testo(f(1)),
            testo(f(2)),
            nascosto ? AsterischiElenco : testo(f(3)),
            nascosto ? AsterischiElenco : testo(f(4)),
            testo(f(7)) + QStringLiteral(" - ") + testo(f(8)),
            dataAssegnazione(testo(f(5))),
            scadute ? QString::number(giorniRitardo(f(6), oggi)) : QString(),
            testo(f(5)),
            testo(f(9)),
            // The address names the correspondent as well as the name does.
            nascosto ? AsterischiElenco : testo(f(11))};
}

QString titoloStampa(bool scadute, const QString& giorni, const QDate& oggi)
{
    if (scadute)
        return QStringLiteral("Documenti non ancora evasi alla data del ") + oggi.toString(QStringLiteral("dd/MM/yyyy"));
    return QStringLiteral("Documenti in scadenza nei prossimi ") + giorni + QStringLiteral(" giorni");
}

// Unlike titoloStampa, this title names the reference date in both cases, for example "Documenti
// in scadenza nei 15 giorni successivi alla data del 10/03/2024".
QString titoloFoglio(bool scadute, const QString& giorni, const QDate& oggi)
{
    const QString data = oggi.toString(QStringLiteral("dd/MM/yyyy"));
    if (scadute)
        return QStringLiteral("Documenti non ancora evasi alla data del ") + data;
    return QStringLiteral("Documenti in scadenza nei ") + giorni + QStringLiteral(" giorni successivi alla data del ")
        + data;
}

QString istruzioneDettaglio(const QString& ente, const QString& tipo, const QString& numero, const QString& seriale)
{
    // The inner joins require a correspondent, a document type, a department, an office and a
    // movement of type 4 with the given serial; if one is absent no row comes back. The office
    // member is an outer join, so a registration without one is still found. Expr1 and Expr2 tell
    // apart the second description and the second notes, whose column names occur twice.
    return QStringLiteral("SELECT Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_StatoProtocollo,")
        + QStringLiteral("Tab_Protocollo.Tab_DataRicezione, Tab_Protocollo.Tab_OraRicezione, Tab_Protocollo.Tab_SoggPrivacy, Tab_Protocollo.Tab_ProtocolloTemporaneo,")
        + QStringLiteral("Tab_Protocollo.Tab_RegistroTemporaneo, Tab_Protocollo.Tab_ProtDocArrivo, Tab_Protocollo.Tab_DataProtDocArrivo,")
        + QStringLiteral("Tab_TipoDocumento.Tab_Descrizione, Tab_Protocollo.Tab_Oggetto, Tab_Dipartimenti.Dipa_Denominazione, Tab_Uffici.Tab_Descrizione AS Expr1,")
        + QStringLiteral("Tab_UfficiComponenti.Tab_Componente, Tab_Protocollo.Tab_Annotazioni, Tab_Protocollo.Tab_Intestatario, Tab_Rubrica.Tab_Denominazione,")
        + QStringLiteral("Tab_Iter_Documento.Tab_DataSerialeMov, Tab_Iter_Documento.Tab_DataEvasione, Tab_Iter_Documento.Tab_Annotazioni AS Expr2 ")
        + QStringLiteral("FROM Tab_Protocollo INNER JOIN ")
        + QStringLiteral("Tab_Rubrica ON Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica AND ")
        + QStringLiteral("Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo INNER JOIN ")
        + QStringLiteral("Tab_TipoDocumento ON Tab_Protocollo.Tab_Tipologia = Tab_TipoDocumento.Tab_Codice INNER JOIN ")
        + QStringLiteral("Tab_Dipartimenti ON Tab_Protocollo.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte AND ")
        + QStringLiteral("Tab_Protocollo.Tab_SedeRicezione = Tab_Dipartimenti.Dipa_CodDipartimento INNER JOIN ")
        + QStringLiteral("Tab_Uffici ON Tab_Protocollo.Tab_Ente = Tab_Uffici.Tab_Ente AND Tab_Protocollo.Tab_SedeRicezione = Tab_Uffici.Tab_Dipartimento AND ")
        + QStringLiteral("Tab_Protocollo.Tab_UfficioRegistrazione = Tab_Uffici.Tab_Ufficio INNER JOIN ")
        + QStringLiteral("Tab_Iter_Documento ON Tab_Protocollo.Tab_Ente = Tab_Iter_Documento.Tab_Ente AND ")
        + QStringLiteral("Tab_Protocollo.Tab_TipoProtocollo = Tab_Iter_Documento.Tab_TipoProtocollo AND ")
        + QStringLiteral("Tab_Protocollo.Tab_NumeroProtocollo = Tab_Iter_Documento.Tab_NumeroProtocollo LEFT OUTER JOIN ")
        + QStringLiteral("Tab_UfficiComponenti ON Tab_Protocollo.Tab_Ente = Tab_UfficiComponenti.Tab_Ente AND ")
        + QStringLiteral("Tab_Protocollo.Tab_SedeRicezione = Tab_UfficiComponenti.Tab_Dipartimento AND ")
        + QStringLiteral("Tab_Protocollo.Tab_UfficioRegistrazione = Tab_UfficiComponenti.Tab_Ufficio AND ")
        + QStringLiteral("Tab_Protocollo.Tab_ComponenteUfficio = Tab_UfficiComponenti.Tab_Progressivo ")
        + QStringLiteral("WHERE Tab_protocollo.Tab_Ente='") + q(ente) + QStringLiteral("' AND Tab_protocollo.Tab_TipoProtocollo='")
        + q(tipo) + QStringLiteral("' AND Tab_protocollo.Tab_NumeroProtocollo='") + q(numero)
        + QStringLiteral("' AND Tab_Iter_Documento.Tab_TipoMovimento = 4 AND Tab_Iter_Documento.Tab_DataSerialeMov ='")
        + q(seriale) + QStringLiteral("'");
}

QString istruzioneAltriDestinatari(const QString& ente, const QString& tipo, const QString& numero)
{
    // The type is added because a number alone may belong to more than one registration. This
    // works only while the search statement ends inside its WHERE clause, with no ORDER BY after
    // it.
    return search::istruzioneAltriDestinatari(ente, numero) + QStringLiteral(" AND Tab_TipoProtocollo='") + q(tipo)
        + QStringLiteral("'");
}

// ---------------------------------------------------------------- prints

namespace regole_impl {

// Makes name and value pairs, one per row: index 0 becomes "Rep_Campo01" and index 11
// "Rep_Campo12". value(i) yields an empty string past the end of the list, so a short list gives
// blank fields, not an error.
Variant campiReport(const QStringList& valori, int righe)
{
    Variant c = Variant::array2(0, righe - 1, 0, 1);
    for (int i = 0; i < righe; ++i) {
        c(i, 0) = QStringLiteral("Rep_Campo%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        c(i, 1) = valori.value(i);
    }
    return c;
}

} // namespace regole_impl

Variant campiPraticheScadute(const QStringList& col, const QString& titolo, const QString& area)
{
    // Converts the 1-based column numbers used below to list positions; a missing column reads as
    // empty.
    auto colonna = [&](int n) { return col.value(n - 1); };
    // The position in this list is the field number in the report: the deadline goes to field 08,
    // the delay to 09, the title to 10 and the area to 11. Both dates are rewritten month first.
    return campiReport({colonna(2), colonna(3), mmddValore(Variant(colonna(4))), colonna(5), colonna(6), colonna(7),
                        colonna(8), mmddValore(Variant(colonna(1))), colonna(9), titolo, area},
                       11);
}

QString istruzioneArea(const QString& ente)
{
    return QStringLiteral("SELECT Tab_Enti.Ente_Denominazione FROM Tab_Enti ") + QStringLiteral("WHERE Ente_Codice='")
        + q(ente) + QStringLiteral("'");
}

// campiDocInScadenza reads the columns by position, among them 0 number, 3 deadline, 9
// confidentiality and 10 type, so the SELECT list and that function must change together.
QString istruzioneStampaScadenze(const PeriodoStampa& p, const QString& ente, const QString& dipartimento,
                                 const QString& ufficio)
{
    const QString vista = QStringLiteral("ProtocolliAssegnati_Competenza");
    // A single day is handled as a period with equal ends: 10 April 2024 becomes from #04/10/2024#
    // included to #04/11/2024# excluded.
    const QDate dal = p.periodo ? p.dal : p.il;
    const QDate al = p.periodo ? p.al : p.il;
    // Whole days: a deadline with a time of day on the last day is in the period.
    return QStringLiteral("SELECT  Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_Oggetto, Tab_DataEvasione, ")
        + QStringLiteral("Tab_Descrizione, Tab_DataSollecito, Tab_PersonaContattata, Tab_Risposta,Tab_Denominazione,Tab_SoggPrivacy,Tab_TipoProtocollo ")
        + QStringLiteral("FROM ProtocolliAssegnati_Competenza ") + QStringLiteral("WHERE (Tab_DataEvasione < ")
        + dataJet(al.addDays(1)) + QStringLiteral(" AND Tab_DataEvasione >=") + dataJet(dal) + QStringLiteral(") AND ")
        + nonChiusa(vista, ente) + QStringLiteral(" AND ProtocolliAssegnati_Competenza.Tab_Ente='") + q(ente)
        + QStringLiteral("'  ") + filtroStruttura(dipartimento, ufficio)
        + QStringLiteral(" ORDER BY ProtocolliAssegnati_Competenza.Tab_DataEvasione ");
}

QString intestazioneStampa(const PeriodoStampa& p)
{
    // Day and month carry no leading zero in the heading: 3 April 2024 reads "3/4/2024".
    const QString f = QStringLiteral("d/M/yyyy");
    if (p.periodo)
        return QStringLiteral("Documenti in scadenza dal giorno ") + p.dal.toString(f) + QStringLiteral(" al giorno ")
            + p.al.toString(f);
    return QStringLiteral("Documenti in scadenza il ") + p.il.toString(f);
}

// Each name is cut to 200 characters; with neither chosen the line stays empty.
QString rigaUnita(const QString& dipartimento, const QString& ufficio)
{
    QString r;
    if (!dipartimento.isEmpty())
        r = QStringLiteral("UNITA' OPERATIVA: ") + vb::Left(dipartimento, 200);
    if (!ufficio.isEmpty())
        r += QStringLiteral(" - ") + vb::Left(ufficio, 200);
    return r;
}

std::vector<Variant> campiDocInScadenza(const Variant& r, const QString& abilPrivacy, const QString& unita,
                                        const QString& intestazione, const QString& area)
{
    std::vector<Variant> out;
    // A result that is no two-dimensional array, such as a message text, gives an empty list and
    // so nothing to stage.
    if (!r.isArray() || r.dimensions() != 2)
        return out;
    const int c0 = r.lbound(1);
    QString aperta;
    bool primo = true;
    for (int j = r.lbound(2); j <= r.ubound(2); ++j) {
        auto f = [&](int i) { return r.at(c0 + i, j); };
        // A registration is its type and number: an incoming and an outgoing one may share the number.
        const QString chiave = testo(f(10)) + u'|' + testo(f(0));
        // Only the key of the previous record is remembered. With the keys E|12, E|12, U|12 the
        // first and third rows open a group and the second does not; records of one registration
        // group together only while they are adjacent.
        const bool apre = primo || chiave != aperta;
        primo = false;
        if (apre)
            aperta = chiave;
        const bool nascosto = riservato(testo(f(9)), abilPrivacy);
        QStringList v;
        // Number, date, subject and correspondent are filled only on the row that opens a group,
        // so the print does not repeat them; deadline and reminder data appear on every row. The
        // correspondent is twelfth, after the unit, heading and area, and the order fixes the
        // report field numbers.
        v << (apre ? testo(f(0)) : QString()) << (apre ? mmddValore(f(1)) : QString())
          << (apre ? (nascosto ? AsterischiStampa : testo(f(2))) : QString()) << mmddValore(f(3)) << testo(f(4))
          << mmddValore(f(5)) << testo(f(6)) << testo(f(7)) << unita << intestazione << area
          << (apre ? (nascosto ? AsterischiStampa : testo(f(8))) : QString());
        out.push_back(campiReport(v, 12));
    }
    return out;
}

// ---------------------------------------------------------------- activity diary

QString progressivoDiario(const QDateTime& quando)
{
    // Precise to the minute: 10 March 2024 at 9:05 gives "202403100905". Two entries in the same
    // minute share this base, which progressivoLibero resolves.
    return quando.toString(QStringLiteral("yyyyMMddHHmm"));
}

// presi must hold the keys already used with this base, as istruzioneProgressivi selects them. The
// bare base is tried first, then the suffixes in order, so the lowest free one is taken, gaps
// included.
std::optional<QString> progressivoLibero(const QString& base, const QStringList& presi)
{
    if (!presi.contains(base))
        return base;
    for (int i = 1; i <= 99; ++i) {
        // Two digits keep all suffixed keys the same length: if "202403100905" is taken, the next
        // is "20240310090501".
        const QString k = base + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        if (!presi.contains(k))
            return k;
    }
    // The base and its 99 suffixes are all in use; the caller has to handle the absence of a key.
    return std::nullopt;
}

// The pattern is open only at the end, so it finds the bare base as well as its suffixed keys.
// Keys are looked up within one area, department and office, so the same key may exist in another
// office.
QString istruzioneProgressivi(const QString& ente, const QString& dipartimento, const QString& ufficio,
                              const QString& base)
{
    return QStringLiteral("SELECT Tab_DataOraRegistrazione FROM Tab_Scadenzario WHERE Tab_Ente='") + q(ente)
        + QStringLiteral("' and Tab_Dipartimento='") + q(dipartimento) + QStringLiteral("' and Tab_Ufficio ='")
        + q(ufficio) + QStringLiteral("' and Tab_DataOraRegistrazione like '") + workflow::testoLike(base)
        + QStringLiteral("*'");
}

QString istruzioneDiario(const QString& ente, const QDate& oggi)
{
    // Today's entries are included and there is no upper limit; no order is requested, so callers
    // cannot rely on one.
    return QStringLiteral("SELECT Tab_DataOraRegistrazione,Tab_DataScadenza,Tab_Oggetto, tab_dipartimento,tab_ufficio FROM Tab_Scadenzario WHERE Tab_Ente='")
        + q(ente) + QStringLiteral("' and Tab_DataScadenza>=") + dataJet(oggi);
}

QString istruzioneVoceDiario(const QString& ente, const QString& progressivo, const QDate& scadenza,
                             const QString& dipartimento, const QString& ufficio)
{
    // The office is joined on area, department and code together, since the code alone does not
    // tell offices of different departments apart. Both joins are inner: an entry whose office or
    // department row is absent is not returned.
    return QStringLiteral("SELECT Tab_Scadenzario.Tab_DataOraRegistrazione, Tab_Scadenzario.Tab_DataScadenza, ")
        + QStringLiteral("Tab_Scadenzario.Tab_OraScadenza, Tab_Scadenzario.Tab_Dipartimento, Tab_Dipartimenti.Dipa_Denominazione, ")
        + QStringLiteral("Tab_Scadenzario.Tab_Ufficio, Tab_Uffici.Tab_Descrizione, Tab_Scadenzario.Tab_Oggetto, ")
        + QStringLiteral("Tab_Scadenzario.Tab_Annotazioni ")
        + QStringLiteral("FROM (Tab_Scadenzario INNER JOIN Tab_Uffici ON (Tab_Scadenzario.Tab_Ufficio = ")
        + QStringLiteral("Tab_Uffici.Tab_Ufficio) AND (Tab_Scadenzario.Tab_Dipartimento = Tab_Uffici.Tab_Dipartimento) ")
        + QStringLiteral("AND (Tab_Scadenzario.Tab_Ente = Tab_Uffici.Tab_Ente)) INNER JOIN Tab_Dipartimenti ON ")
        + QStringLiteral("(Tab_Uffici.Tab_Dipartimento = Tab_Dipartimenti.Dipa_CodDipartimento) AND (Tab_Uffici.Tab_Ente ")
        + QStringLiteral("= Tab_Dipartimenti.Dipa_CodiceEnte) ") + QStringLiteral("WHERE Tab_Scadenzario.Tab_Ente= '")
        + q(ente) + QStringLiteral("' and Tab_DataOraRegistrazione='") + q(progressivo)
        + QStringLiteral("' AND Tab_Scadenzario.Tab_DataScadenza=") + dataJet(scadenza) + QStringLiteral(" AND ")
        + QStringLiteral("Tab_Scadenzario.Tab_Dipartimento='") + q(dipartimento) + QStringLiteral("' AND ")
        + QStringLiteral("Tab_Scadenzario.Tab_ufficio='") + q(ufficio) + QStringLiteral("'");
}

// A duplicate is an entry of the same office on the same day and hour. The hour is compared as
// text, so it must be passed in the spelling used when stored: "9.00" would not match "09.00".
QString istruzioneDoppione(const QString& ente, const QString& dipartimento, const QString& ufficio, const QDate& data,
                           const QString& ora)
{
    return QStringLiteral("SELECT Tab_DataOraRegistrazione from Tab_Scadenzario WHERE Tab_Ente= '") + q(ente)
        + QStringLiteral("' and Tab_Dipartimento='") + q(dipartimento) + QStringLiteral("' and Tab_Ufficio ='")
        + q(ufficio) + QStringLiteral("' and Tab_DataScadenza=") + dataJet(data) + QStringLiteral(" and Tab_OraScadenza='")
        + q(ora) + QStringLiteral("'");
}

// Returns a bare condition without the WHERE keyword; the four values together identify the entry.
QString filtroDiario(const QString& ente, const QString& dipartimento, const QString& ufficio,
                     const QString& progressivo)
{
    return QStringLiteral("Tab_Ente='") + q(ente) + QStringLiteral("' and Tab_Dipartimento='") + q(dipartimento)
        + QStringLiteral("' and Tab_Ufficio ='") + q(ufficio) + QStringLiteral("' and Tab_DataOraRegistrazione='")
        + q(progressivo) + QStringLiteral("'");
}

QString istruzioneDipartimentoDiario(const QString& ente, const QString& codice, bool soloAperti, bool perNome)
{
    // A department with no value in Dipa_Chiuso counts as open, which is why NULL is tested
    // explicitly: a plain comparison with 'SI' would leave such rows out.
    QString s = QStringLiteral("SELECT Dipa_CodDipartimento,Dipa_Denominazione FROM Tab_Dipartimenti WHERE Dipa_CodiceEnte='")
        + q(ente) + (soloAperti ? QStringLiteral("' AND (Dipa_Chiuso IS NULL OR Dipa_Chiuso<>'SI') and")
                                : QStringLiteral("' AND"));
    // In this mode codice holds the beginning of a name, not a code, and several departments may
    // match; otherwise the code must be equal.
    if (perNome)
        return s + QStringLiteral(" Dipa_Denominazione LIKE '") + workflow::testoLike(codice)
            + QStringLiteral("*' order by Dipa_Denominazione");
    return s + QStringLiteral(" Dipa_CodDipartimento='") + q(codice) + QStringLiteral("' order by Dipa_CodDipartimento");
}

QString istruzioneUfficioDiario(const QString& ente, const QString& dipartimento, const QString& codice,
                                bool soloAperti, bool perNome)
{
    // The text stops inside the quoted department value, so each of the two endings below must
    // begin with the closing quote.
    QString s = QStringLiteral("SELECT tab_Ufficio,Tab_descrizione FROM Tab_Uffici WHERE  ")
        + (soloAperti ? QStringLiteral("(Tab_Chiuso IS NULL OR Tab_Chiuso<>'SI') and") : QString())
        + QStringLiteral(" tab_ente='") + q(ente) + QStringLiteral("' and tab_dipartimento='") + q(dipartimento);
    if (perNome)
        return s + QStringLiteral("' and tab_descrizione LIKE '") + workflow::testoLike(codice)
            + QStringLiteral("*' ORDER BY Tab_Descrizione");
    return s + QStringLiteral("' and tab_ufficio='") + q(codice) + QStringLiteral("' ORDER BY Tab_Descrizione");
}

// Brings a typed hour to the form "hh.mm": "9:5" gives "09.05" and "14" gives "14.00". Blank or
// invalid text gives nullopt.
std::optional<QString> oraDiario(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Dot and colon are equivalent separators. The replacement is made on a copy, as t is const.
    const QStringList parti = QString(t).replace(u'.', u':').split(u':');
    if (parti.size() > 2)
        return std::nullopt;
    // ok2 starts true because minutes may be left out; it turns false only when a second part is
    // present and is no number, as in "9.".
    bool ok1 = false, ok2 = true;
    const int h = parti.value(0).toInt(&ok1);
    const int m = parti.size() == 2 ? parti.value(1).toInt(&ok2) : 0;
    // The length test refuses padded parts such as "009", which would pass the range check as a
    // number.
    if (!ok1 || !ok2 || h < 0 || h > 23 || m < 0 || m > 59 || parti.value(0).size() > 2
        || (parti.size() == 2 && parti.value(1).size() > 2))
        return std::nullopt;
    return QStringLiteral("%1.%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
}

} // namespace velmo::deadlines
