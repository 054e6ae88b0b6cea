// A database on the PostgreSQL server, through libpq: opening by connection text, running
// statements with their values, the schema, values read and sent, and the server's
// failures as engine numbers.

#include "platform/jet/internal.h"
#include "platform/jet/libpq.h"

#include "platform/jet/sql/datetext.h"
#include "platform/variant/vb.h"

#include <QRegularExpression>

#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace velmo::jet {

namespace jetpg {

using namespace detail;

// The statements the schema loader keeps beside the tables: each column's declaration as
// the schema wrote it, so that a column reads back with the same field type and size.
constexpr const char* kDeclarations = "velmo_colonne";

QString message(const PGconn* pg, const PGresult* r)
{
    const char* m = r ? pq().PQresultErrorMessage(r) : nullptr;
    if (!m || !*m)
        m = pg ? pq().PQerrorMessage(pg) : "";
    return QString::fromUtf8(m).trimmed();
}

// The cancel handles of the open connections, for interruptAll from another thread.
struct Cancels {
    std::mutex mutex;
    std::unordered_map<PGconn*, PGcancel*> byConnection;
};

Cancels& cancels()
{
    static Cancels c;
    return c;
}

bool succeeded(const PGresult* r)
{
    if (!r)
        return false;
    const ExecStatusType s = pq().PQresultStatus(r);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY;
}

bool lost(const Connection& c)
{
    return !c.pg || pq().PQstatus(c.pg) != CONNECTION_OK;
}

// A transaction whose caller rolls back at any failure (see WorkspaceState::failureEndsTransaction).
bool endsOnFailure(const Connection& c)
{
    return c.serverTransaction && c.wsState && c.wsState->failureEndsTransaction && c.applied > 0 && !c.workspace.expired();
}

// Reads the answers of the statements sent without waiting and, when `last` is given, of
// that statement sent after them (a COMMIT), and leaves the pipeline. Answers the first
// failure (none: an empty result); `lastDone` tells whether every answer, `last`'s
// included, came and none failed.
PgResult drain(Connection& c, const char* last, bool& lastDone)
{
    if (last)
        pq().PQsendQueryParams(c.pg, last, 0, nullptr, nullptr, nullptr, nullptr, 0);
    c.pipelined = 0;
    pq().PQpipelineSync(c.pg);
    PgResult failure;
    bool synced = false;
    for (;;) {
        PGresult* raw = pq().PQgetResult(c.pg);
        if (!raw) {
            if (lost(c))
                break;
            continue; // the end of one statement's answers
        }
        PgResult r(raw);
        const ExecStatusType status = pq().PQresultStatus(raw);
        if (status == PGRES_PIPELINE_SYNC) {
            synced = true;
            break;
        }
        if (status == PGRES_FATAL_ERROR && !failure.get())
            failure = std::move(r);
        else if (status == PGRES_COMMAND_OK && !last)
            c.recordsAffected = QByteArray(pq().PQcmdTuples(raw)).toLongLong();
    }
    if (pq().PQpipelineStatus(c.pg) != PQ_PIPELINE_OFF)
        pq().PQexitPipelineMode(c.pg);
    lastDone = synced && !failure.get() && !lost(c);
    return failure;
}

// The session of a connection just made (or made again): dates, numbers and texts in the
// forms the engine reads, the lock wait, read-only when asked, the key of the database's
// write lock and the handle that cancels its statements. False when the server failed one.
bool setUp(Connection& c)
{
    pq().PQsetNoticeProcessor(c.pg, [](void*, const char*) {}, nullptr);
    // Dates travel as the file's stored form; numbers and texts in the C form.
    QByteArray setup = "SET datestyle = 'ISO, YMD'; SET extra_float_digits = 3; SET standard_conforming_strings = on; "
                       "SET client_encoding = 'UTF8'; SET lock_timeout = ";
    setup += QByteArray::number(std::max(1, c.busyWaitMs));
    if (c.readOnly)
        setup += "; SET default_transaction_read_only = on";
    // One lock per database: write transactions queue on it as writers of a file do.
    setup += "; LISTEN velmo_schema; SELECT pg_is_in_recovery() OR current_setting('default_transaction_read_only') = 'on', "
             "hashtext(current_database() || '/' || current_schema()), "
             "EXISTS (SELECT 1 FROM pg_event_trigger WHERE evtname = 'velmo_schema_cambiato' AND evtenabled <> 'D')";
    PgResult r(pq().PQexec(c.pg, setup.constData()));
    if (!succeeded(r.get()) || r.rows() != 1)
        return false;
    c.updatable = !c.readOnly && pq().PQgetvalue(r.get(), 0, 0)[0] != 't';
    c.writeLockKey = QByteArray(pq().PQgetvalue(r.get(), 0, 1)).toLongLong();
    c.schemaNotices = pq().PQgetvalue(r.get(), 0, 2)[0] == 't';
    c.schemaAsk = true;
    c.clockSent.clear();
    auto& all = cancels();
    const std::lock_guard lock(all.mutex);
    PGcancel*& cancel = all.byConnection[c.pg];
    if (cancel)
        pq().PQfreeCancel(cancel);
    cancel = pq().PQgetCancel(c.pg);
    return true;
}

// Why a connection could not be made: a server that does not answer (or answers that it
// takes none now: starting, stopping) is out of reach; one that answered refused us.
ServerAway whyNot(const Connection& c)
{
    const QString text = message(c.pg, nullptr);
    switch (pq().PQping(c.serverText.constData())) {
    case PQPING_OK:
        break;
    case PQPING_NO_ATTEMPT:
        return ServerAway::Refused;
    default:
        return ServerAway::Unreachable;
    }
    if (text.contains(QLatin1String("does not exist")) && text.contains(QLatin1String("database")))
        return ServerAway::NoDatabase;
    return ServerAway::Refused;
}

// Makes the connection again with the same text; false when the server cannot be reached.
bool remake(Connection& c)
{
    c.pipelined = 0;
    pq().PQreset(c.pg);
    if (pq().PQpipelineStatus(c.pg) != PQ_PIPELINE_OFF)
        pq().PQexitPipelineMode(c.pg);
    if (pq().PQstatus(c.pg) != CONNECTION_OK || !setUp(c))
        return false;
    c.schemaVersion = -1; // read the schema again: the server may come back with another one
    return true;
}

// Before anything is sent outside a transaction: a connection the server has closed since
// (a restart, a session ended) is made again first, so nothing is sent on a dead one. Never
// inside a transaction, whose work went with the connection: that one fails, and the next
// statement after its end makes the connection again.
void ready(Connection& c)
{
    if (c.serverTransaction)
        return;
    // reads what the server sent meanwhile (its notice that it ends the session, its end)
    if (pq().PQstatus(c.pg) == CONNECTION_OK && pq().PQconsumeInput(c.pg) && pq().PQstatus(c.pg) == CONNECTION_OK)
        return;
    if (!remake(c))
        raiseServerAway(ServerAway::Lost, c.name);
}

// A COMMIT whose answer went with the connection: whether the server kept the transaction
// is asked on a new connection before anything is said, waiting for the server as long as
// the connection waits for a lock. Returns when it was kept; throws otherwise (nothing kept,
// or nobody could tell).
void commitOutcome(Connection& c, const QByteArray& xact)
{
    if (xact.isEmpty())
        raiseServerAway(ServerAway::Lost, c.name); // a transaction that wrote nothing
    for (const char ch : xact)
        if (ch < '0' || ch > '9')
            raiseServerAway(ServerAway::OutcomeUnknown, c.name);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(c.busyWaitMs);
    const unsigned interruptedAt = interruptions().load();
    for (;;) {
        if (remake(c)) {
            // The write lock waits for the transaction while the old connection's server
            // process still ends it; then its state is final.
            const QByteArray ask = "SELECT pg_xact_status('" + xact + "'::xid8) FROM pg_advisory_xact_lock("
                + QByteArray::number(c.writeLockKey) + ')';
            PgResult r(pq().PQexec(c.pg, ask.constData()));
            const QByteArray state = succeeded(r.get()) && r.rows() == 1 ? QByteArray(pq().PQgetvalue(r.get(), 0, 0)) : QByteArray();
            if (state == "committed")
                return;
            raiseServerAway(state == "aborted" ? ServerAway::Lost : ServerAway::OutcomeUnknown, c.name);
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= end || interruptions().load() != interruptedAt)
            raiseServerAway(ServerAway::OutcomeUnknown, c.name);
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(std::chrono::milliseconds(100), end - now));
    }
}

} // namespace jetpg

