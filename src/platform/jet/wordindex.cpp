// The register's subject is searched for words inside it: a trigram word index over it
// (an FTS5 table on the register's rowid, case folded, accents kept apart, as the engine's
// Like tells them) lets that search read the registrations holding the words instead of
// every subject. A file that has the register and lacks the index gets it on its first
// writable open, with the triggers that keep it, in one transaction; nothing changes when
// that fails (busy, read-only media), and the next writable open tries again. Nothing
// renumbers the register's rowids (no VACUUM), which the index relies on.

#include "platform/jet/internal.h"

#include <sqlite3.h>

namespace velmo::jet::detail {

namespace wordindex {

bool exists(Connection& c, const char* sql)
{
    Statement st = c.prepare(QByteArray(sql), Phase::Read);
    return sqlite3_step(st.get()) == SQLITE_ROW;
}

const char* const kMake =
    "CREATE VIRTUAL TABLE IXT_Protocollo_Oggetto USING fts5(Tab_Oggetto, content='Tab_Protocollo', tokenize='trigram');"
    "CREATE TRIGGER TRG_Protocollo_Oggetto_Nuovo AFTER INSERT ON Tab_Protocollo BEGIN "
    "INSERT INTO IXT_Protocollo_Oggetto (rowid, Tab_Oggetto) VALUES (new.rowid, new.Tab_Oggetto); END;"
    "CREATE TRIGGER TRG_Protocollo_Oggetto_Tolto AFTER DELETE ON Tab_Protocollo BEGIN "
    "INSERT INTO IXT_Protocollo_Oggetto (IXT_Protocollo_Oggetto, rowid, Tab_Oggetto) "
    "VALUES ('delete', old.rowid, old.Tab_Oggetto); END;"
    "CREATE TRIGGER TRG_Protocollo_Oggetto_Cambiato AFTER UPDATE OF Tab_Oggetto ON Tab_Protocollo BEGIN "
    "INSERT INTO IXT_Protocollo_Oggetto (IXT_Protocollo_Oggetto, rowid, Tab_Oggetto) "
    "VALUES ('delete', old.rowid, old.Tab_Oggetto); "
    "INSERT INTO IXT_Protocollo_Oggetto (rowid, Tab_Oggetto) VALUES (new.rowid, new.Tab_Oggetto); END;"
    "INSERT INTO IXT_Protocollo_Oggetto (IXT_Protocollo_Oggetto) VALUES ('rebuild');";

const char* const kLacking =
    "SELECT 1 FROM pragma_table_info('Tab_Protocollo') WHERE name = 'Tab_Oggetto' COLLATE NOCASE "
    "AND NOT EXISTS (SELECT 1 FROM sqlite_master WHERE name = 'IXT_Protocollo_Oggetto' COLLATE NOCASE)";

} // namespace wordindex

void adoptWordIndexes(Connection& c)
{
    try {
        if (!wordindex::exists(c, wordindex::kLacking))
            return;
        c.run("BEGIN IMMEDIATE", Phase::Execute);
    } catch (const RuntimeError&) {
        return;
    }
    try {
        // another process may have made it while this one waited for the lock
        if (wordindex::exists(c, wordindex::kLacking)) {
            char* message = nullptr;
            const int rc = sqlite3_exec(c.db, wordindex::kMake, nullptr, nullptr, &message);
            sqlite3_free(message);
            if (rc != SQLITE_OK)
                raiseSqlite(c.db, rc, Phase::Execute);
        }
        c.run("COMMIT", Phase::Execute);
    } catch (const RuntimeError&) {
        c.runQuietly("ROLLBACK");
    }
    c.schemaVersion = -1; // read the schema again
}

} // namespace velmo::jet::detail
