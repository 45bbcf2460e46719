#include "TAboutBox.h"

#include <string>

#include "AboutBoxLayout.h"
#include "AnsiText.h"
#include "ControlIds.h"
#include "HandlerGuard.h"

namespace kolt {

namespace {
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
}  // namespace

void TAboutBox::Register(HINSTANCE instance) { RegisterWindowClass(instance, kClass); }

TAboutBox::TAboutBox(HWND owner, const HandlerGuard& guard, std::function<void()> onConfirmed)
    : guard_(guard), onConfirmed_(std::move(onConfirmed)), form_(AboutBoxLayout::Window(), AboutBoxLayout::Controls()) {
    const WindowDef& def = AboutBoxLayout::Window();
    Create(kClass, std::string(def.caption), kStyle, kExStyle, 0, 0, def.clientWidth, def.clientHeight, owner);
}

TAboutBox::~TAboutBox() {
    if (window_ != nullptr && ::IsWindow(window_)) ::DestroyWindow(window_);
}

void TAboutBox::Show() {
    if (window_ == nullptr) return;
    // Centred on the screen, each time it opens.
    RECT place;
    ::GetWindowRect(window_, &place);
    const int width = place.right - place.left, height = place.bottom - place.top;
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    ::SetWindowPos(window_, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetForegroundWindow(window_);
    if (HWND ok = form_.Control("OKButton")) ::SetFocus(ok);
}

void TAboutBox::Hide() {
    if (window_ != nullptr) ::ShowWindow(window_, SW_HIDE);
}

void TAboutBox::Confirm() { guard_.Run(window_, onConfirmed_); }

bool TAboutBox::PreviewMessage(MSG& message) {
    if (message.message != WM_KEYDOWN || window_ == nullptr || ::GetAncestor(message.hwnd, GA_ROOT) != window_)
        return false;
    switch (message.wParam) {
        case VK_RETURN:
            // OK is the default button: Enter anywhere in the box presses it.
            Confirm();
            return true;
        case VK_ESCAPE:  // no cancel button: nothing to press
        case VK_TAB:     // one control to hold the focus
            return true;
        default:
            return false;
    }
}

LRESULT TAboutBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    if (form_.Answer(message, wParam, lParam, answer)) return answer;
    switch (message) {
        case WM_CREATE:
            form_.Build(window_);
            return 0;
        case WM_COMMAND: {
            const BuiltControl* control = form_.FromId(LOWORD(wParam));
            if (control != nullptr && control->def->name == "OKButton" && HIWORD(wParam) == BN_CLICKED) Confirm();
            return 0;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE)
                if (HWND ok = form_.Control("OKButton")) ::SetFocus(ok);
            return 0;
        case WM_CLOSE:
            // The close box only hides the box.
            Hide();
            return 0;
        default:
            break;
    }
    return ::DefWindowProcA(window_, message, wParam, lParam);
}

}  // namespace kolt
