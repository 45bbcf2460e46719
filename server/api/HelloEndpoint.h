#pragma once
// POST /api/v1/hello: a workstation says it is there, what it runs, how many
// rows wait on it and which examination is on its screen. 204.

#include <httplib.h>

#include "ApiGuard.h"

namespace kolt::server {

class HelloEndpoint {
public:
    explicit HelloEndpoint(ApiGuard& guard) : guard_(guard) {}
    void Register(httplib::Server& server);

private:
    void Handle(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader);

    ApiGuard& guard_;
};

}  // namespace kolt::server
