#pragma once
// The last few reports made, kept for a short while: the report page, its
// frame and a download right after ask for the same set within seconds, and
// a large set should be read from the store once, not three times.

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "ReportMaker.h"

namespace kolt::server::pages {

class ReportCache {
public:
    using Clock = std::chrono::steady_clock;

    explicit ReportCache(std::chrono::seconds keep) : keep_(keep) {}

    template <typename MakeFn>
    std::shared_ptr<const ReportFiles> Get(const std::string& key, MakeFn make) {
        {
            std::lock_guard lock(mutex_);
            Forget(Clock::now());
            if (auto it = entries_.find(key); it != entries_.end()) return it->second.files;
        }
        auto files = std::make_shared<const ReportFiles>(make());
        std::lock_guard lock(mutex_);
        if (entries_.size() >= kEntries) entries_.erase(entries_.begin());
        entries_[key] = Entry{Clock::now(), files};
        return files;
    }

private:
    static constexpr std::size_t kEntries = 4;
    struct Entry {
        Clock::time_point made;
        std::shared_ptr<const ReportFiles> files;
    };
    std::chrono::seconds keep_;
    std::mutex mutex_;
    std::map<std::string, Entry> entries_;

    void Forget(Clock::time_point now) {
        for (auto it = entries_.begin(); it != entries_.end();)
            it = now - it->second.made >= keep_ ? entries_.erase(it) : std::next(it);
    }
};

}  // namespace kolt::server::pages
