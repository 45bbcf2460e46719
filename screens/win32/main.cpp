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

#include "FormWindow.h"
#include "HandlerGuard.h"
#include "PlatformDesktop.h"
#include "ProgramVersion.h"
#include "ResultsStartup.h"
#include "SendingStartup.h"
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

// The journal's error box for what goes wrong with the files.
kolt::JournalHooks HooksFor(kolt::TForm1& form1, const kolt::HandlerGuard& guard) {
    kolt::JournalHooks hooks;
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
    if (const std::string error = kolt::upload::SendingStartup::Check(options); !error.empty()) {
        std::fprintf(stderr, "kolt: %s\n", error.c_str());
        guard.Report(nullptr, error);
        return kolt::ResultsStartup::kExitBadCommandLine;
    }

    kolt::FormWindow::RegisterClasses(instance);
    kolt::TForm1::Register(instance);
    kolt::TAboutBox::Register(instance);

    // Made before the window so that they outlive the flow that tells them;
    // the sender before the journal, which tells it.
    std::unique_ptr<kolt::upload::Sender> sender;
    std::unique_ptr<kolt::ResultsJournal> journal;
    auto desktop = kolt::CreatePlatformDesktop();
    kolt::TForm1 form1(*desktop, guard);
    if (form1.Handle() == nullptr) return EXIT_FAILURE;
    kolt::TAboutBox aboutBox(form1.Handle(), guard, [&form1] { form1.Flow().OKButtonClick(); });
    form1.AttachAboutBox(&aboutBox);
    kolt::JournalHooks hooks = HooksFor(form1, guard);
    sender = kolt::upload::SendingStartup::Start(options, hooks, hooks.reportLater);
    journal = kolt::ResultsStartup::MakeJournal(options, std::move(hooks));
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
    // The journal has closed its files as the window closed.
    if (sender) sender->Stop(kolt::upload::SendingStartup::kLastTry);
    return static_cast<int>(message.wParam);
}
