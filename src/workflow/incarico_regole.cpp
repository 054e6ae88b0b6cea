/*
 * Builds the SQL text and the data rows behind the in-tray of pending deliveries and the taking in
 * charge of the ticked ones; it runs no statement itself. istruzioneInCarico takes its visibility
 * condition from condizioneInCarico, and colonneArrivo turns a row of such a result into display
 * columns. The ticked lines come back as LineaArrivo for righePresaInCarico, whose array
 * richiestaPresaInCarico wraps into the request. Results are read fields first by position, so the
 * SELECT list and the indices in colonneArrivo must change together. No state is kept between
 * calls.
 */
#include "workflow/incarico_regole.h"

#include "core/istruzioni.h"
#include "platform/variant/vb.h"
#include "workflow/iter.h"

namespace velmo::workflow {

namespace incarico_impl {

// Reads field `f`, counted from zero, of row `r` as text. The lower bound of the first dimension
// is added here, so callers pass the plain field number whatever base the array has; `r` is used
// as it is. Null and Empty both become an empty string before CStr is reached.
QString campo(const Variant& righe, int f, int r)
{
    const Variant& v = righe(righe.lbound(1) + f, r);
    return v.isNull() || v.isEmpty() ? QString() : vb::CStr(v);
}

} // namespace incarico_impl

// Returns a complete WHERE clause, to which istruzioneInCarico appends further AND conditions. The
// personal branch finds the operator through the component's user code; the shared branch takes
// deliveries with component 0, addressed to a whole office.
QString condizioneInCarico(const core::DatiOperatore& o)
{
    const QString ente = core::TestoLetterale(o.Ente);
    const QString codice = core::TestoLetterale(o.Codice);
    const QString personale = QStringLiteral("(Tab_Iter_Trasmissioni.Tab_Ente='") + ente + QStringLiteral("' AND ")
        + QStringLiteral("Tab_UfficiComponenti.Tab_IdUser='") + codice + QStringLiteral("')");
    QString colonna;
    QString valore;
    // An operator-level reach leaves at once with the personal branch alone. The other cases set a
    // column and a value; each column string already ends with the opening quote, which the final
    // return closes after the value.
    switch (portata(o.Livello)) {
    case Portata::Operatore:
        return QStringLiteral("WHERE ") + personale;
    case Portata::Ufficio:
        colonna = QStringLiteral("Tab_Iter_Trasmissioni.Tab_UfficioDestinatario='");
        valore = o.Ufficio;
        break;
    // Level 9 too sees its department's in-tray, not the whole area's.
    case Portata::Dipartimento:
    case Portata::Area:
        colonna = QStringLiteral("Tab_Uffici.Tab_Dipartimento='");
        valore = o.Dipartimento;
        break;
    }
    // The outer parentheses around the OR are needed: AND binds tighter, so without them the
    // state, movement type and period conditions added later would restrict only the personal
    // branch and let every office delivery through. At level 7 with office "12" the shared branch
    // reads Tab_Componente=0 AND Tab_UfficioDestinatario='12' plus the area.
    return QStringLiteral("WHERE ((Tab_Iter_Trasmissioni.Tab_Componente=0 AND ") + colonna + core::TestoLetterale(valore)
        + QStringLiteral("' AND Tab_Iter_Trasmissioni.Tab_Ente='") + ente + QStringLiteral("') OR ") + personale
        + QStringLiteral(")");
}

QString istruzioneInCarico(const core::DatiOperatore& o, bool assegnati, const QString& inizio, const QString& fine)
{
    QString s = QStringLiteral(
        "SELECT DISTINCT TOP 2000 Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, Tab_Protocollo.Tab_DataProtocollo, "
        "       Tab_Denominazione, Tab_Protocollo.Tab_Oggetto, Tab_Iter_Documento.Tab_DataSerialeMov, "
        "       Tab_Dipartimenti.Dipa_Denominazione, Tab_Uffici_1.Tab_Descrizione, Tab_Iter_Trasmissioni.Tab_progressivo, "
        "       Tab_Iter_Destinatari.Tab_TipoAssegnazione , Tab_Protocollo.Tab_SoggPrivacy "
        "FROM   Tab_Uffici INNER JOIN Tab_Protocollo INNER JOIN "
        "       Tab_Iter_Documento ON Tab_Protocollo.Tab_NumeroProtocollo = Tab_Iter_Documento.Tab_NumeroProtocollo AND "
        "       Tab_Protocollo.Tab_TipoProtocollo = Tab_Iter_Documento.Tab_TipoProtocollo AND "
        "       Tab_Protocollo.Tab_Ente = Tab_Iter_Documento.Tab_Ente INNER JOIN "
        "       Tab_Iter_Trasmissioni ON Tab_Iter_Documento.Tab_DataSerialeMov = Tab_Iter_Trasmissioni.Tab_DataSerialeMov AND "
        "       Tab_Iter_Documento.Tab_NumeroProtocollo = Tab_Iter_Trasmissioni.Tab_NumeroProtocollo AND "
        "       Tab_Iter_Documento.Tab_TipoProtocollo = Tab_Iter_Trasmissioni.Tab_TipoProtocollo AND "
        "       Tab_Iter_Documento.Tab_Ente = Tab_Iter_Trasmissioni.Tab_Ente LEFT OUTER JOIN "
        "       Tab_UfficiComponenti ON Tab_Iter_Trasmissioni.Tab_Componente = Tab_UfficiComponenti.Tab_Progressivo AND "
        "       Tab_Iter_Trasmissioni.Tab_Ente = Tab_UfficiComponenti.Tab_Ente AND "
        "       Tab_Iter_Trasmissioni.Tab_UfficioDestinatario = Tab_UfficiComponenti.Tab_Ufficio ON Tab_Uffici.Tab_Ente = Tab_Iter_Trasmissioni.Tab_Ente AND "
        "       Tab_Uffici.Tab_Ufficio = Tab_Iter_Trasmissioni.Tab_UfficioDestinatario INNER JOIN "
        "       Tab_Uffici Tab_Uffici_1 ON Tab_Iter_Documento.Tab_Ufficio = Tab_Uffici_1.Tab_Ufficio AND "
        "       Tab_Iter_Documento.Tab_Ente = Tab_Uffici_1.Tab_Ente INNER JOIN Tab_Dipartimenti ON Tab_Uffici_1.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte AND "
        "       Tab_Uffici_1.Tab_Dipartimento = Tab_Dipartimenti.Dipa_CodDipartimento INNER JOIN "
        "       Tab_Iter_Destinatari ON Tab_Iter_Trasmissioni.Tab_Ente = Tab_Iter_Destinatari.Tab_Ente AND "
        "       Tab_Iter_Trasmissioni.Tab_TipoProtocollo = Tab_Iter_Destinatari.Tab_TipoProtocollo AND "
        "       Tab_Iter_Trasmissioni.Tab_NumeroProtocollo = Tab_Iter_Destinatari.Tab_NumeroProtocollo AND "
        "       Tab_Iter_Trasmissioni.Tab_DataSerialeMov = Tab_Iter_Destinatari.Tab_DataSerialeMov AND "
        "       Tab_Iter_Trasmissioni.Tab_UfficioDestinatario = Tab_Iter_Destinatari.Tab_UfficioDestinatario AND "
        "       Tab_Iter_Trasmissioni.Tab_Componente = Tab_Iter_Destinatari.Tab_Componente INNER JOIN  "
        "       Tab_Rubrica ON Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica AND Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo ");
    // The join text ends with a space, so the WHERE can follow directly.
    s += condizioneInCarico(o);
    s += QStringLiteral(" AND tab_protocollo.tab_statoprotocollo<>'C'");
    s += assegnati ? QStringLiteral(" AND Tab_Iter_Documento.Tab_TipoMovimento=4")
                   : QStringLiteral(" AND Tab_Iter_Documento.Tab_TipoMovimento=2");
    // Movement keys are fixed-width digits, year first, so comparing them as text is comparing
    // them in time. A period from "20240105" to "20240106" becomes >= '20240105000000' and <=
    // '20240106235959', which takes in the last second of the final day.
    s += QStringLiteral(" AND (Tab_Iter_Documento.Tab_DataSerialeMov>='") + core::TestoLetterale(inizioGiorno(inizio))
        + QStringLiteral("' ") + QStringLiteral(" AND Tab_Iter_Documento.Tab_DataSerialeMov<='")
        + core::TestoLetterale(fineGiorno(fine)) + QStringLiteral("')");
    // The order also decides what TOP 2000 keeps: when more rows qualify, those with the lowest
    // numbers in this ordering are cut.
    s += QStringLiteral(" ORDER BY Tab_Protocollo.Tab_NumeroProtocollo DESC");
    return s;
}

// Compares the kind as text, so a numeric 1 and the string "1" give the same label. Null, Empty
// and other codes give an empty string rather than an error.
QString tipoTrasmissione(const Variant& tipoAssegnazione)
{
    const QString t = tipoAssegnazione.isNull() || tipoAssegnazione.isEmpty() ? QString() : vb::CStr(tipoAssegnazione);
    if (t == u"1")
        return QStringLiteral("Trasmesso per Competenza");
    if (t == u"2")
        return QStringLiteral("Trasmesso per Copia Conoscenza");
    return {};
}

QStringList colonneArrivo(const Variant& righe, int r, const QString& abilPrivacy)
{
    using incarico_impl::campo;
    // Needed for the two fields read as raw Variants below, which bypass campo and so must add the
    // lower bound themselves. They stay raw because the privacy rule and tipoTrasmissione do their
    // own null handling.
    const int f = righe.lbound(1);
    const QString chiave = campo(righe, 5, r);
    // The order is a contract with LineaArrivo, which takes the number from column 1 and the
    // progressive from column 9. The movement key appears twice, once rebuilt as a readable date
    // and once untouched. The mask of 41 asterisks is longer than the ten that mascherato looks
    // for.
    return {campo(righe, 0, r),
            campo(righe, 1, r),
            campo(righe, 2, r),
            campo(righe, 3, r),
            testoRiservato(campo(righe, 4, r), righe(f + 10, r), abilPrivacy, 41),
            dataMovimento(chiave, QStringLiteral("  ")),
            chiave,
            campo(righe, 6, r) + QStringLiteral(" - ") + campo(righe, 7, r),
            tipoTrasmissione(righe(f + 9, r)),
            campo(righe, 8, r)};
}

// Makes one pass over the lines and stops at the first repeated number. In that case `*spuntate`
// keeps its previous value, so it may be read only after a result. Both output pointers may be
// null.
std::optional<Variant> righePresaInCarico(const std::vector<LineaArrivo>& linee, const core::DatiOperatore& o,
                                          const QString& note, QString* doppione, int* spuntate)
{
    const int n = static_cast<int>(linee.size());
    Variant righe = Variant::array2(0, n, 0, 7);
    const QString testoNote = vb::Trim(note);
    int quante = 0;
    for (int i = 0; i < n; ++i) {
        const LineaArrivo& l = linee[static_cast<size_t>(i)];
        if (!l.spuntata)
            continue;
        // Two deliveries of one registration cannot go in one call, whatever their kind.
        for (int j = 0; j < i; ++j) {
            // Column 0 receives the area when a row is filled, so a blank there marks an unticked
            // line to be skipped. Only the numbers are compared: an "E" and a "U" registration
            // sharing a number count as duplicates.
            if (!righe(j, 0).isBlank() && righe(j, 2).text() == l.numero) {
                if (doppione)
                    *doppione = l.numero;
                return std::nullopt;
            }
        }
        righe(i, 0) = o.Ente;
        righe(i, 1) = l.tipo;
        righe(i, 2) = l.numero;
        righe(i, 3) = o.Ufficio;
        righe(i, 4) = o.Codice;
        righe(i, 5) = testoNote;
        righe(i, 6) = l.progressivo;
        ++quante;
    }
    if (spuntate)
        *spuntate = quante;
    return righe;
}

// The array from righePresaInCarico goes in whole as the fourth element, so its nullopt must be
// dealt with before this call. The year is text with four digits, "2024" for 5 March 2024.
Variant richiestaPresaInCarico(const core::DatiOperatore& o, const QDate& oggi, const Variant& righe)
{
    return Variant::list({o.Ente, o.Dipartimento, oggi.toString(QStringLiteral("yyyy")), righe, Variant()});
}

QString istruzioneDettaglioConsegna(const QString& progressivo)
{
    // The progressive comes from the list's hidden column; only a whole number reaches
    // the statement.
    bool ok = false;
    // " 42 " gives 42, while "42a" or an empty text fails the conversion and becomes -1 below. The
    // statement thus stays well formed, and the number needs no quotes.
    const qlonglong n = vb::Trim(progressivo).toLongLong(&ok);
    return QStringLiteral(
               "SELECT Tab_Rubrica.Tab_Denominazione, Tab_Iter_Documento.Tab_Annotazioni, Tab_Iter_Documento.Tab_DataEvasione "
               "FROM Tab_Rubrica INNER JOIN Tab_Protocollo ON Tab_Rubrica.Tab_Identificativo=Tab_Protocollo.Tab_Intestatario AND "
               "Tab_Rubrica.Tab_EnteRubrica = Tab_Protocollo.Tab_Ente INNER JOIN "
               "Tab_Iter_Trasmissioni ON Tab_Protocollo.Tab_Ente = Tab_Iter_Trasmissioni.Tab_Ente AND "
               "Tab_Protocollo.Tab_NumeroProtocollo = Tab_Iter_Trasmissioni.Tab_NumeroProtocollo INNER JOIN "
               "Tab_Iter_Documento ON Tab_Iter_Trasmissioni.Tab_Ente = Tab_Iter_Documento.Tab_Ente AND "
               "Tab_Iter_Trasmissioni.Tab_NumeroProtocollo = Tab_Iter_Documento.Tab_NumeroProtocollo AND "
               "Tab_Iter_Trasmissioni.Tab_DataSerialeMov = Tab_Iter_Documento.Tab_DataSerialeMov "
               "Where Tab_Iter_Trasmissioni.Tab_progressivo=")
        + QString::number(ok ? n : -1);
}

} // namespace velmo::workflow
