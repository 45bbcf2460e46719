#include "InterruptedExaminations.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "ExaminationName.h"
#include "ExaminationRows.h"
#include "LocalClock.h"
#include "ProgramVersion.h"
#include "PlatformFiles.h"

namespace kolt::InterruptedExaminations {

namespace {
std::filesystem::path Utf8Path(const std::string& path) {
    return std::filesystem::path(reinterpret_cast<const char8_t*>(path.c_str()));
}

bool ReadText(const std::filesystem::path& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return !file.bad();
}

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "..._ses-<time>x<workstation label>x<random>_task-kolt...": the name the
// journal of that workstation gives its files.
bool NamedForWorkstation(const std::string& name, const std::string& workstation) {
    const size_t session = name.find("_ses-");
    return session != std::string::npos &&
           name.find("x" + ExaminationName::Label(workstation) + "x", session) != std::string::npos;
}
}  // namespace

std::optional<InterruptedExamination> FromTexts(const std::string& stem, std::string_view sidecarJson,
                                                std::string_view tableText, const std::string& workstation,
                                                long long nowUtcMs, long long withinMs) {
    std::optional<Sidecar> sidecar = Sidecar::Parse(sidecarJson);
    if (!sidecar || sidecar->workstation != workstation || sidecar->questionnaire != ProgramVersion::kApplicationTitle)
        return std::nullopt;
    if (sidecar->status != Sidecar::kInProgress && sidecar->status != Sidecar::kClosed) return std::nullopt;
    const std::optional<long long> started = LocalClock::ParseUtcMilliseconds(sidecar->started);
    if (!started || nowUtcMs - *started > withinMs || *started - nowUtcMs > withinMs) return std::nullopt;
    ExaminationRows rows = ExaminationRows::Read(tableText, *sidecar);
    if (!rows.readable || rows.rows.size() >= static_cast<size_t>(ResponseRecord::kShownPairs)) return std::nullopt;
    InterruptedExamination found;
    found.stem = stem;
    found.startedUtcMs = *started;
    found.record = rows.Record();
    for (ExaminationRows::Row& row : rows.rows) found.rows.push_back(std::move(row.fields));
    found.damagedLines = rows.damagedLines;
    if (rows.damagedLines > 0) found.tableAsFound = std::string(tableText);
    found.sidecar = std::move(*sidecar);
    return found;
}

std::optional<InterruptedExamination> MostRecent(const std::string& folder, const std::string& workstation,
                                                 long long nowUtcMs, long long withinMs) {
    std::optional<InterruptedExamination> best;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Utf8Path(folder), error)) {
        const std::u8string name8 = entry.path().filename().u8string();
        const std::string name(name8.begin(), name8.end());
        if (!EndsWith(name, ExaminationName::kSidecarSuffix)) continue;
        const std::string stem = name.substr(0, name.size() - ExaminationName::kSidecarSuffix.size());
        // Only this workstation's are read: a shared folder may hold many
        // thousands of others. The sidecar then decides.
        if (!NamedForWorkstation(stem, workstation)) continue;
        std::string json, table;
        if (!ReadText(entry.path(), json)) continue;
        if (!ReadText(Utf8Path(folder) / Utf8Path(stem + std::string(ExaminationName::kTableSuffix)), table))
            continue;
        std::optional<InterruptedExamination> candidate =
            FromTexts(stem, json, table, workstation, nowUtcMs, withinMs);
        if (candidate && (!best || candidate->startedUtcMs > best->startedUtcMs)) best = std::move(candidate);
    }
    return best;
}

int RemoveLeftTemporaries(const std::string& folder, const std::string& workstation) {
    // "STEM_beh.json.<8 hex>.tmp"
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Utf8Path(folder), error)) {
        const std::u8string name8 = entry.path().filename().u8string();
        std::string name(name8.begin(), name8.end());
        constexpr size_t kRandom = 1 + 8 + 4;  // ".XXXXXXXX.tmp"
        if (name.size() <= kRandom || !EndsWith(name, ".tmp")) continue;
        const std::string target = name.substr(0, name.size() - kRandom);
        if (!EndsWith(target, ExaminationName::kSidecarSuffix) && !EndsWith(target, ExaminationName::kTableSuffix))
            continue;
        if (NamedForWorkstation(target, workstation)) names.push_back(std::move(name));
    }
    int removed = 0;
    for (const std::string& name : names)
        if (PlatformFiles::RemoveFile(PlatformFiles::Join(folder, name)).ok()) ++removed;
    if (removed > 0) PlatformFiles::SyncDirectory(folder);
    return removed;
}

}  // namespace kolt::InterruptedExaminations
