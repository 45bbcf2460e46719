#pragma once
// Runs one of PostgreSQL's programs (initdb, pg_ctl) and waits for it: no
// shell in between, its output appended to a log file (or to ours).

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kolt::server {

// A user a child runs as, when we are root and it must not be.
struct RunAs {
    uid_t uid;
    gid_t gid;
};

class ChildProcess {
public:
    // The program's exit status; -1 when it could not be started or was
    // killed. logPath empty: the child writes to our stdout and stderr.
    static int Run(const std::vector<std::string>& arguments, const std::string& logPath = "",
                   const std::optional<RunAs>& user = std::nullopt);
};

}  // namespace kolt::server
