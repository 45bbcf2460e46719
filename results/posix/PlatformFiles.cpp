#include "PlatformFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace kolt::PlatformFiles {

namespace {
IoResult Errno(const std::string& what) { return IoResult::Failed(what + ": " + std::strerror(errno)); }

IoResult WriteAll(int fd, std::string_view data, const std::string& path) {
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return Errno(path);
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return IoResult::Done();
}
}  // namespace

IoResult CreateDirectories(const std::string& folder) {
    if (folder.empty()) return IoResult::Failed("no folder given");
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return IoResult::Done();
        return IoResult::Failed(folder + ": not a folder");
    }
    std::string::size_type slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        IoResult parent = CreateDirectories(folder.substr(0, slash));
        if (!parent.ok()) return parent;
    }
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) return Errno(folder);
    std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    return SyncDirectory(parent);
}

IoResult SyncDirectory(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Errno(folder);
    IoResult result = IoResult::Done();
    // Some file systems (shares, FUSE) cannot sync a folder and say so: their
    // entries are as durable as they make them, and that is no failure.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EOPNOTSUPP) result = Errno(folder);
    ::close(fd);
    return result;
}

IoResult WriteAtomically(const std::string& folder, const std::string& name, std::string_view content) {
    const std::string target = Join(folder, name);
    std::random_device random;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
    const std::string temporary = target + suffix;
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return Errno(temporary);
    IoResult result = WriteAll(fd, content, temporary);
    if (result.ok() && ::fsync(fd) != 0) result = Errno(temporary);
    if (::close(fd) != 0 && result.ok()) result = Errno(temporary);
    if (result.ok() && ::rename(temporary.c_str(), target.c_str()) != 0) result = Errno(target);
    if (!result.ok()) {
        ::unlink(temporary.c_str());
        return result;
    }
    return SyncDirectory(folder);
}

IoResult RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0) return Errno(path);
    return IoResult::Done();
}

IoResult FileNames(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) return Errno(folder);
    while (const dirent* entry = ::readdir(directory)) {
        struct stat info {};
        const std::string name = entry->d_name;
        if (::fstatat(::dirfd(directory), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode))
            names.push_back(name);
    }
    ::closedir(directory);
    return IoResult::Done();
}

IoResult ReadWhole(const std::string& path, std::string& content) {
    content.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Errno(path);
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            IoResult failed = Errno(path);
            ::close(fd);
            return failed;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return IoResult::Done();
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string HostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::string TemporaryFolder() {
    for (const char* variable : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') return value;
    return "/tmp";
}

}  // namespace kolt::PlatformFiles
