#include "ResultsJournal.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "DateTime.h"
#include "ExaminationName.h"
#include "FieldText.h"
#include "InterruptedExaminations.h"
#include "PlatformFiles.h"
#include "TrialRow.h"

namespace kolt {

namespace {
long long Milliseconds(double seconds) { return std::llround(seconds * 1000.0); }

std::function<uint32_t()> DefaultRandom() {
    auto device = std::make_shared<std::random_device>();
    return [device] { return static_cast<uint32_t>((*device)()); };
}
}  // namespace

ResultsJournal::ResultsJournal(std::string folder, JournalHooks hooks, double resumeWithin)
    : hooks_(std::move(hooks)),
      problems_(folder),
      writer_(
          std::move(folder), [this](const std::string& message) { Problem(message); },
          hooks_.random ? hooks_.random : DefaultRandom(), hooks_.synced) {
    if (hooks_.workstation.empty()) hooks_.workstation = PlatformFiles::HostName();
    if (hooks_.workstation.empty()) hooks_.workstation = "unknown";
    try {
        InterruptedExaminations::RemoveLeftTemporaries(writer_.Folder(), hooks_.workstation);
        const long long now = LocalClock::UtcMilliseconds(hooks_.localNow());
        interrupted_ = InterruptedExaminations::MostRecent(writer_.Folder(), hooks_.workstation, now,
                                                           std::llround(resumeWithin * 1000.0));
    } catch (...) {
        // A folder that cannot be looked through offers nothing.
    }
}

std::string ResultsJournal::ResumeQuestion() const {
    if (!interrupted_) return {};
    const Sidecar& sidecar = interrupted_->sidecar;
    // "2027-01-03T09:30:12.345+03:00" as "03.01.2027 09:30".
    const std::string& s = sidecar.started;
    const std::string began = s.size() >= 16 ? s.substr(8, 2) + "." + s.substr(5, 2) + "." + s.substr(0, 4) + " " +
                                                   s.substr(11, 5)
                                             : s;
    return std::string("Продолжить прерванное обследование?\n\n") + "Код: " + sidecar.code + "\n" +
           "Фамилия И.О.: " + sidecar.surnameInitials + "\n" + "Начато: " + began + "\n" +
           "Дано ответов: " + std::to_string(interrupted_->Answered()) + " из " +
           std::to_string(ResponseRecord::kShownPairs) + "\n" +
           (interrupted_->damagedLines > 0
                ? "Повреждённых строк в таблице: " + std::to_string(interrupted_->damagedLines) +
                      " (не учитываются; таблица, как она была, сохранится рядом)\n"
                : std::string()) +
           "\n" +
           "Обследуемый продолжит с первой пары без ответа.";
}

std::optional<ResponseRecord> ResultsJournal::Resume() noexcept {
    if (!interrupted_) return std::nullopt;
    try {
        const LocalDateTime now = hooks_.localNow();
        if (running_) End(Sidecar::kRestarted, now);
        InterruptedExamination taken = std::move(*interrupted_);
        interrupted_.reset();
        // What is not counted goes from the table; the table as it was stays
        // beside it (lost only if this write fails, which the journal's own
        // writes of the same folder would report).
        if (taken.damagedLines > 0)
            PlatformFiles::WriteAtomically(writer_.Folder(),
                                           taken.stem + std::string(ExaminationName::kTableBeforeResumeSuffix),
                                           taken.tableAsFound);
        sidecar_ = std::move(taken.sidecar);
        Sidecar::Resumption part;
        part.at = LocalClock::Format(now) + LocalClock::FormatOffset(now.utcOffsetMinutes);
        part.answersBefore = taken.Answered();
        const bool closed = sidecar_.status == Sidecar::kClosed;
        part.interruption = closed ? Sidecar::kInterruptedClosed : Sidecar::kInterruptedUnknown;
        if (closed) part.endedAt = sidecar_.finished;
        sidecar_.resumed.push_back(std::move(part));
        sidecar_.status = Sidecar::kInProgress;
        sidecar_.finished.reset();
        std::vector<std::string> lines;
        // The writer ends each with the row's check and an LF.
        for (const std::vector<std::string>& fields : taken.rows) lines.push_back(FieldText::Join(fields));
        lastTicket_ = writer_.Continue(current_, taken.stem, sidecar_, std::move(lines));
        running_ = true;
        showing_.reset();
        // Onsets go on counting from the registration: the time since it,
        // by the wall clock, stands in for the monotonic clock of the run
        // that ended.
        const double sinceStart = static_cast<double>(LocalClock::UtcMilliseconds(now) - taken.startedUtcMs) / 1000.0;
        startedSteady_ = hooks_.steadySeconds() - (sinceStart > 0 ? sinceStart : 0);
        return taken.record;
    } catch (...) {
        return std::nullopt;
    }
}

void ResultsJournal::RegistrationAccepted(const AcceptedRegistration& registration) noexcept {
    try {
        const LocalDateTime now = hooks_.localNow();
        // Accepted again mid-questionnaire: that examination ends here and
        // keeps all it has; a new one begins.
        if (running_) End(Sidecar::kRestarted, now);
        subjectTold_ = false;
        sidecar_ = Sidecar{};
        sidecar_.workstation = hooks_.workstation;
        sidecar_.utcOffset = LocalClock::FormatOffset(now.utcOffsetMinutes);
        sidecar_.code = registration.code;
        sidecar_.surnameInitials = registration.surname;
        sidecar_.sex = registration.sex;
        sidecar_.education = registration.education;
        // Day 0 is the blank field; before it, no birth date the form can give.
        if (registration.birthDay >= 1)
            if (auto date = DateTime::DecodeDate(registration.birthDay))
                sidecar_.birthDate = LocalClock::FormatDate(date->year, date->month, date->day);
        sidecar_.birthDateText = registration.birthDateText;
        sidecar_.started = LocalClock::Format(now) + sidecar_.utcOffset;
        // The random part of the id is drawn where the files are made, so
        // that a name taken already is never reused.
        lastTicket_ = writer_.Begin(current_, registration.code, ExaminationName::IdPrefix(now, hooks_.workstation),
                                    sidecar_);
        running_ = true;
        showing_.reset();
        startedSteady_ = hooks_.steadySeconds();
    } catch (...) {
        // Out of memory at worst; the examination on screen goes on.
    }
}

void ResultsJournal::PairShown(int32_t topic, int32_t pair, double timeOfDay) noexcept {
    if (!running_) return;
    try {
        Showing showing;
        showing.topic = topic;
        showing.pair = pair;
        showing.steady = hooks_.steadySeconds();
        showing.shownAt = LocalClock::Format(LocalClock::AtTimeOfDay(hooks_.localNow(), timeOfDay));
        showing_ = std::move(showing);
    } catch (...) {
        showing_.reset();
    }
}

void ResultsJournal::PairLeft(int32_t topic, int32_t pair, int32_t sideA, int32_t sideB) noexcept {
    if (!running_) return;
    try {
        const double now = hooks_.steadySeconds();
        // The previous row is on the disk before this answer is taken.
        if (stalled_) stalled_ = !writer_.WaitSynced(lastTicket_, 0);
        if (!stalled_ && !writer_.WaitSynced(lastTicket_, kSyncWait)) {
            stalled_ = true;
            Problem("The results folder " + writer_.Folder() + " has not answered for " +
                    std::to_string(static_cast<int>(kSyncWait)) +
                    " s. The answers are kept in memory and written when it answers; the examination can go on.");
        }
        TrialRow row;
        row.participant = sidecar_.code;
        row.topic = topic;
        row.pair = pair;
        row.sideA = sideA;
        row.sideB = sideB;
        if (showing_ && showing_->topic == topic && showing_->pair == pair) {
            row.shownAt = showing_->shownAt;
            row.onsetMs = Milliseconds(showing_->steady - startedSteady_);
            row.responseTimeMs = Milliseconds(now - showing_->steady);
        }
        lastTicket_ = writer_.AddRow(current_, row.Body());
        // Handed to the system before the next pair is painted; the sync
        // goes on behind the paint.
        if (!stalled_) writer_.WaitWritten(lastTicket_, kWriteWait);
    } catch (...) {
    }
}

void ResultsJournal::Finished(double timeOfDay) noexcept {
    if (!running_) return;
    try {
        End(Sidecar::kComplete, LocalClock::AtTimeOfDay(hooks_.localNow(), timeOfDay));
    } catch (...) {
    }
}

void ResultsJournal::End(const char* status, const LocalDateTime& at) {
    sidecar_.status = status;
    sidecar_.finished = LocalClock::Format(at) + sidecar_.utcOffset;
    lastTicket_ = writer_.UpdateSidecar(current_, sidecar_);
    running_ = false;
    showing_.reset();
}

void ResultsJournal::Problem(const std::string& message) {
    std::fprintf(stderr, "kolt: %s\n", message.c_str());
    problems_.Add(LocalClock::Format(hooks_.localNow()), message);
    if (!subjectTold_.exchange(true) && hooks_.reportLater) hooks_.reportLater(kSubjectNotice);
}

void ResultsJournal::WindowClosing() noexcept {
    if (closed_) return;
    try {
        if (running_) End(Sidecar::kClosed, hooks_.localNow());
        closed_ = true;
        const std::vector<JournalWriter::Unsaved> unsaved = writer_.Close(kCloseWait);
        const std::vector<std::string> problems = problems_.Entries();
        if (unsaved.empty() && problems.empty()) return;
        std::string message;
        if (!problems.empty()) {
            message = "The results folder had problems while the program ran (they are also in " +
                      problems_.Path() + " when the folder took it):";
            for (const std::string& problem : problems) message += "\n- " + problem;
        }
        if (unsaved.empty()) {
            message += "\nEvery answer was written in the end.";
            if (hooks_.reportNow) hooks_.reportNow(message);
            return;
        }
        if (!message.empty()) message += "\n\n";
        // Left where someone can find them: the system's temporary folder.
        const std::string rescue = PlatformFiles::TemporaryFolder();
        message += "Not all results could be written to " + writer_.Folder() + ":";
        for (const JournalWriter::Unsaved& item : unsaved) {
            message += "\n- " + item.path + ": " + std::to_string(item.rows) + " answer(s)" +
                       (item.sidecar ? " and the description" : "") + " not saved (" + item.reason + ")";
            if (!rescue.empty() &&
                PlatformFiles::WriteAtomically(rescue, item.stem + std::string(ExaminationName::kTableSuffix),
                                               item.table)
                    .ok() &&
                PlatformFiles::WriteAtomically(rescue, item.stem + std::string(ExaminationName::kSidecarSuffix),
                                               item.sidecarJson)
                    .ok())
                message += "; a copy is in " + PlatformFiles::Join(rescue, item.stem + "_beh.*");
        }
        std::fprintf(stderr, "kolt: %s\n", message.c_str());
        if (hooks_.reportNow) hooks_.reportNow(message);
    } catch (...) {
    }
}

void ResultsJournal::ResumeInto(QuestionnaireFlow& flow) noexcept {
    if (flow.ScreenState == StateFinished) return;
    if (std::optional<ResponseRecord> record = Resume()) flow.Resume(*record);
}

std::string ResultsJournal::CurrentTablePath() { return current_ ? writer_.TablePath(current_) : std::string(); }

bool ResultsJournal::WaitIdle(double seconds) { return writer_.WaitSynced(lastTicket_, seconds); }

}  // namespace kolt
