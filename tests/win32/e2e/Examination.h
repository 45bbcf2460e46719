#pragma once
// The program under test as the examination's steps see it: started by the
// driver, its windows and controls found by the layout tables' names, read
// from outside, and driven by real input. Also holds what the steps expect
// of the record (the side ticked on each pair).

#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "ProgramProcess.h"
#include "SyntheticInput.h"

namespace kolt::test {

class Examination {
public:
    Examination(std::wstring programPath, std::wstring resultsDir)
        : programPath_(std::move(programPath)), resultsDir_(std::move(resultsDir)) {}

    // More of the program's command line, after --results (--send ...).
    void PassArguments(std::wstring arguments) { moreArguments_ = std::move(arguments); }
    // The "start" step takes on this running process instead of starting one.
    void AttachTo(DWORD processId) { attachTo_ = processId; }
    bool Start(std::string& error);
    ProgramProcess& Program() { return program_; }
    const std::wstring& ResultsDir() const { return resultsDir_; }

    HWND MainWindow() const;
    HWND AboutBox() const;  // shown or hidden
    HWND Control(std::string_view name) const;       // of the main window's table
    HWND AboutControl(std::string_view name) const;  // of the About box's table

    std::string Text(std::string_view name) const;
    bool Shown(std::string_view name) const;
    bool Enabled(std::string_view name) const;
    // What the subject would see at the control's centre: it, or one of its children.
    bool Seen(std::string_view name) const;
    HWND Focus() const;
    bool HasFocus(std::string_view name) const { return Focus() == Control(name); }
    // The tick glyph painted in the choice box (ImageA or ImageB).
    bool TickShown(std::string_view name) const;
    // The open error boxes of the program (captioned with the application title).
    std::vector<HWND> ErrorBoxes() const;
    std::string ErrorText(HWND box) const;
    // The open menus of the program (the system menu when it is up).
    bool MenuOpen() const;
    bool TaskbarShown() const;
    bool PointerAt(int x, int y, int tolerance = 1) const;
    // True once the program's thread has taken every input sent before the
    // first call: a marker key that nothing handles (F24) is pressed behind
    // them, then released, and the key state this thread shares with the
    // program's thread (AttachThreadInput) shows each when that thread has
    // taken it from its queue. A marker not seen within 250 ms is given up
    // (false) and the next call sends another.
    // (WaitForInputIdle cannot tell: under Wine it is true from the start.)
    bool InputTaken();
    // Holds the keys down (a chord), waits until the program's thread has
    // taken every input before a marker behind them, and tells which of the
    // keys that thread then has down; releases them all before it returns.
    // A key kept from the program never shows down. Empty when the marker
    // did not come. The input is shared (AttachThreadInput) from before the
    // first press: Wine's shared key state counts only what comes after.
    std::vector<bool> KeysTakenWhileHeld(const std::vector<WORD>& keys);

    // What the screen shows, in words, for a failure's report.
    std::string Describe() const;

    SyntheticInput& Input() { return input_; }
    bool ClickControl(std::string_view name);
    // A click, or a double-click, on a choice box.
    bool ClickBox(std::string_view name, bool twice);

    // The focused window before an input, to be compared after it.
    void NoteFocus() { notedFocus_ = Focus(); }
    HWND NotedFocus() const { return notedFocus_; }

    // The side ticked when Continue left each pair, in order: 'A' or 'B'.
    std::vector<char> answers;

private:
    HWND Cached(HWND window, std::string_view name, int id) const;

    std::wstring programPath_;
    std::wstring resultsDir_, moreArguments_;
    ProgramProcess program_;
    DWORD attachTo_ = 0;
    SyntheticInput input_;
    HWND notedFocus_ = nullptr;
    mutable HWND mainWindow_ = nullptr;
    mutable HWND aboutBox_ = nullptr;
    mutable std::map<std::pair<HWND, std::string>, HWND> controls_;
    enum class MarkerPhase { None, Down, Up };
    MarkerPhase markerPhase_ = MarkerPhase::None;
    DWORD attachedThread_ = 0;  // the program's thread while a marker is on its way
    ULONGLONG markerSent_ = 0;
};

}  // namespace kolt::test
