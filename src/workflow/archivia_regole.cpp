/*
 * Checks the closing of practices and builds the texts and field rows that go with it; statements
 * are only composed here, not run. Closing from the desk starts from a practice and may name a
 * note: controllaChiusuraScrivania checks what was typed, and controllaNotaScrivania then compares
 * the dates with the note's stored one. Closing with a note starts from the note and names the
 * practice, through controllaChiusuraConNota and then controllaPraticaConNota. The second check of
 * each pair relies on the first having passed. A refusal carries its message and the name of the
 * field concerned, and an empty result means the check passed.
 */
#include "workflow/archivia_regole.h"

#include "core/istruzioni.h"
#include "platform/variant/vb.h"
#include "workflow/iter.h"

namespace velmo::workflow {

namespace archivia_impl {

bool numerico(const QString& t)
{
    return vb::IsNumeric(Variant(t));
}

// "yyyymmdd" of a day-first text, or "" when it holds no date.
QString giorno(const QString& testo)
{
    const auto d = dataDigitata(testo);
    // Fixed width with the year first makes text order the same as date order, "20240305" before
    // "20240412", so the checks below compare these texts directly. The time of day is dropped.
    return d ? d->toString(QStringLiteral("yyyyMMdd")) : QString();
}

// The same form for a Variant, such as a date read from a table. A value that is not a date gives
// "", which sorts before every real day.
QString giorno(const Variant& v)
{
    return vb::IsDate(v) ? vb::CDate(v).toString(QStringLiteral("yyyyMMdd")) : QString();
}

// Day-first form, used only inside messages; it must not be compared, because its text order is
// not date order.
QString ggmmaaaa(const Variant& v)
{
    return vb::IsDate(v) ? vb::CDate(v).toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

EsitoControllo rifiuto(const QString& messaggio, const char* campo)
{
    return {messaggio, QString::fromLatin1(campo)};
}

// The closing date: a date, not before `dal` (a "yyyymmdd" text, none when empty) nor after
// today.
EsitoControllo controllaData(const QString& dataChiusura, const QString& dal, const QDate& oggi)
{
    const QString chiusura = giorno(dataChiusura);
    // An empty text here means that no date could be read, so it is refused before the comparisons
    // below.
    if (chiusura.isEmpty())
        return rifiuto(MsgDataCorretta, "TxtDataChiusura");
    // Both limits are themselves accepted. With a start of "20240310" and today "20240320", the
    // 10th and the 20th pass while the 9th and the 21st are refused.
    if ((!dal.isEmpty() && chiusura < dal) || chiusura > oggi.toString(QStringLiteral("yyyyMMdd")))
        return rifiuto(MsgDataChiusura, "TxtDataChiusura");
    return {};
}

// The SELECT of the practices on the view, up to its WHERE.
const QString SelezioneVista = QStringLiteral(
    "SELECT DISTINCT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,Tab_Oggetto,"
    "Tab_Denominazione,Tab_DataSerialeMov,Tab_DataEvasione,Dipa_Denominazione,Tab_Descrizione,Tab_Ufficio,"
    "Tab_SoggPrivacy From ProtocolliAssegnati_Competenza ");

} // namespace archivia_impl

using namespace archivia_impl;

// Builds the protocol number as the tables hold it, the year followed by the sequence padded to
// seven digits: "2024" and "123" give "20240000123". The width is a minimum, so a longer sequence
// is not cut. The year is copied as it is, which is why the checks test its length before calling
// this.
QString numeroDaAnnoESequenza(const QString& anno, const QString& sequenza)
{
    return anno + QStringLiteral("%1").arg(static_cast<qlonglong>(vb::Val(vb::Trim(sequenza))), 7, 10, QLatin1Char('0'));
}

// Either box filled is enough to mean that a note is intended; controllaChiusuraScrivania then
// requires both.
bool conNota(const ChiusuraScrivania& c)
{
    return !vb::Trim(c.annoNota).isEmpty() || !vb::Trim(c.numeroNota).isEmpty();
}

// The first failing rule decides the message, so the order of the tests is the order in which the
// operator is led through the fields. The practice's own protocol date is the earliest closing
// date allowed.
EsitoControllo controllaChiusuraScrivania(const ChiusuraScrivania& c, const QDate& oggi)
{
    if (EsitoControllo e = controllaData(c.dataChiusura, giorno(c.dataProtocollo), oggi); !e.ok())
        return e;
    // Without a note the date is all there is to check.
    if (!conNota(c))
        return {};
    if (vb::Trim(c.annoNota).isEmpty())
        return rifiuto(QStringLiteral("Inserire l'anno del protocollo della nota di chiusura"), "TxtAPChiusura");
    // The length is taken on the untrimmed text, so "2024" followed by a space is refused. Four
    // characters are needed because the year forms the start of the composed number.
    if (!numerico(c.annoNota) || c.annoNota.size() != 4)
        return rifiuto(QStringLiteral("Inserire correttamente l'anno del protocollo della nota di chiusura"),
                       "TxtAPChiusura");
    if (vb::Trim(c.numeroNota).isEmpty())
        return rifiuto(QStringLiteral("Inserire il numero di protocollo della nota di chiusura"), "TxtNPChiusura");
    if (!numerico(c.numeroNota))
        return rifiuto(QStringLiteral("Inserire correttamente il numero di protocollo della nota di chiusura"),
                       "TxtNPChiusura");
    // Comparing the composed number rather than the typed one catches the same document however
    // its sequence was written: "123" and "0000123" both become "20240000123" for 2024.
    if (numeroDaAnnoESequenza(c.annoNota, c.numeroNota) == c.numero)
        return rifiuto(QStringLiteral("II numero di protocollo della nota di chiusura deve essere diverso da quello "
                                      "del documento in questione."),
                       "TxtNPChiusura");
    return {};
}

// Reads the protocol date of one document by its composed number. Rows in state 'C' are excluded,
// so a document in that state looks the same as one that does not exist.
QString istruzioneDataProtocollo(const QString& ente, const QString& anno, const QString& sequenza, const QString& tipo)
{
    QString s = QStringLiteral("SELECT Tab_DataProtocollo FROM Tab_Protocollo WHERE ") + QStringLiteral(" Tab_Ente='")
        + core::TestoLetterale(ente) + QStringLiteral("' AND Tab_NumeroProtocollo='") + core::TestoLetterale(numeroDaAnnoESequenza(anno, sequenza))
        + QStringLiteral("' AND Tab_Statoprotocollo<>'C'");
    // A null type leaves the condition out and finds either type; an empty text that is not null
    // still adds it, and then matches only an empty type.
    if (!tipo.isNull())
        s += QStringLiteral(" And Tab_TipoProtocollo='") + core::TestoLetterale(tipo) + u'\'';
    return s;
}

// Takes the note's protocol date, as istruzioneDataProtocollo selects it, and enforces the order
// practice, note, closing, with equal days allowed. For a practice of 10 March and a note of 12
// March, closing on the 11th is refused by the first comparison; a note of 9 March closed on the
// 12th is refused by the second.
EsitoControllo controllaNotaScrivania(const ChiusuraScrivania& c, const Variant& dataNota)
{
    // Anything that is not a date, such as the result of a read that found no row, is told as a
    // number not in the archive.
    if (!vb::IsDate(dataNota))
        return rifiuto(QStringLiteral("il numero di protocollo inserito non esiste in archivio"), "TxtNPChiusura");
    const QString nota = giorno(dataNota);
    if (giorno(c.dataChiusura) < nota)
        return rifiuto(QStringLiteral("La data di chiusura non può essere minore della data di protocollazione del "
                                      "documento di chiusura"),
                       "TxtDataChiusura");
    if (giorno(c.dataProtocollo) > nota)
        return rifiuto(QStringLiteral("La data di protocollo da evadere non può essere maggiore della data di "
                                      "protocollazione del documento di chiusura (")
                           + ggmmaaaa(dataNota) + u')',
                       "TxtNPChiusura");
    return {};
}

// The annotation stored with the closing, for example "Pratica evasa in data 12/03/2024 con nota
// Prot. N. 20240000123", then a line break and the operator's notes. The break is there even when
// the notes are blank. The date is inserted exactly as passed.
QString testoChiusura(const QString& dataChiusura, const QString& numeroNota, const QString& note)
{
    QString t = QStringLiteral("Pratica evasa in data ") + dataChiusura;
    if (!numeroNota.isEmpty())
        t += QStringLiteral(" con nota Prot. N. ") + numeroNota;
    return t + QStringLiteral("\r\n") + vb::Trim(note);
}

// Lays out the movement row that closes a practice as name and value pairs. Area, office and
// operator code come from the operator who closes, while type, number and serial come from the
// movement passed in.
Variant campiChiusura(const core::DatiOperatore& o, const MovimentoChiusura& m, const QDate& oggi)
{
    // Dates are written as month-first text, the same order the statements below use for their
    // date limits.
    const auto mmggaaaa = [](const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); };
    const std::pair<const char*, Variant> righe[] = {
        {"Tab_Ente", o.Ente},
        {"Tab_TipoProtocollo", m.tipo},
        {"Tab_NumeroProtocollo", m.numero},
        {"Tab_DataSerialeMov", m.seriale},
        {"Tab_TipoMovimento", Variant::integer(movimento::PraticaEvasa)},
        {"Tab_Ufficio", o.Ufficio},
        {"Tab_CodiceOpe", o.Codice},
        {"Tab_Annotazioni", m.annotazioni},
        {"Tab_InCarico", QStringLiteral("N")},
        {"Tab_RiferimentoInterno", QString()},
        {"Tab_TipoRif_Interno", QStringLiteral(" ")},
        {"Tab_DataEvasione", Variant::null()},
        {"Tab_ProtoEvasione", m.protoEvasione},
        {"Tab_DataChiusuraProcedimento", mmggaaaa(m.dataChiusura)},
        {"Tab_CodOper", o.Codice},
        {"Tab_DatOper", mmggaaaa(oggi)},
    };
    // The bounds 0 to 15 and the loop's 16 must both match the number of entries in the table
    // above; a new field means changing all three.
    Variant c = Variant::array2(0, 15, 0, 1);
    for (int i = 0; i < 16; ++i) {
        c(i, 0) = QString::fromLatin1(righe[i].first);
        c(i, 1) = righe[i].second;
    }
    return c;
}

// The mirror of controllaChiusuraScrivania: here the note is the known document and the practice
// is typed. The note's date is the earliest closing date allowed; when it cannot be read, only
// today limits the closing date.
EsitoControllo controllaChiusuraConNota(const ChiusuraConNota& c, const QDate& oggi)
{
    if (EsitoControllo e = controllaData(c.dataChiusura, giorno(c.dataNota), oggi); !e.ok())
        return e;
    // Lower case is accepted for the test, but only this local copy is converted: c.tipo keeps the
    // case in which it was typed.
    const QString tipo = vb::UCase(c.tipo);
    if (tipo != u"E" && tipo != u"U")
        return rifiuto(QStringLiteral("Inserire 'E' per documenti in Entrata e 'U' per documenti in Uscita "), "TxtTArch");
    if (vb::Trim(c.anno).isEmpty())
        return rifiuto(QStringLiteral("Inserire l'anno del protocollo da archiviare"), "TxtAArch");
    if (!numerico(c.anno) || c.anno.size() != 4)
        return rifiuto(QStringLiteral("Inserire correttamente l'anno del protocollo del documento da archiviare"),
                       "TxtAArch");
    if (vb::Trim(c.numero).isEmpty())
        return rifiuto(QStringLiteral("Inserire il numero di protocollo del documento da archiviare"), "TxtNArch");
    if (!numerico(c.numero))
        return rifiuto(QStringLiteral("Inserire correttamente il numero di protocollo del documento da archiviare"),
                       "TxtNArch");
    // Both numbers are composed the same way, so leading zeros in either sequence cannot hide that
    // they are one document.
    if (numeroDaAnnoESequenza(c.anno, c.numero) == numeroDaAnnoESequenza(c.annoNota, c.numeroNota))
        return rifiuto(QStringLiteral("II numero di protocollo della nota di chiusura deve essere diverso da quello "
                                      "del documento da archiviare."),
                       "TxtAArch");
    return {};
}

// With the earlier check, this gives practice, note, closing, today as the order of dates, equal
// days allowed. For a note of the 10th closed on the 12th, a practice of the 13th fails the first
// comparison and one of the 11th only the second, so the order of the two decides which message
// appears.
EsitoControllo controllaPraticaConNota(const ChiusuraConNota& c, const Variant& dataPratica)
{
    if (!vb::IsDate(dataPratica))
        return rifiuto(QStringLiteral("il protocollo inserito non esiste in archivio o è stato annullato"), "TxtAArch");
    const QString pratica = giorno(dataPratica);
    if (giorno(c.dataChiusura) < pratica)
        return rifiuto(QStringLiteral("La data di chiusura non può essere minore della data di protocollazione del "
                                      "documento da archiviare"),
                       "TxtDataChiusura");
    if (giorno(c.dataNota) < pratica)
        return rifiuto(QStringLiteral("La data di protocollo da evadere non può essere maggiore della data di "
                                      "protocollazione del documento di chiusura (")
                           + ggmmaaaa(dataPratica) + u')',
                       "TxtDataChiusura");
    return {};
}

// Lists the practices that have no movement of type '5' in the operator's area. The subselect
// matches on the number within that area; the protocol type plays no part in it.
QString istruzionePraticheAperte(const core::DatiOperatore& o)
{
    const QString ente = core::TestoLetterale(o.Ente);
    QString s = SelezioneVista + QStringLiteral("WHERE (Tab_NumeroProtocollo NOT IN (SELECT Tab_numeroProtocollo ")
        + QStringLiteral("From Tab_iter_Documento WHERE Tab_TipoMovimento='5' AND Tab_Ente='") + ente
        + QStringLiteral("'))") + QStringLiteral(" AND ProtocolliAssegnati_Competenza.Tab_Ente='") + ente
        + QStringLiteral("'  ");
    // The WHERE is already complete at this point, so the operator's condition has to bring its
    // own AND.
    s += condizioneVista(o);
    return s + QStringLiteral(" ORDER BY ProtocolliAssegnati_Competenza.Tab_DataEvasione ");
}

// Finds the closing movements that name a given note. The number is compared with
// Tab_ProtoEvasione as stored, the column campiChiusura fills from protoEvasione, so it must be
// passed in the same form. Several practices can come back for one note.
QString istruzioneChiusuraConNota(const QString& ente, const QString& numeroNota)
{
    return QStringLiteral("SELECT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataSerialeMov,")
        + QStringLiteral("Tab_ProtoEvasione,Tab_DataChiusuraProcedimento,Tab_Annotazioni ")
        + QStringLiteral("From Tab_Iter_Documento ") + QStringLiteral("WHERE (Tab_TipoMovimento = 5) AND (Tab_Ente = '")
        + core::TestoLetterale(ente) + QStringLiteral("') AND ") + QStringLiteral("(Tab_ProtoEvasione = '") + core::TestoLetterale(numeroNota)
        + QStringLiteral("')");
}

// Composes the search of closed practices from the desk's filter. The statement is put into the
// result only at the very end, so a refused filter returns a message and the field to focus, never
// a half-built SELECT.
IstruzioneScrivania istruzioneArchiviati(const core::DatiOperatore& o, const FiltroScrivania& f)
{
    IstruzioneScrivania r;
    if (testiNonCercabili(f, r))
        return r;
    // The movements table is joined twice: once for the movements of the practice and once, as
    // Tab_Iter_Documento_1, for its closing movement, which supplies the closing date, note and
    // annotations. DISTINCT folds the repeats, since a practice with three movements would
    // otherwise come back three times.
    QString s = QStringLiteral(
        "SELECT DISTINCT Tab_Iter_Documento.Tab_TipoProtocollo, Tab_Iter_Documento.Tab_NumeroProtocollo, "
        "       Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_Oggetto, Tab_Rubrica.Tab_Denominazione, "
        "       Tab_Iter_Documento_1.Tab_DataChiusuraProcedimento, Tab_Iter_Documento_1.Tab_ProtoEvasione,"
        "Tab_Iter_Documento_1.Tab_Annotazioni "
        "FROM   Tab_Iter_Documento INNER JOIN "
        "       Tab_Protocollo ON Tab_Iter_Documento.Tab_Ente = Tab_Protocollo.Tab_Ente AND "
        "       Tab_Iter_Documento.Tab_TipoProtocollo = Tab_Protocollo.Tab_TipoProtocollo AND "
        "       Tab_Iter_Documento.Tab_NumeroProtocollo = Tab_Protocollo.Tab_NumeroProtocollo INNER JOIN "
        "       Tab_Rubrica ON Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica AND "
        "       Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo INNER JOIN "
        "       Tab_Uffici ON Tab_Iter_Documento.Tab_Ufficio = Tab_Uffici.Tab_Ufficio AND Tab_Iter_Documento.Tab_Ente = "
        "Tab_Uffici.Tab_Ente INNER JOIN "
        "       Tab_Iter_Documento Tab_Iter_Documento_1 ON Tab_Protocollo.Tab_Ente = Tab_Iter_Documento_1.Tab_Ente AND "
        "       Tab_Protocollo.Tab_NumeroProtocollo = Tab_Iter_Documento_1.Tab_NumeroProtocollo "
        "WHERE (Tab_Iter_Documento.Tab_Ente = '")
        + core::TestoLetterale(o.Ente)
        + QStringLiteral("') AND (Tab_Protocollo.Tab_StatoProtocollo <> 'C') "
                         "       AND (Tab_Iter_Documento_1.Tab_TipoMovimento = 5)");
    const QString anno = vb::Trim(f.anno);
    const QString numero = vb::Trim(f.numero);
    // True when exactly one of the two is filled: year and number are accepted only together.
    if (anno.isEmpty() != numero.isEmpty()) {
        r.messaggio = MsgAnnoENumero;
        r.fuoco = IstruzioneScrivania::Anno;
        return r;
    }
    // A full number identifies the document by itself, so the type, date, subject, document kind
    // and sender filters are read only in the other branch.
    if (!anno.isEmpty()) {
        if (!numerico(anno) || !numerico(numero)) {
            r.messaggio = MsgNumerici;
            r.fuoco = IstruzioneScrivania::Anno;
            return r;
        }
        // The same shape as numeroDaAnnoESequenza, with the year padded as well: 2024 and 123 give
        // '20240000123', while a year typed as 24 becomes 0024.
        s += QStringLiteral(" AND Tab_protocollo.Tab_numeroProtocollo='")
            + QStringLiteral("%1%2")
                  .arg(static_cast<qlonglong>(vb::Val(anno)), 4, 10, QLatin1Char('0'))
                  .arg(static_cast<qlonglong>(vb::Val(numero)), 7, 10, QLatin1Char('0'))
            + u'\'';
    } else {
        // Both boxes ticked or both clear mean no condition on the type; only a single tick
        // narrows the search.
        if (f.entrata != f.uscita)
            s += QStringLiteral(" AND Tab_Iter_Documento.Tab_TipoProtocollo='") + (f.entrata ? u'E' : u'U') + u'\'';
        // Kept outside the two blocks so that the limits can be compared with each other once both
        // have been read.
        std::optional<QDateTime> dal;
        std::optional<QDateTime> al;
        if (!vb::Trim(f.dal).isEmpty()) {
            dal = dataDigitata(vb::Trim(f.dal));
            if (!dal) {
                r.messaggio = MsgDataCorretta;
                r.fuoco = IstruzioneScrivania::Dal;
                return r;
            }
            s += QStringLiteral(" AND (Tab_Protocollo.Tab_DataProtocollo >= '")
                + dal->toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("') ");
        }
        if (!vb::Trim(f.al).isEmpty()) {
            al = dataDigitata(vb::Trim(f.al));
            if (!al) {
                r.messaggio = MsgDataCorretta;
                r.fuoco = IstruzioneScrivania::Al;
                return r;
            }
            s += QStringLiteral(" AND (Tab_Protocollo.Tab_DataProtocollo <= '")
                + al->toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("') ");
        }
        // Only the days are compared, so the same day at both ends is a valid range. Either limit
        // may also be given alone.
        if (dal && al && al->date() < dal->date()) {
            r.messaggio = MsgFinePrimaInizio;
            r.fuoco = IstruzioneScrivania::Dal;
            return r;
        }
        // Trimming serves only to see whether the subject is blank; the search itself uses the
        // text with its spaces. It goes through TestoLikeServer rather than TestoLetterale because
        // it lands inside a LIKE pattern.
        if (!vb::Trim(f.oggetto).isEmpty())
            s += QStringLiteral(" AND Tab_Protocollo.Tab_Oggetto LIKE '%") + core::TestoLikeServer(f.oggetto)
                + QStringLiteral("%'");
        // Only the first three characters count as the code. "AAA" adds no condition, just like an
        // empty text.
        const QString tipoDoc = f.tipoDoc.left(3);
        if (!tipoDoc.isEmpty() && tipoDoc != u"AAA")
            s += QStringLiteral(" AND Tab_Protocollo.Tab_Tipologia='") + core::TestoLetterale(tipoDoc) + u'\'';
        if (!vb::Trim(f.mittente).isEmpty())
            s += QStringLiteral(" AND Tab_Rubrica.Tab_denominazione like '%") + core::TestoLikeServer(vb::Trim(f.mittente))
                + QStringLiteral("%'");
    }
    // Added after both branches, so a search by exact number is still held to the operator's own
    // condition.
    s += condizioneIterScrivania(o);
    // The year leads and the sequence is zero-padded, so descending order puts the latest numbers
    // first.
    s += QStringLiteral(" ORDER BY Tab_Iter_Documento.Tab_NumeroProtocollo DESC");
    r.istruzione = s;
    return r;
}

// The movements of one practice in the order of their serial. Two of the columns are called
// Tab_Descrizione, the movement type's at position 1 and the office's at position 3, so they are
// told apart by position. The inner joins drop a movement whose type, office or department has no
// row. Column 0 is the value istruzioneDestinatariArchiviata compares with its key.
QString istruzioneIterArchiviata(const QString& ente, const QString& tipo, const QString& numero)
{
    return QStringLiteral("SELECT Tab_Iter_Documento.Tab_DataSerialeMov, Tab_TipoMovimento.Tab_Descrizione, ")
        + QStringLiteral("Tab_Dipartimenti.Dipa_Denominazione, Tab_Uffici.Tab_Descrizione, Tab_Iter_Documento.Tab_CodiceOpe,")
        + QStringLiteral("Tab_Iter_Documento.Tab_Annotazioni, Tab_TipoMovimento.Tab_codice ")
        + QStringLiteral("FROM Tab_Dipartimenti INNER JOIN (Tab_Uffici INNER JOIN (Tab_TipoMovimento INNER JOIN "
                         "Tab_Iter_Documento ")
        + QStringLiteral("ON Tab_TipoMovimento.Tab_Codice = Tab_Iter_Documento.Tab_TipoMovimento) ON (Tab_Uffici.Tab_Ente = ")
        + QStringLiteral("Tab_Iter_Documento.Tab_Ente) AND (Tab_Uffici.Tab_Ufficio = Tab_Iter_Documento.Tab_Ufficio)) ON ")
        + QStringLiteral("(Tab_Dipartimenti.Dipa_CodDipartimento = Tab_Uffici.Tab_Dipartimento) AND "
                         "(Tab_Dipartimenti.Dipa_CodiceEnte")
        + QStringLiteral("= Tab_Uffici.Tab_Ente) WHERE Tab_Iter_Documento.Tab_Ente='") + core::TestoLetterale(ente) + QStringLiteral("' AND ")
        + QStringLiteral("Tab_Iter_Documento.Tab_TipoProtocollo='") + core::TestoLetterale(tipo)
        + QStringLiteral("' AND Tab_Iter_Documento.Tab_NumeroProtocollo='") + core::TestoLetterale(numero) + QStringLiteral("' ")
        + QStringLiteral("ORDER BY Tab_Iter_Documento.Tab_DataSerialeMov");
}

QString istruzioneDestinatariArchiviata(const QString& ente, const QString& tipo, const QString& numero,
                                        const QString& chiave)
{
    // Components are attached with a LEFT JOIN so that a recipient office with no matching person
    // still appears, with a Null name. Office and department are inner joins and must exist. The
    // key narrows the list to the recipients of a single movement.
    return QStringLiteral("SELECT Tab_Iter_Destinatari.Tab_DataEffettivaAssegnazione, Tab_Dipartimenti.Dipa_Denominazione, "
                          "Tab_Uffici.Tab_Descrizione, Tab_UfficiComponenti.Tab_Componente, "
                          "Tab_Iter_Destinatari.Tab_Annotazioni ")
        + QStringLiteral("FROM ((Tab_Iter_Destinatari INNER JOIN Tab_Uffici ON (Tab_Iter_Destinatari.Tab_UfficioDestinatario = "
                         "Tab_Uffici.Tab_Ufficio) ")
        + QStringLiteral("AND (Tab_Iter_Destinatari.Tab_Ente = Tab_Uffici.Tab_Ente)) INNER JOIN Tab_Dipartimenti ON "
                         "(Tab_Uffici.Tab_Dipartimento = ")
        + QStringLiteral("Tab_Dipartimenti.Dipa_CodDipartimento) AND (Tab_Uffici.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte)) "
                         "LEFT JOIN Tab_UfficiComponenti ")
        + QStringLiteral("ON (Tab_Iter_Destinatari.Tab_UfficioDestinatario = Tab_UfficiComponenti.Tab_Ufficio) AND "
                         "(Tab_Iter_Destinatari.Tab_Ente = Tab_UfficiComponenti.Tab_Ente) AND "
                         "(Tab_Iter_Destinatari.Tab_Componente = Tab_UfficiComponenti.Tab_Progressivo) ")
        + QStringLiteral("WHERE Tab_Iter_Destinatari.Tab_Ente='") + core::TestoLetterale(ente)
        + QStringLiteral("' AND Tab_Iter_Destinatari.Tab_TipoProtocollo='") + core::TestoLetterale(tipo)
        + QStringLiteral("' AND Tab_Iter_Destinatari.Tab_NumeroProtocollo='") + core::TestoLetterale(numero)
        + QStringLiteral("' AND Tab_Iter_Destinatari.Tab_DataSerialeMov='") + core::TestoLetterale(chiave)
        + QStringLiteral("' ORDER BY Tab_Iter_Destinatari.Tab_DataEffettivaAssegnazione");
}

} // namespace velmo::workflow
