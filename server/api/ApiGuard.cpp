#include "ApiGuard.h"

#include <nlohmann/json.hpp>

#include "RequestBody.h"
#include "WorkstationStore.h"
#include "WorkstationToken.h"

namespace kolt::server {

namespace {

constexpr std::string_view kBearer = "Bearer ";

// SQLSTATE classes that mean "the database cannot take it now", not "the
// request is wrong": connection faults, too little room or memory, a server
// shutting down or in recovery, a read-only standby.
bool IsUnavailable(const pqxx::sql_error& error) {
    const std::string state = error.sqlstate();
    return state.starts_with("08") || state.starts_with("53") || state.starts_with("57") ||
           state.starts_with("58") || state == "25006";
}

}  // namespace

void ApiGuard::Refuse(httplib::Response& response, int status, const std::string& message) {
    // A refused request's body may be left unread: the connection ends with it.
    response.set_header("Connection", "close");
    response.status = status;
    response.set_content(nlohmann::json{{"error", message}}.dump(), "application/json");
}

bool ApiGuard::WithDatabase(httplib::Response& response, const std::function<void(pqxx::connection&)>& work) {
    try {
        database_.Run(work);
        return true;
    } catch (const pqxx::broken_connection& error) {
        log_.Line(std::string("database unavailable: ") + error.what());
        Refuse(response, 503, "database unavailable; retry later");
    } catch (const pqxx::in_doubt_error& error) {
        log_.Line(std::string("commit in doubt: ") + error.what());
        Refuse(response, 503, "database unavailable; retry later");
    } catch (const pqxx::sql_error& error) {
        log_.Line(std::string("database error ") + error.sqlstate() + ": " + error.what());
        if (IsUnavailable(error))
            Refuse(response, 503, "database unavailable; retry later");
        else
            Refuse(response, 500, "the server could not store this request");
    } catch (const std::exception& error) {
        log_.Line(std::string("request failed: ") + error.what());
        Refuse(response, 500, "the server could not store this request");
    }
    return false;
}

std::optional<ReceivedRequest> ApiGuard::Receive(const httplib::Request& request, httplib::Response& response,
                                                  const httplib::ContentReader& reader) {
    const std::optional<Sender> sender = Admit(request, response);
    if (!sender) return std::nullopt;
    std::optional<InFlightLimit::Ticket> ticket = Enter(*sender, response);
    if (!ticket) return std::nullopt;
    std::optional<std::string> body = RequestBody::Read(request, reader, response);
    if (!body) return std::nullopt;
    return ReceivedRequest{*sender, std::move(*ticket), std::move(*body)};
}

std::optional<InFlightLimit::Ticket> ApiGuard::Enter(const Sender& sender, httplib::Response& response) {
    auto ticket = inFlight_.Enter(sender.id);
    if (!ticket) {
        response.set_header("Retry-After", "5");
        Refuse(response, 429, "too many requests from this workstation at once; retry later");
    }
    return ticket;
}

void ApiGuard::RefuseRevoked(const Sender& sender, httplib::Response& response) {
    admitted_.Forget(sender.tokenHash);
    Refuse(response, 401, "the token is not enrolled or was revoked");
}

std::optional<Sender> ApiGuard::Admit(const httplib::Request& request, httplib::Response& response) {
    const std::string authorization = request.get_header_value("Authorization");
    if (!authorization.starts_with(kBearer)) {
        Refuse(response, 401, "no token: send Authorization: Bearer <token>");
        return std::nullopt;
    }
    const std::string token = authorization.substr(kBearer.size());
    std::optional<Sender> workstation;
    if (WorkstationToken::LooksLikeToken(token)) workstation = admitted_.Find(WorkstationToken::Hash(token));
    if (!workstation) {
        if (!WithDatabase(response, [&](pqxx::connection& connection) {
                workstation = WorkstationStore::Authenticate(connection, token);
            }))
            return std::nullopt;
        if (!workstation) {
            Refuse(response, 401, "the token is not enrolled or was revoked");
            return std::nullopt;
        }
        admitted_.Remember(*workstation);
    }
    const std::string type = request.get_header_value("Content-Type");
    if (type != "application/json" && !type.starts_with("application/json;")) {
        Refuse(response, 415, "the body must be application/json");
        return std::nullopt;
    }
    return workstation;
}

}  // namespace kolt::server
