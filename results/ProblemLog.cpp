#include "ProblemLog.h"

#include "AppendFile.h"
#include "PlatformFiles.h"

namespace kolt {

ProblemLog::ProblemLog(const std::string& folder) : path_(PlatformFiles::Join(folder, kFileName)) {}

void ProblemLog::Add(const std::string& stamp, const std::string& message) {
    std::lock_guard lock(mutex_);
    entries_.push_back(stamp + " " + message);
    WritePending();
}

std::vector<std::string> ProblemLog::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

void ProblemLog::WritePending() {
    std::string text;
    for (std::size_t i = written_; i < entries_.size(); ++i) text += entries_[i] + "\n";
    AppendFile file;
    bool exists = false;
    IoResult opened = file.CreateNew(path_, &exists);
    if (!opened.ok() && exists) opened = file.OpenExisting(path_);
    if (opened.ok() && file.Append(text).ok() && file.Sync().ok()) written_ = entries_.size();
}

}  // namespace kolt
