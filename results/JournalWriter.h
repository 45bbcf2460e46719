#pragma once
// The results journal's writing thread: it owns the files, appends and syncs
// rows, writes the sidecars atomically, and keeps whatever it could not write
// to try again, so that the window's thread never waits for the disk. The
// window's thread hands over rows and sidecar changes and, where the journal
// promises it, waits for a hand-over to be written or synced, with a bound.
//
// Failures are reported through `report`, called on the writing thread (the
// front end carries the message over to its own thread): once when writing
// starts to fail, once when everything is on the disk again.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Sidecar.h"

namespace kolt {

class JournalWriter {
public:
    using Reporter = std::function<void(const std::string&)>;
    using Random = std::function<uint32_t()>;
    // What one round put on the disk: an examination's name and how much of
    // it is synced now. Told after every round, on the writing thread, once
    // those waiting for the round have been let go.
    struct SyncedTable {
        std::string stem;
        size_t rows = 0;  // rows synced, from the first
    };
    using SyncedNote = std::function<void(const std::vector<SyncedTable>&)>;

    // A handle on one examination's files; the writer keeps it alive.
    struct Examination;
    using Handle = std::shared_ptr<Examination>;

    JournalWriter(std::string folder, Reporter report, Random random, SyncedNote synced = nullptr);
    // Stops the thread once it is idle (see Close).
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // Hand-overs. Each returns its ticket: the number WaitWritten and WaitSynced wait for.
    // A new examination: its files are named with codeText and idPrefix (the
    // examination id but for its random part) and made on the thread.
    uint64_t Begin(Handle& examination, const std::string& codeText, const std::string& idPrefix,
                   const Sidecar& sidecar);
    // An examination begun by an earlier run, taken up again: its table
    // `stem` is rewritten with `rows` (the ones read back whole) in one atomic
    // step, and the rows that follow are appended to it.
    uint64_t Continue(Handle& examination, const std::string& stem, const Sidecar& sidecar,
                      std::vector<std::string> rows);
    uint64_t AddRow(const Handle& examination, std::string line);
    // The sidecar changed (status, finish time); its id is the writer's.
    uint64_t UpdateSidecar(const Handle& examination, const Sidecar& sidecar);

    // The hand-over `ticket` and all before it passed to the system (a crash
    // of the program no longer loses them) / synced to the disk, or failed
    // and reported. False when the bound ran out first.
    bool WaitWritten(uint64_t ticket, double seconds);
    bool WaitSynced(uint64_t ticket, double seconds);

    // What is not on the disk, per examination: where it should be and why not.
    struct Unsaved {
        std::string path;
        std::string reason;
        size_t rows = 0;          // rows not synced
        bool sidecar = false;     // the latest sidecar not written
        std::string table;        // header and every row, as the file should hold them
        std::string sidecarJson;  // the latest sidecar
        std::string stem;
    };
    // A last attempt at everything, waiting at most `seconds`; then the thread
    // stops (or is left to finish on its own if it is stuck in the system).
    std::vector<Unsaved> Close(double seconds);

    // The table's path of an examination (empty until its files are named).
    std::string TablePath(const Handle& examination);
    const std::string& Folder() const;

private:
    // A new examination handed to the thread.
    uint64_t Enlist(const Handle& examination);
    struct State;
    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace kolt
