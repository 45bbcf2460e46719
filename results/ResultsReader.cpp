#include "ResultsReader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TrialRow.h"

namespace kolt::ResultsReader {

namespace {
std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

void Torn(ResultsTable& table, int lineNumber) {
    if (table.tornLines++ == 0) table.firstTornLine = lineNumber;
}
}  // namespace

ResultsTable Parse(std::string_view text) {
    ResultsTable table;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            // No LF: the write of this line never ended.
            Torn(table, lineNumber);
            break;
        }
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        std::vector<std::string> fields = Split(line);
        if (lineNumber == 1) {
            table.header = std::move(fields);
            const std::string_view header = line.substr(0, line.size());
            table.headerMatches = std::string(header) + '\n' == TrialRow::HeaderLine() ||
                                  std::string(header) + '\n' == TrialRow::UncheckedHeaderLine();
            continue;
        }
        if (fields.size() != (table.header.empty() ? TrialRow::kColumns.size() + 1 : table.header.size())) {
            Torn(table, lineNumber);
            continue;
        }
        table.rows.push_back(std::move(fields));
    }
    return table;
}

bool ReadFile(const std::string& path, ResultsTable& table, std::string* error) {
    // The path is UTF-8 on every system (a wide path on Windows).
    std::ifstream file(std::filesystem::path(reinterpret_cast<const char8_t*>(path.c_str())), std::ios::binary);
    if (!file) {
        if (error) *error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    table = Parse(text.str());
    return true;
}

}  // namespace kolt::ResultsReader
