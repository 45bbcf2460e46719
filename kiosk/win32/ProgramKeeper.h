#pragma once
// Keeps kolt.exe running for the kiosk: starts it with the options of the
// configuration file (read again before every start), starts it again
// whenever it ends, and waits a pause after a quick end so that a program
// that cannot start never spins. Only the operator's key combination
// (Ctrl+Alt+Shift+End, a hot key of this thread) ends it: the program is
// asked to close, and ended if it does not.

#include <windows.h>

#include <string>
#include <vector>

#include "KioskLog.h"

namespace kolt {

class ProgramKeeper {
public:
    struct Paths {
        std::wstring program;  // kolt.exe
        std::wstring config;   // kolt.conf (may be missing: no options)
    };
    // A run shorter than this is a quick end, followed by the pause.
    static constexpr DWORD kQuickEndMs = 3000;
    static constexpr DWORD kPauseMs = 2000;

    ProgramKeeper(Paths paths, const KioskLog& log) : paths_(std::move(paths)), log_(log) {}

    // Returns when the operator's keys have been pressed; the exit status.
    int Run();

private:
    enum class Wait { Ended, Operator };
    // Pumps this thread's messages (the keyboard hook runs in them) until
    // the handle is signalled, the time is up, or the operator's keys come.
    Wait PumpUntil(HANDLE handle, DWORD timeoutMs);
    std::vector<std::wstring> Arguments() const;
    bool Start(PROCESS_INFORMATION& process);
    void Stop(const PROCESS_INFORMATION& process);

    Paths paths_;
    const KioskLog& log_;
};

}  // namespace kolt
