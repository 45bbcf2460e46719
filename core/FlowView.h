#pragma once
// The questionnaire flow's window on the screens: every change of a control
// and every reading of one goes through these operations. The screens
// implement them; tests record them. The desktop effects and the clock are
// not the screens' business: the flow is given those itself.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FlowElement.h"
#include "TextStyle.h"

namespace kolt {

// Raised by GiveFocus when the control, or a group or panel holding it,
// is hidden or disabled. The flow lets it pass: the action ends there.
class FocusError : public std::runtime_error {
public:
    FocusError() : std::runtime_error(kMessage) {}
    static constexpr const char* kMessage = "Cannot focus a disabled or invisible window";
};

struct FontStyle {
    int pointSize = 0;
    bool bold = false;
    Rgb colour;
};

class FlowView {
public:
    virtual ~FlowView() = default;

    // show / hide
    virtual void Show(FlowElement element) = 0;
    virtual void Hide(FlowElement element) = 0;
    // bring to front / send to back (PaPassword against paTest)
    virtual void BringToFront(FlowElement element) = 0;
    virtual void SendToBack(FlowElement element) = 0;
    // set text: labels, memos, group captions, status panel 0 (UTF-8)
    virtual void SetText(FlowElement element, std::string_view text) = 0;
    // read text, clear text: the two edits; the date field's text as it stands
    virtual std::string ReadText(FlowElement element) = 0;
    virtual void ClearText(FlowElement element) = 0;
    // read date: day number of the date edit, 0 for blank or invalid text
    virtual double ReadDate(FlowElement element) = 0;
    // read choice: the caption of a radio group's chosen item, empty for none
    virtual std::string ReadChoice(FlowElement element) = 0;
    // enable / disable, read enabled
    virtual void SetEnabled(FlowElement element, bool enabled) = 0;
    virtual bool IsEnabled(FlowElement element) = 0;
    // set picture: bitmap resource name, "CHECKBOX" or "UNCHECKBOX"
    virtual void SetPicture(FlowElement element, std::string_view bitmapName) = 0;
    // give focus; throws FocusError when the control cannot take it
    virtual void GiveFocus(FlowElement element) = 0;
    // finish page: remove all lines, set font and alignment, append lines
    virtual void RewriteLines(FlowElement element, const FontStyle& font, TextAlignment alignment,
                              const std::vector<std::string>& lines) = 0;
    // close window (the main window)
    virtual void CloseWindow() = 0;
    // append system-menu item: a separator, then the item
    virtual void AppendSystemMenuItem(unsigned commandId, std::string_view caption) = 0;
};

}  // namespace kolt
