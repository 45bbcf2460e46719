#include "Form1View.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdint>

#include "AnsiText.h"
#include "ChoiceBox.h"
#include "DateField.h"
#include "FocusChain.h"
#include "FormWindow.h"
#include "TAboutBox.h"
#include "Win32SystemMenu.h"

namespace kolt {

namespace {

// The layouts are drawn at 96 pixels to the inch.
int PointsToPixels(int points) { return (points * 96 + 36) / 72; }

std::string WindowsLines(std::string_view utf8) {
    std::string text;
    for (char c : AnsiText::FromUtf8(utf8)) {
        if (c == '\n') text += '\r';
        text += c;
    }
    return text;
}

std::string WindowText(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

BuiltControl* Form1View::Control(FlowElement element) { return form_.Find(ElementName(element)); }

void Form1View::Show(FlowElement element) {
    if (element == FlowElement::AboutBox) {
        if (about_ != nullptr) about_->Show();
        return;
    }
    if (BuiltControl* control = Control(element)) ::ShowWindow(control->window, SW_SHOW);
}

void Form1View::Hide(FlowElement element) {
    if (element == FlowElement::AboutBox) {
        if (about_ != nullptr) about_->Hide();
        return;
    }
    BuiltControl* control = Control(element);
    if (control == nullptr) return;
    // A control that goes out of sight with the focus leaves it with the window.
    HWND focus = ::GetFocus();
    if (focus == control->window || ::IsChild(control->window, focus)) ::SetFocus(window_);
    ::ShowWindow(control->window, SW_HIDE);
}

void Form1View::BringToFront(FlowElement element) {
    if (BuiltControl* control = Control(element))
        ::SetWindowPos(control->window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form1View::SendToBack(FlowElement element) {
    if (BuiltControl* control = Control(element))
        ::SetWindowPos(control->window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form1View::SetText(FlowElement element, std::string_view text) {
    BuiltControl* control = Control(element);
    if (control == nullptr) return;
    const std::string ansi = WindowsLines(text);
    if (control->def->kind == ControlKind::StatusBar) {
        ::SendMessageA(control->window, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(ansi.c_str()));
        ::InvalidateRect(control->window, nullptr, TRUE);
        return;
    }
    ::SetWindowTextA(control->window, ansi.c_str());
    ::InvalidateRect(control->window, nullptr, TRUE);
}

std::string Form1View::ReadText(FlowElement element) {
    BuiltControl* control = Control(element);
    if (control == nullptr) return {};
    if (DateField* field = form_.DateFieldOf(*control)) return field->Text();
    return AnsiText::ToUtf8(WindowText(control->window));
}

void Form1View::ClearText(FlowElement element) {
    if (BuiltControl* control = Control(element)) ::SetWindowTextA(control->window, "");
}

double Form1View::ReadDate(FlowElement element) {
    BuiltControl* control = Control(element);
    DateField* field = control ? form_.DateFieldOf(*control) : nullptr;
    return field ? field->Parse().DayNumber() : 0;
}

std::string Form1View::ReadChoice(FlowElement element) {
    BuiltControl* group = Control(element);
    if (group == nullptr) return {};
    for (HWND item : group->items)
        if (::SendMessageA(item, BM_GETCHECK, 0, 0) == BST_CHECKED) return AnsiText::ToUtf8(WindowText(item));
    return {};
}

void Form1View::SetEnabled(FlowElement element, bool enabled) {
    BuiltControl* control = Control(element);
    if (control == nullptr) return;
    // Disabled with the focus, the control leaves it with its window, as
    // the form library does.
    if (!enabled && ::GetFocus() == control->window) ::SetFocus(window_);
    ::EnableWindow(control->window, enabled ? TRUE : FALSE);
}

bool Form1View::IsEnabled(FlowElement element) {
    BuiltControl* control = Control(element);
    return control && ::IsWindowEnabled(control->window);
}

void Form1View::SetPicture(FlowElement element, std::string_view bitmapName) {
    if (BuiltControl* control = Control(element)) ChoiceBox::SetPicture(control->window, bitmapName);
}

void Form1View::GiveFocus(FlowElement element) {
    BuiltControl* control = Control(element);
    if (control == nullptr || !FocusChain::CanFocus(control->window)) throw FocusError();
    // Leaving the date field checks it first; an invalid date keeps the focus there.
    BuiltControl* leaving = form_.Owning(::GetFocus());
    if (leaving != nullptr && leaving != control && leaving->def->kind == ControlKind::DateEdit)
        if (DateField* field = form_.DateFieldOf(*leaving)) field->CheckOnExit();
    ::SetFocus(control->window);
    if (control->def->kind == ControlKind::Edit) ::SendMessageA(control->window, EM_SETSEL, 0, -1);
}

void Form1View::RewriteLines(FlowElement element, const FontStyle& font, TextAlignment alignment,
                             const std::vector<std::string>& lines) {
    BuiltControl* control = Control(element);
    if (control == nullptr) return;
    FontDef def = control->def->font;
    def.pixelSize = PointsToPixels(font.pointSize);
    def.bold = font.bold;
    HFONT newFont = form_.Fonts().Get(def);
    const COLORREF colour = RGB(static_cast<BYTE>(font.colour.red), static_cast<BYTE>(font.colour.green),
                                static_cast<BYTE>(font.colour.blue));
    // A multi-line EDIT takes its alignment only when it is made.
    form_.RecreateMemo(*control, newFont, colour, alignment);
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += AnsiText::FromUtf8(lines[i]);
    }
    ::SetWindowTextA(control->window, text.c_str());
}

void Form1View::CloseWindow() { ::SendMessageA(window_, WM_CLOSE, 0, 0); }

void Form1View::AppendSystemMenuItem(unsigned commandId, std::string_view caption) {
    Win32SystemMenu::AppendItem(window_, commandId, caption);
}

}  // namespace kolt
