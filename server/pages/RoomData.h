#pragma once
// What the operator's pages show, as plain data read from the store: the
// pages are rendered from these alone, so that they can be checked without a
// database and the store can change without the pages noticing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kolt::server::pages {

inline constexpr int kPairsInExamination = 108;

// The examination running on a workstation now.
struct CurrentExamination {
    std::string id;  // the examination's identifier (its ses- label)
    std::string participant;
    std::string started;  // local time as the workstation wrote it
    int pairsAnswered = 0;
    int topic = 1;
};

struct WorkstationState {
    std::string name;
    std::string lastContact;  // empty: never heard from
    std::int64_t secondsSilent = -1;
    std::string programVersion;
    std::string platform;
    std::int64_t backlogRows = 0;
    bool revoked = false;
    std::optional<CurrentExamination> current;
    int finishedToday = 0;
};

struct Room {
    std::vector<WorkstationState> workstations;
    std::int64_t silentAfterSeconds = 60;
    std::string now;  // the server's local time, for the page's "as of"
};

// One examination in a list: no surname and no birth date, ever.
struct ExaminationSummary {
    std::string id;  // the examination's identifier (its ses- label)
    std::string participant;
    std::string workstation;
    std::string started;
    std::string finished;
    std::string status;
    int pairsAnswered = 0;
    std::int64_t conflicts = 0;
};

struct ExaminationFilter {
    std::string day;  // YYYY-MM-DD, the server's local calendar
    std::string workstation;
    std::string status;
    std::string code;  // participant code, exact
    std::string examination;  // one examination by its identifier; empty for any
};

// Keyset paging: a page starts after the last one shown (started, id).
struct PageCursor {
    std::string started;
    std::string id;
};

struct ExaminationList {
    ExaminationFilter filter;
    std::vector<ExaminationSummary> rows;
    std::optional<PageCursor> next;
    std::vector<std::string> workstationNames;  // for the filter's choice
};

struct AnswerRow {
    int trialIndex = 0;
    int topic = 0;
    int pairNumber = 0;
    std::string leftId, rightId, response, chosenId, shownAt, responseTime;
};

struct ExaminationDetail {
    ExaminationSummary summary;
    std::string surnameInitials;
    std::string sex;
    std::string education;
    std::string birthDate;
    std::string programVersion;
    std::vector<AnswerRow> answers;
};

}  // namespace kolt::server::pages
