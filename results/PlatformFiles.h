#pragma once
// The few file-system operations the results need beyond the standard
// library, each one done durably: one adapter a platform (posix/, win32/).
// Paths are UTF-8.

#include <string>
#include <string_view>
#include <vector>

#include "IoResult.h"

namespace kolt::PlatformFiles {

// The folder and every missing parent (owner-only on POSIX); done if it exists.
IoResult CreateDirectories(const std::string& folder);
// The folder's entries (a created or renamed file) on the disk.
IoResult SyncDirectory(const std::string& folder);
// folder/name holds exactly content, or is as it was: written to a temporary
// file beside it, synced, renamed over it, and the folder synced.
IoResult WriteAtomically(const std::string& folder, const std::string& name, std::string_view content);
IoResult RemoveFile(const std::string& path);
// The names of the plain files in the folder (no sub-folders), in no order.
IoResult FileNames(const std::string& folder, std::vector<std::string>& names);
// The whole content of the file.
IoResult ReadWhole(const std::string& path, std::string& content);
// folder + separator + name.
std::string Join(const std::string& folder, const std::string& name);
// The computer's name on the network, empty when unknown.
std::string HostName();
// The system's folder for temporary files, empty when unknown. (Not
// std::filesystem: on Windows it would bring the whole locale library into
// an executable that is meant to stay small.)
std::string TemporaryFolder();

}  // namespace kolt::PlatformFiles
