#include "CurlTransport.h"

#include <curl/curl.h>

namespace kolt::upload {

namespace {
constexpr long kConnectSeconds = 10;
// A server that stops answering mid-request is given up on after this long
// below one byte a second; the whole request after kTotalSeconds.
constexpr long kStalledSeconds = 30;
constexpr long kTotalSeconds = 120;
}  // namespace

std::unique_ptr<Transport> CreateTransport(const ServerAddress& address, const std::string& caFile) {
    // Once, before the sending thread starts.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return std::make_unique<CurlTransport>(address, caFile);
}

CurlTransport::CurlTransport(ServerAddress address, std::string caFile)
    : address_(std::move(address)), caFile_(std::move(caFile)), handle_(curl_easy_init()) {}

CurlTransport::~CurlTransport() {
    if (handle_ != nullptr) curl_easy_cleanup(handle_);
}

void CurlTransport::Cancel() { cancelled_ = true; }

int CurlTransport::Progress(void* self, long long, long long, long long, long long) {
    return static_cast<CurlTransport*>(self)->cancelled_ ? 1 : 0;
}

size_t CurlTransport::Collect(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

PostReply CurlTransport::Post(const std::string& path, const std::string& json, const std::string& token) {
    PostReply reply;
    if (handle_ == nullptr) {
        reply.error = "libcurl could not be started";
        return reply;
    }
    if (cancelled_) {
        reply.error = "cancelled";
        return reply;
    }
    CURL* curl = handle_;
    curl_easy_reset(curl);
    const std::string url = address_.Origin() + path;
    char errors[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/json");
    headers = curl_slist_append(headers, ("Authorization: Bearer " + token).c_str());
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, json.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(json.size()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTotalSeconds);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlTransport::Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlTransport::Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.empty()) {
        // The centre's authority alone: not the system's as well.
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile_.c_str());
        curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    }
    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    if (code != CURLE_OK) {
        reply.body.clear();
        reply.error = address_.Origin() + ": " + (errors[0] != '\0' ? errors : curl_easy_strerror(code));
        return reply;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    return reply;
}

}  // namespace kolt::upload
