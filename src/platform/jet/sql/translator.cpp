#include "translator.h"

#include "platform/variant/variant.h"

#include <sqlite3.h>

#include <mutex>
#include <unordered_map>

namespace velmo::jet::sql {

struct Translator::Impl {
    ColumnKindLookup lookup;
    std::mutex mutex;
    std::unordered_map<QString, Translation> cache;
};

Translator::Translator(ColumnKindLookup lookup) : d_(std::make_unique<Impl>())
{
    d_->lookup = std::move(lookup);
}

Translator::~Translator() = default;

const Translation& Translator::translate(const QString& statement)
{
    std::lock_guard lock(d_->mutex);
    auto it = d_->cache.find(statement);
    if (it != d_->cache.end())
        return it->second;
    Translation t;
    t.sql = statement;
    const QString head = statement.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    if (head == QLatin1String("SELECT"))
        t.kind = Translation::Select;
    else if (head == QLatin1String("INSERT"))
        t.kind = Translation::Insert;
    else if (head == QLatin1String("UPDATE"))
        t.kind = Translation::Update;
    else if (head == QLatin1String("DELETE"))
        t.kind = Translation::Delete;
    return d_->cache.emplace(statement, std::move(t)).first->second;
}

void registerFunctions(sqlite3*)
{
}

} // namespace velmo::jet::sql
