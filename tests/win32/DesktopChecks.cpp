// The kiosk effects: the exact Win32 calls (through a recording Api), then
// what the real calls do to Wine's shell taskbar and cursor.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CheckGroups.h"
#include "PointerMath.h"
#include "WaitFor.h"
#include "Win32Desktop.h"

namespace kolt::test {

namespace {

std::string Hex(const void* handle) {
    std::ostringstream out;
    out << "0x" << std::hex << reinterpret_cast<std::uintptr_t>(handle);
    return out.str();
}

std::string Text(LPCSTR text) { return text == nullptr ? "NULL" : '"' + std::string(text) + '"'; }

// An Api that writes every call down as text and answers with fixed handles.
struct RecordingApi {
    std::vector<std::string> calls;
    HWND taskbar = nullptr;
    int screenWidth = 1024, screenHeight = 768;

    Win32Desktop::Api Make() {
        Win32Desktop::Api api;
        api.findWindow = [this](LPCSTR className, LPCSTR windowName) {
            calls.push_back("FindWindowA(" + Text(className) + ", " + Text(windowName) + ")");
            return taskbar;
        };
        api.showWindow = [this](HWND window, int command) {
            calls.push_back("ShowWindow(" + Hex(window) + ", " + std::to_string(command) + ")");
            return TRUE;
        };
        api.loadKeyboardLayout = [this](LPCSTR id, UINT flags) {
            calls.push_back("LoadKeyboardLayoutA(" + Text(id) + ", " + std::to_string(flags) + ")");
            return HKL{};
        };
        api.mouseEvent = [this](DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extra) {
            std::ostringstream out;
            out << "mouse_event(0x" << std::hex << flags << std::dec << ", " << dx << ", " << dy << ", " << data
                << ", " << extra << ")";
            calls.push_back(out.str());
        };
        api.playSound = [this](LPCSTR sound, HMODULE module, DWORD flags) {
            std::ostringstream out;
            out << "PlaySoundA(" << Text(sound) << ", " << Hex(module) << ", 0x" << std::hex << flags << ")";
            calls.push_back(out.str());
            return TRUE;
        };
        api.systemMetrics = [this](int metric) {
            if (metric == SM_CXSCREEN) return screenWidth;
            if (metric == SM_CYSCREEN) return screenHeight;
            return 0;
        };
        return api;
    }
};

std::string Joined(const std::vector<std::string>& calls) {
    std::string text;
    for (const auto& call : calls) text += (text.empty() ? "" : "; ") + call;
    return text;
}

const HMODULE kModule = reinterpret_cast<HMODULE>(0x00400000);
const HWND kTaskbar = reinterpret_cast<HWND>(0x00010abc);

struct CallCase {
    const char* name;
    HWND taskbar;  // what the window search finds
    std::function<void(KioskDesktop&)> action;
    std::vector<std::string> expected;
    int screenWidth = 1024, screenHeight = 768;
};

bool TaskbarVisible() {
    HWND taskbar = ::FindWindowA("Shell_TrayWnd", nullptr);
    return taskbar != nullptr && ::IsWindowVisible(taskbar);
}

}  // namespace

void CheckDesktopCalls(CheckResults& results) {
    results.BeginGroup("Win32 calls and their arguments");
    const std::string found = Hex(kTaskbar);
    const std::string module = Hex(kModule);
    const std::vector<CallCase> cases = {
        {"hide taskbar", kTaskbar, [](KioskDesktop& d) { d.HideTaskbar(); },
         {R"(FindWindowA("Shell_TrayWnd", NULL))", "ShowWindow(" + found + ", 0)"}},
        {"show taskbar", kTaskbar, [](KioskDesktop& d) { d.ShowTaskbar(); },
         {R"(FindWindowA("Shell_TrayWnd", NULL))", "ShowWindow(" + found + ", 5)"}},
        {"no taskbar: the null window is passed on", nullptr, [](KioskDesktop& d) { d.HideTaskbar(); },
         {R"(FindWindowA("Shell_TrayWnd", NULL))", "ShowWindow(0x0, 0)"}},
        {"looked up afresh each time", kTaskbar,
         [](KioskDesktop& d) {
             d.HideTaskbar();
             d.ShowTaskbar();
         },
         {R"(FindWindowA("Shell_TrayWnd", NULL))", "ShowWindow(" + found + ", 0)",
          R"(FindWindowA("Shell_TrayWnd", NULL))", "ShowWindow(" + found + ", 5)"}},
        {"English layout", kTaskbar,
         [](KioskDesktop& d) { d.ActivateKeyboardLayout(KeyboardLayout::EnglishUnitedStates); },
         {R"(LoadKeyboardLayoutA("00000409", 1))"}},
        {"Russian layout", kTaskbar, [](KioskDesktop& d) { d.ActivateKeyboardLayout(KeyboardLayout::Russian); },
         {R"(LoadKeyboardLayoutA("00000419", 1))"}},
        {"pointer between the choice boxes", kTaskbar, [](KioskDesktop& d) { d.MovePointer({510, 660}); },
         {"mouse_event(0x8001, 32640, 56319, 0, 0)"}},
        {"pointer parked", kTaskbar, [](KioskDesktop& d) { d.MovePointer({0, 0}); },
         {"mouse_event(0x8001, 0, 0, 0, 0)"}},
        {"the same pixel on a 1280 x 1024 screen", kTaskbar, [](KioskDesktop& d) { d.MovePointer({510, 660}); },
         {"mouse_event(0x8001, 26112, 42239, 0, 0)"}, 1280, 1024},
        {"start sound", kTaskbar, [](KioskDesktop& d) { d.PlaySound("ID_start"); },
         {R"(PlaySoundA("ID_start", )" + module + ", 0x40005)"}},
        {"finish sound", kTaskbar, [](KioskDesktop& d) { d.PlaySound("ID_Finish"); },
         {R"(PlaySoundA("ID_Finish", )" + module + ", 0x40005)"}},
    };
    for (const auto& c : cases) {
        RecordingApi recorder;
        recorder.taskbar = c.taskbar;
        recorder.screenWidth = c.screenWidth;
        recorder.screenHeight = c.screenHeight;
        Win32Desktop desktop(kModule, recorder.Make());
        c.action(desktop);
        KOLT_CHECK(results, recorder.calls == c.expected,
                   std::string(c.name) + ": " + Joined(recorder.calls) +
                       (recorder.calls == c.expected ? "" : "  expected: " + Joined(c.expected)));
    }

    RecordingApi recorder;
    Win32Desktop ownModule(nullptr, recorder.Make());
    ownModule.PlaySound("ID_start");
    const std::string expected = R"(PlaySoundA("ID_start", )" + Hex(::GetModuleHandleA(nullptr)) + ", 0x40005)";
    KOLT_CHECK(results, recorder.calls == std::vector<std::string>{expected},
               "no module given: the process's own (" + Joined(recorder.calls) + ")");
}

void CheckTaskbar(CheckResults& results) {
    results.BeginGroup("taskbar");
    // Wine's explorer creates the desktop, and with it the taskbar, only
    // when something first asks for the desktop window.
    ::GetDesktopWindow();
    if (!KOLT_CHECK(results, WaitFor(TaskbarVisible, 20000), "the shell's Shell_TrayWnd is there and visible")) return;

    Win32Desktop desktop;
    desktop.HideTaskbar();
    KOLT_CHECK(results, WaitFor([] { return !TaskbarVisible(); }), "HideTaskbar hides it");
    KOLT_CHECK(results, ::FindWindowA("Shell_TrayWnd", nullptr) != nullptr, "hidden, not destroyed");
    desktop.HideTaskbar();
    KOLT_CHECK(results, !TaskbarVisible(), "hiding twice keeps it hidden");
    desktop.ShowTaskbar();
    KOLT_CHECK(results, WaitFor(TaskbarVisible), "ShowTaskbar shows it again");
}

void CheckKeyboardLayout(CheckResults& results) {
    results.BeginGroup("keyboard layout (real calls)");
    // Wine only partly implements layout switching, so what the real call
    // leaves active is reported, not required; its arguments are checked above.
    Win32Desktop desktop;
    for (KeyboardLayout layout : {KeyboardLayout::Russian, KeyboardLayout::EnglishUnitedStates}) {
        const char* id = Win32Desktop::LayoutId(layout);
        desktop.ActivateKeyboardLayout(layout);
        char active[KL_NAMELENGTH] = {};
        ::GetKeyboardLayoutNameA(active);
        std::ostringstream out;
        out << "after " << id << ": thread layout 0x" << std::hex
            << reinterpret_cast<std::uintptr_t>(::GetKeyboardLayout(0)) << ", name " << active;
        results.Note(out.str());
    }
}

void CheckPointer(CheckResults& results) {
    results.BeginGroup("pointer");
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    if (!KOLT_CHECK(results, width == 1024 && height == 768,
                    "screen is 1024 x 768 (" + std::to_string(width) + " x " + std::to_string(height) + ")"))
        return;

    struct Target {
        int x, y;
    };
    // Wine maps the normalised point back by truncation: 1 px of slack.
    const Target targets[] = {{510, 660}, {0, 0}, {1023, 767}, {100, 50}};
    Win32Desktop desktop;
    for (const auto& t : targets) {
        const NormalisedPoint p = NormalisePointer(t.x, t.y, width, height);
        desktop.MovePointer({t.x, t.y});
        POINT at{-1, -1};
        const bool landed = WaitFor([&] {
            return ::GetCursorPos(&at) && std::abs(at.x - t.x) <= 1 && std::abs(at.y - t.y) <= 1;
        });
        KOLT_CHECK(results, landed,
                   "pointer to (" + std::to_string(t.x) + ", " + std::to_string(t.y) + ") via (" +
                       std::to_string(p.x) + ", " + std::to_string(p.y) + ") lands at (" + std::to_string(at.x) +
                       ", " + std::to_string(at.y) + ")");
    }
}

}  // namespace kolt::test
