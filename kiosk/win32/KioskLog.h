#pragma once
// The kiosk's log: one line per event (a start, an end and its status, a
// pause), appended to a file with the local time and the tick count, so
// that an operator can see why the program was started again. A log that
// cannot be written is skipped; the kiosk runs on.

#include <string>

namespace kolt {

class KioskLog {
public:
    explicit KioskLog(std::wstring path) : path_(std::move(path)) {}
    void Write(const std::string& line) const;

private:
    std::wstring path_;
};

}  // namespace kolt
