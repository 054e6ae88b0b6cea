// Code 50: documents sent from an office and not yet taken in charge are taken back by
// that office: their pending deliveries end and the office holds them again (movement 3).

#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "servers/letture/letture.h"

namespace velmo::servers::protocollo {

// Works through the rows one at a time: checks that the named movement belongs to the row's
// office, ends its waiting delivery, ends the other deliveries sent by that office for the same
// document, then records the return as a new movement. The order matters, since the count of
// deleted rows decides whether a document can still be taken back. A refusal at a later row also
// undoes the rows already handled, because the call is one transaction.
Variant RiprendiInCarico(Archivio& a, const Variant& params)
{
    const Variant righe = elemento(params, 3);
    // Offsets 0 to 6 are read from a row, so the second dimension must span at least seven
    // columns. The number of dimensions is tested first because the bounds of a second one mean
    // nothing without it.
    if (righe.dimensions() != 2 || righe.ubound(2) - righe.lbound(2) < 6)
        throw Rifiuto{ParametriErrati, QStringLiteral("Elenco dei documenti da riprendere in carico non valido")};
    const int c0 = righe.lbound(2);
    const QDateTime ora = adesso();
    int ripresi = 0;
    for (int i = righe.lbound(1); i <= righe.ubound(1); ++i) {
        if (righe.at(i, c0 + 2).isBlank())
            continue;
        const ChiaveProtocollo k = chiaveDa(righe.at(i, c0).text(), righe.at(i, c0 + 1).text(), righe.at(i, c0 + 2).text());
        const QString ufficio = righe.at(i, c0 + 3).text().trimmed();
        const QString operatore = righe.at(i, c0 + 4).text().trimmed();
        const QString note = righe.at(i, c0 + 5).text().trimmed();
        const QString movimento = righe.at(i, c0 + 6).text().trimmed();

        // The delivery the row names must still wait, and its movement must be the office's:
        // taken in charge meanwhile, or sent by another office, the whole request is refused.
        const QString chiave = k.condizione(a, QStringLiteral("Tab_Iter_Trasmissioni"));
        const Variant mittente = a.valore(QStringLiteral("SELECT Tab_Ufficio FROM Tab_Iter_Documento WHERE ")
                                          + k.condizione(a, QStringLiteral("Tab_Iter_Documento"))
                                          + QStringLiteral(" AND Tab_DataSerialeMov = ") + testoSQL(movimento));
        // A blank office is refused like a different one; a difference of case alone is accepted.
        if (mittente.isBlank() || mittente.text().trimmed().compare(ufficio, Qt::CaseInsensitive) != 0)
            rifiuta(QStringLiteral("Il protocollo N. ") + k.numero + QStringLiteral(" (") + k.tipo
                    + QStringLiteral(") non è stato trasmesso dall'ufficio ") + ufficio);
        a.esegui(QStringLiteral("DELETE FROM Tab_Iter_Trasmissioni WHERE ") + chiave
                 + QStringLiteral(" AND Tab_DataSerialeMov = ") + testoSQL(movimento));
        // The delete doubles as the check that a delivery still waits, so its count must be read
        // before another statement runs.
        if (a.righeToccate() == 0)
            rifiuta(QStringLiteral("Il protocollo N. ") + k.numero + QStringLiteral(" (") + k.tipo
                    + QStringLiteral(") è già stato preso in carico dal destinatario"));

        // Every other delivery of the document still pending from a movement of the office.
        const Variant movimenti = a.righe(QStringLiteral("SELECT Tab_DataSerialeMov FROM Tab_Iter_Documento WHERE ")
                                          + k.condizione(a, QStringLiteral("Tab_Iter_Documento"))
                                          + QStringLiteral(" AND Tab_Ufficio = ") + testoSQL(ufficio));
        if (movimenti.isArray()) {
            for (int r = 0; r <= movimenti.ubound(2); ++r) {
                const QString m = movimenti.at(0, r).text();
                // The named movement was dealt with above and is skipped. For the others, finding
                // nothing to delete is no reason to refuse, so the count is not looked at.
                if (!m.isEmpty() && m != movimento)
                    a.esegui(QStringLiteral("DELETE FROM Tab_Iter_Trasmissioni WHERE ") + chiave
                             + QStringLiteral(" AND Tab_DataSerialeMov = ") + testoSQL(m));
            }
        }

        // The key starts from the one time read for the whole request, and movimentoLibero moves
        // it on when the document already has a movement in that second: with 20240503101530
        // taken, the row gets 20240503101531 if that is free.
        a.inserisci(QStringLiteral("Tab_Iter_Documento"),
                    Campi()(QStringLiteral("Tab_Ente"), k.ente)(QStringLiteral("Tab_TipoProtocollo"), k.tipo)(
                        QStringLiteral("Tab_NumeroProtocollo"), k.numero)(QStringLiteral("Tab_DataSerialeMov"),
                                                                          movimentoLibero(a, k, chiaveMovimento(ora)))(
                        QStringLiteral("Tab_TipoMovimento"), Variant::integer(3))(QStringLiteral("Tab_Ufficio"), ufficio)(
                        QStringLiteral("Tab_CodiceOpe"), operatore)(
                        QStringLiteral("Tab_Annotazioni"),
                        note.isEmpty() ? QStringLiteral("Ripreso in carico") : note)(QStringLiteral("Tab_InCarico"),
                                                                                     QStringLiteral("S"))(
                        QStringLiteral("Tab_CodOper"), operatore)(QStringLiteral("Tab_DatOper"), Variant(ora.date()))
                        .matrice());
        ++ripresi;
    }
    // Rows without a number are passed over and not counted, so a list made up of such rows is
    // refused here.
    if (ripresi == 0)
        rifiuta(QStringLiteral("Selezionare almeno un protocollo presente nell'elenco"));
    return risposta(0, QString());
}

} // namespace velmo::servers::protocollo
