#pragma once
// The results folder seen as an outbox: every examination in it, what the
// server has acknowledged of each (Acknowledgement files beside the tables),
// the next batch to send and what an answer to it changes. Used by the
// sending thread alone; it reads the journal's files and writes only its
// own acknowledgement files.
//
// Rows of an examination the journal is writing are sent only as far as the
// journal has synced them (NoteSynced); the examinations found at the start
// (earlier runs, ended or cut short) are sent whole.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Acknowledgement.h"

namespace kolt::upload {

struct BatchReply;

// How long an examination the server refused is held back before it is
// tried again: doubling from the first wait up to the longest.
struct RefusalTiming {
    double firstDelay = 5;
    double maxDelay = 1800;
};

class Outbox {
public:
    // Limits of one batch: far below what the server takes (4 MiB).
    static constexpr size_t kMaxBody = 1u << 20;
    static constexpr size_t kMaxRows = 2000;

    // The request body and what it carries, to apply the answer to.
    struct Batch {
        std::string body;
        struct Item {
            std::string stem;
            std::set<int64_t> sent;
            std::string sidecarDigest;
        };
        std::vector<Item> items;
    };

    struct Backlog {
        size_t rows = 0;          // rows not acknowledged
        size_t examinations = 0;  // examinations with something not acknowledged
    };

    Outbox(std::string folder, std::string platform, std::string programVersion, RefusalTiming timing = {});

    // Lists the folder: every examination there joins the outbox.
    void Discover();
    // The journal synced `rows` rows of stem (and wrote its latest sidecar,
    // which is renamed into place whole: it is read as it stands).
    void NoteSynced(const std::string& stem, size_t rows);
    // The journal has closed: what is in its files is all there is.
    void JournalClosed();
    // Reads what changed in the folder since (the backlog counts it then).
    void Refresh();

    // The next batch, or nothing when nothing can be sent at `now`.
    std::optional<Batch> NextBatch(double now);
    // The server answered 200 with reply.
    void Apply(const Batch& batch, const BatchReply& reply, double now, double random01);
    // The server refused the whole request (400, 413, 415): the batch's
    // examinations go one at a time, and one refused alone is held back.
    void Refused(const Batch& batch, int status, const std::string& why, double now, double random01);

    Backlog Pending() const;
    // When a held-back examination may be tried again (none: nothing held back).
    std::optional<double> NextRetry() const;
    // The examinations the server refused and why, one a line.
    std::string Refusals() const;

private:
    struct Row {
        int64_t index = 0;
        std::string line;
    };
    struct Examination {
        std::string stem;
        std::optional<size_t> syncedRows;  // live: as far as the journal synced; none: the whole table
        bool changed = true;               // the files may hold what was not read yet
        bool settled = false;              // ended and all acknowledged: nothing more to read or send
        bool acknowledgementRead = false;
        bool acknowledgementDirty = false;  // in memory, not yet in its file
        Acknowledgement acknowledged;
        std::string header, sidecar, sidecarDigest, status;
        std::vector<Row> rows;
        bool readable = false;  // both files read and understood
        // Held back after a refusal.
        double retryAt = 0;
        int refusals = 0;
        std::string refusal;
        bool alone = false;
        size_t rowCap = kMaxRows;
    };

    Examination& Find(const std::string& stem);
    void Read(Examination& examination);
    void ReadAcknowledgement(Examination& examination);
    void WriteAcknowledgement(Examination& examination);
    std::vector<const Row*> Unsent(const Examination& examination) const;
    bool HasPending(const Examination& examination) const;
    std::string Entry(const Examination& examination, const std::vector<const Row*>& rows) const;
    void HoldBack(Examination& examination, const std::string& why, double now, double random01);
    void Settle(Examination& examination);

    std::string folder_, platform_, programVersion_;
    RefusalTiming timing_;
    std::vector<Examination> examinations_;  // in the order they became known
    std::map<std::string, size_t> byStem_;
};

}  // namespace kolt::upload
