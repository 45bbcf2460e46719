#pragma once
// A fake view and desktop that keeps the screen's state as the windows
// would and logs every call to either in one list, in order, so tests can
// check both what the subject would see and the exact sequence of
// operations, desktop effects among them. RecordedFlow is the flow run on it,
// with its clock.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "KioskDesktop.h"
#include "NullFlowView.h"
#include "QuestionnaireFlow.h"

namespace kolt::test {

// The spot the main window's layout gives the pointer between the choice
// boxes (the layout's own test checks that it does).
inline constexpr PixelPoint kPairSpot{510, 660};

class RecordingFlowView : public NullFlowView, public KioskDesktop {
public:
    RecordingFlowView();

    void Show(FlowElement e) override;
    void Hide(FlowElement e) override;
    void BringToFront(FlowElement e) override;
    void SendToBack(FlowElement e) override;
    void SetText(FlowElement e, std::string_view text) override;
    std::string ReadText(FlowElement e) override;
    void ClearText(FlowElement e) override;
    double ReadDate(FlowElement e) override;
    std::string ReadChoice(FlowElement e) override;
    void SetEnabled(FlowElement e, bool enabled) override;
    bool IsEnabled(FlowElement e) override;
    void SetPicture(FlowElement e, std::string_view bitmapName) override;
    void GiveFocus(FlowElement e) override;
    void RewriteLines(FlowElement e, const FontStyle& font, TextAlignment alignment,
                      const std::vector<std::string>& lines) override;
    void CloseWindow() override;
    void AppendSystemMenuItem(unsigned commandId, std::string_view caption) override;
    void PlaySound(std::string_view name) override;
    void ActivateKeyboardLayout(KeyboardLayout layout) override;
    void HideTaskbar() override;
    void ShowTaskbar() override;
    void MovePointer(PixelPoint pixel) override;
    // The flow's clock: these two, read when the flow asks.
    virtual double Today();
    virtual double TimeOfDay();
    Clock ClockReadings();

    // What the subject would see.
    bool IsShown(FlowElement e) const;  // its own flag and every container's
    std::string Text(FlowElement e) const;
    std::string Picture(FlowElement e) const;

    std::vector<std::string> calls;
    std::set<FlowElement> hidden;
    std::map<FlowElement, std::string> texts;
    std::map<FlowElement, std::string> pictures;
    std::set<FlowElement> disabled;
    bool passwordPanelInFront = true;
    FlowElement focused = FlowElement::AboutBox;  // nothing of the main window
    bool closed = false;
    bool taskbarShown = true;
    int pointerX = -1, pointerY = -1;
    std::string keyboardLayout;  // the layout's name
    std::vector<std::string> sounds;
    std::vector<std::string> systemMenu;
    std::vector<std::string> finishLines;
    FontStyle finishFont;
    TextAlignment finishAlignment = TextAlignment::Left;
    double today = 45000.0;  // 15.03.2023
    double timeOfDay = 0.5;
    double birthDate = 0.0;
    std::map<FlowElement, std::string> choices{{FlowElement::rgSex, "Мужской"},
                                               {FlowElement::rgEducation, "Высшее"}};
};

class RecordedFlow : public QuestionnaireFlow {
public:
    explicit RecordedFlow(RecordingFlowView& view) : QuestionnaireFlow(view, view, kPairSpot) {
        SetClock(view.ClockReadings());
    }
};

}  // namespace kolt::test
