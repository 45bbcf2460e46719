#include "KioskSettings.h"

#include <array>
#include <utility>

namespace kolt {

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view text) {
    const auto begin = text.find_first_not_of(kBlanks);
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1);
}

// The settings that are one option of kolt.exe with the whole value as its
// argument (a Windows path may hold blanks).
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kOptionSettings{{
    {"results", "--results"},
    {"send", "--send"},
    {"token_file", "--token-file"},
    {"ca", "--ca"},
}};

}  // namespace

KioskSettings KioskSettings::Parse(std::string_view text) {
    KioskSettings settings;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        settings.Line(text.substr(0, end), ++number);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return settings;
}

void KioskSettings::Line(std::string_view line, int number) {
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) return;
    const auto equals = line.find('=');
    const std::string_view name = Trim(line.substr(0, equals));
    if (equals == std::string_view::npos || name.empty()) {
        problems_.push_back("line " + std::to_string(number) + " not understood, skipped: " + std::string(line));
        return;
    }
    const std::string_view value = Trim(line.substr(equals + 1));
    if (name == "options") {
        // Further options, separated by blanks.
        for (std::string_view rest = value; !(rest = Trim(rest)).empty();) {
            const auto blank = rest.find_first_of(kBlanks);
            arguments_.emplace_back(rest.substr(0, blank));
            rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank);
        }
        return;
    }
    for (const auto& [setting, option] : kOptionSettings) {
        if (name != setting) continue;
        if (!value.empty()) {
            arguments_.emplace_back(option);
            arguments_.emplace_back(value);
        }
        return;
    }
    problems_.push_back("line " + std::to_string(number) + ": unknown setting \"" + std::string(name) + "\", skipped");
}

}  // namespace kolt
