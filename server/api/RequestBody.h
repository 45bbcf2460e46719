#pragma once
// Reads a request's body as it arrives, after the request was admitted: at
// most the largest body (413 past it, whether a length was announced or the
// body comes chunked) and within a time limit (408 for a client that sends
// too slowly), so that no client holds memory or a thread for long.

#include <chrono>
#include <optional>
#include <string>

#include <httplib.h>

namespace kolt::server {

class RequestBody {
public:
    // The body, or none with the refusal in the response.
    static std::optional<std::string> Read(const httplib::Request& request, const httplib::ContentReader& reader,
                                           httplib::Response& response);

    static constexpr size_t kLargest = 4 * 1024 * 1024;
    static constexpr std::chrono::seconds kTimeLimit{60};
};

}  // namespace kolt::server
