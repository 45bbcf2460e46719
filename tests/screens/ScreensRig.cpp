#include "ScreensRig.h"

#include <QLineEdit>

#include "ProgramLook.h"

namespace kolt::test {

ScreensRig::ScreensRig() {
    ProgramLook::Apply();
    form = std::make_unique<TForm1>(desktop, dispatcher);
    about = std::make_unique<TAboutBox>(dispatcher, [this] { form->Flow().OKButtonClick(); });
    form->AttachAboutBox(about.get());
    form->SetClock({[] { return kToday; }, [this] { return (600.0 + timeReadings++) / 1440.0; }});
    errors = std::make_unique<ErrorBoxCatcher>();
    form->ShowMaximised();
    if (!QTest::qWaitForWindowExposed(form.get())) qWarning("main window not exposed");
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) qWarning("main window not active");
}

ScreensRig::~ScreensRig() {
    about->hide();
    form->hide();
}

QWidget* ScreensRig::Focused() const {
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() == form.get()) return focused;
    if (QWidget* own = form->focusWidget()) return own;
    return form.get();
}

void ScreensRig::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) const { QTest::keyClick(Focused(), key, modifiers); }

void ScreensRig::Click(const char* name, Qt::MouseButton button) const { QTest::mouseClick(Get(name), button); }

void ScreensRig::Type(QWidget* widget, const QString& text) {
    for (QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

void ScreensRig::Register(const QString& code, const QString& name) const {
    form->WMSysCommand(AboutCommandId);
    QTest::mouseClick(Get("OKButton"), Qt::LeftButton);
    Type(Get<QLineEdit>("EditUser"), code);
    Type(Get<QLineEdit>("EditPassword"), name);
}

}  // namespace kolt::test
