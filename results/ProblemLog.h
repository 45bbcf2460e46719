#pragma once
// What went wrong with the results folder, for the operator: each message
// kept for the closing box and appended, with the local time, to kolt.log
// beside the results. Messages the folder cannot take yet (it is the
// folder that fails) are appended with the next one that it takes.
// Callable from any thread.

#include <mutex>
#include <string>
#include <vector>

namespace kolt {

class ProblemLog {
public:
    static constexpr char kFileName[] = "kolt.log";

    explicit ProblemLog(const std::string& folder);

    // stamp: the local time the message is logged with.
    void Add(const std::string& stamp, const std::string& message);
    // Every message so far, with its stamp, in order.
    std::vector<std::string> Entries() const;
    const std::string& Path() const { return path_; }

private:
    void WritePending();

    std::string path_;
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
    std::size_t written_ = 0;
};

}  // namespace kolt
