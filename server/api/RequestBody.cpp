#include "RequestBody.h"

#include <cstdlib>

#include "ApiGuard.h"

namespace kolt::server {

std::optional<std::string> RequestBody::Read(const httplib::Request& request, const httplib::ContentReader& reader,
                                             httplib::Response& response) {
    if (request.has_header("Content-Length") &&
        std::strtoull(request.get_header_value("Content-Length").c_str(), nullptr, 10) > static_cast<uint64_t>(kLargest)) {
        ApiGuard::Refuse(response, 413, "the body is larger than 4 MiB");
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    std::string body;
    bool tooLarge = false, tooSlow = false;
    const bool whole = reader([&](const char* data, size_t length) {
        tooLarge = body.size() + length > kLargest;
        tooSlow = std::chrono::steady_clock::now() > deadline;
        if (tooLarge || tooSlow) return false;
        body.append(data, length);
        return true;
    });
    if (whole && !tooLarge && !tooSlow) return body;
    // What is left of the body is never read: the connection ends here (Refuse).
    if (tooLarge)
        ApiGuard::Refuse(response, 413, "the body is larger than 4 MiB");
    else if (tooSlow)
        ApiGuard::Refuse(response, 408, "the body took longer than a minute to arrive");
    else
        ApiGuard::Refuse(response, 400, "the body ended before it was complete");
    return std::nullopt;
}

}  // namespace kolt::server
