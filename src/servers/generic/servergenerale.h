#pragma once
// The generic data server, in process: the reads of a database set (codes 100, 101 and
// 110) and the table writer (code 120) on the databases of the settings file
// (TabellaSet), through the database layer, so statements of either dialect run.
// Reads use read-only connections kept open across calls (LettureTenute); each write is
// one transaction in a workspace of the object's own, so no transaction of the client's
// covers it.
//
//   registraServerGenerale(gSrvGenerale.ProgID);
//   Variant r = automation::createObject(gSrvGenerale.ProgID)->Elabora(110, params);

#include "core/gestionedb.h"
#include "platform/automation/object.h"
#include "platform/variant/variant.h"
#include "servers/letture/letture.h"

#include <QString>

namespace velmo::servers {

// Status of a set name TabellaSet does not hold.
constexpr int SetInesistente = 3024; // the engine's "file not found"

class ServerGenerale : public automation::Object {
public:
    // dialect: the statement dialect of the data behind it (see dialettoDelServer).
    explicit ServerGenerale(jet::sql::Dialect dialect = jet::sql::Dialect::Jet);

    // The database path of a set of TabellaSet (names compared in upper case), or "".
    static QString percorsoSet(const QString& nomeSet);

protected:
    // 100, 101, 110: (0) set name, (1) statement. 120: (2) table, (3) operation,
    // (4) condition, (5) field array, (6) flag (not used), (7) set name. Every other code
    // answers CodiceNonGestito. Nothing is raised: every failure is a reply.
    Variant call(const Variant& code, Variant& params) override;

private:
    jet::WorkspacePtr workspace_;
    core::GestoreDB gestore_;
    LettureTenute& tenute_;
    core::GestoreDB letture_; // reads: in the keeper's workspace, databases kept open

};

// A generic data server whose identifier ends in BRISANT keeps its data on an SQL server
// and is spoken to in that server's dialect; any other speaks the Jet one.
jet::sql::Dialect dialettoDelServer(const QString& progId);

// Registers the server in process under `progId` (replacing an earlier registration).
void registraServerGenerale(const QString& progId);

} // namespace velmo::servers
