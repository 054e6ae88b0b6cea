/*
 * Carries out one write request on one table and answers with a reply array. UpdateTabella opens
 * the database, reads the table's columns, has statementi() build the full list of statements and
 * then runs them in one transaction. Since the list is complete before the transaction begins, a
 * refused column or filter leaves nothing to undo. The first step that fails ends the request with
 * its number and message.
 */
#include "servers/generic/scritturatabella.h"

#include "core/istruzioni.h"
#include "servers/comune/pianotabella.h"
#include "servers/letture/letture.h"

namespace velmo::servers {

namespace scrittura_impl {

using Piano = PianoTabella;

using Istruzioni = std::vector<core::Istruzione>;

// The empty value list is what makes UpdateTabella run the statement without bound parameters.
core::Istruzione senzaValori(const QString& testo)
{
    return core::Istruzione{testo, {}};
}

// The operation is matched without regard to spaces around it or letter case. An unknown one, or
// "A" and "R" without an array, gives an empty list, which ends as a done reply with 0 rows.
Istruzioni statementi(const Piano& piano, const QString& operazione, const QString& condizione,
                      const Variant& campi)
{
    const QString op = operazione.trimmed().toUpper();
    if (op == QLatin1String("A"))
        return campi.isArray() ? Istruzioni{piano.insert(campi)} : Istruzioni{};
    if (op == QLatin1String("R"))
        return campi.isArray() ? Istruzioni{piano.update(campi, condizione)} : Istruzioni{};
    if (op == QLatin1String("C"))
        return {senzaValori(piano.cancella(condizione))};
    if (op != QLatin1String("CR"))
        return {};

    if (campi.dimensions() != 1 || campi.count() < 2)
        throw Rifiuto{ParametriErrati, QStringLiteral("CR vuole le chiavi e le righe da inserire")};
    // Deletes go before inserts, so a new row with the key of an old one is not removed again. A
    // part that is not an array is skipped.
    Istruzioni out;
    const Variant& chiavi = campi.at(campi.lbound());
    const Variant& righe = campi.at(campi.lbound() + 1);
    if (chiavi.isArray()) {
        // With the filter "Id = '" and the key A1 the text becomes "Id = 'A1'", which cancella()
        // then parses like any other filter.
        for (const Variant& chiave : chiavi.elements())
            out.push_back(senzaValori(piano.cancella(condizione + core::RaddoppiaApici(chiave.text()) + QLatin1Char('\''))));
    }
    if (righe.isArray()) {
        for (const Variant& riga : righe.elements())
            out.push_back(piano.insert(riga));
    }
    return out;
}

} // namespace scrittura_impl

Variant ScritturaTabella::UpdateTabella(const QString& percorso, const QString& tabella,
                                        const QString& operazione, const QString& condizione,
                                        const Variant& campi)
{
    using namespace scrittura_impl;
    if (!nomeSemplice(tabella))
        return risposta(TabellaInesistente, QStringLiteral("Tabella ") + tabella + QStringLiteral(" inesistente"));

    const core::EsitoDB apertura = gestore_.GestioneDB(1, percorso, false, false);
    if (!apertura.Esito)
        return risposta(apertura.CodErrore, apertura.MsgErrore);
    // Closes the database on every return below. It refers to apertura, which is declared earlier
    // and so outlives it.
    struct Chiusura {
        core::GestoreDB& g;
        const core::EsitoDB& a;
        ~Chiusura()
        {
            if (a.Esito == 1)
                g.GestioneDB(2, a.Db);
        }
    } chiusura{gestore_, apertura};

    // The columns the table has; the table name is a plain name, checked above.
    const core::EsitoDB struttura = gestore_.GestioneDB(
        3, apertura.Db, QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" WHERE 1=0"),
        static_cast<int>(jet::RecordsetType::Snapshot));
    if (!struttura.Esito) {
        if (struttura.CodErrore == TabellaInesistente)
            return risposta(TabellaInesistente, QStringLiteral("Tabella ") + tabella + QStringLiteral(" inesistente"));
        return risposta(struttura.CodErrore, struttura.MsgErrore);
    }
    // The names are copied out because the recordset is closed before the write starts.
    QStringList colonne;
    for (int i = 0; i < struttura.Rs->fieldCount(); ++i)
        colonne << struttura.Rs->fields(i).name();
    gestore_.GestioneDB(4, struttura.Rs);

    Istruzioni istruzioni;
    // Only refusals are caught here; a RuntimeError goes up to ServerGenerale::call.
    try {
        istruzioni = statementi(Piano(tabella, colonne), operazione, condizione, campi);
    } catch (const Rifiuto& r) {
        return risposta(r.stato, r.messaggio);
    }

    const core::EsitoDB inizio = gestore_.GestioneDB(11);
    if (!inizio.Esito)
        return risposta(inizio.CodErrore, inizio.MsgErrore);
    long long righe = 0;
    for (const core::Istruzione& istruzione : istruzioni) {
        const core::EsitoDB e = istruzione.valori.empty()
            ? gestore_.GestioneDB(12, apertura.Db, istruzione.testo, jet::option::FailOnError)
            : gestore_.GestioneDB(12, apertura.Db, istruzione.testo, jet::option::FailOnError,
                                  core::valoriLegati(istruzione.valori));
        // Stops at the first failure and undoes what ran before it, so a "CR" does not leave its
        // deletes without its inserts.
        if (!e.Esito) {
            gestore_.GestioneDB(10);
            return risposta(e.CodErrore, e.MsgErrore);
        }
        // Read after each statement, as it counts that one alone: 2 rows deleted and 3 inserted
        // answer 5.
        righe += apertura.Db->recordsAffected();
    }
    const core::EsitoDB fine = gestore_.GestioneDB(9);
    if (!fine.Esito) {
        gestore_.GestioneDB(10);
        return risposta(fine.CodErrore, fine.MsgErrore);
    }
    return risposta(0, QString(), Variant(righe));
}

} // namespace velmo::servers
