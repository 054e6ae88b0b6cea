/*
 * Writes one table either in a local Jet database or through a remote server, chosen by the mode
 * given to Update_Tabella. The local way goes through ScriviLocale: the caller's database is
 * closed, the file opened for writing, the write run in a transaction, then the file closed and
 * reopened read-only into the caller's variable. The remote way packs the arguments for the server
 * and turns its reply into the same status and message. GestioneDB's answers are kept in the
 * shared gEsitoDB, which the next step overwrites, so they must be read or copied before it.
 */
#include "updatetabella.h"

#include "core/barra.h"
#include "core/cursore.h"
#include "core/errore_corrente.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"

namespace velmo::core {

// Shared with the callers, who may pass it as the condition; a "CR" leaves in it the condition of
// the last key it tried to delete.
QString gCondizione;
Variant gEsitoUpdate;

namespace updatetabella_impl {

Variant esito(const Variant& stato, const QString& messaggio)
{
    return esitoRoutine(stato, messaggio);
}

bool riuscito(const Variant& esitoUpdate)
{
    return statoRiuscito(esitoUpdate.at(0));
}

// Runs the builder of the operation; answers its result (status 0 when nothing ran).
Variant scrivi(const jet::DatabasePtr& db, const QString& tabella, const QString& operazione,
               const QString& condizione, const Variant& campi)
{
    if (operazione == QLatin1String("R"))
        return Update_SQL(db, tabella, campi, condizione);
    if (operazione == QLatin1String("A"))
        return Insert_Sql(db, tabella, campi);
    if (operazione == QLatin1String("C"))
        return Delete_SQL(db, tabella, condizione);
    // An unknown operation, or a "CR" whose fields are not a one-dimensional array, writes nothing
    // and answers this status 0.
    Variant r = esito(Variant::integer(0), QString());
    if (operazione != QLatin1String("CR") || !campi.isArray() || campi.dimensions() != 1)
        return r;
    // The caller's condition is often gCondizione itself, rewritten below for each key.
    const QString base = condizione;
    const int lb = campi.lbound(1);
    // The first element lists the keys to delete, the second the rows to insert. The deletions
    // come first, so that a row rewritten under the same key is not removed again; the first
    // failure returns at once and leaves the undoing to the caller's transaction.
    if (campi.ubound(1) >= lb && campi.at(lb).isArray()) {
        for (const Variant& chiave : campi.at(lb).elements()) {
            // The condition must arrive ending in an open quote: "id = '" with key 12 becomes "id
            // = '12'".
            gCondizione = base + RaddoppiaApici(chiave.text()) + QLatin1Char('\'');
            r = Delete_SQL(db, tabella, gCondizione);
            if (!riuscito(r))
                return r;
        }
    }
    if (campi.ubound(1) >= lb + 1 && campi.at(lb + 1).isArray()) {
        for (const Variant& riga : campi.at(lb + 1).elements()) {
            r = Insert_Sql(db, tabella, riga);
            if (!riuscito(r))
                return r;
        }
    }
    return r;
}

// Opens the path again read-only into the caller's variable.
void riapri(jet::DatabasePtr& db, const QString& percorso, const QString& tabella, Variant& esitoUpdate)
{
    gEsitoDB = GestioneDB(1, percorso, false, true);
    if (gEsitoDB.Esito) {
        db = gEsitoDB.Db;
        return;
    }
    ScriviLog(QStringLiteral("Update_Tabella ") + tabella + QStringLiteral(" : Errore riapertura '") + percorso
              + QLatin1Char('\''));
    ScriviTrace(gEsitoDB.MsgErrore, {}, QStringLiteral("Update_Tabella") + tabella);
    // Replaces the result of the write too: a committed change is then answered with the error of
    // the reopening.
    esitoUpdate = esito(Variant::lng(gEsitoDB.CodErrore), gEsitoDB.MsgErrore);
}

void locale(jet::DatabasePtr& db, const QString& percorso, const QString& tabella, const QString& operazione,
            const QString& condizione, const Variant& campi, Variant& r)
{
    // Tells a failure answered by the builder from a failed opening, begin or commit, since the
    // messages below are for the first alone. They come after ScriviLocale has ended the
    // transaction, so no box waits while it is open.
    bool scrittoreFallito = false;
    r = ScriviLocale(db, percorso, tabella, [&](const jet::DatabasePtr& aperto) {
        const Variant scritto = scrivi(aperto, tabella, operazione, condizione, campi);
        scrittoreFallito = !riuscito(scritto);
        return esito(scritto.at(0), scritto.at(1).text());
    });
    if (!scrittoreFallito)
        return;
    MostraMessaggio(QStringLiteral("L'Operazione non è stata conclusa correttamente si consiglia di RIPETERLA"));
    ui::msgBox(QStringLiteral("ROLLBACK EFFETTUATO PER PROBLEMI RISCONTRATI !!!"), ui::Buttons::Ok, ui::Icon::Critical);
}

void remoto(const QString& nomeSet, const QString& tabella, const QString& operazione, const QString& condizione,
            const Variant& campi, bool flag, const QString& progId, automation::ObjectPtr& oggetto, Variant& r)
{
    Variant parametri = Variant::array1(0, 7);
    parametri(2) = tabella;
    parametri(3) = operazione;
    parametri(4) = condizione;
    parametri(5) = campi;
    parametri(6) = flag;
    parametri(7) = nomeSet;
    int numero = 0;
    const auto chiamata = ChiamaServer(progId, oggetto, op::UpdateTabella, parametri, {}, &numero);
    if (!chiamata) {
        // No answer with numero still 0 is reported as a server object that could not be created;
        // any other number is passed on as the status.
        r = numero == 0 ? esito(Variant::lng(88889), QStringLiteral("Errore in Creazione ") + progId)
                        : esito(Variant::lng(numero), QStringLiteral("Server ") + progId + QStringLiteral(", Errore :")
                                                           + QString::number(numero));
        return;
    }
    const Variant& risposta = *chiamata;
    const Variant stato = risposta.at(0);
    if (!statoRiuscito(stato)) {
        const QString testo = QStringLiteral("Errore Server ") + progId + QStringLiteral(" : \n\r") + risposta.at(1).text();
        MostraMessaggio(testo);
        ui::msgBox(testo);
        r = esito(stato, risposta.at(1).text());
    } else if (risposta.ubound() >= 2 && r.isArray() && r.ubound() >= 2) {
        r(2) = risposta.at(2); // the rows the server wrote
    }
}

} // namespace updatetabella_impl

Variant ScriviLocale(jet::DatabasePtr& db, const QString& percorso, const QString& tabella,
                     const std::function<Variant(const jet::DatabasePtr&)>& scrittura)
{
    using namespace updatetabella_impl;
    const QString modulo = QStringLiteral("Update_Tabella_") + tabella;
    Variant r = esito(Variant::integer(0), QString());
    // db still holds the closed database until riapri() replaces it, so the writer must use the
    // one it is handed.
    if (db)
        gEsitoDB = GestioneDB(2, db);
    gEsitoDB = GestioneDB(1, percorso, false, false);
    if (!gEsitoDB.Esito) {
        ScriviLog(QStringLiteral("Errore Apertura '") + percorso + QLatin1Char('\''), {}, modulo);
        ScriviTrace(gEsitoDB.MsgErrore, {}, modulo);
        r = esito(Variant::lng(gEsitoDB.CodErrore), gEsitoDB.MsgErrore);
        riapri(db, percorso, tabella, r);
        return r;
    }
    // Copied now, because the next GestioneDB call overwrites gEsitoDB and this handle is needed
    // to write and to close.
    const jet::DatabasePtr scrivibile = gEsitoDB.Db;
    gEsitoDB = GestioneDB(11);
    if (gEsitoDB.Esito) {
        // Created once the transaction has begun and destroyed at the end of this block, so a
        // rollback it makes comes before the database is closed.
        GuardiaTransazione transazione;
        Variant scritto;
        try {
            scritto = scrittura(scrivibile);
        } catch (const std::exception& e) {
            // The exception becomes a result, so that the rollback, the closing and the reopening
            // below still take place.
            const ErroreCorrente err = erroreDa(e);
            scritto = esito(Variant::lng(err.numero), err.descrizione);
        }
        if (riuscito(scritto)) {
            ScriviTrace(QStringLiteral("Update_Tab.") + tabella + QStringLiteral("-Commit"), {}, modulo);
            gEsitoDB = GestioneDB(9);
            if (gEsitoDB.Esito) {
                transazione.chiudi();
                r = scritto;
            } else {
                ScriviLog(QStringLiteral("Errore nella registrazione su Tabella") + tabella + QLatin1Char('\r')
                              + gEsitoDB.MsgErrore,
                          {}, modulo + QStringLiteral("-Commit"));
                r = esito(Variant::lng(gEsitoDB.CodErrore), gEsitoDB.MsgErrore);
                // The guard rolls back what the failed commit left pending.
            }
        } else {
            r = scritto;
            // Disarmed before the explicit rollback, which would otherwise be followed by a second
            // one from the guard.
            transazione.chiudi();
            gEsitoDB = GestioneDB(10);
            if (!gEsitoDB.Esito)
                ScriviTrace(QStringLiteral("RollTrans"), {}, QStringLiteral("Update_Tabella") + tabella);
        }
    } else {
        ScriviLog(gEsitoDB.MsgErrore, {}, modulo);
        r = esito(Variant::lng(gEsitoDB.CodErrore), gEsitoDB.MsgErrore);
    }
    jet::Engine::instance().idle(jet::FreeLocks);
    ScriviTrace(QStringLiteral("Update_Tabella ") + tabella + QStringLiteral("-Close"), {},
                QStringLiteral("Update_Tabella") + tabella);
    gEsitoDB = GestioneDB(2, scrivibile);
    riapri(db, percorso, tabella, r);
    return r;
}

// percorsoOSet is the database path on the local way and the set name when modo is 2, where db is
// left alone. The server reference in oggetto is dropped after either way.
Variant Update_Tabella(jet::DatabasePtr& db, const QString& percorsoOSet, const QString& tabella,
                       const QString& operazione, const QString& condizione, const Variant& campi,
                       bool flag, int16_t modo, const QString& progId, automation::ObjectPtr& oggetto)
{
    CursoreAttesa();
    ScriviStato(QStringLiteral("ATTENDERE ... Operazioni In Corso ..."), 1);
    // remoto() changes this result on failure or when rows come back, so it has to start as a
    // success.
    Variant r = updatetabella_impl::esito(Variant::integer(0), QString());
    if (modo == 2)
        updatetabella_impl::remoto(percorsoOSet, tabella, operazione, condizione, campi, flag, progId, oggetto, r);
    else
        updatetabella_impl::locale(db, percorsoOSet, tabella, operazione, condizione, campi, r);

    oggetto.reset();
    ScriviTrace(QStringLiteral("fine"), {}, QStringLiteral("Update_Tabella") + tabella);
    CursoreNormale();
    ScriviStato(updatetabella_impl::riuscito(r) ? QStringLiteral("OPERAZIONE CONCLUSA CORRETTAMENTE")
                                                            : QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE"),
                0);
    return r;
}

} // namespace velmo::core
