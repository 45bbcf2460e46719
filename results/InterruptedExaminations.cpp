#include "InterruptedExaminations.h"

#include <vector>

#include "ExaminationName.h"
#include "ExaminationRows.h"
#include "LocalClock.h"
#include "ProgramVersion.h"
#include "PlatformFiles.h"

// The folder is read through the platform's calls, not std::filesystem or the
// streams: on Windows those bring the whole locale library into kolt.exe,
// which is meant to stay small.
namespace kolt::InterruptedExaminations {

namespace {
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

namespace {
// What the sidecar alone decides: this workstation's, this questionnaire's,
// left unfinished, begun within the limit. Its start, or nothing.
struct Offer {
    Sidecar sidecar;
    long long startedUtcMs = 0;
};
std::optional<Offer> OfferFromSidecar(std::string_view sidecarJson, const std::string& workstation, long long nowUtcMs,
                                      long long withinMs) {
    std::optional<Sidecar> sidecar = Sidecar::Parse(sidecarJson);
    if (!sidecar || sidecar->workstation != workstation || sidecar->questionnaire != ProgramVersion::kApplicationTitle)
        return std::nullopt;
    if (sidecar->status != Sidecar::kInProgress && sidecar->status != Sidecar::kClosed) return std::nullopt;
    const std::optional<long long> started = LocalClock::ParseUtcMilliseconds(sidecar->started);
    if (!started || nowUtcMs - *started > withinMs || *started - nowUtcMs > withinMs) return std::nullopt;
    return Offer{std::move(*sidecar), *started};
}

std::optional<InterruptedExamination> FromOffer(const std::string& stem, Offer offer, std::string_view tableText) {
    ExaminationRows rows = ExaminationRows::Read(tableText, offer.sidecar);
    if (!rows.readable || rows.rows.size() >= static_cast<size_t>(ResponseRecord::kShownPairs)) return std::nullopt;
    InterruptedExamination found;
    found.stem = stem;
    found.startedUtcMs = offer.startedUtcMs;
    found.record = rows.Record();
    for (ExaminationRows::Row& row : rows.rows) found.rows.push_back(std::move(row.fields));
    found.damagedLines = rows.damagedLines;
    if (rows.damagedLines > 0) found.tableAsFound = std::string(tableText);
    found.sidecar = std::move(offer.sidecar);
    return found;
}
}  // namespace

std::optional<InterruptedExamination> FromTexts(const std::string& stem, std::string_view sidecarJson,
                                                std::string_view tableText, const std::string& workstation,
                                                long long nowUtcMs, long long withinMs) {
    std::optional<Offer> offer = OfferFromSidecar(sidecarJson, workstation, nowUtcMs, withinMs);
    if (!offer) return std::nullopt;
    return FromOffer(stem, std::move(*offer), tableText);
}

std::optional<InterruptedExamination> MostRecent(const std::string& folder, const std::string& workstation,
                                                 long long nowUtcMs, long long withinMs) {
    std::optional<InterruptedExamination> best;
    std::vector<std::string> names;
    PlatformFiles::FileNames(folder, names);
    for (const std::string& name : names) {
        if (!EndsWith(name, ExaminationName::kSidecarSuffix)) continue;
        const std::string stem = name.substr(0, name.size() - ExaminationName::kSidecarSuffix.size());
        // Only this workstation's are read: a shared folder may hold many
        // thousands of others. The sidecar then decides.
        if (!NamedForWorkstation(stem, workstation)) continue;
        std::string json, table;
        if (!PlatformFiles::ReadWhole(PlatformFiles::Join(folder, name), json).ok()) continue;
        // A table is read only for a sidecar that could be offered and is
        // more recent than the best so far: most are complete.
        std::optional<Offer> offer = OfferFromSidecar(json, workstation, nowUtcMs, withinMs);
        if (!offer || (best && offer->startedUtcMs <= best->startedUtcMs)) continue;
        if (!PlatformFiles::ReadWhole(PlatformFiles::Join(folder, stem + std::string(ExaminationName::kTableSuffix)), table)
                 .ok())
            continue;
        std::optional<InterruptedExamination> candidate = FromOffer(stem, std::move(*offer), table);
        if (candidate && (!best || candidate->startedUtcMs > best->startedUtcMs)) best = std::move(candidate);
    }
    return best;
}

int RemoveLeftTemporaries(const std::string& folder, const std::string& workstation) {
    // "STEM_beh.json.<8 hex>.tmp"
    std::vector<std::string> inFolder, names;
    PlatformFiles::FileNames(folder, inFolder);
    for (std::string& name : inFolder) {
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
