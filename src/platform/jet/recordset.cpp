// Recordsets: opening, reading rows as the cursor moves, moves, GetRows and changes.

#include "platform/jet/internal.h"
#include "platform/jet/libpq.h"
#include "platform/variant/bufferreserve.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <new>
#include <unordered_map>

namespace velmo::jet {

namespace detail {

struct FieldInfo {
    QString name;
    TypeInfo type;     // empty type: an expression, typed by each value
    CellKind kind = CellKind::Untyped;
    QString table;     // origin, empty for an expression
    QString column;
    int baseColumn = -1; // index among the base table's columns when the field can be written
    bool binary = false;
};

struct FieldsDescription {
    // What it was made from beside its statement: the kinds the translation gave the
    // columns, and the table a changing recordset writes (empty when none was looked for).
    QList<sql::ColumnKind> kinds;
    QString base;
    std::vector<FieldInfo> fields;
    QHash<QString, int> byName;
    bool anyBinary = false;
    bool oneTable = true; // every column is one of the base table's (only with a base)

    bool madeFrom(const QList<sql::ColumnKind>& k, const QString& b) const { return base == b && kinds == k; }
};

// One row outside the recordset's store: a pending change, or a row read afresh.
struct Row {
    std::vector<Variant> values;
    std::vector<QByteArray> bytes; // binary values, when the recordset has binary fields
    sqlite3_int64 rowid = 0;
};

// What a field reads: a stored row or the pending change. bytes is null when the
// recordset has no binary field.
struct RowView {
    const Variant* values;
    const QByteArray* bytes;
};

struct RowMark {
    sqlite3_int64 rowid = 0;
    bool deleted = false;
    bool added = false;
};

// The values of the rows read, row after row, in blocks that never move: reading a row
// allocates nothing of its own and no value is moved once read. The first blocks double
// as a vector would, without copying (16, 32 ... rows); from kBlockRows rows on, every
// block holds kBlockRows, so that rows handed over for good free their memory as they go.
// Blocks come from a reserve and go back to it: a server reads whole lists at every
// request, and blocks given back to the system are faulted in again at the next read.
class CellStore {
public:
    CellStore() = default;
    CellStore(const CellStore&) = delete;
    CellStore& operator=(const CellStore&) = delete;
    ~CellStore() { clear(); }

    void setWidth(size_t width) { width_ = width; }
    size_t size() const { return rows_; }
    // Rows below this one were released: their values are gone.
    size_t released() const { return released_; }

    Variant* row(size_t i) { return locate(i); }
    const Variant* row(size_t i) const { return locate(i); }

    // Room for one more row: the caller constructs its width cells there, then commits.
    Variant* reserveRow()
    {
        const size_t block = blockOf(rows_);
        if (block == blocks_.size() && width_ > 0) {
            const size_t cells = capacityOf(block) * width_;
            blocks_.reserve(block + 1);
            blocks_.push_back(reserve().take(cells, 2 * cells));
            blocks_.back().resize(cells);
        }
        return locate(rows_);
    }
    void commit() { ++rows_; }

    // Destroys the values of the rows below `upTo` and gives back every block they fill.
    void release(size_t upTo)
    {
        upTo = std::min(upTo, rows_);
        for (; released_ < upTo; ++released_)
            std::destroy_n(locate(released_), width_);
        while (freed_ < blocks_.size() && firstRowOf(freed_) + capacityOf(freed_) <= released_)
            giveBack(blocks_[freed_++]);
    }

    void clear()
    {
        for (size_t i = released_; i < rows_; ++i)
            std::destroy_n(locate(i), width_);
        for (size_t k = freed_; k < blocks_.size(); ++k)
            giveBack(blocks_[k]);
        blocks_.clear();
        rows_ = released_ = freed_ = 0;
    }

private:
    // Room for one value; a block's values are made and destroyed by the store itself.
    struct Cell {
        Cell() {} // left as it is: a value is constructed in it when its row is read
        alignas(Variant) unsigned char bytes[sizeof(Variant)];
    };

    static constexpr size_t kFirstRows = 16;
    static constexpr size_t kDoublings = 8;
    static constexpr size_t kBlockRows = kFirstRows << kDoublings;
    static constexpr size_t kDoubledRows = ((size_t(1) << kDoublings) - 1) * kFirstRows; // rows of the doubling blocks
    static size_t blockOf(size_t i)
    {
        if (i < kDoubledRows)
            return size_t(std::bit_width(i / kFirstRows + 1)) - 1;
        return kDoublings + (i - kDoubledRows) / kBlockRows;
    }
    static size_t firstRowOf(size_t block)
    {
        if (block < kDoublings)
            return ((size_t(1) << block) - 1) * kFirstRows;
        return kDoubledRows + (block - kDoublings) * kBlockRows;
    }
    static size_t capacityOf(size_t block) { return block < kDoublings ? kFirstRows << block : kBlockRows; }
    Variant* locate(size_t i) const
    {
        if (width_ == 0)
            return nullptr;
        const size_t block = blockOf(i);
        auto* cells = const_cast<Cell*>(blocks_[block].data()) + (i - firstRowOf(block)) * width_;
        return std::launder(reinterpret_cast<Variant*>(cells));
    }
    // Blocks of 1000 values and more (32 KB) are kept: enough for the lists a server
    // alternates, at most 32 MB.
    static BufferReserve<Cell>& reserve()
    {
        static auto* r = new BufferReserve<Cell>(1000, 48, size_t(32) << 20);
        return *r;
    }
    static void giveBack(std::vector<Cell>& block)
    {
        reserve().give(block);
        block = std::vector<Cell>();
    }

    size_t width_ = 0;
    size_t rows_ = 0;
    size_t released_ = 0;
    size_t freed_ = 0; // blocks below this one are given back
    std::vector<std::vector<Cell>> blocks_;
};

// The row marks of a recordset grow in buffers kept as the blocks of values are.
class MarkReserve {
public:
    // Room for one more mark in `marks`.
    static void makeRoom(std::vector<RowMark>& marks)
    {
        if (marks.size() < marks.capacity())
            return;
        std::vector<RowMark> wider = reserve().take(std::max<size_t>(16, 2 * marks.size()));
        wider.assign(marks.begin(), marks.end());
        giveBack(marks);
        marks = std::move(wider);
    }
    static void giveBack(std::vector<RowMark>& marks)
    {
        reserve().give(marks);
        marks = std::vector<RowMark>();
    }

private:
    static BufferReserve<RowMark>& reserve()
    {
        static auto* r = new BufferReserve<RowMark>(1024, 16, size_t(16) << 20);
        return *r;
    }
};

enum class Position { Bof, Row, Eof };

// The field type a value of an expression gives it; nullopt for Null.
std::optional<FieldType> typeOfValue(const Variant& v)
{
    switch (v.type()) {
    case VarType::Null:
        return std::nullopt;
    case VarType::Empty:
        return FieldType::LongBinary;
    case VarType::Boolean:
        return FieldType::Boolean;
    case VarType::Long:
        return FieldType::Long;
    case VarType::Double:
        return FieldType::Double;
    case VarType::Date:
        return FieldType::Date;
    default:
        return FieldType::Text;
    }
}

struct RecordsetState final : PendingReader {
    ~RecordsetState() override
    {
        stopReading();
        MarkReserve::giveBack(marks);
    }

