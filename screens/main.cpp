// The program: the application, its main window and About box, and the
// event loop until the main window closes.

#include <QApplication>

#include "Dispatcher.h"
#include "PlatformDesktop.h"
#include "ProgramLook.h"
#include "QuestionnaireFlow.h"
#include "SignalCloser.h"
#include "TAboutBox.h"
#include "TForm1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    kolt::ProgramLook::Apply();
    // The About box may still be open when the main window closes; the
    // program ends with the main window all the same.
    QApplication::setQuitOnLastWindowClosed(false);
    // The caption of the error box; not the platform's display name, which
    // would be appended to every window's caption.
    const kolt::Dispatcher dispatcher("KOLT-VIR v.1.01");

    auto desktop = kolt::CreatePlatformDesktop();
    kolt::TForm1 form1(*desktop, dispatcher);
    kolt::TAboutBox aboutBox(dispatcher, [&form1] { form1.Flow().OKButtonClick(); });
    form1.AttachAboutBox(&aboutBox);
    QObject::connect(&form1, &kolt::TForm1::closed, &application, &QApplication::quit, Qt::QueuedConnection);
    // A terminating signal closes the window the normal way, giving the taskbar back.
    const kolt::SignalCloser signalCloser([&form1] { form1.close(); });

    form1.ShowMaximised();
    return application.exec();
}
