#pragma once
// The About box (class "TAboutBox"): modeless, centred on the screen each
// time it opens, OK its default button; Escape does nothing and the close
// box only hides it.

#include <functional>

#include <windows.h>

#include "FormWindow.h"
#include "TopLevelWindow.h"

namespace kolt {

class HandlerGuard;

class TAboutBox final : public TopLevelWindow {
public:
    static constexpr char kClass[] = "TAboutBox";
    static void Register(HINSTANCE instance);

    // Created hidden; onConfirmed runs on OK.
    TAboutBox(HWND owner, const HandlerGuard& guard, std::function<void()> onConfirmed);
    ~TAboutBox() override;

    void Show();
    void Hide();
    bool PreviewMessage(MSG& message);

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Confirm();

    const HandlerGuard& guard_;
    std::function<void()> onConfirmed_;
    FormWindow form_;
};

}  // namespace kolt
