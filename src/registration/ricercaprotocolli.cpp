/*
 * Turns the search criteria and the operator's visibility into the text of one SELECT, and runs
 * nothing itself. costruisciRicerca checks the criteria first, and a refusal returns at once with
 * a message and a control name while the statement stays empty. It then pads the numbers and adds
 * one condition per criterion given. The visibility conditions come last, where gruppoCoppie
 * closes the parenthesis that levels 7 and 8 open. Typed text passes through apici for an equality
 * and through contenuto inside a like pattern.
 */
#include "registration/ricercaprotocolli.h"

#include "registration/testisql.h"

#include "core/istruzioni.h"

#include "platform/variant/vb.h"

namespace velmo::registration {

namespace ricerca_impl {

// The result goes between # signs, where the date is read month first: 5 March 2024 must be
// 03/05/2024, since 05/03/2024 would select 3 May.
QString formatoData(const QDate& d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// A typed number padded with zeros to `cifre` digits; a text that is no number stays as
// typed (it still travels inside a quoted literal).
QString riempito(const QString& testo, int cifre)
{
    // The blank test keeps an empty text away from CDbl. The zeros of the mask are a minimum
    // width: 45 with seven digits gives 0000045, while a longer number is not cut.
    const Variant v(testo);
    if (!vb::IsNumeric(v) || vb::Trim(testo).isEmpty())
        return testo;
    return vb::Format(Variant(vb::CDbl(v)), QString(cifre, QLatin1Char('0')));
}

// The text starts with the five characters " OR (" and leaves that parenthesis open. Both callers
// rely on this: a length of exactly 5 means no pairs, and each adds its own closing. Changing the
// prefix means changing their test too.
QString coppie(const Variant& righe)
{
    QString testo = QStringLiteral(" OR (");
    if (!righe.isArray() || righe.dimensions() != 2)
        return testo;
    bool prima = true;
    // Pairs run along the second dimension, with the department in the first element and the
    // office in the next. An empty range leaves the bare prefix.
    for (int j = righe.lbound(2); j <= righe.ubound(2); ++j) {
        testo += (prima ? QStringLiteral("(") : QStringLiteral(" OR ("))
                 + QStringLiteral("Tab_SedeRicezione='") + apici(righe.at(righe.lbound(1), j).text())
                 + QStringLiteral("' AND Tab_UfficioRegistrazione='")
                 + apici(righe.at(righe.lbound(1) + 1, j).text()) + QStringLiteral("') ");
        prima = false;
    }
    return testo;
}

} // namespace ricerca_impl

// With pairs, one parenthesis closes the list and the other closes the condition the caller opened
// before its own office or department. Without pairs the " OR (" is dropped, but the caller's
// parenthesis still has to be closed.
QString gruppoCoppie(const Variant& coppie)
{
    const QString testo = ricerca_impl::coppie(coppie);
    return testo.size() > 5 ? testo + QStringLiteral(")) ") : QStringLiteral(") ");
}

// Here the list's own parenthesis is the one to close. Since AND binds tighter than OR, the caller
// must group this alternative with the condition it extends.
QString bloccoCoppie(const Variant& coppie)
{
    const QString testo = ricerca_impl::coppie(coppie);
    return testo.size() > 5 ? testo + QStringLiteral(") ") : QString();
}

IstruzioneRicerca costruisciRicerca(const CriteriRicerca& c, const VisibilitaRicerca& chi, int limite)
{
    using namespace ricerca_impl;
    IstruzioneRicerca esito;
    // The five free texts are checked together before they enter the statement. Each entry carries
    // the control to focus, a label and the text as typed.
    if (const core::RifiutoRicerca r = core::rifiutoRicerca({{QStringLiteral("TxtOggetto"), QStringLiteral("Oggetto"), c.oggetto},
                                                             {QStringLiteral("R_MitDest"), QStringLiteral("Mittente/Destinatario"), c.mittDest},
                                                             {QStringLiteral("TxtProtM"), QStringLiteral("Riferimento Mittente"), c.protMittente},
                                                             {QStringLiteral("TxtTipo"), QStringLiteral("Registro"), c.registroTipo},
                                                             {QStringLiteral("TXTIDReg"), QStringLiteral("Registro"), c.registroId}});
        !r.messaggio.isEmpty()) {
        esito.messaggio = r.messaggio;
        esito.fuoco = r.fuoco;
        return esito;
    }

    QString numero;
    // A number needs a numeric year beside it, as the stored key joins the two: 2024 and 123
    // become 20240000123. A year without a number is ignored, because numero then stays empty.
    if (!vb::Trim(c.numero).isEmpty()) {
        if (!vb::IsNumeric(Variant(c.anno)) || vb::Trim(c.anno).isEmpty() || !vb::IsNumeric(Variant(c.numero))) {
            esito.messaggio = QStringLiteral(
                "specificare valori numerici per i campi relativi all'anno ed al numero di protocollo");
            esito.fuoco = QStringLiteral("TxtAProto");
            return esito;
        }
        numero = riempito(c.anno, 4) + riempito(c.numero, 7);
    }

    // The register reference is all or nothing: one to three filled parts are refused, none means
    // no condition. Year 2024, type A, id 1 and number 5 give 2024A1005.
    QString registro;
    const QString parti[] = {vb::Trim(c.registroAnno), vb::Trim(c.registroTipo), vb::Trim(c.registroId),
                             vb::Trim(c.registroNumero)};
    int piene = 0;
    for (const QString& p : parti)
        piene += p.isEmpty() ? 0 : 1;
    if (piene > 0) {
        if (piene < 4) {
            esito.messaggio = QStringLiteral("inserire tutti i dati relativi all'anno ed al numero di protocollo");
            esito.fuoco = QStringLiteral("TxtAProto");
            return esito;
        }
        registro = parti[0] + parti[1] + parti[2] + riempito(c.registroNumero, 3);
    }

    const QString emergenza = vb::Trim(c.numeroEmergenza);
    if (!emergenza.isEmpty() && !vb::IsNumeric(Variant(emergenza))) {
        esito.messaggio = QStringLiteral("inserire un valore numerico");
        esito.fuoco = QStringLiteral("TxtNProt");
        return esito;
    }

    // The inner join in the FROM part also filters: a registration whose main correspondent has no
    // row in Tab_Rubrica under the same area is not returned.
    QString sql = QStringLiteral(
        "SELECT distinct top %1 tab_protocollo.Tab_TipoProtocollo,tab_protocollo.Tab_NumeroProtocollo,"
        "Tab_DataProtocollo,Tab_Oggetto,Tab_Rubrica_1.Tab_Denominazione,tab_statoprotocollo ")
                      .arg(limite + 1);
    // The further recipients are reached through a subquery rather than an outer join of
    // the register with every recipient: the same registrations, and each criterion
    // keeps an index of its own to start from.
    sql += QStringLiteral(
        "FROM Tab_Rubrica Tab_Rubrica_1 INNER JOIN Tab_Protocollo ON Tab_Rubrica_1.Tab_EnteRubrica = Tab_Protocollo.Tab_Ente AND "
        "Tab_Rubrica_1.Tab_Identificativo = Tab_Protocollo.Tab_Intestatario ");

    const QString ente = apici(chi.ente);
    const QString mittDest = vb::Trim(c.mittDest);
    const QString oggetto = vb::Trim(c.oggetto);
    const QString protM = vb::Trim(c.protMittente);
    const QString chiusura = gruppoCoppie(chi.coppie);

    // Every state branch writes WHERE and the area condition, so the pieces after it can all begin
    // with " and ". A new branch must do the same.
    const QString condizione = [&] {
        QString w;
        switch (c.stato) {
        case CriteriRicerca::Stato::Attivi:
            // A comparison with a null is not true in SQL, so this also leaves out registrations
            // that have no state.
            w = QStringLiteral("WHERE (Tab_Protocollo.Tab_statoprotocollo<>'C') and tab_protocollo.Tab_Ente='")
                + ente + QStringLiteral("'");
            break;
        case CriteriRicerca::Stato::Privacy:
            w = QStringLiteral("WHERE tab_protocollo.Tab_Ente='") + ente
                + QStringLiteral("' and tab_protocollo.Tab_SoggPrivacy='S'");
            break;
        case CriteriRicerca::Stato::Tutti:
            w = QStringLiteral("WHERE tab_protocollo.Tab_Ente='") + ente + QStringLiteral("'");
            break;
        }
        // The name of the main correspondent or of any correspondent the registration is
        // sent to. Numbers are unique within an area whatever the type, so the number
        // alone names the registration of a recipient row.
        if (!mittDest.isEmpty()) {
            // The same pattern serves both subqueries. The parenthesis around their OR keeps them
            // one condition, otherwise the following ands would bind to the second subquery alone.
            const QString nome = contenuto(mittDest);
            w += QStringLiteral(" and (tab_protocollo.Tab_Intestatario IN (SELECT Tab_Identificativo FROM Tab_Rubrica "
                                "WHERE Tab_EnteRubrica='")
                 + ente + QStringLiteral("' and Tab_Denominazione like '*") + nome
                 + QStringLiteral("*') OR tab_protocollo.Tab_NumeroProtocollo IN (SELECT "
                                  "Tab_ProtocolloDestinatari.Tab_NumeroProtocollo FROM Tab_ProtocolloDestinatari "
                                  "INNER JOIN Tab_Rubrica ON Tab_Rubrica.Tab_Identificativo = "
                                  "Tab_ProtocolloDestinatari.Tab_MittDest AND Tab_Rubrica.Tab_EnteRubrica = "
                                  "Tab_ProtocolloDestinatari.Tab_Ente WHERE Tab_ProtocolloDestinatari.Tab_Ente='")
                 + ente + QStringLiteral("' and Tab_Rubrica.Tab_Denominazione like '*") + nome
                 + QStringLiteral("*'))");
        }
        // The code is taken from the first three characters of the entry and trimmed, so "12 -
        // Lettera" gives 12.
        if (!c.tipoDocumento.isEmpty())
            w += QStringLiteral(" and Tab_Tipologia='") + apici(vb::Trim(vb::Left(c.tipoDocumento, 3))) + QStringLiteral("'");
        if (!vb::Trim(numero).isEmpty())
            w += QStringLiteral(" and tab_protocollo.Tab_numeroProtocollo='") + apici(numero) + QStringLiteral("'");
        if (!oggetto.isEmpty())
            w += QStringLiteral(" and Tab_oggetto like '*") + contenuto(oggetto) + QStringLiteral("*'");
        if (!protM.isEmpty())
            w += QStringLiteral(" and Tab_protDocArrivo like '*") + contenuto(protM) + QStringLiteral("*'");
        if (c.dataProtMittente)
            w += QStringLiteral(" and Tab_DataprotDocArrivo=#") + formatoData(*c.dataProtMittente) + QStringLiteral("#");
        // The number is padded before the wildcard is added: 45 looks for values that begin with
        // 0000045, not for those that begin with 45.
        if (!emergenza.isEmpty())
            w += QStringLiteral(" and tab_protocollo.Tab_ProtocolloTemporaneo like '")
                 + contenuto(riempito(emergenza, 7)) + QStringLiteral("*'");
        if (!registro.isEmpty())
            w += QStringLiteral(" and tab_protocollo.Tab_RegistroTemporaneo='") + apici(registro) + QStringLiteral("'");
        // A full number already names one registration in the area, so the dates and the direction
        // are left out. The other criteria still apply.
        if (vb::Trim(numero).isEmpty()) {
            if (c.dataInizio)
                w += QStringLiteral(" and Tab_DataProtocollo>=#") + formatoData(*c.dataInizio) + QStringLiteral("#");
            if (c.dataFine)
                w += QStringLiteral(" and Tab_DataProtocollo<=#") + formatoData(*c.dataFine) + QStringLiteral("#");
            // Both boxes ticked and both unticked mean the same thing, either direction, so no
            // condition is added.
            if (c.entrata != c.uscita)
                w += c.entrata ? QStringLiteral(" and tab_protocollo.Tab_TipoProtocollo='E'")
                               : QStringLiteral(" and tab_protocollo.Tab_TipoProtocollo='U'");
        }
        // Level 7 sees its own office and level 8 its own department, both widened by the enabled
        // pairs; level 9 has no limit. With office 02 and no pairs, level 7 adds " and
        // (Tab_UfficioRegistrazione='02') ".
        switch (chi.livello) {
        case 7:
            w += QStringLiteral(" and (Tab_UfficioRegistrazione='") + apici(chi.ufficio) + QStringLiteral("'")
                 + chiusura;
            break;
        case 8:
            w += QStringLiteral(" and (Tab_SedeRicezione='") + apici(chi.dipartimento) + QStringLiteral("' ")
                 + chiusura;
            break;
        case 9:
            break;
        // Any other level, the initial 0 included, gets the narrowest view: the registrations this
        // operator entered.
        default:
            w += QStringLiteral(" and Tab_CodiceOpeReg='") + apici(chi.codice) + QStringLiteral("'");
            break;
        }
        // Without the privacy right, the operator still sees the private registrations he entered.
        // Combined with the Privacy state, those are the ones that remain.
        if (chi.abilPrivacy == QLatin1String("N"))
            w += QStringLiteral(" and (Tab_SoggPrivacy='N' OR (Tab_SoggPrivacy='S' and Tab_CodiceOpeReg='")
                 + apici(chi.codice) + QStringLiteral("'))");
        return w;
    }();

    // The top limit applies after this order, so a cut result keeps the highest numbers.
    esito.istruzione = sql + condizione + QStringLiteral(" ORDER BY tab_protocollo.Tab_NumeroProtocollo DESC");
    return esito;
}

} // namespace velmo::registration
