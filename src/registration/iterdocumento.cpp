/*
 * Composes the statements that read a registration's movements and the recipients of one movement,
 * and formats a movement key for display. The three meet in Tab_DataSerialeMov: the first
 * statement returns it as field 0, the second filters on it through its key argument, and
 * dataMovimento makes it readable. Since the key runs from year down to second, sorting it as text
 * is sorting by time. No database is touched here.
 */
#include "registration/iterdocumento.h"

#include "platform/variant/vb.h"
#include "registration/testisql.h"

namespace velmo::registration {

QString istruzioneIter(const QString& ente, const QString& numero, const QString& tipo)
{
    // All joins are inner, so a movement whose kind, office or department has no matching row is
    // left out. The department is reached through the office, not from the movement. Two selected
    // columns are both called Tab_Descrizione, the kind's and the office's, so the position of a
    // field is what tells them apart; keep the order.
    return QStringLiteral(
               "SELECT Tab_Iter_Documento.Tab_DataSerialeMov, Tab_TipoMovimento.Tab_Descrizione, "
               "Tab_Dipartimenti.Dipa_Denominazione, Tab_Uffici.Tab_Descrizione, Tab_Iter_Documento.Tab_CodiceOpe,"
               "Tab_Iter_Documento.Tab_Annotazioni, Tab_TipoMovimento.Tab_codice "
               "FROM Tab_Dipartimenti INNER JOIN (Tab_Uffici INNER JOIN (Tab_TipoMovimento INNER JOIN Tab_Iter_Documento "
               "ON Tab_TipoMovimento.Tab_Codice = Tab_Iter_Documento.Tab_TipoMovimento) ON (Tab_Uffici.Tab_Ente = "
               "Tab_Iter_Documento.Tab_Ente) AND (Tab_Uffici.Tab_Ufficio = Tab_Iter_Documento.Tab_Ufficio)) ON "
               "(Tab_Dipartimenti.Dipa_CodDipartimento = Tab_Uffici.Tab_Dipartimento) AND (Tab_Dipartimenti.Dipa_CodiceEnte"
               "= Tab_Uffici.Tab_Ente) WHERE Tab_Iter_Documento.Tab_Ente='")
           + apici(ente) + QStringLiteral("' AND ")
           + (tipo.isEmpty() ? QString()
                             : QStringLiteral("Tab_Iter_Documento.Tab_TipoProtocollo='") + apici(tipo)
                                   + QStringLiteral("' AND "))
           + QStringLiteral("Tab_Iter_Documento.Tab_NumeroProtocollo='") + apici(numero)
           + QStringLiteral("' ORDER BY Tab_Iter_Documento.Tab_DataSerialeMov");
}

QString istruzioneDestinatari(const QString& ente, const QString& tipo, const QString& numero, const QString& chiave,
                              bool conNote)
{
    // The component is the one LEFT JOIN: a recipient without a matching component stays in the
    // result with that field null, while one without a matching office or department drops out.
    // The notes are added last so that fields 0 to 3 keep their positions either way.
    return QStringLiteral("SELECT Tab_Iter_Destinatari.Tab_DataEffettivaAssegnazione, Tab_Dipartimenti.Dipa_Denominazione, "
                          "Tab_Uffici.Tab_Descrizione, Tab_UfficiComponenti.Tab_Componente")
           + (conNote ? QStringLiteral(", Tab_Iter_Destinatari.Tab_Annotazioni ") : QStringLiteral(" "))
           + QStringLiteral(
               "FROM ((Tab_Iter_Destinatari INNER JOIN Tab_Uffici ON (Tab_Iter_Destinatari.Tab_UfficioDestinatario = Tab_Uffici.Tab_Ufficio) "
               "AND (Tab_Iter_Destinatari.Tab_Ente = Tab_Uffici.Tab_Ente)) INNER JOIN Tab_Dipartimenti ON (Tab_Uffici.Tab_Dipartimento = "
               "Tab_Dipartimenti.Dipa_CodDipartimento) AND (Tab_Uffici.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte)) LEFT JOIN Tab_UfficiComponenti "
               "ON (Tab_Iter_Destinatari.Tab_UfficioDestinatario = Tab_UfficiComponenti.Tab_Ufficio) AND (Tab_Iter_Destinatari.Tab_Ente = "
               "Tab_UfficiComponenti.Tab_Ente) AND (Tab_Iter_Destinatari.Tab_Componente = Tab_UfficiComponenti.Tab_Progressivo) "
               "WHERE Tab_Iter_Destinatari.Tab_Ente='")
           + apici(ente) + QStringLiteral("' AND Tab_Iter_Destinatari.Tab_TipoProtocollo='") + apici(tipo)
           + QStringLiteral("' AND Tab_Iter_Destinatari.Tab_NumeroProtocollo='") + apici(numero)
           + QStringLiteral("' AND Tab_Iter_Destinatari.Tab_DataSerialeMov='") + apici(chiave)
           + QStringLiteral("' ORDER BY Tab_Iter_Destinatari.Tab_DataEffettivaAssegnazione");
}

QString dataMovimento(const QString& k, const QString& separatore)
{
    // Mid counts from 1, so "20240307154501" gives "07/03/2024", the separator and "15:45:01".
    // Past the end of the text Mid returns an empty string, so "20240307" with the default
    // separator gives "07/03/2024 ::".
    return vb::Mid(k, 7, 2) + u'/' + vb::Mid(k, 5, 2) + u'/' + vb::Mid(k, 1, 4) + separatore + vb::Mid(k, 9, 2) + u':'
           + vb::Mid(k, 11, 2) + u':' + vb::Mid(k, 13, 2);
}

} // namespace velmo::registration
