#include "translator.h"

#include "printer.h"
#include "syntax.h"

#include "platform/variant/variant.h"

#include <mutex>
#include <unordered_map>

namespace velmo::jet::sql::translating {

// What the engine says first for each of its syntax-error numbers.
QString headline(int number)
{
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
    default: return QStringLiteral("Errore di sintassi nell'espressione");
    }
}

} // namespace velmo::jet::sql::translating

namespace velmo::jet::sql {

struct Translator::Impl {
    using Map = std::unordered_map<QString, std::unique_ptr<const Translation>>;

    ColumnKindLookup lookup;
    std::mutex mutex;
    // Statements carry their values, so the set of texts grows without end: when the
    // current generation is full it becomes the previous one, and the older one goes.
    Map current;
    Map previous;

    const Translation& store(const QString& statement, std::unique_ptr<const Translation> t)
    {
        if (current.size() >= size_t(cacheSize)) {
            previous = std::move(current);
            current = Map();
        }
        return *current.emplace(statement, std::move(t)).first->second;
    }
};

Translator::Translator(ColumnKindLookup lookup) : d_(std::make_unique<Impl>())
{
    d_->lookup = std::move(lookup);
    d_->current.reserve(size_t(cacheSize));
}

Translator::~Translator() = default;

const Translation& Translator::translate(const QString& statement)
{
    std::lock_guard lock(d_->mutex);
    if (const auto it = d_->current.find(statement); it != d_->current.end())
        return *it->second;
    if (auto it = d_->previous.find(statement); it != d_->previous.end()) {
        auto t = std::move(it->second);
        d_->previous.erase(it);
        return d_->store(statement, std::move(t));
    }
    try {
        const Statement parsed = parseStatement(statement);
        auto t = std::make_unique<const Translation>(printStatement(parsed, d_->lookup));
        return d_->store(statement, std::move(t));
    } catch (const SyntaxError& e) {
        throw RuntimeError(e.number,
            translating::headline(e.number) + QStringLiteral(": ") + e.message
                + QStringLiteral(" (carattere %1) nell'istruzione: ").arg(e.pos + 1) + statement,
            QStringLiteral("jet.sql"));
    }
}

} // namespace velmo::jet::sql
