/*
 * Turns an administrative act and its registration into statement texts, a field array and a list
 * of complaints; nothing here runs a statement or shows a message. The reads that the checks need
 * come in as callbacks. dataAtto is where a typed date is parsed for the key condition, the field
 * array, the re-reading of one act and the checks, so they agree on what counts as a date. The
 * text from condizioneAtto fits istruzioneDuplicato, which looks for an act already linked.
 */
#include "search/collegati_regole.h"

#include "core/istruzioni.h"
#include "platform/variant/vb.h"
#include "registration/testisql.h"

namespace velmo::search {

using core::TestoLetterale;

std::optional<QDate> dataAtto(const QString& testo)
{
    // Spaces around the date are dropped before parsing and a time of day after it, so entries of
    // the same day compare equal.
    const auto d = vb::parseDate(vb::Trim(testo));
    if (!d)
        return std::nullopt;
    return d->date();
}

std::optional<QString> condizioneAtto(const AttoCollegato& a)
{
    const auto data = dataAtto(a.data);
    if (!data)
        return std::nullopt;
    // Type and number of the act are trimmed exactly as in campiAtto; if one side stopped
    // trimming, the condition would miss the saved row. Between # signs the engine reads the month
    // first: 5 March 2024, typed 05/03/2024, has to go out as #03/05/2024#.
    return QStringLiteral("Tab_Ente='") + TestoLetterale(a.ente) + QStringLiteral("' and Tab_TipoProtocollo='")
        + TestoLetterale(a.tipo) + QStringLiteral("' and Tab_NumeroProtocollo ='") + TestoLetterale(a.numero)
        + QStringLiteral("' AND Tab_TipoDocumento='") + TestoLetterale(vb::Trim(a.tipoDocumento))
        + QStringLiteral("' AND Tab_NumeroDocumento='") + TestoLetterale(vb::Trim(a.numeroDocumento))
        + QStringLiteral("' AND Tab_datadocumento=#") + data->toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("#");
}

Variant campiAtto(const AttoCollegato& a, const QString& operatore, const QDate& oggi)
{
    const auto data = dataAtto(a.data);
    // The order here is the order of the array's rows. A date that cannot be read becomes an empty
    // text instead of stopping the function, so the date has to be checked before this is called.
    const std::pair<const char*, QString> righe[] = {
        {"Tab_Ente", a.ente},
        {"Tab_TipoProtocollo", a.tipo},
        {"Tab_NumeroProtocollo", a.numero},
        {"Tab_TipoDocumento", vb::Trim(a.tipoDocumento)},
        {"Tab_NumeroDocumento", vb::Trim(a.numeroDocumento)},
        {"Tab_datadocumento", data ? data->toString(QStringLiteral("MM/dd/yyyy")) : QString()},
        {"Tab_Oggetto", a.oggetto},
        {"Tab_UfficioProprietario", a.ufficio},
        {"Tab_note", vb::Trim(a.note)},
        {"Tab_Codoper", operatore},
        {"Tab_Datoper", oggi.toString(QStringLiteral("MM/dd/yyyy"))},
        {"Tab_DipartProprietario", a.dipartimento},
    };
    // Bounds are inclusive: 0 to 12 makes 13 rows, the loop fills 0 to 11 and row 12 stays empty.
    // A further column needs the list, this bound and the loop limit changed together.
    Variant campi = Variant::array2(0, 12, 0, 1);
    for (int i = 0; i < 12; ++i) {
        campi(i, 0) = QString::fromLatin1(righe[i].first);
        campi(i, 1) = righe[i].second;
    }
    return campi;
}

QString istruzioneAttiCollegati(const QString& ente, const QString& tipo, const QString& numero)
{
    // The inner join leaves out an act whose type code has no row in Tab_TipoDocumento.
    return QStringLiteral("SELECT Tab_TipoDocumento.Tab_Descrizione, Tab_DocumentiCollegati.Tab_NumeroDocumento,"
                          "Tab_DocumentiCollegati.Tab_DataDocumento, Tab_DocumentiCollegati.Tab_Oggetto "
                          "FROM Tab_DocumentiCollegati INNER JOIN Tab_TipoDocumento ON Tab_DocumentiCollegati.Tab_TipoDocumento"
                          "= Tab_TipoDocumento.Tab_Codice "
                          "WHERE Tab_DocumentiCollegati.Tab_Ente='")
        + TestoLetterale(ente) + QStringLiteral("' ") + QStringLiteral("AND Tab_documentiCollegati.Tab_TipoProtocollo='")
        + TestoLetterale(tipo) + QStringLiteral("' ") + QStringLiteral("AND (Tab_documentiCollegati.Tab_NumeroProtocollo)='")
        + TestoLetterale(numero) + QStringLiteral("'")
        + QStringLiteral(" ORDER BY Tab_TipoDocumento.Tab_Descrizione, Tab_DocumentiCollegati.Tab_NumeroDocumento");
}

QString istruzioneAtto(const QString& ente, const QString& tipo, const QString& numero, const QString& descrizioneTipo,
                       const QString& numeroDocumento, const QString& dataDocumento)
{
    // The date comes back as text, so it is parsed again. The caller has to test for an empty
    // statement before reading with it.
    const auto data = dataAtto(dataDocumento);
    if (!data)
        return {};
    // The type is matched by description because istruzioneAttiCollegati returns no type code. The
    // joins are inner, so an act whose type, office or department has no row in its table is not
    // found.
    return QStringLiteral(
               "SELECT Tab_DocumentiCollegati.Tab_TipoDocumento, Tab_TipoDocumento.Tab_Descrizione, "
               "Tab_DocumentiCollegati.Tab_NumeroDocumento, Tab_DocumentiCollegati.Tab_DataDocumento, "
               "Tab_DocumentiCollegati.Tab_Oggetto, Tab_DocumentiCollegati.Tab_UfficioProprietario, "
               "Tab_Uffici.Tab_Descrizione, Tab_DocumentiCollegati.Tab_Note, Tab_Dipartimenti.Dipa_CodDipartimento, "
               "Tab_Dipartimenti.Dipa_Denominazione "
               "FROM ((Tab_TipoDocumento INNER JOIN Tab_DocumentiCollegati ON Tab_TipoDocumento.Tab_Codice = "
               "Tab_DocumentiCollegati.Tab_TipoDocumento) "
               "INNER JOIN Tab_Uffici ON Tab_DocumentiCollegati.Tab_UfficioProprietario = Tab_Uffici.Tab_Ufficio) "
               "INNER JOIN Tab_Dipartimenti ON "
               "Tab_Uffici.Tab_Dipartimento = Tab_Dipartimenti.Dipa_CodDipartimento "
               "WHERE (((Tab_TipoDocumento.Tab_Descrizione)='")
        + TestoLetterale(descrizioneTipo) + QStringLiteral("') AND ((Tab_DocumentiCollegati.Tab_NumeroDocumento)='")
        + TestoLetterale(numeroDocumento) + QStringLiteral("') AND ((Tab_DocumentiCollegati.Tab_DataDocumento)=#")
        + data->toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("# ) AND ((Tab_DocumentiCollegati.Tab_Ente)='")
        + TestoLetterale(ente) + QStringLiteral("') AND ((Tab_DocumentiCollegati.Tab_TipoProtocollo)='")
        + TestoLetterale(tipo) + QStringLiteral("') AND ((Tab_DocumentiCollegati.Tab_NumeroProtocollo)='")
        + TestoLetterale(numero) + QStringLiteral("'));");
}

QString istruzioneNomeDipartimento(const QString& ente, const QString& dipartimento)
{
    return QStringLiteral("SELECT Dipa_Denominazione FROM Tab_Dipartimenti WHERE Dipa_CodiceEnte='") + TestoLetterale(ente)
        + QStringLiteral("' AND Dipa_CodDipartimento='") + TestoLetterale(dipartimento) + QStringLiteral("'");
}

QString istruzioneNomeUfficio(const QString& ente, const QString& dipartimento, const QString& ufficio)
{
    return QStringLiteral("SELECT Tab_descrizione FROM Tab_Uffici WHERE tab_ente='") + TestoLetterale(ente)
        + QStringLiteral("' AND tab_dipartimento='") + TestoLetterale(dipartimento) + QStringLiteral("' and tab_ufficio='")
        + TestoLetterale(ufficio) + QStringLiteral("'");
}

QString istruzioneDuplicato(const QString& condizione)
{
    // The condition is appended as it stands, so its values must already be quoted, as
    // condizioneAtto does.
    return QStringLiteral("SELECT Tab_ente from Tab_DocumentiCollegati WHERE ") + condizione;
}

QStringList controlliAtto(const AttoCollegato& a, const QDate& oggi, bool nuovo,
                          const std::function<bool()>& dipartimentoEsiste, const std::function<bool()>& ufficioEsiste,
                          const std::function<bool()>& duplicato)
{
    using namespace collegati;
    // Each test adds its message and goes on, so the operator gets the whole list at once. Blank
    // fields and no readable date give six messages, and none of the three callbacks is called.
    QStringList m;
    if (vb::Trim(a.tipoDocumento).isEmpty())
        m << MsgTipo;
    if (vb::Trim(a.numeroDocumento).isEmpty())
        m << MsgNumero;
    // Today is accepted. A later date is reported but leaves data set, so the duplicate test below
    // can still run for it.
    const auto data = dataAtto(a.data);
    if (!data)
        m << MsgData;
    else if (*data > oggi)
        m << MsgDataFutura;
    if (vb::Trim(a.dipartimento).isEmpty())
        m << MsgDipartimento;
    else if (!dipartimentoEsiste())
        m << MsgDipartimentoInesistente;
    if (vb::Trim(a.ufficio).isEmpty())
        m << MsgUfficio;
    else if (!ufficioEsiste())
        m << MsgUfficioInesistente;
    if (vb::Trim(a.oggetto).isEmpty())
        m << MsgOggetto;
    // The duplicate test needs a date that is one: a date refused above was reported.
    if (nuovo && !vb::Trim(a.tipoDocumento).isEmpty() && !vb::Trim(a.numeroDocumento).isEmpty() && data && duplicato())
        m << MsgDuplicato;
    return m;
}

LettureCodice lettureTipoAtto(const QString& testo)
{
    // Both statements return code and description in the same order, whichever field is searched.
    // The trailing * is the engine's wildcard: the text has to match the beginning of the field.
    const QString testa = QStringLiteral("SELECT tab_codice,Tab_descrizione FROM Tab_TipoDocumento WHERE ");
    return {testa + QStringLiteral("tab_codice LIKE '") + registration::contenuto(testo)
                + QStringLiteral("*' ORDER BY Tab_Descrizione"),
            testa + QStringLiteral("tab_descrizione LIKE '") + registration::contenuto(testo)
                + QStringLiteral("*' ORDER BY Tab_Descrizione")};
}

LettureCodice lettureUfficioAtto(const QString& testo, const QString& ente, const QString& dipartimento)
{
    // The shared head stops inside the department's open quote; both tails below begin with the
    // quote that closes it. The office code has to match whole, the description by its beginning.
    const QString testa = QStringLiteral("SELECT tab_Ufficio,Tab_descrizione FROM Tab_Uffici WHERE tab_ente='")
        + TestoLetterale(ente) + QStringLiteral("' AND tab_dipartimento='") + TestoLetterale(dipartimento);
    return {testa + QStringLiteral("' and tab_ufficio='") + TestoLetterale(testo) + QStringLiteral("' ORDER BY Tab_Descrizione"),
            testa + QStringLiteral("' and tab_descrizione LIKE '") + registration::contenuto(testo)
                + QStringLiteral("*' ORDER BY Tab_Descrizione")};
}

LettureCodice lettureDipartimentoAtto(const QString& testo, const QString& ente)
{
    // The first statement wants the exact code, the second the beginning of the name; both are
    // limited to the same body.
    return {QStringLiteral("SELECT Dipa_CodDipartimento,Dipa_Denominazione FROM Tab_Dipartimenti WHERE  Dipa_CodiceEnte='")
                + TestoLetterale(ente) + QStringLiteral("' AND Dipa_CodDipartimento='") + TestoLetterale(testo)
                + QStringLiteral("' order by Dipa_Denominazione"),
            QStringLiteral("SELECT Dipa_CodDipartimento,Dipa_Denominazione FROM Tab_Dipartimenti WHERE Dipa_CodiceEnte='")
                + TestoLetterale(ente) + QStringLiteral("' AND Dipa_Denominazione LIKE '") + registration::contenuto(testo)
                + QStringLiteral("*' order by Dipa_Denominazione")};
}

} // namespace velmo::search
