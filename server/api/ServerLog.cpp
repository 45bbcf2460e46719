#include "ServerLog.h"

#include <cstdio>

namespace kolt::server {

void ServerLog::Line(const std::string& text) {
    std::lock_guard lock(mutex_);
    std::fprintf(stderr, "kolt-server: %s\n", text.c_str());
    std::fflush(stderr);
}

}  // namespace kolt::server
