#include "ProgramProcess.h"

#include <vector>

#include "WindowProbe.h"

namespace kolt::test {

ProgramProcess::~ProgramProcess() {
    if (info_.hProcess == nullptr) return;
    if (!HasEnded()) {
        ::TerminateProcess(info_.hProcess, 99);
        ::WaitForSingleObject(info_.hProcess, 5000);
    }
    if (info_.hThread != nullptr) ::CloseHandle(info_.hThread);
    ::CloseHandle(info_.hProcess);
}

bool ProgramProcess::Start(const std::wstring& path, const std::wstring& arguments, std::string& error) {
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!::CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &info_)) {
        error = "CreateProcess failed, error " + std::to_string(::GetLastError());
        info_ = {};
        return false;
    }
    return true;
}

bool ProgramProcess::Attach(DWORD processId, std::string& error) {
    HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, processId);
    if (process == nullptr) {
        error = "OpenProcess failed, error " + std::to_string(::GetLastError());
        return false;
    }
    info_ = {};
    info_.hProcess = process;
    info_.dwProcessId = processId;
    return true;
}

HWND ProgramProcess::Window(const std::wstring& className) const {
    for (HWND window : TopLevelWindows(Id(), className))
        if (::IsWindowVisible(window)) return window;
    return nullptr;
}

HWND ProgramProcess::AnyWindow(const std::wstring& className) const {
    const auto windows = TopLevelWindows(Id(), className);
    return windows.empty() ? nullptr : windows.front();
}

void ProgramProcess::Kill() {
    if (info_.hProcess == nullptr || HasEnded()) return;
    ::TerminateProcess(info_.hProcess, 137);
    ::WaitForSingleObject(info_.hProcess, 5000);
}

bool ProgramProcess::HasEnded() const {
    return info_.hProcess != nullptr && ::WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0;
}

std::optional<DWORD> ProgramProcess::ExitStatus() const {
    DWORD status = 0;
    if (!HasEnded() || !::GetExitCodeProcess(info_.hProcess, &status)) return std::nullopt;
    return status;
}

}  // namespace kolt::test
