#include "KioskRun.h"

#include <cstdio>
#include <cstdlib>

namespace kolt::test {

namespace {

struct Search {
    DWORD notProcess;
    HWND found;
};

BOOL CALLBACK FindProgramWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    wchar_t name[32] = {};
    ::GetClassNameW(window, name, 32);
    if (std::wstring(name) != L"TForm1" || !::IsWindowVisible(window)) return TRUE;
    if (KioskRun::ProcessOf(window) == search->notProcess) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

KioskRun::KioskRun(std::wstring kioskExe, std::wstring folder, const std::string& config)
    : kioskExe_(std::move(kioskExe)), folder_(std::move(folder)) {
    ::CreateDirectoryW(folder_.c_str(), nullptr);
    if (std::FILE* file = ::_wfopen((folder_ + L"\\kolt.conf").c_str(), L"wb")) {
        std::fputs(config.c_str(), file);
        std::fclose(file);
    }
}

bool KioskRun::Start(const std::wstring& extraArguments, std::string& error) {
    std::wstring arguments = L"--config \"" + folder_ + L"\\kolt.conf\"";
    if (!extraArguments.empty()) arguments += L" " + extraArguments;
    return kiosk_.Start(kioskExe_, arguments, error);
}

HWND KioskRun::ProgramWindow(DWORD notProcess) {
    Search search{notProcess, nullptr};
    ::EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

DWORD KioskRun::ProcessOf(HWND window) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    return process;
}

std::string KioskRun::Log() const {
    std::string text;
    if (std::FILE* file = ::_wfopen((folder_ + L"\\kolt-kiosk.log").c_str(), L"rb")) {
        char buffer[4096];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, read);
        std::fclose(file);
    }
    return text;
}

std::vector<unsigned long long> KioskRun::Starts() const {
    std::vector<unsigned long long> ticks;
    const std::string log = Log();
    for (std::size_t at = 0; (at = log.find("] started ", at)) != std::string::npos; ++at) {
        const std::size_t open = log.rfind('[', at);
        ticks.push_back(std::strtoull(log.c_str() + open + 1, nullptr, 10));
    }
    return ticks;
}

}  // namespace kolt::test
