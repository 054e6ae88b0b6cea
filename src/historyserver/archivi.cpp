#include "historyserver/archivi.h"

namespace velmo::historyserver {

core::EsitoDB ArchiviAperti::prepara(const QString& percorso)
{
    const std::optional<Impronta> ora = improntaDi(percorso);
    if (auto it = aperti_.find(percorso); it != aperti_.end()) {
        if (ora && *ora == it->second.impronta && it->second.db->isOpen()) {
            core::EsitoDB r;
            r.Esito = -1;
            r.Db = it->second.db;
            return r;
        }
        chiudi(it->second.db);
        aperti_.erase(it);
    }
    core::EsitoDB r = gestore_.GestioneDB(1, percorso, false, true);
    // Kept only when this call opened it, and only while the file can be told apart:
    // one opened by someone else is theirs to close.
    if (r.Esito == 1 && ora)
        aperti_[percorso] = Archivio{r.Db, *ora};
    else if (r.Esito == 1)
        chiudi(r.Db);
    return r;
}

void ArchiviAperti::chiudi(const jet::DatabasePtr& db)
{
    if (db && db->isOpen())
        gestore_.GestioneDB(2, db);
}

void ArchiviAperti::chiudiTutti()
{
    for (auto& [percorso, archivio] : aperti_)
        chiudi(archivio.db);
    aperti_.clear();
}

} // namespace velmo::historyserver
