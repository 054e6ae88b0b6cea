/*
 * Switches a registration between type E and type U by rewriting its key in the tables that carry
 * it. invertiTipo builds the filters from the old type, lines the table changes up as a list of
 * steps, and then runs them in order inside one transaction. The first step to fail ends the run,
 * and the guard undoes the earlier ones. The outcome goes back in an EsitoInversione, which names
 * the table concerned on failure and has an empty table name on success.
 */
#include "maintenance/inversionetipo.h"

#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "platform/variant/vb.h"

#include <functional>
#include <vector>

namespace velmo::maintenance {

namespace inversionetipo_impl {

using namespace velmo::core;

// Adds the surrounding quotes itself, so the clauses built from it must not add their own.
QString letterale(const QString& testo)
{
    return QLatin1Char('\'') + TestoLetterale(testo) + QLatin1Char('\'');
}

// One column rewritten; the builder leaves the array's last row unwritten, so one spare row.
Variant colonna(const QString& nome, const QString& valore)
{
    Variant campi = Variant::array2(0, 1, 0, 1);
    campi(0, 0) = nome;
    campi(0, 1) = valore;
    return campi;
}

// The writers answer with an array whose first element is a code, 0 meaning success, and whose
// second is the message. Anything that is not an array counts as a failure.
bool riuscito(const Variant& r)
{
    return r.isArray() && r.at(r.lbound()).number() == 0;
}

// One table change, kept as a deferred call so that nothing is written until the transaction is
// open. The table name is stored beside it only for reporting a failure.
struct Passo {
    QString tabella;
    std::function<Variant(const jet::DatabasePtr&)> scrivi;
    // The registration row itself: a change that finds it no more (switched or removed
    // by someone else meanwhile) must not go on with its dependants.
    bool unaRiga = false;
};

} // namespace inversionetipo_impl

// The caller should test riuscita and not codice, since a step can fail with code 0 or without
// setting a code at all.
EsitoInversione invertiTipo(const DatiInversione& d)
{
    using namespace inversionetipo_impl;
    const QString vecchio = vb::Trim(d.tipo);
    // After trimming, E becomes U and any other value, even an empty one, becomes E.
    const QString nuovo = vecchio == u"E" ? QStringLiteral("U") : QStringLiteral("E");
    // Filters keep the old type: a step finds its rows by the key they still have, since changing
    // Tab_protocollo does not alter the filter used on the next tables.
    const QString registrazione = QStringLiteral("Tab_Ente=") + letterale(d.ente)
        + QStringLiteral(" and Tab_tipoProtocollo=") + letterale(vecchio)
        + QStringLiteral(" and Tab_numeroProtocollo=") + letterale(d.numero);
    // Same key as above, under the column names Tab_Immagini uses.
    const QString immagini = QStringLiteral("id_Ente=") + letterale(d.ente) + QStringLiteral(" and Prot_EU=")
        + letterale(vecchio) + QStringLiteral(" and Prot_numero=") + letterale(d.numero);
    // Matches the far end of a link, the columns ending in C, within the same Tab_Ente.
    const QString collegatoA = QStringLiteral("Tab_Ente=") + letterale(d.ente)
        + QStringLiteral(" and Tab_TipoProtocolloC=") + letterale(vecchio)
        + QStringLiteral(" and Tab_NumeroProtocolloC=") + letterale(d.numero);

    const auto riscrivi = [&](const QString& tabella, const QString& nome, const QString& filtro) {
        // Captures by value because the arguments are mostly temporaries that are gone by the time
        // the step runs.
        return Passo{tabella, [=](const jet::DatabasePtr& db) { return Update_SQL(db, tabella, colonna(nome, nuovo), filtro); }};
    };

    std::vector<Passo> passi;
    // Must stay first: its row count decides whether the dependent tables are touched at all.
    passi.push_back(riscrivi(QStringLiteral("Tab_protocollo"), QStringLiteral("Tab_tipoProtocollo"), registrazione));
    passi.back().unaRiga = true;
    if (nuovo == u"E") {
        // From U to E the recipient rows are deleted rather than retyped. Capturing by reference
        // works here because the steps run before this function returns.
        passi.push_back({QStringLiteral("Tab_ProtocolloDestinatari"), [&](const jet::DatabasePtr& db) {
                             return Delete_SQL(db, QStringLiteral("Tab_ProtocolloDestinatari"), registrazione);
                         }});
    } else {
        passi.push_back({QStringLiteral("Tab_ProtocolloDestinatari"), [&](const jet::DatabasePtr& db) {
                             Variant campi = Variant::array2(0, 6, 0, 1);
                             const QString valori[][2] = {
                                 {QStringLiteral("Tab_Ente"), d.ente},
                                 {QStringLiteral("Tab_tipoProtocollo"), QStringLiteral("U")},
                                 {QStringLiteral("Tab_numeroProtocollo"), d.numero},
                                 {QStringLiteral("Tab_principale"), QStringLiteral("S")},
                                 {QStringLiteral("Tab_CodOper"), d.operatore},
                                 {QStringLiteral("Tab_datOper"), vb::dataMMGGAAAA(QDateTime(d.oggi, QTime(0, 0)))},
                             };
                             int i = 0;
                             for (const auto& [nome, valore] : valori) {
                                 campi(i, 0) = nome;
                                 campi(i, 1) = valore;
                                 // Slips the numeric Tab_mittdest in after the three key columns:
                                 // rows 0 to 2 take authority, type and number, i becomes 3, row 3
                                 // takes the correspondent, and Tab_principale continues at row 4.
                                 if (++i == 3) {
                                     campi(i, 0) = QStringLiteral("Tab_mittdest");
                                     // Stored as a whole number, unlike the text values around it.
                                     // Val reads the leading digits, so a code with none gives 0.
                                     campi(i, 1) = Variant(static_cast<long long>(vb::Val(d.mittDest)));
                                     ++i;
                                 }
                             }
                             // The incoming registration's own row of its sender gives way to the
                             // principal recipient's, so no row is left under a type it no longer has.
                             const Variant tolto = Delete_SQL(db, QStringLiteral("Tab_ProtocolloDestinatari"), registrazione);
                             // Returning the failed delete's own result lets the main loop report
                             // its code and message, and skips the insert.
                             if (!riuscito(tolto))
                                 return tolto;
                             return Insert_Sql(db, QStringLiteral("Tab_ProtocolloDestinatari"), campi);
                         }});
    }
    passi.push_back(riscrivi(QStringLiteral("Tab_documentiCollegati"), QStringLiteral("Tab_tipoProtocollo"), registrazione));
    passi.push_back(riscrivi(QStringLiteral("Tab_Immagini"), QStringLiteral("Prot_EU"), immagini));
    passi.push_back(riscrivi(QStringLiteral("Tab_Iter_Destinatari"), QStringLiteral("tab_tipoProtocollo"), registrazione));
    passi.push_back(riscrivi(QStringLiteral("Tab_Iter_Documento"), QStringLiteral("tab_tipoProtocollo"), registrazione));
    passi.push_back(riscrivi(QStringLiteral("Tab_Iter_Trasmissioni"), QStringLiteral("tab_tipoProtocollo"), registrazione));
    passi.push_back(riscrivi(QStringLiteral("Tab_ProFascicoli"), QStringLiteral("tab_tipoProtocollo"), registrazione));
    // This table is updated twice, here for the registration's own end of a link and next for the
    // far end. The two filters test different type columns, so neither update hides rows from the
    // other.
    passi.push_back(riscrivi(QStringLiteral("Tab_ProtocolliCollegati"), QStringLiteral("tab_tipoProtocollo"), registrazione));
    // The rows of the other registrations that point at this one: without them their
    // lists of links would lose it.
    passi.push_back(riscrivi(QStringLiteral("Tab_ProtocolliCollegati"), QStringLiteral("Tab_TipoProtocolloC"), collegatoA));

    EsitoInversione esito;
    // Default for failures outside a step, such as opening, beginning or committing, which are
    // reported under Tab_protocollo.
    esito.tabella = passi.front().tabella;
    const EsitoDB aperto = GestioneDB(1, gConfig.PathProtocollo, false, false);
    if (!aperto.Esito) {
        esito.codice = aperto.CodErrore;
        esito.messaggio = aperto.MsgErrore;
        return esito;
    }
    const jet::DatabasePtr db = aperto.Db;
    const EsitoDB inizio = GestioneDB(11);
    if (!inizio.Esito) {
        esito.codice = inizio.CodErrore;
        esito.messaggio = inizio.MsgErrore;
    } else {
        // Created only once the transaction has begun, and scoped to this block so that any
        // rollback happens before the database is closed further down.
        GuardiaTransazione transazione;
        bool tutti = true;
        for (const Passo& p : passi) {
            const Variant r = p.scrivi(db);
            if (!riuscito(r)) {
                esito.tabella = p.tabella;
                // A result that is not an array carries no details, so it is reported as code 0
                // with an empty message.
                esito.codice = static_cast<int>(r.isArray() ? r.at(r.lbound()).number() : 0);
                esito.messaggio = r.isArray() ? r.at(r.lbound() + 1).text() : QString();
                tutti = false;
                break;
            }
            // The count belongs to the last statement run on db, so it has to be read before the
            // next step. An update that matches no row still returns success, and only this test
            // catches it. The other steps may match none, as a registration need not have images
            // or links.
            if (p.unaRiga && db->recordsAffected() != 1) {
                esito.tabella = p.tabella;
                esito.messaggio = QStringLiteral("Protocollo non presente in archivio o non modificabile");
                tutti = false;
                break;
            }
        }
        if (tutti) {
            const EsitoDB fine = GestioneDB(9);
            if (fine.Esito) {
                // Released only after the commit has succeeded; a failed commit leaves the guard
                // active, so the changes are rolled back.
                transazione.chiudi();
                esito.riuscita = true;
                esito.tabella.clear();
            } else {
                esito.codice = fine.CodErrore;
                esito.messaggio = fine.MsgErrore;
            }
        }
        // The guard rolls back whatever did not reach the commit.
    }
    if (!esito.riuscita)
        ScriviLog(QStringLiteral("Modifica tipo protocollo ") + d.numero + QStringLiteral(" su ") + esito.tabella
                      + QStringLiteral(": ") + QString::number(esito.codice) + QStringLiteral(" ") + esito.messaggio,
                  QStringLiteral("invertiTipo"), QStringLiteral("FrmModifProto"), false);
    // A database handed back by another caller's open stays open for that caller.
    if (aperto.Esito == 1)
        GestioneDB(2, db);
    return esito;
}

} // namespace velmo::maintenance
