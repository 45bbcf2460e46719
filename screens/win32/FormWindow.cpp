#include "FormWindow.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "AnsiText.h"
#include "CalendarPopup.h"
#include "ChoiceBox.h"
#include "Containers.h"
#include "ControlIds.h"
#include "DateField.h"
#include "OwnerDraw.h"
#include "Pictures.h"
#include "StatusBar.h"

namespace kolt {

namespace {

COLORREF ToColorRef(Rgb rgb) {
    return RGB(static_cast<BYTE>(rgb.red), static_cast<BYTE>(rgb.green), static_cast<BYTE>(rgb.blue));
}

// A memo's or a label's lines as one Windows text.
std::string TextOf(const ControlDef& def) {
    if (def.lines.empty()) return AnsiText::FromUtf8(def.text);
    std::string text;
    for (size_t i = 0; i < def.lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += AnsiText::FromUtf8(def.lines[i]);
    }
    return text;
}

HMENU IdMenu(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

DWORD MemoStyle(const ControlDef& def, TextAlignment align) {
    DWORD style = ES_MULTILINE | ES_READONLY;
    if (def.Has(NoWrap)) style |= ES_AUTOHSCROLL;
    if (def.Has(VerticalScrollBar)) style |= WS_VSCROLL | ES_AUTOVSCROLL;
    if (align == TextAlignment::Center) style |= ES_CENTER;
    if (align == TextAlignment::Right) style |= ES_RIGHT;
    return style;
}

}  // namespace

FormWindow::FormWindow(const WindowDef& window, std::span<const ControlDef> controls)
    : windowDef_(window), defs_(controls) {}

FormWindow::~FormWindow() {
    dateFields_.clear();
    for (BuiltControl& control : controls_)
        if (control.glyph != nullptr) ::DeleteObject(control.glyph);
}

void FormWindow::RegisterClasses(HINSTANCE instance) {
    INITCOMMONCONTROLSEX common{sizeof common, ICC_BAR_CLASSES | ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&common);
    Containers::RegisterPanelClass(instance);
    ChoiceBox::Register(instance);
    CalendarPopup::Register(instance);
}

BuiltControl* FormWindow::Find(std::string_view name) {
    for (BuiltControl& control : controls_)
        if (control.def->name == name) return &control;
    return nullptr;
}

HWND FormWindow::Control(std::string_view name) {
    BuiltControl* control = Find(name);
    return control ? control->window : nullptr;
}

BuiltControl* FormWindow::FromId(int id) {
    const int index = ControlIds::IndexOf(id);
    return index >= 0 && index < static_cast<int>(controls_.size()) ? &controls_[static_cast<size_t>(index)] : nullptr;
}

BuiltControl* FormWindow::Owning(HWND child) {
    if (child == nullptr) return nullptr;
    for (BuiltControl& control : controls_) {
        if (control.window == child || control.button == child) return &control;
        if (std::find(control.items.begin(), control.items.end(), child) != control.items.end()) return &control;
    }
    return nullptr;
}

bool FormWindow::ConsumePopupClick(const MSG& message) {
    for (const auto& field : dateFields_)
        if (field->ConsumeClick(message)) return true;
    return false;
}

DateField* FormWindow::DateFieldOf(const BuiltControl& control) {
    for (auto& field : dateFields_)
        if (field->Edit() == control.window) return field.get();
    return nullptr;
}

HWND FormWindow::ParentOf(const ControlDef& def) {
    if (def.parent.empty()) return window_;
    BuiltControl* parent = Find(def.parent);
    return parent ? parent->window : window_;
}

FontDef FormWindow::EffectiveFont(const ControlDef& def) const {
    // A control without a font of its own takes its parent's.
    for (const ControlDef* at = &def; at != nullptr;) {
        if (!at->font.family.empty()) return at->font;
        const ControlDef* parent = nullptr;
        for (const ControlDef& candidate : defs_)
            if (!at->parent.empty() && candidate.name == at->parent) parent = &candidate;
        at = parent;
    }
    return windowDef_.font;
}

void FormWindow::Build(HWND window) {
    window_ = window;
    tooltips_ = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
    controls_.reserve(defs_.size());
    for (size_t i = 0; i < defs_.size(); ++i) {
        BuiltControl control;
        control.index = static_cast<int>(i);
        control.def = &defs_[i];
        const FontDef font = EffectiveFont(defs_[i]);
        control.font = fonts_.Get(font);
        control.colour = ToColorRef(font.colour);
        controls_.push_back(control);
    }
    for (BuiltControl& control : controls_) {
        HWND parent = ParentOf(*control.def);
        control.window = Create(control, parent);
        if (control.window == nullptr) continue;
        // Later controls lie above earlier ones, as the form library stacks them.
        ::SetWindowPos(control.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (!control.def->hint.empty()) AddTooltip(control.window, control.def->hint);
    }
}

HWND FormWindow::Create(BuiltControl& control, HWND parent) {
    const ControlDef& def = *control.def;
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    const int id = ControlIds::Control(control.index);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    if (!def.Has(Hidden)) style |= WS_VISIBLE;
    if (def.Has(Disabled)) style |= WS_DISABLED;
    const bool tabStop = def.tabOrder >= 0;
    const std::string text = TextOf(def);
    auto make = [&](DWORD exStyle, const char* className, DWORD ownStyle, const std::string& caption, void* param) {
        HWND made = ::CreateWindowExA(exStyle, className, caption.c_str(), style | ownStyle, def.left, def.top,
                                      def.width, def.height, parent, IdMenu(id), instance, param);
        if (made != nullptr) ::SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(control.font), FALSE);
        return made;
    };

    using K = ControlKind;
    switch (def.kind) {
        case K::Panel: {
            unsigned bevels = Containers::NoBevel;
            if (def.Has(BevelOuterLowered)) bevels |= Containers::OuterLowered;
            if (def.Has(BevelInnerRaised)) bevels |= Containers::InnerRaised;
            return make(WS_EX_CONTROLPARENT, Containers::kPanelClass, WS_CLIPCHILDREN, "",
                        reinterpret_cast<void*>(static_cast<INT_PTR>(bevels)));
        }
        case K::GroupBox: {
            HWND group = make(0, "BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, text, nullptr);
            Containers::ForwardFromGroupBox(group);
            return group;
        }
        case K::RadioGroup: {
            HWND group = make(0, "BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, "", nullptr);
            Containers::ForwardFromGroupBox(group);
            const int count = static_cast<int>(def.lines.size());
            if (count == 0) return group;
            // The frame's line takes the top few pixels; the rest is shared out.
            const int top = 6;
            const int itemHeight = (def.height - top - 4) / count;
            for (int k = 0; k < count; ++k) {
                DWORD itemStyle = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
                if (k == 0) itemStyle |= WS_GROUP | (tabStop ? WS_TABSTOP : 0);
                HWND item = ::CreateWindowExA(0, "BUTTON", AnsiText::FromUtf8(def.lines[static_cast<size_t>(k)]).c_str(),
                                              itemStyle, 8, top + k * itemHeight, def.width - 12, itemHeight, group,
                                              IdMenu(ControlIds::RadioItem(control.index, k)), instance, nullptr);
                ::SendMessageA(item, WM_SETFONT, reinterpret_cast<WPARAM>(control.font), FALSE);
                control.items.push_back(item);
            }
            ::SendMessageA(control.items.front(), BM_SETCHECK, BST_CHECKED, 0);
            return group;
        }
        case K::Label:
        case K::ShadowLabel: {
            control.window = make(0, "STATIC", SS_OWNERDRAW | SS_NOTIFY, text, nullptr);
            if (def.kind == K::Label && !def.Has(FixedSize)) SizeLabelToText(control);
            return control.window;
        }
        case K::Memo: {
            HWND memo = make(WS_EX_CLIENTEDGE, "EDIT", MemoStyle(def, def.align) | (tabStop ? WS_TABSTOP : 0), text,
                             nullptr);
            Containers::FocusOnDoubleClick(memo);
            return memo;
        }
        case K::Edit: {
            HWND edit = make(WS_EX_CLIENTEDGE, "EDIT", ES_AUTOHSCROLL | (tabStop ? WS_TABSTOP : 0), text, nullptr);
            Containers::FocusOnDoubleClick(edit);
            return edit;
        }
        case K::DateEdit: {
            // The edit must not paint over its calendar button.
            HWND edit = make(WS_EX_CLIENTEDGE, "EDIT", ES_AUTOHSCROLL | WS_CLIPCHILDREN | (tabStop ? WS_TABSTOP : 0), "", nullptr);
            control.glyph = Pictures::Load("GLYPH_CALENDAR");
            control.button = ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0,
                                               DateField::kButtonWidth, def.height, edit,
                                               IdMenu(ControlIds::DateButton(control.index)), instance, nullptr);
            Containers::FocusOnDoubleClick(edit);
            auto field = std::make_unique<DateField>(edit, control.button, DateField::RegionalFormat());
            field->SetDesignText(def.text);
            dateFields_.push_back(std::move(field));
            return edit;
        }
        case K::Image: {
            ChoiceBox::Options options;
            options.stretch = def.Has(Stretch);
            options.transparent = def.Has(Transparent);
            options.handCursor = def.Has(HandCursor);
            options.alphaPicture = !def.Has(Transparent);
            HWND box = make(0, ChoiceBox::kClass, 0, "", &options);
            if (!def.picture.empty()) {
                ChoiceBox::SetPicture(box, def.picture);
                const SIZE size = ChoiceBox::PictureSize(box);
                // Sized to its picture.
                if (!def.Has(Stretch) && size.cx > 0)
                    ::SetWindowPos(box, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            return box;
        }
        case K::BitButton:
            if (!def.picture.empty()) control.glyph = Pictures::Load(def.picture);
            return make(0, "BUTTON", BS_OWNERDRAW | (tabStop ? WS_TABSTOP : 0), text, nullptr);
        case K::Button:
            return make(0, "BUTTON",
                        (def.Has(DefaultButton) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (tabStop ? WS_TABSTOP : 0), text,
                        nullptr);
        case K::Bevel:
            return make(0, "STATIC", SS_ETCHEDHORZ, "", nullptr);
        case K::StatusBar: {
            // Its height is the table's, not the one it would take from its font.
            HWND bar = make(0, STATUSCLASSNAMEA, CCS_BOTTOM | CCS_NORESIZE | CCS_NOPARENTALIGN, "", nullptr);
            int right = -1;
            ::SendMessageA(bar, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&right));
            ::SendMessageA(bar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.c_str()));
            StatusBar::PaintCentred(bar);
            RECT client;
            ::GetClientRect(parent, &client);
            ::MoveWindow(bar, 0, client.bottom - def.height, client.right, def.height, FALSE);
            return bar;
        }
    }
    return nullptr;
}

void FormWindow::SizeLabelToText(BuiltControl& control) {
    // A label sizes itself to its text, growing from its left edge.
    const SIZE wanted = OwnerDraw::TextSize(control.window, control.font, control.def->Has(WordWrap), control.def->width);
    const int width = std::max(control.def->width, static_cast<int>(wanted.cx));
    const int height = std::max(control.def->height, static_cast<int>(wanted.cy));
    ::SetWindowPos(control.window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::AddTooltip(HWND control, std::string_view hint) {
    if (tooltips_ == nullptr) return;
    // "short|long": the tooltip shows the short part.
    std::string text = AnsiText::FromUtf8(hint.substr(0, hint.find('|')));
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text.data();
    ::SendMessageA(tooltips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

bool FormWindow::Answer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN: {
            BuiltControl* control = Owning(reinterpret_cast<HWND>(lParam));
            if (control == nullptr) return false;
            auto device = reinterpret_cast<HDC>(wParam);
            const ControlKind kind = control->def->kind;
            // Read-only edits ask WM_CTLCOLORSTATIC too: white by their setting.
            const bool white = control->def->Has(WhiteBackground) || kind == ControlKind::Edit ||
                               kind == ControlKind::DateEdit;
            ::SetTextColor(device, control->colour);
            ::SetBkColor(device, ::GetSysColor(white ? COLOR_WINDOW : COLOR_BTNFACE));
            result = reinterpret_cast<LRESULT>(white ? ::GetSysColorBrush(COLOR_WINDOW) : ::GetSysColorBrush(COLOR_BTNFACE));
            return true;
        }
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            BuiltControl* control = Owning(item.hwndItem);
            if (control == nullptr) return false;
            const OwnerDraw::TextLook look{control->font, control->colour, control->def->align,
                                           control->def->Has(WordWrap)};
            switch (control->def->kind) {
                case ControlKind::Label: OwnerDraw::Label(item, look); break;
                case ControlKind::ShadowLabel: OwnerDraw::ShadowLabel(item, look); break;
                case ControlKind::BitButton:
                    OwnerDraw::BitButton(item, look,
                                         {control->glyph, control->def->glyphSpacing, control->def->Has(GlyphRight)});
                    break;
                case ControlKind::DateEdit: OwnerDraw::GlyphButton(item, control->glyph); break;
                default: return false;
            }
            result = TRUE;
            return true;
        }
        case WM_SIZE: {
            const int width = LOWORD(lParam), height = HIWORD(lParam);
            for (BuiltControl& control : controls_)
                if (control.def->dock == Dock::Client && control.def->parent.empty() && control.window != nullptr)
                    ::MoveWindow(control.window, 0, 0, width, height, TRUE);
            result = 0;
            return true;
        }
        default:
            return false;
    }
}

void FormWindow::RecreateMemo(BuiltControl& memo, HFONT font, COLORREF colour, TextAlignment align) {
    HWND old = memo.window;
    if (old == nullptr) return;
    RECT place;
    ::GetWindowRect(old, &place);
    HWND parent = ::GetParent(old);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    const auto style = static_cast<DWORD>(::GetWindowLongPtrA(old, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrA(old, GWL_EXSTYLE));
    const DWORD kept = style & (WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_TABSTOP | WS_CLIPSIBLINGS);
    const bool hadFocus = ::GetFocus() == old;
    HWND made = ::CreateWindowExA(exStyle, "EDIT", "", kept | MemoStyle(*memo.def, align), place.left, place.top,
                                  place.right - place.left, place.bottom - place.top, parent,
                                  IdMenu(ControlIds::Control(memo.index)), ::GetModuleHandleA(nullptr), nullptr);
    if (made == nullptr) return;
    // The new memo takes the old one's place in the stacking order.
    ::SetWindowPos(made, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    Containers::FocusOnDoubleClick(made);
    memo.window = made;
    memo.font = font;
    memo.colour = colour;
    if (hadFocus) ::SetFocus(made);
    ::DestroyWindow(old);
}

}  // namespace kolt