    std::shared_ptr<Connection> c;
    QString name;
    RecordsetType type = RecordsetType::Dynaset;
    int options = 0;
    bool open = true;
    bool lockEdits = false;
    int refusal = 0; // 0 when updatable, else the number AddNew/Edit/Delete raise
    QString baseTable;
    bool hasRowid = false; // the statement's last column is the row identity
    bool anyBinary = false;
    std::vector<FieldInfo> fields;
    QHash<QString, int> byName;

    Statement stmt; // set while rows remain to be read
    QString stmtSql;      // its text, schema version and fields: it is kept prepared once read
    qint64 stmtVersion = -1;
    std::shared_ptr<const FieldsDescription> stmtFields;
    PgResult served; // on the server: every row of the statement, read row after row
    int servedNext = 0;
    bool done = false;
    bool restart = false; // the statement failed mid-way: re-run it and skip what was read
    // The rows read (and added): values, binary values (fields per row, only when the
    // recordset has binary fields), identity and state.
    CellStore cells;
    std::vector<QByteArray> blobs;
    std::vector<RowMark> marks;
    QByteArray scratch; // blob bytes of a field that is not binary: not kept
    // Rows GetRows hands over are released (see Recordset::releaseRowsHandedOver); the type
    // of an expression field, once its first value that is not Null was released.
    bool releasing = false;
    std::vector<std::optional<FieldType>> releasedTypes;
    Position state = Position::Eof;
    long long pos = -1;
    long long highWater = -1;
    long long live = 0;

    // Statements of the changes, prepared once: rows are often added by the hundred.
    std::unordered_map<QString, Statement> prepared;
    QString rereadSql;                // the stored row by identity
    QString insertSql;                // the last insert's text and the fields it sets
    std::vector<size_t> insertFields;

    EditMode mode = EditMode::None;
    Row edit;
    Row original;
    std::vector<bool> dirty;

    void finishReading() override
    {
        while (fetch()) {
        }
    }

    void stopReading()
    {
        if (stmt && c && !stmtSql.isEmpty())
            c->keepRead(stmtSql, std::move(stmt), stmtVersion, std::move(stmtFields));
        stmt.reset();
        stmtFields.reset();
        served = PgResult();
        done = true;
        if (c)
            std::erase(c->readers, static_cast<PendingReader*>(this));
    }

    // Resets a statement of `prepared` when its use ends, so that it holds no lock.
    struct Use {
        sqlite3_stmt* st;
        ~Use()
        {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    };

    sqlite3_stmt* cached(const QString& sql, Phase phase)
    {
        c->beforeStatement();
        auto it = prepared.find(sql);
        if (it == prepared.end())
            it = prepared.emplace(sql, c->prepare(sql, phase)).first;
        return it->second.get();
    }

    size_t rowCount() const { return marks.size(); }

    QString qid(const QString& name) const { return c->onServer() ? sql::serverIdentifier(name) : quoteIdentifier(name); }

    // The current row of the statement, as a row outside the store.
    Row readRow(sqlite3_stmt* st)
    {
        Row r;
        const size_t n = fields.size();
        r.values.reserve(n);
        if (anyBinary)
            r.bytes.resize(n);
        for (size_t i = 0; i < n; ++i)
            r.values.emplace_back(readCell(st, int(i), fields[i].kind, anyBinary ? &r.bytes[i] : &scratch));
        return r;
    }

    // Appends the current row of the statement to the store, its values read in place.
    void storeRow(sqlite3_stmt* st)
    {
        const size_t n = fields.size();
        Variant* out = cells.reserveRow();
        QByteArray* bytes = nullptr;
        if (anyBinary) {
            blobs.resize(blobs.size() + n);
            bytes = blobs.data() + blobs.size() - n;
        }
        size_t made = 0;
        try {
            for (; made < n; ++made)
                ::new (static_cast<void*>(out + made)) Variant(readCell(st, int(made), fields[made].kind, anyBinary ? bytes + made : &scratch));
            MarkReserve::makeRoom(marks);
        } catch (...) {
            std::destroy_n(out, made);
            if (anyBinary)
                blobs.resize(blobs.size() - n);
            throw;
        }
        marks.push_back(RowMark{hasRowid ? sqlite3_column_int64(st, int(n)) : 0, false, false});
        cells.commit();
    }

    // Appends row i of the server's result.
    void storeServed(int i)
    {
        const size_t n = fields.size();
        Variant* out = cells.reserveRow();
        QByteArray* bytes = nullptr;
        if (anyBinary) {
            blobs.resize(blobs.size() + n);
            bytes = blobs.data() + blobs.size() - n;
        }
        RowMark mark;
        size_t made = 0;
        try {
            for (; made < n; ++made)
                ::new (static_cast<void*>(out + made)) Variant(pgCell(served.get(), i, int(made), fields[made].kind, anyBinary ? bytes + made : &scratch));
            mark.rowid = hasRowid ? pgRowid(pq().PQgetvalue(served.get(), i, int(n))) : 0;
            MarkReserve::makeRoom(marks);
        } catch (...) {
            std::destroy_n(out, made);
            if (anyBinary)
                blobs.resize(blobs.size() - n);
            throw;
        }
        marks.push_back(mark);
        cells.commit();
    }

    Row servedRow(const PgResult& r, int i)
    {
        Row row;
        const size_t n = fields.size();
        row.values.reserve(n);
        if (anyBinary)
            row.bytes.resize(n);
        for (size_t f = 0; f < n; ++f)
            row.values.emplace_back(pgCell(r.get(), i, int(f), fields[f].kind, anyBinary ? &row.bytes[f] : &scratch));
        return row;
    }

    // Appends a row added by this recordset.
    void storeAdded(Row&& r)
    {
        const size_t n = fields.size();
        Variant* out = cells.reserveRow();
        if (anyBinary)
            blobs.insert(blobs.end(), std::make_move_iterator(r.bytes.begin()), std::make_move_iterator(r.bytes.end()));
        try {
            MarkReserve::makeRoom(marks);
        } catch (...) {
            if (anyBinary)
                blobs.resize(blobs.size() - n);
            throw;
        }
        marks.push_back(RowMark{r.rowid, false, true});
        for (size_t i = 0; i < n; ++i)
            ::new (static_cast<void*>(out + i)) Variant(std::move(r.values[i]));
        cells.commit();
    }

    // A stored row, copied out of the store.
    Row storedRow(size_t i) const
    {
        Row r;
        const Variant* v = cells.row(i);
        r.values.assign(v, v + fields.size());
        if (anyBinary)
            r.bytes.assign(blobs.begin() + ptrdiff_t(i * fields.size()), blobs.begin() + ptrdiff_t((i + 1) * fields.size()));
        r.rowid = marks[i].rowid;
        return r;
    }

