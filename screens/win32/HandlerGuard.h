#pragma once
// Runs an event handler so that an exception ends only that handler: it is
// shown in the application's error box (MessageBoxA with the application
// title as caption) and the program goes on.

#include <functional>
#include <string>
#include <string_view>

#include <windows.h>

namespace kolt {

class HandlerGuard {
public:
    explicit HandlerGuard(std::string title) : title_(std::move(title)) {}

    // False when the handler raised. owner: the window the box belongs to.
    bool Run(HWND owner, const std::function<void()>& handler) const;
    // Shows a UTF-8 message in the error box.
    void Report(HWND owner, std::string_view message) const;
    // Asks a UTF-8 question in the same box with OK (Enter) and Cancel
    // (Escape); true for OK.
    bool Confirm(HWND owner, std::string_view question) const;

private:
    int Box(HWND owner, std::string_view message, UINT style) const;
    std::string title_;
};

}  // namespace kolt
