#pragma once
// The transport on Windows: WinHTTP, the system's own HTTP and TLS, with no
// proxy (the answers go straight to the server) and the certificate checked
// by the system against its store.

#include <windows.h>
#include <winhttp.h>

#include <atomic>
#include <mutex>
#include <string>

#include "Transport.h"

namespace kolt::upload {

class WinHttpTransport final : public Transport {
public:
    explicit WinHttpTransport(ServerAddress address);
    ~WinHttpTransport() override;
    WinHttpTransport(const WinHttpTransport&) = delete;
    WinHttpTransport& operator=(const WinHttpTransport&) = delete;

    PostReply Post(const std::string& path, const std::string& json, const std::string& token) override;
    void Cancel() override;

private:
    PostReply Failure(const char* what) const;

    ServerAddress address_;
    HINTERNET session_ = nullptr, connection_ = nullptr;
    std::mutex mutex_;  // guards request_ against Cancel from another thread
    HINTERNET request_ = nullptr;
    std::atomic<bool> cancelled_{false};
};

}  // namespace kolt::upload
