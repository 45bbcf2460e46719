#pragma once
// The transport on Linux: libcurl, one connection kept and reused, no proxy
// (the answers go straight to the server), TLS checked against the system's
// authorities or the one given.

#include <atomic>
#include <string>

#include "Transport.h"

typedef void CURL;

namespace kolt::upload {

class CurlTransport final : public Transport {
public:
    CurlTransport(ServerAddress address, std::string caFile);
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    PostReply Post(const std::string& path, const std::string& json, const std::string& token) override;
    void Cancel() override;

private:
    static int Progress(void* self, long long, long long, long long, long long);
    static size_t Collect(char* data, size_t size, size_t count, void* body);

    ServerAddress address_;
    std::string caFile_;
    std::atomic<bool> cancelled_{false};
    CURL* handle_ = nullptr;
};

}  // namespace kolt::upload
