#pragma once
// A view that does nothing and reads back empty fields and a blank date:
// the flow runs on it without screens (benchmarks, fakes).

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
    std::string ReadChoice(FlowElement) override { return {}; }
    void SetEnabled(FlowElement, bool) override {}
    bool IsEnabled(FlowElement) override { return false; }
    void SetPicture(FlowElement, std::string_view) override {}
    void GiveFocus(FlowElement) override {}
    void RewriteLines(FlowElement, const FontStyle&, TextAlignment, const std::vector<std::string>&) override {}
    void CloseWindow() override {}
    void AppendSystemMenuItem(unsigned, std::string_view) override {}
};

}  // namespace kolt
