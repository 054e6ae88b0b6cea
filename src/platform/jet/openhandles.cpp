// The SQLite handles open in this process, by the name their database was opened with:
// for messages that must name the database, and for stopping every running statement
// from another thread.

#include "platform/jet/internal.h"

#include <sqlite3.h>

#include <mutex>
#include <unordered_map>

namespace velmo::jet {

namespace jethandles {

struct Handles {
    std::mutex mutex;
    std::unordered_map<sqlite3*, QString> names;
};

Handles& handles()
{
    static Handles h;
    return h;
}

} // namespace jethandles

namespace detail {

void trackOpen(sqlite3* db, const QString& name)
{
    auto& h = jethandles::handles();
    const std::lock_guard lock(h.mutex);
    h.names[db] = name;
}

void untrackOpen(sqlite3* db)
{
    auto& h = jethandles::handles();
    const std::lock_guard lock(h.mutex);
    h.names.erase(db);
}

QString openName(sqlite3* db)
{
    auto& h = jethandles::handles();
    const std::lock_guard lock(h.mutex);
    const auto it = h.names.find(db);
    return it == h.names.end() ? QString() : it->second;
}

std::atomic<unsigned>& interruptions()
{
    static std::atomic<unsigned> n{0};
    return n;
}

} // namespace detail

void interruptAll()
{
    detail::interruptions().fetch_add(1);
    auto& h = jethandles::handles();
    // Held while interrupting: a handle is untracked before it closes, so none closes
    // under sqlite3_interrupt.
    const std::lock_guard lock(h.mutex);
    for (const auto& [db, name] : h.names)
        sqlite3_interrupt(db);
    detail::pgInterruptAll();
}

} // namespace velmo::jet
