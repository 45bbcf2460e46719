#pragma once
// What every API request goes through before its own work: a token that is
// enrolled and not revoked (401), a JSON body (415), and the database there
// to do the work (503: retry later). Refusals carry {"error": "..."}.

#include <functional>
#include <optional>
#include <string>

#include <httplib.h>
#include <pqxx/pqxx>

#include "Database.h"
#include "InFlightLimit.h"
#include "ServerLog.h"
#include "TokenCache.h"

namespace kolt::server {

// A request let in: who sent it, its place among the sender's requests,
// and its body, read within the limits.
struct ReceivedRequest {
    Sender sender;
    InFlightLimit::Ticket ticket;
    std::string body;
};

class ApiGuard {
public:
    // Admit, Enter and the body read, in that order; none when any refused.
    std::optional<ReceivedRequest> Receive(const httplib::Request& request, httplib::Response& response,
                                           const httplib::ContentReader& reader);
    ApiGuard(Database& database, ServerLog& log) : database_(database), log_(log) {}

    // The workstation when the request may go on; else the response holds
    // the refusal.
    std::optional<Sender> Admit(const httplib::Request& request, httplib::Response& response);
    // A place for one more request of the workstation's; none (and 429)
    // when it has too many in the server already.
    std::optional<InFlightLimit::Ticket> Enter(const Sender& sender, httplib::Response& response);
    // The store found the sender's token no longer valid: 401, and it is
    // not admitted again without the database's word.
    void RefuseRevoked(const Sender& sender, httplib::Response& response);
    // Runs work on the database; false (and 503, or 500 for a fault of ours)
    // when it could not be done, in which case nothing of it was committed.
    bool WithDatabase(httplib::Response& response, const std::function<void(pqxx::connection&)>& work);

    static void Refuse(httplib::Response& response, int status, const std::string& message);

private:
    Database& database_;
    ServerLog& log_;
    TokenCache admitted_;
    InFlightLimit inFlight_;
};

}  // namespace kolt::server
