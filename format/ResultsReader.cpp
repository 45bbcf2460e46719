#include "ResultsReader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TableText.h"

namespace kolt::ResultsReader {

namespace {
void Torn(ResultsTable& table, int lineNumber) {
    if (table.tornLines++ == 0) table.firstTornLine = lineNumber;
}
}  // namespace

ResultsTable Parse(std::string_view text) {
    ResultsTable table;
    if (text.empty()) return table;
    if (text.find('\n') == std::string_view::npos) {
        // Not even the header's write ended.
        Torn(table, 1);
        return table;
    }
    TableText lines(text);
    for (std::string_view name : lines.Header()) table.header.emplace_back(name);
    table.headerMatches = lines.HeaderMatches();
    for (TableLine line; lines.Next(line);) {
        if (line.torn) {
            Torn(table, line.number);
            continue;
        }
        table.rows.emplace_back(line.fields.begin(), line.fields.end());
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
