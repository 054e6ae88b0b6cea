#pragma once
// Buffers of large vectors let go, kept for the next vectors of their kind: a server reads
// and hands over tens of thousands of values at each request, and a buffer given back to
// the system at each request is faulted in again, page by page, at the next one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace velmo {

// A few buffers, a bounded size in all; the largest are kept when there are more. A buffer
// is handed out empty: the values of whoever let it go are destroyed when it is given.
template <class T>
class BufferReserve {
public:
    // Buffers of fewer than `smallest` elements are not kept (the allocator's own bins
    // serve them well); at most `buffers` of them and `bytes` in all.
    BufferReserve(size_t smallest, size_t buffers, size_t bytes) : smallest_(smallest), buffers_(buffers), bytes_(bytes)
    {
        kept_.reserve(buffers);
    }
    BufferReserve(const BufferReserve&) = delete;
    BufferReserve& operator=(const BufferReserve&) = delete;

    // An empty vector with room for n elements: the smallest kept buffer that holds them
    // and no more than `widest`, else a new one of n.
    std::vector<T> take(size_t n, size_t widest = SIZE_MAX)
    {
        std::vector<T> out;
        if (n >= smallest_) {
            std::lock_guard lock(m_);
            auto best = kept_.end();
            for (auto it = kept_.begin(); it != kept_.end(); ++it)
                if (it->capacity() >= n && it->capacity() <= widest
                    && (best == kept_.end() || it->capacity() < best->capacity()))
                    best = it;
            if (best != kept_.end()) {
                out = std::move(*best);
                kept_.erase(best);
                return out;
            }
        }
        out.reserve(n);
        return out;
    }

    // Keeps the buffer of `items` (its values destroyed) when it is worth keeping and there
    // is room; `items` is left without it then.
    void give(std::vector<T>& items) noexcept
    {
        if (items.capacity() < smallest_ || items.capacity() * sizeof(T) > bytes_)
            return;
        items.clear(); // the elements go here, outside the lock: they may give buffers themselves
        std::vector<T> dropped;
        std::lock_guard lock(m_);
        size_t bytes = items.capacity() * sizeof(T);
        for (const auto& k : kept_)
            bytes += k.capacity() * sizeof(T);
        while (!kept_.empty() && (kept_.size() >= buffers_ || bytes > bytes_)) {
            auto smallest = std::min_element(kept_.begin(), kept_.end(),
                                             [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
            if (smallest->capacity() > items.capacity())
                return; // this one is the smallest: it goes
            bytes -= smallest->capacity() * sizeof(T);
            dropped = std::move(*smallest); // freed once the lock is let go
            kept_.erase(smallest);
        }
        kept_.push_back(std::move(items));
        items = std::vector<T>();
    }

private:
    const size_t smallest_;
    const size_t buffers_;
    const size_t bytes_;
    std::mutex m_;
    std::vector<std::vector<T>> kept_;
};

} // namespace velmo
