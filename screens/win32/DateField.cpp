#include "DateField.h"

#include <windows.h>

#include <commctrl.h>

#include <cmath>

#include "DateTime.h"

namespace kolt {

namespace {

constexpr UINT_PTR kEditSubclass = 1;
constexpr UINT_PTR kButtonSubclass = 2;
// Posted to the edit when the focus has gone to another control of the window.
constexpr UINT kCheckAfterFocusLeft = WM_APP + 1;

// The characters the keyboard makes of Ctrl+C, Ctrl+V and Ctrl+X.
constexpr WPARAM kCtrlC = 3;
constexpr WPARAM kCtrlV = 22;
constexpr WPARAM kCtrlX = 24;

bool IsSeparatorKey(char key) { return key == '.' || key == '/' || key == '-' || key == ',' || key == ' '; }

// The calendar's day of a day number.
SYSTEMTIME DayOf(double day) {
    SYSTEMTIME time{};
    // Day 0 is 30 December 1899; SYSTEMTIME goes through FILETIME, whose
    // epoch is 1 January 1601 (109205 days earlier).
    const double days = std::floor(day) + 109205.0;
    ULARGE_INTEGER ticks;
    ticks.QuadPart = static_cast<ULONGLONG>(days) * 864000000000ULL;
    FILETIME file{ticks.LowPart, ticks.HighPart};
    ::FileTimeToSystemTime(&file, &time);
    return time;
}

}  // namespace

DateField::DateField(HWND edit, HWND button, DateFormat format)
    : edit_(edit), button_(button), format_(format), blank_(format.BlankText()) {
    ::SetWindowSubclass(edit_, EditProc, kEditSubclass, reinterpret_cast<DWORD_PTR>(this));
    ::SetWindowSubclass(button_, ButtonProc, kButtonSubclass, reinterpret_cast<DWORD_PTR>(this));
    ::SendMessageA(edit_, EM_LIMITTEXT, static_cast<WPARAM>(format_.Length()), 0);
    ::SetWindowTextA(edit_, blank_.c_str());
    PlaceButton();
}

DateField::~DateField() {
    popup_.Close();
    if (::IsWindow(edit_)) ::RemoveWindowSubclass(edit_, EditProc, kEditSubclass);
    if (::IsWindow(button_)) ::RemoveWindowSubclass(button_, ButtonProc, kButtonSubclass);
}

DateFormat DateField::RegionalFormat() {
    char pattern[80] = {};
    if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, pattern, sizeof pattern) <= 0) return DateFormat{};
    return DateFormat::FromPattern(pattern);
}

std::string DateField::Text() const {
    char text[64] = {};
    ::GetWindowTextA(edit_, text, sizeof text);
    return text;
}

ParsedDate DateField::Parse() const { return DateText::Parse(Text(), format_); }

void DateField::SetDesignText(std::string_view text) {
    const ParsedDate design = DateText::Parse(text, DateFormat{});
    Show(design.kind == ParsedDate::Kind::Valid ? DateText::Format(design.day, format_) : blank_, 0);
}

void DateField::SetDate(double day) { Show(DateText::Format(day, format_), 0); }

std::optional<std::string> DateField::InvalidDateMessage() const {
    const std::string shown = Text();
    if (DateText::Parse(shown, format_).kind != ParsedDate::Kind::Invalid) return std::nullopt;
    return "'" + shown + "' is not a valid date";
}

void DateField::CheckOnExit() {
    const auto message = InvalidDateMessage();
    if (!message) return;
    if (::GetFocus() != edit_ && ::IsWindowVisible(edit_)) ::SetFocus(edit_);
    throw InvalidDateError(*message);
}

void DateField::OpenCalendar() {
    if (!::IsWindowEnabled(edit_)) return;
    RECT anchor;
    ::GetWindowRect(edit_, &anchor);
    const ParsedDate current = Parse();
    const SYSTEMTIME shown = DayOf(current.kind == ParsedDate::Kind::Valid ? current.day : DateTime::Today());
    popup_.Open(::GetAncestor(edit_, GA_ROOT), anchor, shown, [this](const SYSTEMTIME& day) {
        if (auto number = DateTime::EncodeDate(day.wYear, day.wMonth, day.wDay)) SetDate(*number);
        if (::IsWindowVisible(edit_)) ::SetFocus(edit_);
    });
}

bool DateField::IsDigitPlace(size_t position) const { return position < blank_.size() && blank_[position] == ' '; }

void DateField::Show(const std::string& text, size_t caret) {
    ::SetWindowTextA(edit_, text.c_str());
    ::SendMessageA(edit_, EM_SETSEL, caret, caret);
}

void DateField::BlankSelection(std::string& text, size_t from, size_t to) const {
    for (size_t p = from; p < to && p < text.size(); ++p)
        if (IsDigitPlace(p)) text[p] = ' ';
}

