#pragma once
// The server's log: one line per event on stderr (the journal under
// systemd), each line whole even when request threads write at once.

#include <mutex>
#include <string>

namespace kolt::server {

class ServerLog {
public:
    void Line(const std::string& text);

private:
    std::mutex mutex_;
};

}  // namespace kolt::server
