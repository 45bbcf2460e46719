#pragma once
// A plain TCP connection to the server on loopback, for what no HTTP client
// library sends: a body trickled a byte at a time, headers announcing more
// than is ever sent, the answer read before the body is done.

#include <chrono>
#include <string>

namespace kolt::server::testing {

class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Send(const std::string& bytes);  // false once the server has closed
    // What arrives until the server closes or the time is up.
    std::string ReadUntilClosed(std::chrono::milliseconds limit);
    bool Closed() const { return closed_; }

private:
    int socket_ = -1;
    bool closed_ = false;
};

}  // namespace kolt::server::testing
