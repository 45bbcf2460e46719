#include "SyntheticInput.h"

#include <cstdlib>
#include <vector>

#include "../WaitFor.h"

namespace kolt::test {

namespace {

bool IsExtended(WORD virtualKey) {
    switch (virtualKey) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
    case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_INSERT: case VK_DELETE:
    case VK_LWIN: case VK_RWIN:
        return true;
    default:
        return false;
    }
}

INPUT KeyInput(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtended(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

INPUT UnicodeInput(wchar_t unit, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

void Send(std::vector<INPUT> inputs) {
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The normalised coordinate that the desktop maps back onto this pixel:
// Wine and Windows scale it by the screen size and truncate.
LONG Normalised(LONG pixel, int screenSize) {
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + screenSize - 1) / screenSize);
}

INPUT MouseAt(POINT target, DWORD flags) {
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = Normalised(target.x, ::GetSystemMetrics(SM_CXSCREEN));
    move.mi.dy = Normalised(target.y, ::GetSystemMetrics(SM_CYSCREEN));
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    return move;
}

}  // namespace

bool SyntheticInput::MoveTo(POINT target) {
    Send({MouseAt(target, 0)});
    return WaitFor([&] {
        POINT at{};
        return ::GetCursorPos(&at) && at.x == target.x && at.y == target.y;
    }, 5000, 1);
}

bool SyntheticInput::Click(POINT at) { return ClickAt(at, 1); }

bool SyntheticInput::DoubleClick(POINT at) { return ClickAt(at, 2); }

// A click meant on its own must not make a double-click with the one before
// (within the double-click time and square): it is moved a few pixels aside.
bool SyntheticInput::ClickAt(POINT at, int clicks) {
    if (!Aim(at)) return false;
    Press(at, clicks);
    return true;
}

bool SyntheticInput::Aim(POINT& at) {
    const bool nearLast = std::abs(at.x - lastClick_.x) <= ::GetSystemMetrics(SM_CXDOUBLECLK) &&
                          std::abs(at.y - lastClick_.y) <= ::GetSystemMetrics(SM_CYDOUBLECLK);
    if (nearLast && ::GetTickCount64() - lastClickTime_ <= ::GetDoubleClickTime()) at.x += at.x > lastClick_.x ? 3 : -6;
    return MoveTo(at);
}

void SyntheticInput::Press(POINT at, int clicks) {
    Buttons(at, clicks);
    lastClick_ = at;
    lastClickTime_ = ::GetTickCount64();
}

// Each press and release carries its place: under Wine another process may
// still move the pointer after it was seen at the target (an X echo of an
// earlier move), and a bare press would land wherever the pointer is then.
void SyntheticInput::Buttons(POINT at, int clicks) {
    std::vector<INPUT> inputs;
    for (int i = 0; i < clicks; ++i)
        for (DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) inputs.push_back(MouseAt(at, flag));
    Send(inputs);
}

void SyntheticInput::Key(WORD virtualKey) { Send({KeyInput(virtualKey, false), KeyInput(virtualKey, true)}); }

void SyntheticInput::MarkerKey(WORD virtualKey, bool up) {
    INPUT key{};
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = virtualKey;
    key.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    Send({key});
}

namespace {

std::vector<INPUT> Presses(const std::vector<WORD>& virtualKeys) {
    std::vector<INPUT> inputs;
    for (WORD key : virtualKeys) inputs.push_back(KeyInput(key, false));
    return inputs;
}

std::vector<INPUT> Releases(const std::vector<WORD>& virtualKeys) {
    std::vector<INPUT> inputs;
    for (auto key = virtualKeys.end(); key != virtualKeys.begin();) inputs.push_back(KeyInput(*--key, true));
    return inputs;
}

}  // namespace

void SyntheticInput::Hold(const std::vector<WORD>& virtualKeys) { Send(Presses(virtualKeys)); }

void SyntheticInput::Release(const std::vector<WORD>& virtualKeys) { Send(Releases(virtualKeys)); }

void SyntheticInput::Chord(const std::vector<WORD>& virtualKeys) {
    std::vector<INPUT> inputs = Presses(virtualKeys);
    const std::vector<INPUT> releases = Releases(virtualKeys);
    inputs.insert(inputs.end(), releases.begin(), releases.end());
    Send(inputs);
}

void SyntheticInput::Type(std::wstring_view text) {
    std::vector<INPUT> inputs;
    for (wchar_t unit : text) {
        if (unit >= L'0' && unit <= L'9') {
            inputs.push_back(KeyInput(static_cast<WORD>(unit), false));
            inputs.push_back(KeyInput(static_cast<WORD>(unit), true));
        } else {
            inputs.push_back(UnicodeInput(unit, false));
            inputs.push_back(UnicodeInput(unit, true));
        }
    }
    Send(inputs);
}

}  // namespace kolt::test
