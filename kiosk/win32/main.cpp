// kolt-kiosk.exe: the shell of a kiosk account. Holds the keyboard lock and
// keeps kolt.exe running until the operator's Ctrl+Alt+Shift+End.
//   kolt-kiosk.exe [--config FILE] [--program FILE]
// Without --config the configuration is %ProgramData%\KOLT\kolt.conf when it
// exists, else kolt.conf beside this program; without --program, kolt.exe
// beside this program. The log, kolt-kiosk.log, is kept beside the
// configuration.

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "KeyboardLock.h"
#include "KioskLog.h"
#include "ProgramKeeper.h"

namespace {

std::wstring FolderOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

std::wstring OwnFolder() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return FolderOf(path);
}

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring DefaultConfig() {
    wchar_t data[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"ProgramData", data, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        const std::wstring shared = std::wstring(data) + L"\\KOLT\\kolt.conf";
        if (Exists(shared)) return shared;
    }
    return OwnFolder() + L"\\kolt.conf";
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    kolt::ProgramKeeper::Paths paths{OwnFolder() + L"\\kolt.exe", {}};
    int count = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    for (int i = 1; argv != nullptr && i < count; ++i) {
        const std::wstring option = argv[i];
        const bool hasValue = i + 1 < count;
        if (option == L"--config" && hasValue) {
            paths.config = argv[++i];
        } else if (option == L"--program" && hasValue) {
            paths.program = argv[++i];
        } else {
            ::MessageBoxW(nullptr, L"kolt-kiosk.exe [--config FILE] [--program FILE]", L"kolt-kiosk",
                          MB_ICONINFORMATION);
            return 2;
        }
    }
    ::LocalFree(argv);
    if (paths.config.empty()) paths.config = DefaultConfig();

    const kolt::KioskLog log(FolderOf(paths.config) + L"\\kolt-kiosk.log");
    const kolt::KeyboardLock lock;
    if (!lock.Held()) log.Write("the keyboard hook could not be set: error " + std::to_string(::GetLastError()));
    return kolt::ProgramKeeper(paths, log).Run();
}
