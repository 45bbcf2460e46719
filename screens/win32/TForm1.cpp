#include "TForm1.h"

#include <string>
#include <string_view>

#include "AnsiText.h"
#include "DateField.h"
#include "FocusChain.h"
#include "ChoicePointerSpot.h"
#include "Form1Layout.h"
#include "Form1View.h"
#include "HandlerGuard.h"
#include "KioskDesktop.h"
#include "TAboutBox.h"
#include "Win32SystemMenu.h"

namespace kolt {

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

struct Binding {
    std::string_view control;
    void (QuestionnaireFlow::*handler)();
};

// The controls' click events and their handlers.
constexpr Binding kClicks[] = {
    {"ImageA", &QuestionnaireFlow::ImageAClick},     {"ImageB", &QuestionnaireFlow::ImageBClick},
    {"bbContinue", &QuestionnaireFlow::bbContinueClick}, {"BtnEnter", &QuestionnaireFlow::BtnEnterClick},
    {"BtnExit", &QuestionnaireFlow::BtnExitClick},
};

// The buttons Enter presses when they hold the focus (the dialog key).
constexpr std::string_view kDialogKeyButtons[] = {"BtnEnter", "BtnExit", "bbContinue"};

void (QuestionnaireFlow::*HandlerOf(std::string_view control))() {
    for (const Binding& binding : kClicks)
        if (binding.control == control) return binding.handler;
    return nullptr;
}

// Posted with a std::string* the window then owns.
constexpr UINT kReportMessage = WM_APP + 2;

bool Pressed(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

Key FlowKey(int virtualKey) {
    if (virtualKey == VK_RETURN) return Key::Enter;
    if (virtualKey == VK_ESCAPE) return Key::Escape;
    return Key::Other;
}

}  // namespace

void TForm1::Register(HINSTANCE instance) { RegisterWindowClass(instance, kClass); }

TForm1::TForm1(KioskDesktop& desktop, const HandlerGuard& guard)
    : guard_(guard), form_(Form1Layout::Window(), Form1Layout::Controls()) {
    const WindowDef& def = Form1Layout::Window();
    // The designed place: the window at (left, top), its client area of the designed size.
    Create(kClass, std::string(def.caption), kStyle, kExStyle, def.left, def.top, def.clientWidth, def.clientHeight,
           nullptr);
    if (window_ == nullptr) return;
    for (BuiltControl& control : form_.Controls())
        if (DateField* field = form_.DateFieldOf(control))
            field->SetReporter([this](const std::string& message) { guard_.Report(window_, message); });
    view_ = std::make_unique<Form1View>(window_, form_);
    flow_ = std::make_unique<QuestionnaireFlow>(*view_, desktop, ChoicePointerSpot(Form1Layout::Controls()));
    Run(&QuestionnaireFlow::FormCreate);
}

TForm1::~TForm1() {
    if (window_ != nullptr && ::IsWindow(window_)) ::DestroyWindow(window_);
}

FlowView& TForm1::View() { return *view_; }

void TForm1::AttachAboutBox(TAboutBox* about) {
    about_ = about;
    if (view_) view_->SetAboutBox(about);
}

BuiltControl* TForm1::Control(FlowElement element) { return form_.Find(ElementName(element)); }

void TForm1::ShowMaximised() {
    ::ShowWindow(window_, SW_SHOWMAXIMIZED);
    ::UpdateWindow(window_);
}

void TForm1::ReportLater(const std::string& message) {
    auto* text = new std::string(message);
    if (window_ == nullptr || !::PostMessageA(window_, kReportMessage, 0, reinterpret_cast<LPARAM>(text))) delete text;
}

void TForm1::Run(void (QuestionnaireFlow::*handler)()) {
    if (!flow_) return;
    guard_.Run(window_, [this, handler] { (flow_.get()->*handler)(); });
}

bool TForm1::PreviewMessage(MSG& message) {
    // The focus as the last message left it: the taskbar's minimise takes
    // it away before the window hears of it.
    if (window_ != nullptr) SaveFocus();
    if (form_.ConsumePopupClick(message)) return true;
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    if (window_ == nullptr || !::IsWindow(window_) || ::GetAncestor(message.hwnd, GA_ROOT) != window_) return false;
    const int key = static_cast<int>(message.wParam);
    if (message.message == WM_KEYDOWN && key == VK_RETURN && PressFocusedButton()) return true;

    // Key preview: the window's handler first, for every key.
    guard_.Run(window_, [this, key] { flow_->FormKeyDown(FlowKey(key)); });
    if (!::IsWindow(window_)) return true;  // the key closed the window

    HWND focus = ::GetFocus();
    if (message.message == WM_KEYDOWN && key == VK_TAB && !Pressed(VK_CONTROL) && !Pressed(VK_MENU)) {
        // The instruction memo keeps Tab for itself (it accepts tab characters).
        BuiltControl* focused = form_.Owning(focus);
        if (focused != nullptr && focused->def->name == "mInstruction") return true;
        if (HWND next = FocusChain::Next(form_, focus, Pressed(VK_SHIFT))) {
            ::SetFocus(next);
            BuiltControl* reached = form_.Owning(next);
            if (reached != nullptr && (reached->def->kind == ControlKind::Edit || reached->def->kind == ControlKind::DateEdit))
                ::SendMessageA(next, EM_SETSEL, 0, -1);
        }
        return true;
    }
    if (message.message == WM_KEYDOWN && MoveInRadioGroup(focus, key)) return true;
    if (key == VK_RETURN || key == VK_ESCAPE) {
        // On to the control, without the character an edit would beep at.
        ::DispatchMessageA(&message);
        return true;
    }
    return false;
}

bool TForm1::PressFocusedButton() {
    HWND focus = ::GetFocus();
    BuiltControl* control = form_.Owning(focus);
    if (control == nullptr || control->window != focus || !::IsWindowEnabled(focus)) return false;
    for (std::string_view name : kDialogKeyButtons) {
        if (control->def->name != name) continue;
        Run(HandlerOf(name));
        return true;
    }
    return false;
}

bool TForm1::MoveInRadioGroup(HWND focus, int key) {
    int step = 0;
    if (key == VK_DOWN || key == VK_RIGHT) step = 1;
    if (key == VK_UP || key == VK_LEFT) step = -1;
    BuiltControl* group = step != 0 ? form_.Owning(focus) : nullptr;
    if (group == nullptr || group->def->kind != ControlKind::RadioGroup || group->items.empty()) return false;
    const int count = static_cast<int>(group->items.size());
    int at = 0;
    for (int i = 0; i < count; ++i)
        if (group->items[static_cast<size_t>(i)] == focus) at = i;
    HWND next = group->items[static_cast<size_t>(((at + step) % count + count) % count)];
    ::SetFocus(next);
    ::SendMessageA(next, BM_CLICK, 0, 0);
    return true;
}

void TForm1::OnCommand(int id, int code) {
    BuiltControl* control = form_.FromId(id);
    if (control == nullptr || control->window == nullptr) return;
    const auto handler = HandlerOf(control->def->name);
    if (handler == nullptr) return;
    const ControlKind kind = control->def->kind;
    // A bit button's second press of a double-click is a click of its own.
    const bool click = (kind == ControlKind::BitButton && (code == BN_CLICKED || code == BN_DOUBLECLICKED)) ||
                       (kind == ControlKind::Image && code == STN_CLICKED);
    if (click) Run(handler);
}

void TForm1::WMSysCommand(WPARAM command) {
    if (Win32SystemMenu::IsAboutCommand(command))
        guard_.Run(window_, [this] {
            if (about_ != nullptr) about_->Show();
        });
    if (command == ResumeCommandId && resume_)
        guard_.Run(window_, [this] {
            if (!resume_ || !guard_.Confirm(window_, resumeQuestion_)) return;
            const std::function<void()> resume = std::move(resume_);
            resume_ = nullptr;
            Win32SystemMenu::RemoveItem(window_, ResumeCommandId);
            resume();
        });
}

void TForm1::OfferResume(std::string question, std::function<void()> resume) {
    resumeQuestion_ = std::move(question);
    resume_ = std::move(resume);
    Win32SystemMenu::AppendItem(window_, ResumeCommandId, ResumeCommandCaption);
}

void TForm1::MaximisedPlace(RECT& place) const {
    // The whole screen, the frame just outside it: the work area still
    // leaves room for the taskbar after it is hidden.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoA(::MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT frame{0, 0, 0, 0};
    ::AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    place = monitor.rcMonitor;
    place.left += frame.left;
    place.right += frame.right;
    place.top -= frame.bottom;
    place.bottom += frame.bottom;
}

void TForm1::SaveFocus() {
    // Only a control: by the time a minimised window is deactivated the
    // system may have moved the focus to the window, or to none.
    HWND focus = ::GetFocus();
    if (focus != nullptr && ::IsChild(window_, focus)) savedFocus_ = focus;
}

void TForm1::RestoreFocus(bool orWindow) {
    const bool saved = savedFocus_ != nullptr && ::IsWindow(savedFocus_) && FocusChain::CanFocus(savedFocus_);
    if (saved)
        ::SetFocus(savedFocus_);
    else if (orWindow)
        ::SetFocus(window_);
}

LRESULT TForm1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    // Minimised while active, a window can be restored without being
    // activated again: the focus, taken from the controls, comes back here.
    if (message == WM_SIZE && wParam != SIZE_MINIMIZED && ::GetActiveWindow() == window_ &&
        (::GetFocus() == nullptr || ::GetFocus() == window_))
        RestoreFocus(false);
    if (form_.Answer(message, wParam, lParam, answer)) return answer;
    switch (message) {
        case WM_CREATE:
            form_.Build(window_);
            return 0;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_MINIMIZE) SaveFocus();
            WMSysCommand(wParam);
            // Every command, ours included, goes on to the default handling.
            break;
        case WM_ACTIVATE:
            // The focused control is kept across deactivation and minimising.
            if (LOWORD(wParam) == WA_INACTIVE || HIWORD(wParam))
                SaveFocus();
            else
                RestoreFocus(true);
            return 0;
        case WM_SETFOCUS:
            // The window itself given the focus from outside (a restore from
            // the taskbar): it goes on to the control that had it. From one
            // of its own controls (disabled or hidden) it stays here.
            if (wParam == 0 || !::IsChild(window_, reinterpret_cast<HWND>(wParam))) RestoreFocus(false);
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            RECT place;
            MaximisedPlace(place);
            info->ptMaxPosition = {place.left, place.top};
            info->ptMaxSize = {place.right - place.left, place.bottom - place.top};
            info->ptMaxTrackSize = info->ptMaxSize;
            return 0;
        }
        case WM_WINDOWPOSCHANGING: {
            // Maximised means the whole screen, whatever the work area says.
            auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
            if (::IsZoomed(window_) && !(position->flags & SWP_NOSIZE)) {
                RECT place;
                MaximisedPlace(place);
                position->x = place.left;
                position->y = place.top;
                position->cx = place.right - place.left;
                position->cy = place.bottom - place.top;
                position->flags &= ~static_cast<UINT>(SWP_NOMOVE);
            }
            break;
        }
        case WM_CLOSE:
            Run(&QuestionnaireFlow::FormClose);
            if (about_ != nullptr) about_->Hide();
            ::DestroyWindow(window_);
            return 0;
        case kReportMessage: {
            const std::unique_ptr<std::string> text(reinterpret_cast<std::string*>(lParam));
            guard_.Report(window_, *text);
            return 0;
        }
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return ::DefWindowProcA(window_, message, wParam, lParam);
}

}  // namespace kolt
