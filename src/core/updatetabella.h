#pragma once
// The table writer: one UPDATE ("R"), INSERT ("A"), DELETE ("C") or delete-and-insert
// ("CR") on one table, locally inside one transaction of the workspace or remotely
// through the generic data server (code 120).

#include "platform/automation/object.h"
#include "platform/jet/jet.h"
#include "platform/variant/variant.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace velmo::core {

// The key filter of the next Update_Tabella call (the WHERE text without "WHERE").
extern QString gCondizione;
// Where callers keep the last EsitoUpdate.
extern Variant gEsitoUpdate;

// The one way the program writes a local database, which the start-up keeps open read-only
// (the local database, set "TABLOCAL"): `db` is closed, the path opened for writing,
// `scrittura` run on that handle inside one transaction of the client's workspace, which is
// committed when it answers status 0 (element 0 of an EsitoUpdate) and rolled back when it
// answers another or throws; then the writing handle is closed and `db` left holding the
// path opened read-only again. Answers scrittura's EsitoUpdate, or the engine's code and
// message when the open, the begin, the commit or the reopening fail (`db` then keeps the
// closed database). `tabella`, the table written, names the write in the log and the trace.
Variant ScriviLocale(jet::DatabasePtr& db, const QString& percorso, const QString& tabella,
                     const std::function<Variant(const jet::DatabasePtr&)>& scrittura);

// Writes a table. Mode 2: remote, with the set name in percorsoOSet; any other mode:
// local, with the database path in percorsoOSet: the statement runs through ScriviLocale.
// campi is a CampiTabella for "R" and "A"; for "CR" a two-element array: (0) the keys,
// each appended to the condition (which ends with an opening quote, e.g. "Id = '") with
// its quotes doubled and a closing quote, one delete per key; (1) the field arrays of
// the rows then inserted. `oggetto` is released before returning, in both modes.
// Answers EsitoUpdate (0 to 2): (0) 0 done, else the engine's code, 1 for a value a
// builder cannot write, 88889 when the server cannot be created, the error number of a
// failed remote call, or the server's status; (1) "" or the message; (2) Empty, or
// after a remote write the rows the server wrote.
Variant Update_Tabella(jet::DatabasePtr& db, const QString& percorsoOSet, const QString& tabella,
                       const QString& operazione, const QString& condizione, const Variant& campi,
                       bool flag, int16_t modo, const QString& progId, automation::ObjectPtr& oggetto);

} // namespace velmo::core
