#pragma once
// The sending thread: it sends what the outbox holds to the central server,
// batch after batch as the journal syncs rows, and keeps trying with a
// capped, randomised back-off while the server cannot be reached or refuses.
// Nothing it does waits on the window's thread, and the window's thread
// never waits on it: the journal's note of each synced round only queues.
//
// The operator hears of it only when sending has failed for longer than
// Timing::noticeAfter: once, through `report` (the program's error box),
// with the backlog; again only after sending has worked in between.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "JournalWriter.h"
#include "Outbox.h"
#include "ServerAddress.h"
#include "Transport.h"

namespace kolt::upload {

class Sender {
public:
    struct Timing {
        double firstDelay = 1;     // after the first failed request
        double maxDelay = 60;      // the longest wait between tries
        double noticeAfter = 180;  // failing this long: the operator is told
        // From the journal's note to the request: the next pair is painted by
        // then (the request does not compete with it), and rows of quick
        // answers go together.
        double gather = 0.05;
        RefusalTiming refusals;
    };
    struct Settings {
        std::string folder;
        ServerAddress address;
        std::string tokenFile;
        std::string platform, programVersion;
        Timing timing;
        std::function<void(const std::string&)> report;  // on the sending thread
        std::function<double()> random01;                // none: std::random_device
    };

    Sender(Settings settings, std::unique_ptr<Transport> transport);
    // Stops the thread (see Stop).
    ~Sender();
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;

    // The journal's note of a round: queued for the thread.
    void Synced(const std::vector<JournalWriter::SyncedTable>& tables);
    // The journal has closed its files: one last try at what they hold, for
    // at most `seconds`, then the thread ends (what is left waits in the folder).
    void Stop(double seconds);

    // What the thread last knew (tests).
    struct Progress {
        Outbox::Backlog backlog;
        uint64_t requests = 0, failures = 0;
        bool idle = false;  // nothing to send and no failure pending
        std::string lastError;
    };
    Progress Now();
    // Until idle with nothing left to send, or `seconds` passed.
    bool WaitIdle(double seconds);

private:
    struct State;
    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace kolt::upload
