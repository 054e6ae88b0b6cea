/*
 * Turns a statement's text into a Translation by parsing it and printing the tree, and remembers
 * the result. A request first looks in a cache under its mutex; on a miss it translates without
 * the lock and then stores. A parser error becomes a RuntimeError with an Italian headline. Each
 * Translator has a cache and schema of its own, while shared() uses one cache for the process,
 * told apart by the caller's schema key.
 */
#include "translator.h"

#include "printer.h"
#include "syntax.h"

#include "platform/variant/variant.h"

#include <QHash>

#include <mutex>
#include <unordered_map>

namespace velmo::jet::sql::translating {

// What the engine says first for each of its syntax-error numbers.
QString headline(int number)
{
    // Expression has no case of its own: it takes the default, as would a number not listed.
    switch (number) {
    case syntaxerr::UndefinedFunction: return QStringLiteral("Funzione non definita nell'espressione");
    case syntaxerr::InvalidStatement: return QStringLiteral("Istruzione SQL non valida");
    case syntaxerr::FromClause: return QStringLiteral("Errore di sintassi nella clausola FROM");
    case syntaxerr::InsertInto: return QStringLiteral("Errore di sintassi nell'istruzione INSERT INTO");
    case syntaxerr::Join: return QStringLiteral("Errore di sintassi nell'operazione JOIN");
    case syntaxerr::OrderBy: return QStringLiteral("Errore di sintassi nella clausola ORDER BY");
    case syntaxerr::TrailingText: return QStringLiteral("Caratteri trovati dopo la fine dell'istruzione SQL");
    case syntaxerr::Update: return QStringLiteral("Errore di sintassi nell'istruzione UPDATE");
    case syntaxerr::Delete: return QStringLiteral("Errore di sintassi nell'istruzione DELETE");
    case syntaxerr::UnstorableText: return QStringLiteral("Testo non ammesso");
    default: return QStringLiteral("Errore di sintassi nell'espressione");
    }
}

} // namespace velmo::jet::sql::translating

namespace velmo::jet::sql::translating {

// The same text can print differently under another schema or dialect, so all three parts must
// match. The text is compared as written: one more blank makes another entry.
struct Key {
    quint64 schema;
    Dialect dialect;
    QString statement;
    bool operator==(const Key& o) const
    {
        return schema == o.schema && dialect == o.dialect && statement == o.statement;
    }
};

struct KeyHash {
    size_t operator()(const Key& k) const noexcept
    {
        // Schema and dialect only seed the hash; operator== settles collisions.
        return size_t(qHash(k.statement, size_t(k.schema) ^ size_t(k.dialect)));
    }
};

// Statements carry their values, so the set of texts grows without end: when the current
// generation is full it becomes the previous one, and the older one goes.
class Cache {
public:
    using Value = std::shared_ptr<const Translation>;

    Cache() { current_.reserve(size_t(Translator::cacheSize)); }

    // Called with the mutex held.
    Value find(const Key& key)
    {
        if (const auto it = current_.find(key); it != current_.end())
            return it->second;
        if (auto it = previous_.find(key); it != previous_.end()) {
            // The value is taken out and erased before store runs, because store may replace
            // previous_ and leave the iterator dangling. Moving it to the current generation lets
            // statements in use survive the next turnover.
            Value v = std::move(it->second);
            previous_.erase(it);
            return store(key, std::move(v));
        }
        return {};
    }

    Value store(const Key& key, Value v)
    {
        // The 2049th entry starts a new generation, so at most 4096 are held.
        if (current_.size() >= size_t(Translator::cacheSize)) {
            previous_ = std::move(current_);
            current_ = Map();
            current_.reserve(size_t(Translator::cacheSize));
        }
        // emplace keeps an entry already there: if two threads translated the same statement, both
        // get the first one stored.
        return current_.emplace(key, std::move(v)).first->second;
    }

    std::mutex mutex;

private:
    using Map = std::unordered_map<Key, Value, KeyHash>;
    Map current_;
    Map previous_;
};

Cache::Value translate(Cache& cache, const Key& key, const Schema& schema)
{
    {
        std::lock_guard lock(cache.mutex);
        if (auto hit = cache.find(key))
            return hit;
    }
    // Translating runs outside the lock: it asks the connection about its schema.
    try {
        const Statement parsed = parseStatement(key.statement);
        auto t = std::make_shared<const Translation>(printStatement(parsed, schema, key.dialect));
        std::lock_guard lock(cache.mutex);
        // What the cache holds is returned, not t, since Translator::translate hands out a
        // reference that relies on the cache's copy. Failures are not stored, so a bad statement
        // is parsed anew each time.
        return cache.store(key, std::move(t));
    } catch (const SyntaxError& e) {
        // The statement holds what cannot be shown: the reason is enough.
        if (e.number == syntaxerr::UnstorableText)
            throw RuntimeError(e.number, headline(e.number) + QStringLiteral(": ") + e.message, QStringLiteral("jet.sql"));
        // Positions count from 0 and are shown from 1. The statement is appended after arg(), so a
        // %1 inside it stays untouched.
        throw RuntimeError(e.number,
            headline(e.number) + QStringLiteral(": ") + e.message
                + QStringLiteral(" (carattere %1) nell'istruzione: ").arg(e.pos + 1) + key.statement,
            QStringLiteral("jet.sql"));
    }
}

} // namespace velmo::jet::sql::translating

namespace velmo::jet::sql {

struct Translator::Impl {
    Schema schema;
    Dialect dialect = Dialect::Jet;
    translating::Cache cache;
};

Translator::Translator(ColumnKindLookup lookup, Dialect dialect) : d_(std::make_unique<Impl>())
{
    d_->schema.columnKind = std::move(lookup);
    d_->dialect = dialect;
}

Translator::~Translator() = default;

// This cache serves a single schema, so the key's schema part can stay 0.
const Translation& Translator::translate(const QString& statement)
{
    // The entry stays in the cache for at least cacheSize further statements.
    return *translating::translate(d_->cache, { 0, d_->dialect, statement }, d_->schema);
}

std::shared_ptr<const Translation> Translator::shared(const QString& statement, quint64 schemaKey, Dialect dialect,
                                                      const Schema& schema)
{
    static translating::Cache cache;
    // The schema is asked only on a miss, so schemaKey must differ wherever its answers or its
    // postgres flag would. The shared pointer keeps the translation alive after the cache drops
    // it.
    return translating::translate(cache, { schemaKey, dialect, statement }, schema);
}

quint64 Translator::schemaKey(const QByteArray& definition)
{
    // FNV-1a, 64 bits: a digest, not a secret.
    quint64 h = 1469598103934665603ULL;
    for (const char c : definition) {
        // The cast to uchar prevents sign extension, which would make bytes above 127 flip the
        // upper bits too. The product wraps modulo 2^64, as unsigned arithmetic does.
        h ^= quint64(uchar(c));
        h *= 1099511628211ULL;
    }
    return h;
}

} // namespace velmo::jet::sql
