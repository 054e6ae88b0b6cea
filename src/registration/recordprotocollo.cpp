/*
 * Converts between the data of a registration and the Variant arrays exchanged with the protocol
 * server. parametriRegistrazione assembles the request from the row condition, the field table
 * and, for a new registration, one table per classification row; leggiRisposta goes the other way
 * and classifies the reply. The tables hold a field name and its value at fixed row numbers.
 * Nothing here calls the server or reads the clock: the caller supplies the current day.
 */
#include "registration/recordprotocollo.h"

#include "platform/variant/vb.h"

namespace velmo::registration {

namespace record_impl {

// Column 0 takes the field name and column 1 its value; the index must lie within the bounds the
// table was created with.
void riga(Variant& campi, int i, const QString& nome, const Variant& valore)
{
    campi(i, 0) = nome;
    campi(i, 1) = valore;
}

QString meseGiorno(const QDate& d)
{
    // The month comes first whatever the locale of the machine: 7 March 2024 becomes "03/07/2024".
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// 0 or "0" (a status the server sends as a number or as its text).
bool statoUguale(const Variant& stato, int valore)
{
    // Comparing as double accepts every numeric subtype. Text must match digit for digit once
    // trimmed, so " 991 " equals 991 but "991.0" does not; a value of another kind matches
    // nothing.
    if (stato.isNumberType())
        return stato.toDouble() == valore;
    if (stato.isString())
        return vb::Trim(stato.text()) == QString::number(valore);
    return false;
}

} // namespace record_impl

QString condizioneRegistrazione(const QString& ente, const QString& tipo, const QString& numero)
{
    return QStringLiteral("Tab_Ente='") + ente + QStringLiteral("' and Tab_TipoProtocollo='") + tipo
           + QStringLiteral("' and Tab_NumeroProtocollo='") + numero + QStringLiteral("'");
}

Variant dataMeseGiorno(const QString& testo)
{
    // Blank text and text that is not a date both become null without an error, so a caller that
    // must tell them apart has to check the text beforehand.
    if (vb::Trim(testo).isEmpty())
        return Variant::null();
    const auto d = vb::parseDate(vb::Trim(testo));
    if (!d)
        return Variant::null();
    return record_impl::meseGiorno(d->date());
}

Variant campiProtocollo(const DatiRegistrazione& d, const QDate& oggi)
{
    using record_impl::riga;
    const bool nuova = d.nuova;
    // The bounds are inclusive, giving 33 rows of two columns.
    Variant c = Variant::array2(0, 32, 0, 1);
    riga(c, 0, QStringLiteral("Tab_TipoProtocollo"), tipoProtocollo(d.entrata));
    riga(c, 1, QStringLiteral("Tab_NumeroProtocollo"), d.numero);
    riga(c, 2, QStringLiteral("Tab_DataRegistrazione"), dataMeseGiorno(d.dataRegistrazione));
    riga(c, 3, QStringLiteral("Tab_DataProtocollo"), dataMeseGiorno(d.dataProtocollo));
    riga(c, 4, QStringLiteral("Tab_DataRicezione"), dataMeseGiorno(d.dataRicezione));
    riga(c, 5, QStringLiteral("Tab_SedeRicezione"), d.codSedeRic);
    // A change gives this row an empty name, so Tab_CodiceOpeReg is not among the fields it sends.
    // Whoever makes the change is recorded in Tab_CodOper at row 24.
    if (nuova)
        riga(c, 6, QStringLiteral("Tab_CodiceOpeReg"), d.operatore);
    else
        riga(c, 6, QString(), QString());
    riga(c, 7, QStringLiteral("Tab_UfficioRegistrazione"), d.codUfficio);
    riga(c, 8, QStringLiteral("Tab_Oggetto"), d.oggetto);
    riga(c, 9, QStringLiteral("Tab_Tipologia"), d.codTipoDoc);
    // Unlike Val, CLng does not take text that is no number and raises an error, so the
    // correspondent code must be filled in before the request is built.
    riga(c, 10, QStringLiteral("Tab_Intestatario"), Variant::lng(vb::CLng(Variant(vb::Trim(d.codiceMitDest)))));
    riga(c, 11, QStringLiteral("Tab_Annotazioni"), d.annotazioni);
    riga(c, 12, QStringLiteral("Tab_Categoria"), QString());
    riga(c, 13, QStringLiteral("Tab_Classe"), QString());
    riga(c, 14, QStringLiteral("Tab_Titolo"), QString());
    riga(c, 15, QStringLiteral("Tab_NomeImpronta"), d.oggetto + d.descMitDest + d.descSedeRic + d.descUfficio);
    if (nuova) {
        riga(c, 16, QStringLiteral("Tab_RegistroTemporaneo"), QStringLiteral(" "));
        riga(c, 17, QStringLiteral("Tab_ProtocolloTemporaneo"), QString());
    } else {
        riga(c, 16, QString(), QString());
        riga(c, 17, QString(), QString());
    }
    // A change sends only the first letter of the state it was given; a new registration starts as
    // "A".
    riga(c, 22, QStringLiteral("Tab_StatoProtocollo"), nuova ? QStringLiteral("A") : vb::Left(d.statoProto, 1));
    riga(c, 23, QStringLiteral("Tab_Ente"), d.ente);
    riga(c, 24, QStringLiteral("Tab_CodOper"), d.operatore);
    riga(c, 25, QStringLiteral("Tab_DatOper"), record_impl::meseGiorno(oggi));
    // Because of the added space, an empty text1 is sent as a single space and never as an empty
    // string.
    riga(c, 26, QStringLiteral("Tab_ProtDocArrivo"), vb::Trim(d.text1) + QLatin1Char(' '));
    riga(c, 27, QStringLiteral("Tab_DataProtDocArrivo"), dataMeseGiorno(d.text2));
    // Any value other than 0 counts as checked, not just 1.
    riga(c, 28, QStringLiteral("Tab_SoggPrivacy"), d.check1 == 0 ? QStringLiteral("N") : QStringLiteral("S"));
    // Val turns a blank component into 0, so a registration without one sends 0 here instead of
    // failing.
    riga(c, 29, QStringLiteral("Tab_ComponenteUfficio"), Variant(vb::Val(d.codOperatore)));
    riga(c, 30, QStringLiteral("Tab_OraProtocollo"), d.oraProtocollo);
    riga(c, 31, QStringLiteral("Tab_OraRicezione"), vb::Trim(d.oraRicezione));
    if (nuova)
        riga(c, 32, QStringLiteral("Tab_Stampato"), QStringLiteral("N"));
    return c;
}

QStringList codiciClassifica(const QStringList& colonne)
{
    // The code is what precedes the first " - ": "12 - Affari - Vari" gives "12". The spaces are
    // part of the separator, so "12-A" is kept whole.
    QStringList codici;
    for (const QString& testo : colonne) {
        const int fine = testo.indexOf(QStringLiteral(" - "));
        codici << (fine < 0 ? testo : testo.left(fine));
    }
    // Filling up to four entries lets rigaFascicolo read positions 0 to 3 without checking the
    // length. Longer lists are not cut.
    while (codici.size() < 4)
        codici << QString();
    return codici;
}

Variant rigaFascicolo(const QString& ente, const QString& tipo, const QString& numero,
                      const QStringList& colonne, const QString& operatore, const QDate& oggi)
{
    using record_impl::riga;
    const QStringList codici = codiciClassifica(colonne);
    Variant f = Variant::array2(0, 10, 0, 1);
    riga(f, 0, QStringLiteral("Tab_Ente"), ente);
    riga(f, 1, QStringLiteral("Tab_TipoProtocollo"), tipo);
    riga(f, 2, QStringLiteral("Tab_NumeroProtocollo"), numero);
    riga(f, 3, QStringLiteral("Tab_titolo"), codici.at(0));
    riga(f, 4, QStringLiteral("Tab_categoria"), codici.at(1));
    riga(f, 5, QStringLiteral("Tab_classe"), codici.at(2));
    // This code is sent as a decimal while the other three stay text, so a column reading "7 -
    // Lavori" sends the number 7.
    riga(f, 6, QStringLiteral("Tab_Codicefascicolo"), Variant::decimal(vb::CDbl(Variant(codici.at(3)))));
    riga(f, 7, QStringLiteral("Tab_Provenienza"), QStringLiteral("P"));
    riga(f, 8, QStringLiteral("Tab_CodOper"), operatore);
    riga(f, 9, QStringLiteral("Tab_DatOper"), record_impl::meseGiorno(oggi));
    return f;
}

Variant parametriRegistrazione(const DatiRegistrazione& d, const std::vector<QStringList>& righe,
                               const QDate& oggi)
{
    const QString tipo = tipoProtocollo(d.entrata);
    // The slots go by position: 0 the mode, 1 the condition, 2 the field table, 3 the operator, 4
    // the day, 5 the classification rows, 6 the register flag.
    Variant p = Variant::array1(0, 6);
    p(0) = d.nuova ? QStringLiteral("A") : QStringLiteral("R");
    p(1) = condizioneRegistrazione(d.ente, tipo, d.numero);
    p(2) = campiProtocollo(d, oggi);
    p(3) = d.operatore;
    // The day travels here as a date value, whereas inside the tables it is month-first text.
    p(4) = Variant(oggi);
    // Classification rows are sent only with a new registration. A change puts an empty string in
    // slot 5, and a new registration without rows leaves the slot as it was created.
    if (!d.nuova) {
        p(5) = QString();
    } else if (!righe.empty()) {
        Variant fascicoli = Variant::array1(0, int(righe.size()));
        for (size_t i = 0; i < righe.size(); ++i)
            fascicoli(int(i)) = rigaFascicolo(d.ente, tipo, d.numero, righe[i], d.operatore, oggi);
        p(5) = fascicoli;
    }
    p(6) = d.registroProtocollo ? QStringLiteral("SI") : QStringLiteral("NO");
    return p;
}

EsitoRegistrazione leggiRisposta(const Variant& risposta, bool nuova)
{
    using Tipo = EsitoRegistrazione::Tipo;
    EsitoRegistrazione e;
    // A reply that is not a one-dimensional array with at least one element is returned before any
    // status is read.
    if (!risposta.isArray() || risposta.dimensions() != 1 || risposta.count() < 1)
        return e;
    // Positions count from the array's own lower bound, and one past the end reads as an empty
    // Variant. With bounds 1 to 3, position 2 reads index 3 and position 3 is empty, so a short
    // reply raises no error.
    const int base = risposta.lbound();
    const auto elemento = [&](int i) -> Variant {
        return base + i <= risposta.ubound() ? risposta.at(base + i) : Variant();
    };
    const Variant stato = elemento(0);
    e.stato = stato.text();
    // The new flag matters only in this branch: status 0 with a blank number is a success for a
    // change but not valid for a new registration.
    if (record_impl::statoUguale(stato, 0)) {
        e.numero = elemento(2).text();
        e.data = elemento(3);
        // A new registration stands only with the number the server gave it.
        e.tipo = nuova && vb::Trim(e.numero).isEmpty() ? Tipo::NonValida : Tipo::Riuscita;
    } else if (record_impl::statoUguale(stato, StatoRifiuto)) {
        e.tipo = Tipo::Rifiuto;
        e.messaggio = elemento(1).text();
        // An entry of an emergency or paper register sent again: the number it already has.
        e.numero = elemento(2).text();
        e.data = elemento(3);
    } else if (stato.isBlank()) {
        // A blank status means the reply says nothing usable; any other unexpected status, such as
        // 5, becomes an error whose text is already in stato.
        e.tipo = Tipo::NonValida;
    } else {
        e.tipo = Tipo::Errore;
    }
    return e;
}

} // namespace velmo::registration
