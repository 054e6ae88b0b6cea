#pragma once
// A generated register for the search benchmarks: the demo organisation's schema and
// code tables, an address book and `righe` registrations spread over the years 2020 to
// 2026 with their iter (transmissions and assignments), written straight with SQLite
// (fixed seed: the same file every time).

#include <QByteArray>
#include <QString>

#include <initializer_list>

struct sqlite3;
namespace benchmark {
class State;
}

namespace velmo::bench {

// Runs the statements on `db`; false after writing the engine's message to stderr.
bool esegui(sqlite3* db, const QByteArray& sql);

// The text of a file of the db/ folder of the repository at `sorgenti`.
QByteArray fileDb(const QString& sorgenti, const char* nome);

// A new database at `percorso` in WAL mode with the engine's functions (the schema
// declares its text order) and these files of db/ run on it; the caller closes it.
sqlite3* nuovoDatabase(const QString& percorso, const QString& sorgenti, std::initializer_list<const char*> files);

// The loop of a bare-read benchmark: `tradotta` run on `percorso` per iteration through
// eseguiNudo; a failure ends the benchmark with its message. Answers the rows of the
// last run.
int misuraNuda(benchmark::State& state, const QString& percorso, const QByteArray& tradotta);

// Writes the register at `percorso` (replacing it); answers false with the reason in
// *errore. `sorgenti` is the repository folder holding db/.
bool generaRegistro(const QString& percorso, int righe, const QString& sorgenti, QString* errore);

// The register of `righe` registrations in the temporary folder, generated on first use
// and kept there for the next runs.
QString registroInCache(int righe, const QString& sorgenti);

// The register a search benchmark reads: the file named by VELMO_REGISTRO, else the
// one of `righe` registrations in the temporary folder (registroInCache).
QString registroScelto(int righe, const QString& sorgenti);

// The reads of the benchmark process go to `percorso` as the set "PROTOCOLLO" through a
// generic data server in process, registered under `progId` and made the session's.
void serverGeneraleSu(const QString& percorso, const QString& progId);

// A statement of the client's dialect as the engine translates it for the database at
// `percorso` (column kinds read from its own schema).
QByteArray traduciPer(const QString& percorso, const QString& istruzione);

// The baseline of the search benchmarks: the translated statement prepared and stepped on
// a fresh read-only connection, each cell read into a Qt value. Answers the rows, or -1
// with the engine's message in *errore.
int eseguiNudo(const QString& percorso, const QByteArray& sql, QString* errore);

// The register at `percorso` put on the PostgreSQL server of `base` (a connection text),
// in a schema of its own made with the program's schema loader; its tables copied whole.
// Answers the connection text that opens it, empty with the reason in *errore. The
// schema is named `schema` and replaced when it exists.
QString registroSuServer(const QString& percorso, const QString& base, const QString& schema, const QString& sorgenti,
                         QString* errore);

// The statement as the engine translates it for the server (column kinds of the file at
// `percorso`, which has the same schema).
QByteArray traduciPerServer(const QString& percorso, const QString& istruzione);

// The server baseline: the translated statement run through libpq on a connection kept
// open by the caller, each cell read into a Qt value; answers the rows, -1 on failure.
int eseguiNudoServer(void* connessione, const QByteArray& sql, QString* errore);

} // namespace velmo::bench