    RowView storedView(size_t i) const
    {
        return RowView{cells.row(i), anyBinary ? blobs.data() + i * fields.size() : nullptr};
    }

    // Reads one more row; false when the statement has no more.
    bool fetch()
    {
        if (done)
            return false;
        if (c->onServer()) {
            if (servedNext < served.rows()) {
                storeServed(servedNext++);
                ++live;
                return true;
            }
            stopReading();
            return false;
        }
        sqlite3_stmt* st = stmt.get();
        if (restart) {
            sqlite3_reset(st);
            for (size_t skipped = 0; skipped < rowCount(); ++skipped) {
                const int rc = sqlite3_step(st);
                if (rc != SQLITE_ROW)
                    fail(rc);
            }
            restart = false;
        }
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            storeRow(st);
            ++live;
            return true;
        }
        if (rc != SQLITE_DONE)
            fail(rc);
        stopReading();
        return false;
    }

    [[noreturn]] void fail(int rc)
    {
        restart = true;
        raiseSqlite(c->db, rc, Phase::Read);
    }

    bool ensure(long long i)
    {
        while (static_cast<long long>(rowCount()) <= i && fetch()) {
        }
        return static_cast<long long>(rowCount()) > i;
    }

    long long nextLive(long long from)
    {
        for (long long i = from; ensure(i); ++i) {
            if (!marks[size_t(i)].deleted)
                return i;
        }
        return -1;
    }

    // Released rows are never reached again.
    long long previousLive(long long from) const
    {
        const auto first = static_cast<long long>(cells.released());
        for (long long i = std::min<long long>(from, static_cast<long long>(rowCount()) - 1); i >= first; --i) {
            if (!marks[size_t(i)].deleted)
                return i;
        }
        return -1;
    }

    void moveTo(long long i)
    {
        if (i < 0) {
            state = Position::Eof;
            highWater = static_cast<long long>(rowCount()) - 1;
            return;
        }
        state = Position::Row;
        pos = i;
        highWater = std::max(highWater, i);
    }

    void requireOpen() const
    {
        if (!open || !c->isOpen())
            raise(errnum::ObjectClosed);
    }

    void requireUpdatable() const
    {
        if (refusal)
            raise(refusal);
    }

    // The index of the current row.
    size_t currentRow() const
    {
        if (state != Position::Row)
            raise(errnum::NoCurrentRecord);
        if (marks[size_t(pos)].deleted)
            raise(errnum::RecordDeleted);
        return size_t(pos);
    }

    // The row or pending change a field reads.
    RowView readable() const
    {
        requireOpen();
        if (mode == EditMode::None)
            return storedView(currentRow());
        return RowView{edit.values.data(), anyBinary ? edit.bytes.data() : nullptr};
    }

    void dropChange()
    {
        mode = EditMode::None;
        edit = Row();
        original = Row();
        dirty.clear();
    }

    bool forwardOnly() const { return releasing || type == RecordsetType::ForwardOnly || (options & option::ForwardOnly); }

    // An expression field whose first value that is not Null lies below `upTo` keeps the
    // type it gives: call before those rows give their values up.
    void settleTypes(size_t upTo)
    {
        for (size_t f = 0; f < fields.size(); ++f) {
            if (fields[f].type.type || releasedTypes[f])
                continue;
            for (size_t r = cells.released(); r < upTo && r < rowCount() && !releasedTypes[f]; ++r)
                releasedTypes[f] = typeOfValue(cells.row(r)[f]);
        }
    }

    // Releases the rows below `upTo` (their types settled first).
    void release(size_t upTo)
    {
        if (anyBinary) {
            for (size_t i = cells.released() * fields.size(); i < upTo * fields.size() && i < blobs.size(); ++i)
                blobs[i] = QByteArray();
        }
        cells.release(upTo);
    }

    QString columnList() const
    {
        QStringList cols;
        for (const auto& f : fields)
            cols << (f.baseColumn >= 0 ? qid(f.column) : QStringLiteral("NULL"));
        return cols.join(QLatin1Char(','));
    }

    // The stored row by identity, read with the recordset's own field types; nullopt when
    // it no longer exists.
    std::optional<Row> reread(sqlite3_int64 rowid)
    {
        if (c->onServer()) {
            const PgResult r = pgExec(*c, QStringLiteral("SELECT %1 FROM %2 WHERE ctid=$1::tid").arg(columnList(), sql::serverIdentifier(baseTable)).toUtf8(),
                                      {PgParam{pgTid(rowid)}}, Phase::Read);
            if (r.rows() == 0)
                return std::nullopt;
            Row row = servedRow(r, 0);
            row.rowid = rowid;
            return row;
        }
        if (rereadSql.isEmpty())
            rereadSql = QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_=?").arg(columnList(), qid(baseTable));
        const Use st{cached(rereadSql, Phase::Read)};
        sqlite3_bind_int64(st.st, 1, rowid);
        const int rc = sqlite3_step(st.st);
        if (rc == SQLITE_DONE)
            return std::nullopt;
        if (rc != SQLITE_ROW)
            raiseSqlite(c->db, rc, Phase::Read);
        Row r = readRow(st.st);
        r.rowid = rowid;
        return r;
    }

    // Copies into stored row `index` the table's values of a row read afresh; expression
    // fields keep theirs.
    void takeStored(size_t index, const Row& fresh)
    {
        Variant* values = cells.row(index);
        for (size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].baseColumn < 0)
                continue;
            values[i] = fresh.values[i];
            if (anyBinary)
                blobs[index * fields.size() + i] = fresh.bytes[i];
        }
    }

