#pragma once
// The date field's pop-up calendar: a borderless window holding a
// SysMonthCal32, opened under the field. It closes on Escape, on a picked
// day (told to its owner) and when anything else is clicked: a click of this
// program's elsewhere only closes it (the message loop hands every message
// to ConsumeClick first), one on another program's window takes the
// activation away. Enter picks the day shown selected.

#include <functional>

#include <windows.h>

namespace kolt {

class CalendarPopup {
public:
    using Picked = std::function<void(const SYSTEMTIME&)>;

    static void Register(HINSTANCE instance);

    CalendarPopup() = default;
    CalendarPopup(const CalendarPopup&) = delete;
    CalendarPopup& operator=(const CalendarPopup&) = delete;
    ~CalendarPopup();

    // Opens below `anchor` (screen coordinates), the month of `shown` on view.
    void Open(HWND owner, const RECT& anchor, const SYSTEMTIME& shown, Picked picked);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }
    HWND Window() const { return window_; }
    // True when the queued message is a button press outside the open
    // pop-up, which closes it, or that button's release: neither is to be
    // dispatched, so the click acts on nothing else.
    bool ConsumeClick(const MSG& message);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CalendarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    void Pick(const SYSTEMTIME& day);

    HWND window_ = nullptr;
    HWND calendar_ = nullptr;
    Picked picked_;
    int swallowedButton_ = 0;  // the button whose release still belongs to a consumed click
};

}  // namespace kolt