bool isServerConnection(const QString& path)
{
    const QString p = path.trimmed();
    if (p.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || p.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive))
        return true;
    // key=value pairs naming the database or the server
    static const QRegularExpression pairs(QStringLiteral("^\\s*(host|hostaddr|dbname|service)\\s*=\\S"),
                                          QRegularExpression::CaseInsensitiveOption);
    return pairs.match(p).hasMatch()
        || (p.contains(QLatin1Char('=')) && QRegularExpression(QStringLiteral("(^|\\s)dbname\\s*="), QRegularExpression::CaseInsensitiveOption).match(p).hasMatch());
}

QString withoutPassword(const QString& text)
{
    QString out = text;
    // key=value form: password='...' or password=word
    static const QRegularExpression pair(QStringLiteral("(password\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'|\\S+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!out.trimmed().startsWith(QLatin1String("postgres"), Qt::CaseInsensitive))
        out.replace(pair, QStringLiteral("\\1***"));
    // URI form: scheme://user:password@host, and ?password=...
    static const QRegularExpression uri(QStringLiteral("^(postgres(?:ql)?://[^:/@?]*):[^@/?]*@"),
                                        QRegularExpression::CaseInsensitiveOption);
    out.replace(uri, QStringLiteral("\\1:***@"));
    static const QRegularExpression query(QStringLiteral("([?&]password=)[^&]*"), QRegularExpression::CaseInsensitiveOption);
    out.replace(query, QStringLiteral("\\1***"));
    return out;
}

namespace detail {

PgResult::~PgResult()
{
    if (r_)
        pq().PQclear(r_);
}

PgResult& PgResult::operator=(PgResult&& o) noexcept
{
    if (this != &o) {
        if (r_)
            pq().PQclear(r_);
        r_ = o.r_;
        o.r_ = nullptr;
    }
    return *this;
}

int PgResult::rows() const
{
    return r_ ? pq().PQntuples(r_) : 0;
}

int PgResult::columns() const
{
    return r_ ? pq().PQnfields(r_) : 0;
}

[[noreturn]] void raisePostgres(Connection& c, const PGresult* r, Phase phase)
{
    const char* state = r ? pq().PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const QString sqlstate = QString::fromLatin1(state ? state : "");
    if (jetpg::lost(c) || sqlstate.startsWith(QLatin1String("08"))) {
        // The connection is gone, and with it a transaction under way. A write of its own
        // (outside a transaction) may have been kept before the answer was lost.
        const bool ownWrite = !c.serverTransaction && (phase == Phase::Execute || phase == Phase::RecordWrite);
        raiseServerAway(ownWrite ? ServerAway::OutcomeUnknown : ServerAway::Lost, c.name);
    }
    const QString text = jetpg::message(c.pg, r);
    QString argument;
    if (r) {
        if (const char* column = pq().PQresultErrorField(r, PG_DIAG_COLUMN_NAME))
            argument = QString::fromUtf8(column);
        else if (const char* table = pq().PQresultErrorField(r, PG_DIAG_TABLE_NAME))
            argument = QString::fromUtf8(table);
    }
    const int number = serverNumber(sqlstate, text, phase, &argument);
    if (argument.isEmpty() && (number == errnum::CannotOpenFile || number == errnum::DiskError))
        argument = c.name;
    throw RuntimeError(number, describe(number, argument), QStringLiteral("velmo.jet"));
}

namespace {

// The bound values in the three parallel arrays libpq takes; they point into params.
struct PgArgs {
    explicit PgArgs(const std::vector<PgParam>& params)
    {
        values.reserve(params.size());
        for (const PgParam& p : params) {
            values.push_back(p.null ? nullptr : p.value.constData());
            lengths.push_back(int(p.value.size()));
            formats.push_back(p.binary ? 1 : 0);
        }
    }
    int count() const { return int(values.size()); }
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
};

PgResult execRaw(Connection& c, const QByteArray& sql, const std::vector<PgParam>& params)
{
    const PgArgs a(params);
    return PgResult(pq().PQexecParams(c.pg, sql.constData(), a.count(), nullptr, a.values.data(), a.lengths.data(),
                                      a.formats.data(), 0));
}

bool succeeded(const PgResult& r)
{
    return jetpg::succeeded(r.get());
}

void runPlain(Connection& c, const char* sql)
{
    PgResult r(pq().PQexec(c.pg, sql));
    if (!succeeded(r))
        raisePostgres(c, r.get(), Phase::Transaction);
}

// The statement that takes the database's write lock and answers the transaction's number.
QByteArray lockAndNumber(const Connection& c)
{
    return "SELECT pg_advisory_xact_lock(" + QByteArray::number(c.writeLockKey) + "), pg_current_xact_id()";
}

// BEGIN, and for a write transaction the database's write lock and the transaction's number,
// in one round trip. A connection found lost at the start is made again and the start tried
// once more: nothing of the transaction was done yet.
void beginOnServer(Connection& c, bool immediate, Phase phase)
{
    ++c.serverTransactions;
    QByteArray text = "BEGIN";
    if (immediate)
        text += "; " + lockAndNumber(c);
    for (int attempt = 0;; ++attempt) {
        jetpg::ready(c);
        PgResult r(pq().PQexec(c.pg, text.constData()));
        if (succeeded(r)) {
            c.serverTransaction = true;
            c.serverXact = immediate && r.rows() == 1 ? QByteArray(pq().PQgetvalue(r.get(), 0, 1)) : QByteArray();
            return;
        }
        if (attempt == 0 && jetpg::lost(c))
            continue;
        if (!jetpg::lost(c))
            PgResult undo(pq().PQexec(c.pg, "ROLLBACK"));
        raisePostgres(c, r.get(), phase);
    }
}

// The BEGIN put off (Connection::beginPending) sent now, alone. A start that failed (a lock
// that waited its time) stays put off: the next statement tries it again, as a BEGIN
// IMMEDIATE that failed is tried again by the next statement of the transaction.
void beginNow(Connection& c)
{
    if (!c.beginPending)
        return;
    c.beginPending = false;
    try {
        beginOnServer(c, true, Phase::Transaction);
    } catch (const RuntimeError&) {
        c.beginPending = true;
        throw;
    }
}

// Statements sent together in one round trip (libpq's pipeline mode): each one's result, none
// for those whose answer did not come (the connection went).
std::vector<PgResult> together(Connection& c, const std::vector<std::pair<QByteArray, const std::vector<PgParam>*>>& statements)
{
    std::vector<PgResult> out(statements.size());
    if (!pq().PQenterPipelineMode(c.pg))
        return out;
    for (const auto& [sql, params] : statements) {
        const PgArgs a(params ? *params : std::vector<PgParam>{});
        if (!pq().PQsendQueryParams(c.pg, sql.constData(), a.count(), nullptr, a.values.data(), a.lengths.data(),
                                    a.formats.data(), 0))
            break;
    }
    pq().PQpipelineSync(c.pg);
    size_t next = 0; // the statement whose answer comes now
    for (;;) {
        PGresult* raw = pq().PQgetResult(c.pg);
        if (!raw) {
            if (jetpg::lost(c))
                break;
            ++next; // the end of one statement's answers
            continue;
        }
        PgResult r(raw);
        if (pq().PQresultStatus(raw) == PGRES_PIPELINE_SYNC)
            break;
        if (next < out.size() && !out[next].get())
            out[next] = std::move(r);
    }
    if (pq().PQpipelineStatus(c.pg) != PQ_PIPELINE_OFF)
        pq().PQexitPipelineMode(c.pg);
    return out;
}

// The first statement of a transaction whose BEGIN was put off, sent with the BEGIN, the write
// lock and the transaction's number in one round trip. Lost on the way, nothing of the
// transaction was kept: the connection is made again and the whole tried once more.
PgResult execBeginning(Connection& c, const QByteArray& sql, const std::vector<PgParam>& params, Phase phase)
{
    c.beginPending = false;
    ++c.serverTransactions;
    const QByteArray lock = lockAndNumber(c);
    for (int attempt = 0;; ++attempt) {
        jetpg::ready(c);
        std::vector<PgResult> r = together(c, {{QByteArrayLiteral("BEGIN"), nullptr}, {lock, nullptr}, {sql, &params}});
        const bool begun = succeeded(r[0]) && succeeded(r[1]) && r[1].rows() == 1;
        if (begun) {
            c.serverTransaction = true;
            c.serverXact = QByteArray(pq().PQgetvalue(r[1].get(), 0, 1));
        }
        if (attempt == 0 && jetpg::lost(c)) {
            c.serverTransaction = false;
            c.serverXact.clear();
            continue;
        }
        if (begun) {
            if (succeeded(r[2]))
                return std::move(r[2]);
            raisePostgres(c, r[2].get(), phase); // the transaction stays, failed, until its rollback
        }
        if (!jetpg::lost(c))
            PgResult undo(pq().PQexec(c.pg, "ROLLBACK"));
        c.beginPending = true; // not begun: the next statement tries again
        raisePostgres(c, (succeeded(r[0]) ? r[1] : r[0]).get(), Phase::Transaction);
    }
}

} // namespace

PgResult pgExec(Connection& c, const QByteArray& sql, const std::vector<PgParam>& params, Phase phase, bool tentative)
{
    c.requireOpen();
    pgFlush(c);
    if (c.beginPending) {
        if (!tentative)
            return execBeginning(c, sql, params, phase);
        beginNow(c); // a tentative statement is undone alone: under a savepoint of the transaction
    }
    jetpg::ready(c);
    const bool inTransaction = pq().PQtransactionStatus(c.pg) == PQTRANS_INTRANS;
    // Undone alone when the transaction goes on after a failure (a tentative statement's
    // caller goes on by definition).
    const bool alone = inTransaction && (tentative || !jetpg::endsOnFailure(c));
    if (alone)
        runPlain(c, "SAVEPOINT velmo_statement");
    PgResult r = execRaw(c, sql, params);
    if (!succeeded(r) && !c.serverTransaction && phase == Phase::Read && jetpg::lost(c) && jetpg::remake(c)) {
        // a read changes nothing: made once more on the new connection
        r = execRaw(c, sql, params);
    }
    if (!succeeded(r)) {
        if (alone && !jetpg::lost(c)) {
            PgResult undo(pq().PQexec(c.pg, "ROLLBACK TO SAVEPOINT velmo_statement; RELEASE SAVEPOINT velmo_statement"));
        }
        raisePostgres(c, r.get(), phase);
    }
    if (alone)
        runPlain(c, "RELEASE SAVEPOINT velmo_statement");
    return r;
}

bool pgSendWrite(Connection& c, const QByteArray& sql, const std::vector<PgParam>& params)
{
    // The transaction's number is known before its COMMIT goes with the writes.
    beginNow(c);
    if (!jetpg::endsOnFailure(c) || jetpg::lost(c))
        return false;
    if (!c.pipelined && !pq().PQenterPipelineMode(c.pg))
        return false;
    const PgArgs a(params);
    ++c.pipelined;
    if (!pq().PQsendQueryParams(c.pg, sql.constData(), a.count(), nullptr, a.values.data(), a.lengths.data(),
                                a.formats.data(), 0)) {
        pgFlush(c);
        raisePostgres(c, nullptr, Phase::Execute);
    }
    return true;
}

void pgFlush(Connection& c)
{
    if (!c.pipelined)
        return;
    bool done = false;
    const PgResult failure = jetpg::drain(c, nullptr, done);
    if (!done)
        raisePostgres(c, failure.get(), Phase::Execute);
}

void pgOpen(Connection& c, int busyTimeout)
{
    // Without libpq the server cannot be reached: the same failure as a server that does not answer.
    if (!libpqPronta())
        raiseServerAway(ServerAway::Unreachable, c.name);
    c.busyWaitMs = std::max(0, busyTimeout);
    c.pg = pq().PQconnectdb(c.serverText.constData());
    if (pq().PQstatus(c.pg) != CONNECTION_OK || !jetpg::setUp(c)) {
        // The reason without the connection text: it may carry a password.
        const ServerAway why = pq().PQstatus(c.pg) == CONNECTION_OK ? ServerAway::Unreachable : jetpg::whyNot(c);
        pgClose(c);
        raiseServerAway(why, c.name);
    }
}

int pgSchemaVersion(Connection& c)
{
    jetpg::ready(c);
    if (c.schemaNotices) {
        // the notifications the server sent meanwhile (it sends none inside a transaction)
        if (!c.serverTransaction)
            pq().PQconsumeInput(c.pg);
        while (PGnotify* n = pq().PQnotifies(c.pg)) {
            c.schemaAsk = true;
            pq().PQfreemem(n);
        }
        if (!c.schemaAsk && c.schemaSeen >= 0)
            return c.schemaSeen;
    }
    pgFlush(c);
    // Every change of a table or view rewrites or adds its catalog row.
    PgResult r(pq().PQexec(c.pg, "SELECT (count(*) * 1000003 + coalesce(sum(xmin::text::bigint), 0)) % 2147483647 "
                            "FROM pg_class WHERE relnamespace = current_schema()::regnamespace"));
    if (!succeeded(r) || r.rows() != 1)
        return -1;
    c.schemaSeen = QByteArray(pq().PQgetvalue(r.get(), 0, 0)).toInt();
    c.schemaAsk = false;
    return c.schemaSeen;
}

bool pgCheckedInThisTransaction(Connection& c)
{
    if (pq().PQtransactionStatus(c.pg) != PQTRANS_INTRANS || c.schemaAsk)
        return false;
    if (c.schemaCheckedIn == c.serverTransactions)
        return true;
    c.schemaCheckedIn = c.serverTransactions;
    return false;
}

void pgRun(Connection& c, const char* sql, Phase phase, bool quietly)
{
    if (!c.pg)
        return;
    const bool immediate = std::strcmp(sql, "BEGIN IMMEDIATE") == 0;
    if (immediate || std::strcmp(sql, "BEGIN") == 0) {
        if (immediate && c.wsState && c.wsState->failureEndsTransaction && !c.workspace.expired()) {
            c.beginPending = true; // sent with the first statement
            return;
        }
        try {
            beginOnServer(c, immediate, phase);
        } catch (const RuntimeError&) {
            if (!quietly)
                throw;
        }
        return;
    }
    if (std::strcmp(sql, "COMMIT") == 0 || std::strcmp(sql, "ROLLBACK") == 0) {
        if (c.beginPending) {
            c.beginPending = false; // a transaction that sent nothing
            return;
        }
        const QByteArray xact = c.serverXact;
        const bool wasOpen = c.serverTransaction;
        c.serverTransaction = false;
        c.serverXact.clear();
        const bool commit = sql[0] == 'C';
        if (!commit)
            c.schemaAsk = true; // a change of the schema made in it is undone
        PgResult r;
        bool sent = false; // the COMMIT went with the writes
        if (c.pipelined) {
            // the writes' answers and the COMMIT's in one round trip
            bool done = false;
            r = jetpg::drain(c, commit ? sql : nullptr, done);
            if (commit && done)
                return;
            sent = commit;
            if (commit && !jetpg::lost(c)) {
                // a write failed: its transaction is still open on the server, failed
                PgResult undo(pq().PQexec(c.pg, "ROLLBACK"));
                if (!quietly)
                    raisePostgres(c, r.get(), Phase::Execute);
                return;
            }
        }
        if (!commit && jetpg::lost(c))
            return; // the server rolled back when it lost the connection
        if (!sent) {
            r = PgResult(pq().PQexec(c.pg, sql));
            if (succeeded(r))
                return;
        }
        if (commit && wasOpen && jetpg::lost(c)) {
            // The answer went with the connection: the outcome is learnt before anything is said.
            try {
                jetpg::commitOutcome(c, xact);
            } catch (const RuntimeError&) {
                if (!quietly)
                    throw;
            }
            return;
        }
        if (!quietly)
            raisePostgres(c, r.get(), phase);
        return;
    }
    pgFlush(c);
    try {
        beginNow(c);
    } catch (const RuntimeError&) {
        if (!quietly)
            throw;
        return;
    }
    if (!c.serverTransaction) {
        try {
            jetpg::ready(c);
        } catch (const RuntimeError&) {
            if (!quietly)
                throw;
            return;
        }
    }
    PgResult r(pq().PQexec(c.pg, sql));
    if (!succeeded(r) && !quietly)
        raisePostgres(c, r.get(), phase);
}

void pgFollowClock(Connection& c)
{
    const auto pinned = clock::pinnedTime();
    const QByteArray wanted = pinned ? storedDate(Variant(*pinned).toOleDate()) : QByteArray();
    if (wanted == c.clockSent)
        return;
    pgFlush(c);
    jetpg::ready(c);
    // a setting of the session (false: not undone with the transaction it is set in)
    const QByteArray set = "SELECT set_config('velmo.adesso', '" + wanted + "', false)";
    PgResult r(pq().PQexec(c.pg, set.constData()));
    if (succeeded(r))
        c.clockSent = wanted;
}

void pgClose(Connection& c)
{
    if (!c.pg)
        return;
    {
        auto& all = jetpg::cancels();
        const std::lock_guard lock(all.mutex);
        if (auto it = all.byConnection.find(c.pg); it != all.byConnection.end()) {
            pq().PQfreeCancel(it->second);
            all.byConnection.erase(it);
        }
    }
    pq().PQfinish(c.pg); // an open transaction is rolled back by the server
    c.pg = nullptr;
    c.beginPending = false;
}

void pgInterruptAll()
{
    auto& all = jetpg::cancels();
    const std::lock_guard lock(all.mutex);
    char error[256];
    for (const auto& [pg, cancel] : all.byConnection)
        pq().PQcancel(cancel, error, int(sizeof error));
}

void pgLoadSchema(Connection& c)
{
    c.tables.clear();
    c.kindByColumn.clear();
    c.tableByOid.clear();
    // The declarations and spellings the schema loader kept, when it made this database.
    const PgResult kept = pgExec(c, "SELECT to_regclass('velmo_colonne') IS NOT NULL", {}, Phase::Read);
    const bool declared = kept.rows() == 1 && pq().PQgetvalue(kept.get(), 0, 0)[0] == 't';
    PgResult r = pgExec(c, declared ? QByteArrayLiteral(
        "SELECT cl.oid, cl.relname, cl.relkind, a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, d.dichiarazione, "
        "d.nome_tabella, d.nome "
        "FROM pg_class cl JOIN pg_namespace n ON n.oid = cl.relnamespace "
        "JOIN pg_attribute a ON a.attrelid = cl.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "LEFT JOIN velmo_colonne d ON d.tabella = cl.relname AND d.colonna = a.attname "
        "WHERE n.nspname = current_schema() AND cl.relkind IN ('r', 'v', 'p') AND cl.relname <> 'velmo_colonne' "
        "ORDER BY cl.oid, a.attnum")
        : QByteArrayLiteral(
        "SELECT cl.oid, cl.relname, cl.relkind, a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, NULL, NULL, NULL "
        "FROM pg_class cl JOIN pg_namespace n ON n.oid = cl.relnamespace "
        "JOIN pg_attribute a ON a.attrelid = cl.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "WHERE n.nspname = current_schema() AND cl.relkind IN ('r', 'v', 'p') "
        "ORDER BY cl.oid, a.attnum"), {}, Phase::Read);
    QByteArray definition = "postgres\n";
    TableInfo* current = nullptr;
    unsigned currentOid = 0;
    for (int i = 0; i < r.rows(); ++i) {
        auto cell = [&](int col) { return QString::fromUtf8(pq().PQgetvalue(r.get(), i, col)); };
        const unsigned oid = QByteArray(pq().PQgetvalue(r.get(), i, 0)).toUInt();
        if (!current || oid != currentOid) {
            TableInfo t;
            t.name = pq().PQgetisnull(r.get(), i, 7) ? cell(1) : cell(7);
            t.isView = pq().PQgetvalue(r.get(), i, 2)[0] == 'v';
            current = &c.tables.insert_or_assign(t.name.toLower(), std::move(t)).first->second;
            currentOid = oid;
            c.tableByOid.insert(oid, current->name);
        }
        ColumnInfo col;
        col.name = pq().PQgetisnull(r.get(), i, 8) ? cell(3) : cell(8);
        const bool hasDeclaration = !pq().PQgetisnull(r.get(), i, 6);
        col.type = typeFromDeclaration(hasDeclaration ? cell(6) : cell(4));
        if (!hasDeclaration && cell(4).startsWith(QLatin1String("timestamp")))
            col.type.type = FieldType::Date, col.type.size = 8;
        else if (!hasDeclaration && cell(4) == QLatin1String("bytea"))
            col.type.type = FieldType::LongBinary, col.type.size = 0;
        col.notNull = pq().PQgetvalue(r.get(), i, 5)[0] == 't';
        definition += current->name.toUtf8() + '.' + col.name.toUtf8() + ' ' + (hasDeclaration ? cell(6) : cell(4)).toUtf8() + '\n';
        const QString key = col.name.toLower();
        const sql::ColumnKind kind = kindOf(col.type);
        const auto known = c.kindByColumn.constFind(key);
        if (known == c.kindByColumn.constEnd())
            c.kindByColumn.insert(key, kind);
        else if (*known != kind)
            c.kindByColumn.insert(key, sql::ColumnKind::Unknown);
        current->byName.insert(key, int(current->columns.size()));
        current->columns.push_back(std::move(col));
    }
    c.schemaKey = sql::Translator::schemaKey(definition);
    c.schemaVersion = c.currentSchemaVersion();
}

namespace {

Variant number(const char* p, CellKind kind)
{
    switch (kind) {
    case CellKind::Boolean: return Variant(std::atoll(p) != 0);
    case CellKind::Byte: return Variant::byte(uint8_t(std::atoi(p)));
    case CellKind::Integer: return Variant::integer(int16_t(std::atoi(p)));
    case CellKind::Long: {
        const long long v = std::atoll(p);
        if (v >= INT32_MIN && v <= INT32_MAX)
            return Variant::lng(int32_t(v));
        return Variant(double(v));
    }
    case CellKind::Currency: return Variant::currency(std::strtod(p, nullptr));
    case CellKind::Single: return Variant(float(std::strtod(p, nullptr)));
    case CellKind::Decimal: return Variant::decimal(std::strtod(p, nullptr));
    default: return Variant(std::strtod(p, nullptr));
    }
}

QByteArray bytesOf(const PGresult* r, int row, int col)
{
    size_t n = 0;
    unsigned char* raw = pq().PQunescapeBytea(reinterpret_cast<const unsigned char*>(pq().PQgetvalue(r, row, col)), &n);
    QByteArray out(reinterpret_cast<const char*>(raw), qsizetype(n));
    pq().PQfreemem(raw);
    return out;
}

// Type numbers of the server's built-in types.
constexpr unsigned kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701,
                   kNumeric = 1700, kTimestamp = 1114, kTimestampTz = 1184, kDate = 1082;

} // namespace

Variant pgCell(const PGresult* r, int row, int col, CellKind kind, QByteArray* bytes)
{
    if (pq().PQgetisnull(r, row, col))
        return Variant::null();
    const char* p = pq().PQgetvalue(r, row, col);
    const int n = pq().PQgetlength(r, row, col);
    const unsigned type = pq().PQftype(r, col);
    if (type == kBytea) {
        *bytes = bytesOf(r, row, col);
        return Variant();
    }
    switch (kind) {
    case CellKind::Text:
        return QString::fromUtf8(p, n);
    case CellKind::Date:
        if (auto serial = storedDateSerial(p, n, false))
            return Variant::fromOleDate(*serial);
        return QString::fromUtf8(p, n);
    case CellKind::Bytes:
        *bytes = QByteArray(p, n);
        return Variant();
    case CellKind::Untyped:
        switch (type) {
        case kBool: return Variant(p[0] == 't');
        case kInt2:
        case kInt4:
        case kInt8: return Variant(static_cast<long long>(std::atoll(p)));
        case kFloat4:
        case kFloat8:
        case kNumeric: {
            const double d = std::strtod(p, nullptr);
            if (type == kNumeric && std::trunc(d) == d && std::fabs(d) < 9.0e15 && !std::strchr(p, '.'))
                return Variant(static_cast<long long>(d));
            return Variant(d);
        }
        case kTimestamp:
        case kTimestampTz:
        case kDate:
            if (auto serial = storedDateSerial(p, std::min(n, 19), false))
                return Variant::fromOleDate(*serial);
            return QString::fromUtf8(p, n);
        default:
            if (auto serial = storedDateSerial(p, n, true))
                return Variant::fromOleDate(*serial);
            return QString::fromUtf8(p, n);
        }
    default:
        if (type == kBool)
            return number(p[0] == 't' ? "-1" : "0", kind);
        if (type != kInt2 && type != kInt4 && type != kInt8 && type != kFloat4 && type != kFloat8 && type != kNumeric)
            return QString::fromUtf8(p, n); // not a number: kept, not zeroed
        return number(p, kind);
    }
}

PgParam pgValue(const Variant& v, const QByteArray* bytes)
{
    PgParam out;
    if (bytes) {
        out.value = *bytes;
        out.binary = true;
        return out;
    }
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
        out.null = true;
        return out;
    case VarType::Boolean:
        out.value = v.toBool() ? "-1" : "0";
        return out;
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
        out.value = QByteArray::number(v.toInt32());
        return out;
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Decimal: {
        const double d = v.toDouble();
        if (std::trunc(d) == d && std::fabs(d) < 9.0e15)
            out.value = QByteArray::number(static_cast<qint64>(d));
        else
            out.value = QByteArray::number(d, 'g', 17);
        return out;
    }
    case VarType::Date:
        out.value = storedDate(v.toOleDate());
        return out;
    default:
        out.value = v.toString().toUtf8();
        return out;
    }
}

PgParam pgParameter(const Variant& v, sql::ColumnKind kind)
{
    if (v.isArray()) {
        const auto bytes = bytesOfVariant(v);
        if (!bytes)
            raise(errnum::ConversionError);
        return pgValue(Variant(), &*bytes);
    }
    if (v.isNull() || v.isEmpty())
        return pgValue(v, nullptr);
    if (kind == sql::ColumnKind::Date && v.isString()) {
        if (const auto d = sql::parseDateLiteral(v.text())) {
            PgParam out;
            out.value = sql::storedDateText(*d).toUtf8();
            return out;
        }
    }
    if (kind == sql::ColumnKind::Text && !v.isString() && v.type() != VarType::Boolean)
        return pgValue(Variant(vb::CStr(v)), nullptr);
    return pgValue(v, nullptr);
}

qint64 pgRowid(const char* tid)
{
    // "(block,line)"
    const char* p = tid;
    if (*p == '(')
        ++p;
    const qint64 block = std::atoll(p);
    const char* comma = std::strchr(p, ',');
    const qint64 line = comma ? std::atoll(comma + 1) : 0;
    return (block << 16) | (line & 0xffff);
}

QByteArray pgTid(qint64 rowid)
{
    return '(' + QByteArray::number(rowid >> 16) + ',' + QByteArray::number(rowid & 0xffff) + ')';
}

QByteArray pgNumberedParameters(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    const qsizetype len = sql.size();
    for (qsizetype i = 0; i < len; ++i) {
        const QChar ch = sql.at(i);
        if (ch == u'\'' || ch == u'"') {
            // a literal or a quoted name, its doubled quotes included
            qsizetype j = i + 1;
            while (j < len) {
                if (sql.at(j) == ch) {
                    if (j + 1 < len && sql.at(j + 1) == ch) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (ch == u'-' && i + 1 < len && sql.at(i + 1) == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? len : end;
            out += sql.mid(i, stop - i);
            i = stop - 1;
        } else if (ch == u'?') {
            // "?n" names its value; a bare "?" takes the next
            qsizetype j = i + 1;
            while (j < len && sql.at(j).isDigit())
                ++j;
            if (j > i + 1) {
                out += u'$' + sql.mid(i + 1, j - i - 1);
                i = j - 1;
            } else {
                out += u'$' + QString::number(++n);
            }
        } else {
            out += ch;
        }
    }
    return out.toUtf8();
}

} // namespace detail
} // namespace velmo::jet
