#include "PlatformFiles.h"

#include <windows.h>

#include <cstdio>
#include <random>

#include "WidePath.h"

namespace kolt::PlatformFiles {

namespace {
IoResult LastError(const std::string& what) { return IoResult::Failed(WidePath::ErrorText(what, GetLastError())); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
}  // namespace

IoResult CreateDirectories(const std::string& folder) {
    if (folder.empty()) return IoResult::Failed("no folder given");
    const std::wstring wide = WidePath::FromUtf8(folder);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return IoResult::Done();
        return IoResult::Failed(folder + ": not a folder");
    }
    std::string::size_type slash = folder.find_last_of("\\/");
    // "C:" and "\\server\share" are not made here.
    if (slash != std::string::npos && slash > 0 && folder[slash - 1] != ':' && !IsSeparator(folder[slash - 1])) {
        IoResult parent = CreateDirectories(folder.substr(0, slash));
        if (!parent.ok()) return parent;
    }
    if (!CreateDirectoryW(wide.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return LastError(folder);
    return IoResult::Done();
}

IoResult SyncDirectory(const std::string& folder) {
    // NTFS journals its folder entries, and renames are made write-through;
    // a folder handle opened for writing is flushed where the system allows
    // it, and a refusal is no failure.
    HANDLE handle = CreateFileW(WidePath::FromUtf8(folder).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Refused (no right to write the folder itself, a share that does not
        // open folders so): nothing more can be done, and that is no failure.
        // A folder that is not there is one.
        DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return IoResult::Failed(WidePath::ErrorText(folder, code));
        return IoResult::Done();
    }
    FlushFileBuffers(handle);
    CloseHandle(handle);
    return IoResult::Done();
}

IoResult WriteAtomically(const std::string& folder, const std::string& name, std::string_view content) {
    const std::string target = Join(folder, name);
    std::random_device random;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
    const std::string temporary = target + suffix;
    const std::wstring wideTemporary = WidePath::FromUtf8(temporary);
    HANDLE handle = CreateFileW(wideTemporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError(temporary);
    IoResult result = IoResult::Done();
    while (result.ok() && !content.empty()) {
        DWORD written = 0;
        DWORD chunk = content.size() > 1u << 20 ? 1u << 20 : static_cast<DWORD>(content.size());
        if (!WriteFile(handle, content.data(), chunk, &written, nullptr) || written == 0)
            result = LastError(temporary);
        else
            content.remove_prefix(written);
    }
    if (result.ok() && !FlushFileBuffers(handle)) result = LastError(temporary);
    CloseHandle(handle);
    if (result.ok() && !MoveFileExW(wideTemporary.c_str(), WidePath::FromUtf8(target).c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        result = LastError(target);
    if (!result.ok()) {
        DeleteFileW(wideTemporary.c_str());
        return result;
    }
    return SyncDirectory(folder);
}

IoResult RemoveFile(const std::string& path) {
    if (!DeleteFileW(WidePath::FromUtf8(path).c_str())) return LastError(path);
    return IoResult::Done();
}

IoResult FileNames(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(WidePath::FromUtf8(Join(folder, "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return IoResult::Done();
        return LastError(folder);
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.push_back(WidePath::ToUtf8(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return IoResult::Done();
}

IoResult ReadWhole(const std::string& path, std::string& content) {
    content.clear();
    // Shared for writing and deleting: the journal may be appending to it.
    HANDLE handle = CreateFileW(WidePath::FromUtf8(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError(path);
    char buffer[65536];
    IoResult result = IoResult::Done();
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
            result = LastError(path);
            break;
        }
        if (got == 0) break;
        content.append(buffer, got);
    }
    CloseHandle(handle);
    return result;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty() || IsSeparator(folder.back())) return folder + name;
    return folder + "\\" + name;
}

std::string HostName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(name, &length)) return {};
    return WidePath::ToUtf8(std::wstring(name, length));
}

std::string TemporaryFolder() {
    wchar_t path[MAX_PATH + 2] = {};
    DWORD length = GetTempPathW(MAX_PATH + 1, path);
    if (length == 0 || length > MAX_PATH + 1) return {};
    // Without the closing separator, as the folders given to Join are.
    while (length > 3 && (path[length - 1] == L'\\' || path[length - 1] == L'/')) --length;
    return WidePath::ToUtf8(std::wstring(path, length));
}

}  // namespace kolt::PlatformFiles
