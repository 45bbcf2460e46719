#include "Sender.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <random>

#include "BatchReply.h"
#include "PlatformFiles.h"

namespace kolt::upload {

namespace {
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point at) { return std::chrono::duration<double>(at.time_since_epoch()).count(); }
Clock::time_point At(double seconds) {
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

std::string Plural(size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}
}  // namespace

struct Sender::State {
    Settings settings;
    std::unique_ptr<Transport> transport;
    Outbox outbox;

    std::mutex mutex;
    std::condition_variable wake, changed;
    std::vector<JournalWriter::SyncedTable> notes;
    bool closing = false, finished = false;
    double closeBy = 0;
    Progress progress;

    // The thread's own.
    std::mt19937_64 generator{std::random_device{}()};
    int failures = 0;
    double retryAt = 0;
    std::optional<double> failingSince;
    bool noticed = false;
    std::string lastError;

    explicit State(Settings given, std::unique_ptr<Transport> given_transport)
        : settings(std::move(given)),
          transport(std::move(given_transport)),
          outbox(settings.folder, settings.platform, settings.programVersion, settings.timing.refusals) {}

    double Random01() {
        if (settings.random01) return settings.random01();
        return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    }
    void Run();
    // Sends one batch; false when none could go now.
    bool SendOne(double now);
    void Failed(double now, const std::string& why);
    void Notice(double now);
    std::optional<std::string> Token(std::string& why) const;
};

Sender::Sender(Settings settings, std::unique_ptr<Transport> transport)
    : state_(std::make_shared<State>(std::move(settings), std::move(transport))) {
    // The folder is listed here, before the journal can begin anything: what
    // is found is an earlier run's and is sent whole; what the journal begins
    // later is sent as far as it is synced.
    state_->outbox.Discover();
    thread_ = std::thread([state = state_] { state->Run(); });
}

Sender::~Sender() { Stop(0); }

void Sender::Synced(const std::vector<JournalWriter::SyncedTable>& tables) {
    std::lock_guard lock(state_->mutex);
    state_->notes.insert(state_->notes.end(), tables.begin(), tables.end());
    state_->wake.notify_one();
}

void Sender::Stop(double seconds) {
    if (!thread_.joinable()) return;
    std::unique_lock lock(state_->mutex);
    state_->closing = true;
    state_->closeBy = Seconds(Clock::now()) + seconds;
    state_->wake.notify_one();
    const bool done = state_->changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                               [this] { return state_->finished; });
    lock.unlock();
    // A request still in flight is cut short: what it carried waits in the folder.
    if (!done) state_->transport->Cancel();
    thread_.join();
}

Sender::Progress Sender::Now() {
    std::lock_guard lock(state_->mutex);
    return state_->progress;
}

bool Sender::WaitIdle(double seconds) {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] {
        const Progress& progress = state_->progress;
        return progress.idle && progress.backlog.rows == 0 && progress.backlog.examinations == 0;
    });
}

std::optional<std::string> Sender::State::Token(std::string& why) const {
    std::string text;
    const IoResult read = PlatformFiles::ReadWhole(settings.tokenFile, text);
    if (!read.ok()) {
        why = "the token file cannot be read: " + read.error;
        return std::nullopt;
    }
    const size_t end = text.find_first_of("\r\n");
    std::string token = text.substr(0, end);
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t')) token.pop_back();
    token.erase(0, token.find_first_not_of(" \t"));
    if (token.empty()) {
        why = "the token file " + settings.tokenFile + " is empty";
        return std::nullopt;
    }
    return token;
}

void Sender::State::Failed(double now, const std::string& why) {
    const double full = std::min(settings.timing.maxDelay,
                                 settings.timing.firstDelay * std::pow(2.0, std::min(failures, 30)));
    ++failures;
    retryAt = now + full * (0.5 + 0.5 * Random01());
    if (!failingSince) failingSince = now;
    lastError = why;
}

