#include "servers/protocollo/numerazione.h"

namespace velmo::servers::protocollo {

QString assegnaNumero(Archivio& a, const QString& ente, const QDateTime& adesso)
{
    constexpr long long Ultimo = 9999999;
    const int anno = adesso.date().year();
    const QString annoTesto = QStringLiteral("%1").arg(anno, 4, 10, QLatin1Char('0'));
    const QString enteSQL = testoSQL(ente);

    const QString massimoSQL = QStringLiteral("SELECT Max(Tab_NumeroProtocollo) FROM Tab_Protocollo WHERE Tab_Ente = ")
        + enteSQL + QStringLiteral(" AND Tab_NumeroProtocollo >= '") + annoTesto
        + QStringLiteral("0000000' AND Tab_NumeroProtocollo <= '") + annoTesto + QStringLiteral("9999999'");
    // The counter and the register's highest number of the year in one read (a round trip
    // less while the write lock is held, on a server); the highest alone before the year's
    // counter exists.
    const Variant riga = a.primaRiga(QStringLiteral("SELECT Tab_ProtocolloEntrata, (") + massimoSQL
                                     + QStringLiteral(") FROM TAB_STARTPROTOCOLLO WHERE Tab_CodiceEnte = ") + enteSQL
                                     + QStringLiteral(" AND Tab_AnnoProtocollo = ") + annoTesto);
    const Variant contatore = riga.isArray() ? riga.at(0) : Variant();
    const Variant massimo = riga.isArray() ? riga.at(1) : a.valore(massimoSQL);
    long long ultimo = contatore.isEmpty() || contatore.isNull() ? 0 : static_cast<long long>(contatore.number());
    if (!massimo.isBlank())
        ultimo = std::max(ultimo, massimo.text().mid(4).toLongLong());
    if (ultimo >= Ultimo)
        rifiuta(QStringLiteral("Numerazione del protocollo esaurita per l'anno ") + annoTesto);
    const long long nuovo = ultimo + 1;

    if (contatore.isEmpty())
        a.esegui(QStringLiteral("INSERT INTO TAB_STARTPROTOCOLLO (Tab_CodiceEnte, Tab_AnnoProtocollo, "
                                "Tab_ProtocolloEntrata) VALUES (")
                 + enteSQL + QStringLiteral(", ") + annoTesto + QStringLiteral(", ") + QString::number(nuovo)
                 + QLatin1Char(')'));
    else // one statement text for every number: translated and prepared once
        a.esegui(core::Istruzione{QStringLiteral("UPDATE TAB_STARTPROTOCOLLO SET Tab_ProtocolloEntrata = ? "
                                                 "WHERE Tab_CodiceEnte = ? AND Tab_AnnoProtocollo = ?"),
                                  {Variant(nuovo), Variant(ente), Variant(anno)}});
    return annoTesto + QStringLiteral("%1").arg(nuovo, 7, 10, QLatin1Char('0'));
}

} // namespace velmo::servers::protocollo
