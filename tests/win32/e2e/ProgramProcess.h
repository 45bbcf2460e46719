#pragma once
// A program under test started as a process of its own (CreateProcess) on
// the same desktop; ended by the destructor if it is still running, so that
// a failed run leaves nothing behind.

#include <windows.h>

#include <optional>
#include <string>

namespace kolt::test {

class ProgramProcess {
public:
    ProgramProcess() = default;
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;
    ~ProgramProcess();

    // Starts "path" arguments; false (and why, in error) when it cannot.
    bool Start(const std::wstring& path, const std::wstring& arguments, std::string& error);
    // Takes on a process another program started (kolt.exe under the kiosk).
    bool Attach(DWORD processId, std::string& error);
    DWORD Id() const { return info_.dwProcessId; }
    // Its first visible top-level window of that class, or nullptr.
    HWND Window(const std::wstring& className) const;
    // Any top-level window of that class, shown or hidden, or nullptr.
    HWND AnyWindow(const std::wstring& className) const;
    // True once the process has ended; its status is then ExitStatus().
    bool HasEnded() const;
    // Ends it at once, as a crash or a kill would: nothing of it runs on.
    void Kill();
    std::optional<DWORD> ExitStatus() const;

private:
    PROCESS_INFORMATION info_{};
};

}  // namespace kolt::test
