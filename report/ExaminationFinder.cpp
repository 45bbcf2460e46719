#include "ExaminationFinder.h"

#include <algorithm>
#include <deque>
#include <set>

#include "ExaminationReader.h"

namespace kolt::report {

namespace {

namespace fs = std::filesystem;

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The walk over the folder: every real folder first, in name order, then
// the folder links found on the way, each read once (a loop, or a second
// link to the same folder, is said and adds nothing).
class FolderWalk {
public:
    FolderWalk(const fs::path& root, std::vector<Problem>& problems) : root_(root), problems_(problems) {}

    void Run(std::vector<ExaminationFinder::Found>& found) {
        found_ = &found;
        Walk(root_);
        while (!links_.empty()) {
            fs::path link = links_.front();
            links_.pop_front();
            if (!Walk(link)) Say(link, "folder link to a folder read already (or to one above it): not read again");
        }
        for (const auto& [stem, shown] : rowFiles_)
            if (!sidecarStems_.count(stem))
                problems_.push_back(
                    Problem{shown, 0, Problem::Kind::File, "rows file without its sidecar (_beh.json), not read"});
    }

private:
    const fs::path& root_;
    std::vector<Problem>& problems_;
    std::vector<ExaminationFinder::Found>* found_ = nullptr;
    std::set<fs::path> visited_;  // canonical paths
    std::deque<fs::path> links_;
    std::set<std::string> sidecarStems_;
    std::vector<std::pair<std::string, std::string>> rowFiles_;  // stem, shown name

    std::string Shown(const fs::path& path) const {
        std::string shown = PathText(path.lexically_relative(root_));
        return shown.empty() || shown == "." ? PathText(path) : shown;
    }

    void Say(const fs::path& path, const std::string& message) {
        problems_.push_back(Problem{Shown(path), 0, Problem::Kind::File, message});
    }

    // False when the folder was read already.
    bool Walk(const fs::path& dir) {
        std::error_code ec;
        fs::path canonical = fs::canonical(dir, ec);
        if (ec) {
            Say(dir, "cannot be searched: " + ec.message());
            return true;
        }
        if (!visited_.insert(canonical).second) return false;
        std::vector<fs::directory_entry> entries;
        fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
        if (ec) {
            Say(dir, "cannot be searched: " + ec.message());
            return true;
        }
        for (; it != end; it.increment(ec)) {
            if (ec) {
                Say(dir, "search stopped early: " + ec.message());
                break;
            }
            entries.push_back(*it);
        }
        std::sort(entries.begin(), entries.end(),
                  [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
        for (const fs::directory_entry& entry : entries) Visit(entry);
        return true;
    }

    void Visit(const fs::directory_entry& entry) {
        std::error_code ec;
        bool link = entry.is_symlink(ec);
        if (entry.is_directory(ec)) {
            if (link)
                links_.push_back(entry.path());
            else
                Walk(entry.path());
            return;
        }
        if (link && !entry.exists(ec)) {
            std::string target = PathText(fs::read_symlink(entry.path(), ec));
            Say(entry.path(), "folder link to nothing (" + target + "): not read");
            return;
        }
        if (!entry.is_regular_file(ec)) return;
        std::string name = PathText(entry.path().filename());
        bool sidecar = EndsWith(name, "_beh.json"), rows = EndsWith(name, "_beh.tsv");
        if (!sidecar && !rows) return;
        std::string stem = PathText(entry.path().parent_path() / entry.path().stem());
        if (sidecar) {
            found_->push_back(ExaminationFinder::Found{entry.path(), Shown(entry.path())});
            sidecarStems_.insert(stem);
        } else {
            rowFiles_.emplace_back(stem, Shown(entry.path()));
        }
    }
};

}  // namespace

std::vector<ExaminationFinder::Found> ExaminationFinder::Find(const std::filesystem::path& folder,
                                                              std::vector<Problem>& problems) {
    std::vector<Found> found;
    FolderWalk(folder, problems).Run(found);
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.shownName < b.shownName; });
    return found;
}

}  // namespace kolt::report
