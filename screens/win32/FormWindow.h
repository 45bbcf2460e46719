#pragma once
// One top-level window's controls built from its layout table: the child
// windows (ids from ControlIds), their fonts, colours and glyphs, and the
// answers the top-level window gives for them (colours, owner drawing,
// docking). Both TForm1 and TAboutBox are built by it.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <windows.h>

#include "ControlDef.h"
#include "FontSet.h"
#include "WindowDef.h"

namespace kolt {

class DateField;

struct BuiltControl {
    int index = 0;
    const ControlDef* def = nullptr;
    HWND window = nullptr;
    std::vector<HWND> items;  // a radio group's buttons
    HWND button = nullptr;    // the date field's calendar button
    HFONT font = nullptr;
    COLORREF colour = 0;
    HBITMAP glyph = nullptr;  // a bit button's or the date field's two-cell strip
};

class FormWindow {
public:
    FormWindow(const WindowDef& window, std::span<const ControlDef> controls);
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;
    ~FormWindow();

    // Window classes of the controls; once per program.
    static void RegisterClasses(HINSTANCE instance);

    // Creates every control of the table inside the window, in table order.
    void Build(HWND window);

    HWND Window() const { return window_; }
    std::vector<BuiltControl>& Controls() { return controls_; }
    BuiltControl* Find(std::string_view name);
    HWND Control(std::string_view name);
    // The control a child window belongs to (a radio item, the calendar
    // button, or the control's own window); null for none.
    BuiltControl* Owning(HWND child);
    BuiltControl* FromId(int id);
    DateField* DateFieldOf(const BuiltControl& control);
    // True when the queued message is a click that only closes a date
    // field's open calendar: it is not to be dispatched.
    bool ConsumePopupClick(const MSG& message);

    // WM_CTLCOLOR*, WM_DRAWITEM, and WM_SIZE (docked panels). Returns false
    // for messages it does not answer.
    bool Answer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Replaces a memo by a new one with these settings (a multi-line EDIT
    // takes its alignment only when it is created).
    void RecreateMemo(BuiltControl& memo, HFONT font, COLORREF colour, TextAlignment align);

    FontSet& Fonts() { return fonts_; }

private:
    HWND Create(BuiltControl& control, HWND parent);
    HWND ParentOf(const ControlDef& def);
    FontDef EffectiveFont(const ControlDef& def) const;
    void AddTooltip(HWND control, std::string_view hint);
    void SizeLabelToText(BuiltControl& control);

    WindowDef windowDef_;
    std::span<const ControlDef> defs_;
    HWND window_ = nullptr;
    HWND tooltips_ = nullptr;
    FontSet fonts_;
    std::vector<BuiltControl> controls_;
    std::vector<std::unique_ptr<DateField>> dateFields_;
};

}  // namespace kolt