    // The changed fields, one per table column (the first field naming it wins).
    std::vector<size_t> changedFields() const
    {
        std::vector<size_t> picked;
        std::vector<int> seen;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (!dirty[i] || std::find(seen.begin(), seen.end(), fields[i].baseColumn) != seen.end())
                continue;
            seen.push_back(fields[i].baseColumn);
            picked.push_back(i);
        }
        return picked;
    }

    void bindChanges(sqlite3_stmt* st, const std::vector<size_t>& changed) const
    {
        int index = 1;
        for (size_t i : changed) {
            const bool asBytes = fields[i].binary && !edit.values[i].isNull();
            bindCell(st, index++, edit.values[i], asBytes ? &edit.bytes[i] : nullptr);
        }
    }

    void step(sqlite3_stmt* st)
    {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            raiseSqlite(c->db, rc, Phase::RecordWrite);
    }

    void insertPending()
    {
        const std::vector<size_t> changed = changedFields();
        // Rows are mostly added with the same fields set: the text is made once for them.
        if (changed != insertFields || insertSql.isEmpty()) {
            QString sql = QStringLiteral("INSERT INTO %1").arg(qid(baseTable));
            if (changed.empty()) {
                sql += QStringLiteral(" DEFAULT VALUES");
            } else {
                QStringList cols, marks;
                for (size_t i : changed)
                    cols << qid(fields[i].column), marks << QStringLiteral("?");
                sql += QStringLiteral(" (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
            }
            insertSql = std::move(sql);
            insertFields = changed;
        }
        const QString& sql = insertSql;
        std::optional<Row> added;
        if (c->onServer()) {
            c->writeAtomically([&] {
                std::vector<PgParam> params;
                for (size_t i : changed)
                    params.push_back(pgValue(edit.values[i], fields[i].binary && !edit.values[i].isNull() ? &edit.bytes[i] : nullptr));
                const PgResult r = pgExec(*c, pgNumberedParameters(sql + QStringLiteral(" RETURNING ctid")), params, Phase::RecordWrite);
                added = reread(pgRowid(pq().PQgetvalue(r.get(), 0, 0)));
            });
            if (added) {
                storeAdded(std::move(*added));
                ++live;
            }
            return;
        }
        c->writeAtomically([&] {
            const Use st{cached(sql, Phase::RecordWrite)};
            bindChanges(st.st, changed);
            step(st.st);
            added = reread(sqlite3_last_insert_rowid(c->db));
        });
        // writeAtomically let this recordset read all its rows, so the new one goes last.
        if (added) {
            storeAdded(std::move(*added));
            ++live;
        }
    }

    void updatePending()
    {
        const size_t index = size_t(pos);
        const sqlite3_int64 rowid = marks[index].rowid;
        const std::vector<size_t> changed = changedFields();
        std::optional<Row> fresh;
        c->writeAtomically([&] {
            const std::optional<Row> now = reread(rowid);
            // A row changed on the server moves to a new place, so one gone from its place
            // was changed or removed by another workstation since it was read.
            if (!now)
                raise(c->onServer() ? errnum::ChangedByOtherUser : errnum::RecordDeleted);
            for (size_t i = 0; i < fields.size(); ++i) {
                if (fields[i].baseColumn < 0)
                    continue;
                const bool same = fields[i].binary && anyBinary
                    ? now->values[i].identical(original.values[i]) && now->bytes[i] == original.bytes[i]
                    : now->values[i].identical(original.values[i]);
                if (!same)
                    raise(errnum::ChangedByOtherUser);
            }
            if (!changed.empty() && c->onServer()) {
                QStringList sets;
                std::vector<PgParam> params;
                for (size_t i : changed) {
                    sets << sql::serverIdentifier(fields[i].column) + QStringLiteral("=?");
                    params.push_back(pgValue(edit.values[i], fields[i].binary && !edit.values[i].isNull() ? &edit.bytes[i] : nullptr));
                }
                params.push_back(PgParam{pgTid(rowid)});
                const PgResult r = pgExec(*c, pgNumberedParameters(QStringLiteral("UPDATE %1 SET %2 WHERE ctid=?::tid RETURNING ctid")
                                                                      .arg(sql::serverIdentifier(baseTable), sets.join(QLatin1Char(',')))),
                                          params, Phase::RecordWrite);
                if (r.rows() == 0)
                    raise(errnum::RecordDeleted);
                // an update gives the row a new place on the server
                const qint64 moved = pgRowid(pq().PQgetvalue(r.get(), 0, 0));
                marks[index].rowid = moved;
                fresh = reread(moved);
                return;
            }
            if (!changed.empty()) {
                QStringList sets;
                for (size_t i : changed)
                    sets << qid(fields[i].column) + QStringLiteral("=?");
                const Use st{cached(QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_=?")
                                        .arg(qid(baseTable), sets.join(QLatin1Char(','))),
                                    Phase::RecordWrite)};
                bindChanges(st.st, changed);
                sqlite3_bind_int64(st.st, int(changed.size()) + 1, rowid);
                step(st.st);
            }
            fresh = reread(rowid);
        });
        if (fresh)
            takeStored(index, *fresh);
    }
};

// Where the select list of a statement ends, and whether it groups, combines or removes
// duplicates at its own level (subqueries are skipped). Literals, quoted names and
// comments are stepped over so that no value is mistaken for a keyword.
struct StatementShape {
    bool select = false;   // begins with SELECT
    int selectListEnd = -1; // where its first FROM begins
    bool grouped = false;
};

// A word compared with an upper-case keyword as its upper-case form would compare; an
// ASCII word (nearly all) is compared in place, without making that form.
struct KeywordMatch {
    explicit KeywordMatch(QStringView w) : word(w)
    {
        ascii = std::all_of(w.begin(), w.end(), [](QChar ch) { return ch.unicode() < 0x80; });
        if (!ascii)
            upper = w.toString().toUpper();
    }
    bool is(const char* keyword) const
    {
        const QLatin1StringView k(keyword);
        if (!ascii)
            return upper == k;
        if (word.size() != k.size())
            return false;
        for (qsizetype n = 0; n < word.size(); ++n) {
            char16_t ch = word[n].unicode();
            if (ch >= 'a' && ch <= 'z')
                ch = char16_t(ch - 'a' + 'A');
            if (ch != k[n].unicode())
                return false;
        }
        return true;
    }
    QStringView word;
    bool ascii = true;
    QString upper;
};

