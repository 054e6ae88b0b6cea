#include "reports/registrolocale.h"

#include "core/errore_corrente.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "platform/ui/service.h"

namespace velmo::reports {

namespace registrolocale_impl {

const QString Oggetto = QStringLiteral("StampaRegistro Generale");

void logga(const QString& testo)
{
    core::ScriviLog(testo);
    core::ScriviTrace(core::gEsitoDB.MsgErrore, {}, Oggetto);
}

bool riuscito(const core::EsitoDB& e)
{
    core::gEsitoDB = e;
    return e.Esito == 1;
}

void chiudi()
{
    core::gEsitoDB = core::GestioneDB(2, core::gDBTabLocal);
}

bool annulla()
{
    core::gEsitoDB = core::GestioneDB(10);
    if (!core::gEsitoDB.Esito)
        logga(QStringLiteral("Errore Rollback TABLOCAL - Stampa Registro Generale"));
    chiudi();
    return false;
}

} // namespace registrolocale_impl

bool RiscriviTabReport(int righe, const ScriviRigaRegistro& scrivi, const QString& testoCommit)
{
    using namespace registrolocale_impl;
    using core::GestioneDB;
    core::gEsitoDB = GestioneDB(2, core::gDBTabLocal);
    if (!riuscito(GestioneDB(1, core::gConfig.PathTabLocal, false, false))) {
        logga(QStringLiteral("Errore Apertura TABLOCAL - Stampa Registro Generale"));
        return false;
    }
    core::gDBTabLocal = core::gEsitoDB.Db;
    if (!riuscito(GestioneDB(11))) {
        logga(QStringLiteral("Errore BeginTrans TABLOCAL - Stampa Registro Generale"));
        return false;
    }
    const Variant svuotata = core::Delete_SQL(core::gDBTabLocal, QStringLiteral("Tab_Report"), QStringLiteral("ID LIKE '*'"));
    if (!svuotata.isArray() || svuotata.at(svuotata.lbound()).number() != 0) {
        ui::msgBox(QStringLiteral("Contattare esperto della Procedura! Errore In Azzeramento TAB_REPORT"), ui::Buttons::Ok,
                   ui::Icon::Critical);
        return annulla();
    }
    if (!riuscito(GestioneDB(3, core::gDBTabLocal, QStringLiteral("select * from Tab_report")))) {
        logga(QStringLiteral("Errore Apertura recordset - Stampa Registro Generale"));
        return annulla();
    }
    const jet::RecordsetPtr rs = core::gEsitoDB.Rs;
    for (int i = 0; i < righe; ++i) {
        if (!riuscito(GestioneDB(5, rs))) {
            logga(QStringLiteral("Errore ADD Recordset - Stampa Registro Generale"));
            GestioneDB(4, rs);
            return annulla();
        }
        try {
            scrivi(*rs, i);
        } catch (const std::exception& ex) {
            // A value the staging refuses stops the whole print: half a register is no register.
            const core::ErroreCorrente e = core::erroreDa(ex);
            core::gEsitoDB.MsgErrore = e.descrizione;
            logga(QStringLiteral("Errore UPD_1 Recordset - Stampa Registro Generale"));
            GestioneDB(4, rs);
            return annulla();
        }
        if (!riuscito(GestioneDB(7, rs))) {
            logga(QStringLiteral("Errore UPD_1 Recordset - Stampa Registro Generale"));
            GestioneDB(4, rs);
            return annulla();
        }
    }
    core::gEsitoDB = GestioneDB(9);
    if (!core::gEsitoDB.Esito) {
        logga(testoCommit);
        GestioneDB(4, rs);
        return annulla();
    }
    GestioneDB(4, rs);
    chiudi();
    return true;
}

} // namespace velmo::reports
