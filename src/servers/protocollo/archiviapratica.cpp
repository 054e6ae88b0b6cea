// Code 304: the closing of a practice (movement 5), new or in place of the closing it
// corrects.

#include "servers/protocollo/operazioni.h"
#include "servers/protocollo/registrazione.h"

#include "servers/letture/letture.h"

namespace velmo::servers::protocollo {

namespace archivia_impl {

// The closing a correction replaces: "serial|type|year|number"; an empty part stands for
// the practice of the closing sent.
std::optional<ChiaveProtocollo> chiusuraCorretta(const QString& testo, const ChiaveProtocollo& k, QString* movimento)
{
    const QStringList parti = testo.split(QLatin1Char('|'));
    *movimento = parti.value(0).trimmed();
    if (movimento->isEmpty())
        return std::nullopt;
    if (!chiaveMovimentoValida(*movimento))
        rifiuta(QStringLiteral("Chiave della chiusura da correggere non valida: ") + *movimento);
    ChiaveProtocollo vecchia = k;
    if (!parti.value(1).trimmed().isEmpty())
        vecchia.tipo = parti.value(1).trimmed().toUpper();
    const QString anno = parti.value(2).trimmed();
    const QString numero = parti.value(3).trimmed();
    if (!anno.isEmpty() || !numero.isEmpty()) {
        const auto n = intero(numero);
        if (anno.size() != 4 || !intero(anno) || !n || *n < 0)
            rifiuta(QStringLiteral("Protocollo della chiusura da correggere non valido"));
        vecchia.numero = anno + QStringLiteral("%1").arg(*n, 7, 10, QLatin1Char('0'));
    }
    return vecchia;
}

} // namespace archivia_impl

Variant ArchiviaPratica(Archivio& a, const Variant& params)
{
    Campi c;
    c.daRichiesta(elemento(params, 0));
    const ChiaveProtocollo k = chiaveDa(c.valore(QStringLiteral("Tab_Ente")).text(),
                                        c.valore(QStringLiteral("Tab_TipoProtocollo")).text(),
                                        c.valore(QStringLiteral("Tab_NumeroProtocollo")).text());
    const QString chiave = c.valore(QStringLiteral("Tab_DataSerialeMov")).text().trimmed();
    if (!chiaveMovimentoValida(chiave))
        rifiuta(QStringLiteral("Chiave del movimento non valida: ") + chiave);
    richiediAttivo(leggiProtocollo(a, k), k);

    QString vecchioMovimento;
    if (const auto vecchia = archivia_impl::chiusuraCorretta(elemento(params, 2).text(), k, &vecchioMovimento)) {
        // The closing corrected is the one of that serial made with the same note, whatever
        // practice the window names as the old one: it names none when the clerk typed the
        // practice instead of choosing its row.
        QString quale = vecchia->condizione(a, QStringLiteral("Tab_Iter_Documento"));
        const QString nota = c.valore(QStringLiteral("Tab_ProtoEvasione")).text().trimmed();
        if (!nota.isEmpty())
            quale = QStringLiteral("((") + quale + QStringLiteral(") OR (Tab_Ente = ") + testoSQL(k.ente)
                + QStringLiteral(" AND Tab_ProtoEvasione = ") + testoSQL(nota) + QStringLiteral("))");
        a.esegui(QStringLiteral("DELETE FROM Tab_Iter_Documento WHERE ") + quale
                 + QStringLiteral(" AND Tab_DataSerialeMov = ") + testoSQL(vecchioMovimento)
                 + QStringLiteral(" AND Tab_TipoMovimento = 5"));
    }
    // A practice is closed by a movement 5 of its area and number, whatever the type.
    const Variant chiuse = a.valore(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Documento WHERE Tab_Ente = ")
                                    + testoSQL(k.ente) + QStringLiteral(" AND Tab_NumeroProtocollo = ")
                                    + testoSQL(k.numero) + QStringLiteral(" AND Tab_TipoMovimento = 5"));
    if (chiuse.number() > 0)
        rifiuta(QStringLiteral("La pratica del protocollo N. ") + k.numero + QStringLiteral(" è già stata evasa"));

    // The key is the workstation's second. A correction keeps the serial of the closing it
    // replaces (the next free second when another movement has it); a new closing comes
    // after the registration's movements, whatever the workstation's clock says.
    const QString movimento = vecchioMovimento.isEmpty() ? movimentoInCoda(a, k, chiave) : movimentoLibero(a, k, chiave);
    c(QStringLiteral("Tab_Ente"), k.ente)(QStringLiteral("Tab_TipoProtocollo"), k.tipo)(
        QStringLiteral("Tab_NumeroProtocollo"), k.numero)(QStringLiteral("Tab_DataSerialeMov"), movimento)(
        QStringLiteral("Tab_TipoMovimento"), Variant::integer(5));
    a.inserisci(QStringLiteral("Tab_Iter_Documento"), c.matrice());
    return risposta(0, QString(), movimento);
}

} // namespace velmo::servers::protocollo
