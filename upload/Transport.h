#pragma once
// How the sender reaches the central server: one request, one answer. An
// adapter per platform (curl/, winhttp/) does the HTTP and TLS; the sender
// sees only this.

#include <memory>
#include <string>

#include "ServerAddress.h"

namespace kolt::upload {

// What came back for one request.
struct PostReply {
    int status = 0;     // the HTTP status; 0: no answer (error says why)
    std::string body;
    std::string error;  // no answer: unreachable, refused, timed out, the certificate refused
};

class Transport {
public:
    virtual ~Transport() = default;
    // POSTs a JSON body to the server's path ("/api/v1/batch") with the token
    // as a bearer. Blocks until answered, failed or cancelled.
    virtual PostReply Post(const std::string& path, const std::string& json, const std::string& token) = 0;
    // From any thread: the request in flight, and every later one, end now.
    virtual void Cancel() = 0;
};

// The platform's transport for the address; caFile: the one certificate
// authority to trust instead of the system's (empty: the system's).
std::unique_ptr<Transport> CreateTransport(const ServerAddress& address, const std::string& caFile);

}  // namespace kolt::upload
