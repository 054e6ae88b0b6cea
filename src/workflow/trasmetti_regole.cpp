/*
 * Builds SQL statements and request arrays for sending registrations on, for listing what was sent
 * or passed on, and for taking transmissions back, and turns result rows into list lines. For the
 * two lists, the typed filters first become a clause or a refusal in clausolaFiltri; that clause
 * then goes into istruzioneTrasmessi or istruzioneTransitati, which add the operator's level
 * clause, and the rows read back are split by position in the matching colonne function. The
 * clause names tables, so it must be built with the same `transitati` choice as the statement that
 * receives it. The movement key shown in the last column of a sent line is what righeRipresa later
 * puts into the taking-back request. Only chiaveDalServer contacts the server; the other functions
 * work on their arguments.
 */
#include "workflow/trasmetti_regole.h"

#include "core/istruzioni.h"
#include "core/letture.h"
#include "platform/variant/vb.h"
#include "workflow/assegna_regole.h"
#include "workflow/gestiter_regole.h"
#include "workflow/iter.h"

namespace velmo::workflow {

namespace trasmetti_impl {

QString letterale(const QString& testo)
{
    return core::TestoLetterale(testo);
}

// `f` counts from the first field whatever the array's lower bound, while `r` is the row index as
// it stands. Null and Empty both become an empty string, so callers can test a missing value with
// isEmpty.
QString campo(const Variant& righe, int f, int r)
{
    const Variant& v = righe(righe.lbound(1) + f, r);
    return v.isNull() || v.isEmpty() ? QString() : vb::CStr(v);
}

// A protocol date as the window shows it: the day alone, as the workstation writes dates.
QString dataProtocollo(const Variant& v)
{
    if (v.isDateType())
        return vb::dataGGMMAAAA(v.toDateTime());
    // A date that arrives as text is shown unchanged, and a missing one leaves the column empty.
    return v.isNull() || v.isEmpty() ? QString() : vb::CStr(v);
}

} // namespace trasmetti_impl

using trasmetti_impl::campo;
using trasmetti_impl::letterale;

QString istruzioneComponentiTrasmissione(const QString& ente, const QString& dipartimento, const QString& ufficio,
                                         const QString& operatore)
{
    // In SQL a comparison with NULL is not true, so the `<>` on Tab_IdUser also drops components
    // that have no user code. A NULL end date has to be admitted explicitly for the same reason.
    return QStringLiteral("SELECT Tab_Progressivo, Tab_Componente From Tab_UfficiComponenti ")
        + QStringLiteral("WHERE Tab_Ufficio='") + letterale(ufficio) + QStringLiteral("' AND Tab_Dipartimento='") + letterale(dipartimento)
        + QStringLiteral("' AND Tab_Ente='") + letterale(ente) + QStringLiteral("' AND Tab_IdUser<>'") + letterale(operatore)
        + QStringLiteral("' AND (Tab_DataFine IS NULL OR Tab_DataFine >= GetDate()) ")
        + QStringLiteral("ORDER BY Tab_Componente");
}

Variant richiestaTrasmissione(const core::DatiOperatore& o, const QString& tipo, const QString& numero,
                              const QString& chiave, const QString& note, const std::vector<LineaTrasmissione>& linee)
{
    const int n = static_cast<int>(linee.size());
    // Bounds are inclusive, so `n` lines fill rows 0 to n-1 and row n stays empty. Two lines of
    // kinds "2" and "1" give three rows and "SI"; no lines at all give one empty row and "NO".
    Variant destinatari = Variant::array2(0, n, 0, 3);
    bool competenza = false;
    for (int k = 0; k < n; ++k) {
        const LineaTrasmissione& l = linee[static_cast<size_t>(k)];
        destinatari(k, 0) = QStringLiteral("I");
        destinatari(k, 1) = l[3];
        destinatari(k, 2) = l[5];
        destinatari(k, 3) = l[7];
        competenza = competenza || l[7] == u"1";
    }
    return Variant::list({o.Ente, tipo, numero, o.Codice, o.Ufficio, chiave, vb::Trim(note), o.Dipartimento, destinatari,
                          competenza ? QStringLiteral("SI") : QStringLiteral("NO")});
}

std::optional<QString> chiaveDalServer()
{
    using namespace core;
    const Variant ora = CaricaVettore(QStringLiteral("PROTOCOLLO"), istruzioneOrologio(gSrvGenerale.ProgID), 0, 2,
                                      QStringLiteral("PROTOCOLLO"), gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    // The order of the tests matters: the first element can be read only once the answer is known
    // to be an array with at least one element.
    if (!ora.isArray() || ora.ubound() < ora.lbound() || !vb::IsDate(ora.at(ora.lbound())))
        return std::nullopt;
    return chiaveMovimento(vb::CDate(ora.at(ora.lbound())));
}

ClausolaFiltri clausolaFiltri(FiltriSpediti& f, bool transitati, const QDateTime& adesso)
{
    ClausolaFiltri c;
    // The clause may already hold the type condition when a date is refused, so it is emptied here
    // and a refusal never carries half a filter.
    const auto rifiuta = [&](const QString& messaggio, const char* campo) {
        c.testo.clear();
        c.rifiuto = FiltroRifiutato{messaggio, QString::fromLatin1(campo)};
        return c;
    };
    // The two free texts are checked before the number, so a refused subject or correspondent
    // stops the search even when a number is given and the texts would not be used.
    if (const core::RifiutoRicerca r = core::rifiutoRicerca(
            {{QStringLiteral("TxtOgg"), QStringLiteral("Oggetto"), f.oggetto}, {QStringLiteral("R_MitDest"), QStringLiteral("Mittente"), f.corrispondente}});
        !r.messaggio.isEmpty()) {
        c.rifiuto = FiltroRifiutato{r.messaggio, r.fuoco};
        return c;
    }
    const QString anno = vb::Trim(f.anno);
    const QString sequenza = vb::Trim(f.sequenza);
    // A number identifies the registration by itself: this branch returns before the type, period
    // and text filters, and leaves empty dates in `f` unwritten. Year and sequence are required
    // together.
    if (!anno.isEmpty() || !sequenza.isEmpty()) {
        if (anno.isEmpty() || sequenza.isEmpty())
            return rifiuta(MsgAnnoENumero, "TxtAProto");
        if (!vb::IsNumeric(Variant(anno)) || !vb::IsNumeric(Variant(sequenza)))
            return rifiuta(MsgNumerici, "TxtAProto");
        // Both parts are padded with zeros to the width of the stored number: year 2025 and
        // sequence 12 give "20250000012". The numeric test above must come first, because CDbl
        // needs convertible text.
        const QString numero = vb::Format(Variant(vb::CDbl(Variant(anno))), QStringLiteral("0000"))
            + vb::Format(Variant(vb::CDbl(Variant(sequenza))), QStringLiteral("0000000"));
        c.testo = (transitati ? QStringLiteral(" AND Tab_Protocollo.Tab_NumeroProtocollo='")
                              : QStringLiteral(" AND Tab_protocollo.Tab_numeroProtocollo='"))
            + letterale(numero) + QStringLiteral("'");
        return c;
    }

    const QString tabellaTipo = transitati ? QStringLiteral("Tab_Protocollo") : QStringLiteral("Tab_Iter_Trasmissioni");
    // Both boxes ticked, or neither, means no condition on the type; only a single choice filters.
    if (f.entrata != f.uscita)
        c.testo += QStringLiteral(" AND ") + tabellaTipo + QStringLiteral(".Tab_TipoProtocollo='")
            + (f.entrata ? QStringLiteral("E") : QStringLiteral("U")) + QStringLiteral("'");

    QString inizio;
    // The date written back stays in `f` even if the end date is refused afterwards.
    if (vb::Trim(f.dal).isEmpty()) {
        f.dal = vb::dataGGMMAAAA(adesso);
        inizio = adesso.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("000000");
    } else if (const auto d = dataDigitata(f.dal)) {
        inizio = inizioGiorno(d->toString(QStringLiteral("yyyyMMdd")));
    } else {
        return rifiuta(MsgDataCorretta, "TxtI");
    }
    QString fine;
    // An empty end date means up to this moment, not the end of the day.
    if (vb::Trim(f.al).isEmpty()) {
        f.al = vb::dataGGMMAAAA(adesso);
        fine = adesso.toString(QStringLiteral("yyyyMMddHHmmss"));
    } else if (const auto d = dataDigitata(f.al)) {
        fine = fineGiorno(d->toString(QStringLiteral("yyyyMMdd")));
    } else {
        return rifiuta(MsgDataCorretta, "TxtF");
    }
    // Both bounds are digits in year-to-second order, so comparing them as text compares them in
    // time. Equal bounds pass.
    if (fine < inizio)
        return rifiuta(MsgFinePrimaInizio, "TxtI");
    const QString tabellaData = transitati ? QStringLiteral("Tab_Iter_Documento") : QStringLiteral("Tab_Iter_Trasmissioni");
    // Both bounds are exclusive. With empty dates at 10:00 on 15 March 2025, the keys must be
    // greater than '20250315000000' and less than '20250315100000'.
    c.testo += QStringLiteral(" AND (") + tabellaData + QStringLiteral(".Tab_DataSerialeMov>'") + inizio
        + QStringLiteral("' AND ") + tabellaData + QStringLiteral(".Tab_DataSerialeMov<'") + fine + QStringLiteral("')");

    // Trimming only decides whether there is a subject to look for; the pattern itself keeps the
    // spaces as typed, unlike the correspondent below.
    if (!vb::Trim(f.oggetto).isEmpty())
        c.testo += QStringLiteral(" AND Tab_Protocollo.Tab_Oggetto LIKE '%") + testoLike(f.oggetto) + QStringLiteral("%'");
    // The first three characters of the list text are the code compared; "AAA" stands for no
    // filter on the document type.
    const QString tipoDoc = f.tipoDocumento.left(3);
    if (tipoDoc != u"AAA")
        c.testo += QStringLiteral(" AND Tab_Protocollo.Tab_Tipologia='") + letterale(tipoDoc) + QStringLiteral("'");
    const QString corrispondente = vb::Trim(f.corrispondente);
    if (!corrispondente.isEmpty()) {
        c.testo += QStringLiteral(" AND Tab_Rubrica.Tab_denominazione like '%") + testoLike(corrispondente)
            + QStringLiteral("%'");
        // Tells istruzioneTransitati to join Tab_Rubrica, which its statement otherwise lacks and
        // this condition needs.
        c.conCorrispondente = true;
    }
    return c;
}

// Level 6 sees only the operator's own movements in the office, levels 7 to 9 those of the whole
// office, and other levels get no restriction here. The conditions are on Tab_Iter_Documento,
// which both statements join.
QString clausolaLivelloSpediti(const core::DatiOperatore& o)
{
    const QString base = QStringLiteral("AND Tab_Iter_Documento.Tab_Ufficio='") + letterale(o.Ufficio)
        + QStringLiteral("' AND Tab_Iter_Documento.Tab_Ente='") + letterale(o.Ente) + QStringLiteral("' ");
    switch (o.Livello) {
    case 6:
        return base + QStringLiteral("AND Tab_Iter_Documento.Tab_CodiceOpe='") + letterale(o.Codice) + QStringLiteral("' ");
    case 7:
    case 8:
    case 9:
        return base;
    default:
        return {};
    }
}

// The 500 rows kept are those with the highest numbers, because of the descending order. The outer
// join on the components keeps transmissions addressed to an office without a named person.
// Tab_Rubrica is always joined, so the correspondent filter needs no flag here. The order of the
// selected fields is fixed by colonneTrasmessi, which reads them by position.
QString istruzioneTrasmessi(const core::DatiOperatore& o, const QString& filtri)
{
    return QStringLiteral(
               "SELECT top 500 Tab_Iter_Trasmissioni.Tab_TipoProtocollo, Tab_Iter_Trasmissioni.Tab_NumeroProtocollo,"
               "Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_Oggetto, Tab_Iter_Trasmissioni.Tab_DataSerialeMov,"
               "Tab_Dipartimenti.Dipa_Denominazione, Tab_Uffici.Tab_Descrizione, Tab_UfficiComponenti.Tab_Componente "
               "FROM Tab_Protocollo INNER JOIN Tab_Iter_Trasmissioni INNER JOIN Tab_Uffici INNER JOIN "
               "     Tab_Dipartimenti ON Tab_Uffici.Tab_Dipartimento = Tab_Dipartimenti.Dipa_CodDipartimento AND "
               "     Tab_Uffici.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte ON Tab_Iter_Trasmissioni.Tab_UfficioDestinatario = Tab_Uffici.Tab_Ufficio AND "
               "     Tab_Iter_Trasmissioni.Tab_Ente = Tab_Uffici.Tab_Ente LEFT OUTER JOIN "
               "     Tab_UfficiComponenti ON Tab_Iter_Trasmissioni.Tab_Ente = Tab_UfficiComponenti.Tab_Ente AND "
               "     Tab_Iter_Trasmissioni.Tab_UfficioDestinatario = Tab_UfficiComponenti.Tab_Ufficio AND "
               "     Tab_Iter_Trasmissioni.Tab_Componente = Tab_UfficiComponenti.Tab_Progressivo INNER JOIN "
               "     Tab_Iter_Documento ON Tab_Iter_Trasmissioni.Tab_DataSerialeMov = Tab_Iter_Documento.Tab_DataSerialeMov AND "
               "     Tab_Iter_Trasmissioni.Tab_NumeroProtocollo = Tab_Iter_Documento.Tab_NumeroProtocollo AND "
               "     Tab_Iter_Trasmissioni.Tab_TipoProtocollo = Tab_Iter_Documento.Tab_TipoProtocollo AND "
               "     Tab_Iter_Trasmissioni.Tab_Ente = Tab_Iter_Documento.Tab_Ente ON "
               "     Tab_Protocollo.Tab_NumeroProtocollo = Tab_Iter_Documento.Tab_NumeroProtocollo AND "
               "     Tab_Protocollo.Tab_TipoProtocollo = Tab_Iter_Documento.Tab_TipoProtocollo AND "
               "     Tab_Protocollo.Tab_Ente = Tab_Iter_Documento.Tab_Ente INNER JOIN "
               "     Tab_Rubrica ON Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica AND Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo "
               "WHERE tab_protocollo.tab_statoprotocollo<>'C' AND tab_Protocollo.tab_ente='")
        + letterale(o.Ente) + QStringLiteral("' ") + filtri + clausolaLivelloSpediti(o)
        + QStringLiteral(" ORDER BY Tab_protocollo.Tab_NumeroProtocollo DESC");
}

// Takes the operator's movements of type 3 and leaves out numbers that also have a movement of
// type 5 in the same area. DISTINCT folds several such movements of one registration into one
// line, which holds only while no movement field, such as the key, is selected.
// `conCorrispondente` must be the value clausolaFiltri returned with `filtri`.
QString istruzioneTransitati(const core::DatiOperatore& o, const QString& filtri, bool conCorrispondente)
{
    QString s = QStringLiteral(
        "SELECT DISTINCT Tab_Iter_Documento.Tab_TipoProtocollo, Tab_Iter_Documento.Tab_NumeroProtocollo, "
        "       Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_Oggetto "
        "FROM   Tab_Iter_Documento INNER JOIN "
        "       Tab_Protocollo ON Tab_Iter_Documento.Tab_Ente = Tab_Protocollo.Tab_Ente AND "
        "       Tab_Iter_Documento.Tab_TipoProtocollo = Tab_Protocollo.Tab_TipoProtocollo AND "
        "       Tab_Iter_Documento.Tab_NumeroProtocollo = Tab_Protocollo.Tab_NumeroProtocollo ");
    if (conCorrispondente)
        s += QStringLiteral("INNER JOIN Tab_Rubrica ON Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica AND "
                            "Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo ");
    s += QStringLiteral("WHERE (Tab_Iter_Documento.Tab_Ente = '") + letterale(o.Ente)
        + QStringLiteral("') AND (Tab_Protocollo.Tab_StatoProtocollo <> 'C') "
                         "       AND (Tab_Iter_Documento.Tab_TipoMovimento = 3) "
                         "       AND Tab_Iter_Documento.Tab_CodiceOpe='")
        + letterale(o.Codice)
        + QStringLiteral("' AND Tab_Iter_Documento.Tab_NumeroProtocollo NOT IN "
                         "       (SELECT innerQuery.Tab_NumeroProtocollo FROM Tab_Iter_Documento as innerQuery WHERE "
                         "innerQuery.Tab_NumeroProtocollo = Tab_Iter_Documento.Tab_NumeroProtocollo AND "
                         "innerQuery.Tab_Ente = Tab_Iter_Documento.Tab_Ente AND "
                         "innerQuery.Tab_TipoMovimento = 5)");
    // The level clause can be empty, so the space before ORDER BY keeps it apart from the filters.
    return s + filtri + clausolaLivelloSpediti(o) + QStringLiteral(" ORDER BY Tab_Iter_Documento.Tab_NumeroProtocollo DESC");
}

QStringList colonneTrasmessi(const Variant& righe, int r)
{
    const int f = righe.lbound(1);
    const QString chiave = campo(righe, 4, r);
    const QString componente = campo(righe, 7, r);
    QString destinatario = campo(righe, 6, r);
    // Without a component the outer join gives NULL, read as empty, and the office name stands
    // alone.
    if (!componente.isEmpty())
        destinatario += QStringLiteral(" - sig. ") + componente;
    // The key appears twice: formatted as a readable date and time, then raw at the end, since
    // taking back needs the exact value.
    return {campo(righe, 0, r),
            campo(righe, 1, r),
            trasmetti_impl::dataProtocollo(righe(f + 2, r)),
            campo(righe, 3, r),
            dataMovimento(chiave, QStringLiteral("  ")),
            destinatario,
            chiave};
}

QStringList colonneTransitati(const Variant& righe, int r)
{
    const int f = righe.lbound(1);
    return {campo(righe, 0, r), campo(righe, 1, r), trasmetti_impl::dataProtocollo(righe(f + 2, r)), campo(righe, 3, r)};
}

Variant righeRipresa(const std::vector<LineaSpedita>& linee, const core::DatiOperatore& o, int* riempite)
{
    const int n = static_cast<int>(linee.size());
    // Row `i` belongs to line `i`, so unticked and repeated lines leave gaps rather than moving
    // later rows up. Lines numbered A ticked, B unticked and A ticked fill row 0 only, out of four
    // rows, and count 1.
    Variant righe = Variant::array2(0, n, 0, 7);
    int quante = 0;
    for (int i = 0; i < n; ++i) {
        const LineaSpedita& l = linee[static_cast<size_t>(i)];
        if (!l.spuntata)
            continue;
        // A document ticked on several lines is taken back once, with its first line's key.
        bool ripetuto = false;
        // Rows left empty by skipped lines are passed over with isBlank before their text is
        // compared. Only filled rows count as a repetition, so an earlier unticked line with the
        // same number does not block this one.
        for (int j = 0; j < i && !ripetuto; ++j)
            ripetuto = !righe(j, 2).isBlank() && righe(j, 2).text() == l.numero;
        if (ripetuto)
            continue;
        righe(i, 0) = o.Ente;
        righe(i, 1) = l.tipo;
        righe(i, 2) = l.numero;
        righe(i, 3) = o.Ufficio;
        righe(i, 4) = o.Codice;
        righe(i, 5) = QString();
        righe(i, 6) = l.chiave;
        ++quante;
    }
    // The count is optional; a caller that doesn't need it passes null.
    if (riempite)
        *riempite = quante;
    return righe;
}

Variant richiestaRipresa(const core::DatiOperatore& o, const QDate& oggi, const Variant& righe)
{
    // The rows go in as righeRipresa left them, gaps included. The closing Empty keeps the fifth
    // position of the request present.
    return Variant::list({o.Ente, o.Dipartimento, oggi.toString(QStringLiteral("yyyy")), righe, Variant()});
}

} // namespace velmo::workflow
