#include "DataOwner.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kolt::server {

std::string DataOwner::Switch(unsigned uid, unsigned gid, const std::string& name) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
        return "could not become the user " + name + ": " + std::strerror(errno);
    if (::setuid(0) == 0) return "could not give up root";
    return "";
}

std::string DataOwner::BecomeForInit(const std::string& folder, const std::string& user) {
    if (::geteuid() != 0) return "";
    struct stat existing {};
    if (user.empty() && ::stat(folder.c_str(), &existing) == 0 && existing.st_uid != 0) return Become(folder);
    if (user.empty())
        return "PostgreSQL does not run as root: run as root, init needs --user NAME, an unprivileged user "
               "who will own " + folder + " and run the cluster and the server (the package's is kolt-server)";
    const passwd* account = ::getpwnam(user.c_str());
    if (!account) return "no user named " + user;
    if (account->pw_uid == 0) return "--user must not be root";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return folder + ": " + std::strerror(errno);
    if (::chown(folder.c_str(), account->pw_uid, account->pw_gid) != 0) return folder + ": " + std::strerror(errno);
    return Switch(account->pw_uid, account->pw_gid, user);
}

std::optional<RunAs> DataOwner::ClusterUser(const std::string& folder, std::string& fault) {
    if (::geteuid() != 0) return std::nullopt;
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) fault = folder + ": " + std::strerror(errno);
    else if (status.st_uid == 0) fault = folder + " belongs to root, and PostgreSQL does not run as root";
    return RunAs{status.st_uid, status.st_gid};
}

std::string DataOwner::Become(const std::string& folder) {
    if (::geteuid() != 0) return "";
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return folder + ": " + std::strerror(errno);
    if (status.st_uid == 0)
        return folder + " belongs to root, and PostgreSQL does not run as root: make it with init --user NAME";
    const passwd* account = ::getpwuid(status.st_uid);
    return Switch(status.st_uid, status.st_gid, account ? account->pw_name : std::to_string(status.st_uid));
}

}  // namespace kolt::server
