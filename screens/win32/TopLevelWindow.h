#pragma once
// The one window procedure of the program's top-level windows (TForm1,
// TAboutBox): the window's object rides in its creation parameters, is kept
// in GWLP_USERDATA from WM_NCCREATE on, and gets every message in
// OnMessage; messages before it (none of ours) go to DefWindowProc.

#include <string>

#include <windows.h>

namespace kolt {

class TopLevelWindow {
public:
    TopLevelWindow(const TopLevelWindow&) = delete;
    TopLevelWindow& operator=(const TopLevelWindow&) = delete;

    HWND Handle() const { return window_; }

protected:
    TopLevelWindow() = default;
    virtual ~TopLevelWindow() = default;

    // A window class of the program's icon, arrow and face colour whose
    // windows are TopLevelWindows.
    static void RegisterWindowClass(HINSTANCE instance, const char* className);
    // Creates the window with a frame that gives it this client size; from
    // within a derived constructor (OnMessage is then the derived one).
    void Create(const char* className, const std::string& captionUtf8, DWORD style, DWORD exStyle, int left, int top,
                int clientWidth, int clientHeight, HWND owner);
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    HWND window_ = nullptr;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace kolt
