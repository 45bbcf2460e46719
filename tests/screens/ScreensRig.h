#pragma once
// The program's two windows on screen for one test, with a recording
// desktop, a fake clock and a catcher for error boxes, and the few moves a
// test makes on them: clicks, keys to whatever holds the focus, typing.

#include <memory>

#include <QApplication>
#include <QString>
#include <QTest>

#include "Dispatcher.h"
#include "ErrorBoxCatcher.h"
#include "ProgramVersion.h"
#include "RecordingDesktop.h"
#include "TAboutBox.h"
#include "TForm1.h"

namespace kolt::test {

class ScreensRig {
public:
    static constexpr double kToday = 36965;  // 15 March 2001

    ScreensRig();
    ~ScreensRig();

    template <typename Widget = QWidget>
    Widget* Get(const char* name) const {
        Widget* widget = form->findChild<Widget*>(name);
        if (!widget) widget = about->findChild<Widget*>(name);
        return widget;
    }

    // The control that receives keys in the main window.
    QWidget* Focused() const;
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void Click(const char* name, Qt::MouseButton button = Qt::LeftButton) const;
    // Typed key by key into the control, as text; QTest's own typing knows only ASCII.
    static void Type(QWidget* widget, const QString& text);

    // From the blank start through the About box's OK to a filled-in registration.
    void Register(const QString& code, const QString& name) const;

    RecordingDesktop desktop;
    Dispatcher dispatcher{kolt::ProgramVersion::kApplicationTitle};
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TAboutBox> about;
    std::unique_ptr<ErrorBoxCatcher> errors;
    // Each reading of the time of day moves it on by a minute from 10:00.
    int timeReadings = 0;
};

}  // namespace kolt::test
