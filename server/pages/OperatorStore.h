#pragma once
// What the operator's pages read from the store and write to it, in the
// pages' own plain types. The PostgreSQL store implements it; the pages
// know nothing of SQL.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "RoomData.h"

namespace kolt::server::pages {

// One examination's journal as the workstation wrote it: the stem, the
// sidecar's text, the table's header and its rows' exact lines in order.
struct StoredJournal {
    std::string stem;
    std::string sidecar;
    std::string header;
    std::vector<std::string> lines;
};

struct AuditEntry {
    std::string operatorName;  // as typed on a refused login
    std::string address;
    std::string event;  // login, login refused, logout, download, examination viewed
    std::string detail;
};

class OperatorStore {
public:
    virtual ~OperatorStore() = default;

    virtual Room ReadRoom(std::int64_t silentAfterSeconds) = 0;
    virtual ExaminationList ListExaminations(const ExaminationFilter& filter, const std::optional<PageCursor>& after,
                                             int pageSize) = 0;
    virtual std::vector<std::string> WorkstationNames() = 0;
    virtual std::optional<ExaminationDetail> ReadExamination(const std::string& id) = 0;
    // Every examination the filter chooses, one at a time (a day of 10^5 stays out of memory).
    virtual void ForEachJournal(const ExaminationFilter& filter,
                                const std::function<void(const StoredJournal&)>& visit) = 0;
    // The stored hash of an operator's password; none for an unknown name.
    virtual std::optional<std::string> PasswordHashOf(const std::string& name) = 0;
    virtual void Audit(const AuditEntry& entry) = 0;
};

}  // namespace kolt::server::pages
