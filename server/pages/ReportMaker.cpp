#include "ReportMaker.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ReportRun.h"

namespace kolt::server::pages {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderPrefix = "kolt-server-report-";

fs::path TemporaryBase() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : base;
}

constexpr std::array<const char*, 5> kFiles{"report.html", "scores.tsv", "summary.tsv", "group.tsv", "problems.tsv"};

// A folder only this process's user can enter, removed with all it holds.
class PrivateFolder {
public:
    PrivateFolder() {
        std::string pattern = (TemporaryBase() / (std::string(kFolderPrefix) + "XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;  // mkdtemp makes it 0700
    }
    ~PrivateFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file.flush());
}

// The two files of one examination, as the workstation wrote them.
bool WriteJournal(const fs::path& folder, const StoredJournal& j) {
    // The stem came from a workstation: it must stay a plain name in the folder.
    if (j.stem.empty() || j.stem.find('/') != std::string::npos || j.stem.find('\0') != std::string::npos ||
        j.stem[0] == '.')
        return false;
    std::string table = j.header + "\n";
    for (const std::string& line : j.lines) table += line + "\n";
    return WriteText(folder / (j.stem + "_beh.tsv"), table) && WriteText(folder / (j.stem + "_beh.json"), j.sidecar);
}

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

bool ReportMaker::IsReportFile(const std::string& name) {
    for (const char* f : kFiles)
        if (name == f) return true;
    return false;
}

int ReportMaker::SweepLeftovers() {
    int removed = 0;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(TemporaryBase(), ec)) {
        struct stat info {};
        const std::string name = entry.path().filename().string();
        if (name.rfind(kFolderPrefix, 0) != 0 || ::lstat(entry.path().c_str(), &info) != 0) continue;
        if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || ::time(nullptr) - info.st_mtime < 3600) continue;
        std::error_code ignored;
        if (fs::remove_all(entry.path(), ignored) > 0) ++removed;
    }
    return removed;
}

ReportFiles ReportMaker::Make(OperatorStore& store, const ExaminationFilter& filter, const std::string& shownAs) {
    ReportFiles result;
    PrivateFolder work;
    if (work.path().empty()) {
        result.console = "no temporary folder for the report";
        return result;
    }
    fs::path journals = work.path() / "journals", output = work.path() / "report";
    std::error_code ec;
    fs::create_directory(journals, ec);
    bool written = !ec;
    store.ForEachJournal(filter, [&](const StoredJournal& j) {
        written = WriteJournal(journals, j) && written;
        ++result.examinations;
    });
    std::ostringstream out, err;
    int code = kolt::report::ReportRun::Produce({journals, output, shownAs}, out, err);
    result.console = out.str() + err.str();
    if (!written) result.console += "some examinations could not be written for the report\n";
    if (code != 0) return result;
    for (const char* name : kFiles) result.files[name] = ReadText(output / name);
    result.made = true;
    return result;
}

}  // namespace kolt::server::pages
