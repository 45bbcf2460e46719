#pragma once
// PostgreSQL refuses to run as root. Run as root, kolt-server therefore
// becomes the owner of its data folder (init: the user named by --user, who
// is given the new folder) before it does anything else, so that the cluster,
// the server and every file they make belong to that unprivileged user.
// Run as anyone else, nothing changes.

#include <optional>
#include <string>

#include "ChildProcess.h"

namespace kolt::server {

class DataOwner {
public:
    // For init: DIR made if missing, given to user when run as root (no
    // user needed when DIR exists and is an unprivileged user's already).
    // An empty string when done, else why not.
    static std::string BecomeForInit(const std::string& folder, const std::string& user);
    // For every other verb: become DIR's owner when run as root.
    static std::string Become(const std::string& folder);
    // For export, which writes where its caller may: stay root, and run
    // only the cluster's programs as DIR's owner. None when not root.
    static std::optional<RunAs> ClusterUser(const std::string& folder, std::string& fault);

private:
    static std::string Switch(unsigned uid, unsigned gid, const std::string& name);
};

}  // namespace kolt::server
