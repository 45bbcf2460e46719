#include "HelloEndpoint.h"

#include "BatchRequest.h"
#include "WorkstationStore.h"

namespace kolt::server {

void HelloEndpoint::Register(httplib::Server& server) {
    server.Post("/api/v1/hello", [this](const httplib::Request& request, httplib::Response& response,
                                        const httplib::ContentReader& reader) { Handle(request, response, reader); });
}

void HelloEndpoint::Handle(const httplib::Request& request, httplib::Response& response,
                           const httplib::ContentReader& reader) {
    const std::optional<ReceivedRequest> received = guard_.Receive(request, response, reader);
    if (!received) return;
    const Sender* workstation = &received->sender;
    auto parsed = BatchRequest::ParseHello(received->body);
    if (auto* fault = std::get_if<std::string>(&parsed)) {
        ApiGuard::Refuse(response, 400, *fault);
        return;
    }
    bool valid = false;
    if (!guard_.WithDatabase(response, [&](pqxx::connection& connection) {
            pqxx::work work(connection);
            valid = WorkstationStore::NoteReport(work, *workstation, std::get<WorkstationReport>(parsed));
            work.commit();
        }))
        return;
    if (!valid) {
        guard_.RefuseRevoked(*workstation, response);
        return;
    }
    response.status = 204;
}

}  // namespace kolt::server
