#include "ResultsChecks.h"

#include <windows.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "WideText.h"

namespace kolt::test {

namespace {

std::vector<std::wstring> FilesEndingIn(const std::wstring& dir, const std::wstring& ending) {
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((dir + L"\\*" + ending).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return files;
    do files.push_back(dir + L"\\" + found.cFileName);
    while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return files;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
    return fields;
}

std::string ReadAll(const std::wstring& path) {
    std::string text;
    if (std::FILE* file = ::_wfopen(path.c_str(), L"rb")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
        std::fclose(file);
    }
    return text;
}

// The rows of one table, header first.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

bool HasStatus(const std::string& sidecar, const std::string& status) {
    return sidecar.find("\"status\": \"" + status + "\"") != std::string::npos;
}

void CheckRows(CheckResults& results, const std::vector<std::string>& lines, const std::string& code,
               const std::vector<char>& answers) {
    std::map<std::string, std::size_t> column;
    const auto header = Fields(lines.front());
    for (std::size_t i = 0; i < header.size(); ++i) column[header[i]] = i;
    for (const char* name : {"participant", "trial_index", "topic", "pair_number", "response"})
        if (!KOLT_CHECK(results, column.count(name) == 1, std::string("column ") + name)) return;

    int wrong = 0;
    for (std::size_t row = 0; row + 1 < lines.size(); ++row) {
        const auto fields = Fields(lines[row + 1]);
        const auto field = [&](const char* name) {
            const auto at = column.at(name);
            return at < fields.size() ? fields[at] : std::string();
        };
        const int topic = static_cast<int>(row / 36) + 1, pair = static_cast<int>(row % 36) + 1;
        const std::string response = row < answers.size() ? (answers[row] == 'A' ? "left" : "right") : "?";
        const bool right = field("participant") == code && field("trial_index") == std::to_string(row) &&
                           field("topic") == std::to_string(topic) && field("pair_number") == std::to_string(pair) &&
                           field("response") == response;
        if (!right && wrong++ < 5)
            KOLT_CHECK(results, false, "row " + std::to_string(row) + " is \"" + lines[row + 1] + "\", expected topic " +
                                           std::to_string(topic) + " pair " + std::to_string(pair) + " " + response);
    }
    KOLT_CHECK(results, lines.size() - 1 == answers.size(),
               std::to_string(lines.size() - 1) + " rows for " + std::to_string(answers.size()) + " pairs");
    KOLT_CHECK(results, wrong == 0, "every row has its pair and the side ticked on screen (" + std::to_string(wrong) + " wrong)");
}

}  // namespace

// The run leaves one examination, complete: the About box's OK on the
// finish page, answered with the focus error, begins none.
void CheckResultsFiles(CheckResults& results, const std::wstring& dir, const std::string& code,
                       const std::vector<char>& answers) {
    results.BeginGroup("the record in the results files");
    const auto tables = FilesEndingIn(dir, L"_beh.tsv");
    if (tables.empty()) {
        results.Note("no results file in " + Utf8(dir) +
                     ": this kolt.exe writes no results journal (--results), so the record is not checked");
        return;
    }
    KOLT_CHECK(results, tables.size() == 1, "one examination (" + std::to_string(tables.size()) + ")");
    for (const std::wstring& table : tables) {
        const auto lines = Lines(ReadAll(table));
        const std::string sidecar = ReadAll(table.substr(0, table.size() - 4) + L".json");
        KOLT_CHECK(results, HasStatus(sidecar, "complete"), "the examination's sidecar says complete: " + Utf8(table));
        if (lines.size() > 1) CheckRows(results, lines, code, answers);
    }
}

void CheckResumedFiles(CheckResults& results, const std::wstring& dir, const std::string& code,
                       const std::vector<char>& answers, int answeredBefore) {
    results.BeginGroup("the record of the examination taken up again");
    const auto tables = FilesEndingIn(dir, L"_beh.tsv");
    if (!KOLT_CHECK(results, tables.size() == 1, "one examination (" + std::to_string(tables.size()) + ")")) return;
    const auto lines = Lines(ReadAll(tables.front()));
    const std::string sidecar = ReadAll(tables.front().substr(0, tables.front().size() - 4) + L".json");
    KOLT_CHECK(results, HasStatus(sidecar, "complete"), "its sidecar says complete");
    KOLT_CHECK(results, sidecar.find("\"answers_before\": " + std::to_string(answeredBefore)) != std::string::npos,
               "its sidecar tells of the resumption after " + std::to_string(answeredBefore) + " answers");
    CheckRows(results, lines, code, answers);
}

void CheckPartialFiles(CheckResults& results, const std::wstring& dir, const std::string& code,
                       const std::vector<char>& answers) {
    results.BeginGroup("the record of the examination left part way");
    const auto tables = FilesEndingIn(dir, L"_beh.tsv");
    if (!KOLT_CHECK(results, tables.size() == 1, "one examination (" + std::to_string(tables.size()) + ")")) return;
    const auto lines = Lines(ReadAll(tables.front()));
    const std::string sidecar = ReadAll(tables.front().substr(0, tables.front().size() - 4) + L".json");
    KOLT_CHECK(results, sidecar.find("\"status\"") != std::string::npos, "its sidecar is there");
    KOLT_CHECK(results, !HasStatus(sidecar, "complete"), "its sidecar does not say complete");
    if (KOLT_CHECK(results, !lines.empty(), "the table has its header")) CheckRows(results, lines, code, answers);
}

}  // namespace kolt::test
