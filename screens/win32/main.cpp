// The native Windows program: the command line (--results, --help), the main
// window and the About box built from the layout tables, the questionnaire
// flow behind them, the results journal when asked for, and the message loop
// that previews every key for the main window until it closes.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AnsiText.h"
#include "DateField.h"
#include "FormWindow.h"
#include "HandlerGuard.h"
#include "PlatformDesktop.h"
#include "ProgramVersion.h"
#include "ResultsStartup.h"
#include "TAboutBox.h"
#include "TForm1.h"

namespace {

std::vector<std::string> Arguments() { return std::vector<std::string>(__argv + 1, __argv + __argc); }

// A window program has no console of its own: text goes to the one it was
// started from, or to a message box when there is none.
void PrintUsage(const std::string& usage) {
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE) {
        if (::AttachConsole(ATTACH_PARENT_PROCESS) && std::freopen("CONOUT$", "w", stdout) != nullptr) {
            std::fputs(usage.c_str(), stdout);
            std::fflush(stdout);
            return;
        }
        ::MessageBoxA(nullptr, usage.c_str(), kolt::ProgramVersion::kApplicationTitle, MB_ICONINFORMATION);
        return;
    }
    std::fputs(usage.c_str(), stdout);
    std::fflush(stdout);
}

std::string WindowText(HWND window) {
    char text[256] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return kolt::AnsiText::ToUtf8(text);
}

// The chosen item of a radio group, as its caption says it.
std::string ChosenItem(kolt::TForm1& form, const char* name) {
    const kolt::BuiltControl* group = form.Form().Find(name);
    if (group == nullptr) return {};
    for (HWND item : group->items)
        if (::SendMessageA(item, BM_GETCHECK, 0, 0) == BST_CHECKED) return WindowText(item);
    return {};
}

// The journal's view of the window: the registration fields the flow does
// not read, and the error box for what goes wrong with the files.
kolt::JournalHooks HooksFor(kolt::TForm1& form1, const kolt::HandlerGuard& guard) {
    kolt::JournalHooks hooks;
    hooks.readSubject = [&form1] {
        kolt::SubjectDetails details;
        details.sex = ChosenItem(form1, "rgSex");
        details.education = ChosenItem(form1, "rgEducation");
        if (kolt::BuiltControl* date = form1.Form().Find("DateEdit"))
            if (kolt::DateField* field = form1.Form().DateFieldOf(*date)) details.birthDateText = field->Text();
        return details;
    };
    hooks.reportLater = [&form1](const std::string& message) {
        std::fprintf(stderr, "kolt: %s\n", message.c_str());
        form1.ReportLater(message);
    };
    hooks.reportNow = [&form1, &guard](const std::string& message) { guard.Report(form1.Handle(), message); };
    return hooks;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // The application title: the caption of the error box.
    const kolt::HandlerGuard guard(kolt::ProgramVersion::kApplicationTitle);

    // The results folder is checked before the window takes over the desktop.
    kolt::ResultsStartup::Options options;
    const auto exitCode = kolt::ResultsStartup::Start(Arguments(), "kolt", options, PrintUsage,
                                                      [&guard](const std::string& message) {
                                                          std::fprintf(stderr, "kolt: %s\n", message.c_str());
                                                          guard.Report(nullptr, message);
                                                      });
    if (exitCode) return *exitCode;

    kolt::FormWindow::RegisterClasses(instance);
    kolt::TForm1::Register(instance);
    kolt::TAboutBox::Register(instance);

    // Made before the window so that it outlives the flow that tells it.
    std::unique_ptr<kolt::ResultsJournal> journal;
    auto desktop = kolt::CreatePlatformDesktop();
    kolt::TForm1 form1(*desktop, guard);
    if (form1.Handle() == nullptr) return EXIT_FAILURE;
    kolt::TAboutBox aboutBox(form1.Handle(), guard, [&form1] { form1.Flow().OKButtonClick(); });
    form1.AttachAboutBox(&aboutBox);
    journal = kolt::ResultsStartup::MakeJournal(options, HooksFor(form1, guard));
    form1.Flow().SetObserver(journal.get());
    if (journal && journal->Interrupted())
        form1.OfferResume(journal->ResumeQuestion(), [&journal, &form1] { journal->ResumeInto(form1.Flow()); });
    form1.ShowMaximised();

    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (form1.PreviewMessage(message) || aboutBox.PreviewMessage(message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
