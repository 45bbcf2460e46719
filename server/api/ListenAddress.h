#pragma once
// The address the server listens on, "ADDR:PORT" or "[IPV6]:PORT", and
// whether it is loopback (127.0.0.0/8, ::1, localhost), the only place
// where plain HTTP is allowed.

#include <optional>
#include <string>

namespace kolt::server {

struct ListenAddress {
    std::string host;
    int port = 0;  // 0: any free port (the server prints the one it got)

    static std::optional<ListenAddress> Parse(const std::string& text);
    bool IsLoopback() const;
};

}  // namespace kolt::server
