/*
 * Builds the SQL texts the assignment window reads from, takes apart its "code - name" list items,
 * and packs the recipient lines into two matrices. Nothing here runs a query or sends a request:
 * the functions return text or a Variant and leave its use to the caller. Departments lead to
 * offices and offices to components, so the code chosen at one level is a parameter of the next
 * statement. The same recipient lines go to richiestaAssegnazione for the server and to
 * ultimaAssegnazione for the next recall, and each picks its own columns.
 */
#include "workflow/assegna_regole.h"

#include "core/istruzioni.h"
#include "platform/variant/vb.h"

namespace velmo::workflow {

// Not written by any function here: ultimaAssegnazione only returns the value, so its caller has
// to store it.
Variant gUltimaAssegnazione;

namespace assegna_impl {

// The single quotes belong to the surrounding statement text, so this gives only what goes between
// them. A new value added to a statement should pass through here like the others.
QString q(const QString& testo)
{
    return core::TestoLetterale(testo);
}

} // namespace assegna_impl

using assegna_impl::q;

QString istruzioneAssegnazione(const QString& ente, const QString& tipo, const QString& numero,
                               const QString& dipProtocollo, const QString& uffProtocollo)
{
    // The inner joins drop a recipient whose office or department has no matching row, while the
    // left join keeps one without a matching component, its component fields null. The closing OR
    // removes a line only when both codes match: with department 01 and office 05 excluded, 01/06
    // and 02/05 stay and 01/05 goes. Callers read the fields by position, so the column order must
    // not change.
    return QStringLiteral(
               "SELECT Tab_Iter_Documento.Tab_dataSerialeMov, "
               "Tab_Dipartimenti.Dipa_CodDipartimento, Tab_Dipartimenti.Dipa_Denominazione, "
               "Tab_Uffici.Tab_Ufficio, Tab_Uffici.Tab_Descrizione, Tab_UfficiComponenti.Tab_Progressivo, "
               "Tab_UfficiComponenti.Tab_Componente,Tab_Iter_Documento.Tab_Annotazioni,Tab_DataEvasione, Tab_TipoAssegnazione, "
               "Tab_Iter_Destinatari.Tab_DataEffettivaAssegnazione "
               "FROM (((Tab_Iter_Documento INNER JOIN Tab_Iter_Destinatari ON (Tab_Iter_Documento.Tab_DataSerialeMov = "
               "Tab_Iter_Destinatari.Tab_DataSerialeMov) AND (Tab_Iter_Documento.Tab_NumeroProtocollo = "
               "Tab_Iter_Destinatari.Tab_NumeroProtocollo) AND (Tab_Iter_Documento.Tab_TipoProtocollo = "
               "Tab_Iter_Destinatari.Tab_TipoProtocollo) AND (Tab_Iter_Documento.Tab_Ente = Tab_Iter_Destinatari.Tab_Ente)) "
               "INNER JOIN Tab_Uffici ON (Tab_Iter_Destinatari.Tab_Ente = Tab_Uffici.Tab_Ente) AND "
               "(Tab_Iter_Destinatari.Tab_UfficioDestinatario = Tab_Uffici.Tab_Ufficio)) INNER JOIN Tab_Dipartimenti ON "
               "(Tab_Uffici.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte) AND (Tab_Uffici.Tab_Dipartimento = "
               "Tab_Dipartimenti.Dipa_CodDipartimento)) LEFT JOIN Tab_UfficiComponenti ON "
               "(Tab_Iter_Destinatari.Tab_UfficioDestinatario = Tab_UfficiComponenti.Tab_Ufficio) AND "
               "(Tab_Iter_Destinatari.Tab_Ente = Tab_UfficiComponenti.Tab_Ente) AND (Tab_Iter_Destinatari.Tab_Componente = "
               "Tab_UfficiComponenti.Tab_Progressivo) "
               "WHERE Tab_Iter_Documento.Tab_Ente='")
        + q(ente) + QStringLiteral("' AND Tab_Iter_Documento.Tab_TipoProtocollo='") + q(tipo) + QStringLiteral("' ")
        + QStringLiteral("AND Tab_Iter_Documento.Tab_NumeroProtocollo='") + q(numero)
        + QStringLiteral("' AND Tab_Iter_Documento.Tab_TipoMovimento=4 AND ")
        + QStringLiteral("(Tab_Dipartimenti.Dipa_CodDipartimento<>'") + q(dipProtocollo)
        + QStringLiteral("' OR Tab_Uffici.Tab_Ufficio<>'") + q(uffProtocollo) + QStringLiteral("')");
}

// `chiave` is the movement key found in field 0 of istruzioneAssegnazione, so that statement has
// to be read first.
QString istruzioneConsegneAssegnazione(const QString& ente, const QString& numero, const QString& chiave)
{
    return QStringLiteral("SELECT Tab_UfficioDestinatario, Tab_Componente From Tab_Iter_Trasmissioni ")
        + QStringLiteral("WHERE Tab_Ente='") + q(ente) + QStringLiteral("' AND Tab_NumeroProtocollo='") + q(numero)
        + QStringLiteral("' AND Tab_DataSerialeMov='") + q(chiave) + QStringLiteral("'");
}

// The column returned repeats the number searched for, so only the presence of a row carries
// information.
QString istruzioneRinvio(const QString& ente, const QString& numero)
{
    return QStringLiteral("SELECT Tab_Protocollo From Tab_ProScadenza ") + QStringLiteral("WHERE (Tab_Ente = '") + q(ente)
        + QStringLiteral("') AND ") + QStringLiteral("      (Tab_Protocollo = '") + q(numero)
        + QStringLiteral("') AND (Tab_flagRinvio = 1)");
}

QString istruzioneDipartimenti(const QString& ente)
{
    return QStringLiteral("SELECT Dipa_CodDipartimento, Dipa_Denominazione From Tab_Dipartimenti ")
        + QStringLiteral("Where Dipa_CodiceEnte = '") + q(ente) + QStringLiteral("' AND Dipa_Chiuso<>'SI'")
        + QStringLiteral("ORDER BY Tab_Dipartimenti.Dipa_Denominazione");
}

QString istruzioneUffici(const QString& ente, const QString& dipartimento)
{
    return QStringLiteral("SELECT Tab_Ufficio, Tab_Descrizione From Tab_Uffici ") + QStringLiteral("WHERE Tab_Ente='")
        + q(ente) + QStringLiteral("' AND ") + QStringLiteral("Tab_Dipartimento='") + q(dipartimento)
        + QStringLiteral("' AND Tab_Chiuso<>'SI' ORDER BY Tab_Descrizione");
}

// A null end date means no end, hence the separate IS NULL test: a comparison with null would drop
// those components. The date is compared with the database's clock, not the workstation's.
QString istruzioneComponenti(const QString& ente, const QString& dipartimento, const QString& ufficio)
{
    return QStringLiteral("SELECT Tab_Progressivo, Tab_Componente From Tab_UfficiComponenti ")
        + QStringLiteral("WHERE Tab_Ufficio='") + q(ufficio) + QStringLiteral("' AND Tab_Dipartimento='") + q(dipartimento)
        + QStringLiteral("' AND Tab_Ente='") + q(ente)
        + QStringLiteral("' AND Tab_FlagAssegnazione='SI' AND (Tab_DataFine IS NULL OR Tab_DataFine >= GetDate())")
        + QStringLiteral(" ORDER BY Tab_Componente");
}

// The table holds one row per member of a group, so DISTINCT is what makes each group name appear
// once.
QString istruzioneGruppi(const QString& ente, const QString& dipartimento)
{
    return QStringLiteral("SELECT distinct Tab_raggruppamento FROM Tab_UfficiGruppi ") + QStringLiteral("WHERE Tab_Ente='")
        + q(ente) + QStringLiteral("' AND Tab_DipartimentoGruppo='") + q(dipartimento)
        + QStringLiteral("' order by Tab_raggruppamento");
}

// The filter is on the department that owns the group, while the department returned is the member
// office's own, and the two can differ. The outer join keeps a member entered as an office alone,
// with null component fields.
QString istruzioneMembriGruppo(const QString& ente, const QString& dipartimento, const QString& gruppo)
{
    return QStringLiteral(
               "SELECT Tab_UfficiGruppi.Tab_Dipartimento, Tab_Dipartimenti.Dipa_Denominazione, "
               "Tab_UfficiGruppi.Tab_Ufficio, Tab_Uffici.Tab_Descrizione, Tab_UfficiComponenti.Tab_Progressivo, "
               "Tab_UfficiComponenti.Tab_Componente "
               "FROM  Tab_Dipartimenti INNER JOIN "
               "Tab_Uffici ON Tab_Dipartimenti.Dipa_CodiceEnte = Tab_Uffici.Tab_Ente AND "
               "Tab_Dipartimenti.Dipa_CodDipartimento = Tab_Uffici.Tab_Dipartimento INNER JOIN "
               "Tab_UfficiGruppi ON Tab_Uffici.Tab_Ente = Tab_UfficiGruppi.Tab_Ente AND Tab_Uffici.Tab_Dipartimento = "
               "Tab_UfficiGruppi.Tab_Dipartimento AND "
               "Tab_Uffici.Tab_Ufficio = Tab_UfficiGruppi.Tab_Ufficio LEFT OUTER JOIN "
               "Tab_UfficiComponenti ON Tab_UfficiGruppi.Tab_Ente = Tab_UfficiComponenti.Tab_Ente AND "
               "Tab_UfficiGruppi.Tab_Dipartimento = Tab_UfficiComponenti.Tab_Dipartimento AND "
               "Tab_UfficiGruppi.Tab_Ufficio = Tab_UfficiComponenti.Tab_Ufficio AND Tab_UfficiGruppi.Tab_Componente = "
               "Tab_UfficiComponenti.Tab_Progressivo "
               "WHERE Tab_raggruppamento='")
        + q(gruppo) + QStringLiteral("' AND Tab_UfficiGruppi.Tab_Ente='") + q(ente) + QStringLiteral("' AND ")
        + QStringLiteral("Tab_DipartimentoGruppo='") + q(dipartimento) + QStringLiteral("' ");
}

QString istruzioneOrologio(const QString& progIdGenerale)
{
    // For an identifier shorter than seven characters right(7) gives the whole text, which cannot
    // match, so it falls to NOW().
    return progIdGenerale.toUpper().right(7) == u"BRISANT" ? QStringLiteral("SELECT getdate() ")
                                                           : QStringLiteral("SELECT NOW() ");
}

QString codiceVoce(const QString& voce)
{
    // The first separator decides: "012 - Area - Nord" gives "012" here and "Area - Nord" in
    // nomeVoce. An item without a separator is taken whole as the code, and its name is empty.
    const int i = voce.indexOf(QStringLiteral(" - "));
    return i < 0 ? voce : voce.left(i);
}

QString nomeVoce(const QString& voce)
{
    const int i = voce.indexOf(QStringLiteral(" - "));
    // The 3 skips the separator itself, a blank, a hyphen and a blank.
    return i < 0 ? QString() : voce.mid(i + 3, 255);
}

Variant richiestaAssegnazione(const core::DatiOperatore& o, const QString& tipo, const QString& numero,
                              const QString& chiave, const QString& note, const std::vector<LineaDestinatario>& linee,
                              const QString& scadenza, const QString& codiceDipProtocollo, const QDate& oggi)
{
    const int n = static_cast<int>(linee.size());
    // Bounds are inclusive, so 0 to n makes n + 1 rows and the last one stays empty. Two
    // recipients give rows 0, 1 and an empty 2; an empty list still gives one empty row.
    Variant matrice = Variant::array2(0, n, 0, 5);
    for (int k = 0; k < n; ++k) {
        const LineaDestinatario& l = linee[static_cast<size_t>(k)];
        matrice(k, 0) = QStringLiteral("I");
        matrice(k, 1) = l[3];
        matrice(k, 2) = l[5];
        matrice(k, 3) = l[7];
        matrice(k, 4) = l[8];
        // The column holds mixed types: a recorded date goes on as the text of the list, a new one
        // as a real date.
        matrice(k, 5) = l[10].isEmpty() ? Variant(oggi) : Variant(l[10]);
    }
    // The server reads these elements by position. The last is "SI" only when the operator's
    // department equals the protocol department exactly, case included.
    return Variant::list({o.Ente, tipo, numero, o.Codice, o.Ufficio, chiave, vb::Trim(note), o.Dipartimento, matrice,
                          vb::Trim(scadenza),
                          o.Dipartimento == codiceDipProtocollo ? QStringLiteral("SI") : QStringLiteral("NO")});
}

Variant ultimaAssegnazione(const std::vector<LineaDestinatario>& linee)
{
    const int n = static_cast<int>(linee.size());
    // Same shape as the request's matrix, n + 1 rows with an empty last one, but ten columns wide.
    Variant u = Variant::array2(0, n, 0, 9);
    for (int k = 0; k < n; ++k) {
        const LineaDestinatario& l = linee[static_cast<size_t>(k)];
        u(k, 0) = l[0];
        for (int c = 1; c <= 6; ++c)
            u(k, c) = l[static_cast<size_t>(c)];
        // Set to "S" whatever the line held in sub-item 7. Sub-item 10, the effective date, is not
        // kept, so a recalled line does not bring back the old date.
        u(k, 7) = QStringLiteral("S");
        u(k, 8) = l[8];
        u(k, 9) = l[9];
    }
    return u;
}

} // namespace velmo::workflow
