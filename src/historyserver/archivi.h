#pragma once
// The archive databases a Cronaro object keeps open between its calls. Opening a
// database costs far more than a small read (the file, its WAL index, a cold statement
// translator), and a client asks one object many reads of the same archive. Each path
// is opened read-only on its first use and stays open until the object is released;
// before each use the file on disk is compared with the one opened, and a file
// replaced, rewritten or removed since is closed and opened again.
//
//   ArchiviAperti archivi(gestore);
//   EsitoDB e = archivi.prepara(percorso);  // then the reads find it open in the workspace

#include "core/gestionedb.h"
#include "servers/letture/letture.h"

#include <QString>

#include <map>

namespace velmo::historyserver {

class ArchiviAperti {
public:
    explicit ArchiviAperti(core::GestoreDB& gestore) : gestore_(gestore) {}
    ~ArchiviAperti() { chiudiTutti(); }
    ArchiviAperti(const ArchiviAperti&) = delete;
    ArchiviAperti& operator=(const ArchiviAperti&) = delete;

    // Makes `percorso` open read-only in the dispatcher's workspace, where the next
    // open of the same path finds it. Answers the open's result: on a failure nothing is
    // kept and the caller reports it.
    core::EsitoDB prepara(const QString& percorso);

    // Closes every database kept (on release of the object).
    void chiudiTutti();

    int quanti() const { return static_cast<int>(aperti_.size()); }

    using Impronta = servers::ImprontaFile;
    static std::optional<Impronta> improntaDi(const QString& percorso) { return servers::improntaFile(percorso); }

private:
    struct Archivio {
        jet::DatabasePtr db;
        Impronta impronta;
    };
    void chiudi(const jet::DatabasePtr& db);

    core::GestoreDB& gestore_;
    std::map<QString, Archivio> aperti_;
};

} // namespace velmo::historyserver
