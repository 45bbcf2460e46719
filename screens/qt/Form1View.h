#pragma once
// The questionnaire flow's operations carried out on the main window's
// controls, its system menu and the About box.

#include <array>

#include <QPointer>

#include "FlowView.h"

class QWidget;

namespace kolt {

class SystemMenu;

class Form1View final : public FlowView {
public:
    // window: the main window, its layout built (its controls are looked up
    // once, here); systemMenu: its system menu.
    Form1View(QWidget& window, SystemMenu& systemMenu);

    // The About box, made after the main window.
    void SetAboutBox(QWidget* aboutBox) { aboutBox_ = aboutBox; }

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
    // The element's control; null for the About box before it exists.
    QWidget* Control(FlowElement element) const;
    template <typename Widget>
    Widget* ControlAs(FlowElement element) const;

    QWidget& window_;
    SystemMenu& systemMenu_;
    QPointer<QWidget> aboutBox_;
    // By element; the About box is given later.
    std::array<QWidget*, kFlowElementCount> controls_{};
};

}  // namespace kolt
