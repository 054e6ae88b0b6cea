/*
 * Composes the SQL statement behind the summary of transmitted documents, and the heading that
 * describes the chosen filters. istruzioneComponenteOperatore looks up the operator's progressive
 * within the office, the kind of value istruzioneRiepiloghiIter expects as `componente` when it
 * limits a level 6 operator. The main statement starts from fixed joins, then adds the typed
 * filters, then the limit by level and last the order. The aliases Invio and Ricezione stand for
 * the sending and receiving ends, and each later condition depends on them.
 */
#include "workflow/riepiloghi_regole.h"

#include "core/istruzioni.h"
#include "platform/variant/vb.h"

namespace velmo::workflow {

// Matches area, department, office and user code together, so a user code registered in another
// office does not count. No row means the operator is not a component of this office.
QString istruzioneComponenteOperatore(const core::DatiOperatore& o)
{
    return QStringLiteral("SELECT Tab_Progressivo ") + QStringLiteral("FROM Tab_UfficiComponenti ")
        + QStringLiteral("WHERE Tab_Ente = '") + core::TestoLetterale(o.Ente) + QStringLiteral("' AND Tab_Dipartimento = '")
        + core::TestoLetterale(o.Dipartimento) + QStringLiteral("' AND Tab_Ufficio = '") + core::TestoLetterale(o.Ufficio)
        + QStringLiteral("' And Tab_IdUser = '") + core::TestoLetterale(o.Codice) + u'\'';
}

// Fields: 0 type, 1 number, 2 registration date, 3 subject, 4 correspondent, 5 privacy flag. They
// come from the registration and its correspondent, not from the movement, so DISTINCT folds a
// registration sent three times into one row. The left joins keep a movement without recipients,
// whose receiving columns are then null.
QString istruzioneRiepiloghiIter(const core::DatiOperatore& o, const FiltroRiepiloghi& f, const QString& componente)
{
    QString s = QStringLiteral("SELECT DISTINCT TOP ") + QString::number(f.righe)
        + QStringLiteral(" Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, "
                         "Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_Oggetto, Tab_Rubrica.Tab_Denominazione, "
                         "Tab_Protocollo.Tab_soggPrivacy ")
        + QStringLiteral("FROM Tab_Protocollo ")
        + QStringLiteral("INNER JOIN Tab_Rubrica ON Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo AND "
                         "Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica ")
        + QStringLiteral("INNER JOIN Tab_Iter_Documento AS InvioDocumento ON Tab_Protocollo.Tab_Ente = "
                         "InvioDocumento.Tab_Ente AND Tab_Protocollo.Tab_NumeroProtocollo = "
                         "InvioDocumento.Tab_NumeroProtocollo AND (InvioDocumento.Tab_TipoMovimento = 2 OR "
                         "InvioDocumento.Tab_TipoMovimento = 4) ")
        + QStringLiteral("INNER JOIN Tab_Uffici AS InvioUfficio ON InvioUfficio.Tab_Ente = InvioDocumento.Tab_Ente AND "
                         "InvioUfficio.Tab_Ufficio = InvioDocumento.Tab_Ufficio ")
        // The recipients of that movement: two registrations moved in the same second
        // share the serial, not the number.
        + QStringLiteral("LEFT JOIN Tab_Iter_Destinatari AS RicezioneDocumento ON Tab_Protocollo.Tab_Ente = "
                         "RicezioneDocumento.Tab_Ente AND InvioDocumento.Tab_DataSerialeMov = "
                         "RicezioneDocumento.Tab_DataSerialeMov AND InvioDocumento.Tab_TipoProtocollo = "
                         "RicezioneDocumento.Tab_TipoProtocollo AND InvioDocumento.Tab_NumeroProtocollo = "
                         "RicezioneDocumento.Tab_NumeroProtocollo ")
        + QStringLiteral("LEFT JOIN Tab_Uffici AS RicezioneUfficio ON RicezioneUfficio.Tab_Ente = "
                         "RicezioneDocumento.Tab_Ente AND RicezioneUfficio.Tab_Ufficio = "
                         "RicezioneDocumento.Tab_UfficioDestinatario ")
        + QStringLiteral("WHERE Tab_Protocollo.Tab_Ente = '") + core::TestoLetterale(o.Ente) + u'\'';
    // The type is restricted only when exactly one of the two boxes is set. Both set and neither
    // set give the same result, with no condition on the type.
    if (f.entrata && !f.uscita)
        s += QStringLiteral(" AND Tab_Protocollo.Tab_TipoProtocollo = 'E'");
    else if (f.uscita && !f.entrata)
        s += QStringLiteral(" AND Tab_Protocollo.Tab_TipoProtocollo = 'U'");
    // The text is searched anywhere in the subject, and an empty one adds no condition.
    // TestoLikeServer prepares it for the pattern, while the surrounding % signs are added here.
    if (!f.oggetto.isEmpty())
        s += QStringLiteral(" AND Tab_Protocollo.Tab_Oggetto like '%") + core::TestoLikeServer(f.oggetto)
            + QStringLiteral("%'");
    if (!f.mittDest.isEmpty())
        s += QStringLiteral(" AND Tab_Rubrica.Tab_Denominazione like '%") + core::TestoLikeServer(f.mittDest)
            + QStringLiteral("%'");
    // Date literals between # signs are written month first, whatever the display format: 5 March
    // 2024 becomes #03/05/2024#. A bound that is not set leaves that side of the period open.
    if (f.dal)
        s += QStringLiteral(" AND Tab_Protocollo.Tab_DataProtocollo >= #") + f.dal->toString(QStringLiteral("MM/dd/yyyy"))
            + u'#';
    if (f.al)
        s += QStringLiteral(" AND Tab_Protocollo.Tab_DataProtocollo <= #") + f.al->toString(QStringLiteral("MM/dd/yyyy"))
            + u'#';
    // The sender filters are nested: an office counts only under a department, and an operator
    // only under an office. An operator given without an office is therefore ignored.
    if (!f.dipartimentoDa.isEmpty()) {
        s += QStringLiteral(" AND InvioUfficio.Tab_Dipartimento = '") + core::TestoLetterale(f.dipartimentoDa) + QStringLiteral("' ");
        if (!f.ufficioDa.isEmpty()) {
            s += QStringLiteral(" AND InvioDocumento.Tab_Ufficio = '") + core::TestoLetterale(f.ufficioDa) + QStringLiteral("' ");
            if (!f.operatoreDa.isEmpty())
                s += QStringLiteral(" AND InvioDocumento.Tab_CodiceOpe = '") + core::TestoLetterale(f.operatoreDa) + QStringLiteral("' ");
        }
    }
    // Same nesting for the receiving side. A condition here also drops movements without
    // recipients, because the null columns of the left join never equal a value.
    if (!f.dipartimentoA.isEmpty()) {
        s += QStringLiteral(" AND RicezioneUfficio.Tab_Dipartimento = '") + core::TestoLetterale(f.dipartimentoA) + QStringLiteral("' ");
        if (!f.ufficioA.isEmpty()) {
            s += QStringLiteral(" AND RicezioneUfficio.Tab_Ufficio = '") + core::TestoLetterale(f.ufficioA) + QStringLiteral("' ");
            if (!f.componenteA.isEmpty())
                s += QStringLiteral(" AND RicezioneDocumento.Tab_Componente = '") + core::TestoLetterale(f.componenteA)
                    + QStringLiteral("' ");
        }
    }
    const QString ufficio = core::TestoLetterale(o.Ufficio);
    // The limit by level comes on top of the filters, so a filter can narrow what the operator
    // sees but never widen it. Either end of the movement is enough to qualify.
    switch (o.Livello) {
    case 6: {
        // An operator who is no component of his office is addressed nothing.
        const QString n = vb::IsNumeric(Variant(componente)) ? QString::number(static_cast<qlonglong>(vb::Val(componente)))
                                                             : QStringLiteral("-1");
        s += QStringLiteral(" AND (InvioDocumento.Tab_CodiceOpe = '") + core::TestoLetterale(o.Codice)
            + QStringLiteral("' OR RicezioneDocumento.Tab_Componente = ") + n + QStringLiteral(") ");
        // Level 6 must meet both conditions: the operator sent or received the document, and the
        // operator's present office is at one of the two ends.
        s += QStringLiteral("AND (InvioDocumento.Tab_Ufficio = '") + ufficio
            + QStringLiteral("' OR RicezioneUfficio.Tab_Ufficio = '") + ufficio + QStringLiteral("') ");
        break;
    }
    case 7:
        s += QStringLiteral("AND (InvioDocumento.Tab_Ufficio = '") + ufficio
            + QStringLiteral("' OR RicezioneUfficio.Tab_Ufficio = '") + ufficio + QStringLiteral("') ");
        break;
    case 8:
        s += QStringLiteral(" AND (InvioUfficio.Tab_Dipartimento = '") + core::TestoLetterale(o.Dipartimento)
            + QStringLiteral("' OR RicezioneUfficio.Tab_Dipartimento = '") + core::TestoLetterale(o.Dipartimento) + QStringLiteral("') ");
        break;
    // No further condition: the WHERE has already confined the rows to the operator's area.
    case 9:
        break;
    // An unknown level gets no rows at all. This differs from portata, which gives such a level
    // the reach of a single operator.
    default:
        s += QStringLiteral(" AND 1 = 0");
        break;
    }
    // Has to come last, after every condition. It also decides which registrations the TOP limit
    // keeps: those that sort first by descending number.
    s += QStringLiteral(" ORDER BY Tab_Protocollo.Tab_NumeroProtocollo DESC");
    return s;
}

// The period texts are inserted as received, so an empty one leaves a gap in the sentence. The
// caller passes names ready for display.
QString intestazioneRiepiloghi(const QString& dal, const QString& al, const QString& dipDa, const QString& uffDa,
                               const QString& opeDa, const QString& dipA, const QString& uffA, const QString& compA)
{
    QString t = QStringLiteral("Riepilogo documenti trasmessi dal ") + dal + QStringLiteral(" al ") + al;
    // Adds one side of the filter to `t`, on a new line with a tab, nested like the filters of the
    // statement. Department "Tecnico" with office "Lavori" gives "Tecnico, Ufficio:Lavori";
    // without an office the person is left out too, and without a department the whole line is.
    const auto lato = [&t](const char* etichetta, const QString& dip, const QString& uff, const QString& persona) {
        if (dip.isEmpty())
            return;
        t += QStringLiteral("\r\t") + QString::fromLatin1(etichetta) + dip;
        if (!uff.isEmpty()) {
            t += QStringLiteral(", Ufficio:") + uff;
            if (!persona.isEmpty())
                t += QStringLiteral(", Componente: ") + persona;
        }
    };
    lato("Inviati da Dipartimento: ", dipDa, uffDa, opeDa);
    lato("Destinati a Dipartimento: ", dipA, uffA, compA);
    return t;
}

} // namespace velmo::workflow
