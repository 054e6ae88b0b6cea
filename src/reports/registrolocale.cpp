/*
 * Replaces the content of Tab_Report in the local database within one transaction, so that a print
 * finds either all the new rows or the earlier ones. RiscriviTabReport opens the database, empties
 * the table and asks its caller for each row, while Inserimenti supplies the matching INSERT;
 * failures from the delete onwards end in annulla(). Database steps other than the inserts go
 * through db(), which leaves its result in the shared gEsitoDB. Logging reads that result, so an
 * error must be logged before the next step overwrites it.
 */
#include "reports/registrolocale.h"

#include "core/errore_corrente.h"
#include "core/istruzioni.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "platform/ui/service.h"

#include <QStringList>

#include <unordered_map>

namespace velmo::reports {

namespace registrolocale_impl {

const QString Oggetto = QStringLiteral("StampaRegistro Generale");
constexpr int UltimaColonna = 20;

// Holds the substitute for the database steps; while it is empty, db() calls GestioneDB.
PassoDB& passo()
{
    static PassoDB p;
    return p;
}

core::EsitoDB db(int codice, const core::ArgDB& p1 = {}, const core::ArgDB& p2 = {}, const core::ArgDB& p3 = {})
{
    core::gEsitoDB = passo() ? passo()(codice, p1, p2, p3) : core::GestioneDB(codice, p1, p2, p3);
    return core::gEsitoDB;
}

// Error log with the text shown, then the trace of the last database result.
void logga(const QString& testo)
{
    core::ScriviLog(testo);
    core::ScriviTrace(core::gEsitoDB.MsgErrore, {}, Oggetto);
}

// Answers false in every case, so a failing caller can return it directly. Log the cause first:
// the roll-back replaces gEsitoDB.
bool annulla()
{
    if (db(10).Esito == 0)
        logga(QStringLiteral("Errore Rollback TABLOCAL - Stampa Registro Generale"));
    db(2, core::gDBTabLocal);
    return false;
}

// The INSERT of one set of positions, built once per set.
class Inserimenti {
public:
    // The set of positions becomes a bit mask: 1, 2 and 13 give 2 + 4 + 8192 = 8198. The mask does
    // not record order, so rows with the same set must list it in the same order, or values would
    // land in the wrong columns. The returned reference stays valid as the map grows.
    const QString& per(const RigaStaging& valori)
    {
        quint32 maschera = 0;
        for (const auto& [posizione, valore] : valori) {
            if (posizione < 1 || posizione > UltimaColonna)
                throw std::out_of_range("Tab_Report has no column " + std::to_string(posizione));
            maschera |= 1u << posizione;
        }
        auto it = testi_.find(maschera);
        if (it != testi_.end())
            return it->second;
        QStringList colonne, segnaposti;
        for (const auto& [posizione, valore] : valori) {
            colonne << QStringLiteral("Rep_Campo%1").arg(posizione, 2, 10, QLatin1Char('0'));
            segnaposti << QStringLiteral("?");
        }
        return testi_
            .emplace(maschera, QStringLiteral("INSERT INTO Tab_Report (") + colonne.join(QLatin1Char(','))
                                   + QStringLiteral(") VALUES (") + segnaposti.join(QLatin1Char(',')) + QLatin1Char(')'))
            .first->second;
    }

private:
    std::unordered_map<quint32, QString> testi_;
};

} // namespace registrolocale_impl

// Calls `scrivi` with 0 to righe - 1 in order, which staging() needs to recognise continuations.
// With no rows the table is committed empty and the answer is true.
bool RiscriviTabReport(int righe, const ScriviRigaRegistro& scrivi, const QString& testoCommit)
{
    using namespace registrolocale_impl;
    db(2, core::gDBTabLocal);
    if (db(1, core::gConfig.PathTabLocal, false, false).Esito == 0) {
        logga(QStringLiteral("Errore Apertura TABLOCAL - Stampa Registro Generale"));
        return false;
    }
    core::gDBTabLocal = core::gEsitoDB.Db;
    if (db(11).Esito != 1) {
        logga(QStringLiteral("Errore BeginTrans TABLOCAL - Stampa Registro Generale"));
        return false;
    }
    // Every row, without a condition: the engine then drops the table's pages whole
    // instead of testing and deleting the last print's rows one by one.
    if (db(12, core::gDBTabLocal, QStringLiteral("DELETE FROM Tab_Report"), jet::option::FailOnError).Esito != 1) {
        ui::msgBox(QStringLiteral("Contattare esperto della Procedura! Errore In Azzeramento TAB_REPORT"), ui::Buttons::Ok,
                   ui::Icon::Critical);
        return annulla();
    }

    Inserimenti inserimenti;
    RigaStaging riga;
    std::vector<Variant> valori;
    for (int i = 0; i < righe; ++i) {
        try {
            riga.clear();
            scrivi(i, riga);
            if (riga.empty())
                continue;
            valori.clear();
            // The values are moved out of `riga`, but per() below reads only the positions, which
            // are still intact.
            for (auto& [posizione, valore] : riga)
                valori.push_back(std::move(valore));
            core::gDBTabLocal->execute(inserimenti.per(riga), valori);
        } catch (const std::exception& ex) {
            // A value the staging refuses stops the whole print: half a register is no register.
            core::gEsitoDB.MsgErrore = core::erroreDa(ex).descrizione;
            logga(QStringLiteral("Errore UPD_1 Recordset - Stampa Registro Generale"));
            return annulla();
        }
    }
    if (db(9).Esito == 0) {
        logga(testoCommit);
        return annulla();
    }
    db(2, core::gDBTabLocal);
    return true;
}

void MostraRispostaNonConforme(int colonne, int attese)
{
    ui::msgBox(QStringLiteral("Server Ole, Errore in stampa registro: la risposta ha %1 colonne invece di %2. Nessun dato "
                              "stampato.")
                   .arg(colonne)
                   .arg(attese),
               ui::Buttons::Ok, ui::Icon::Critical);
}

// Replaces the steps made through db(), not the inserts, which run directly on gDBTabLocal; a
// substitute must therefore answer the opening with a usable Db. An empty function brings
// GestioneDB back.
void impostaPassoDB(PassoDB passo)
{
    registrolocale_impl::passo() = std::move(passo);
}

} // namespace velmo::reports
