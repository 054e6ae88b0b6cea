#include "historyserver/archivi.h"

#include <QFile>

#include <sys/stat.h>

namespace velmo::historyserver {

std::optional<ArchiviAperti::Impronta> ArchiviAperti::improntaDi(const QString& percorso)
{
    struct stat st {};
    if (::stat(QFile::encodeName(percorso).constData(), &st) != 0)
        return std::nullopt;
    Impronta i;
    i.dispositivo = static_cast<quint64>(st.st_dev);
    i.nodo = static_cast<quint64>(st.st_ino);
    i.dimensione = static_cast<qint64>(st.st_size);
    i.modificaNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return i;
}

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
