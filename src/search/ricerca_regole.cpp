/*
 * Turns search criteria and the operator's rights into SQL text, and result rows into display
 * text, without touching the database itself. The main path is istruzioneRicerca: it checks the
 * criteria, joins the tables, adds the conditions and closes with filtroStruttura, which combines
 * the chosen department and office with what filtroLivello allows. The smaller functions supply
 * the lists of departments and offices under the same levels, and the statements for one
 * registration. Row arrays have fields in the first dimension and rows in the second, and column
 * positions must follow the order of the matching SELECT.
 */
#include "search/ricerca_regole.h"

#include "core/istruzioni.h"
#include "platform/variant/vb.h"
#include "registration/ricercaprotocolli.h"

namespace velmo::search {

using core::TestoLetterale;

// The match is exact: ">=" passes, while " >=" with a blank, "<>" and an empty text do not.
bool confrontoAmmesso(const QString& testo)
{
    static const QStringList ammessi = {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"),
                                        QStringLiteral(">="), QStringLiteral("<=")};
    return ammessi.contains(testo);
}

// A level outside 6 to 9 falls back to 6, the narrowest: 8 stays 8, but 5 and 10 both become 6.
int livelloVisibilita(int livello)
{
    return livello >= 6 && livello <= 9 ? livello : 6;
}

// With width 5, "AB" becomes "AB", three blanks, " - " and the description. A code longer than the
// width is not cut here, so the width must cover the longest code for codiceVoce to get it back
// whole.
QString voceCodice(const QString& codice, const QString& descrizione, int larghezza)
{
    return codice.leftJustified(larghezza, QLatin1Char(' ')) + QStringLiteral(" - ") + descrizione;
}

// Reverses voceCode's layout by position, so the width must be the one the entry was built with.
// An entry that starts with five hyphens stands for no choice and gives an empty code.
QString codiceVoce(const QString& voce, int larghezza)
{
    if (voce.isEmpty() || vb::Left(voce, 5) == u"-----")
        return {};
    return vb::Trim(vb::Left(voce, larghezza));
}

// For text placed between the percent signs of a LIKE; values compared with "=" go through
// TestoLetterale instead.
QString testoCercato(const QString& testo)
{
    return core::TestoLikeServer(testo);
}

namespace regoledetail {

// Pads with zeros to at least n digits: "42" with n = 7 gives "0000042". Call numerico first,
// because the conversion needs numeric text.
QString cifre(const QString& testo, int n)
{
    return vb::Format(Variant(vb::CDbl(Variant(vb::Trim(testo)))), QString(n, QLatin1Char('0')));
}

// Trims just as cifre does, so the text that is judged is the text that gets converted.
bool numerico(const QString& testo)
{
    return vb::IsNumeric(Variant(vb::Trim(testo)));
}

// What the operator's level allows with no department chosen (empty for level 9); it
// starts with " and".
QString filtroLivello(int livello, const Ricercatore& chi)
{
    const QString dip = TestoLetterale(chi.dipartimento);
    const QString uff = TestoLetterale(chi.ufficio);
    // The narrower the level, the tighter the condition: 6 gives the operator's own registrations,
    // 7 adds those of the office or addressed to it, 8 works by department. Level 7 has an OR
    // outside its parentheses, so whoever appends this text must wrap it, or the OR would escape
    // the other conditions.
    switch (livelloVisibilita(livello)) {
    case 6:
        return QStringLiteral(" and Tab_Protocollo.Tab_CodiceOpeReg='") + TestoLetterale(chi.codice) + QStringLiteral("'");
    case 7:
        return QStringLiteral(" and (Tab_SedeRicezione='") + dip + QStringLiteral("' AND Tab_UfficioRegistrazione='")
            + uff + QStringLiteral("') ") + QStringLiteral("OR (Tab_Iter_Destinatari.Tab_UfficioDestinatario = '")
            + uff + QStringLiteral("') ") + registration::bloccoCoppie(chi.coppie);
    case 8:
        return QStringLiteral(" AND (Tab_Protocollo.Tab_SedeRicezione='") + dip
            + QStringLiteral("' OR Tab_Uffici.Tab_Dipartimento ='") + dip + QStringLiteral("') ")
            + registration::bloccoCoppie(chi.coppie);
    default:
        return {};
    }
}

} // namespace regoledetail

// An office counts just when a department is chosen too; alone it is ignored and the level
// decides. Both entries are list texts with the code in the first five characters.
QString filtroStruttura(const QString& dipartimento, const QString& ufficio, const Ricercatore& chi)
{
    const QString d = TestoLetterale(codiceVoce(dipartimento, 5));
    const QString o = TestoLetterale(codiceVoce(ufficio, 5));
    const int livello = livelloVisibilita(chi.livello);
    if (!d.isEmpty()) {
        QString f;
        if (!o.isEmpty()) {
            // A registration matches if the department received it or one of its recipient offices
            // belongs to it, and the same either-or then applies to the office.
            f = QStringLiteral(" and ((Tab_Protocollo.Tab_SedeRicezione='") + d
                + QStringLiteral("' OR Tab_Uffici.Tab_Dipartimento ='") + d + QStringLiteral("') ")
                + QStringLiteral(" and (Tab_Protocollo.Tab_UfficioRegistrazione='") + o
                + QStringLiteral("' OR Tab_Iter_Destinatari.Tab_UfficioDestinatario = '") + o + QStringLiteral("'))");
        } else {
            f = QStringLiteral(" and (Tab_Protocollo.Tab_SedeRicezione='") + d
                + QStringLiteral("' OR Tab_Uffici.Tab_Dipartimento ='") + d + QStringLiteral("') ");
        }
        // A chosen department narrows what the level lets the operator see, never widens it.
        const QString portata = regoledetail::filtroLivello(livello, chi);
        // Level 6 gives one plain comparison, which can be appended as it is. Levels 7 and 8 are
        // wrapped because of their ORs: Mid from 5 drops the four characters " and", and a new "
        // and (" takes their place. Level 9 adds nothing.
        if (livello == 6)
            f += portata;
        else if (!portata.isEmpty())
            f += QStringLiteral(" and (") + vb::Mid(portata, 5) + QStringLiteral(")");
        return f;
    }
    // With no department chosen, the level alone sets the limits.
    return regoledetail::filtroLivello(livello, chi);
}

// Returns either a message with the field to focus, or a statement with the message left empty. A
// registration number takes precedence over an emergency number, and either of them sets aside the
// date, text, type and direction criteria. The department and level filter applies in every case.
IstruzioneRicerca istruzioneRicerca(const CriteriFiltro& c, const Ricercatore& chi)
{
    using namespace regoledetail;
    IstruzioneRicerca esito;
    // Fills the result and returns it, so each check can leave the function in one line.
    auto rifiuta = [&](const QString& messaggio, const QString& fuoco) {
        esito.messaggio = messaggio;
        esito.fuoco = fuoco;
        return esito;
    };

    if (const core::RifiutoRicerca r = core::rifiutoRicerca({{QStringLiteral("CodiceMitDest"), QStringLiteral("Mittente/Destinatario"), c.mittDest},
                                                             {QStringLiteral("Oggetto"), QStringLiteral("Oggetto"), c.oggetto}});
        !r.messaggio.isEmpty())
        return rifiuta(r.messaggio, r.fuoco);

    QString numero;
    const bool annoVuoto = vb::Trim(c.anno).isEmpty();
    const bool numeroVuoto = vb::Trim(c.numero).isEmpty();
    // Year and number are useful only as a pair, so one without the other is refused; both empty
    // means no search by number.
    if (annoVuoto != numeroVuoto)
        return rifiuta(messaggi::EntrambiAnnoNumero, QStringLiteral("txtAnno"));
    if (!annoVuoto) {
        if (!numerico(c.anno) || !numerico(c.numero))
            return rifiuta(messaggi::NumericiAnnoNumero, QStringLiteral("txtAnno"));
        // Year and number make one fixed-width key: year 2024 and number 42 give "2024" plus
        // "0000042", that is "20240000042".
        numero = cifre(c.anno, 4) + cifre(c.numero, 7);
    }
    QString emergenza;
    if (!vb::Trim(c.numeroEmergenza).isEmpty()) {
        // The emergency number is padded to seven digits but has no year in front, which is why it
        // is searched later as part of a longer value.
        if (!numerico(c.numeroEmergenza))
            return rifiuta(messaggi::Numerico, QStringLiteral("TxtNumEme"));
        emergenza = cifre(c.numeroEmergenza, 7);
    }
    // The comparison travels into the statement as it stands: only one of the list may,
    // and a date with none cannot be compared.
    if (numero.isEmpty() && emergenza.isEmpty() && c.data && !confrontoAmmesso(c.confronto))
        return rifiuta(messaggi::ConfrontoData, QStringLiteral("cmbOperatori"));

    // Recipients and routing steps are joined in, so one registration can come out several times;
    // distinct folds them, since no selected column comes from those tables. The outer joins keep
    // registrations that have no recipients or steps. Tab_Rubrica is the main correspondent,
    // Tab_Rubrica_1 the ones in the recipients table. The row limit passes through Val, so it
    // reaches the statement as a whole number.
    QString sql = QStringLiteral("SELECT distinct top ") + QString::number(qint64(vb::Val(c.righe)))
        + QStringLiteral("  Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, Tab_Protocollo.Tab_DataProtocollo, ")
        + QStringLiteral("Tab_Protocollo.Tab_Oggetto,Tab_Rubrica.Tab_Denominazione, Tab_Protocollo.Tab_StatoProtocollo, Tab_Protocollo.Tab_SoggPrivacy, Tab_Protocollo.Tab_CodiceOpeReg  ")
        + QStringLiteral("FROM   Tab_ProtocolloDestinatari INNER JOIN ")
        + QStringLiteral("       Tab_Rubrica Tab_Rubrica_1 ON Tab_ProtocolloDestinatari.Tab_Ente = Tab_Rubrica_1.Tab_EnteRubrica AND ")
        + QStringLiteral("       Tab_ProtocolloDestinatari.Tab_MittDest = Tab_Rubrica_1.Tab_Identificativo RIGHT OUTER JOIN ")
        + QStringLiteral("       Tab_Uffici INNER JOIN ")
        + QStringLiteral("       Tab_Iter_Destinatari ON Tab_Uffici.Tab_Ufficio = Tab_Iter_Destinatari.Tab_UfficioDestinatario AND ")
        + QStringLiteral("       Tab_Uffici.Tab_Ente = Tab_Iter_Destinatari.Tab_Ente RIGHT OUTER JOIN ")
        + QStringLiteral("       Tab_Protocollo INNER JOIN ")
        + QStringLiteral("       Tab_Rubrica ON Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo AND Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica ON ")
        + QStringLiteral("       Tab_Iter_Destinatari.Tab_NumeroProtocollo = Tab_Protocollo.Tab_NumeroProtocollo AND Tab_Iter_Destinatari.Tab_Ente = Tab_Protocollo.Tab_Ente ON ")
        + QStringLiteral("       Tab_ProtocolloDestinatari.Tab_Ente = Tab_Protocollo.Tab_Ente AND ")
        + QStringLiteral("       Tab_ProtocolloDestinatari.Tab_NumeroProtocollo = Tab_Protocollo.Tab_NumeroProtocollo ")
        + QStringLiteral("WHERE Tab_Protocollo.Tab_Ente='") + TestoLetterale(chi.ente) + QStringLiteral("'  ");

    // The padded key is compared for equality, so at most the one registration with that number in
    // the entity can match.
    if (!numero.isEmpty()) {
        sql += QStringLiteral(" and (Tab_protocollo.Tab_numeroProtocollo='") + numero + QStringLiteral("') ");
    } else if (!emergenza.isEmpty()) {
        // The percent signs on both sides find the seven digits anywhere in the stored value.
        sql += QStringLiteral(" and (tab_protocollo.Tab_ProtocolloTemporaneo like '%") + emergenza
            + QStringLiteral("%') ");
    } else {
        // The date is written month first: 5 March 2024 becomes '03/05/2024'. The operator was
        // checked above for exactly this branch.
        if (c.data)
            sql += QStringLiteral(" and Tab_Protocollo.Tab_DataProtocollo ") + c.confronto + QStringLiteral("'")
                + c.data->toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("'");
        const QString mittDest = vb::Trim(c.mittDest);
        if (!mittDest.isEmpty()) {
            const QString v = testoCercato(mittDest);
            // Looks in both correspondent tables, so a name is found whether it is the main one or
            // a further recipient. The parentheses keep the OR from loosening the other
            // conditions.
            sql += QStringLiteral(" AND (Tab_Rubrica.Tab_denominazione like '%") + v + QStringLiteral("%'")
                + QStringLiteral(" OR Tab_Rubrica_1.Tab_denominazione like '%") + v + QStringLiteral("%')");
        }
        // Type codes take the first three characters of the entry, against five for departments
        // and offices.
        if (!c.tipoDocumento.isEmpty() && vb::Left(c.tipoDocumento, 5) != u"-----")
            sql += QStringLiteral(" and Tab_protocollo.Tab_Tipologia='") + TestoLetterale(codiceVoce(c.tipoDocumento, 3))
                + QStringLiteral("'");
        const QString oggetto = vb::Trim(c.oggetto);
        if (!oggetto.isEmpty())
            sql += QStringLiteral(" and Tab_protocollo.Tab_oggetto like '%") + testoCercato(oggetto)
                + QStringLiteral("%'");
        // Both boxes ticked or both clear means either direction, so no condition is needed. With
        // just entrata ticked the type must be E, with just uscita U.
        if (c.entrata != c.uscita)
            sql += c.entrata ? QStringLiteral(" and tab_protocollo.Tab_TipoProtocollo='E'")
                             : QStringLiteral(" and tab_protocollo.Tab_TipoProtocollo='U'");
    }

    const QString f = filtroStruttura(c.dipartimento, c.ufficio, chi);
    const QString ordine = QStringLiteral(" ORDER BY tab_protocollo.Tab_NumeroProtocollo DESC");
    // The filter arrives with its own " and", which is dropped so that the rest can go inside
    // parentheses: " and X" becomes " AND ( X)". Without them, an OR in the level filter would
    // also bring in rows that fail the entity and the other criteria.
    if (f.isEmpty())
        sql += ordine;
    else if (vb::Trim(vb::Left(f, 4)).toUpper() == u"AND")
        sql += QStringLiteral(" AND (") + vb::Mid(f, 5) + QStringLiteral(")") + ordine;
    else
        sql += QStringLiteral(" AND (") + f + QStringLiteral(")") + ordine;
    esito.istruzione = sql;
    return esito;
}

// Field positions follow the SELECT of istruzioneRicerca: 5 is the state, 6 the privacy mark, 7
// the operator. A state other than "A" is shown as cancelled.
VoceRisultato voceRisultato(const Variant& righe, int riga, const QString& abilPrivacy)
{
    const int c0 = righe.lbound(1);
    auto campo = [&](int i) { return righe.at(c0 + i, riga).text(); };
    VoceRisultato v{campo(0), campo(1), campo(2), campo(3), campo(4),
                    campo(5) == u"A" ? QStringLiteral("Attivo") : QStringLiteral("Cancellato"), campo(7)};
    // Subject and correspondent are masked when the operator's permission is "N" and the row is
    // marked "S". Number, date and state stay readable, so the row can still be recognised.
    if (abilPrivacy == u"N" && campo(6) == u"S") {
        v.oggetto = AsterischiElenco;
        v.corrispondente = AsterischiElenco;
    }
    return v;
}

QString istruzioneTipiDocumento()
{
    return QStringLiteral("SELECT Tab_Codice,Tab_Descrizione FROM Tab_TipoDocumento ORDER BY Tab_Descrizione");
}

// Level 9 gets the departments of the whole entity; the others get their own plus those in the
// operator's pairs.
QString istruzioneDipartimenti(const Ricercatore& chi)
{
    QString sql = QStringLiteral("SELECT Dipa_CodDipartimento, Dipa_Denominazione From Tab_Dipartimenti ");
    const QString ente = TestoLetterale(chi.ente);
    if (livelloVisibilita(chi.livello) == 9)
        return sql + QStringLiteral("WHERE Dipa_CodiceEnte='") + ente + QStringLiteral("' Order by Dipa_Denominazione");
    // This opens a parenthesis that the final return closes. It keeps the ORs added in the loop
    // within the entity.
    sql += QStringLiteral("WHERE Dipa_CodiceEnte='") + ente + QStringLiteral("' ")
        + QStringLiteral(" AND (Dipa_CodDipartimento='") + TestoLetterale(chi.dipartimento) + QStringLiteral("' ");
    const Variant& p = chi.coppie;
    // With no pairs, or a value that is not a two-dimensional array, the list is just the
    // operator's own department.
    if (p.isArray() && p.dimensions() == 2) {
        for (int i = p.lbound(2); i <= p.ubound(2); ++i)
            sql += QStringLiteral(" OR Dipa_CodDipartimento='") + TestoLetterale(p.at(p.lbound(1), i).text())
                + QStringLiteral("' ");
    }
    return sql + QStringLiteral(") Order by Dipa_Denominazione");
}

namespace regoledetail {

// Ends with a blank and without an ORDER BY, so callers can add conditions directly.
QString testaUffici(const QString& ente, const QString& dipartimento)
{
    return QStringLiteral("SELECT tab_Ufficio,Tab_descrizione FROM Tab_Uffici WHERE tab_ente='") + TestoLetterale(ente)
        + QStringLiteral("' and Tab_Dipartimento='") + TestoLetterale(dipartimento) + QStringLiteral("' ");
}

} // namespace regoledetail

// For the operator's own department. Level 9 returns no statement at all, which callers must test
// for; level 8 gets the whole department, 6 and 7 just the operator's office.
std::optional<QString> istruzioneUffici(const Ricercatore& chi)
{
    const QString testa = regoledetail::testaUffici(chi.ente, chi.dipartimento);
    switch (livelloVisibilita(chi.livello)) {
    case 9:
        return std::nullopt;
    case 8:
        return testa + QStringLiteral("Order by tab_descrizione");
    default:
        return testa + QStringLiteral("AND tab_Ufficio='") + TestoLetterale(chi.ufficio) + QStringLiteral("' ")
            + QStringLiteral("Order by tab_descrizione");
    }
}

// For a department picked from the list, where pairs can open offices outside the operator's own
// department. Pairs hold the department in the first field and the office in the second.
QString istruzioneUfficiDipartimento(const QString& dipartimento, const Ricercatore& chi)
{
    QString sql = regoledetail::testaUffici(chi.ente, dipartimento);
    const Variant& p = chi.coppie;
    const bool coppie = p.isArray() && p.dimensions() == 2;
    auto ufficioCoppia = [&](int i) { return TestoLetterale(p.at(p.lbound(1) + 1, i).text()); };
    auto dipCoppia = [&](int i) { return p.at(p.lbound(1), i).text(); };
    switch (livelloVisibilita(chi.livello)) {
    case 6:
        return sql + QStringLiteral(" AND tab_Ufficio='") + TestoLetterale(chi.ufficio) + QStringLiteral("' ");
    case 7: {
        QString x;
        if (dipartimento == chi.dipartimento)
            x = QStringLiteral(" AND (tab_Ufficio='") + TestoLetterale(chi.ufficio) + QStringLiteral("' ");
        if (coppie) {
            for (int i = p.lbound(2); i <= p.ubound(2); ++i) {
                if (dipCoppia(i) != dipartimento)
                    continue;
                // The first office found opens the parenthesis and later ones join with OR. In the
                // own department with office U1 and one pair for U2, the result is an AND with U1
                // or U2 in one group.
                x += (x.startsWith(QLatin1String(" AND")) ? QStringLiteral(" OR tab_Ufficio='")
                                                           : QStringLiteral(" AND (tab_Ufficio='"))
                    + ufficioCoppia(i) + QStringLiteral("' ");
            }
        }
        if (!x.isEmpty())
            sql += x + QStringLiteral(") Order by tab_descrizione");
        return sql;
    }
    case 8: {
        // The operator's own department is listed in full, and with no pairs there is nothing to
        // narrow by.
        if (dipartimento == chi.dipartimento || !coppie)
            return sql;
        // Starting with the operator's office means the group is already open, so the paired
        // offices can simply be added with OR.
        QString x = QStringLiteral(" AND (tab_Ufficio='") + TestoLetterale(chi.ufficio) + QStringLiteral("' ");
        for (int i = p.lbound(2); i <= p.ubound(2); ++i)
            if (dipCoppia(i) == dipartimento)
                x += QStringLiteral(" OR tab_Ufficio='") + ufficioCoppia(i) + QStringLiteral("' ");
        return sql + x + QStringLiteral(") Order by tab_descrizione");
    }
    default:
        return sql;
    }
}

// The joins on correspondent, type, department, office and municipality are inner, so a
// registration lacking one of them gives no row. The office component is joined with a left outer
// join because it may be absent. Readers depend on the column order.
QString istruzioneDettaglio(const QString& ente, const QString& numero)
{
    return QStringLiteral("SELECT Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_StatoProtocollo, ")
        + QStringLiteral("Tab_Protocollo.Tab_DataRicezione, Tab_Protocollo.Tab_OraRicezione, Tab_Protocollo.Tab_SoggPrivacy, Tab_Protocollo.Tab_ProtocolloTemporaneo, ")
        + QStringLiteral("Tab_Protocollo.Tab_RegistroTemporaneo, [Tab_Denominazione]+ ' - ' +[tab_rubrica].[Tab_domicilio]+ ', ' +[tab_NumeroCivico]+ ' - ' +[Com_comune] ")
        + QStringLiteral("AS MittDest, Tab_Protocollo.Tab_ProtDocArrivo, Tab_Protocollo.Tab_DataProtDocArrivo, Tab_TipoDocumento.Tab_Descrizione, Tab_Protocollo.Tab_Oggetto, ")
        + QStringLiteral("Tab_Dipartimenti.Dipa_Denominazione, Tab_Uffici.Tab_Descrizione, Tab_UfficiComponenti.Tab_Componente, Tab_Protocollo.Tab_Annotazioni, ")
        + QStringLiteral("Tab_Protocollo.Tab_Intestatario ")
        + QStringLiteral("FROM Tab_Protocollo INNER JOIN ")
        + QStringLiteral("Tab_Rubrica ON Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica AND Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo INNER JOIN ")
        + QStringLiteral("Tab_TipoDocumento ON Tab_Protocollo.Tab_Tipologia = Tab_TipoDocumento.Tab_Codice INNER JOIN ")
        + QStringLiteral("Tab_Dipartimenti ON Tab_Protocollo.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte AND Tab_Protocollo.Tab_SedeRicezione = Tab_Dipartimenti.Dipa_CodDipartimento INNER JOIN ")
        + QStringLiteral("Tab_Uffici ON Tab_Protocollo.Tab_Ente = Tab_Uffici.Tab_Ente AND Tab_Protocollo.Tab_SedeRicezione = Tab_Uffici.Tab_Dipartimento AND Tab_Protocollo.Tab_UfficioRegistrazione = Tab_Uffici.Tab_Ufficio LEFT OUTER JOIN ")
        + QStringLiteral("Tab_UfficiComponenti ON Tab_Protocollo.Tab_Ente = Tab_UfficiComponenti.Tab_Ente AND Tab_Protocollo.Tab_SedeRicezione = Tab_UfficiComponenti.Tab_Dipartimento AND ")
        + QStringLiteral("Tab_Protocollo.Tab_UfficioRegistrazione = Tab_UfficiComponenti.Tab_Ufficio AND Tab_Protocollo.Tab_ComponenteUfficio = Tab_UfficiComponenti.Tab_Progressivo INNER JOIN ")
        + QStringLiteral("Tab_Comuni ON Tab_Rubrica.Tab_ComuneUbicazione = Tab_Comuni.Com_Codcom ")
        + QStringLiteral("WHERE Tab_protocollo.Tab_Ente='") + TestoLetterale(ente)
        + QStringLiteral("' and Tab_protocollo.Tab_NumeroProtocollo='") + TestoLetterale(numero) + QStringLiteral("'");
}

// The inner join needs a matching cancellation reason, so a registration without one gives no row.
QString istruzioneCancellazione(const QString& ente, const QString& numero)
{
    return QStringLiteral("SELECT Tab_DataCancellazione,Tab_CodiceOpeCanc,Tab_Motivo_Cancella.Tab_Descrizione,")
        + QStringLiteral("Tab_NoteCancellazione FROM Tab_Motivo_Cancella INNER JOIN Tab_Protocollo ON ")
        + QStringLiteral("Tab_Motivo_Cancella.Tab_Codice = Tab_Protocollo.Tab_MotivoCancellazione ")
        + QStringLiteral("WHERE Tab_Protocollo.Tab_Ente='") + TestoLetterale(ente) + QStringLiteral("' AND ")
        + QStringLiteral("Tab_Protocollo.Tab_NumeroProtocollo='") + TestoLetterale(numero) + QStringLiteral("'");
}

// Tab_principale='N' leaves out the main correspondent, which istruzioneDettaglio already reads.
QString istruzioneAltriDestinatari(const QString& ente, const QString& numero)
{
    return QStringLiteral("SELECT Tab_Denominazione,Tab_Domicilio,Tab_NumeroCivico,Com_COMUNE ")
        + QStringLiteral("FROM (Tab_ProtocolloDestinatari INNER JOIN Tab_Rubrica ON Tab_MittDest = ")
        + QStringLiteral("Tab_Identificativo) INNER JOIN Tab_Comuni ON Tab_ComuneUbicazione = Com_Codcom ")
        + QStringLiteral("WHERE Tab_principale='N' AND Tab_Ente='") + TestoLetterale(ente) + QStringLiteral("' AND ")
        + QStringLiteral("Tab_NumeroProtocollo='") + TestoLetterale(numero) + QStringLiteral("'");
}

// Expects the four columns of istruzioneAltriDestinatari in their order, and gives a line such as
// "Biblioteca - Via Roma, 12 - Milano". Empty fields leave their separators in place.
QString rigaDestinatario(const Variant& righe, int riga)
{
    const int c0 = righe.lbound(1);
    auto campo = [&](int i) { return righe.at(c0 + i, riga).text(); };
    return campo(0) + QStringLiteral(" - ") + campo(1) + QStringLiteral(", ") + campo(2) + QStringLiteral(" - ")
        + campo(3);
}

namespace regoledetail {

// A number as the statement writes it: a blank in place of the plus sign.
QString numeroConSegno(double n)
{
    // The fraction is cut off: 5.9 gives " 5", 0 gives " 0" and -5 gives "-5".
    const qint64 intero = qint64(n);
    return intero < 0 ? QString::number(intero) : QLatin1Char(' ') + QString::number(intero);
}

} // namespace regoledetail

QString istruzioneAltriDocumenti(const QString& ente, const QString& identificativo)
{
    using regoledetail::numeroConSegno;
    // The identifier is written as a number, without quotes, so it goes through Val instead of
    // TestoLetterale; text with no leading number becomes 0.
    return QStringLiteral("SELECT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,")
        + QStringLiteral("Tab_DataRicezione,Tab_Oggetto,tab_soggPrivacy FROM Tab_Protocollo WHERE Tab_Ente='")
        + TestoLetterale(ente) + QStringLiteral("' and Tab_Intestatario =")
        + numeroConSegno(vb::Val(identificativo)) + QStringLiteral(" ORDER BY Tab_DataProtocollo DESC");
}

// Cuts by position into parts of 4, 1, 4 and 3 characters: "ABCDEFGHIJKL" becomes
// "ABCD/E/FGHI/JKL". A shorter text leaves the missing parts empty but keeps the three slashes.
QString registroEmergenza(const QString& r)
{
    return vb::Mid(r, 1, 4) + u'/' + vb::Mid(r, 5, 1) + u'/' + vb::Mid(r, 6, 4) + u'/' + vb::Mid(r, 10, 3);
}

} // namespace velmo::search
