#pragma once
// The questionnaire flow on a recording view, told to a results journal in a
// folder of its own, with clocks and random numbers the test sets: an
// examination run from code, its files read back.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "QuestionnaireFlow.h"
#include "RecordingFlowView.h"
#include "ResultsJournal.h"
#include "ResultsReader.h"

namespace kolt::test {

// A folder under the system's temporary one, removed with its contents.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Messages the journal reported, from whichever thread.
class Reports {
public:
    void Add(const std::string& message);
    std::vector<std::string> Taken();
    size_t Count();

private:
    std::mutex mutex_;
    std::vector<std::string> messages_;
};

class JournalRig {
public:
    // The journal writes to folder; random numbers come from randomValues in
    // turn (then 1, 2, 3 ...), so tests can make two names collide.
    // synced: told of every round the journal synced (a sender's cue).
    explicit JournalRig(const std::filesystem::path& folder, std::vector<uint32_t> randomValues = {},
                        std::string workstation = "lab-pc 7",
                        double resumeWithin = ResultsJournal::kResumeWithinDefault,
                        JournalWriter::SyncedNote synced = nullptr);

    // The About box's OK with the registration filled in: the examination begins.
    void Register(const std::string& code, const std::string& surname = "Иванов И.И.");
    // The About box's OK again (mid-questionnaire: a restart).
    void ConfirmAboutAgain();
    // The try-out pair ticked and left.
    void LeaveTryOut();
    // Ticks: each letter of picks clicks that box ('A' or 'B'); then, after
    // `seconds` on the monotonic clock, Continue.
    void Answer(const std::string& picks, double seconds);
    // The window closes.
    void Close();

    RecordingFlowView view;
    RecordedFlow flow{view};
    Reports later, now;
    double steady = 1000.0;
    LocalDateTime wallClock;
    std::unique_ptr<ResultsJournal> journal;

private:
    std::vector<uint32_t> random_;
    size_t nextRandom_ = 0;
};

// Every examination in a folder: its table (torn lines dropped) and sidecar text.
struct WrittenExamination {
    std::string stem;
    ResultsTable table;
    std::string sidecar;
};
std::vector<WrittenExamination> ReadFolder(const std::filesystem::path& folder);
std::string ReadText(const std::filesystem::path& path);
// The first value of "key" in a sidecar: a string unescaped (simple escapes
// only), else its literal ("null", a number); "<missing>" when absent.
std::string JsonValue(const std::string& json, const std::string& key);

}  // namespace kolt::test
