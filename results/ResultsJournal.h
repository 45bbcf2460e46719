#pragma once
// The opt-in results journal: told by the questionnaire flow what happens, it
// keeps one table and one sidecar per examination in the results folder. It
// never changes what the flow does. It runs on the window's thread; the
// files are written by its JournalWriter.
//
// What is promised, per pair (see docs/results.md):
// - when the Continue that leaves a pair returns, its row has been handed to
//   the system (a crash of the program after that does not lose it), unless
//   the folder took longer than kWriteWait to take it;
// - before the Continue that leaves the next pair is recorded, the row is
//   synced to the disk (or its failure reported): that Continue waits for it,
//   at most kSyncWait.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "FlowObserver.h"
#include "InterruptedExamination.h"
#include "JournalWriter.h"
#include "LocalClock.h"
#include "ProblemLog.h"
#include "QuestionnaireFlow.h"
#include "Sidecar.h"

namespace kolt {

// How the journal meets the program and the machine; the defaults are the
// real clocks, random numbers and host name.
struct JournalHooks {
    // Called on the writing thread: carry it over to the window's error box.
    std::function<void(const std::string&)> reportLater;
    // Called on the window's thread as the window closes; returns once shown.
    std::function<void(const std::string&)> reportNow;
    std::function<double()> steadySeconds = &LocalClock::SteadySeconds;
    std::function<LocalDateTime()> localNow = &LocalClock::Now;
    std::function<uint32_t()> random;  // none: std::random_device
    std::string workstation;           // empty: the host name
    // Told on the writing thread what each round synced (the sender's cue).
    JournalWriter::SyncedNote synced;
};

class ResultsJournal final : public FlowObserver {
public:
    static constexpr double kWriteWait = 0.05;
    static constexpr double kSyncWait = 5.0;
    static constexpr double kCloseWait = 10.0;

    // The one line a subject is shown when the results folder fails: carry
    // on, and tell the operator at the end. The technical text goes to the
    // operator (ProblemLog, stderr and the closing box).
    static constexpr char kSubjectNotice[] =
        "Продолжайте работу, а когда закончите, сообщите оператору о сбое записи.";

    // An interrupted examination older than this is not offered again.
    static constexpr double kResumeWithinDefault = 24 * 3600.0;

    // Looks in the folder for an interrupted examination of this
    // workstation begun within `resumeWithin` seconds.
    ResultsJournal(std::string folder, JournalHooks hooks, double resumeWithin = kResumeWithinDefault);

    void RegistrationAccepted(const AcceptedRegistration& registration) noexcept override;
    void PairShown(int32_t topic, int32_t pair, double timeOfDay) noexcept override;
    void PairLeft(int32_t topic, int32_t pair, int32_t sideA, int32_t sideB) noexcept override;
    void Finished(double timeOfDay) noexcept override;
    void WindowClosing() noexcept override;

    // The most recent interrupted examination of this workstation, until it
    // is taken up again; null when there is none.
    const InterruptedExamination* Interrupted() const { return interrupted_ ? &*interrupted_ : nullptr; }
    // What the operator confirms before it is taken up: who, since when, how far.
    std::string ResumeQuestion() const;
    // Takes it up: the journal goes on in its table (an examination running
    // now ends as restarted) and the record to give the flow is returned;
    // nothing when there is none.
    std::optional<ResponseRecord> Resume() noexcept;
    // Resume, and the flow put on the first pair not answered.
    void ResumeInto(QuestionnaireFlow& flow) noexcept;

    // The current examination's table; empty before the first.
    std::string CurrentTablePath();
    // Everything handed over so far synced or reported (tests, benchmarks).
    bool WaitIdle(double seconds);

private:
    void End(const char* status, const LocalDateTime& at);
    // A message about the results folder, from any thread.
    void Problem(const std::string& message);

    JournalHooks hooks_;
    ProblemLog problems_;
    std::atomic<bool> subjectTold_{false};  // this examination's subject has had the notice
    JournalWriter writer_;
    JournalWriter::Handle current_;
    Sidecar sidecar_;
    bool running_ = false;  // an examination began and has not ended
    double startedSteady_ = 0;
    uint64_t lastTicket_ = 0;
    bool stalled_ = false;  // the last sync wait ran out
    bool closed_ = false;
    struct Showing {
        int32_t topic = 0, pair = 0;
        std::string shownAt;
        double steady = 0;
    };
    std::optional<Showing> showing_;
    std::optional<InterruptedExamination> interrupted_;
};

}  // namespace kolt
