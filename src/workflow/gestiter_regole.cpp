#include "workflow/gestiter_regole.h"

#include "core/istruzioni.h"
#include "platform/variant/vb.h"
#include "workflow/iter.h"

namespace velmo::workflow {

namespace gestiter_impl {

QString qs(const QString& testo)
{
    return core::TestoLetterale(testo);
}

bool soloCifre(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace gestiter_impl

using gestiter_impl::qs;

QString testoLike(const QString& testo)
{
    QString out;
    for (const QChar c : testo) {
        if (c == u'\'')
            out += QStringLiteral("''");
        else if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            out += u'[' + QString(c) + u']';
        else
            out += c;
    }
    return out;
}

IstruzioneScrivania istruzioneInCaricoScrivania(const core::DatiOperatore& o, const FiltroScrivania& f,
                                                const QDateTime& adesso)
{
    IstruzioneScrivania r;
    QString s = QStringLiteral(
        "SELECT distinct Tab_Iter_Documento.Tab_TipoProtocollo, Tab_Iter_Documento.Tab_NumeroProtocollo, "
        "Tab_Protocollo.Tab_DataProtocollo, Tab_Rubrica.Tab_Denominazione, Tab_Protocollo.Tab_Oggetto, "
        "Tab_Iter_Documento_1.tab_dataEvasione "
        "FROM (((Tab_Iter_Documento INNER JOIN Tab_Protocollo ON (Tab_Iter_Documento.Tab_Ente = Tab_Protocollo.Tab_Ente) "
        "AND (Tab_Iter_Documento.Tab_TipoProtocollo = Tab_Protocollo.Tab_TipoProtocollo) AND "
        "(Tab_Iter_Documento.Tab_NumeroProtocollo = Tab_Protocollo.Tab_NumeroProtocollo)) "
        "INNER JOIN Tab_Rubrica ON (Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica) AND "
        "(Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo)) "
        "INNER JOIN Tab_Uffici ON (Tab_Iter_Documento.Tab_Ente = Tab_Uffici.Tab_Ente) AND "
        "(Tab_Iter_Documento.Tab_Ufficio = Tab_Uffici.Tab_Ufficio)) "
        "INNER JOIN Tab_Iter_Documento AS Tab_Iter_Documento_1 ON (Tab_Iter_Documento.Tab_Ente = "
        "Tab_Iter_Documento_1.Tab_Ente) AND (Tab_Iter_Documento.Tab_NumeroProtocollo = "
        "Tab_Iter_Documento_1.Tab_NumeroProtocollo) "
        "WHERE Tab_Iter_Documento.Tab_Ente='")
        + qs(o.Ente)
        + QStringLiteral("' AND Tab_Iter_Documento.Tab_InCarico='S' AND Tab_Protocollo.Tab_StatoProtocollo<>'C' "
                         "AND Tab_Iter_Documento_1.Tab_TipoMovimento=4");
    if (f.entrata != f.uscita)
        s += QStringLiteral(" AND Tab_Iter_Documento.Tab_TipoProtocollo='") + (f.entrata ? u'E' : u'U') + u'\'';

    const QString oggi = vb::dataGGMMAAAA(adesso);
    QString inizio;
    QString fine;
    r.dalMostrato = f.dal;
    r.alMostrato = f.al;
    if (vb::Trim(f.dal).isEmpty()) {
        r.dalMostrato = oggi;
        inizio = adesso.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("000000");
    } else if (const auto d = dataDigitata(f.dal)) {
        inizio = d->toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("000000");
    } else {
        r.messaggio = MsgDataCorretta;
        r.fuoco = IstruzioneScrivania::Dal;
        return r;
    }
    if (vb::Trim(f.al).isEmpty()) {
        r.alMostrato = oggi;
        fine = adesso.toString(QStringLiteral("yyyyMMddHHmmss"));
    } else if (const auto d = dataDigitata(f.al)) {
        fine = d->toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("235959");
    } else {
        r.messaggio = MsgDataCorretta;
        r.fuoco = IstruzioneScrivania::Al;
        return r;
    }
    if (fine < inizio) {
        r.messaggio = MsgFinePrimaInizio;
        r.fuoco = IstruzioneScrivania::Dal;
        return r;
    }
    s += QStringLiteral(" AND (Tab_Iter_Documento.Tab_DataSerialeMov>'") + inizio
        + QStringLiteral("' AND Tab_Iter_Documento.Tab_DataSerialeMov<'") + fine + QStringLiteral("')");

    if (!vb::Trim(f.oggetto).isEmpty())
        s += QStringLiteral(" AND Tab_Protocollo.Tab_Oggetto LIKE '*") + testoLike(f.oggetto) + QStringLiteral("*'");
    const QString tipoDoc = f.tipoDoc.left(3);
    if (tipoDoc != u"AAA" && !tipoDoc.isEmpty())
        s += QStringLiteral(" AND Tab_Protocollo.Tab_Tipologia='") + qs(tipoDoc) + u'\'';
    if (!vb::Trim(f.mittente).isEmpty())
        s += QStringLiteral(" AND Tab_Rubrica.Tab_denominazione like '%") + testoLike(vb::Trim(f.mittente))
            + QStringLiteral("%'");
    const QString anno = vb::Trim(f.anno);
    const QString numero = vb::Trim(f.numero);
    if (!anno.isEmpty() || !numero.isEmpty()) {
        if (anno.isEmpty() || numero.isEmpty()) {
            r.messaggio = MsgAnnoENumero;
            r.fuoco = IstruzioneScrivania::Anno;
            return r;
        }
        if (!gestiter_impl::soloCifre(anno) || !gestiter_impl::soloCifre(numero) || anno.size() > 4 || numero.size() > 7) {
            r.messaggio = MsgNumerici;
            r.fuoco = IstruzioneScrivania::Anno;
            return r;
        }
        s += QStringLiteral(" AND Tab_protocollo.Tab_numeroProtocollo='")
            + QStringLiteral("%1%2").arg(anno.toInt(), 4, 10, QLatin1Char('0')).arg(numero.toLongLong(), 7, 10, QLatin1Char('0'))
            + u'\'';
    }
    const QString codice = qs(o.Codice);
    switch (portata(o.Livello)) {
    case Portata::Operatore:
        s += QStringLiteral(" AND Tab_Iter_documento.Tab_codiceOpe='") + codice + u'\'';
        break;
    case Portata::Ufficio:
        s += QStringLiteral(" AND (Tab_Iter_documento.Tab_ufficio='") + qs(o.Ufficio)
            + QStringLiteral("' OR Tab_Iter_documento.Tab_codiceOpe='") + codice + QStringLiteral("') ");
        break;
    case Portata::Dipartimento:
        s += QStringLiteral(" AND (Tab_uffici.Tab_dipartimento='") + qs(o.Dipartimento)
            + QStringLiteral("' OR Tab_Iter_documento.Tab_codiceOpe='") + codice + QStringLiteral("') ");
        break;
    case Portata::Area:
        break;
    }
    // An empty right sees no more than "N".
    if (!vedeRiservati(o.AbilPrivacy))
        s += QStringLiteral(" AND (Tab_protocollo.Tab_SoggPrivacy='N' OR (Tab_protocollo.Tab_SoggPrivacy='S' and "
                            "Tab_Iter_documento.Tab_codiceOpe='")
            + codice + QStringLiteral("'))");
    s += QStringLiteral(" ORDER BY Tab_Iter_Documento.Tab_NumeroProtocollo DESC");
    r.istruzione = s;
    return r;
}

QString istruzioneDettaglioScrivania(const QString& ente, const QString& tipo, const QString& numero)
{
    return QStringLiteral(
               "SELECT Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, Tab_Protocollo.Tab_DataProtocollo, "
               "Tab_Protocollo.Tab_StatoProtocollo, Tab_TipoDocumento.Tab_Descrizione, Tab_Rubrica.Tab_Identificativo, "
               "Tab_Rubrica.Tab_Denominazione + ' - ' + Tab_Rubrica.Tab_Domicilio + ', ' + Tab_Rubrica.Tab_NumeroCivico + ' - ' "
               "+ Tab_Comuni.Com_COMUNE AS titolare, Tab_Protocollo.Tab_Oggetto, '' AS v1, '' AS v2, '' AS v3, "
               "Tab_Protocollo.Tab_ProtocolloTemporaneo "
               "FROM ((Tab_Comuni INNER JOIN Tab_Rubrica ON Tab_Comuni.Com_Codcom = Tab_Rubrica.Tab_ComuneUbicazione) "
               "INNER JOIN Tab_Protocollo ON (Tab_Rubrica.Tab_Identificativo = Tab_Protocollo.Tab_Intestatario) AND "
               "(Tab_Rubrica.Tab_EnteRubrica = Tab_Protocollo.Tab_Ente)) INNER JOIN Tab_TipoDocumento ON "
               "Tab_Protocollo.Tab_Tipologia = Tab_TipoDocumento.Tab_Codice "
               "WHERE Tab_Protocollo.Tab_Ente='")
        + qs(ente) + QStringLiteral("' AND Tab_Protocollo.Tab_TipoProtocollo='") + qs(tipo)
        + QStringLiteral("' AND Tab_Protocollo.Tab_NumeroProtocollo='") + qs(numero) + u'\'';
}

QString istruzioneCollegata(const QString& ente, const QString& tipo, const QString& numero)
{
    return QStringLiteral("SELECT top 1 Tab_Protocollo.Tab_NumeroProtocollo FROM Tab_Protocollo INNER JOIN "
                          "Tab_ProtocolliCollegati ON (Tab_Protocollo.Tab_NumeroProtocollo = "
                          "Tab_ProtocolliCollegati.Tab_NumeroProtocollo) AND (Tab_Protocollo.Tab_TipoProtocollo = "
                          "Tab_ProtocolliCollegati.Tab_TipoProtocollo) AND (Tab_Protocollo.Tab_Ente = "
                          "Tab_ProtocolliCollegati.Tab_Ente) WHERE Tab_Protocollo.Tab_Ente='")
        + qs(ente) + QStringLiteral("' AND Tab_Protocollo.Tab_TipoProtocollo='") + qs(tipo)
        + QStringLiteral("' AND Tab_Protocollo.Tab_NumeroProtocollo='") + qs(numero) + u'\'';
}

QString istruzioneIterScrivania(const QString& ente, const QString& tipo, const QString& numero)
{
    return QStringLiteral(
               "SELECT Tab_Iter_Documento.Tab_DataSerialeMov, Tab_TipoMovimento.Tab_Descrizione, "
               "Tab_Dipartimenti.Dipa_Denominazione, Tab_Uffici.Tab_Descrizione, Tab_Iter_Documento.Tab_CodiceOpe, "
               "Tab_Iter_Documento.Tab_Annotazioni, Tab_TipoMovimento.Tab_codice, Tab_Iter_Documento.Tab_dataEvasione "
               "FROM ((Tab_Iter_Documento INNER JOIN Tab_TipoMovimento ON Tab_TipoMovimento.Tab_Codice = "
               "Tab_Iter_Documento.Tab_TipoMovimento) INNER JOIN Tab_Uffici ON (Tab_Uffici.Tab_Ente = "
               "Tab_Iter_Documento.Tab_Ente) AND (Tab_Uffici.Tab_Ufficio = Tab_Iter_Documento.Tab_Ufficio)) "
               "INNER JOIN Tab_Dipartimenti ON (Tab_Dipartimenti.Dipa_CodDipartimento = Tab_Uffici.Tab_Dipartimento) AND "
               "(Tab_Dipartimenti.Dipa_CodiceEnte = Tab_Uffici.Tab_Ente) "
               "WHERE Tab_Iter_Documento.Tab_Ente='")
        + qs(ente) + QStringLiteral("' AND Tab_Iter_Documento.Tab_TipoProtocollo='") + qs(tipo)
        + QStringLiteral("' AND Tab_Iter_Documento.Tab_NumeroProtocollo='") + qs(numero)
        + QStringLiteral("' ORDER BY Tab_Iter_Documento.Tab_DataSerialeMov");
}

QString istruzioneDestinatariScrivania(const QString& ente, const QString& tipo, const QString& numero,
                                       const QString& chiave)
{
    return QStringLiteral(
               "SELECT Tab_Iter_Destinatari.Tab_DataEffettivaAssegnazione, Tab_Dipartimenti.Dipa_Denominazione, "
               "Tab_Uffici.Tab_Descrizione, Tab_UfficiComponenti.Tab_Componente, Tab_Iter_Destinatari.Tab_tipoAssegnazione, "
               "Tab_Iter_Destinatari.Tab_UfficioDestinatario, Tab_Iter_Destinatari.Tab_Annotazioni "
               "FROM ((Tab_Iter_Destinatari INNER JOIN Tab_Uffici ON (Tab_Iter_Destinatari.Tab_UfficioDestinatario = "
               "Tab_Uffici.Tab_Ufficio) AND (Tab_Iter_Destinatari.Tab_Ente = Tab_Uffici.Tab_Ente)) INNER JOIN "
               "Tab_Dipartimenti ON (Tab_Uffici.Tab_Dipartimento = Tab_Dipartimenti.Dipa_CodDipartimento) AND "
               "(Tab_Uffici.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte)) LEFT JOIN Tab_UfficiComponenti ON "
               "(Tab_Iter_Destinatari.Tab_UfficioDestinatario = Tab_UfficiComponenti.Tab_Ufficio) AND "
               "(Tab_Iter_Destinatari.Tab_Ente = Tab_UfficiComponenti.Tab_Ente) AND (Tab_Iter_Destinatari.Tab_Componente = "
               "Tab_UfficiComponenti.Tab_Progressivo) WHERE Tab_Iter_Destinatari.Tab_Ente='")
        + qs(ente) + QStringLiteral("' AND Tab_Iter_Destinatari.Tab_TipoProtocollo='") + qs(tipo)
        + QStringLiteral("' AND Tab_Iter_Destinatari.Tab_NumeroProtocollo='") + qs(numero)
        + QStringLiteral("' AND Tab_Iter_Destinatari.Tab_DataSerialeMov='") + qs(chiave)
        + QStringLiteral("' ORDER BY Tab_Iter_Destinatari.Tab_DataEffettivaAssegnazione");
}

} // namespace velmo::workflow
