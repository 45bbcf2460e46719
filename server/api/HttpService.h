#pragma once
// The HTTP(S) side of kolt-server: one cpp-httplib server (TLS when given a
// certificate and key), its limits (4 MiB bodies, read and write timeouts, a
// pool of request threads), and the routes. The API's endpoints register
// themselves here; further pages add theirs through Router().

#include <memory>
#include <string>

#include <httplib.h>

#include "ApiGuard.h"
#include "BatchEndpoint.h"
#include "HelloEndpoint.h"
#include "ListenAddress.h"
#include "RequestBody.h"

namespace kolt::server {

struct HttpSettings {
    ListenAddress listen;
    std::string tlsCertificate, tlsKey;  // both empty: plain HTTP (loopback only)
    size_t threads = 64;
};

class HttpService {
public:
    HttpService(Database& database, ServerLog& log, const HttpSettings& settings);

    httplib::Server& Router() { return *server_; }
    // Binds the address; an empty string when done, else why not.
    std::string Bind();
    int Port() const { return port_; }
    // Serves until Stop (from another thread).
    void Serve();
    void Stop();

private:
    HttpSettings settings_;
    std::unique_ptr<httplib::Server> server_;
    ApiGuard guard_;
    BatchEndpoint batch_;
    HelloEndpoint hello_;
    int port_ = 0;
    int listening_ = -1;
    static constexpr int kBacklog = 1024;
};

}  // namespace kolt::server
