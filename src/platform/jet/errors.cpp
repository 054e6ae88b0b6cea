/*
 * Turns failures of SQLite and of the database server into one set of engine numbers, each with an
 * Italian message, and throws them as RuntimeError. A failing call reaches raiseSqlite, or
 * serverNumber with a server state; the code, the phase and sometimes the message select a row in
 * a constant table, and describe() puts the argument into the text. The tables are searched from
 * the top and the first match wins, so specific rows must stay above general ones. A lost or
 * refused server has its own table with complete sentences, used by raiseServerAway.
 */
#include "platform/jet/errors.h"
#include "platform/jet/internal.h"

#include "platform/variant/variant.h"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>

namespace velmo::jet {

namespace jeterrors {

// One message for each engine number. A number without a row still gets a generic text from
// describe(), so a missing entry hides the explanation but not the number.
struct Description {
    int number;
    // UTF-8 text, read with fromUtf8 because of the accented letters. Every '|' is replaced, so
    // the character cannot be used for anything else in a message.
    const char* text; // '|' stands for the argument
};

// Descriptions as the operator reads them in the dispatcher's "Errore di Sistema" message.
constexpr Description kDescriptions[] = {
    {errnum::Reserved, "Errore riservato (|): non esiste un messaggio per questo errore."},
    {errnum::InvalidArgument, "Argomento non valido."},
    {errnum::TooManyTransactions, "Impossibile avviare la transazione: troppe transazioni nidificate."},
    {errnum::DatabaseExclusivelyLocked, "Il database '|' è bloccato in modo esclusivo."},
    {errnum::TableExclusivelyOpen, "La tabella '|' è già aperta in modo esclusivo da un altro utente."},
    {errnum::TableInUse, "Impossibile bloccare la tabella '|': è attualmente in uso."},
    {errnum::TableExists, "La tabella '|' esiste già."},
    {errnum::UpdateWithoutEdit, "Update o CancelUpdate senza AddNew o Edit."},
    {errnum::NoCurrentRecord, "Nessun record corrente."},
    {errnum::DuplicateKey,
     "Impossibile apportare le modifiche richieste alla tabella: si creerebbero valori duplicati "
     "nell'indice, nella chiave primaria o nella relazione."},
    {errnum::FileNotFound, "Impossibile trovare il file '|'."},
    {errnum::DiskFull, "Spazio su disco insufficiente."},
    {errnum::ReadOnly, "Impossibile aggiornare. Il database o l'oggetto è di sola lettura."},
    {errnum::NoTransaction, "Commit o rollback di una transazione che non è stata iniziata."},
    {errnum::OutOfResources, "Risorse di sistema esaurite."},
    {errnum::DiskError, "Errore del disco o della rete."},
    {errnum::InvalidPath, "'|' non è un percorso valido."},
    {errnum::FileInUse, "Impossibile utilizzare '|': file già in uso."},
    {errnum::SaveLocked, "Impossibile salvare: bloccato da un altro utente."},
    {errnum::NotADatabase, "Impossibile aprire il database '|': non è un database riconosciuto o il file è danneggiato."},
    {errnum::Cancelled, "Operazione annullata."},
    {errnum::CannotOpenFile,
     "Impossibile aprire il file '|': è già aperto in modo esclusivo da un altro utente oppure "
     "non si dispone dell'autorizzazione per visualizzarne i dati."},
    {errnum::UnknownName, "Parametri insufficienti: '|' non è un campo noto."},
    {errnum::CannotExecuteSelect, "Impossibile eseguire una query di selezione."},
    {errnum::SyntaxInExpression, "Errore di sintassi nell'espressione della query '|'."},
    {errnum::AmbiguousField, "Il campo '|' può riferirsi a più tabelle elencate nella clausola FROM."},
    {errnum::TableNotFound, "Impossibile trovare la tabella o la query di input '|'."},
    {errnum::UndefinedFunction, "Funzione '|' non definita nell'espressione."},
    {errnum::InvalidStatement, "Istruzione SQL non valida: prevista 'DELETE', 'INSERT', 'SELECT' o 'UPDATE'."},
    {errnum::TrailingText, "Trovati caratteri dopo la fine dell'istruzione SQL."},
    {errnum::FieldTooSmall, "Il campo è troppo piccolo per la quantità di dati che si è tentato di inserire."},
    {errnum::FieldNotUpdatable, "Il campo '|' non è aggiornabile."},
    {errnum::RecordDeleted, "Il record è stato eliminato."},
    {errnum::SaveLockedByUser, "Impossibile salvare: attualmente bloccato da un altro utente."},
    {errnum::ReadLockedByUser, "Impossibile leggere: attualmente bloccato da un altro utente."},
    {errnum::LockedBySession, "Impossibile aggiornare: bloccato da un'altra sessione su questo computer."},
    {errnum::TableLockedByUser, "La tabella '|' è bloccata in modo esclusivo da un altro utente."},
    {errnum::ChangedByOtherUser,
     "Il processo è stato interrotto perché un altro utente sta modificando gli stessi dati nello stesso momento."},
    {errnum::RelatedRecordRequired, "Impossibile aggiungere o modificare il record: è necessario un record correlato."},
    {errnum::SaveLockedByOther, "Impossibile salvare: attualmente bloccato da un altro utente."},
    {errnum::UpdateLocked, "Impossibile aggiornare: attualmente bloccato."},
    {errnum::InvalidOperation, "Operazione non valida."},
    {errnum::NotSupported, "Operazione non supportata per questo tipo di oggetto."},
    {errnum::UpdateLockedByUser, "Impossibile aggiornare: attualmente bloccato da un altro utente."},
    {errnum::TableLockedExclusively, "La tabella '|' è bloccata in modo esclusivo da un altro utente."},
    {errnum::CannotLockTable, "Impossibile bloccare la tabella '|': è in uso da parte di un altro utente."},
    {errnum::ItemNotFound, "Elemento non trovato nell'insieme."},
    {errnum::NullNotAllowed, "Il campo '|' non può contenere un valore Null."},
    {errnum::ValidationRule, "Uno o più valori non sono consentiti dalla regola di convalida."},
    {errnum::NotUpdatable, "Il recordset non è aggiornabile."},
    {errnum::OpenedExclusively,
     "Il database è già aperto in modo esclusivo da un altro utente. Riprovare quando sarà disponibile."},
    {errnum::ObjectClosed, "Oggetto non valido o non più impostato."},
    {errnum::ConversionError, "Errore di conversione del tipo di dati."},
    {errnum::StructureLocked, "Impossibile modificare la struttura della tabella: è aperta da un altro utente."},
    {errnum::TypeMismatch, "Tipo di dati non corrispondente nell'espressione criterio."},
};

// The numbers isLockError() accepts. A new lock number used in the tables below has to be added
// here too, or callers will not recognise it as a lock.
constexpr int kLockNumbers[] = {3006, 3008, 3009, 3045, 3046, 3186, 3187, 3188, 3189, 3202,
                                3218, 3260, 3261, 3262, 3356, 3422};

// The one table from SQLite results to engine numbers. A row matches when its code equals
// the extended code, or the primary code for rows written with a primary code; its phase is
// Any or the phase of the failure; its key, when given, occurs in SQLite's message (and the
// text after it becomes the argument). The first matching row wins.
struct SqliteRow {
    // Primary codes fit in the low byte, extended ones add a higher byte: SQLITE_CONSTRAINT is 19
    // and SQLITE_CONSTRAINT_UNIQUE is 2067, that is 19 + 8 * 256.
    int code;
    detail::Phase phase;
    // A key ending in a space is followed by a name that becomes the argument. "already exists"
    // and "syntax error" have no such space, so they only select the row.
    const char* key;
    int number;
};

using detail::Phase;
// Order matters in two places. The Any row for SQLITE_BUSY must follow the rows with a phase, or
// they would never be reached. Likewise plain SQLITE_CONSTRAINT comes after its extended codes and
// takes what they leave, such as a failed CHECK (275), which becomes ValidationRule.
constexpr SqliteRow kSqliteToEngine[] = {
    // locks: which number depends on what was being done
    {SQLITE_BUSY, Phase::OpenShared, nullptr, errnum::OpenedExclusively},
    {SQLITE_BUSY, Phase::OpenExclusive, nullptr, errnum::FileInUse},
    {SQLITE_BUSY, Phase::Read, nullptr, errnum::ReadLockedByUser},
    {SQLITE_BUSY, Phase::Execute, nullptr, errnum::UpdateLocked},
    {SQLITE_BUSY, Phase::RecordWrite, nullptr, errnum::UpdateLockedByUser},
    {SQLITE_BUSY, Phase::Transaction, nullptr, errnum::SaveLockedByUser},
    {SQLITE_BUSY, Phase::Any, nullptr, errnum::UpdateLocked},
    {SQLITE_LOCKED, Phase::Any, nullptr, errnum::LockedBySession},
    // constraints
    {SQLITE_CONSTRAINT_PRIMARYKEY, Phase::Any, nullptr, errnum::DuplicateKey},
    {SQLITE_CONSTRAINT_UNIQUE, Phase::Any, nullptr, errnum::DuplicateKey},
    {SQLITE_CONSTRAINT_ROWID, Phase::Any, nullptr, errnum::DuplicateKey},
    {SQLITE_CONSTRAINT_NOTNULL, Phase::Any, "NOT NULL constraint failed: ", errnum::NullNotAllowed},
    {SQLITE_CONSTRAINT_FOREIGNKEY, Phase::Any, nullptr, errnum::RelatedRecordRequired},
    {SQLITE_CONSTRAINT, Phase::Any, nullptr, errnum::ValidationRule},
    // files
    {SQLITE_READONLY, Phase::Any, nullptr, errnum::ReadOnly},
    {SQLITE_CANTOPEN, Phase::Any, nullptr, errnum::CannotOpenFile},
    {SQLITE_PERM, Phase::Any, nullptr, errnum::CannotOpenFile},
    {SQLITE_AUTH, Phase::Any, nullptr, errnum::CannotOpenFile},
    {SQLITE_NOTADB, Phase::Any, nullptr, errnum::NotADatabase},
    {SQLITE_CORRUPT, Phase::Any, nullptr, errnum::NotADatabase},
    {SQLITE_FULL, Phase::Any, nullptr, errnum::DiskFull},
    {SQLITE_IOERR, Phase::Any, nullptr, errnum::DiskError},
    {SQLITE_NOLFS, Phase::Any, nullptr, errnum::DiskError},
    {SQLITE_PROTOCOL, Phase::Any, nullptr, errnum::UpdateLocked},
    {SQLITE_NOMEM, Phase::Any, nullptr, errnum::OutOfResources},
    {SQLITE_INTERRUPT, Phase::Any, nullptr, errnum::Cancelled},
    // statements
    {SQLITE_MISMATCH, Phase::Any, nullptr, errnum::TypeMismatch},
    {SQLITE_TOOBIG, Phase::Any, nullptr, errnum::FieldTooSmall},
    {SQLITE_ERROR, Phase::Any, "no such table: ", errnum::TableNotFound},
    {SQLITE_ERROR, Phase::Any, "no such column: ", errnum::UnknownName},
    {SQLITE_ERROR, Phase::Any, "no such function: ", errnum::UndefinedFunction},
    {SQLITE_ERROR, Phase::Any, "ambiguous column name: ", errnum::AmbiguousField},
    {SQLITE_ERROR, Phase::Any, "already exists", errnum::TableExists},
    {SQLITE_ERROR, Phase::Any, "syntax error", errnum::SyntaxInExpression},
};

// The same for the database server: its five-character states (a row of two characters
// stands for its whole class). A lost connection is what a file on a vanished network
// share gives; a lock that waited its time is the lock number of the phase, as a busy file.
struct ServerRow {
    // Compared as a prefix of the state, so a two-character row covers its class and a
    // five-character row a single state.
    const char* state;
    detail::Phase phase;
    int number;
};

// The class rows "23", "53" and "22" stand below the exact states of their class. 23505 stops at
// DuplicateKey, while 23514 matches no exact row and falls to "23", ValidationRule; with "23"
// first, both would give ValidationRule.
constexpr ServerRow kServerToEngine[] = {
    {"55P03", Phase::OpenShared, errnum::OpenedExclusively},
    {"55P03", Phase::OpenExclusive, errnum::FileInUse},
    {"55P03", Phase::Read, errnum::ReadLockedByUser},
    {"55P03", Phase::Execute, errnum::UpdateLocked},
    {"55P03", Phase::RecordWrite, errnum::UpdateLockedByUser},
    {"55P03", Phase::Transaction, errnum::SaveLockedByUser},
    {"55P03", Phase::Any, errnum::UpdateLocked},
    {"40P01", Phase::Any, errnum::UpdateLocked},
    {"40001", Phase::Any, errnum::UpdateLocked},
    {"23505", Phase::Any, errnum::DuplicateKey},
    {"23502", Phase::Any, errnum::NullNotAllowed},
    {"23503", Phase::Any, errnum::RelatedRecordRequired},
    {"23", Phase::Any, errnum::ValidationRule},
    {"25006", Phase::Any, errnum::ReadOnly},
    {"57014", Phase::Any, errnum::Cancelled},
    {"57P01", Phase::Any, errnum::DiskError},
    {"57P02", Phase::Any, errnum::DiskError},
    {"57P03", Phase::Any, errnum::CannotOpenFile},
    {"08", Phase::Any, errnum::DiskError},
    {"53100", Phase::Any, errnum::DiskFull},
    {"53200", Phase::Any, errnum::OutOfResources},
    {"53", Phase::Any, errnum::OutOfResources},
    {"28", Phase::Any, errnum::CannotOpenFile},
    {"42501", Phase::Any, errnum::CannotOpenFile},
    {"3D000", Phase::Any, errnum::FileNotFound},
    {"42P01", Phase::Any, errnum::TableNotFound},
    {"42703", Phase::Any, errnum::UnknownName},
    {"42883", Phase::Any, errnum::UndefinedFunction},
    {"42702", Phase::Any, errnum::AmbiguousField},
    {"42P07", Phase::Any, errnum::TableExists},
    {"42601", Phase::Any, errnum::SyntaxInExpression},
    {"22001", Phase::Any, errnum::FieldTooSmall},
    {"22003", Phase::Any, errnum::ConversionError},
    {"22", Phase::Any, errnum::TypeMismatch},
    {"42804", Phase::Any, errnum::TypeMismatch},
};


// The database server out of reach, in the clerk's words: what happened and what became of
// the operation. The argument is the connection text without its password.
struct ServerAwayRow {
    // What the caller found out about the connection; raiseServerAway() searches by this value.
    detail::ServerAway why;
    int number;
    const char* text;
};

// These texts are thrown as they are and do not pass through describe(), because they share
// numbers with ordinary file errors whose wording would not fit. Each number here is one that
// isUnreachable() accepts, so callers can test for the condition without reading the text.
// OutcomeUnknown is the one case that must not promise that nothing was recorded.
constexpr ServerAwayRow kServerAway[] = {
    {detail::ServerAway::Unreachable, errnum::CannotOpenFile,
     "Il server del registro (|) non è raggiungibile: nessuna operazione è stata registrata. "
     "Riprovare quando il server sarà di nuovo disponibile."},
    {detail::ServerAway::Lost, errnum::DiskError,
     "Il server del registro (|) non è raggiungibile: nessuna operazione è stata registrata. "
     "Riprovare quando il server sarà di nuovo disponibile."},
    {detail::ServerAway::Refused, errnum::CannotOpenFile,
     "Il server del registro (|) ha rifiutato la connessione: nessuna operazione è stata registrata. "
     "Verificare utente, password e nome del database nelle impostazioni."},
    {detail::ServerAway::NoDatabase, errnum::FileNotFound, "Impossibile trovare il database del registro (|) sul server."},
    {detail::ServerAway::OutcomeUnknown, errnum::DiskError,
     "La connessione con il server del registro (|) si è interrotta durante il salvataggio e non è stato possibile "
     "sapere se l'operazione è stata registrata. Prima di ripeterla, cercarla nel registro (per esempio per oggetto "
     "e data): se c'è, è stata registrata."},
};

} // namespace jeterrors

// Tells by number alone whether a failure was a lock, whichever of the two databases it came from.
bool isLockError(int number)
{
    return std::find(std::begin(jeterrors::kLockNumbers), std::end(jeterrors::kLockNumbers), number)
        != std::end(jeterrors::kLockNumbers);
}

// The same numbers also arise from local files, such as a path that cannot be opened or a disk
// error, so true does not prove that a server was involved.
bool isUnreachable(int number)
{
    return number == errnum::CannotOpenFile || number == errnum::DiskError || number == errnum::FileNotFound;
}

// With an empty argument the quotes in the text stay empty: TableNotFound then ends in ''. A
// number not in the table gives "Errore 9999 del motore di database." for 9999.
QString describe(int number, const QString& argument)
{
    for (const auto& d : jeterrors::kDescriptions) {
        if (d.number == number)
            return QString::fromUtf8(d.text).replace(QLatin1Char('|'), argument);
    }
    return QString::fromUtf8("Errore %1 del motore di database.").arg(number);
}

// Never returns, so callers put no return after it. It describes the error from the number and
// argument alone; failures reported by SQLite go through raiseSqlite(), which also reads the
// connection's message.
void raise(int number, const QString& argument)
{
    throw RuntimeError(number, describe(number, argument), QStringLiteral("velmo.jet"));
}

namespace detail {

// Selects the numbers whose text has a place for the database's name, so that raiseSqlite() can
// fill it in when nothing else did.
bool namesTheDatabase(int number)
{
    switch (number) {
    case errnum::NotADatabase:
    case errnum::CannotOpenFile:
    case errnum::FileInUse:
    case errnum::DatabaseExclusivelyLocked:
        return true;
    default:
        return false;
    }
}

// Finds the engine number for a SQLite failure. argument may be null; it is overwritten when a key
// supplies a name or when no row matches, and otherwise keeps what the caller put there.
int engineNumber(int extendedCode, const QString& sqliteMessage, Phase phase, QString* argument)
{
    // The low byte of an extended code is its primary code: 2067 & 0xff is 19.
    const int primary = extendedCode & 0xff;
    for (const auto& row : jeterrors::kSqliteToEngine) {
        // A row with a primary code also catches the extended codes derived from it, so
        // SQLITE_BUSY (5) takes 517 too. A row with an extended code needs the exact value.
        const bool codeMatches = row.code == extendedCode || (row.code <= 0xff && row.code == primary);
        if (!codeMatches || (row.phase != Phase::Any && row.phase != phase))
            continue;
        if (row.key) {
            const QString key = QString::fromUtf8(row.key);
            // Without its key in the message the row does not apply, and the search goes on to
            // later rows of the same code.
            const int at = sqliteMessage.indexOf(key);
            if (at < 0)
                continue;
            // From "no such table: Orders" the argument becomes Orders.
            const QString rest = sqliteMessage.mid(at + key.size()).trimmed();
            if (argument && !rest.isEmpty() && key.endsWith(QLatin1Char(' ')))
                *argument = rest;
        }
        return row.number;
    }
    // No row fits, so SQLite's own message becomes the argument, replacing the caller's, and
    // appears inside the Reserved text instead of being lost.
    if (argument)
        *argument = sqliteMessage;
    return errnum::Reserved;
}

// The counterpart of engineNumber() for a server state. A matching row does not touch argument, so
// any name for the text has to come from the caller.
int serverNumber(const QString& sqlstate, const QString& message, Phase phase, QString* argument)
{
    for (const auto& row : jeterrors::kServerToEngine) {
        if (!sqlstate.startsWith(QLatin1String(row.state)))
            continue;
        if (row.phase != Phase::Any && row.phase != phase)
            continue;
        return row.number;
    }
    // Unlike engineNumber(), an argument the caller has already set is kept; the server's message
    // is used only where there is none.
    if (argument && argument->isEmpty())
        *argument = message;
    return errnum::Reserved;
}

// Always throws. name replaces '|' in the text, so it must be fit to show to the user.
void raiseServerAway(ServerAway why, const QString& name)
{
    for (const auto& row : jeterrors::kServerAway) {
        if (row.why == why)
            throw RuntimeError(row.number, QString::fromUtf8(row.text).replace(QLatin1Char('|'), name),
                               QStringLiteral("velmo.jet"));
    }
    // Reached only by a value without a row in kServerAway; it still raises a number that counts
    // as unreachable.
    raise(errnum::DiskError, name);
}

// Throws the engine error for a failed SQLite call. It must run before any other call on the same
// connection, since the message and the extended code are read from there. db may be null when
// there is no handle, and then rc alone supplies the code and a general text.
void raiseSqlite(sqlite3* db, int rc, Phase phase, const QString& argument)
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    // The step's own code is more precise than the connection's when they differ.
    const int effective = (code & 0xff) == (rc & 0xff) ? code : rc;
    // A copy, because engineNumber() may replace it with a name found in the message, such as the
    // missing table.
    QString arg = argument;
    const int number = engineNumber(effective, message, phase, &arg);
    // These messages name the database, which the failing statement does not know.
    if (arg.isEmpty() && namesTheDatabase(number))
        arg = openName(db);
    throw RuntimeError(number, describe(number, arg), QStringLiteral("velmo.jet"));
}

} // namespace detail
} // namespace velmo::jet
