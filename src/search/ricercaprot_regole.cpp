/*
 * Builds the Jet SQL text for finding registrations to link acts to, and turns result rows into
 * list entries; nothing here runs a query. Criteria and operator come in as plain structs, so the
 * functions share no state and can be called in any order. Typed text enters a quoted literal only
 * through TestoLetterale or registration::contenuto, while numbers go in unquoted after
 * numeroIniziale has reduced them to digits. The select list of istruzioneRicercaAtti and the
 * field positions read by voceAtti form one contract and must change together.
 */
#include "search/ricercaprot_regole.h"

#include "core/istruzioni.h"
#include "platform/variant/vb.h"
#include "registration/testisql.h"
#include "search/ricerca_regole.h"

namespace velmo::search {

using core::TestoLetterale;

// Reads digits up to the first other character, so "12 - Rossi" gives 12. A sign is not accepted:
// "-5" gives 0, the same result as text without a number.
qint64 numeroIniziale(const QString& testo)
{
    qint64 n = 0;
    int i = 0;
    while (i < testo.size() && testo.at(i) == QLatin1Char(' '))
        ++i;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // value; the limit of 128 keeps only 0 to 9.
    for (; i < testo.size() && testo.at(i).isDigit() && testo.at(i).unicode() < 128; ++i) {
        // Stops while n * 10 + 9 still fits in 64 bits. An overlong number therefore yields its
        // leading digits instead of overflowing.
        if (n > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;
        n = n * 10 + (testo.at(i).unicode() - '0');
    }
    return n;
}

namespace attidetail {

// The comparison as it stands before the date: one of the list, "=" for anything else.
QString confronto(const QString& testo)
{
    // The comparison is placed in the statement unquoted, so only the listed operators may pass
    // through.
    return confrontoAmmesso(testo) ? testo : QStringLiteral("=");
}

// Jet reads a date between # signs month first, whatever the regional settings: 5 March 2024 must
// become #03/05/2024#.
QString dataJet(const QDate& d)
{
    return QLatin1Char('#') + d.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('#');
}

} // namespace attidetail

// Starts from the operator's ente and direction, appends one " and ..." condition per filled
// criterion, then the visibility condition of the level. The LEFT JOIN keeps registrations without
// linked acts, and Distinct folds the several rows of one with many links into a single row.
QString istruzioneRicercaAtti(const CriteriAtti& c, const OperatoreAtti& chi)
{
    using namespace attidetail;
    QString sql = QStringLiteral("SELECT Distinct top 500 Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, ")
        + QStringLiteral("Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_DataRicezione, Tab_Protocollo.Tab_Oggetto, ")
        + QStringLiteral("' ', Tab_Protocollo.Tab_StatoProtocollo,Tab_DocumentiCollegati.Tab_NumeroProtocollo,Tab_soggPrivacy ")
        + QStringLiteral("FROM Tab_Protocollo LEFT JOIN Tab_DocumentiCollegati ON ")
        + QStringLiteral("(Tab_Protocollo.Tab_NumeroProtocollo = Tab_DocumentiCollegati.Tab_NumeroProtocollo) AND ")
        + QStringLiteral("(Tab_Protocollo.Tab_TipoProtocollo = Tab_DocumentiCollegati.Tab_TipoProtocollo) AND ")
        + QStringLiteral("(Tab_Protocollo.Tab_Ente = Tab_DocumentiCollegati.Tab_Ente) ")
        + QStringLiteral("WHERE Tab_Protocollo.Tab_Ente='") + TestoLetterale(chi.ente) + QStringLiteral("'  ");
    sql += QStringLiteral(" and Tab_Protocollo.Tab_TipoProtocollo='") + (c.entrata ? u'E' : u'U') + QLatin1Char('\'');
    if (c.dataProtocollo)
        sql += QStringLiteral(" and Tab_Protocollo.Tab_DataProtocollo ") + confronto(c.confrontoProtocollo)
            + dataJet(*c.dataProtocollo);
    if (c.dataRicezione)
        sql += QStringLiteral(" and Tab_Protocollo.Tab_DataRicezione ") + confronto(c.confrontoRicezione)
            + dataJet(*c.dataRicezione);
    // Zero means no criterion here, so text that begins with no number leaves the correspondent
    // unrestricted.
    if (const qint64 n = numeroIniziale(c.corrispondente); n != 0)
        sql += QStringLiteral(" and Tab_Protocollo.Tab_Intestatario=") + QString::number(n);
    if (!c.tipoDocumento.isEmpty())
        sql += QStringLiteral(" and Tab_Protocollo.Tab_Tipologia='") + TestoLetterale(c.tipoDocumento)
            + QLatin1Char('\'');
    // The component stands for its operator: the registrations that operator made.
    if (!c.componente.isEmpty()) {
        // The progressive number counts only within an ente and office, so the subquery needs both
        // to find the user id. Unlike the correspondent, a component without a leading number is
        // still searched, as 0.
        sql += QStringLiteral(" and Tab_Protocollo.Tab_CodiceOpeReg IN (SELECT Tab_IdUser FROM Tab_UfficiComponenti WHERE "
                              "Tab_UfficiComponenti.Tab_Ente='")
            + TestoLetterale(chi.ente) + QStringLiteral("' and Tab_UfficiComponenti.Tab_Ufficio='")
            + TestoLetterale(vb::Trim(c.ufficio)) + QStringLiteral("' and Tab_UfficiComponenti.Tab_Progressivo=")
            + QString::number(numeroIniziale(c.componente)) + QLatin1Char(')');
    }
    // An asterisk on both sides finds the text anywhere in the subject; the code field reads put
    // one only at the end, matching beginnings.
    if (!c.oggetto.isEmpty())
        sql += QStringLiteral(" and Tab_Protocollo.Tab_Oggetto Like '*") + registration::contenuto(c.oggetto)
            + QStringLiteral("*'");

    const QString d = TestoLetterale(chi.dipartimento);
    const QString u = TestoLetterale(chi.ufficio);
    const QString op = TestoLetterale(chi.codice);
    // Stays empty when no office is chosen, so the switch can append it unconditionally.
    const QString ufficioScelto = c.ufficio.isEmpty()
        ? QString()
        : QStringLiteral(" and Tab_Protocollo.Tab_UfficioRegistrazione='") + TestoLetterale(c.ufficio)
            + QLatin1Char('\'');
    // The parentheses are essential: AND binds tighter than OR, so without them the operator's own
    // registrations would bypass all the other criteria.
    const QString proprioDipartimento = QStringLiteral(" and (Tab_Protocollo.Tab_SedeRicezione='") + d
        + QStringLiteral("' OR Tab_Protocollo.Tab_CodiceOpeReg='") + op + QStringLiteral("') ");
    const QString proprioUfficio = QStringLiteral(" and (Tab_Protocollo.Tab_UfficioRegistrazione='") + u
        + QStringLiteral("' OR Tab_Protocollo.Tab_CodiceOpeReg='") + op + QStringLiteral("') ");
    // Level 9 is bound only by the chosen department and office, level 8 by its own department
    // plus the chosen office, level 7 by its own department and office. Any other value, even
    // above 9, falls to the narrowest case, where only the operator's own registrations remain.
    switch (chi.livello) {
    case 9:
        if (!c.dipartimento.isEmpty())
            sql += QStringLiteral(" and Tab_Protocollo.Tab_SedeRicezione='") + TestoLetterale(c.dipartimento)
                + QLatin1Char('\'');
        sql += ufficioScelto;
        break;
    case 8:
        sql += proprioDipartimento + ufficioScelto;
        break;
    case 7:
        sql += proprioDipartimento + proprioUfficio;
        break;
    default:
        sql += proprioDipartimento + proprioUfficio + QStringLiteral(" and Tab_Protocollo.Tab_CodiceOpeReg='") + op
            + QLatin1Char('\'');
        break;
    }
    // Top is applied after sorting, so the highest numbers are the ones kept. With Distinct, the
    // sort column must also stay in the select list.
    return sql + QStringLiteral(" ORDER BY Tab_Protocollo.Tab_NumeroProtocollo DESC");
}

VoceAtti voceAtti(const Variant& righe, int riga, const QString& abilPrivacy)
{
    // The first dimension holds the fields and the second the rows; adding the lower bound makes
    // field numbers count from 0 whatever the array's base.
    const int c0 = righe.lbound(1);
    auto campo = [&](int i) { return righe.at(c0 + i, riga).text(); };
    // Field 7 comes from the joined table, whose match requires the same number, so equality with
    // field 1 means at least one act is linked.
    VoceAtti v{campo(0), campo(1), campo(2), campo(3), campo(4),
               campo(7) == campo(1) ? QStringLiteral("SI") : QStringLiteral("NO"), campo(6) == u"C"};
    // Any permission other than exactly "S", including an empty one, masks the subject of a
    // private row.
    if (abilPrivacy != u"S" && campo(8) == u"S")
        v.oggetto = AsterischiAtti;
    return v;
}

// Both reads are built from the same text: "12" looks for identifier 12 and for names beginning
// with "12", while "Ros" looks for identifier 0 and names beginning with "Ros".
LettureCodice lettureCorrispondente(const QString& testo, const OperatoreAtti& chi)
{
    const QString testa = QStringLiteral("SELECT tab_identificativo,Tab_denominazione FROM Tab_Rubrica ");
    return {testa + QStringLiteral("WHERE Tab_EnteRubrica='") + TestoLetterale(chi.ente)
                + QStringLiteral("' and tab_identificativo=") + QString::number(numeroIniziale(testo)),
            testa + QStringLiteral("WHERE Tab_EnteRubrica='") + TestoLetterale(chi.ente)
                + QStringLiteral("' and tab_denominazione LIKE '") + registration::contenuto(testo)
                + QStringLiteral("*' ORDER BY Tab_Denominazione")};
}

// Document types are read without an ente condition, so no operator is needed.
LettureCodice lettureTipoDocumento(const QString& testo)
{
    return {QStringLiteral("SELECT tab_codice,Tab_descrizione FROM Tab_TipoDocumento WHERE tab_codice='")
                + TestoLetterale(testo) + QStringLiteral("' ORDER BY Tab_Descrizione"),
            QStringLiteral("SELECT tab_codice,Tab_descrizione FROM Tab_TipoDocumento WHERE tab_descrizione LIKE '")
                + registration::contenuto(testo) + QStringLiteral("*' ORDER BY Tab_Descrizione")};
}

LettureCodice lettureDipartimento(const QString& testo, const OperatoreAtti& chi)
{
    const QString testa = QStringLiteral("SELECT Tab_Dipartimenti.Dipa_CodDipartimento, Tab_Dipartimenti.Dipa_Denominazione ")
        + QStringLiteral("From Tab_Dipartimenti ");
    // Opens with the quote that closes the literal left open by whichever condition precedes it.
    const QString ente = QStringLiteral("' AND Tab_Dipartimenti.Dipa_CodiceEnte='") + TestoLetterale(chi.ente)
        + QLatin1Char('\'');
    // Below level 9 both reads are pinned to the operator's own department, so another
    // department's code returns no row.
    const QString livello = chi.livello < 9 ? QStringLiteral(" and Dipa_CodDipartimento='")
            + TestoLetterale(chi.dipartimento) + QLatin1Char('\'')
                                            : QString();
    return {testa + QStringLiteral("WHERE Tab_Dipartimenti.Dipa_CodDipartimento='") + TestoLetterale(testo) + ente
                + livello,
            testa + QStringLiteral("WHERE Tab_Dipartimenti.Dipa_Denominazione LIKE '") + registration::contenuto(testo)
                + QStringLiteral("*") + ente + livello};
}

LettureCodice lettureUfficio(const QString& testo, const QString& dipartimento, const OperatoreAtti& chi)
{
    // The department literal is left open on purpose; each read supplies its closing quote.
    const QString testa = QStringLiteral("SELECT tab_Ufficio,Tab_descrizione FROM Tab_Uffici WHERE tab_ente='")
        + TestoLetterale(chi.ente) + QStringLiteral("' and Tab_Dipartimento='") + TestoLetterale(dipartimento);
    // Only levels below 8 are held to their own office, matching the search, where level 8 may
    // choose one.
    const QString livello = chi.livello < 8
        ? QStringLiteral(" and tab_Ufficio='") + TestoLetterale(chi.ufficio) + QLatin1Char('\'')
        : QString();
    return {testa + QStringLiteral("' and tab_ufficio='") + TestoLetterale(testo) + QStringLiteral("' ") + livello
                + QStringLiteral(" ORDER BY Tab_Descrizione"),
            testa + QStringLiteral("' and tab_descrizione LIKE '") + registration::contenuto(testo)
                + QStringLiteral("*' ") + livello + QStringLiteral(" ORDER BY Tab_Descrizione")};
}

LettureCodice lettureComponente(const QString& testo, const QString& ufficio, const OperatoreAtti& chi)
{
    // The office is trimmed as in the search's subquery, so both address the same components. Only
    // the ente is taken from the operator; the level plays no part.
    const QString testa = QStringLiteral("SELECT Tab_Progressivo, Tab_Componente FROM Tab_UfficiComponenti ")
        + QStringLiteral("WHERE Tab_Ente='") + TestoLetterale(chi.ente) + QStringLiteral("' and Tab_Ufficio ='")
        + TestoLetterale(vb::Trim(ufficio));
    return {testa + QStringLiteral("' and Tab_Progressivo =") + QString::number(numeroIniziale(testo))
                + QStringLiteral(" ORDER BY Tab_Componente"),
            testa + QStringLiteral("' and Tab_Progressivo like '") + registration::contenuto(vb::Trim(testo))
                + QStringLiteral("*' ") + QStringLiteral("ORDER BY Tab_Componente")};
}

// Ente, type and number together identify the registration, the same three columns on which the
// search joins linked acts; the number is compared as quoted text.
QString istruzioneProtocolloAtti(const QString& ente, const QString& tipo, const QString& numero)
{
    return QStringLiteral("SELECT * FROM Tab_Protocollo WHERE Tab_Ente='") + TestoLetterale(ente)
        + QStringLiteral("' and Tab_TipoProtocollo='") + TestoLetterale(tipo)
        + QStringLiteral("' and Tab_NumeroProtocollo='") + TestoLetterale(numero) + QLatin1Char('\'');
}

} // namespace velmo::search
