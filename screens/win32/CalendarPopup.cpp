#include "CalendarPopup.h"

#include <windows.h>

#include <commctrl.h>

namespace kolt {

namespace {
constexpr char kClass[] = "TPopupCalendar";
constexpr UINT_PTR kCalendarSubclass = 1;
// The mouse button of a press (1 left, 2 right, 3 middle; 0 for any other
// message), in the client area or on the frame.
int PressedButton(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK: return 1;
        case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK: return 2;
        case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK: return 3;
        default: return 0;
    }
}

int ReleasedButton(UINT message) {
    switch (message) {
        case WM_LBUTTONUP: case WM_NCLBUTTONUP: return 1;
        case WM_RBUTTONUP: case WM_NCRBUTTONUP: return 2;
        case WM_MBUTTONUP: case WM_NCMBUTTONUP: return 3;
        default: return 0;
    }
}

}  // namespace

bool CalendarPopup::ConsumeClick(const MSG& message) {
    const int released = ReleasedButton(message.message);
    if (released != 0 && released == swallowedButton_) {
        swallowedButton_ = 0;
        return true;
    }
    const int pressed = PressedButton(message.message);
    if (pressed == 0) return false;
    swallowedButton_ = 0;
    if (window_ == nullptr || message.hwnd == window_ || ::IsChild(window_, message.hwnd)) return false;
    Close();
    swallowedButton_ = pressed;
    return true;
}

void CalendarPopup::Register(HINSTANCE instance) {
    WNDCLASSA popupClass{};
    popupClass.lpfnWndProc = WindowProc;
    popupClass.hInstance = instance;
    popupClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    popupClass.hbrBackground = ::GetSysColorBrush(COLOR_WINDOW);
    popupClass.lpszClassName = kClass;
    ::RegisterClassA(&popupClass);
}

CalendarPopup::~CalendarPopup() { Close(); }

void CalendarPopup::Open(HWND owner, const RECT& anchor, const SYSTEMTIME& shown, Picked picked) {
    Close();
    picked_ = std::move(picked);
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    window_ = ::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClass, "", WS_POPUP | WS_BORDER, 0, 0, 10, 10,
                                owner, nullptr, instance, this);
    if (window_ == nullptr) return;
    calendar_ = ::CreateWindowExA(0, MONTHCAL_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10, window_,
                                  nullptr, instance, nullptr);
    ::SetWindowSubclass(calendar_, CalendarProc, kCalendarSubclass, reinterpret_cast<DWORD_PTR>(this));
    ::SendMessageA(calendar_, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&shown));
    RECT size{};
    ::SendMessageA(calendar_, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&size));
    const int width = size.right - size.left, height = size.bottom - size.top;
    ::MoveWindow(calendar_, 0, 0, width, height, FALSE);
    RECT frame{0, 0, width, height};
    ::AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    const int frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;
    // Under the field, or above it where the screen ends.
    int x = anchor.left, y = anchor.bottom;
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN), screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    if (y + frameHeight > screenHeight) y = anchor.top - frameHeight;
    if (x + frameWidth > screenWidth) x = screenWidth - frameWidth;
    ::SetWindowPos(window_, HWND_TOPMOST, x < 0 ? 0 : x, y < 0 ? 0 : y, frameWidth, frameHeight, SWP_SHOWWINDOW);
    ::SetFocus(calendar_);
}

void CalendarPopup::Close() {
    if (window_ == nullptr) return;
    HWND closing = window_;
    window_ = nullptr;
    calendar_ = nullptr;
    ::DestroyWindow(closing);
}

void CalendarPopup::Pick(const SYSTEMTIME& day) {
    Picked picked = picked_;
    Close();
    if (picked) picked(day);
}

LRESULT CALLBACK CalendarPopup::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<CalendarPopup*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self != nullptr && self->window_ == window) {
        switch (message) {
            case WM_NOTIFY: {
                const auto* header = reinterpret_cast<const NMHDR*>(lParam);
                if (header->hwndFrom == self->calendar_ && header->code == MCN_SELECT) {
                    self->Pick(reinterpret_cast<const NMSELCHANGE*>(lParam)->stSelStart);
                    return 0;
                }
                break;
            }
            case WM_ACTIVATE:
                // A click anywhere else takes the activation away: the pop-up goes.
                if (LOWORD(wParam) == WA_INACTIVE) ::PostMessageA(window, WM_CLOSE, 0, 0);
                break;
            case WM_CLOSE:
                self->Close();
                return 0;
            default:
                break;
        }
    } else if (message == WM_CLOSE) {
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK CalendarPopup::CalendarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR selfData) {
    auto* self = reinterpret_cast<CalendarPopup*>(selfData);
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        self->Close();
        return 0;
    }
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        SYSTEMTIME day{};
        if (::SendMessageA(window, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&day))) self->Pick(day);
        return 0;
    }
    if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
    if (message == WM_NCDESTROY) ::RemoveWindowSubclass(window, CalendarProc, kCalendarSubclass);
    return ::DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace kolt
