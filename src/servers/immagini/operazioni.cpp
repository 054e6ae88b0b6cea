/*
 * Stores images and attachments and reads single blobs back, inside a transaction the caller has
 * already opened. Each operation checks its parameters first and throws a Rifiuto when they do not
 * fit, so the database is touched only by requests of the right shape. Names from the request go
 * through the table's PianoTabella before they enter a statement, and new rows all pass through
 * aggiungi, which adapts each value to its column. A blob read is rebuilt from the parts
 * analizzaLettura returns, and may add an access row to the log.
 */
#include "servers/immagini/operazioni.h"

#include "platform/variant/vb.h"
#include "servers/immagini/istruzioneblob.h"
#include "servers/letture/letture.h"

namespace velmo::servers::immagini {

namespace operazioni_impl {

using Righe = std::vector<std::pair<QString, Variant>>;

// Never returns: callers use the checked values right after the check, with no branch of their
// own.
[[noreturn]] void parametriErrati(const QString& messaggio)
{
    throw Rifiuto{ParametriErrati, messaggio};
}

// A date written by a client as text ("mm/dd/yyyy hh.nn.ss" and its kin); "" is Null.
Variant data(const Variant& v)
{
    // Only text needs parsing; a value of any other kind goes to the field as it is.
    if (!v.isString())
        return v;
    const QString t = v.text().trimmed();
    if (t.isEmpty())
        return Variant::null();
    // Each format must match the whole text, so at most one applies. A text with dots in its time
    // fits only the first; one without a time fits only the last and gives midnight.
    for (const char* forma : {"MM/dd/yyyy hh.mm.ss", "MM/dd/yyyy hh:mm:ss", "MM/dd/yyyy"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(forma));
        if (d.isValid())
            return Variant(d);
    }
    // Text in none of the formats is passed on unchanged, which leaves its conversion to the
    // field.
    return v;
}

// One new row of a table, its columns checked against the table, its values bound (a
// Byte array as the column's bytes).
void aggiungi(Archivio& a, jet::Database& db, const QString& tabella, const Righe& righe)
{
    const PianoTabella& piano = a.piano(tabella);
    // The condition 1=0 matches no row and the recordset is append-only, so a large table is not
    // read just to add to it.
    auto rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + piano.tabella() + QStringLiteral(" WHERE 1=0"),
                               jet::RecordsetType::Dynaset, jet::option::AppendOnly);
    rs->addNew();
    for (const auto& [nome, valore] : righe) {
        jet::Field f = rs->fields(piano.colonna(nome));
        // The order of the cases matters. Bytes go in raw whatever the column type; dates are
        // parsed before the test for empty text; then "" becomes Null for, say, a number column,
        // while Text and Memo columns keep it as "".
        if (valore.isByteArray())
            f.setBytes(valore.toBytes());
        else if (f.type() == jet::FieldType::Date)
            f.setValue(data(valore));
        else if (valore.isString() && valore.text().isEmpty() && f.type() != jet::FieldType::Text
                 && f.type() != jet::FieldType::Memo)
            f.setValue(Variant::null());
        else
            f.setValue(valore);
    }
    // The values set since addNew reach the table only here.
    rs->update();
    rs->close();
}

// Guards both write operations, which read params.at(2) straight afterwards; hence the upper bound
// of at least 2. The operation letter is compared trimmed and in upper case, so " a " passes as
// "A".
void soloAggiunta(const Variant& params)
{
    if (!params.isArray() || params.dimensions() != 1 || params.ubound(1) < 2)
        parametriErrati(QStringLiteral("Parametri della richiesta non validi"));
    if (parametro(params, 0).trimmed().toUpper() != u"A")
        parametriErrati(QStringLiteral("Operazione non prevista: ") + parametro(params, 0));
}

Variant rispostaLettura(const Variant& blob, const QString& compresso, const QString& criptato)
{
    // Built here rather than with risposta, whose array ends at 3, because the third column needs
    // slot 4.
    Variant r = Variant::array1(0, 4);
    r(0) = Variant::lng(0);
    r(1) = QString();
    r(2) = blob;
    r(3) = compresso;
    r(4) = criptato;
    return r;
}

// The access record of a read as a row of Log_ACCESSI_PROTO.
Righe accesso(const Variant& record)
{
    // A difference of 6 between the bounds means seven entries. They are read as offsets from the
    // lower bound, so arrays starting at 0 or at 1 both work.
    if (record.dimensions() != 1 || record.ubound(1) - record.lbound(1) != 6)
        parametriErrati(QStringLiteral("Dati di accesso non validi"));
    const int b = record.lbound(1);
    // The last entry tells a scanned document from an attachment: blank, 0 or "0" means the
    // document and is logged as Null, while "12" is logged as attachment 12.
    const Variant allegato = record.at(b + 6);
    const bool documento = allegato.isBlank() || (allegato.isNumberType() && allegato.number() == 0)
                           || allegato.text().trimmed() == u"0";
    // Text that is no number is refused here, before toInt32 is applied to it below.
    if (!documento && !allegato.isNumberType() && !vb::IsNumeric(allegato))
        parametriErrati(QStringLiteral("Identificativo dell'allegato non valido"));
    return {
        {QStringLiteral("DataAccesso"), Variant(velmo::clock::now())},
        {QStringLiteral("Utente"), record.at(b).text()},
        {QStringLiteral("NomeComputer"), record.at(b + 1).text()},
        {QStringLiteral("MacAddress"), record.at(b + 2).text()},
        {QStringLiteral("Funzione"), record.at(b + 3).text()},
        {QStringLiteral("Ente"), record.at(b + 4).text()},
        {QStringLiteral("NumProtocollo"), record.at(b + 5).text()},
        {QStringLiteral("IDAllegato"), documento ? Variant::null() : Variant(allegato.toInt32())},
    };
}

} // namespace operazioni_impl

