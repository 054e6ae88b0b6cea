/*
 * Checks, numbers and stores the registrations of the local emergency table, and builds the stamp
 * text and the statements that find them again. The typed fields travel in one DatiEmergenza:
 * controlloEmergenza lists its faults, and registraEmergenza then takes the year from
 * annoEmergenza, draws the next number and inserts the rows of campiEmergenza. The save does not
 * repeat the check, so the caller has to run it first. Dates and times typed as text are read
 * through the helpers of regole. Nothing is kept here between calls.
 */
#include "emergency/protocolloeme.h"

#include "core/istruzioni.h"
#include "core/updatetabella.h"
#include "emergency/regole.h"
#include "platform/variant/vb.h"

namespace velmo::emergency {

using core::TestoLetterale;

namespace protocolloeme_impl {

// A number is the year times this plus a counter: 2004 gives 20040000001 as its first. That no
// longer fits 32 bits, hence the 64-bit type.
constexpr qint64 Sequenze = 10000000; // seven digits a year

// The widths of the columns that take typed text.
struct Larghezza {
    // Shown to the operator in the message of a text that is too long.
    const char* campo;
    // Inclusive, in characters of the trimmed text: a Tipo Documento of 50 passes, one of 51 is
    // refused.
    int massimo;
};
constexpr Larghezza TipoDocumento{"Tipo Documento", 50};
constexpr Larghezza Corrispondente{"Mittente/Destinatario", 120};
constexpr Larghezza Oggetto{"Oggetto", 1024};
constexpr Larghezza Note{"Note", 180};
constexpr Larghezza Destinatari{"Destinatari", 180};
constexpr Larghezza ProtMittente{"Prot. N.", 20};

} // namespace protocolloeme_impl

using namespace protocolloeme_impl;

QString chiaveSenzaSeparatori(const QString& chiave)
{
    return QString(chiave).remove(QLatin1Char('/'));
}

// Cuts by position (4, 1, 4 and 3 characters, counted from 1), so it undoes chiaveSenzaSeparatori
// only for a key of exactly those widths. A shorter identifier would shift the session number into
// the wrong part, and characters after the twelfth are dropped.
QString chiaveConSeparatori(const QString& chiave)
{
    return vb::Mid(chiave, 1, 4) + QLatin1Char('/') + vb::Mid(chiave, 5, 1) + QLatin1Char('/') + vb::Mid(chiave, 6, 4)
        + QLatin1Char('/') + vb::Mid(chiave, 10, 3);
}

// Goes through all the checks instead of stopping at the first fault, so the operator sees the
// whole list at once. Each date is read once; null marks a blank or unreadable one and keeps it
// out of the comparisons further down.
QString controlloEmergenza(const DatiEmergenza& d)
{
    QString errori;
    const auto errore = [&](const QString& t) { errori += t + QStringLiteral("\r\n"); };
    const Variant ricezione = dataDigitata(d.dataRicezione);
    const Variant protocollo = dataDigitata(d.dataProtocollo);
    if (ricezione.isNull())
        errore(QStringLiteral("La DATA RICEZIONE del documento deve essere valida e significativa"));
    // The reception time is optional: a blank one passes, a typed one must be readable.
    if (!vb::Trim(d.oraRicezione).isEmpty() && !oraValida(d.oraRicezione))
        errore(QStringLiteral("L'ORA di Ricezione del documento deve essere valida e significativa"));
    if (protocollo.isNull())
        errore(QStringLiteral("La DATA di protocollazione deve essere valida e significativa"));
    // Both values are bare days, so a document received and registered on the same day passes. The
    // null tests avoid a second, misleading message when one of the dates is already reported.
    if (!ricezione.isNull() && !protocollo.isNull() && ricezione.toDateTime() > protocollo.toDateTime())
        errore(QStringLiteral("La DATA RICEZIONE deve essere valida e significativa"));
    if (vb::Trim(d.intestatario).isEmpty())
        errore(QStringLiteral("IL Mittente/Destinatario deve essere valido e significativo"));
    if (vb::Trim(d.tipologia).isEmpty())
        errore(QStringLiteral("IL Tipo Documento deve essere valido e significativo"));
    if (vb::Trim(d.oggetto).isEmpty())
        errore(QStringLiteral("L' Oggetto deve essere valido e significativo"));
    // The sender's number and date go together: both blank is accepted, but filling one makes the
    // other compulsory. A number "12" without a date is reported for the missing date.
    if (!vb::Trim(d.protMittente).isEmpty() || !vb::Trim(d.dataProtMittente).isEmpty()) {
        const Variant dataMittente = dataDigitata(d.dataProtMittente);
        if (vb::Trim(d.protMittente).isEmpty())
            errore(QStringLiteral("Specificare il Numero di Protocollo interno del Documento in arrivo"));
        if (dataMittente.isNull())
            errore(QStringLiteral("La DATA di Protocollo interno del Documento in arrivo deve essere valida e "
                                  "significativa"));
        else if (!ricezione.isNull() && dataMittente.toDateTime() > ricezione.toDateTime())
            errore(QStringLiteral("La DATA di Protocollo interno del Documento in arrivo non può essere maggiore "
                                  "della data di ricezione del documento stesso"));
    }
    if (vb::Trim(d.destinatari).isEmpty())
        errore(QStringLiteral("Specificare i destinatari del documento"));
    // A text is stored whole or refused: nothing is cut without a word.
    const std::pair<Larghezza, QString> testi[] = {
        {TipoDocumento, d.tipologia}, {Corrispondente, d.intestatario}, {Oggetto, d.oggetto},
        {Note, d.annotazioni},        {Destinatari, d.destinatari},     {ProtMittente, d.protMittente}};
    for (const auto& [l, testo] : testi)
        if (vb::Trim(testo).size() > l.massimo)
            errore(QStringLiteral("Il campo ") + QString::fromUtf8(l.campo) + QStringLiteral(" supera i ")
                   + QString::number(l.massimo) + QStringLiteral(" caratteri consentiti"));
    return errori;
}

// The row positions are fixed and the bound of 26 leaves the last row empty; a new field must be
// added before that spare row and the bound raised with it.
Variant campiEmergenza(const DatiEmergenza& d, bool nuova)
{
    Variant c = Variant::array2(0, 26, 0, 1);
    // The registration date and the date of the last operation both come from d.oggi, month first,
    // so the caller decides what today is.
    const QString data = vb::Format(Variant(d.oggi), QStringLiteral("mm/dd/yyyy"));
    const QString mittente = dataStatement(d.dataProtMittente);
    rigaCampo(c, 0, "Tab_Ente", d.ente);
    rigaCampo(c, 1, "Tab_TipoProtocollo", d.tipo);
    rigaCampo(c, 2, "Tab_NumeroProtocollo", d.numero);
    rigaCampo(c, 3, "Tab_DataRegistrazione", data);
    rigaCampo(c, 4, "Tab_DataProtocollo", dataStatement(d.dataProtocollo));
    rigaCampo(c, 5, "Tab_DataRicezione", dataStatement(d.dataRicezione));
    rigaCampo(c, 6, "Tab_SedeRicezione", QStringLiteral("SED"));
    rigaCampo(c, 7, "Tab_CodiceOpeReg", d.operatore);
    rigaCampo(c, 8, "Tab_UfficioRegistrazione", d.ufficio);
    rigaCampo(c, 9, "Tab_Oggetto", d.oggetto);
    rigaCampo(c, 10, "Tab_Tipologia", vb::Trim(d.tipologia));
    rigaCampo(c, 11, "Tab_Intestatario", vb::Trim(d.intestatario));
    rigaCampo(c, 12, "Tab_Annotazioni", vb::Trim(d.annotazioni));
    rigaCampo(c, 13, "Tab_Categoria", QString());
    rigaCampo(c, 14, "Tab_Classe", QString());
    rigaCampo(c, 15, "Tab_Fascicolo", QString());
    rigaCampo(c, 16, "Tab_NomeImpronta", QString());
    // A new registration starts as "A" whatever d.stato holds; a rewrite keeps the first letter of
    // the state passed in.
    rigaCampo(c, 17, "Tab_StatoProtocollo", nuova ? QStringLiteral("A") : vb::Left(d.stato, 1));
    rigaCampo(c, 18, "Tab_DestMultipli", vb::Trim(d.destinatari));
    // The added space means that a missing sender's number is stored as one space, not as an empty
    // text. Code that reads the column back has to trim it.
    rigaCampo(c, 19, "Tab_ProtDocArrivo", vb::Trim(d.protMittente) + QLatin1Char(' '));
    // A missing date must reach the column as null, since an empty text is not a date.
    rigaCampo(c, 20, "Tab_DataProtDocArrivo", vb::Trim(d.dataProtMittente).isEmpty() ? Variant::null() : Variant(mittente));
    if (nuova)
        rigaCampo(c, 21, "Tab_ChiaveRegistrazione", d.chiave);
    rigaCampo(c, 22, "Tab_OraProtocollo", d.oraProtocollo);
    rigaCampo(c, 23, "Tab_CodOper", d.operatore);
    rigaCampo(c, 24, "Tab_DatOper", data);
    rigaCampo(c, 25, "Tab_OraRicezione", d.oraRicezione);
    return c;
}

// The number is compared as text, in quotes, like the other two parts. The result has no WHERE, so
// it can serve as a filter by itself or inside a statement.
QString condizioneEmergenza(const QString& ente, const QString& tipo, const QString& numero)
{
    return QStringLiteral("Tab_Ente='") + TestoLetterale(ente) + QStringLiteral("' and Tab_TipoProtocollo='")
        + TestoLetterale(tipo) + QStringLiteral("' and Tab_NumeroProtocollo='") + TestoLetterale(numero)
        + QStringLiteral("'");
}

// The session key wins over the typed date, so a session of 2004 keeps numbering in 2004 even for
// a protocol date in 2005.
QString annoEmergenza(const QString& chiave, const QString& dataProtocollo)
{
    const QString anno = vb::Left(chiave, 4);
    // The length is tested as well as the digits, because an empty key would pass the loop without
    // a single character being looked at.
    bool numerico = anno.size() == 4;
    for (QChar c : anno)
        numerico = numerico && c.isDigit();
    if (numerico)
        return anno;
    const Variant data = dataDigitata(dataProtocollo);
    return QString::number(data.isNull() ? vb::Year(vb::Now()) : data.toDateTime().date().year());
}

// The data is taken by value because the number is written into it inside the transaction, read
// from there by campiEmergenza and finally returned.
std::optional<QString> registraEmergenza(jet::DatabasePtr& db, const QString& percorso, DatiEmergenza d,
                                         QString* errore)
{
    // The highest number is read and the new one inserted in one transaction of the
    // writing handle, which holds the write lock from the read to the commit: two
    // workstations' processes on one file never take the same number.
    const QString anno = annoEmergenza(d.chiave, d.dataProtocollo);
    const Variant esito =
        core::ScriviLocale(db, percorso, TabProtocolloEmergenza, [&](const jet::DatabasePtr& scrivibile) {
            // Neither body nor type is in the filter, so all registrations in the file share one
            // sequence per year. With a four-digit year every number has eleven digits, which
            // makes the highest text also the highest number.
            auto rs = scrivibile->openRecordset(
                QStringLiteral("SELECT Max(Tab_NumeroProtocollo) AS MaxDiTab_NumeroProtocollo "
                               "From Tab_ProtocolloEmergenza WHERE Tab_numeroProtocollo like'")
                + TestoLetterale(anno) + QStringLiteral("*'"));
            const QString massimo = rs->eof() ? QString() : rs->fields(0).value().text().trimmed();
            rs->close();
            bool ok = false;
            // In a year without numbers the text does not convert, and the base becomes the year
            // followed by seven zeros: 2004 gives 20040000000, so the first number is 20040000001.
            qint64 base = massimo.toLongLong(&ok);
            // The base is the year the highest number was read by: a date of another year
            // would give again a number that a row of this year's sequence already holds.
            if (!ok || base == 0)
                base = anno.toLongLong() * Sequenze;
            const qint64 numero = base + 1;
            // After 20049999999 the next value would be 20050000000, which belongs to 2005. The
            // quotients 2005 and 2004 differ, so the save is refused with a non-zero status before
            // anything is inserted.
            if (numero / Sequenze != base / Sequenze)
                return core::esitoRoutine(Variant::lng(1), QStringLiteral("Numerazione di emergenza esaurita per l'anno ")
                                                               + QString::number(base / Sequenze));
            d.numero = QString::number(numero);
            return core::Insert_Sql(scrivibile, TabProtocolloEmergenza, campiEmergenza(d, true));
        });
    // A zero in the first element means success; the element after it carries the message of a
    // failure.
    if (esito.isArray() && esito.at(esito.lbound()).number() == 0)
        return d.numero;
    // The caller may pass no place for the reason. An outcome that is not an array leaves an empty
    // reason.
    if (errore)
        *errore = esito.isArray() ? esito.at(esito.lbound() + 1).text() : QString();
    return std::nullopt;
}

// Expects the key without separators. The first four digits of the number are skipped because the
// key already shows the year: 20040000001 is printed as 0000001.
QString testoSegnaturaEmergenza(const QString& chiave, const QString& numero, const QString& data)
{
    return QStringLiteral("PROT. Emergenza N. ") + chiaveConSeparatori(chiave) + QLatin1Char('/')
        + vb::Mid(numero, 5, 7) + QStringLiteral(" DEL ") + data + QChar(13);
}

QString istruzioneRicercaEmergenza(const QString& ente, const QString& tipo, const QString& dal, const QString& al,
                                   const QString& corrispondente, const QString& operatore)
{
    QString s = QStringLiteral("SELECT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,Tab_DataRicezione,"
                               "Tab_Oggetto,Tab_StatoProtocollo FROM Tab_ProtocolloEmergenza WHERE Tab_Ente='")
        + TestoLetterale(ente) + QStringLiteral("'");
    s += QStringLiteral(" and Tab_TipoProtocollo='") + TestoLetterale(tipo) + QStringLiteral("'");
    // A blank or unreadable date gives an empty text and simply leaves that limit out, so the
    // search widens instead of failing.
    if (const QString inizio = dataStatement(dal); !inizio.isEmpty())
        s += QStringLiteral(" and Tab_DataProtocollo>=#") + inizio + QStringLiteral("#");
    if (const QString fine = dataStatement(al); !fine.isEmpty())
        s += QStringLiteral(" and Tab_DataProtocollo<=#") + fine + QStringLiteral("#");
    // The stars on both sides find the fragment anywhere in the name; a blank fragment sets no
    // condition.
    if (!vb::Trim(corrispondente).isEmpty())
        s += QStringLiteral(" and Tab_Intestatario like '*") + TestoLetterale(vb::Trim(corrispondente))
            + QStringLiteral("*'");
    s += QStringLiteral(" and Tab_CodiceOpeReg='") + TestoLetterale(operatore) + QStringLiteral("'");
    return s + QStringLiteral(" ORDER BY Tab_DataProtocollo DESC");
}

QString istruzioneRegistrazioneEmergenza(const QString& ente, const QString& tipo, const QString& numero)
{
    return QStringLiteral("SELECT * FROM Tab_ProtocolloEmergenza WHERE ") + condizioneEmergenza(ente, tipo, numero);
}

} // namespace velmo::emergency
