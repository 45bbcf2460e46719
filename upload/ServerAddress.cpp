#include "ServerAddress.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace kolt::upload {

namespace {
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsIpv4Loopback(const std::string& host) {
    // Four decimal parts, the first 127.
    int parts = 0;
    size_t start = 0;
    for (;;) {
        const size_t dot = host.find('.', start);
        const std::string part = host.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        int value = -1;
        const auto [end, fault] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || part.size() > 3 || fault != std::errc() || end != part.data() + part.size() || value > 255)
            return false;
        if (parts == 0 && value != 127) return false;
        ++parts;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts == 4;
}
}  // namespace

bool ServerAddress::IsLoopback(const std::string& host) {
    const std::string lower = Lower(host);
    return lower == "localhost" || lower == "::1" || lower == "0:0:0:0:0:0:0:1" || IsIpv4Loopback(lower);
}

std::optional<ServerAddress> ServerAddress::Parse(const std::string& url, std::string& error) {
    ServerAddress address;
    address.text = url;
    const size_t schemeEnd = url.find("://");
    const std::string scheme = schemeEnd == std::string::npos ? std::string() : Lower(url.substr(0, schemeEnd));
    if (scheme != "https" && scheme != "http") {
        error = "the server's address must begin with https:// (or http:// for this computer): " + url;
        return std::nullopt;
    }
    address.secure = scheme == "https";
    address.port = address.secure ? 443 : 80;
    std::string rest = url.substr(schemeEnd + 3);
    const size_t pathStart = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, pathStart);
    std::string path = pathStart == std::string::npos ? std::string() : rest.substr(pathStart);
    if (authority.find('@') != std::string::npos) {
        error = "the server's address must not carry a user name or password: " + url;
        return std::nullopt;
    }
    std::string portText;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) {
            error = "an unclosed '[' in the server's address: " + url;
            return std::nullopt;
        }
        address.host = authority.substr(1, close - 1);
        const std::string after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') {
            error = "the server's address is not understood: " + url;
            return std::nullopt;
        }
        if (!after.empty()) portText = after.substr(1);
    } else {
        const size_t colon = authority.find(':');
        address.host = authority.substr(0, colon);
        if (colon != std::string::npos) portText = authority.substr(colon + 1);
    }
    if (address.host.empty()) {
        error = "the server's address has no host: " + url;
        return std::nullopt;
    }
    if (!portText.empty()) {
        int port = 0;
        const auto [end, fault] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (fault != std::errc() || end != portText.data() + portText.size() || port < 1 || port > 65535) {
            error = "the server's port is not a number from 1 to 65535: " + url;
            return std::nullopt;
        }
        address.port = port;
    }
    if (path.find_first_of("?#") != std::string::npos) {
        error = "the server's address must not carry a query or fragment: " + url;
        return std::nullopt;
    }
    while (!path.empty() && path.back() == '/') path.pop_back();
    address.basePath = path;
    if (!address.secure && !IsLoopback(address.host)) {
        error = "answers are sent over https:// only; http:// is for a server on this computer "
                "(127.0.0.1, ::1, localhost): " + url;
        return std::nullopt;
    }
    return address;
}

std::string ServerAddress::Origin() const {
    const std::string bracketed = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return std::string(secure ? "https://" : "http://") + bracketed + ":" + std::to_string(port);
}

}  // namespace kolt::upload
