// The program: the command line, the application, its main window and About
// box, the results journal when asked for, and the event loop until the main
// window closes.

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Dispatcher.h"
#include "PlatformDesktop.h"
#include "ProgramVersion.h"
#include "ProgramLook.h"
#include "QuestionnaireFlow.h"
#include "ResultsStartup.h"
#include "SendingStartup.h"
#include "SignalCloser.h"
#include "TAboutBox.h"
#include "TForm1.h"
#include "Utf8.h"

namespace {

// Without a display to draw on, Qt gives up starting with a fatal message and
// aborts; the program says what is missing and fails cleanly instead.
void StartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "kolt: cannot start without a display: %s\n", qPrintable(message));
        std::_Exit(EXIT_FAILURE);
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

std::vector<std::string> Arguments(int argc, char* argv[]) { return std::vector<std::string>(argv + 1, argv + argc); }

// The journal's error box for what goes wrong with the files.
kolt::JournalHooks HooksFor(kolt::TForm1& form1, const kolt::Dispatcher& dispatcher) {
    kolt::JournalHooks hooks;
    // From the writing thread: shown on the window's thread, once the event
    // in progress is over.
    hooks.reportLater = [&form1, &dispatcher](const std::string& message) {
        std::fprintf(stderr, "kolt: %s\n", message.c_str());
        const QString text = kolt::ToQString(message);
        QMetaObject::invokeMethod(&form1, [&dispatcher, text] { dispatcher.Report(text); }, Qt::QueuedConnection);
    };
    hooks.reportNow = [&dispatcher](const std::string& message) { dispatcher.Report(kolt::ToQString(message)); };
    return hooks;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Asked for help, the program answers without needing a display.
    if (kolt::ResultsStartup::WantsHelp(Arguments(argc, argv))) {
        std::fputs(kolt::ResultsStartup::Usage("kolt").c_str(), stdout);
        return EXIT_SUCCESS;
    }
    qInstallMessageHandler(StartUpMessage);
    // Qt takes its own options (-platform, -display ...) out of argv.
    QApplication application(argc, argv);
    qInstallMessageHandler(nullptr);
    kolt::ProgramLook::Apply();
    // The About box may still be open when the main window closes; the
    // program ends with the main window all the same.
    QApplication::setQuitOnLastWindowClosed(false);
    // The caption of the error box; not the platform's display name, which
    // would be appended to every window's caption.
    const kolt::Dispatcher dispatcher(kolt::ProgramVersion::kApplicationTitle);

    // The results folder is checked before the window takes over the desktop.
    kolt::ResultsStartup::Options options;
    const auto exitCode = kolt::ResultsStartup::Start(
        Arguments(argc, argv), "kolt", options, [](const std::string& usage) { std::fputs(usage.c_str(), stdout); },
        [&dispatcher](const std::string& message) {
            std::fprintf(stderr, "kolt: %s\n", message.c_str());
            dispatcher.Report(kolt::ToQString(message));
        });
    if (exitCode) return *exitCode;
    if (const std::string error = kolt::upload::SendingStartup::Check(options); !error.empty()) {
        std::fprintf(stderr, "kolt: %s\n", error.c_str());
        dispatcher.Report(kolt::ToQString(error));
        return kolt::ResultsStartup::kExitBadCommandLine;
    }

    // Made before the window so that they outlive the flow that tells them;
    // the sender before the journal, which tells it.
    std::unique_ptr<kolt::upload::Sender> sender;
    std::unique_ptr<kolt::ResultsJournal> journal;
    auto desktop = kolt::CreatePlatformDesktop();
    kolt::TForm1 form1(*desktop, dispatcher);
    kolt::TAboutBox aboutBox(dispatcher, [&form1] { form1.Flow().OKButtonClick(); });
    form1.AttachAboutBox(&aboutBox);
    kolt::JournalHooks hooks = HooksFor(form1, dispatcher);
    sender = kolt::upload::SendingStartup::Start(options, hooks, hooks.reportLater);
    journal = kolt::ResultsStartup::MakeJournal(options, std::move(hooks));
    form1.Flow().SetObserver(journal.get());
    if (journal && journal->Interrupted())
        form1.OfferResume(kolt::ToQString(journal->ResumeQuestion()),
                          [&journal, &form1] { journal->ResumeInto(form1.Flow()); });
    QObject::connect(&form1, &kolt::TForm1::closed, &application, &QApplication::quit, Qt::QueuedConnection);
    // A terminating signal closes the window the normal way, giving the taskbar back.
    const kolt::SignalCloser signalCloser([&form1] { form1.close(); });

    form1.ShowMaximised();
    const int status = application.exec();
    // The journal has closed its files as the window closed.
    if (sender) sender->Stop(kolt::upload::SendingStartup::kLastTry);
    return status;
}