bool DateField::TypeChar(char key) {
    std::string text = Text();
    if (text.size() != blank_.size()) text = blank_;
    DWORD start = 0, end = 0;
    ::SendMessageA(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    size_t p = start;
    if (key >= '0' && key <= '9') {
        BlankSelection(text, start, end);
        while (p < text.size() && !IsDigitPlace(p)) ++p;
        if (p >= text.size()) return false;
        text[p++] = key;
        while (p < text.size() && !IsDigitPlace(p)) ++p;
        Show(text, p);
        return true;
    }
    if (key == '\b') {
        if (end > start) {
            BlankSelection(text, start, end);
            Show(text, start);
            return true;
        }
        while (p > 0 && !IsDigitPlace(p - 1)) --p;
        if (p == 0) return false;
        text[p - 1] = ' ';
        Show(text, p - 1);
        return true;
    }
    if (IsSeparatorKey(key)) {
        // To the start of the next field.
        while (p < text.size() && IsDigitPlace(p)) ++p;
        while (p < text.size() && !IsDigitPlace(p)) ++p;
        if (p >= text.size()) return false;
        ::SendMessageA(edit_, EM_SETSEL, p, p);
        return true;
    }
    return false;
}

void DateField::DeleteForward() {
    std::string text = Text();
    if (text.size() != blank_.size()) text = blank_;
    DWORD start = 0, end = 0;
    ::SendMessageA(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    BlankSelection(text, start, end > start ? end : start + 1);
    Show(text, start);
}

void DateField::Paste() {
    if (!::OpenClipboard(edit_)) return;
    std::string pasted;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        if (const auto* text = static_cast<const char*>(::GlobalLock(data))) {
            pasted = text;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    // A whole date in the field's shape (or the layout's) replaces the text;
    // anything else gives its digits, typed into the places from the caret.
    for (const DateFormat& shape : {format_, DateFormat{}}) {
        const ParsedDate date = DateText::Parse(pasted, shape);
        if (date.kind == ParsedDate::Kind::Valid) {
            SetDate(date.day);
            return;
        }
    }
    for (char key : pasted)
        if (key >= '0' && key <= '9') TypeChar(key);
}

void DateField::CheckAfterFocusLeft() {
    // Back already, or gone from view: nothing to take back.
    if (reporting_ || ::GetFocus() == edit_ || !::IsWindowVisible(edit_) || !::IsWindowEnabled(edit_)) return;
    const auto message = InvalidDateMessage();
    if (!message) return;
    ::SetFocus(edit_);
    reporting_ = true;
    if (report_) report_(*message);
    reporting_ = false;
}

void DateField::PlaceButton() {
    RECT client;
    ::GetClientRect(edit_, &client);
    ::MoveWindow(button_, client.right - kButtonWidth, 0, kButtonWidth, client.bottom, TRUE);
    ::SendMessageA(edit_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, kButtonWidth));
}

LRESULT CALLBACK DateField::EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR selfData) {
    auto* self = reinterpret_cast<DateField*>(selfData);
    switch (message) {
        case WM_CHAR:
            // Ctrl+C copies, Ctrl+V pastes, Ctrl+X cuts; everything else not
            // in the mask is refused.
            if (wParam == kCtrlC) break;
            if (wParam == kCtrlV || wParam == kCtrlX) {
                ::SendMessageA(window, wParam == kCtrlV ? WM_PASTE : WM_CUT, 0, 0);
                return 0;
            }
            self->TypeChar(static_cast<char>(wParam));
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_DELETE) {
                self->DeleteForward();
                return 0;
            }
            // Shift+Insert pastes, Shift+Delete cuts, as in every edit.
            if (wParam == VK_INSERT && (::GetKeyState(VK_SHIFT) & 0x8000)) {
                ::SendMessageA(window, WM_PASTE, 0, 0);
                return 0;
            }
            break;
        case WM_SYSKEYDOWN:
            // Alt+Down (with Alt held the key comes as a system key).
            if (wParam == VK_DOWN) {
                self->OpenCalendar();
                return 0;
            }
            break;
        case WM_PASTE:
            self->Paste();
            return 0;
        case WM_CUT:
        case WM_CLEAR: {
            std::string text = self->Text();
            DWORD start = 0, end = 0;
            ::SendMessageA(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            if (text.size() == self->blank_.size()) {
                self->BlankSelection(text, start, end);
                self->Show(text, start);
            }
            return 0;
        }
        case WM_UNDO:
        case EM_UNDO:
            return 0;
        case WM_KILLFOCUS: {
            // Only a move to another control of this window counts as leaving:
            // a message box, the calendar or another window do not.
            const auto to = reinterpret_cast<HWND>(wParam);
            if (to != nullptr && to != self->button_ && ::GetAncestor(to, GA_ROOT) == ::GetAncestor(window, GA_ROOT))
                ::PostMessageA(window, kCheckAfterFocusLeft, 0, 0);
            break;
        }
        case kCheckAfterFocusLeft:
            self->CheckAfterFocusLeft();
            return 0;
        case WM_SIZE:
            self->PlaceButton();
            break;
        case WM_COMMAND:
        case WM_DRAWITEM:
        case WM_CTLCOLORBTN:
            // The calendar button's messages: the window draws it.
            return ::SendMessageA(::GetParent(window), message, wParam, lParam);
        default:
            break;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK DateField::ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR selfData) {
    auto* self = reinterpret_cast<DateField*>(selfData);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // Opens at once and leaves the focus in the field.
            self->OpenCalendar();
            return 0;
        case WM_SETCURSOR:
            ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
            return TRUE;
        default:
            break;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace kolt
