#pragma once
// The table writer: one UPDATE ("R"), INSERT ("A"), DELETE ("C") or delete-and-insert
// ("CR") on one table, locally inside one transaction of the workspace or remotely
// through the generic data server (code 120).

#include "platform/automation/object.h"
#include "platform/jet/jet.h"
#include "platform/variant/variant.h"

#include <QString>

#include <cstdint>

namespace velmo::core {

// The key filter of the next Update_Tabella call (the WHERE text without "WHERE").
extern QString gCondizione;
// Where callers keep the last EsitoUpdate.
extern Variant gEsitoUpdate;

// Writes a table. Mode 2: remote, with the set name in percorsoOSet; any other mode:
// local, with the database path in percorsoOSet: `db` is closed, the path opened for
// writing, the statement run and committed (or rolled back), and `db` is left holding
// the path opened read-only again (or the closed database when that fails).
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
