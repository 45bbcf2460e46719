#pragma once
// The central server's address as given to --send, taken apart and checked:
// answers with names and birth dates travel only over HTTPS, or in plain
// HTTP to this computer itself (loopback).

#include <optional>
#include <string>

namespace kolt::upload {

struct ServerAddress {
    bool secure = true;     // https
    std::string host;       // a name, an IPv4 address or an IPv6 one without brackets
    int port = 443;
    std::string basePath;   // without the closing '/': "" or "/kolt"
    std::string text;       // as given

    // The address, or nothing with error saying what is wrong with it.
    static std::optional<ServerAddress> Parse(const std::string& url, std::string& error);
    // 127.0.0.0/8, ::1 or localhost.
    static bool IsLoopback(const std::string& host);
    // scheme://host:port, brackets around an IPv6 host.
    std::string Origin() const;
};

}  // namespace kolt::upload
