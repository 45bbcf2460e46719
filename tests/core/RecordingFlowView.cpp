#include "RecordingFlowView.h"

namespace kolt::test {

namespace {
using E = FlowElement;

// The group or panel holding a control, where hiding it hides the control.
E ContainerOf(E e, bool* has) {
    *has = true;
    switch (e) {
        case E::EditUser: return E::GroupBoxUser;
        case E::EditPassword: return E::GroupBoxPasswrd;
        case E::DateEdit: return E::gbForm;
        case E::MemoA:
        case E::MemoB:
        case E::ImageA:
        case E::ImageB:
        case E::laTema: return E::gbAnswer;
        default: *has = false; return e;
    }
}

std::string Name(E e) { return std::string(ElementName(e)); }
}  // namespace

RecordingFlowView::RecordingFlowView()
    : hidden{E::gbForm, E::GroupBoxUser, E::GroupBoxPasswrd, E::BtnEnter, E::BtnExit, E::AboutBox},
      disabled{E::bbContinue} {}

bool RecordingFlowView::IsShown(E e) const {
    for (bool has = true;;) {
        if (hidden.count(e)) return false;
        e = ContainerOf(e, &has);
        if (!has) return true;
    }
}

std::string RecordingFlowView::Text(E e) const {
    auto it = texts.find(e);
    return it == texts.end() ? std::string() : it->second;
}

std::string RecordingFlowView::Picture(E e) const {
    auto it = pictures.find(e);
    return it == pictures.end() ? std::string() : it->second;
}

void RecordingFlowView::Show(E e) {
    calls.push_back("Show " + Name(e));
    hidden.erase(e);
}
void RecordingFlowView::Hide(E e) {
    calls.push_back("Hide " + Name(e));
    hidden.insert(e);
}
void RecordingFlowView::BringToFront(E e) {
    calls.push_back("BringToFront " + Name(e));
    passwordPanelInFront = true;
}
void RecordingFlowView::SendToBack(E e) {
    calls.push_back("SendToBack " + Name(e));
    passwordPanelInFront = false;
}
void RecordingFlowView::SetText(E e, std::string_view text) {
    calls.push_back("SetText " + Name(e) + " " + std::string(text));
    texts[e] = std::string(text);
}
std::string RecordingFlowView::ReadText(E e) {
    calls.push_back("ReadText " + Name(e));
    return Text(e);
}
void RecordingFlowView::ClearText(E e) {
    calls.push_back("ClearText " + Name(e));
    texts[e].clear();
}
double RecordingFlowView::ReadDate(E e) {
    calls.push_back("ReadDate " + Name(e));
    return birthDate;
}
std::string RecordingFlowView::ReadChoice(E e) {
    calls.push_back("ReadChoice " + Name(e));
    auto it = choices.find(e);
    return it == choices.end() ? std::string() : it->second;
}
void RecordingFlowView::SetEnabled(E e, bool enabled) {
    calls.push_back((enabled ? "Enable " : "Disable ") + Name(e));
    if (enabled)
        disabled.erase(e);
    else
        disabled.insert(e);
}
bool RecordingFlowView::IsEnabled(E e) {
    calls.push_back("IsEnabled " + Name(e));
    return disabled.count(e) == 0;
}
void RecordingFlowView::SetPicture(E e, std::string_view bitmapName) {
    calls.push_back("SetPicture " + Name(e) + " " + std::string(bitmapName));
    pictures[e] = std::string(bitmapName);
}
void RecordingFlowView::GiveFocus(E e) {
    calls.push_back("GiveFocus " + Name(e));
    if (!IsShown(e) || disabled.count(e)) throw FocusError();
    focused = e;
}
void RecordingFlowView::RewriteLines(E e, const FontStyle& font, TextAlignment alignment,
                                     const std::vector<std::string>& lines) {
    calls.push_back("RewriteLines " + Name(e));
    finishLines = lines;
    finishFont = font;
    finishAlignment = alignment;
}
void RecordingFlowView::CloseWindow() {
    calls.push_back("CloseWindow");
    closed = true;
}
void RecordingFlowView::AppendSystemMenuItem(unsigned commandId, std::string_view caption) {
    calls.push_back("AppendSystemMenuItem " + std::to_string(commandId) + " " + std::string(caption));
    systemMenu.push_back("-");
    systemMenu.push_back(std::string(caption));
}
void RecordingFlowView::PlaySound(std::string_view name) {
    calls.push_back("PlaySound " + std::string(name));
    sounds.emplace_back(name);
}
void RecordingFlowView::ActivateKeyboardLayout(KeyboardLayout layout) {
    keyboardLayout = std::string(KeyboardLayoutName(layout));
    calls.push_back("ActivateKeyboardLayout " + keyboardLayout);
}
void RecordingFlowView::HideTaskbar() {
    calls.push_back("HideTaskbar");
    taskbarShown = false;
}
void RecordingFlowView::ShowTaskbar() {
    calls.push_back("ShowTaskbar");
    taskbarShown = true;
}
void RecordingFlowView::MovePointer(PixelPoint pixel) {
    calls.push_back("MovePointer " + std::to_string(pixel.x) + " " + std::to_string(pixel.y));
    pointerX = pixel.x;
    pointerY = pixel.y;
}
double RecordingFlowView::Today() { return today; }
double RecordingFlowView::TimeOfDay() { return timeOfDay; }
Clock RecordingFlowView::ClockReadings() {
    return {[this] { return Today(); }, [this] { return TimeOfDay(); }};
}

}  // namespace kolt::test
