#pragma once
// The operator's side of kolt-server: login and logout, the room, the
// examinations, one examination, the report and its files, and the pages'
// style sheet and script, installed on the server's HTTP listener beside the
// workstations' API. Every page but the login needs a signed-in session;
// a workstation's token opens none of them.

#include <chrono>
#include <memory>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace kolt::server::pages {

class OperatorStore;

class OperatorRoutes {
public:
    struct Options {
        bool tls = false;  // the cookie is then Secure
        std::chrono::seconds sessionIdle{std::chrono::minutes(30)};
        std::chrono::seconds sessionLongest{std::chrono::hours(12)};
        std::chrono::seconds silentAfter{60};
        int pageSize = 50;
    };

    OperatorRoutes(OperatorStore& store, Options options);
    ~OperatorRoutes();
    OperatorRoutes(const OperatorRoutes&) = delete;
    OperatorRoutes& operator=(const OperatorRoutes&) = delete;

    void Install(httplib::Server& server);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kolt::server::pages
