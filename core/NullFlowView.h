#pragma once
// A view that does nothing and reads back empty fields, a blank date and a
// fixed clock: the flow runs on it without screens (benchmarks, fakes).

#include "FlowView.h"

namespace kolt {

class NullFlowView : public FlowView {
public:
    void Show(FlowElement) override {}
    void Hide(FlowElement) override {}
    void BringToFront(FlowElement) override {}
    void SendToBack(FlowElement) override {}
    void SetText(FlowElement, std::string_view) override {}
    std::string ReadText(FlowElement) override { return {}; }
    void ClearText(FlowElement) override {}
    double ReadDate(FlowElement) override { return 0.0; }
    void SetEnabled(FlowElement, bool) override {}
    bool IsEnabled(FlowElement) override { return false; }
    void SetPicture(FlowElement, std::string_view) override {}
    void GiveFocus(FlowElement) override {}
    void RewriteLines(FlowElement, const FontStyle&, TextAlignment, const std::vector<std::string>&) override {}
    void CloseWindow() override {}
    void AppendSystemMenuItem(unsigned, std::string_view) override {}
    void PlaySound(std::string_view) override {}
    void ActivateKeyboardLayout(std::string_view) override {}
    void HideTaskbar() override {}
    void ShowTaskbar() override {}
    void MovePointer(int, int) override {}
    double Today() override { return 0.0; }
    double TimeOfDay() override { return 0.0; }
};

}  // namespace kolt
