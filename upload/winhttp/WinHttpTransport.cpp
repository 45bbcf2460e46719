#include "WinHttpTransport.h"

#include "WidePath.h"

namespace kolt::upload {

namespace {
constexpr int kResolveMs = 10000, kConnectMs = 10000, kSendMs = 30000, kReceiveMs = 30000;
}  // namespace

std::unique_ptr<Transport> CreateTransport(const ServerAddress& address, const std::string& caFile) {
    // WinHTTP trusts the system's certificate store; a centre's own authority
    // is installed there (the options refuse --ca on Windows).
    (void)caFile;
    return std::make_unique<WinHttpTransport>(address);
}

WinHttpTransport::WinHttpTransport(ServerAddress address) : address_(std::move(address)) {
    session_ = ::WinHttpOpen(L"kolt", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
    if (session_ == nullptr) return;
    ::WinHttpSetTimeouts(session_, kResolveMs, kConnectMs, kSendMs, kReceiveMs);
    // TLS 1.2 (and 1.3 where the system has it) only: WinHTTP's default on
    // older Windows stops at TLS 1.0, which a current server refuses.
    DWORD protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
    if (!::WinHttpSetOption(session_, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols)) {
        protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
        ::WinHttpSetOption(session_, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols);
    }
    connection_ = ::WinHttpConnect(session_, WidePath::FromUtf8(address_.host).c_str(),
                                   static_cast<INTERNET_PORT>(address_.port), 0);
}

WinHttpTransport::~WinHttpTransport() {
    if (connection_ != nullptr) ::WinHttpCloseHandle(connection_);
    if (session_ != nullptr) ::WinHttpCloseHandle(session_);
}

void WinHttpTransport::Cancel() {
    cancelled_ = true;
    // Closing the request's handle ends the call blocked on it.
    std::lock_guard lock(mutex_);
    if (request_ != nullptr) {
        ::WinHttpCloseHandle(request_);
        request_ = nullptr;
    }
}

PostReply WinHttpTransport::Failure(const char* what) const {
    PostReply reply;
    reply.error = WidePath::ErrorText(address_.Origin() + ": " + what, ::GetLastError());
    return reply;
}

PostReply WinHttpTransport::Post(const std::string& path, const std::string& json, const std::string& token) {
    if (connection_ == nullptr) return Failure("WinHTTP could not be started");
    HINTERNET request = ::WinHttpOpenRequest(connection_, L"POST", WidePath::FromUtf8(path).c_str(), nullptr,
                                             WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                             address_.secure ? WINHTTP_FLAG_SECURE : 0);
    if (request == nullptr) return Failure("the request could not be made");
    {
        std::lock_guard lock(mutex_);
        if (cancelled_) {
            ::WinHttpCloseHandle(request);
            PostReply reply;
            reply.error = "cancelled";
            return reply;
        }
        request_ = request;
    }
    // Redirects would carry the answers elsewhere: none are followed.
    DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    ::WinHttpSetOption(request, WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy);
    const std::wstring headers =
        L"Content-Type: application/json\r\nAuthorization: Bearer " + WidePath::FromUtf8(token) + L"\r\n";
    PostReply reply;
    bool ok = ::WinHttpSendRequest(request, headers.c_str(), static_cast<DWORD>(headers.size()),
                                   const_cast<char*>(json.data()), static_cast<DWORD>(json.size()),
                                   static_cast<DWORD>(json.size()), 0) &&
              ::WinHttpReceiveResponse(request, nullptr);
    if (ok) {
        DWORD status = 0, size = sizeof status;
        ok = ::WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                   WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
        reply.status = ok ? static_cast<int>(status) : 0;
    }
    for (DWORD available = 0; ok && ::WinHttpQueryDataAvailable(request, &available) && available > 0;) {
        std::string chunk(available, '\0');
        DWORD read = 0;
        if (!::WinHttpReadData(request, chunk.data(), available, &read)) {
            ok = false;
            break;
        }
        reply.body.append(chunk.data(), read);
    }
    if (!ok) reply = Failure(reply.status == 0 ? "no answer" : "the answer was cut short");
    std::lock_guard lock(mutex_);
    if (request_ != nullptr) {
        ::WinHttpCloseHandle(request_);
        request_ = nullptr;
    }
    return reply;
}

}  // namespace kolt::upload
