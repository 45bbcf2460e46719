#include "Examination.h"

#include <cstdlib>

#include "../WaitFor.h"
#include "ControlIds.h"
#include "WideText.h"
#include "WindowProbe.h"

namespace kolt::test {

namespace {

constexpr wchar_t kMainClass[] = L"TForm1";
constexpr wchar_t kAboutClass[] = L"TAboutBox";
constexpr char kApplicationTitle[] = "KOLT-VIR v.1.01";
// The tick glyph, stretched to the box, has about 150 green pixels; the empty box none.
constexpr int kTickPixels = 30;

}  // namespace

bool Examination::Start(std::string& error) {
    if (attachTo_ != 0) return program_.Attach(attachTo_, error);
    std::wstring arguments;
    if (!resultsDir_.empty()) arguments = L"--results \"" + resultsDir_ + L"\"";
    if (!moreArguments_.empty()) arguments += L" " + moreArguments_;
    return program_.Start(programPath_, arguments, error);
}


HWND Examination::MainWindow() const {
    if (mainWindow_ == nullptr || !::IsWindow(mainWindow_)) mainWindow_ = program_.AnyWindow(kMainClass);
    return mainWindow_;
}

HWND Examination::AboutBox() const {
    if (aboutBox_ == nullptr || !::IsWindow(aboutBox_)) aboutBox_ = program_.AnyWindow(kAboutClass);
    return aboutBox_;
}

// Looked up once by id; again when the window has gone (a control may be
// made anew).
HWND Examination::Cached(HWND window, std::string_view name, int id) const {
    auto& cached = controls_[{window, std::string(name)}];
    if (cached == nullptr || !::IsWindow(cached)) cached = ChildById(window, id);
    return cached;
}

HWND Examination::Control(std::string_view name) const { return Cached(MainWindow(), name, Form1ControlId(name)); }
HWND Examination::AboutControl(std::string_view name) const {
    return Cached(AboutBox(), name, AboutBoxControlId(name));
}

std::string Examination::Text(std::string_view name) const { return WindowText(Control(name)); }

bool Examination::Shown(std::string_view name) const {
    HWND window = Control(name);
    return window != nullptr && ::IsWindowVisible(window);
}

bool Examination::Enabled(std::string_view name) const {
    HWND window = Control(name);
    return window != nullptr && ::IsWindowEnabled(window);
}

bool Examination::Seen(std::string_view name) const {
    HWND window = Control(name);
    if (window == nullptr) return false;
    return IsWithin(::WindowFromPoint(Centre(ScreenRect(window))), window);
}

HWND Examination::Focus() const {
    HWND main = MainWindow();
    return main == nullptr ? nullptr : FocusedWindow(::GetWindowThreadProcessId(main, nullptr));
}

bool Examination::TickShown(std::string_view name) const {
    HWND box = Control(name);
    return box != nullptr && TickPixels(ScreenRect(box)) >= kTickPixels;
}

std::vector<HWND> Examination::ErrorBoxes() const {
    std::vector<HWND> boxes;
    for (HWND window : TopLevelWindows(program_.Id(), L"#32770"))
        if (::IsWindowVisible(window) && WindowText(window) == kApplicationTitle) boxes.push_back(window);
    return boxes;
}

std::string Examination::ErrorText(HWND box) const {
    // The message is the box's one static control with text (the icon's has none).
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) != L"Static") continue;
        std::string text = WindowText(child);
        if (!text.empty()) return text;
    }
    return {};
}

bool Examination::MenuOpen() const {
    for (HWND window : TopLevelWindows(program_.Id(), L"#32768"))
        if (::IsWindowVisible(window)) return true;
    return false;
}

bool Examination::TaskbarShown() const {
    HWND taskbar = ::FindWindowW(L"Shell_TrayWnd", nullptr);
    return taskbar != nullptr && ::IsWindowVisible(taskbar);
}

bool Examination::PointerAt(int x, int y, int tolerance) const {
    POINT at{};
    return ::GetCursorPos(&at) && std::abs(at.x - x) <= tolerance && std::abs(at.y - y) <= tolerance;
}

