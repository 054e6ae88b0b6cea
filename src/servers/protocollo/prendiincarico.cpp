// Code 16: the deliveries ticked in an in-tray are taken in charge by the operator's
// office: each one leaves the pending deliveries and a movement 3 ("in carico") records
// who took it. All the rows of a request land together or none does.

#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "servers/letture/letture.h"

namespace velmo::servers::protocollo {

Variant PrendiInCarico(Archivio& a, const Variant& params)
{
    const Variant righe = elemento(params, 3);
    if (righe.dimensions() != 2 || righe.ubound(2) - righe.lbound(2) < 6)
        throw Rifiuto{ParametriErrati, QStringLiteral("Elenco dei documenti da prendere in carico non valido")};
    const QString dipartimento = elemento(params, 1).text().trimmed();
    const int c0 = righe.lbound(2);
    const QDateTime ora = adesso();
    int presi = 0;
    for (int i = righe.lbound(1); i <= righe.ubound(1); ++i) {
        // A row with an empty area stands for a line that was not ticked.
        if (righe.at(i, c0).isBlank())
            continue;
        const ChiaveProtocollo k = chiaveDa(righe.at(i, c0).text(), righe.at(i, c0 + 1).text(), righe.at(i, c0 + 2).text());
        const QString ufficio = righe.at(i, c0 + 3).text().trimmed();
        const QString operatore = righe.at(i, c0 + 4).text().trimmed();
        const QString note = righe.at(i, c0 + 5).text().trimmed();
        const auto progressivo = intero(righe.at(i, c0 + 6));
        if (!progressivo || ufficio.isEmpty() || operatore.isEmpty())
            rifiuta(QStringLiteral("Richiesta di presa in carico incompleta per il documento di protocollo N. ") + k.numero);

        const QString consegna = k.condizione(a, QStringLiteral("Tab_Iter_Trasmissioni"))
            + QStringLiteral(" AND Tab_progressivo = ") + QString::number(*progressivo);
        // Taken in charge or taken back meanwhile from another workstation: the whole
        // request is refused, so the operator reloads and sees what is still there.
        const Variant destinatario = a.primaRiga(QStringLiteral("SELECT Tab_UfficioDestinatario, Tab_Componente "
                                                                "FROM Tab_Iter_Trasmissioni WHERE ")
                                                 + consegna);
        if (!destinatario.isArray())
            rifiuta(QStringLiteral("Il documento di protocollo N. ") + k.numero
                    + QStringLiteral(" non è più in attesa di presa in carico: è stato preso in carico o ripreso "
                                     "nel frattempo. Aggiornare l'elenco."));

        // Only the office's department or the component the delivery names may take it.
        const QString ufficioDest = destinatario.at(destinatario.lbound()).text();
        const long long componente = intero(destinatario.at(destinatario.lbound() + 1)).value_or(0);
        const Variant dipDest = a.valore(QStringLiteral("SELECT Tab_Dipartimento FROM Tab_Uffici WHERE Tab_Ente = ")
                                         + testoSQL(k.ente) + QStringLiteral(" AND Tab_Ufficio = ") + testoSQL(ufficioDest));
        const Variant utente = componente == 0
            ? Variant()
            : a.valore(QStringLiteral("SELECT Tab_IdUser FROM Tab_UfficiComponenti WHERE Tab_Ente = ") + testoSQL(k.ente)
                       + QStringLiteral(" AND Tab_Ufficio = ") + testoSQL(ufficioDest)
                       + QStringLiteral(" AND Tab_Progressivo = ") + QString::number(componente));
        const bool suo = componente == 0 ? dipDest.text().compare(dipartimento, Qt::CaseInsensitive) == 0
                                         : utente.text().compare(operatore, Qt::CaseInsensitive) == 0;
        if (!suo)
            rifiuta(QStringLiteral("Il documento di protocollo N. ") + k.numero
                    + QStringLiteral(" non è indirizzato all'operatore o al suo dipartimento"));

        a.esegui(QStringLiteral("DELETE FROM Tab_Iter_Trasmissioni WHERE ") + consegna);
        a.inserisci(QStringLiteral("Tab_Iter_Documento"),
                    Campi()(QStringLiteral("Tab_Ente"), k.ente)(QStringLiteral("Tab_TipoProtocollo"), k.tipo)(
                        QStringLiteral("Tab_NumeroProtocollo"), k.numero)(QStringLiteral("Tab_DataSerialeMov"),
                                                                          movimentoLibero(a, k, chiaveMovimento(ora)))(
                        QStringLiteral("Tab_TipoMovimento"), Variant::integer(3))(QStringLiteral("Tab_Ufficio"), ufficio)(
                        QStringLiteral("Tab_CodiceOpe"), operatore)(QStringLiteral("Tab_Annotazioni"), note)(
                        QStringLiteral("Tab_InCarico"), QStringLiteral("S"))(QStringLiteral("Tab_RiferimentoInterno"),
                                                                             QString())(
                        QStringLiteral("Tab_TipoRif_Interno"), QStringLiteral(" "))(QStringLiteral("Tab_CodOper"), operatore)(
                        QStringLiteral("Tab_DatOper"), Variant(ora.date()))
                        .matrice());
        ++presi;
    }
    if (presi == 0)
        rifiuta(QStringLiteral("Selezionare almeno un protocollo presente nell'elenco"));
    return risposta(0, QString());
}

} // namespace velmo::servers::protocollo
