#include "ProgramKeeper.h"

#include <cstdio>

#include "CommandLine.h"
#include "KioskSettings.h"
#include "WidePath.h"

namespace kolt {

namespace {

constexpr int kOperatorHotKey = 1;
constexpr DWORD kCloseGraceMs = 5000;

std::string ReadFile(const std::wstring& path) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
    ::CloseHandle(file);
    return text;
}

BOOL CALLBACK CloseWindowsOf(HWND window, LPARAM processId) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(processId) && ::IsWindowVisible(window)) ::PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

}  // namespace

std::vector<std::wstring> ProgramKeeper::Arguments() const {
    if (::GetFileAttributesW(paths_.config.c_str()) == INVALID_FILE_ATTRIBUTES) {
        log_.Write("no " + WidePath::ToUtf8(paths_.config) + ": kolt.exe starts without options");
        return {};
    }
    const KioskSettings settings = KioskSettings::Parse(ReadFile(paths_.config));
    for (const auto& problem : settings.Problems()) log_.Write(WidePath::ToUtf8(paths_.config) + ": " + problem);
    std::vector<std::wstring> arguments;
    for (const auto& argument : settings.Arguments()) arguments.push_back(WidePath::FromUtf8(argument));
    return arguments;
}

bool ProgramKeeper::Start(PROCESS_INFORMATION& process) {
    std::wstring line = CommandLine::Join(paths_.program, Arguments());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!::CreateProcessW(paths_.program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
        log_.Write("cannot start " + WidePath::ToUtf8(paths_.program) + ": error " +
                   std::to_string(::GetLastError()));
        return false;
    }
    log_.Write("started " + WidePath::ToUtf8(line) + " (process " + std::to_string(process.dwProcessId) + ")");
    return true;
}

ProgramKeeper::Wait ProgramKeeper::PumpUntil(HANDLE handle, DWORD timeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_HOTKEY && message.wParam == kOperatorHotKey) return Wait::Operator;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        const ULONGLONG now = ::GetTickCount64();
        if (timeoutMs != INFINITE && now >= deadline) return Wait::Ended;
        const DWORD left = timeoutMs == INFINITE ? INFINITE : static_cast<DWORD>(deadline - now);
        const DWORD count = handle != nullptr ? 1 : 0;
        if (::MsgWaitForMultipleObjects(count, &handle, FALSE, left, QS_ALLINPUT) == WAIT_OBJECT_0 && count == 1)
            return Wait::Ended;
    }
}

void ProgramKeeper::Stop(const PROCESS_INFORMATION& process) {
    ::EnumWindows(CloseWindowsOf, static_cast<LPARAM>(process.dwProcessId));
    if (PumpUntil(process.hProcess, kCloseGraceMs) == Wait::Ended &&
        ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0)
        return;
    log_.Write("kolt.exe did not close: ended");
    ::TerminateProcess(process.hProcess, 1);
    ::WaitForSingleObject(process.hProcess, kCloseGraceMs);
}

int ProgramKeeper::Run() {
    if (!::RegisterHotKey(nullptr, kOperatorHotKey, MOD_CONTROL | MOD_ALT | MOD_SHIFT | MOD_NOREPEAT, VK_END))
        log_.Write("the operator's keys Ctrl+Alt+Shift+End could not be registered: error " +
                   std::to_string(::GetLastError()));
    for (;;) {
        PROCESS_INFORMATION process{};
        const ULONGLONG begun = ::GetTickCount64();
        if (Start(process)) {
            ::CloseHandle(process.hThread);
            if (PumpUntil(process.hProcess, INFINITE) == Wait::Operator) {
                log_.Write("the operator's keys: closing kolt.exe");
                Stop(process);
                ::CloseHandle(process.hProcess);
                break;
            }
            DWORD status = 0;
            ::GetExitCodeProcess(process.hProcess, &status);
            ::CloseHandle(process.hProcess);
            char line[96];
            std::snprintf(line, sizeof line, "kolt.exe ended with status 0x%lx after %llu ms",
                          static_cast<unsigned long>(status),
                          static_cast<unsigned long long>(::GetTickCount64() - begun));
            log_.Write(line);
        }
        if (::GetTickCount64() - begun < kQuickEndMs) {
            log_.Write("a quick end: the next start waits " + std::to_string(kPauseMs) + " ms");
            if (PumpUntil(nullptr, kPauseMs) == Wait::Operator) break;
        }
    }
    ::UnregisterHotKey(nullptr, kOperatorHotKey);
    log_.Write("ended by the operator");
    return 0;
}

}  // namespace kolt