std::string Examination::Describe() const {
    HWND focus = Focus();
    std::string text = "focus: ";
    text += focus == nullptr ? "none" : Utf8(ClassOf(focus)) + " id " + std::to_string(::GetDlgCtrlID(focus));
    POINT at{};
    ::GetCursorPos(&at);
    text += "; pointer (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    HWND main = MainWindow();
    if (main != nullptr && ::GetGUIThreadInfo(::GetWindowThreadProcessId(main, nullptr), &info) && info.hwndCapture)
        text += "; capture: " + Utf8(ClassOf(info.hwndCapture)) + " id " + std::to_string(::GetDlgCtrlID(info.hwndCapture)) +
                " flags " + std::to_string(info.flags);
    text += "; error boxes: " + std::to_string(ErrorBoxes().size());
    for (HWND box : ErrorBoxes()) text += " \"" + ErrorText(box) + "\"";
    text += "; marker key " + std::string(markerPhase_ == MarkerPhase::None   ? "not on its way"
                                          : markerPhase_ == MarkerPhase::Down ? "pressed, not yet taken"
                                                                              : "released, not yet taken");
    return text;
}

bool Examination::InputTaken() {
    constexpr WORD kMarker = VK_F24;
    constexpr ULONGLONG kMarkerLimitMs = 250;
    if (markerPhase_ == MarkerPhase::None) {
        HWND main = MainWindow();
        if (main == nullptr) return false;
        const DWORD thread = ::GetWindowThreadProcessId(main, nullptr);
        if (!::AttachThreadInput(::GetCurrentThreadId(), thread, TRUE)) return false;
        attachedThread_ = thread;
        markerSent_ = ::GetTickCount64();
        markerPhase_ = MarkerPhase::Down;
        input_.MarkerKey(kMarker, false);
        return false;
    }
    // The key state is the program's thread's own: down from when it took the
    // press, up again from when it took the release.
    const bool down = (::GetKeyState(kMarker) & 0x8000) != 0;
    if (markerPhase_ == MarkerPhase::Down && down) {
        markerPhase_ = MarkerPhase::Up;
        input_.MarkerKey(kMarker, true);
    }
    const bool taken = markerPhase_ == MarkerPhase::Up && !down;
    const bool givenUp = ::GetTickCount64() - markerSent_ > kMarkerLimitMs || program_.HasEnded();
    if (!taken && !givenUp) return false;
    if (markerPhase_ == MarkerPhase::Down) input_.MarkerKey(kMarker, true);
    ::AttachThreadInput(::GetCurrentThreadId(), attachedThread_, FALSE);
    attachedThread_ = 0;
    markerPhase_ = MarkerPhase::None;
    return taken;
}

std::vector<bool> Examination::KeysTakenWhileHeld(const std::vector<WORD>& keys) {
    constexpr WORD kMarker = VK_F24;
    HWND main = MainWindow();
    if (main == nullptr) return {};
    const DWORD thread = ::GetWindowThreadProcessId(main, nullptr);
    if (!::AttachThreadInput(::GetCurrentThreadId(), thread, TRUE)) return {};
    const auto down = [](WORD key) { return (::GetKeyState(key) & 0x8000) != 0; };
    input_.Hold(keys);
    input_.MarkerKey(kMarker, false);
    std::vector<bool> taken;
    if (WaitFor([&] { return down(kMarker); }, 2000, 2))
        for (WORD key : keys) taken.push_back(down(key));
    input_.MarkerKey(kMarker, true);
    input_.Release(keys);
    WaitFor([&] { return !down(kMarker); }, 2000, 2);
    ::AttachThreadInput(::GetCurrentThreadId(), thread, FALSE);
    return taken;
}

bool Examination::ClickControl(std::string_view name) {
    HWND window = Control(name);
    return window != nullptr && input_.Click(Centre(ScreenRect(window)));
}

bool Examination::ClickBox(std::string_view name, bool twice) {
    HWND box = Control(name);
    if (box == nullptr) return false;
    const POINT spot = Centre(ScreenRect(box));
    return twice ? input_.DoubleClick(spot) : input_.Click(spot);
}

}  // namespace kolt::test
