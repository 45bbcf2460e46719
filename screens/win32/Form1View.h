#pragma once
// The questionnaire flow's operations carried out on the native main
// window's controls, its system menu and the About box.

#include <windows.h>

#include "FlowView.h"

namespace kolt {

struct BuiltControl;
class FormWindow;
class TAboutBox;

class Form1View final : public FlowView {
public:
    // window: the main window; form: its controls, built.
    Form1View(HWND window, FormWindow& form) : window_(window), form_(form) {}

    // The About box, made after the main window.
    void SetAboutBox(TAboutBox* about) { about_ = about; }

    void Show(FlowElement element) override;
    void Hide(FlowElement element) override;
    void BringToFront(FlowElement element) override;
    void SendToBack(FlowElement element) override;
    void SetText(FlowElement element, std::string_view text) override;
    std::string ReadText(FlowElement element) override;
    void ClearText(FlowElement element) override;
    double ReadDate(FlowElement element) override;
    std::string ReadChoice(FlowElement element) override;
    void SetEnabled(FlowElement element, bool enabled) override;
    bool IsEnabled(FlowElement element) override;
    void SetPicture(FlowElement element, std::string_view bitmapName) override;
    void GiveFocus(FlowElement element) override;
    void RewriteLines(FlowElement element, const FontStyle& font, TextAlignment alignment,
                      const std::vector<std::string>& lines) override;
    void CloseWindow() override;
    void AppendSystemMenuItem(unsigned commandId, std::string_view caption) override;

private:
    BuiltControl* Control(FlowElement element);

    HWND window_;
    FormWindow& form_;
    TAboutBox* about_ = nullptr;
};

}  // namespace kolt
