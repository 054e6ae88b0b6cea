// Code 11: the transmission of a registered document to offices (movement 2), with its
// recipients and one pending delivery per recipient.

#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "servers/letture/letture.h"

namespace velmo::servers::protocollo {

namespace trasmetti_impl {

// One accepted recipient row. Two recipients are the same when office and component agree; the
// type plays no part in that.
struct Destinatario {
    QString ufficio;
    // 0 is also what a blank cell gives.
    long long componente = 0;
    int tipo = 1; // 1 competence, 2 copy for information
};

// The rows "I" of the recipients array; empty rows are left out, an office named twice
// with the same component is taken once.
std::vector<Destinatario> destinatari(const Variant& righe)
{
    // Four columns are needed: the mark "I", office, component and type. Bounds 0 to 3 pass, 0 to
    // 2 are refused before any cell is read.
    if (righe.dimensions() != 2 || righe.ubound(2) - righe.lbound(2) < 3)
        throw Rifiuto{ParametriErrati, QStringLiteral("Elenco dei destinatari della trasmissione non valido")};
    const int c0 = righe.lbound(2);
    std::vector<Destinatario> out;
    // Rows and columns are counted from the array's own lower bounds, so it may start from 0 or
    // from 1.
    for (int i = righe.lbound(1); i <= righe.ubound(1); ++i) {
        if (righe.at(i, c0).text().trimmed().toUpper() != QLatin1String("I"))
            continue;
        Destinatario d;
        d.ufficio = righe.at(i, c0 + 1).text().trimmed();
        // A blank component becomes 0 without passing through intero, whereas the type has no
        // default and must be given as 1 or 2.
        const auto componente = righe.at(i, c0 + 2).isBlank() ? std::optional<long long>(0) : intero(righe.at(i, c0 + 2));
        const auto tipo = intero(righe.at(i, c0 + 3));
        // One bad row refuses the whole transmission. The number in the message is the array
        // index, so in an array that starts from 0 the first row is reported as 0.
        if (d.ufficio.isEmpty() || !componente || *componente < 0 || !tipo || (*tipo != 1 && *tipo != 2))
            rifiuta(QStringLiteral("Destinatario della trasmissione non valido alla riga ") + QString::number(i));
        d.componente = *componente;
        d.tipo = static_cast<int>(*tipo);
        // The first row wins, type included: after "UFF1", 0, type 1, a row "uff1", 0, type 2 is
        // dropped, while "UFF1" with component 3 is kept as another recipient.
        const bool doppio = std::any_of(out.begin(), out.end(), [&](const Destinatario& x) {
            return x.ufficio.compare(d.ufficio, Qt::CaseInsensitive) == 0 && x.componente == d.componente;
        });
        if (!doppio)
            out.push_back(d);
    }
    return out;
}

} // namespace trasmetti_impl

// Key, state of the registration and recipients are all checked before the first insert, so a
// refused request leaves no rows behind. Then one movement row is written, followed by two rows
// per recipient, tied together by the same movement key.
Variant TrasmettiDocumento(Archivio& a, const Variant& params)
{
    const ChiaveProtocollo k = chiaveDa(elemento(params, 0).text(), elemento(params, 1).text(),
                                        elemento(params, 2).text());
    const QString operatore = elemento(params, 3).text().trimmed();
    const QString ufficio = elemento(params, 4).text().trimmed();
    const QString chiave = elemento(params, 5).text().trimmed();
    const QString note = elemento(params, 6).text().trimmed();
    if (!chiaveMovimentoValida(chiave))
        rifiuta(QStringLiteral("Chiave del movimento non valida: ") + chiave);
    // The registration must exist and be active before the recipients are looked at.
    richiediAttivo(leggiProtocollo(a, k), k);
    const auto destinatari = trasmetti_impl::destinatari(elemento(params, 8));
    if (destinatari.empty())
        rifiuta(QStringLiteral("Nessun destinatario della trasmissione"));
    // The client's key is the server's second: a movement of the registration in that
    // second (taken in charge just before) moves this one to the next free second.
    const QString movimento = movimentoLibero(a, k, chiave);

    // The clock is read once, so the movement's date and the assignment time of all the recipients
    // come from the same instant, even when the work runs across midnight.
    const QDateTime ora = adesso();
    const Variant oggi(ora.date());
    // Tab_Ufficio holds the office given in the request; the receiving offices go into the two
    // tables below. The movement starts with Tab_InCarico at "N".
    a.inserisci(QStringLiteral("Tab_Iter_Documento"),
                Campi()(QStringLiteral("Tab_Ente"), k.ente)(QStringLiteral("Tab_TipoProtocollo"), k.tipo)(
                    QStringLiteral("Tab_NumeroProtocollo"), k.numero)(QStringLiteral("Tab_DataSerialeMov"), movimento)(
                    QStringLiteral("Tab_TipoMovimento"), Variant::integer(2))(QStringLiteral("Tab_Ufficio"), ufficio)(
                    QStringLiteral("Tab_CodiceOpe"), operatore)(QStringLiteral("Tab_Annotazioni"), note)(
                    QStringLiteral("Tab_InCarico"), QStringLiteral("N"))(QStringLiteral("Tab_CodOper"), operatore)(
                    QStringLiteral("Tab_DatOper"), oggi)
                    .matrice());
    for (const auto& d : destinatari) {
        // These columns are common to both recipient tables and repeat the movement's key, which
        // must be the value of movimento and not the key sent by the client.
        const Campi riga = Campi()(QStringLiteral("Tab_Ente"), k.ente)(QStringLiteral("Tab_TipoProtocollo"), k.tipo)(
            QStringLiteral("Tab_NumeroProtocollo"), k.numero)(QStringLiteral("Tab_DataSerialeMov"), movimento)(
            QStringLiteral("Tab_UfficioDestinatario"), d.ufficio)(QStringLiteral("Tab_Componente"), Variant(d.componente));
        a.inserisci(QStringLiteral("Tab_Iter_Trasmissioni"), riga.matrice());
        // Works on a copy of riga, adding the type, the assignment time and the notes that
        // Tab_Iter_Trasmissioni does not receive.
        a.inserisci(QStringLiteral("Tab_Iter_Destinatari"),
                    Campi(riga)(QStringLiteral("Tab_TipoAssegnazione"), Variant::integer(static_cast<int16_t>(d.tipo)))(
                        QStringLiteral("Tab_DataEffettivaAssegnazione"), Variant(ora))(QStringLiteral("Tab_Annotazioni"),
                                                                                       note)
                        .matrice());
    }
    // The movement may have been stored under a later second than the one requested, so the client
    // must go on with this key.
    return risposta(0, QString(), movimento);
}

} // namespace velmo::servers::protocollo
