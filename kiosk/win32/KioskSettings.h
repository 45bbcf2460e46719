#pragma once
// The kiosk's configuration file (kolt.conf) read into kolt.exe's command
// line: one "name = value" a line, "#" starts a comment. Plain C++ so that
// it is checked on every platform; the Windows edges convert to UTF-16.

#include <string>
#include <string_view>
#include <vector>

namespace kolt {

class KioskSettings {
public:
    // Reads the file's text (UTF-8, an optional byte-order mark, LF or CRLF).
    static KioskSettings Parse(std::string_view text);

    // kolt.exe's arguments, in the file's order.
    const std::vector<std::string>& Arguments() const { return arguments_; }
    // What was skipped and why, one line each, for the kiosk's log.
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    void Line(std::string_view line, int number);

    std::vector<std::string> arguments_;
    std::vector<std::string> problems_;
};

}  // namespace kolt