bool Sender::State::SendOne(double now) {
    if (now < retryAt) return false;
    const auto batch = outbox.NextBatch(now);
    if (!batch) return false;
    std::string why;
    const auto token = Token(why);
    if (!token) {
        Failed(now, why);
        return true;
    }
    const PostReply reply = transport->Post(settings.address.basePath + "/api/v1/batch", batch->body, *token);
    {
        std::lock_guard lock(mutex);
        ++progress.requests;
    }
    now = Seconds(Clock::now());
    if (reply.status == 200) {
        std::string error;
        const auto parsed = BatchReply::Parse(reply.body, error);
        if (!parsed) {
            Failed(now, "the server's answer is not understood: " + error);
            return true;
        }
        outbox.Apply(*batch, *parsed, now, Random01());
        failures = 0;
        retryAt = 0;
        lastError.clear();
    } else if (reply.status == 400 || reply.status == 413 || reply.status == 415) {
        // The request itself: sent apart, the one at fault is held back alone.
        outbox.Refused(*batch, reply.status, BatchReply::ErrorOf(reply.body), now, Random01());
    } else if (reply.status == 0) {
        Failed(now, reply.error);
    } else if (reply.status == 401) {
        Failed(now, "the server does not take this workstation's token (401: " + BatchReply::ErrorOf(reply.body) +
                        "); enrol it again and put the new token in " + settings.tokenFile);
    } else {
        Failed(now, "the server answered " + std::to_string(reply.status) + ": " + BatchReply::ErrorOf(reply.body));
    }
    if (failures == 0 && outbox.Refusals().empty()) {
        failingSince.reset();
        noticed = false;
    } else if (!failingSince) {
        failingSince = now;
    }
    return true;
}

void Sender::State::Notice(double now) {
    if (!failingSince || noticed || now - *failingSince < settings.timing.noticeAfter) return;
    const Outbox::Backlog backlog = outbox.Pending();
    if (backlog.rows == 0 && backlog.examinations == 0) return;
    noticed = true;
    std::string reasons = lastError;
    const std::string refusals = outbox.Refusals();
    if (!refusals.empty()) reasons += (reasons.empty() ? "" : "\n") + refusals;
    while (!reasons.empty() && reasons.back() == '\n') reasons.pop_back();
    const long minutes = std::lround((now - *failingSince) / 60.0);
    const std::string message = "The answers could not be sent to " + settings.address.text + " for " +
                                (minutes < 1 ? std::string("a while") : Plural(minutes, "minute", "minutes")) +
                                ":\n" + reasons + "\n" + Plural(backlog.rows, "answer", "answers") + " of " +
                                Plural(backlog.examinations, "examination", "examinations") +
                                " wait in the results folder and are sent as soon as the server takes them; the "
                                "examination can go on.";
    if (settings.report) settings.report(message);
}

void Sender::State::Run() {
    bool closed = false;
    for (;;) {
        std::vector<JournalWriter::SyncedTable> taken;
        bool closingNow = false;
        double closeAt = 0;
        {
            std::lock_guard lock(mutex);
            taken.swap(notes);
            closingNow = closing;
            closeAt = closeBy;
        }
        for (const auto& table : taken) outbox.NoteSynced(table.stem, table.rows);
        if (closingNow && !closed) {
            outbox.JournalClosed();
            closed = true;
        }
        outbox.Refresh();
        double now = Seconds(Clock::now());
        const bool sent = SendOne(now);
        now = Seconds(Clock::now());
        Notice(now);

        std::unique_lock lock(mutex);
        progress.backlog = outbox.Pending();
        progress.failures = static_cast<uint64_t>(failures);
        progress.lastError = lastError;
        progress.idle = !sent && notes.empty();
        changed.notify_all();
        if (closingNow && (!sent || now >= closeAt)) break;
        if (sent || !notes.empty() || closing) continue;
        // Asleep until the journal syncs more, a back-off ends, a held-back
        // examination may go again, or it is time to tell the operator.
        std::optional<double> wakeAt = outbox.NextRetry();
        if (retryAt > now) wakeAt = std::min(wakeAt.value_or(retryAt), retryAt);
        if (failingSince && !noticed) {
            const double noticeAt = *failingSince + settings.timing.noticeAfter;
            wakeAt = std::min(wakeAt.value_or(noticeAt), noticeAt);
        }
        const auto woken = [this] { return !notes.empty() || closing; };
        if (wakeAt)
            wake.wait_until(lock, At(*wakeAt), woken);
        else
            wake.wait(lock, woken);
        if (!notes.empty() && !closing && settings.timing.gather > 0)
            wake.wait_for(lock, std::chrono::duration<double>(settings.timing.gather), [this] { return closing; });
    }
    std::lock_guard lock(mutex);
    finished = true;
    changed.notify_all();
}

}  // namespace kolt::upload
