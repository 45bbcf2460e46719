// Walks the program's screens with a fixed clock and saves a picture of
// each for the documentation: start, About box, registration, instruction
// with the try-out pair, a pair of topic 2, finish page.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "Dispatcher.h"
#include "ImageControl.h"
#include "NullDesktop.h"
#include "ProgramLook.h"
#include "ProgramVersion.h"
#include "TAboutBox.h"
#include "TForm1.h"

namespace {

bool Save(const QDir& dir, const QString& name) {
    // Let the windows repaint before the screen is read.
    for (int i = 0; i < 5; ++i) QTest::qWait(20);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    const bool saved = shot.save(dir.filePath(name));
    qInfo("%s %s", qPrintable(name), saved ? "saved" : "NOT saved");
    return saved;
}

// Typed key by key; QTest's own typing knows only ASCII.
void Type(QWidget* widget, const QString& text) {
    for (QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

template <typename Widget>
Widget* Child(QWidget& window, const char* name) {
    return window.findChild<Widget*>(name);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    kolt::ProgramLook::Apply();
    const QDir dir(argc > 1 ? argv[1] : ".");
    const kolt::Dispatcher dispatcher(kolt::ProgramVersion::kApplicationTitle);
    kolt::NullDesktop desktop;
    kolt::TForm1 form(desktop, dispatcher);
    kolt::TAboutBox about(dispatcher, [&form] { form.Flow().OKButtonClick(); });
    form.AttachAboutBox(&about);
    // 15 March 2001, 10:00 onwards.
    double minutes = 0;
    form.SetClock({[] { return 36965.0; }, [&minutes] { return (600 + minutes++) / 1440.0; }});
    form.ShowMaximised();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;

    bool ok = Save(dir, "screen-start.png");
    form.WMSysCommand(kolt::AboutCommandId);
    if (!QTest::qWaitForWindowExposed(&about)) return 1;
    ok &= Save(dir, "screen-about.png");

    QTest::mouseClick(Child<QPushButton>(about, "OKButton"), Qt::LeftButton);
    Type(Child<QLineEdit>(form, "EditUser"), "A-17");
    Type(Child<QLineEdit>(form, "EditPassword"), "Петров П.П.");
    ok &= Save(dir, "screen-registration.png");

    form.Flow().BtnEnterClick();
    auto* imageA = Child<kolt::ImageControl>(form, "ImageA");
    auto* imageB = Child<kolt::ImageControl>(form, "ImageB");
    QTest::mouseClick(imageA, Qt::LeftButton);
    ok &= Save(dir, "screen-instruction.png");

    auto* next = Child<QPushButton>(form, "bbContinue");
    for (int pair = 0; pair <= 36; ++pair) {
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(pair % 2 ? imageA : imageB, Qt::LeftButton);
    }
    ok &= Save(dir, "screen-topic2.png");

    for (int pair = 0; pair < 72; ++pair) {
        QTest::mouseClick(next, Qt::LeftButton);
        if (form.Flow().ScreenState != kolt::StateFinished) QTest::mouseClick(imageB, Qt::LeftButton);
    }
    ok &= Save(dir, "screen-finish.png");
    form.close();
    return ok && form.Flow().ScreenState == kolt::StateFinished ? 0 : 1;
}
