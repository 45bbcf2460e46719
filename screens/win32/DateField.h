#pragma once
// The birth-date field: an EDIT that keeps the regional short date's fixed
// shape (digits only, in their places; separators stay), a calendar button
// inside its right edge, and the pop-up calendar. Leaving it with a text that
// is neither blank nor a date reports "'…' is not a valid date" and takes the
// focus back.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <windows.h>

#include "CalendarPopup.h"
#include "DateText.h"

namespace kolt {

// What a focus move off the field raises when its text is not a date.
class InvalidDateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DateField {
public:
    static constexpr int kButtonWidth = 24;

    DateField(HWND edit, HWND button, DateFormat format);
    DateField(const DateField&) = delete;
    DateField& operator=(const DateField&) = delete;
    ~DateField();

    // The user's short-date shape (LOCALE_SSHORTDATE).
    static DateFormat RegionalFormat();

    // Shows the invalid-date report; set by the window that owns the field.
    void SetReporter(std::function<void(const std::string&)> report) { report_ = std::move(report); }

    HWND Edit() const { return edit_; }
    std::string Text() const;
    ParsedDate Parse() const;
    // A date text in the layout's own day.month.year shape, shown in the regional one.
    void SetDesignText(std::string_view text);
    void SetDate(double day);

    std::optional<std::string> InvalidDateMessage() const;
    // Called when the program moves the focus elsewhere: raises
    // InvalidDateError (the focus stays) when the text is not a date.
    void CheckOnExit();

    void OpenCalendar();
    // The message loop's look at a queued message: a click that only closes
    // the open calendar (CalendarPopup::ConsumeClick).
    bool ConsumeClick(const MSG& message) { return popup_.ConsumeClick(message); }

private:
    static LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);
    static LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);

    bool IsDigitPlace(size_t position) const;
    void Show(const std::string& text, size_t caret);
    void BlankSelection(std::string& text, size_t from, size_t to) const;
    bool TypeChar(char key);
    void DeleteForward();
    void Paste();
    void CheckAfterFocusLeft();
    void PlaceButton();

    HWND edit_;
    HWND button_;
    DateFormat format_;
    std::string blank_;
    std::function<void(const std::string&)> report_;
    CalendarPopup popup_;
    bool reporting_ = false;
};

}  // namespace kolt
