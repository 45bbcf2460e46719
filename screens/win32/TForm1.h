#pragma once
// The main window (class "TForm1"): built from the main window's table, its
// events bound to the questionnaire flow, every key previewed by FormKeyDown
// before the focused control, Tab walking the tables' tab chain.

#include <functional>
#include <memory>
#include <string>

#include <windows.h>

#include "FlowElement.h"
#include "FormWindow.h"
#include "QuestionnaireFlow.h"
#include "TopLevelWindow.h"

namespace kolt {

class Form1View;
class HandlerGuard;
class KioskDesktop;
class TAboutBox;

class TForm1 final : public TopLevelWindow {
public:
    static constexpr char kClass[] = "TForm1";
    static void Register(HINSTANCE instance);

    // Creates the window and its controls, then runs FormCreate, which acts
    // on the desktop.
    TForm1(KioskDesktop& desktop, const HandlerGuard& guard);
    ~TForm1() override;

    FormWindow& Form() { return form_; }
    QuestionnaireFlow& Flow() { return *flow_; }
    FlowView& View();
    BuiltControl* Control(FlowElement element);
    void AttachAboutBox(TAboutBox* about);
    TAboutBox* AboutBox() const { return about_; }

    void ShowMaximised();
    // The operator's item for an interrupted examination, appended last to
    // the system menu. Chosen, `question` is asked; confirmed, `resume` runs
    // and the item goes.
    void OfferResume(std::string question, std::function<void()> resume);
    // Shows a UTF-8 message in the error box on the window's thread, once
    // the event in progress is over; callable from any thread.
    void ReportLater(const std::string& message);
    // The message loop's preview of a queued message; true when it was
    // handled here and must not be dispatched.
    bool PreviewMessage(MSG& message);

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Run(void (QuestionnaireFlow::*handler)());
    void OnCommand(int id, int code);
    void WMSysCommand(WPARAM command);
    bool PressFocusedButton();
    bool MoveInRadioGroup(HWND focus, int key);
    void MaximisedPlace(RECT& place) const;
    // The control with the keyboard focus, kept while the window is inactive
    // or minimised; given back to it (or to the window when orWindow).
    void SaveFocus();
    void RestoreFocus(bool orWindow);

    const HandlerGuard& guard_;
    FormWindow form_;
    std::unique_ptr<Form1View> view_;
    std::unique_ptr<QuestionnaireFlow> flow_;
    TAboutBox* about_ = nullptr;
    HWND savedFocus_ = nullptr;
    std::string resumeQuestion_;
    std::function<void()> resume_;
};

}  // namespace kolt