StatementShape shapeOf(const QString& sql)
{
    StatementShape shape;
    int depth = 0;
    int words = 0;
    const int n = int(sql.size());
    for (int i = 0; i < n;) {
        const QChar ch = sql[i];
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('[')) {
            const QChar close = ch == QLatin1Char('[') ? QLatin1Char(']') : ch;
            for (++i; i < n; ++i) {
                if (sql[i] == close) {
                    if (close != QLatin1Char(']') && i + 1 < n && sql[i + 1] == close) {
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
            }
            ++words;
            continue;
        }
        if (ch == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (ch == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        if (ch == QLatin1Char('(')) {
            ++depth, ++i, ++words;
            continue;
        }
        if (ch == QLatin1Char(')')) {
            --depth, ++i;
            continue;
        }
        if (ch.isLetter() || ch == QLatin1Char('_')) {
            int j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$')))
                ++j;
            if (depth == 0) {
                const KeywordMatch word{QStringView(sql).mid(i, j - i)};
                if (words == 0 && word.is("SELECT"))
                    shape.select = true;
                else if (word.is("FROM") && shape.select && shape.selectListEnd < 0)
                    shape.selectListEnd = i;
                else if (word.is("DISTINCT") || word.is("DISTINCTROW") || word.is("GROUP") || word.is("HAVING")
                         || word.is("UNION") || word.is("INTERSECT") || word.is("EXCEPT"))
                    shape.grouped = true;
            }
            ++words;
            i = j;
            continue;
        }
        if (!ch.isSpace())
            ++words;
        ++i;
    }
    return shape;
}

// True when the compiled statement computes aggregates (also without GROUP BY).
// The answer depends on the text alone, so each connection keeps the answers it found:
// compiling the statement once more costs as much as opening the recordset.
bool aggregates(Connection& c, const QString& sql)
{
    if (const auto known = c.aggregating.constFind(sql); known != c.aggregating.constEnd())
        return *known;
    bool found = false;
    Statement st = c.prepare(QStringLiteral("EXPLAIN ") + sql, Phase::Read);
    while (!found && sqlite3_step(st.get()) == SQLITE_ROW) {
        const char* op = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
        // A bare COUNT(*) compiles to its own opcode, not to an aggregate step.
        found = op && (qstrncmp(op, "Agg", 3) == 0 || qstrcmp(op, "Count") == 0);
    }
    if (c.aggregating.size() >= Connection::kAggregatingKept)
        c.aggregating.clear();
    c.aggregating.insert(sql, found);
    return found;
}

// The field type of an expression whose kind the statement tells; Number stays open (the
// stored value decides between Long and Double).
std::optional<FieldType> typeOfExpression(sql::ColumnKind kind)
{
    switch (kind) {
    case sql::ColumnKind::Date:
        return FieldType::Date;
    case sql::ColumnKind::Boolean:
        return FieldType::Boolean;
    case sql::ColumnKind::Text:
        return FieldType::Text;
    default:
        return std::nullopt;
    }
}

bool isSingleName(const QString& source)
{
    const QString s = source.trimmed();
    if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')))
        return !s.mid(1, s.size() - 2).contains(QLatin1Char(']'));
    return !s.isEmpty() && std::none_of(s.begin(), s.end(), [](QChar ch) { return ch.isSpace(); });
}

} // namespace detail

// ---------------------------------------------------------------- opening

namespace detail {

// The fields' names for lookups: two columns of one name (a join) are told apart by their
// table, as "table.column"; a column's own name finds it too when no field takes it.
void nameFields(std::vector<FieldInfo>& fields, QHash<QString, int>& byName, std::vector<QString>& nameKeys,
                const std::vector<QString>& columnKeys, const QHash<QString, int>& nameCount)
{
    const int columns = int(fields.size());
    for (int i = 0; i < columns; ++i) {
        auto& f = fields[size_t(i)];
        QString& key = nameKeys[size_t(i)];
        if (nameCount.value(key) > 1 && !f.table.isEmpty()) {
            f.name = f.table + QLatin1Char('.') + f.name;
            key = f.name.toLower();
        }
        if (!byName.contains(key))
            byName.insert(key, i);
    }
    for (int i = 0; i < columns; ++i) {
        const QString& plain = columnKeys[size_t(i)];
        if (!plain.isEmpty() && !byName.contains(plain))
            byName.insert(plain, i);
    }
}

// The fields of a statement's columns (its last column left out when it is the row
// identity); with baseInfo, whether every column is one of that table's.
std::shared_ptr<const FieldsDescription> describeFields(Connection& c, sqlite3_stmt* st, bool hasRowid,
                                                        const QList<sql::ColumnKind>& kinds, const QString& base,
                                                        const TableInfo* baseInfo)
{
    auto d = std::make_shared<FieldsDescription>();
    d->kinds = kinds;
    if (baseInfo)
        d->base = base;
    const int columns = sqlite3_column_count(st) - (hasRowid ? 1 : 0);
    // Lower-case names, each made once: field names and the names of their columns.
    std::vector<QString> nameKeys, columnKeys;
    nameKeys.reserve(size_t(columns));
    columnKeys.reserve(size_t(columns));
    d->fields.reserve(size_t(columns));
    QHash<QString, int> nameCount;
    QString lastTable; // the columns of one table usually come together: one lookup for them
    const TableInfo* lastInfo = nullptr;
    for (int i = 0; i < columns; ++i) {
        const int col = i;
        FieldInfo f;
        f.name = QString::fromUtf8(sqlite3_column_name(st, col));
        nameKeys.push_back(f.name.toLower());
        const char* table = sqlite3_column_table_name(st, col);
        const char* origin = sqlite3_column_origin_name(st, col);
        if (table && origin) {
            f.table = QString::fromUtf8(table);
            f.column = QString::fromUtf8(origin);
            columnKeys.push_back(f.column == f.name ? nameKeys.back() : f.column.toLower());
            if (lastTable.isNull() || f.table != lastTable) {
                lastTable = f.table;
                lastInfo = c.table(f.table);
            }
            const TableInfo* t = lastInfo;
            const int index = t ? t->byName.value(columnKeys.back(), -1) : -1;
            const ColumnInfo* info = index >= 0 ? &t->columns[size_t(index)] : nullptr;
            f.type = info ? info->type : typeFromDeclaration(QString::fromUtf8(sqlite3_column_decltype(st, col)));
            if (baseInfo && f.table.compare(base, Qt::CaseInsensitive) == 0 && info)
                f.baseColumn = index;
            else if (baseInfo)
                d->oneTable = false; // a column of another table: the rows are not one table's
        } else {
            columnKeys.emplace_back();
            if (const char* decl = sqlite3_column_decltype(st, col))
                f.type = typeFromDeclaration(QString::fromUtf8(decl));
        }
        if (!f.type.type && kinds.size() == columns)
            f.type.type = typeOfExpression(kinds[i]);
        f.binary = f.type.type == FieldType::LongBinary || f.type.type == FieldType::Binary;
        f.kind = cellKind(f.type.type);
        d->anyBinary = d->anyBinary || f.binary;
        nameCount[nameKeys.back()] += 1;
        d->fields.push_back(std::move(f));
    }
    nameFields(d->fields, d->byName, nameKeys, columnKeys, nameCount);
    return d;
}

// A recordset on the server: the statement's rows come in one result, read into the
// store as the cursor moves; the row identity (ctid) rides along as a last column.
void openServed(Connection& c, RecordsetState& s, const QString& sql, const QString& base, bool candidate,
                const StatementShape& shape, const QList<sql::ColumnKind>& kinds, const QStringList& names)
{
    PgResult r;
    if (candidate && !s.refusal && shape.selectListEnd >= 0 && !shape.grouped) {
        try {
            r = pgExec(c, (sql.left(shape.selectListEnd) + QStringLiteral(", ctid ") + sql.mid(shape.selectListEnd)).toUtf8(), {},
                       Phase::Read, true);
            s.hasRowid = true;
        } catch (const RuntimeError&) {
            candidate = false;
        }
    } else {
        candidate = false;
    }
    if (!s.hasRowid)
        r = pgExec(c, sql.toUtf8(), {}, Phase::Read);
    const int columns = r.columns() - (s.hasRowid ? 1 : 0);
    const TableInfo* baseInfo = candidate && !s.refusal ? c.table(base) : nullptr;
    QHash<QString, int> nameCount;
    std::vector<QString> nameKeys, columnKeys;
    for (int i = 0; i < columns; ++i) {
        FieldInfo f;
        const unsigned oid = pq().PQftable(r.get(), i);
        const int attnum = pq().PQftablecol(r.get(), i);
        const TableInfo* t = nullptr;
        if (oid != 0 && attnum > 0) {
            const QString tableName = c.tableByOid.value(oid);
            t = tableName.isEmpty() ? nullptr : c.table(tableName);
        }
        const ColumnInfo* info = t && attnum <= int(t->columns.size()) ? &t->columns[size_t(attnum - 1)] : nullptr;
        if (names.size() == columns && !names[i].isEmpty())
            f.name = names[i];
        else if (info && info->name.compare(QString::fromUtf8(pq().PQfname(r.get(), i)), Qt::CaseInsensitive) == 0)
            f.name = info->name;
        else
            f.name = QString::fromUtf8(pq().PQfname(r.get(), i));
        nameKeys.push_back(f.name.toLower());
        if (info) {
            f.table = t->name;
            f.column = info->name;
            f.type = info->type;
            columnKeys.push_back(f.column.toLower());
            if (baseInfo && t == baseInfo)
                f.baseColumn = attnum - 1;
            else if (baseInfo)
                candidate = false;
        } else {
            columnKeys.emplace_back();
            if (kinds.size() == columns)
                f.type.type = typeOfExpression(kinds[i]);
        }
        f.binary = f.type.type == FieldType::LongBinary || f.type.type == FieldType::Binary || pq().PQftype(r.get(), i) == 17;
        f.kind = cellKind(f.type.type);
        s.anyBinary = s.anyBinary || f.binary;
        nameCount[nameKeys.back()] += 1;
        s.fields.push_back(std::move(f));
    }
    nameFields(s.fields, s.byName, nameKeys, columnKeys, nameCount);
    if (!s.refusal && !candidate)
        s.refusal = errnum::NotUpdatable;
    if (s.refusal == 0)
        s.baseTable = base;
    s.cells.setWidth(s.fields.size());
    s.releasedTypes.assign(s.fields.size(), std::nullopt);
    s.served = std::move(r);
    s.servedNext = 0;
    if (s.options & option::AppendOnly) {
        s.stopReading();
    } else {
        c.readers.push_back(&s);
        s.moveTo(s.nextLive(0));
        if (s.state != Position::Row)
            s.highWater = -1;
    }
}

} // namespace detail

RecordsetPtr Database::openRecordset(const QString& source, std::optional<RecordsetType> requested, int options)
{
    using namespace detail;
    auto& c = *c_;
    c.requireOpen();
    if (requested) {
        switch (*requested) {
        case RecordsetType::Table:
        case RecordsetType::Dynaset:
        case RecordsetType::Snapshot:
        case RecordsetType::ForwardOnly:
            break;
        case RecordsetType::Dynamic:
            raise(errnum::InvalidOperation);
        default:
            raise(errnum::InvalidArgument);
        }
    }

    // Joined first, so that the schema is checked inside the transaction: once there.
    c.joinTransaction();
    const TableInfo* named = isSingleName(source) ? c.table(source) : nullptr;
    if (!named && isSingleName(source) && !source.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
        raise(errnum::TableNotFound, source.trimmed());
    const RecordsetType type = requested.value_or(named ? RecordsetType::Table : RecordsetType::Dynaset);
    if (type == RecordsetType::Table && (!named || named->isView))
        raise(errnum::InvalidOperation);

    auto rs = RecordsetPtr(new Recordset);
    RecordsetState& s = *rs->d_;
    s.c = c_;
    s.name = source;
    s.type = type;
    s.options = options;

    QString sql;
    QString base;
    QList<sql::ColumnKind> kinds; // what the statement says of each column, when it says
    QStringList names;            // the names the statement gives its columns, when it says
    bool candidate = false;
    if (named) {
        sql = QStringLiteral("SELECT * FROM ") + (c.onServer() ? sql::serverIdentifier(named->name) : quoteIdentifier(named->name));
        base = named->name;
        candidate = !named->isView;
    } else {
        const sql::Translation& t = *c.translate(source);
        if (t.kind != sql::Translation::Select)
            raise(errnum::InvalidOperation);
        sql = t.sql;
        kinds = t.columns;
        names = t.names;
        if (t.tables.size() == 1) {
            const TableInfo* only = c.table(t.tables.front());
            if (only && !only->isView) {
                base = only->name;
                candidate = true;
            }
        }
    }

    if (type == RecordsetType::Snapshot || type == RecordsetType::ForwardOnly || (options & option::ReadOnly)
        || !c.updatable)
        s.refusal = errnum::ReadOnly;

    // Only a recordset that may change its rows asks what the statement is made of.
    const StatementShape shape = s.refusal ? StatementShape{} : shapeOf(sql);
    // Whether the rows are one table's only matters to a recordset that may change them.
    if (candidate && !named && (shape.grouped || shape.selectListEnd < 0 || (!s.refusal && !c.onServer() && aggregates(c, sql))))
        candidate = false;

    if (c.onServer()) {
        openServed(c, s, sql, base, candidate, shape, kinds, names);
        c.trackRecordset(rs);
        return rs;
    }

    Statement st;
    QString stSql;
    qint64 stVersion = -1;
    std::shared_ptr<const FieldsDescription> described;
    if (candidate && !s.refusal) {
        // The row identity rides along as a last column (so that ORDER BY 2 keeps its
        // meaning) and lets changes find their row.
        const QString withRowid = sql.left(shape.selectListEnd) + QStringLiteral(", _rowid_ ") + sql.mid(shape.selectListEnd);
        try {
            st = c.takeRead(withRowid, stVersion, described);
            stSql = withRowid;
            s.hasRowid = true;
        } catch (const RuntimeError&) {
            candidate = false;
        }
    }
    if (!st) {
        st = c.takeRead(sql, stVersion, described);
        stSql = sql;
    }

    const TableInfo* baseInfo = candidate && !s.refusal ? c.table(base) : nullptr;
    const QString describedBase = baseInfo ? base : QString();
    // A statement kept prepared under this schema keeps the fields its columns made.
    if (!described || !described->madeFrom(kinds, describedBase))
        described = describeFields(c, st.get(), s.hasRowid, kinds, base, baseInfo);
    s.fields = described->fields;
    s.byName = described->byName;
    s.anyBinary = described->anyBinary;
    if (baseInfo && !described->oneTable)
        candidate = false;
    if (!s.refusal && !candidate) {
        s.refusal = errnum::NotUpdatable;
        if (s.hasRowid) {
            // the same fields without the row identity: the plain statement is given them
            s.hasRowid = false;
            c.keepRead(stSql, std::move(st), stVersion, described);
            std::shared_ptr<const FieldsDescription> unused;
            st = c.takeRead(sql, stVersion, unused);
            stSql = sql;
        }
    }
    if (s.refusal == 0)
        s.baseTable = base;

    s.cells.setWidth(s.fields.size());
    s.releasedTypes.assign(s.fields.size(), std::nullopt);
    s.stmt = std::move(st);
    s.stmtSql = stSql;
    s.stmtVersion = stVersion;
    s.stmtFields = std::move(described);
    if (options & option::AppendOnly) {
        s.stopReading();
    } else {
        c.readers.push_back(&s);
        s.moveTo(s.nextLive(0));
        if (s.state != Position::Row)
            s.highWater = -1;
    }
    c.trackRecordset(rs);
    return rs;
}

// ---------------------------------------------------------------- Recordset

Recordset::Recordset() : d_(std::make_unique<detail::RecordsetState>()) {}

Recordset::~Recordset() = default;

QString Recordset::name() const
{
    return d_->name;
}

RecordsetType Recordset::type() const
{
    return d_->type;
}

bool Recordset::updatable() const
{
    return d_->open && d_->refusal == 0;
}

bool Recordset::isOpen() const
{
    return d_->open && d_->c->isOpen();
}

bool Recordset::lockEdits() const
{
    return d_->lockEdits;
}

void Recordset::setLockEdits(bool on)
{
    d_->requireOpen();
    d_->lockEdits = on;
}

EditMode Recordset::editMode() const
{
    return d_->mode;
}

bool Recordset::bof() const
{
    d_->requireOpen();
    return d_->state == detail::Position::Bof || (d_->live == 0 && d_->state != detail::Position::Row);
}

bool Recordset::eof() const
{
    d_->requireOpen();
    return d_->state == detail::Position::Eof || (d_->live == 0 && d_->state != detail::Position::Row);
}

long long Recordset::recordCount() const
{
    auto& s = *d_;
    s.requireOpen();
    if (s.type == RecordsetType::Table) {
        s.finishReading();
        return s.live;
    }
    long long n = 0;
    for (size_t i = 0; i < s.rowCount(); ++i) {
        const auto& r = s.marks[i];
        if (!r.deleted && (static_cast<long long>(i) <= s.highWater || r.added))
            ++n;
    }
    return n;
}

int Recordset::fieldCount() const
{
    d_->requireOpen();
    return int(d_->fields.size());
}

Field Recordset::fields(int index)
{
    d_->requireOpen();
    if (index < 0 || index >= int(d_->fields.size()))
        raise(errnum::ItemNotFound);
    return Field(this, index);
}

Field Recordset::fields(const QString& name)
{
    d_->requireOpen();
    const QString key = name.trimmed().toLower();
    const auto it = d_->byName.constFind(key);
    if (it != d_->byName.constEnd())
        return Field(this, *it);
    // "table.column" also finds a column whose name is not repeated.
    const int dot = key.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
        for (size_t i = 0; i < d_->fields.size(); ++i) {
            const auto& f = d_->fields[i];
            if (f.table.toLower() == key.left(dot) && f.column.toLower() == key.mid(dot + 1))
                return Field(this, int(i));
        }
    }
    raise(errnum::ItemNotFound);
}

void Recordset::moveFirst()
{
    auto& s = *d_;
    s.requireOpen();
    if (s.forwardOnly())
        raise(errnum::NotSupported);
    s.dropChange();
    const long long i = s.nextLive(0);
    if (i < 0)
        raise(errnum::NoCurrentRecord);
    s.moveTo(i);
}

void Recordset::moveLast()
{
    auto& s = *d_;
    s.requireOpen();
    s.dropChange();
    s.finishReading();
    const long long i = s.previousLive(static_cast<long long>(s.rowCount()) - 1);
    if (i < 0) {
        // The last row was handed over and released: moving back to it is refused.
        const auto released = s.marks.begin() + ptrdiff_t(s.cells.released());
        if (std::any_of(s.marks.begin(), released, [](const detail::RowMark& m) { return !m.deleted; }))
            raise(errnum::NotSupported);
        raise(errnum::NoCurrentRecord);
    }
    s.moveTo(i);
    s.highWater = static_cast<long long>(s.rowCount()) - 1;
}

void Recordset::moveNext()
{
    auto& s = *d_;
    s.requireOpen();
    if (s.state == detail::Position::Eof)
        raise(errnum::NoCurrentRecord);
    s.dropChange();
    s.moveTo(s.nextLive(s.state == detail::Position::Bof ? 0 : s.pos + 1));
}

void Recordset::movePrevious()
{
    auto& s = *d_;
    s.requireOpen();
    if (s.forwardOnly())
        raise(errnum::NotSupported);
    if (s.state == detail::Position::Bof || (s.live == 0 && s.state != detail::Position::Row))
        raise(errnum::NoCurrentRecord);
    s.dropChange();
    const long long from = s.state == detail::Position::Eof ? static_cast<long long>(s.rowCount()) - 1 : s.pos - 1;
    const long long i = s.previousLive(from);
    if (i < 0)
        s.state = detail::Position::Bof;
    else
        s.moveTo(i);
}

Variant Recordset::getRows(int rows)
{
    auto& s = *d_;
    s.requireOpen();
    if (rows < 1)
        raise(errnum::InvalidArgument);
    if (s.state != detail::Position::Row)
        raise(errnum::NoCurrentRecord);
    s.dropChange();
    // First the rows to hand over (reading as far as needed), then their values in one block.
    long long count = 0;
    long long last = -1;
    for (long long i = s.pos; count < rows; ++i) {
        i = s.nextLive(i);
        if (i < 0)
            break;
        last = i;
        ++count;
    }
    if (count == 0)
        raise(errnum::NoCurrentRecord);
    const size_t nf = s.fields.size();
    if (s.releasing)
        s.settleTypes(size_t(last) + 1);
    std::vector<Variant> cells = Variant::reserveItems(size_t(count) * nf);
    for (long long r = s.pos; r <= last; ++r) {
        if (s.marks[size_t(r)].deleted)
            continue;
        const detail::RowView row = s.storedView(size_t(r));
        if (!s.anyBinary) {
            // Rows about to be released give their values up rather than share them.
            if (s.releasing)
                cells.insert(cells.end(), std::make_move_iterator(s.cells.row(size_t(r))),
                             std::make_move_iterator(s.cells.row(size_t(r)) + nf));
            else
                cells.insert(cells.end(), row.values, row.values + nf);
            continue;
        }
        for (size_t f = 0; f < nf; ++f) {
            const bool bytes = s.fields[f].binary && !row.values[f].isNull();
            cells.push_back(bytes ? detail::byteArrayVariant(row.bytes[f]) : row.values[f]);
        }
    }
    Variant out = Variant::matrix(int(nf), int(count), std::move(cells));
    s.highWater = std::max(s.highWater, last);
    s.moveTo(s.nextLive(last + 1));
    if (s.releasing)
        s.release(size_t(last) + 1);
    return out;
}

void Recordset::releaseRowsHandedOver()
{
    auto& s = *d_;
    s.requireOpen();
    s.releasing = true;
}

void Recordset::addNew()
{
    auto& s = *d_;
    s.requireOpen();
    s.requireUpdatable();
    s.dropChange();
    const size_t n = s.fields.size();
    s.edit.values.assign(n, Variant::null());
    if (s.anyBinary)
        s.edit.bytes.assign(n, QByteArray());
    s.dirty.assign(n, false);
    s.mode = EditMode::Add;
}

void Recordset::edit()
{
    auto& s = *d_;
    s.requireOpen();
    s.requireUpdatable();
    s.dropChange();
    const size_t index = s.currentRow();
    // Edit starts from the stored row as it is now, as the engine refreshes its buffer.
    const std::optional<detail::Row> fresh = s.reread(s.marks[index].rowid);
    if (!fresh)
        raise(errnum::RecordDeleted);
    s.takeStored(index, *fresh);
    s.original = s.storedRow(index);
    s.edit = s.original;
    s.dirty.assign(s.fields.size(), false);
    s.mode = EditMode::InProgress;
}

void Recordset::update()
{
    auto& s = *d_;
    s.requireOpen();
    if (s.mode == EditMode::None)
        raise(errnum::UpdateWithoutEdit);
    if (s.mode == EditMode::Add)
        s.insertPending();
    else
        s.updatePending();
    s.dropChange();
}

void Recordset::cancelUpdate()
{
    auto& s = *d_;
    s.requireOpen();
    if (s.mode == EditMode::None)
        raise(errnum::UpdateWithoutEdit);
    s.dropChange();
}

void Recordset::deleteRecord()
{
    auto& s = *d_;
    s.requireOpen();
    s.requireUpdatable();
    s.dropChange();
    const size_t index = s.currentRow();
    const sqlite3_int64 rowid = s.marks[index].rowid;
    if (s.c->onServer()) {
        s.c->writeAtomically([&] {
            const detail::PgResult r = detail::pgExec(
                *s.c, QStringLiteral("DELETE FROM %1 WHERE ctid=$1::tid").arg(sql::serverIdentifier(s.baseTable)).toUtf8(),
                {detail::PgParam{detail::pgTid(rowid)}}, detail::Phase::RecordWrite);
            if (QByteArray(pq().PQcmdTuples(r.get())).toLongLong() == 0)
                raise(errnum::RecordDeleted);
        });
        s.marks[index].deleted = true;
        --s.live;
        return;
    }
    s.c->writeAtomically([&] {
        const detail::RecordsetState::Use st{
            s.cached(QStringLiteral("DELETE FROM %1 WHERE _rowid_=?").arg(detail::quoteIdentifier(s.baseTable)),
                     detail::Phase::RecordWrite)};
        sqlite3_bind_int64(st.st, 1, rowid);
        s.step(st.st);
        if (sqlite3_changes(s.c->db) == 0)
            raise(errnum::RecordDeleted);
    });
    s.marks[index].deleted = true;
    --s.live;
}

void Recordset::close()
{
    auto& s = *d_;
    if (!s.open)
        return;
    s.dropChange();
    s.stopReading();
    s.prepared.clear();
    s.rereadSql.clear();
    s.insertSql.clear();
    s.cells.clear();
    s.blobs.clear();
    detail::MarkReserve::giveBack(s.marks);
    s.live = 0;
    s.open = false;
}

// ---------------------------------------------------------------- Field

QString Field::name() const
{
    rs_->d_->requireOpen();
    return rs_->d_->fields[size_t(index_)].name;
}

FieldType Field::type() const
{
    const auto& s = *rs_->d_;
    s.requireOpen();
    const auto& f = s.fields[size_t(index_)];
    if (f.type.type)
        return *f.type.type;
    // An expression: typed by its first value that is not Null.
    if (const auto released = s.releasedTypes[size_t(index_)])
        return *released;
    for (size_t r = s.cells.released(); r < s.rowCount(); ++r) {
        if (const auto t = detail::typeOfValue(s.cells.row(r)[index_]))
            return *t;
    }
    return FieldType::Text;
}

int Field::size() const
{
    rs_->d_->requireOpen();
    return rs_->d_->fields[size_t(index_)].type.size;
}

QString Field::sourceTable() const
{
    rs_->d_->requireOpen();
    return rs_->d_->fields[size_t(index_)].table;
}

QString Field::sourceField() const
{
    rs_->d_->requireOpen();
    return rs_->d_->fields[size_t(index_)].column;
}

Variant Field::value() const
{
    auto& s = *rs_->d_;
    const detail::RowView row = s.readable();
    const Variant& v = row.values[size_t(index_)];
    if (s.fields[size_t(index_)].binary && !v.isNull())
        return detail::byteArrayVariant(row.bytes[size_t(index_)]);
    return v;
}

void Field::setValue(const Variant& v)
{
    auto& s = *rs_->d_;
    s.requireOpen();
    if (s.mode == EditMode::None)
        raise(errnum::UpdateWithoutEdit);
    const auto& f = s.fields[size_t(index_)];
    if (f.baseColumn < 0)
        raise(errnum::FieldNotUpdatable, f.name);
    if (f.binary) {
        if (v.isNull() || v.isEmpty()) {
            s.edit.values[size_t(index_)] = Variant::null();
            s.edit.bytes[size_t(index_)].clear();
        } else {
            const auto bytes = detail::bytesOfVariant(v);
            if (!bytes)
                raise(errnum::ConversionError);
            s.edit.values[size_t(index_)] = Variant();
            s.edit.bytes[size_t(index_)] = *bytes;
        }
    } else {
        s.edit.values[size_t(index_)] = detail::coerce(v, f.type);
    }
    s.dirty[size_t(index_)] = true;
}

long long Field::fieldSize() const
{
    return bytes().size();
}

QByteArray Field::getChunk(long long offset, long long count) const
{
    if (offset < 0 || count < 0)
        raise(errnum::InvalidArgument);
    return bytes().mid(qsizetype(offset), qsizetype(count));
}

QByteArray Field::bytes() const
{
    auto& s = *rs_->d_;
    const detail::RowView row = s.readable();
    const Variant& v = row.values[size_t(index_)];
    if (v.isNull())
        return {};
    if (s.fields[size_t(index_)].binary)
        return row.bytes[size_t(index_)];
    return v.text().toUtf8();
}

void Field::setBytes(const QByteArray& data)
{
    auto& s = *rs_->d_;
    s.requireOpen();
    if (!s.fields[size_t(index_)].binary) {
        setValue(QString::fromUtf8(data));
        return;
    }
    if (s.mode == EditMode::None)
        raise(errnum::UpdateWithoutEdit);
    if (s.fields[size_t(index_)].baseColumn < 0)
        raise(errnum::FieldNotUpdatable, s.fields[size_t(index_)].name);
    s.edit.values[size_t(index_)] = Variant();
    s.edit.bytes[size_t(index_)] = data;
    s.dirty[size_t(index_)] = true;
}

void Field::appendChunk(const QByteArray& data)
{
    auto& s = *rs_->d_;
    s.requireOpen();
    if (s.mode == EditMode::None)
        raise(errnum::UpdateWithoutEdit);
    setBytes(bytes() + data);
}

} // namespace velmo::jet