Variant RegistraImmagine(Archivio& a, jet::Database& db, const Variant& params)
{
    using namespace operazioni_impl;
    soloAggiunta(params);
    const Variant riga = params.at(2);
    // Row 0 (names) and row 1 (values) must both be within bounds, since the loop reads them by
    // fixed index.
    if (riga.dimensions() != 2 || riga.lbound(1) > 0 || riga.ubound(1) < 1)
        parametriErrati(QStringLiteral("Riga dell'immagine non valida"));
    Righe righe;
    protocollo::Campi campi;
    // Each named pair goes to two places: righe keeps the columns for the insert, campi finds the
    // key values by name.
    for (int c = riga.lbound(2); c <= riga.ubound(2); ++c) {
        const Variant& nome = riga.at(0, c);
        if (nomeVuoto(nome))
            continue;
        righe.emplace_back(nome.text().trimmed(), riga.at(1, c));
        campi(nome.text().trimmed(), riga.at(1, c));
    }
    // All three key values must be present before the DELETE that follows, so that it is confined
    // to one registration and type.
    std::vector<Termine> chiave;
    for (const char* nome : {"ID_ente", "Tipo_protocollo", "Prot_Numero"}) {
        const QString v = campi.valore(QString::fromLatin1(nome)).text();
        if (v.trimmed().isEmpty())
            parametriErrati(QStringLiteral("Chiave dell'immagine mancante: ") + QString::fromLatin1(nome));
        chiave.push_back(protocollo::uguale(QString::fromLatin1(nome), v));
    }
    // One image per registration and type: a new one replaces the earlier.
    a.esegui(QStringLiteral("DELETE FROM Tab_Immagini WHERE ") + a.piano(QStringLiteral("Tab_Immagini")).filtro(chiave));
    // Runs after the delete in the same transaction, so the new row is not removed by it.
    aggiungi(a, db, QStringLiteral("Tab_Immagini"), righe);
    return risposta(0, QStringLiteral("Operazione OK"));
}

Variant RegistraAllegato(Archivio& a, jet::Database& db, const Variant& params)
{
    using namespace operazioni_impl;
    soloAggiunta(params);
    protocollo::Campi campi;
    campi.daRichiesta(params.at(2), {QStringLiteral("Id_allegato")});
    // A request that leaves no field at all is refused rather than stored as a blank row.
    if (campi.vuoto())
        parametriErrati(QStringLiteral("Nessun campo dell'allegato"));
    const Variant m = campi.matrice();
    Righe righe;
    for (int i = 0; i < m.ubound(1); ++i)
        righe.emplace_back(m.at(i, 0).text(), m.at(i, 1));
    aggiungi(a, db, QStringLiteral("Tab_Allegati"), righe);
    return risposta(0, QStringLiteral("Operazione OK"));
}

Variant LeggiBlob(Archivio& a, jet::Database& db, const Variant& params)
{
    using namespace operazioni_impl;
    if (!params.isArray() || params.dimensions() != 1 || params.ubound(1) < 1)
        parametriErrati(QStringLiteral("Parametri della richiesta non validi"));
    QString motivo;
    const auto lettura = analizzaLettura(parametro(params, 1), &motivo);
    if (!lettura)
        throw Rifiuto{CondizioneErrata, QStringLiteral("Istruzione di lettura non ammessa (") + motivo + u')'};
    // The access record is optional: a shorter array, or anything but an array in slot 3, means a
    // read without a log entry.
    const Variant record = params.ubound(1) >= 3 ? params.at(3) : Variant();
    const bool registra = record.isArray();
    // Checked before the blob is read, so a malformed record refuses the whole call.
    const Righe righeAccesso = registra ? accesso(record) : Righe{};

    const PianoTabella& piano = a.piano(lettura->tabella);
    QStringList colonne;
    for (const QString& c : lettura->colonne)
        colonne << piano.colonna(c);
    // The columns keep the order of lettura->colonne, on which the positions 0 to 2 of riga rely
    // below.
    const Variant riga = a.primaRiga(QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", "))
                                     + QStringLiteral(" FROM ") + piano.tabella() + QStringLiteral(" WHERE ")
                                     + piano.filtro(lettura->filtro));
    // Without a row the function leaves before the log insert; the message depends on which table
    // was asked.
    if (!riga.isArray()) {
        return risposta(NessunaRiga, lettura->tabella == u"Tab_Immagini"
                                         ? QStringLiteral("Nessun documento scannerizzato per il protocollo richiesto")
                                         : lettura->tabella == u"Tab_Allegati"
                                         ? QStringLiteral("Allegato non presente in archivio")
                                         : QStringLiteral("Messaggio e-mail non presente in archivio"));
    }
    if (registra)
        aggiungi(a, db, QStringLiteral("Log_ACCESSI_PROTO"), righeAccesso);
    // A Null blob becomes an empty Byte array, so slot 2 has the same type in every successful
    // reply.
    const Variant blob = riga.at(0).isByteArray() ? riga.at(0) : Variant::bytes(QByteArray());
    // Columns that were not asked for are answered as "": a read of Immagine alone has a row with
    // upper bound 0, so slots 3 and 4 stay empty.
    return rispostaLettura(blob, riga.ubound(1) >= 1 ? riga.at(1).text() : QString(),
                           riga.ubound(1) >= 2 ? riga.at(2).text() : QString());
}

} // namespace velmo::servers::immagini
