#include "HttpService.h"

#include <sys/socket.h>

namespace kolt::server {

namespace {

std::unique_ptr<httplib::Server> MakeServer(const HttpSettings& settings) {
    if (settings.tlsCertificate.empty()) return std::make_unique<httplib::Server>();
    return std::make_unique<httplib::SSLServer>(settings.tlsCertificate.c_str(), settings.tlsKey.c_str());
}

const char* StatusText(int status) {
    switch (status) {
        case 404: return "no such resource";
        case 405: return "method not allowed";
        case 413: return "the body is larger than 4 MiB";
        case 414: return "the request line is too long";
        default: return "the request was refused";
    }
}

}  // namespace

HttpService::HttpService(Database& database, ServerLog& log, const HttpSettings& settings)
    : settings_(settings), server_(MakeServer(settings)), guard_(database, log), batch_(guard_, log), hello_(guard_) {
    const size_t threads = settings_.threads;
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_->set_payload_max_length(RequestBody::kLargest);
    // A client that stops sending is cut off; one that sends slowly holds
    // one of the threads only, and the others go on serving.
    server_->set_read_timeout(5, 0);
    server_->set_write_timeout(5, 0);
    server_->set_keep_alive_timeout(5);
    server_->set_keep_alive_max_count(100);
    server_->set_tcp_nodelay(true);
    // The listening socket as the library makes it, noted so that its
    // backlog can be raised after the bind.
    server_->set_socket_options([this](int socket) {
        const int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        listening_ = socket;
    });
    server_->set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& response) {
            if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            ApiGuard::Refuse(response, response.status, StatusText(response.status));
            return httplib::Server::HandlerResponse::Handled;
        }));
    batch_.Register(*server_);
    hello_.Register(*server_);
}

std::string HttpService::Bind() {
    if (!server_->is_valid()) return "the TLS certificate or key could not be read";
    if (settings_.listen.port == 0)
        port_ = server_->bind_to_any_port(settings_.listen.host);
    else
        port_ = server_->bind_to_port(settings_.listen.host, settings_.listen.port) ? settings_.listen.port : -1;
    if (port_ <= 0) return "could not listen on " + settings_.listen.host + ":" + std::to_string(settings_.listen.port);
    // The library listens with a backlog of 5: a burst of workstations
    // connecting at once (all of them after the server was away) would see
    // their connections dropped and retried a second later. Listening again
    // on the same socket raises it.
    if (listening_ >= 0) ::listen(listening_, kBacklog);
    return "";
}

void HttpService::Serve() { server_->listen_after_bind(); }

void HttpService::Stop() { server_->stop(); }

}  // namespace kolt::server
