#include "ServerCopy.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace kolt::send::testing {

namespace {
std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// stem -> (table, sidecar) of every examination in a folder.
std::map<std::string, std::pair<std::string, std::string>> Examinations(const std::string& folder) {
    std::map<std::string, std::pair<std::string, std::string>> found;
    const std::string suffix = "_beh.json";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string stem = name.substr(0, name.size() - suffix.size());
        std::string table = Read(std::filesystem::path(folder) / (stem + "_beh.tsv"));
        // A last line the power cut in two was never a row.
        table.erase(table.rfind('\n') == std::string::npos ? 0 : table.rfind('\n') + 1);
        found[stem] = {table, Read(entry.path())};
    }
    return found;
}
}  // namespace

std::vector<std::string> CompareWithExport(const std::string& localFolder, const std::string& exportFolder,
                                           bool onlyThese) {
    std::vector<std::string> differences;
    const auto local = Examinations(localFolder);
    const auto stored = Examinations(exportFolder);
    for (const auto& [stem, files] : local) {
        const auto there = stored.find(stem);
        if (there == stored.end()) {
            differences.push_back(stem + ": not on the server");
            continue;
        }
        if (there->second.first != files.first) {
            const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
            differences.push_back(stem + ": the server's table differs (" + std::to_string(lines(there->second.first)) +
                                  " lines there, " + std::to_string(lines(files.first)) + " here)");
        }
        const auto mine = nlohmann::json::parse(files.second, nullptr, false);
        const auto theirs = nlohmann::json::parse(there->second.second, nullptr, false);
        if (mine.is_discarded() || theirs.is_discarded() || mine != theirs)
            differences.push_back(stem + ": the server's sidecar differs (status there " +
                                  (theirs.is_object() ? theirs.value("status", "?") : "?") + ", here " +
                                  (mine.is_object() ? mine.value("status", "?") : "?") + ")");
    }
    if (onlyThese)
        for (const auto& [stem, files] : stored)
            if (!local.contains(stem)) differences.push_back(stem + ": on the server only");
    return differences;
}

}  // namespace kolt::send::testing
