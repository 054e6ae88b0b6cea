// Code 53: a notice e-mail of a registration recorded in its iter: a movement 7 whose
// recipients are the offices and components the notice went to, each with its address.

#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "servers/letture/letture.h"

namespace velmo::servers::protocollo {

namespace salvainiter_impl {

constexpr int16_t MovimentoNotifica = 7;

struct Destinatario {
    QString ufficio;
    long long componente = 0;
    Variant tipo;
    QString indirizzo;
};

// The rows "I" of the row table (office, progressive, type, -, date, address); rows not
// "I" (an address that matched no office or component) are left out; an office and
// component named twice is taken once, with its first address.
std::vector<Destinatario> destinatari(const Variant& righe)
{
    if (righe.dimensions() != 2 || righe.ubound(2) - righe.lbound(2) < 6)
        throw Rifiuto{ParametriErrati, QStringLiteral("Elenco dei destinatari della notifica non valido")};
    const int c0 = righe.lbound(2);
    std::vector<Destinatario> out;
    for (int i = righe.lbound(1); i <= righe.ubound(1); ++i) {
        if (righe.at(i, c0).text().trimmed().toUpper() != QLatin1String("I"))
            continue;
        Destinatario d;
        d.ufficio = righe.at(i, c0 + 1).text().trimmed();
        const auto componente = righe.at(i, c0 + 2).isBlank() ? std::optional<long long>(0) : intero(righe.at(i, c0 + 2));
        const auto tipo = righe.at(i, c0 + 3).isBlank() ? std::optional<long long>() : intero(righe.at(i, c0 + 3));
        if (d.ufficio.isEmpty() || !componente || *componente < 0 || (!righe.at(i, c0 + 3).isBlank() && !tipo))
            rifiuta(QStringLiteral("Destinatario della notifica non valido alla riga ") + QString::number(i));
        d.componente = *componente;
        d.tipo = tipo ? Variant::integer(static_cast<int16_t>(*tipo)) : Variant::null();
        d.indirizzo = righe.at(i, c0 + 6).text().trimmed();
        const bool doppio = std::any_of(out.begin(), out.end(), [&](const Destinatario& x) {
            return x.ufficio.compare(d.ufficio, Qt::CaseInsensitive) == 0 && x.componente == d.componente;
        });
        if (!doppio)
            out.push_back(d);
    }
    return out;
}

} // namespace salvainiter_impl

Variant SalvaInIter(Archivio& a, const Variant& params)
{
    const ChiaveProtocollo k = chiaveDa(elemento(params, 0).text(), elemento(params, 1).text(),
                                        elemento(params, 2).text());
    const QString operatore = elemento(params, 3).text().trimmed();
    const QString ufficio = elemento(params, 4).text().trimmed();
    const QString chiave = elemento(params, 5).text().trimmed();
    const QString note = elemento(params, 6).text().trimmed();
    if (!chiaveMovimentoValida(chiave))
        rifiuta(QStringLiteral("Chiave del movimento non valida: ") + chiave);
    richiediAttivo(leggiProtocollo(a, k), k);
    const auto destinatari = salvainiter_impl::destinatari(elemento(params, 8));
    if (destinatari.empty())
        rifiuta(QStringLiteral("Nessun destinatario della notifica"));

    const QDateTime ora = adesso();
    // The client's key is the server's second; another movement of that second moves
    // this one to the next free one.
    const QString movimento = movimentoLibero(a, k, chiave);
    a.inserisci(QStringLiteral("Tab_Iter_Documento"),
                Campi()(QStringLiteral("Tab_Ente"), k.ente)(QStringLiteral("Tab_TipoProtocollo"), k.tipo)(
                    QStringLiteral("Tab_NumeroProtocollo"), k.numero)(QStringLiteral("Tab_DataSerialeMov"), movimento)(
                    QStringLiteral("Tab_TipoMovimento"), Variant::integer(salvainiter_impl::MovimentoNotifica))(
                    QStringLiteral("Tab_Ufficio"), ufficio)(QStringLiteral("Tab_CodiceOpe"), operatore)(
                    QStringLiteral("Tab_Annotazioni"), note)(QStringLiteral("Tab_InCarico"), QStringLiteral("N"))(
                    QStringLiteral("Tab_CodOper"), operatore)(QStringLiteral("Tab_DatOper"), Variant(ora.date()))
                    .matrice());
    for (const auto& d : destinatari)
        a.inserisci(QStringLiteral("Tab_Iter_Destinatari"),
                    Campi()(QStringLiteral("Tab_Ente"), k.ente)(QStringLiteral("Tab_TipoProtocollo"), k.tipo)(
                        QStringLiteral("Tab_NumeroProtocollo"), k.numero)(QStringLiteral("Tab_DataSerialeMov"),
                                                                          movimento)(
                        QStringLiteral("Tab_UfficioDestinatario"), d.ufficio)(QStringLiteral("Tab_Componente"),
                                                                              Variant(d.componente))(
                        QStringLiteral("Tab_TipoAssegnazione"), d.tipo)(QStringLiteral("Tab_DataEffettivaAssegnazione"),
                                                                        Variant(ora))(
                        QStringLiteral("Tab_Annotazioni"), d.indirizzo)
                        .matrice());
    return risposta(0, QString(), movimento);
}

} // namespace velmo::servers::protocollo
