#pragma once
// kolt-kiosk.exe under test: started with a configuration file of the
// test's own in a folder of its own (its log lands there too), and the
// kolt.exe it keeps found from outside by its window.

#include <windows.h>

#include <string>
#include <vector>

#include "ProgramProcess.h"

namespace kolt::test {

class KioskRun {
public:
    // folder: made here; config: kolt.conf's text.
    KioskRun(std::wstring kioskExe, std::wstring folder, const std::string& config);

    bool Start(const std::wstring& extraArguments, std::string& error);
    ProgramProcess& Kiosk() { return kiosk_; }
    const std::wstring& Folder() const { return folder_; }

    // The visible main window of a kolt.exe, and its process; a window of
    // another process than `not` when given.
    static HWND ProgramWindow(DWORD notProcess = 0);
    static DWORD ProcessOf(HWND window);
    // The tick counts of the log's "started" lines.
    std::vector<unsigned long long> Starts() const;
    std::string Log() const;

private:
    std::wstring kioskExe_;
    std::wstring folder_;
    ProgramProcess kiosk_;
};

}  // namespace kolt::test
